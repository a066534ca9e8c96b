#pragma once
// The engine runs of the day-by-day historical-load run on the solve meter's
// local mode. The meter answers OK whenever the engine has ended, so the run
// is judged here: a Stop is Stopped; a batch file that did not start, an
// engine that exited with an error or a console file that reports one is
// Failed.

#include <functional>

#include "velcor/historical/historical_day_run.h"

namespace velcor::network {

class TSolveSectionMeterForm;

class SolveMeterEngineRunner : public historical::HistoricalEngineRunner {
 public:
  // `meter` gives the program's solve meter at each run.
  explicit SolveMeterEngineRunner(std::function<TSolveSectionMeterForm*()> meter) : meter_(std::move(meter)) {}

  Outcome Run(Engine engine, const QString& caption, bool minimizeOnStart) override;
  bool LeftMinimized() const override { return leftMinimized_; }

 private:
  std::function<TSolveSectionMeterForm*()> meter_;
  bool leftMinimized_ = false;
};

}  // namespace velcor::network
