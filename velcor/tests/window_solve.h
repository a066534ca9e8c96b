#pragma once
// Solving an execution window with the real engine in a running-program test.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>

#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/execution/ui/error_report_form.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::testing {

// Solve with the real engine: the run's log, which the user closes; empty when
// the run never showed one. `click` presses a button (Qt's test events unless a
// road's hand is given); `seen` runs while the log shows.
inline std::string SolveAndCloseTheLog(
    execwindow::TExecutionForm& window,
    const std::function<void(QWidget&)>& click = [](QWidget& button) { QTest::mouseClick(&button, Qt::LeftButton); },
    const std::function<void()>& seen = {}) {
  std::string log;
  dialogs::testing::WhenModalShows<execution::TErrorReportForm>(
      [&log, &click, &seen](execution::TErrorReportForm& report) {
        log = report.Memo->toPlainText().toStdString();
        if (seen) seen();
        click(*report.MemoCloseButton);
      },
      60000);
  click(*window.ResultSpeedButton);
  EXPECT_TRUE(QTest::qWaitFor([&window] { return window.ShowResults; }, 60000)) << "no results shown";
  EXPECT_TRUE(QTest::qWaitFor([&log] { return !log.empty(); }, 5000)) << "no run log";
  return log;
}

}  // namespace velcor::testing
