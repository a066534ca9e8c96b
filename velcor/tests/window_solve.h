#pragma once
// Solving an execution window with the real engine in a running-program test.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <string>

#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/execution/ui/error_report_form.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::testing {

// Solve with the real engine: the run's log, which the user closes; empty when
// the run never showed one.
inline std::string SolveAndCloseTheLog(execwindow::TExecutionForm& window) {
  std::string log;
  dialogs::testing::WhenModalShows<execution::TErrorReportForm>(
      [&log](execution::TErrorReportForm& report) {
        log = report.Memo->toPlainText().toStdString();
        QTest::mouseClick(report.MemoCloseButton, Qt::LeftButton);
      },
      60000);
  QTest::mouseClick(window.ResultSpeedButton, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&window] { return window.ShowResults; }, 60000)) << "no results shown";
  EXPECT_TRUE(QTest::qWaitFor([&log] { return !log.empty(); }, 5000)) << "no run log";
  return log;
}

}  // namespace velcor::testing
