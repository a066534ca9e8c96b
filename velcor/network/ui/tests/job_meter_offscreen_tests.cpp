// The solve meter's local mode (a stub engine batch file in a program
// folder of the test's own, ticked by the test), the historical-load run's
// engine runs on it, and the meters' guard of the table layer's switches.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"
#include "velcor/core/program_folder.h"
#include "velcor/network/ui/historical_engine_meter.h"
#include "velcor/network/ui/job_meters.h"
#include "velcor/tables/sql_state.h"

namespace velcor::network {
namespace {

// Each test gets a program folder with a stub steady-state batch file that runs for about two
// seconds. The tests start the meter with FormActivate and then tick it by hand, so the number and
// moment of the ticks are theirs.
class SolveMeterLocal : public ::testing::Test {
 protected:
  void SetUp() override {
    previousFolder_ = core::ProgramFolder();
    core::SetProgramFolder(QString::fromStdString(folder.Path().string()) + "/");
    folder.Write("USE_CMD.OK", "");
    // The id is written whole before the file appears: the test reads it as
    // soon as it exists.
    folder.Write("kestw.bat",
                 "#!/bin/sh\necho $$ > engine.tmp\nmv engine.tmp engine.pid\nsleep 2\n"
                 "echo done > KestWrt.err\n");
    // A written file is not executable by itself, and the batch file could not be started without
    // this.
    chmod((folder / "kestw.bat").c_str(), 0755);
    // Leftovers of an earlier run: the tests check that neither is taken for the result of the new
    // one.
    folder.Write("KestWrt.err", "old");
    folder.Write("LornWrt.err", "old");
    // The seam is static and outlasts the fixture, so TearDown has to switch it off for the tests
    // that need the real timer.
    TJobMeterForm::SetTimerSeam(true);
    meter.SetHistoricalLoadMode([] { return true; });
  }
  void TearDown() override {
    TJobMeterForm::SetTimerSeam(false);
    core::SetProgramFolder(previousFolder_);
  }
  // Ticks, as the timer would, until the meter ends.
  void TickToTheEnd() {
    // At most 200 ticks 50 ms apart, about ten seconds, so a meter that never ends fails the
    // test's checks instead of hanging it.
    for (int i = 0; i < 200 && meter.IsActive(); ++i) {
      meter.Timer1Timer();
      if (meter.IsActive()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  bool WaitForFile(const char* name) {
    // Waits one second at most, then reports whether the file is there.
    for (int i = 0; i < 100 && !std::filesystem::exists(folder / name); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(folder / name);
  }

  velcor::testing::TempFolder folder{"solve-local"};
  platform::ui::MessageAnswerer answerer;
  // The local run needs no database, so the engine lookup answers null. Members are destroyed in
  // reverse order, so the meter goes before the folder its batch file runs in.
  TSolveSectionMeterForm meter{[] { return static_cast<tables::TDBBaseEngine*>(nullptr); }};
  QString previousFolder_;
};

TEST_F(SolveMeterLocal, TheMeterEndsOkWhenTheEngineRunEnds) {
  meter.setWindowTitle(QStringLiteral("Day 1"));
  meter.FormActivate();
  // The stale transient console file is removed at the start, although this run uses the other
  // engine.
  EXPECT_FALSE(std::filesystem::exists(folder / "LornWrt.err"));
  EXPECT_TRUE(meter.IsActive());
  // A local run leaves the table layer's switches alone; a server-mode meter turns them off while
  // it is active.
  EXPECT_TRUE(tables::SharedSqlState().ShowSQLErrors);
  TickToTheEnd();
  EXPECT_EQ(meter.Outcome(), 1);
  // The text is the batch file's own, so the meter waited for the run and the "old" file did not
  // survive.
  EXPECT_EQ(folder.Read("KestWrt.err"), "done\n");
  // The clock label stands at zero at the end, though the batch file sleeps for two seconds.
  EXPECT_EQ(meter.ShowTimeLabel->text(), "00:00:00");
  EXPECT_EQ(meter.windowTitle(), "Day 1");
  EXPECT_EQ(answerer.Count(), 0u);
}

// The same meter is used for both passes, so FormActivate must also start cleanly after a run that
// was cut short.
TEST_F(SolveMeterLocal, StopAndTheTimeOutEndTheRunAtOnce) {
  for (const bool timeOut : {false, true}) {
    SCOPED_TRACE(timeOut ? "time-out" : "stop");
    // One second is shorter than the batch file's sleep of two, so the time-out strikes mid-run.
    // In the other pass 3600 seconds keeps it out of the way and only Stop can end the run.
    meter.SetLocalRunTimeout(std::chrono::seconds(timeOut ? 1 : 3600));
    QElapsedTimer clock;
    clock.start();
    meter.FormActivate();
    // The process must be running before it is stopped, and its id is needed below, where signal 0
    // sends nothing and only asks whether the process exists.
    ASSERT_TRUE(WaitForFile("engine.pid"));
    if (!timeOut) meter.CancelButtonClick();
    TickToTheEnd();
    EXPECT_EQ(meter.Outcome(), 2);
    // The limit lies below the two seconds of the batch file's sleep, so a meter that merely
    // waited for the run to finish would fail here.
    EXPECT_LT(clock.elapsed(), 1500);
    // The batch file and what it started are gone, not left running.
    EXPECT_NE(kill(std::stoi(folder.Read("engine.pid")), 0), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "KestWrt.err"));
    // Otherwise the second pass would find the first pass's id at once and check a process long
    // gone.
    std::filesystem::remove(folder / "engine.pid");
  }
}

TEST_F(SolveMeterLocal, ABatchFileThatCannotBeStartedEndsTheMeterAtOnceNamingIt) {
  // The transient engine runs lornw.bat, which this fixture does not write.
  meter.SelectTransientEngine();
  meter.FormActivate();
  // No tick was made: the failed start ends the meter within FormActivate.
  EXPECT_FALSE(meter.IsActive());
  EXPECT_EQ(meter.Outcome(), 2);
  ASSERT_EQ(answerer.Count(), 1u);
  EXPECT_TRUE(answerer.Last().text.contains("lornw.bat")) << answerer.Last().text.toStdString();
}

}  // namespace
}  // namespace velcor::network

namespace velcor::network {
namespace {

// A server-mode meter whose poll fails with an exception.
class FailingMeter : public TJobMeterForm {
 public:
  FailingMeter() : TJobMeterForm([] { return static_cast<tables::TDBBaseEngine*>(nullptr); }) {}

