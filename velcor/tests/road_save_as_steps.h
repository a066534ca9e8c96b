#pragma once
// An execution saved under a new number with Save As, its window then closed
// with Close All: the navigator shows both executions of the study closed and
// the saved one can be edited and deleted (the window was known only by the
// number it was opened with). Shared by the program test and the road on
// screen; `choose` picks an item of the window's File menu, `shot` is told each
// step's name.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QMdiArea>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/new_study_exec_dialog.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/tests/road_steps.h"

namespace velcor::road {

inline void SavedAsThenClosedAll(const std::function<void(execwindow::TExecutionForm&, QAction*)>& choose,
                                 const std::function<void(const QString&)>& shot) {
  auto* navigator = TopLevel<navigator::TNavigatorForm>();
  ASSERT_NE(navigator, nullptr);
  execwindow::TExecutionForm* window = nullptr;
  ASavedTrefoil(window);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());

  // Save As: a second execution of the study, the window now its own.
  WhenModalShows<dialogs::TNewStudyExecForm>([&shot](dialogs::TNewStudyExecForm& dialog) {
    TypeInto(*dialog.ExecTitleEdit, QStringLiteral("Saved as"));
    shot(QStringLiteral("save-as-titles"));
    Click(*dialog.OkButton);
  }, kDialogPatienceMs);
  choose(*window, window->SaveAsExecution);
  QTreeWidgetItem* study = navigator->StudyTreeView->topLevelItem(0);
  ASSERT_NE(study, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([study] { return study->childCount() == 2; }, 5000)) << "no second execution";

  choose(*window, window->FileCloseAll);
  ASSERT_TRUE(QTest::qWaitFor([] { return core::VelcorForm->MDIClient->subWindowList().isEmpty(); }, 5000));
  ASSERT_TRUE(QTest::qWaitFor([navigator] { return navigator->isVisible(); }, 5000));
  study = navigator->StudyTreeView->topLevelItem(0);
  ASSERT_NE(study, nullptr);
  for (int e = 0; e < study->childCount(); ++e) {
    QTreeWidgetItem* execution = study->child(e);
    EXPECT_NE(navigator::TNavigatorForm::ImageIndex(execution), navigator::kExecutionOpenImage)
        << execution->text(0).toStdString() << " stays marked open";
    ClickItem(*navigator->StudyTreeView, navigator->StudyTreeView->indexFromItem(execution));
    EXPECT_TRUE(QTest::qWaitFor([navigator] { return navigator->EditStudyButton->isEnabled(); }, 3000))
        << execution->text(0).toStdString();
    EXPECT_TRUE(navigator->DeleteStudyButton->isEnabled()) << execution->text(0).toStdString();
  }
  shot(QStringLiteral("save-as-closed"));
}

// What the dialogs and windows said along SaveAsRetitleCloseAndMakeANewExecution.
struct SavedAsSeen {
  QString saveAsNumber;       // the Save As dialog's "Execution No."
  QString titleDialogNumber;  // the title dialog's, after Save As
  dialogs::testing::SeenMessageBox closeQuestion;
  QString newStudyDate, saveAsDate, newExecutionDate;
};

// The execution title of the dialog showing, retyped as `title`, its number
// kept, `shot` given `name`; OK.
inline void RetitleInTheDialog(const QString& title, QString* number, const QString& name,
                               const std::function<void(const QString&)>& shot) {
  WhenModalShows<dialogs::TNewStudyExecForm>(
      [title, number, name, shot](dialogs::TNewStudyExecForm& dialog) {
        if (number) *number = dialog.ExecNoLabel->text().trimmed();
        EXPECT_TRUE(TypeInto(*dialog.ExecTitleEdit, title));
        shot(name);
        Click(*dialog.OkButton);
      },
      kDialogPatienceMs);
}

// A saved trefoil saved again with Save Execution As (execution 2), retitled
// and closed (its question answered No), then New Execution from the first
// execution's node, closed unsaved. `shot` is told each step's name.
inline void SaveAsRetitleCloseAndMakeANewExecution(SavedAsSeen& seen,
                                                   const std::function<void(const QString&)>& shot) {
  auto* navigator = TopLevel<navigator::TNavigatorForm>();
  ASSERT_NE(navigator, nullptr);
  execwindow::TExecutionForm* window = nullptr;
  ASavedTrefoil(window);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  seen.newStudyDate = window->ExecutionDate;

  // Save Execution As: execution 2 of the study.
  RetitleInTheDialog(QStringLiteral("Saved as"), &seen.saveAsNumber, QStringLiteral("save-as-dialog"), shot);
  ChooseMenuItem(*window->SaveAsExecution);
  QTreeWidgetItem* study = navigator->StudyTreeView->topLevelItem(0);
  ASSERT_NE(study, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([study] { return study->childCount() == 2; }, 5000)) << "no second execution";
  ASSERT_FALSE(window->Modified);
  seen.saveAsDate = window->ExecutionDate;

  // A change (its title), then the window closed: the question, answered No.
  RetitleInTheDialog(QStringLiteral("Renamed"), &seen.titleDialogNumber, QStringLiteral("title-dialog-after-save-as"),
                     shot);
  ChooseMenuItem(*window->EditExecutionTitle);
  ASSERT_TRUE(window->Modified);
  const QPointer<execwindow::TExecutionForm> closing = window;
  dialogs::testing::WhenMessageBoxShows({}, platform::ui::IdNo, &seen.closeQuestion, {}, 5000,
                                        [shot] { shot(QStringLiteral("close-question-after-save-as")); });
  ChooseMenuItem(*window->FileCloseExec);
  ASSERT_TRUE(QTest::qWaitFor([&closing] { return closing.isNull(); }, 5000)) << "the window stays";

  // New Execution from the first execution's node.
  core::VelcorForm->ShowNavigator();
  QTreeWidgetItem* first = study->child(0);
  ASSERT_NE(first, nullptr);
  ClickItem(*navigator->StudyTreeView, navigator->StudyTreeView->indexFromItem(first));
  ASSERT_EQ(navigator->StudyTreeView->currentItem(), first);
  RetitleInTheDialog(QStringLiteral("Third"), nullptr, QStringLiteral("new-execution-dialog"), shot);
  Click(*navigator->NewStudyButton);
  execwindow::TExecutionForm* made = ActiveExecutionWindow();
  ASSERT_NE(made, nullptr);
  seen.newExecutionDate = made->ExecutionDate;
  ASSERT_TRUE(QTest::qWaitFor([made] { return !made->NotYetOpened; }, 5000)) << "the new execution never opened";
  const QPointer<execwindow::TExecutionForm> unsaved = made;
  dialogs::testing::WhenMessageBoxShows({}, platform::ui::IdNo);
  ChooseMenuItem(*made->FileCloseExec);
  ASSERT_TRUE(QTest::qWaitFor([&unsaved] { return unsaved.isNull(); }, 5000)) << "the new execution stays";
}

}  // namespace velcor::road
