#pragma once
// The stored temperatures an event starts from under the methods that start
// from stored hours: the thermal history's column of the event hour
// (stored-thermal first event) or the parent event's 24-hour column of the
// event hour (the cascade events that start from their parent). A section
// without them cannot be analysed: `missing` says what to solve first.

#include <QtCore/QString>
#include <map>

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

}  // namespace netsolver