 protected:
  // The exception comes from the poll, so it is thrown inside the loop of ShowModal and has to
  // pass through it to the caller.
  TDBBaseTableParvoCommand* CommandTable() override { throw std::runtime_error("poll failed"); }
  QString WaitingCaption() const override { return {}; }
  void ShowProgress(TDBBaseTableParvoCommand&) override {}
};

// The switches are shared by the whole process. Left off by a failed meter, they would silence the
// errors of all later table work.
TEST(JobMeterSwitches, AnExceptionOutOfTheModalLoopPutsTheTableLayersSwitchesBackOn) {
  FailingMeter meter;
  EXPECT_THROW(meter.ShowModal(), std::runtime_error);
  EXPECT_TRUE(tables::SharedSqlState().ShowSQLErrors);
  EXPECT_TRUE(tables::SharedSqlState().ReconnectOnError);
  EXPECT_FALSE(meter.IsActive());
}

}  // namespace
}  // namespace velcor::network

namespace velcor::network {
namespace {

// The historical-load run's engine runs on the meter, its timer running:
// stub batch files in a program folder of the test's own.
class HistoricalEngineRuns : public ::testing::Test {
 protected:
  using Engine = historical::HistoricalEngineRunner::Engine;
  using Outcome = historical::HistoricalEngineRunner::Outcome;

  // The timer seam is not switched on here: the runner waits in the meter's own loop, which nobody
  // ticks from outside.
  void SetUp() override {
    previousFolder_ = core::ProgramFolder();
    core::SetProgramFolder(QString::fromStdString(folder.Path().string()) + "/");
    folder.Write("USE_CMD.OK", "");
    meter.SetHistoricalLoadMode([] { return true; });
  }
  void TearDown() override { core::SetProgramFolder(previousFolder_); }

