#pragma once
// A dynamic-rating analysis (TAVORO_COMMAND_ANALYSIS): the command's event
// planned (event_analysis_plan.h), then section by section, in execution
// order, the method's runs (event_engine_runner.h), the section's rows
// written with its status (event_rows.h) and, when the command asks it, its
// reverse ampacity: a design run under the event's case whose cable
// temperatures are the event's, solved and stored as the steady-state design
// runs are (`steadyState`, with its own status row). A section that
// fails is one logged error and its status "ERROR"; the others go on. A
// stop request ends the job before the next run.

#include <QtCore/QString>
#include <functional>

#include "event_engine_runner.h"
#include "job_progress.h"
#include "solver.h"

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

struct EventAnalysisProgress {
  JobProgress job;
  // The engine's text while it runs (empty: the job's message shows again).
  std::function<void(const QString&)> engineMessage;
};

void RunEventAnalysis(platform::sql::OracleSession& session, int commandId, const EventSectionRunner& runner,
                      const SectionRunner& steadyState, const EventAnalysisProgress& progress);

}  // namespace netsolver
