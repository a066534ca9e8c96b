#pragma once
// Answers a modal dialog that the code under test opens with exec(): once a
// visible dialog of type Dialog is the active modal widget, `answer` runs on
// it (it must close it).

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace velcor::testing {

// The test running now, told apart from an earlier run of the same test.
struct RunningTest {
  const ::testing::TestInfo* test = nullptr;
  ::testing::TimeInMillis started = 0;
  static RunningTest Now() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return {test, test ? test->result()->start_timestamp() : 0};
  }
  bool operator==(const RunningTest&) const = default;
};

// A dialog that does not show within `patienceMs` fails the test instead
// of hanging it (an engine run or a program start takes longer). The watch
// ends with its test: its answer holds the test's locals, and a later test's
// dialog answered through them wrote into freed memory.
template <class Dialog>
void WhenModalShows(std::function<void(Dialog&)> answer, int patienceMs = 1000) {
  auto* timer = new QTimer;
  QElapsedTimer waited;
  waited.start();
  QObject::connect(timer, &QTimer::timeout, [timer, waited, answer, patienceMs, test = RunningTest::Now()] {
    if (RunningTest::Now() != test) {
      timer->stop();
      timer->deleteLater();
      return;
    }
    auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) {
      if (waited.elapsed() < patienceMs) return;
      ADD_FAILURE() << "No modal dialog showed";
      timer->deleteLater();
      return;
    }
    timer->stop();
    timer->deleteLater();
    answer(*dialog);
  });
  timer->start(5);
}

// For a dialog that may rightly not show: the watch ends quietly with `owner`.
template <class Dialog>
void WhenModalShows(QObject& owner, std::function<void(Dialog&)> answer) {
  auto* timer = new QTimer(&owner);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    answer(*dialog);
  });
  timer->start(20);
}

}  // namespace velcor::testing
