/*
 * Drives TCalculationForm with shell scripts in a temporary program folder and checks how a run
 * ends and what it hands over. A test writes a script, gives the form its window and deck status,
 * starts the run and then turns the event loop until Tag or IsRunning tells the end. The results
 * reach ResultWindowStandIn, which counts the calls, while HostStandIn supplies the user id, the
 * debug mode and the number of solvable executions. The host, the window and the deck status are
 * set before the start.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"
#include "velcor/core/program_folder.h"
#include "velcor/execution/ui/calculation_form.h"
#include "velcor/execution/engine_console_output.h"
#include "velcor/execution/engine_run_owner.h"

using namespace velcor::execution;
using namespace std::chrono_literals;
using velcor::testing::TempFolder;

namespace {

QString Text(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

namespace engine_run_test {

// The execution window's side of a run: records what the engine-run window
// hands over, and judges the console output as the result reader does.
class ResultWindowStandIn : public EngineRunResultWindow {
 public:
  explicit ResultWindowStandIn(QString folder) : folder_(std::move(folder)) {}
  void ReadCalculationResults(int deckStatus) override {
    ++reads;
    readStatus = deckStatus;
    // The console file is judged during the call, so a test sees what was on disk at the
    // hand-over.
    console = CheckConsoleOutput(folder_ + kSteadyStateConsoleFile);
  }
  void ReadOptimizerResults(int deckStatus) override {
    ++optimizerReads;
    readStatus = deckStatus;
  }
  void EnableOptimizerButtons() override { ++buttonEnables; }
  void RedrawCables() override { ++redraws; }

  int reads = 0;
  int optimizerReads = 0;
  int buttonEnables = 0;
  int redraws = 0;
  int readStatus = 0;
  ConsoleOutputCheck console;

 private:
  QString folder_;
};

// The answers are plain members, so a test can change them between two runs of the same form.
class HostStandIn : public EngineRunHost {
 public:
  QString CurrentUserId() const override { return userId; }
  bool IsDebugMode() const override { return debug; }
  int CountSolvableExecutions() const override { return solvable; }
  QString userId = "JDOE";
  bool debug = false;
  int solvable = 1;
};

}  // namespace engine_run_test

namespace {

// Stand-in engine scripts: the console output of a run, after a pause.
std::string ConsoleScript(const char* pause, int lines) {
  QString script = QString("sleep %1\n{\n").arg(pause);
  for (int line = 1; line < 10; ++line) script += QString("printf '%1\\r\\n'\n").arg(line);
  script += QString("printf '%1\\r\\n'\n").arg(kCalculationInProgressLine);
  for (int line = 11; line <= lines; ++line) script += "printf 'Error\\r\\n'\n";
  return (script + "} > KestWrt.err\n").toStdString();
}
// The file comes first, to tell a test that the engine has started. With exec the sleep takes the
// shell's place, so ending that process leaves no sleeping child behind.
const char kHangingScript[] = "echo started > KestWrt.err\nexec sleep 600\n";

// Events are processed between the looks because the form's timer cannot fire without them. The
// condition is tested before the limit, so one that is already met succeeds at once.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

}  // namespace

// Members are built in this order and destroyed in reverse: folder_ needs program_, window_ needs
// folder_, and form_ goes first, while the window and host it was given still exist.
class CalculationFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    velcor::core::SetProgramFolder(folder_);
    form_.SetHost(&host_);
  }
  void TearDown() override {
    // No stand-in engine outlives its test.
    if (form_.IsRunning()) form_.CancelButtonClick();
  }
  void StartHiddenSteadyStateRun(const std::string& script, int deckStatus = 7) {
    // The script has to be in place before the start. The default deck status 7 differs from the
    // window's initial 0, so a status that is not handed over is noticed.
    program_.Write("kestw.bat", script);
    form_.SetExecutionForm(&window_);
    form_.SetDeckStatus(deckStatus);
    form_.SelectSteadyStateEngine();
    form_.SetHiddenRun(true);
    form_.StartEngineRun();
  }
  bool WaitForHiddenRun(std::chrono::milliseconds limit = 10s) {
    // A hidden run sets Tag to 1 when it starts and back to 0 when it has ended.
    return WaitUntil([this] { return form_.Tag == 0; }, limit);
  }

  TempFolder program_;
  QString folder_ = Text(program_.Path()) + "/";
  engine_run_test::ResultWindowStandIn window_{folder_};
  engine_run_test::HostStandIn host_;
  platform::ui::MessageAnswerer messages_;
  TCalculationForm form_;
};

TEST_F(CalculationFormTest, HiddenRunEndsWithTheEngineAndHandsOverTheDeckStatus) {
  const char* old[] = {"KestWrt.err", "LornWrt.err", "Sstate.tab", "Trans.tab", "XMLREPORT_SUMMARY.TXT",
                       "XMLREPORT_KEST.TXT", "XMLREPORT_LORN.TXT"};
  for (const char* name : old) program_.Write(name, "from an earlier run");
  const auto start = std::chrono::steady_clock::now();
  // The 2-second pause keeps the engine from writing a new KestWrt.err before the loop below has
  // seen that the old files are gone. It also sets the least time the run may take.
  StartHiddenSteadyStateRun(ConsoleScript("2", 10));
  EXPECT_EQ(form_.Tag, 1);
  for (const char* name : old) EXPECT_FALSE(std::filesystem::exists(program_ / name)) << name;

  ASSERT_TRUE(WaitForHiddenRun());
  EXPECT_GE(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_EQ(window_.reads, 1);
  EXPECT_EQ(window_.readStatus, 7);
  EXPECT_TRUE(window_.console.succeeded);
  EXPECT_EQ(window_.redraws, 1);
  EXPECT_FALSE(form_.IsRunning());
  EXPECT_FALSE(form_.Timer1->isActive());
}

// The program's end ends the run by itself: with the timer held, an engine run
// and an optimiser run still hand over their results.
TEST_F(CalculationFormTest, TheProgramsEndEndsTheRunWithoutTheTimer) {
  StartHiddenSteadyStateRun(ConsoleScript("0", 10));
  form_.Timer1->stop();
  ASSERT_TRUE(WaitForHiddenRun());
  EXPECT_EQ(window_.reads, 1);
  EXPECT_TRUE(window_.console.succeeded);
  EXPECT_EQ(window_.redraws, 1);

  program_.Write("rovalin", "#!/bin/sh\necho \"$@\" > rovalin.dat\n");
  std::filesystem::permissions(program_ / "rovalin", std::filesystem::perms::owner_all);
  form_.StartOptimizer();
  form_.Timer1->stop();
  ASSERT_TRUE(WaitUntil([this] { return !form_.IsRunning(); }, 10s));
  EXPECT_EQ(window_.optimizerReads, 1);
  EXPECT_EQ(window_.buttonEnables, 1);
}

TEST_F(CalculationFormTest, AnEleventhConsoleLineIsAFailedRun) {
  StartHiddenSteadyStateRun(ConsoleScript("0", 11));
  ASSERT_TRUE(WaitForHiddenRun());
  EXPECT_EQ(window_.reads, 1);
  EXPECT_FALSE(window_.console.succeeded);
  EXPECT_EQ(window_.console.reportedLines, (QStringList{kCalculationInProgressLine, "Error"}));
}

TEST_F(CalculationFormTest, HangingEngineIsEndedByStopAndByTheTimeOut) {
  struct Case {
    const char* name;
    bool pressStop;
  };
  // The form looks whether the engine ended at every eleventh tick of its timer.
  constexpr int kTicksToALook = 11;
  for (const Case c : {Case{"Stop", true}, Case{"time-out", false}}) {
    window_ = engine_run_test::ResultWindowStandIn(folder_);
    form_.SetRunTimeout(1h);
    StartHiddenSteadyStateRun(kHangingScript);
    int ticks = 0;
    // The connection ends with this object, which is destroyed before ticks; otherwise the next
    // round's timer would still write to a variable that is gone.
    QObject counter;
    QObject::connect(form_.Timer1, &QTimer::timeout, &counter, [&ticks] { ++ticks; });
    ASSERT_TRUE(WaitUntil([this] { return std::filesystem::exists(program_ / "KestWrt.err"); }, 5s)) << c.name;
    // Any eleven ticks in a row contain a look at the engine: counting from 4, the wait lasts
    // until 15 and passes 11.
    const int started = ticks;
    ASSERT_TRUE(WaitUntil([&] { return ticks >= started + kTicksToALook; }, 10s)) << c.name;
    EXPECT_EQ(form_.Tag, 1) << c.name << ": the run must still be waiting after a look at the engine";
    if (c.pressStop)
      form_.CancelButtonClick();
    else
      form_.SetRunTimeout(1ms);  // over by the next look
    ASSERT_TRUE(WaitForHiddenRun(5s)) << c.name;
    EXPECT_EQ(form_.StopRequested(), c.pressStop) << c.name;
    EXPECT_EQ(window_.reads, 1) << c.name;
    EXPECT_FALSE(window_.console.succeeded) << c.name;
  }
}

TEST_F(CalculationFormTest, ModalRunStartsWhenActivatedAndStopGivesTheCancelResult) {
  struct Case {
    const char* name;
    std::string script;
    int solvable;
    bool pressStop;
    int result;
  };
  const Case cases[] = {
      {"engine ends", ConsoleScript("0", 10), 1, false, 1},
      {"Stop during a Solve All", kHangingScript, 2, true, 2},
  };
  // The run starts inside exec(), so Stop can only be pressed by a timer that fires in the modal
  // loop. The first case ends by itself with 1, the second is stopped after 1.5 seconds and gives
  // 2.
  for (const Case& c : cases) {
    program_.Write("kestw.bat", c.script);
    host_.solvable = c.solvable;
    window_ = engine_run_test::ResultWindowStandIn(folder_);
    form_.SetExecutionForm(&window_);
    form_.SelectSteadyStateEngine();
    bool stopWasEnabled = false;
    QTimer stopper;
    if (c.pressStop) {
      stopper.setSingleShot(true);
      QObject::connect(&stopper, &QTimer::timeout, [&] {
        stopWasEnabled = form_.CancelButton->isEnabled();
        form_.CancelButton->click();
      });
      stopper.start(1500);
    }
    // A guard against a run that never starts: no test waits forever on a modal window.
    QTimer guard;
    guard.setSingleShot(true);
    // Neither case expects 99, so a run that hangs fails the test.
    QObject::connect(&guard, &QTimer::timeout, [&] { form_.done(99); });
    guard.start(10000);
    EXPECT_EQ(form_.exec(), c.result) << c.name;
    EXPECT_FALSE(form_.IsHiddenRun()) << c.name;
    EXPECT_EQ(form_.CancelButton->isEnabled(), c.solvable > 1) << c.name;
    if (c.pressStop) {
      EXPECT_TRUE(stopWasEnabled) << c.name;
    }
    EXPECT_EQ(window_.reads, 1) << c.name;
    EXPECT_EQ(window_.redraws, 0) << c.name;
  }
}

// A common installation runs in the user's own folder below the program folder.
TEST_F(CalculationFormTest, CommonInstallationRunsInTheUsersFolder) {
  program_.Write("COMMONEX.SRV", "");
  std::filesystem::create_directory(program_ / "JDOE");
  program_.Write("JDOE/KestWrt.err", "from an earlier run");
  // The results are looked for in the user's folder, where the script's relative file name must
  // land; the program folder itself must stay without a KestWrt.err.
  window_ = engine_run_test::ResultWindowStandIn(folder_ + "JDOE/");
  StartHiddenSteadyStateRun(ConsoleScript("0", 10));
  ASSERT_TRUE(WaitForHiddenRun());
  EXPECT_TRUE(window_.console.succeeded);
  EXPECT_FALSE(std::filesystem::exists(program_ / "KestWrt.err"));

  // A user id that is no folder name starts nothing and still ends the run.
  host_.userId = "../JDOE";
  window_ = engine_run_test::ResultWindowStandIn(folder_ + "JDOE/");
  StartHiddenSteadyStateRun(ConsoleScript("0", 10));
  ASSERT_TRUE(WaitForHiddenRun());
  EXPECT_EQ(messages_.Count(), 1u);
  EXPECT_EQ(window_.reads, 1);
  EXPECT_TRUE(window_.console.succeeded) << "the file of the first run stays";
}

TEST_F(CalculationFormTest, DebugModeShowsTheFolderAndTheCommandLine) {
  host_.debug = true;
  StartHiddenSteadyStateRun(ConsoleScript("0", 10));
  // The message answerer replies to both boxes, so they do not hold up the run, which still
  // succeeds.
  ASSERT_TRUE(WaitForHiddenRun());
  ASSERT_EQ(messages_.Count(), 2u);
  EXPECT_EQ(messages_.Messages()[0].text, "Current directory: " + folder_);
  EXPECT_EQ(messages_.Messages()[1].text, "command.com /k kestw.bat");
  EXPECT_TRUE(window_.console.succeeded);
}

TEST_F(CalculationFormTest, OptimizerIsWaitedForUntilItEnds) {
  // The script writes its arguments only after a second, so a form that did not wait would hand
  // over before rovalin.dat exists.
  program_.Write("rovalin", "#!/bin/sh\nsleep 1\necho \"$@\" > rovalin.dat\n");
  std::filesystem::permissions(program_ / "rovalin", std::filesystem::perms::owner_all);
  form_.SetExecutionForm(&window_);
  form_.SetDeckStatus(3);
  form_.StartOptimizer();
  EXPECT_FALSE(form_.isVisible());
  form_.Timer1->setInterval(100);  // as after an engine run; the form's own 5 s are slow for a test
  ASSERT_TRUE(WaitUntil([this] { return !form_.IsRunning(); }, 10s));
  EXPECT_EQ(window_.optimizerReads, 1);
  EXPECT_EQ(window_.readStatus, 3);
  EXPECT_EQ(window_.buttonEnables, 1);
  EXPECT_EQ(program_.Read("rovalin.dat"), "-k\n");
}
