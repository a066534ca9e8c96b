#include "velcor/network/ui/historical_engine_meter.h"

#include <stdexcept>

#include "velcor/execution/engine_console_output.h"
#include "velcor/network/ui/job_meters.h"

namespace velcor::network {

using Outcome = historical::HistoricalEngineRunner::Outcome;

Outcome SolveMeterEngineRunner::Run(Engine engine, const QString& caption, bool minimizeOnStart) {
  TSolveSectionMeterForm* found = meter_ ? meter_() : nullptr;
  if (!found) throw std::logic_error("the solve meter is not made yet");
  TSolveSectionMeterForm& meter = *found;
  const bool transient = engine == Engine::Transient;
  if (transient)
    meter.SelectTransientEngine();
  else
    meter.SelectSteadyStateEngine();
  meter.setWindowTitle(caption);
  meter.SetSectionCaption(caption);
  // The run restores the windows itself once its last day is done.
  meter.KeepApplicationMinimized();
  meter.SetMinimizeOnStart(minimizeOnStart);
  const int result = meter.ShowModal();
  leftMinimized_ = meter.isMinimized();
  if (!meter.LocalRunStarted()) return Outcome::Failed;
  if (result == 2) return Outcome::Stopped;
  const std::optional<int> exitCode = meter.LocalRunExitCode();
  if (!exitCode || *exitCode != 0) return Outcome::Failed;
  // The transient batch file runs the steady-state engine first. The batch
  // deck runs both at a network-study level, so each console ends with the
  // run's end time and elapsed time.
  const QString folder = meter.LocalRunFolder();
  const auto endedWell = [&folder](const char* console) {
    const execution::ConsoleOutputCheck check = execution::CheckConsoleOutput(folder + QLatin1String(console));
    return check.succeeded || check.succeededAsNetworkStudy;
  };
  if (!endedWell(execution::kSteadyStateConsoleFile)) return Outcome::Failed;
  if (transient && !endedWell(execution::kTransientConsoleFile)) return Outcome::Failed;
  return Outcome::Ended;
}

}  // namespace velcor::network
