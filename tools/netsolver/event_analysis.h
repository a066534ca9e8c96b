#pragma once
// A dynamic-rating analysis (TAVORO_COMMAND_ANALYSIS): the command's event
// planned (event_analysis_plan.h), then section by section, in execution
// order, the pre-event and post-event runs (event_engine_runner.h) and the
// section's rows written with its status (event_rows.h). A section that
// fails is one logged error and its status "ERROR"; the others go on. A
// stop request ends the job before the next run.

#include <QtCore/QString>
#include <functional>

#include "event_engine_runner.h"
#include "job_progress.h"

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
                      const EventAnalysisProgress& progress);

}  // namespace netsolver
