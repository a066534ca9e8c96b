// An execution window's side windows belong to it: opening or choosing
// another execution hides them, so they never stand over that window's menus
// or show the other execution's cables, and closing one gives its execution
// window back its place while every other window stays where and as it was.
#include <gtest/gtest.h>

#include <functional>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include "platform/ui/string_table.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/cable_library_form.h"
#include "velcor/dialogs/ductbank_lib_selector_form.h"
#include "velcor/dialogs/installation_data_form.h"
#include "velcor/dialogs/new_study_exec_dialog.h"
#include "velcor/dialogs/solution_option_dialog.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tests/new_study_steps.h"
#include "velcor/tests/program_session.h"
#include "velcor/tests/road_ductbank_steps.h"
#include "velcor/tests/road_steps.h"

namespace velcor {
namespace {

using dialogs::TInstallationDataForm;
using dialogs::testing::MessageBoxesAnswered;
using dialogs::testing::WhenModalShows;

// The window's installation data window, opened with F5 (a buried trefoil set up first when none is).
TInstallationDataForm* OpenInstallationData(execwindow::TExecutionForm& window) {
  if (!window.EditInstallationdata->isEnabled()) road::SetUpABuriedTrefoil(window);
  road::PressKey(window, QKeySequence(Qt::Key_F5));
  TInstallationDataForm* data = TInstallationDataForm::Existing(window);
  EXPECT_TRUE(data && QTest::qWaitFor([data] { return data->isVisible(); }, 3000)) << "F5 showed no installation data";
  return data;
}

struct FramePlace {
  QRect geometry;
  Qt::WindowStates state;
  bool operator==(const FramePlace&) const = default;
};

// Its frame's state and, out of the maximised state, its geometry.
FramePlace PlaceOf(execwindow::TExecutionForm& window) {
  QWidget& frame = *window.parentWidget();
  return {frame.isMaximized() ? QRect() : frame.geometry(), frame.windowState() & ~Qt::WindowActive};
}

TEST(ExecutionSideWindows, APanelBelongsToItsExecutionAndClosingItLeavesTheOtherWindowsAsTheyWere) {
  velcor::testing::ProgramFolders folders;
  bool reachedTheEnd = false;
  const int status = velcor::testing::RunRoad([&reachedTheEnd] {
    auto* navigator = velcor::testing::TopLevel<navigator::TNavigatorForm>();
    ASSERT_NE(navigator, nullptr);
    // A second study asks whether the first is its template, a changed execution whether to save it: no.
    MessageBoxesAnswered answers(
        {{platform::ui::StringTable::Text(1356), platform::ui::IdNo}, {QStringLiteral("Saving changes"), platform::ui::IdNo}});
    QPointer<execwindow::TExecutionForm> first = road::NewStudyFromNavigator(*navigator, QStringLiteral("ONE"));
    ASSERT_NE(first, nullptr);
    QPointer<TInstallationDataForm> firstData = OpenInstallationData(*first);
    ASSERT_NE(firstData, nullptr);
    EXPECT_EQ(firstData->parentWidget(), first.data()) << "the panel is owned by its execution window";

    // A second execution opened: the first one's panel goes, and stays gone
    // when the first is chosen again.
    QPointer<execwindow::TExecutionForm> second = road::NewStudyFromNavigator(*navigator, QStringLiteral("TWO"));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_FALSE(firstData->isVisible()) << "the first execution's panel stays over the second";
    EXPECT_EQ(TInstallationDataForm::Existing(*second), nullptr);

    // The second one's own panel, then closed: the first window keeps its
    // place and state, the second gets back the place it had before the panel.
    const FramePlace secondBefore = PlaceOf(*second);
    TInstallationDataForm* secondData = OpenInstallationData(*second);
    ASSERT_NE(secondData, nullptr);
    EXPECT_NE(PlaceOf(*second), secondBefore) << "the window is fitted beside its panel";
    const FramePlace firstBefore = PlaceOf(*first);
    road::Click(*secondData->CloseButton);
    EXPECT_FALSE(secondData->isVisible());
    EXPECT_EQ(PlaceOf(*first), firstBefore) << "closing the second's panel moved or resized the first window";
    EXPECT_EQ(PlaceOf(*second), secondBefore) << "the second window did not get its place back";
    EXPECT_EQ(core::VelcorForm->MDIClient->activeSubWindow(), second->parentWidget());

    // Choosing the first execution again hides the second one's panel.
    OpenInstallationData(*second);
    core::VelcorForm->MDIClient->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
    EXPECT_FALSE(TInstallationDataForm::Existing(*second)->isVisible())
        << "the second execution's panel stays over the first";
    road::CloseEveryExecution();
    reachedTheEnd = true;
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(reachedTheEnd);
}

// A session on a new study: `steps` on its execution window, whose changes are not saved.
void OnANewStudy(const std::function<void(execwindow::TExecutionForm&)>& steps) {
  velcor::testing::ProgramFolders folders;
  bool reachedTheEnd = false;
  const int status = velcor::testing::RunRoad([&] {
    auto* navigator = velcor::testing::TopLevel<navigator::TNavigatorForm>();
    ASSERT_NE(navigator, nullptr);
    MessageBoxesAnswered answers({{QStringLiteral("Saving changes"), platform::ui::IdNo}});
    execwindow::TExecutionForm* window = road::NewStudyFromNavigator(*navigator, QStringLiteral("ONE"));
    ASSERT_NE(window, nullptr);
    steps(*window);
    if (::testing::Test::HasFatalFailure()) return;
    road::CloseEveryExecution();
    reachedTheEnd = true;
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(reachedTheEnd);
}

// The Cable Library left maximised opens again at its own width in the
// installation data window's place, beside the drawing whose cables it moves
// ("Refresh changes simultaneously"): it came back maximised over the drawing.
TEST(ExecutionSideWindows, TheCableLibraryLeftMaximisedReopensBesideTheDrawing) {
  OnANewStudy([](execwindow::TExecutionForm& window) {
    TInstallationDataForm* data = OpenInstallationData(window);
    ASSERT_NE(data, nullptr);
    road::ClickListRow(*data->ListBox, 0);

    bool shown = false;
    WhenModalShows<dialogs::TCableLibraryForm>([&shown](dialogs::TCableLibraryForm& library) {
      shown = true;
      library.showMaximized();
      road::Click(*library.CancelButton);
    }, road::kDialogPatienceMs);
    road::Click(*data->EditButton);
    ASSERT_TRUE(shown) << "Edit showed no Cable Library";

    bool maximised = true;
    QRect libraryFrame, drawingFrame;
    WhenModalShows<dialogs::TCableLibraryForm>([&](dialogs::TCableLibraryForm& library) {
      maximised = library.isMaximized();
      libraryFrame = library.frameGeometry();
      QWidget& frame = *window.parentWidget();
      drawingFrame = QRect(frame.mapToGlobal(QPoint(0, 0)), frame.size());
      road::Click(*library.CancelButton);
    }, road::kDialogPatienceMs);
    road::Click(*data->EditButton);
    ASSERT_TRUE(libraryFrame.isValid()) << "Edit showed no Cable Library the second time";
    const QRect area = core::VelcorForm->WorkAreaOnScreen();
    EXPECT_FALSE(maximised);
    EXPECT_TRUE(area.contains(libraryFrame)) << "the library leaves the work area";
    EXPECT_LE(libraryFrame.width(), area.width() / 2);
    EXPECT_LE(libraryFrame.intersected(drawingFrame).width(), 1)
        << "the library (" << libraryFrame.x() << ", " << libraryFrame.width() << " wide) covers the drawing ("
        << drawingFrame.x() << ", " << drawingFrame.width() << " wide)";
    EXPECT_GE(drawingFrame.width(), area.width() / 3) << "the drawing beside it was squeezed";
  });
}

// The installation data window left maximised stood over the Ductbank Library
// its duct-bank button opens, and over the library's preview: it goes back to
// its edge when the library opens.
TEST(ExecutionSideWindows, TheInstallationDataLeftMaximisedGoesBackWhenTheDuctbankLibraryOpens) {
  OnANewStudy([](execwindow::TExecutionForm& window) {
    road::PlaceTwoCircuitsInTheShippedBank(window, [](const QString&) {});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    TInstallationDataForm* data = TInstallationDataForm::Existing(window);
    ASSERT_TRUE(data && data->isVisible());

    data->showMaximized();
    bool dataMaximised = true;
    WhenModalShows<dialogs::TDuctbankLibSelectorForm>([&](dialogs::TDuctbankLibSelectorForm& library) {
      dataMaximised = data->isMaximized();
      road::Click(*library.CancelButton);
    }, road::kDialogPatienceMs);
    road::Click(*data->DuctbankButton);
    EXPECT_FALSE(dataMaximised) << "the installation data window stays maximised over the library";
  });
}

}  // namespace
}  // namespace velcor
