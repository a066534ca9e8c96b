// On the real display with the real pointer (scripts/road-test-screens): an
// execution's installation data window stays with its execution. A second
// execution opened while the first one's window shows is reached through its
// own File menu, and closing the second one's window leaves the first window
// where and as it was. A screenshot at each step.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QTest>

#include "platform/ui/string_table.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/installation_data_form.h"
#include "velcor/dialogs/new_study_exec_dialog.h"
#include "velcor/dialogs/solution_option_dialog.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tests/new_study_steps.h"
#include "velcor/tests/program_session.h"
#include "velcor/tests/road_boxes.h"
#include "velcor/tests/road_ductbank_steps.h"
#include "velcor/tests/road_hand.h"
#include "velcor/tests/road_screen_steps.h"
#include "velcor/tests/road_steps.h"

namespace velcor {
namespace {

using namespace velcor::road;
using dialogs::TInstallationDataForm;
using dialogs::testing::WhenModalShows;

TInstallationDataForm* InstallationDataShown(execwindow::TExecutionForm& window, const QString& name) {
  if (!window.EditInstallationdata->isEnabled()) SetUpABuriedTrefoil(window);
  PressKey(window, QKeySequence(Qt::Key_F5));
  TInstallationDataForm* data = TInstallationDataForm::Existing(window);
  EXPECT_TRUE(data && QTest::qWaitFor([data] { return data->isVisible(); }, 3000)) << name.toStdString();
  if (data) ShotOf(*data, name);
  return data;
}

TEST(RoadScreens, AnExecutionsPanelStaysWithItsExecution) {
  UseTheRealPointer();
  velcor::testing::ProgramFolders folders;
  bool reachedTheEnd = false;
  const int status = velcor::testing::RunRoad([&] {
    auto* navigator = velcor::testing::TopLevel<navigator::TNavigatorForm>();
    ASSERT_NE(navigator, nullptr);
    execwindow::TExecutionForm* first = NewStudyFromNavigator(*navigator, QStringLiteral("PANEL1"));
    ASSERT_NE(first, nullptr);
    TInstallationDataForm* firstData = InstallationDataShown(*first, QStringLiteral("first-installation-data"));
    ASSERT_NE(firstData, nullptr);

    // The second study: the template question, answered No.
    Click(*core::VelcorForm->OpenExecutionSpeedButton);
    ASSERT_TRUE(QTest::qWaitFor([navigator] { return navigator->isVisible(); }, 3000));
    ClickItem(*navigator->StudyTreeView, navigator->StudyTreeView->model()->index(0, 0));
    execwindow::TExecutionForm* second = nullptr;
    {
      dialogs::testing::MessageBoxesAnswered answers({{platform::ui::StringTable::Text(1356), platform::ui::IdNo}});
      second = NewStudyFromNavigator(*navigator, QStringLiteral("PANEL2"));
    }
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_FALSE(firstData->isVisible()) << "the first execution's panel stays over the second";
    Shot(QStringLiteral("second-execution"));

    // Its File menu, reached with the pointer where a person sees it: Open Navigator.
    ChooseMenuItem(*second->Open);
    ASSERT_TRUE(QTest::qWaitFor([navigator] { return navigator->isVisible(); }, 3000)) << "its File menu was not reached";
    Shot(QStringLiteral("navigator-from-the-second-file-menu"));
    CloseWindow(*navigator);
    ASSERT_TRUE(QTest::qWaitFor([navigator] { return !navigator->isVisible(); }, 3000));

    // Its own panel, closed: the first window keeps its place and state.
    QWidget& firstFrame = *first->parentWidget();
    TInstallationDataForm* secondData = InstallationDataShown(*second, QStringLiteral("second-installation-data"));
    ASSERT_NE(secondData, nullptr);
    const QRect firstPlace = firstFrame.geometry();
    const Qt::WindowStates firstState = firstFrame.windowState();
    Click(*secondData->CloseButton);
    EXPECT_TRUE(QTest::qWaitFor([secondData] { return !secondData->isVisible(); }, 3000));
    Shot(QStringLiteral("second-installation-data-closed"));
    EXPECT_EQ(firstFrame.geometry(), firstPlace) << "closing the second's panel moved the first window";
    EXPECT_EQ(firstFrame.windowState(), firstState) << "closing the second's panel changed the first window's state";
    EXPECT_GT(second->parentWidget()->width(), 400) << "the second window shrank";
    {
      // Unsaved new executions: not saved.
      dialogs::testing::MessageBoxesAnswered answers({{QStringLiteral("Saving changes"), platform::ui::IdNo}});
      CloseEveryExecution();
    }
    reachedTheEnd = true;
  }, velcor::testing::RoadBackend::Access, Shot);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(reachedTheEnd);
}

}  // namespace
}  // namespace velcor
