#pragma once
// An execution saved under a new number with Save As, its window then closed
// with Close All: the navigator shows both executions of the study closed and
// the saved one can be edited and deleted (the window was known only by the
// number it was opened with). Shared by the program test and the road on
// screen; `choose` picks an item of the window's File menu, `shot` is told each
// step's name.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/new_study_exec_dialog.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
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

}  // namespace velcor::road
