#pragma once
// What the solver's imports, maintenance, copies and event analyses work
// with beyond the job's session: the import root, a way to log further
// sessions on as the solver's own, the rework of a section's cable positions
// and the engine runs of an event's sections.

#include <QtCore/QString>
#include <functional>
#include <memory>

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

class SectionPositions;
struct EventSectionRun;
struct EventSectionOutcome;

struct JobWorkers {
  QString importRoot;  // below it each network's folder (--import-root); may be empty
  std::function<void(platform::sql::OracleSession&)> logOn;
  SectionPositions* positions = nullptr;  // none: optimiser runs and maintenance are refused
  // As `EventSectionRunner` (event_engine_runner.h); none: dynamic-rating analyses are refused.
  std::function<EventSectionOutcome(const EventSectionRun&)> eventRuns;
  // Watches a further session for the locks that hold it up while the
  // answer lives (lock_holder_watch.h); none: it goes unwatched.
  std::function<std::shared_ptr<void>(const platform::sql::OracleSession&)> watchWhile;
};

}  // namespace netsolver
