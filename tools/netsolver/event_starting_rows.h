#pragma once
// The stored temperatures an event starts from under the methods that start
// from stored hours: the thermal history's column of the event hour
// (stored-thermal first event) or the parent event's 24-hour column of the
// event hour (the cascade events that start from their parent). A section
// without them cannot be analysed: `missing` says what to solve first.

#include <QtCore/QString>
#include <map>
#include <optional>

#include "event_analysis_plan.h"
#include "event_engine_runner.h"

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

struct StartingTemperatures {
  std::map<EventCableKey, double> byCable;  // by CABINDEX and phase
  QString missing;                // empty when found
};

StartingTemperatures ReadStartingTemperatures(platform::sql::OracleSession& session, const EventPlan& plan,
                                              const EventSection& section);

// The stored temperature of a cable: by its row and phase, else the one stored for its row
// when the row holds one cable (a flat single whose letters the stored hours name otherwise,
// as hours stored before a set carried its own rows' letters do).
std::optional<double> StartingTemperatureOf(const std::map<EventCableKey, double>& stored, const EventCableKey& cable);

}  // namespace netsolver
