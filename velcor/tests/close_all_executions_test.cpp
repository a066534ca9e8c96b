// File > Close All Executions and File > Exit chosen in an execution window's
// own menu free that window while its menu is still at work: Close All must
// leave the program going with every execution window closed and the
// navigator shown, Exit must end it.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include "platform/ui/string_table.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/new_study_exec_dialog.h"
#include "velcor/dialogs/solution_option_dialog.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tests/new_study_steps.h"
#include "velcor/tests/program_session.h"
#include "velcor/tests/road_steps.h"

namespace velcor {
namespace {

using dialogs::testing::MessageBoxesAnswered;
using dialogs::testing::WhenModalShows;

// `item` chosen in `window`'s File menu, as the pointer chooses it.
void ChooseInFileMenu(execwindow::TExecutionForm& window, QAction* item) {
  QMenu& menu = *window.File1;
  menu.popup(window.MainMenu->mapToGlobal(window.MainMenu->actionGeometry(menu.menuAction()).bottomLeft()));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
}

TEST(CloseAllExecutions, FromAnExecutionWindowsMenuTheProgramGoesOnAndExitEndsIt) {
  velcor::testing::ProgramFolders folders;
  bool wentOn = false;
  const int status = velcor::testing::RunRoad([&wentOn] {
    auto* navigator = velcor::testing::TopLevel<navigator::TNavigatorForm>();
    ASSERT_NE(navigator, nullptr);
    // A second study asks whether the first is its template, a changed execution whether to save it: no.
    MessageBoxesAnswered answers(
        {{platform::ui::StringTable::Text(1356), platform::ui::IdNo}, {QStringLiteral("Saving changes"), platform::ui::IdNo}});
    ASSERT_NE(road::NewStudyFromNavigator(*navigator, QStringLiteral("ONE")), nullptr);
    QPointer<execwindow::TExecutionForm> last = road::NewStudyFromNavigator(*navigator, QStringLiteral("TWO"));
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(core::VelcorForm->MDIClient->subWindowList().size(), 2);

    ChooseInFileMenu(*last, last->FileCloseAll);
    EXPECT_TRUE(QTest::qWaitFor([] { return core::VelcorForm->MDIClient->subWindowList().isEmpty(); }, 5000))
        << "executions stay open";
    EXPECT_TRUE(last.isNull()) << "the window that chose the command is freed";
    EXPECT_TRUE(navigator->isVisible()) << "the navigator shows once no execution is open";
    wentOn = core::VelcorForm != nullptr && core::VelcorForm->isVisible();

    QPointer<execwindow::TExecutionForm> third = road::NewStudyFromNavigator(*navigator, QStringLiteral("THREE"));
    ASSERT_NE(third, nullptr);
    ChooseInFileMenu(*third, third->Exit1);
    EXPECT_TRUE(QTest::qWaitFor([] { return !core::VelcorForm || !core::VelcorForm->isVisible(); }, 5000))
        << "the program goes on after Exit";
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(wentOn);
}

// An execution saved under a new number with Save As: once Close All has
// closed its window, the navigator shows both executions of the study closed
// and the saved one can be edited and deleted (its window's first number was
// the only one the navigator knew it by).
TEST(CloseAllExecutions, AnExecutionSavedAsShowsClosedOnceItsWindowIsGone) {
  velcor::testing::ProgramFolders folders;
  bool reachedTheEnd = false;
  const int status = velcor::testing::RunRoad([&reachedTheEnd] {
    auto* navigator = velcor::testing::TopLevel<navigator::TNavigatorForm>();
    ASSERT_NE(navigator, nullptr);
    execwindow::TExecutionForm* window = nullptr;
    road::ASavedTrefoil(window);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // Save As: a second execution of the study, the window now its own.
    WhenModalShows<dialogs::TNewStudyExecForm>([](dialogs::TNewStudyExecForm& dialog) {
      road::TypeInto(*dialog.ExecTitleEdit, QStringLiteral("Saved as"));
      road::Click(*dialog.OkButton);
    }, road::kDialogPatienceMs);
    road::SaveAsIs();
    ChooseInFileMenu(*window, window->SaveAsExecution);
    QTreeWidgetItem* study = navigator->StudyTreeView->topLevelItem(0);
    ASSERT_NE(study, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([study] { return study->childCount() == 2; }, 5000)) << "no second execution";

    ChooseInFileMenu(*window, window->FileCloseAll);
    ASSERT_TRUE(QTest::qWaitFor([] { return core::VelcorForm->MDIClient->subWindowList().isEmpty(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([navigator] { return navigator->isVisible(); }, 5000));
    study = navigator->StudyTreeView->topLevelItem(0);
    ASSERT_NE(study, nullptr);
    for (int e = 0; e < study->childCount(); ++e) {
      QTreeWidgetItem* execution = study->child(e);
      EXPECT_NE(navigator::TNavigatorForm::ImageIndex(execution), navigator::kExecutionOpenImage)
          << execution->text(0).toStdString() << " stays marked open";
      navigator->StudyTreeView->setCurrentItem(execution);
      EXPECT_TRUE(navigator->EditStudyButton->isEnabled()) << execution->text(0).toStdString();
      EXPECT_TRUE(navigator->DeleteStudyButton->isEnabled()) << execution->text(0).toStdString();
    }
    reachedTheEnd = true;
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(reachedTheEnd);
}

}  // namespace
}  // namespace velcor
