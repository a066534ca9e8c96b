// An execution made with Save Execution As is the new execution from then on:
// its title dialog and its close question name the new number. New Study, Save
// As and New Execution all date the execution in one form
// (velcor/tests/road_save_as_steps.h).
#include <gtest/gtest.h>

#include <QDate>

#include "velcor/tests/program_session.h"
#include "velcor/tests/road_save_as_steps.h"

namespace velcor {
namespace {

TEST(ExecutionNumbersAndDates, SavedAsExecutionIsNamedByItsNewNumberAndEveryExecutionIsDatedAlike) {
  velcor::testing::ProgramFolders folders;
  road::SavedAsSeen seen;
  const int status = velcor::testing::RunRoad(
      [&seen] { road::SaveAsRetitleCloseAndMakeANewExecution(seen, [](const QString&) {}); });
  EXPECT_EQ(status, 0);

  EXPECT_EQ(seen.saveAsNumber.toStdString(), "2");
  EXPECT_EQ(seen.titleDialogNumber.toStdString(), "2");
  EXPECT_EQ(seen.closeQuestion.text.toStdString(), "Saving changes for execution no. 2 - Renamed.");
  // Month/day/four-digit year without leading zeros, as the New Study dialog shows it.
  const QDate date = QDate::currentDate();
  const QString today = QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
  EXPECT_EQ(seen.newStudyDate.toStdString(), today.toStdString());
  EXPECT_EQ(seen.saveAsDate.toStdString(), today.toStdString());
  EXPECT_EQ(seen.newExecutionDate.toStdString(), today.toStdString());
}

}  // namespace
}  // namespace velcor
