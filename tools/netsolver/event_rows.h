#pragma once
// The rows of one section of an analysed event, replaced in one
// transaction with its option-6 status: the pre-event hours
// (TAVORO_THERMAL_HISTORY), the post-event hours (TAVORO_TR_24HOURS), the
// post-event maxima under the event's case (TR_RPT_MAXTIMETEMP, TR_STATUS,
// TR_INPUT_PARAM) and the section's place in the event's ranking
// (TAVORO_SECTION_RANKING). docs/tools-netsolver.md says how each column is
// computed.

#include <QtCore/QString>
#include <map>
#include <optional>

#include "event_analysis_plan.h"
#include "event_engine_runner.h"

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

// The section's exposure over its cables' emergency temperatures: the
// smallest margin (emergency minus post-event maximum) and the largest
// percentage over, both rounded; none without a cable giving both.
struct SectionExposure {
  int thermalMargin = 0;
  int percentOver = 0;
};
std::optional<SectionExposure> ExposureOf(const std::vector<EventCable>& postEvent);

struct EventSectionResult {
  EventSection section;
  int errorCode = 0;  // the first failed run's; 0 both solved
  qint64 serverTime = 0;
  QString postEventParameters;
  std::vector<EventCable> preEvent;   // empty when that run failed
  std::vector<EventCable> postEvent;  // empty when that run failed
  // By CABINDEX: the stored temperatures the event starts from, when its
  // method starts from stored hours (event_starting_rows.h).
  std::map<int, double> startingTemperatures;
};

// Replaces the section's rows of the event in one transaction and commits.
void ReplaceEventSectionRows(platform::sql::OracleSession& session, const EventPlan& plan,
                             const EventSectionResult& result);

}  // namespace netsolver
