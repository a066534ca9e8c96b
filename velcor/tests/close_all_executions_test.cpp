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

#include "platform/ui/string_table.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/new_study_exec_dialog.h"
#include "velcor/dialogs/solution_option_dialog.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tests/new_study_steps.h"
#include "velcor/tests/program_session.h"
#include "velcor/tests/road_save_as_steps.h"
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

// An execution saved under a new number with Save As, then Close All
// (velcor/tests/road_save_as_steps.h).
TEST(CloseAllExecutions, AnExecutionSavedAsShowsClosedOnceItsWindowIsGone) {
  velcor::testing::ProgramFolders folders;
  bool reachedTheEnd = false;
  const int status = velcor::testing::RunRoad([&reachedTheEnd] {
    road::SavedAsThenClosedAll([](execwindow::TExecutionForm& window, QAction* item) { ChooseInFileMenu(window, item); },
                               [](const QString&) {});
    reachedTheEnd = !::testing::Test::HasFatalFailure();
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(reachedTheEnd);
}

}  // namespace
}  // namespace velcor