  // A batch file writing each console file named, "bad" ones with a line
  // after the progress line, then exiting with `status`.
  void Batch(const char* name, const std::string& consoles, int status, const std::string& before = "") {
    // The extra commands in `before` run ahead of the console files, so a sleep there holds back
    // all output.
    std::string script = "#!/bin/sh\n" + before;
    for (const char* console : {"KestWrt.err", "LornWrt.err"}) {
      if (consoles.find(console) == std::string::npos) continue;
      // Nine filler lines put the progress line tenth; a "bad" file has an eleventh line after it,
      // and that is what marks the failure.
      script += std::string("for i in 1 2 3 4 5 6 7 8 9; do echo line; done > ") + console + "\n";
      script += std::string("echo 'CALCULATION IN PROGRESS - PLEASE WAIT...' >> ") + console + "\n";
      // The mark belongs to one file: in "KestWrt.err bad LornWrt.err" only the second gets the
      // error line.
      if (consoles.find(std::string("bad ") + console) != std::string::npos)
        script += std::string("echo 'ERROR IN DATA' >> ") + console + "\n";
    }
    script += "exit " + std::to_string(status) + "\n";
    folder.Write(name, script);
    chmod((folder / name).c_str(), 0755);
  }

  velcor::testing::TempFolder folder{"historical-engines"};
  platform::ui::MessageAnswerer answerer;
  TSolveSectionMeterForm meter{[] { return static_cast<tables::TDBBaseEngine*>(nullptr); }};
  SolveMeterEngineRunner runner{[this] { return &meter; }};
  QString previousFolder_;
};

TEST_F(HistoricalEngineRuns, AnEngineRunEndsOnlyWhenItsExitAndEveryConsoleFileSaySo) {
  struct Case {
    const char* what;
    Engine engine;
    std::string consoles;
    int status;
    Outcome expected;
  };
  // The two middle cases exit with 0 and fail through a console file alone; the last has a clean
  // console and fails through its exit status of 3. The transient cases write both console files,
  // the steady-state ones just KestWrt.err.
  for (const Case& c : {Case{"both consoles clean", Engine::Transient, "KestWrt.err LornWrt.err", 0, Outcome::Ended},
                        Case{"transient console reports", Engine::Transient, "KestWrt.err bad LornWrt.err", 0,
                             Outcome::Failed},
                        Case{"steady-state console reports", Engine::SteadyState, "bad KestWrt.err", 0, Outcome::Failed},
                        Case{"exit status", Engine::SteadyState, "KestWrt.err", 3, Outcome::Failed}}) {
    SCOPED_TRACE(c.what);
    Batch(c.engine == Engine::Transient ? "lornw.bat" : "kestw.bat", c.consoles, c.status);
    EXPECT_EQ(runner.Run(c.engine, "Calculation of day 01/02/2000 from Historical Load Data", false), c.expected);
    EXPECT_EQ(meter.windowTitle(), "Calculation of day 01/02/2000 from Historical Load Data");
  }
  // A failed run is told to the caller by its outcome alone, without a message box.
  EXPECT_EQ(answerer.Count(), 0u);
}

TEST_F(HistoricalEngineRuns, StopIsStoppedAndABatchFileThatDoesNotStartFailed) {
  // The sleep keeps the engine busy well past the 100 ms after which Stop is pressed.
  Batch("kestw.bat", "KestWrt.err", 0, "sleep 5\n");
  // Run does not return until the meter ends, so Stop has to come from a timer served by the
  // meter's loop.
  QTimer::singleShot(100, &meter, [this] { meter.CancelButtonClick(); });
  EXPECT_EQ(runner.Run(Engine::SteadyState, "Intermediate calculation before computing the next day", true),
            Outcome::Stopped);
  EXPECT_TRUE(runner.LeftMinimized());
  EXPECT_EQ(answerer.Count(), 0u);

  // No lornw.bat was written in this test's folder, so the start itself fails. Unlike Stop, this
  // gives a message naming the file.
  EXPECT_EQ(runner.Run(Engine::Transient, "Calculation of day 01/02/2000 from Historical Load Data", false),
            Outcome::Failed);
  ASSERT_EQ(answerer.Count(), 1u);
  EXPECT_TRUE(answerer.Last().text.contains("lornw.bat"));
}

}  // namespace
}  // namespace velcor::network
