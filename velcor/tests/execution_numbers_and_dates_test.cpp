// An execution made with Save Execution As is the new execution from then on:
// its title dialog and its close question name the new number. New Study, Save
// As and New Execution all date the execution in one form.
#include <gtest/gtest.h>

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/new_study_exec_dialog.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tests/program_session.h"
#include "velcor/tests/road_steps.h"

namespace velcor {
namespace {

using dialogs::TNewStudyExecForm;
using dialogs::testing::SeenMessageBox;
using dialogs::testing::WhenMessageBoxShows;
using dialogs::testing::WhenModalShows;

// What the dialogs and the window said along the road.
struct Seen {
  QString saveAsNumber;        // the Save As dialog's "Execution No."
  QString titleDialogNumber;   // the title dialog's, after Save As
  SeenMessageBox closeQuestion;
  QString newStudyDate, saveAsDate, newExecutionDate;
};

// The execution title of the dialog showing, retyped as `title`; its number kept; OK.
void RetitleInTheDialog(const QString& title, QString* number) {
  WhenModalShows<TNewStudyExecForm>(
      [title, number](TNewStudyExecForm& dialog) {
        if (number) *number = dialog.ExecNoLabel->text().trimmed();
        EXPECT_TRUE(road::TypeInto(*dialog.ExecTitleEdit, title));
        road::Click(*dialog.OkButton);
      },
      road::kDialogPatienceMs);
}

void SaveAsRetitleCloseAndMakeANewExecution(Seen& seen) {
  auto* navigator = velcor::testing::TopLevel<navigator::TNavigatorForm>();
  ASSERT_NE(navigator, nullptr);
  execwindow::TExecutionForm* window = nullptr;
  road::ASavedTrefoil(window);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  seen.newStudyDate = window->ExecutionDate;

  // Save Execution As: execution 2 of the study.
  RetitleInTheDialog(QStringLiteral("Saved as"), &seen.saveAsNumber);
  road::ChooseMenuItem(*window->SaveAsExecution);
  QTreeWidgetItem* study = navigator->StudyTreeView->topLevelItem(0);
  ASSERT_NE(study, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([study] { return study->childCount() == 2; }, 5000)) << "no second execution";
  ASSERT_FALSE(window->Modified);
  seen.saveAsDate = window->ExecutionDate;

  // A change (its title), then the window closed: the question, answered No.
  RetitleInTheDialog(QStringLiteral("Renamed"), &seen.titleDialogNumber);
  road::ChooseMenuItem(*window->EditExecutionTitle);
  ASSERT_TRUE(window->Modified);
  const QPointer<execwindow::TExecutionForm> closing = window;
  WhenMessageBoxShows({}, platform::ui::IdNo, &seen.closeQuestion);
  road::Click(*window->CloseButton);
  ASSERT_TRUE(QTest::qWaitFor([&closing] { return closing.isNull(); }, 5000)) << "the window stays";

  // New Execution from the first execution's node.
  core::VelcorForm->ShowNavigator();
  QTreeWidgetItem* first = study->child(0);
  ASSERT_NE(first, nullptr);
  road::ClickItem(*navigator->StudyTreeView, navigator->StudyTreeView->indexFromItem(first));
  ASSERT_EQ(navigator->StudyTreeView->currentItem(), first);
  RetitleInTheDialog(QStringLiteral("Third"), nullptr);
  road::Click(*navigator->NewStudyButton);
  execwindow::TExecutionForm* made = road::ActiveExecutionWindow();
  ASSERT_NE(made, nullptr);
  seen.newExecutionDate = made->ExecutionDate;
  ASSERT_TRUE(QTest::qWaitFor([made] { return !made->NotYetOpened; }, 5000)) << "the new execution never opened";
  const QPointer<execwindow::TExecutionForm> unsaved = made;
  WhenMessageBoxShows({}, platform::ui::IdNo);
  road::Click(*made->CloseButton);
  ASSERT_TRUE(QTest::qWaitFor([&unsaved] { return unsaved.isNull(); }, 5000)) << "the new execution stays";
}

TEST(ExecutionNumbersAndDates, SavedAsExecutionIsNamedByItsNewNumberAndEveryExecutionIsDatedAlike) {
  velcor::testing::ProgramFolders folders;
  Seen seen;
  const int status = velcor::testing::RunRoad([&seen] { SaveAsRetitleCloseAndMakeANewExecution(seen); });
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
