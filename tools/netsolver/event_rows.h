#pragma once
// The rows of one section of an analysed event, each run's replaced in one
// transaction with its option-6 status under the event's case: the pre-event
// run's maxima and hours (TR_RPT_MAXTIMETEMP, TR_STATUS, TR_INPUT_PARAM under
// load type 0, TAVORO_THERMAL_HISTORY), the final run's (the same under load
// type 1, TAVORO_TR_24HOURS) and the section's place in the event's ranking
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

// The load types of the event's option-6 rows, as the dynamic-rating readers ask
// them: 0 the pre-event (extended-time or stored-thermal history) run, whose maxima
// the rigorous approach's reverse ampacity starts from; 1 the final (post-event) run,
// whose input gives the event hour and whose section report is the final simulation's.
inline constexpr int kPreEventLoadType = 0;
inline constexpr int kFinalLoadType = 1;

// One run of a section: its code (0 solved), its cables and the server time it ended.
struct EventRunRows {
  int errorCode = 0;
  qint64 serverTime = 0;
  QString parameters;        // the run's input text
  std::vector<EventCable> cables;  // empty when the run failed
};

// The pre-event run's rows under load type 0 (status, input, its own maxima) and, with
// them, the section's stored thermal history, replaced in one transaction and committed.
void ReplacePreEventRows(platform::sql::OracleSession& session, const EventPlan& plan, const EventSection& section,
                         const EventRunRows& run);

// The final run's input under load type 1 alone, where the reverse ampacity reads the
// event hour before the final run is made.
void ReplaceFinalRunInput(platform::sql::OracleSession& session, const EventPlan& plan, const EventSection& section,
                          const QString& parameters);

struct EventSectionResult {
  EventSection section;
  EventRunRows final;  // a failed earlier step gives its code, with no cables
  // By CABINDEX and phase: the stored temperatures the event starts from,
  // when its method starts from stored hours (event_starting_rows.h).
  std::map<EventCableKey, double> startingTemperatures;
};

// The final run's rows under load type 1 (status, input, maxima), the hours after the
// event and the section's ranking, replaced in one transaction and committed.
void ReplaceFinalRows(platform::sql::OracleSession& session, const EventPlan& plan, const EventSectionResult& result);

}  // namespace netsolver
