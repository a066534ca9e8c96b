#pragma once
// A dynamic-rating analysis (TAVORO_COMMAND_ANALYSIS): the command's event
// planned (event_analysis_plan.h), then section by section, in execution
// order, the steps the program's windows take: the pre-event run
// (event_engine_runner.h) and its rows (event_rows.h), the final run's
// input, the reverse ampacity when the command asks it
// (event_reverse_ampacity.h, solved by `steadyState`), then the final run
// and its rows. A section that fails is logged and its status "ERROR"; the
// others go on. A stop request ends the job before the next run.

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

void RunEventAnalysis(platform::sql::OracleSession& session, qint64 commandId, const EventSectionRunner& runner,
                      const SectionRunner& steadyState, const EventAnalysisProgress& progress);

}  // namespace netsolver
