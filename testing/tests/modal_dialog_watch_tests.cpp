// A watch for a modal dialog ends with the test that started it: a later
// test's dialog is left to that test. ctest runs each test alone, so each
// test below runs a pair of the disabled tests at the end of this file in
// one child process of this program, in order, as a whole run would.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QProcess>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <memory>

#include "testing/modal_dialog_watch.h"

namespace {

// The dialog the later test shows; the earlier test's watch waits for one.
class LaterDialog : public QDialog {};

// What the earlier test's watch holds: it expires when the watch ends.
std::weak_ptr<int>& EarlierWatchHolds() {
  static std::weak_ptr<int> held;
  return held;
}

// The output of the pair run in one child process, which passed.
::testing::AssertionResult PairPassesInOneProcess(const char* second) {
  QProcess child;
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_also_run_disabled_tests"),
               QStringLiteral("--gtest_filter=DISABLED_WatchRun.LeavesAWatchWaiting:DISABLED_WatchRun.%1")
                   .arg(QLatin1String(second))});
  if (!child.waitForFinished(60000)) {
    child.kill();
    child.waitForFinished();
    return ::testing::AssertionFailure() << "the run did not end";
  }
  const QString output = QString::fromLocal8Bit(child.readAll());
  if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 ||
      !output.contains(QLatin1String("[  PASSED  ] 2 tests")))
    return ::testing::AssertionFailure() << output.toStdString();
  return ::testing::AssertionSuccess();
}

TEST(ModalDialogWatch, AWatchLeftWaitingByItsTest) {
  EXPECT_TRUE(PairPassesInOneProcess("TheEarlierWatchHasEnded"));
}

TEST(ModalDialogWatch, DoesNotAnswerTheNextTestsDialog) {
  EXPECT_TRUE(PairPassesInOneProcess("ShowsItsOwnDialog"));
}

// The earlier test: a watch answers this test's dialog while another,
// waiting for a dialog that never shows here, is left behind.
TEST(DISABLED_WatchRun, LeavesAWatchWaiting) {
  auto holds = std::make_shared<int>(0);
  EarlierWatchHolds() = holds;
  velcor::testing::WhenModalShows<LaterDialog>(
      [holds](LaterDialog& dialog) {
        dialog.setProperty("answeredByAnEarlierTest", true);
        dialog.reject();
      },
      60000);
  QDialog own;
  velcor::testing::WhenModalShows<QDialog>([](QDialog& dialog) { dialog.done(7); });
  EXPECT_EQ(own.exec(), 7) << "the watch answers the dialog of its own test";
  EXPECT_FALSE(EarlierWatchHolds().expired()) << "the other watch still waits within its test";
}

TEST(DISABLED_WatchRun, TheEarlierWatchHasEnded) {
  // Its next tick sees another test and lets the watch go.
  QElapsedTimer waited;
  waited.start();
  while (!EarlierWatchHolds().expired() && waited.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_TRUE(EarlierWatchHolds().expired());
}

TEST(DISABLED_WatchRun, ShowsItsOwnDialog) {
  LaterDialog dialog;
  QTimer::singleShot(300, &dialog, [&dialog] { dialog.accept(); });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_FALSE(dialog.property("answeredByAnEarlierTest").toBool());
}

}  // namespace
