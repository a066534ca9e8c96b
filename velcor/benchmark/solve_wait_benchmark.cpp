// Times a solve as a user waits for it: the running program on the offscreen
// platform, a new study with a touching trefoil saved from the navigator, then
// Solve clicked once (a solved window offers Solve again only after a change;
// the runner script repeats the program); from the click to the results being
// in the window and the run's log showing, against the engine's own run (the same
// batch file in the same folder, started as the run window starts it).
// Not a test: run it by hand (velcor/benchmark/run). On a loaded machine only
// the ratios of one run mean anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/os/process.h"
#include "velcor/execution/engine_start.h"
#include "velcor/execution/ui/error_report_form.h"
#include "velcor/tests/road_steps.h"

namespace velcor {
namespace {

using namespace road;
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

constexpr int kEngineRuns = 7;

struct SolveTimes {
  double logShown = 0;  // ms from the click until the run's log shows, the results read
};

// One Solve of the window, timed from the click.
SolveTimes TimeOneSolve(execwindow::TExecutionForm& window) {
  SolveTimes times;
  const Clock::time_point click = Clock::now();
  WhenModalShows<execution::TErrorReportForm>(
      [&](execution::TErrorReportForm& report) {
        times.logShown = Milliseconds(Clock::now() - click);
        QTest::mouseClick(report.MemoCloseButton, Qt::LeftButton);
      },
      60000);
  QTest::mouseClick(window.ResultSpeedButton, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return times.logShown > 0; }, 60000));
  EXPECT_TRUE(window.ShowResults);
  return times;
}

// The engine's own run: the steady-state batch file in the window's work
// folder, started and waited for as the run window does.
double TimeEngineRun(const QString& workFolder) {
  execution::EngineRunChoice choice;
  choice.hasResultWindow = true;
  const platform::os::ProcessStart start = execution::BuildEngineCommand(choice).ProcessStart(workFolder);
  const Clock::time_point begin = Clock::now();
  platform::os::Process engine;
  EXPECT_TRUE(engine.Start(start));
  EXPECT_TRUE(engine.Wait(std::chrono::seconds(60)));
  return Milliseconds(Clock::now() - begin);
}

TEST(SolveWait, ClickToResultsAgainstTheEnginesOwnRun) {
  RoadFolders folders;
  std::vector<double> shown, engine;
  const int status = RunRoad([&] {
    auto* navigator = TopLevel<navigator::TNavigatorForm>();
    ASSERT_NE(navigator, nullptr);
    execwindow::TExecutionForm* window = nullptr;
    PlaceANewTrefoil(*navigator, window);
    if (::testing::Test::HasFatalFailure()) return;
    SaveTheTrefoil(*window);
    if (::testing::Test::HasFatalFailure()) return;
    shown.push_back(TimeOneSolve(*window).logShown);
    for (int run = 0; run < kEngineRuns; ++run) engine.push_back(TimeEngineRun(window->WorkFolder()));
  });
  ASSERT_EQ(status, 0);
  ASSERT_FALSE(engine.empty() || shown.empty());
  const double engineMs = Median(engine), shownMs = shown.front();
  const double goalMs = 1.5 * engineMs + 100.0;
  std::printf("one solve, engine's median of %zu runs (shared machine: read the ratios of one run)\n", engine.size());
  std::printf("engine's own run:            %8.1f ms\n", engineMs);
  std::printf("click to the run's log:      %8.1f ms  (%.2f x the engine)\n", shownMs, shownMs / engineMs);
  std::printf("goal 1.5 x engine + 100 ms:  %8.1f ms  %s\n", goalMs, shownMs <= goalMs ? "met" : "NOT met");
}

}  // namespace
}  // namespace velcor
