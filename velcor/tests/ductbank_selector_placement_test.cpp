// The Ductbank Library panel beside the drawing, whatever size an earlier
// showing left it: maximised (a double click on its title) and applied, it
// opens again at its own width, the drawing beside it draws and the panel
// answers; a size larger than the screen opens within the screen.
#include <gtest/gtest.h>

#include <QScreen>

#include "velcor/tests/program_session.h"
#include "velcor/tests/road_ductbank_steps.h"

namespace velcor {
namespace {

using dialogs::TDuctbankLibSelectorForm;

struct Showing {
  bool maximised = false;  // still maximised when it showed
  bool onScreen = false;   // its frame within the screen's available area
  int drawingWidth = 0;    // the execution window's drawing beside it
  bool drawable = false;
};

// The panel as it shows from the installation data window's "Ductbank
// Installation"; `then` is what the person does before it is closed.
Showing ShowThePanel(dialogs::TInstallationDataForm& data, execwindow::TExecutionForm& window,
                     const std::function<void(TDuctbankLibSelectorForm&)>& then) {
  Showing seen;
  dialogs::testing::WhenModalShows<TDuctbankLibSelectorForm>(
      [&](TDuctbankLibSelectorForm& selector) {
        seen.maximised = selector.isMaximized();
        seen.onScreen = selector.screen()->availableGeometry().contains(selector.frameGeometry());
        seen.drawingWidth = window.DrawWidth;
        seen.drawable = window.ViewWindow().IsDrawable();
        then(selector);
      },
      road::kDialogPatienceMs);
  road::Click(*data.DuctbankButton);
  return seen;
}

TEST(DuctbankSelectorPlacement, APanelLeftMaximisedOrLargerThanTheScreenOpensBesideADrawingThatDraws) {
  velcor::testing::ProgramFolders folders;
  std::vector<Showing> showings;
  const int status = velcor::testing::RunRoad([&] {
    execwindow::TExecutionForm* window = nullptr;
    road::NewStudyInTheShippedBankSaved(window, [](const QString&) {});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    road::ChooseMenuItem(*window->EditInstallationdata);
    auto* data = velcor::testing::TopLevel<dialogs::TInstallationDataForm>();
    ASSERT_NE(data, nullptr);

    // Maximised as a double click on its title does, then applied.
    showings.push_back(ShowThePanel(*data, *window, [](TDuctbankLibSelectorForm& selector) {
      selector.setWindowState(Qt::WindowMaximized);
      EXPECT_TRUE(QTest::qWaitFor([&selector] { return selector.isMaximized(); }, 2000));
      road::Click(*selector.OkButton);
    }));
    // Opened again: then left larger than the screen.
    showings.push_back(ShowThePanel(*data, *window, [](TDuctbankLibSelectorForm& selector) {
      const QSize screen = selector.screen()->availableGeometry().size();
      selector.resize(screen.width() + 227, screen.height() + 782);
      road::Click(*selector.CancelButton);
    }));
    showings.push_back(ShowThePanel(*data, *window, [](TDuctbankLibSelectorForm& selector) {
      road::Click(*selector.CancelButton);
    }));
    road::WhenBoxShows(QStringLiteral("Saving changes"), platform::ui::IdNo);
    road::ChooseMenuItem(*window->FileCloseExec);
  });
  EXPECT_EQ(status, 0);
  ASSERT_EQ(showings.size(), 3u);
  for (size_t i = 1; i < showings.size(); ++i) {
    EXPECT_FALSE(showings[i].maximised) << i;
    EXPECT_TRUE(showings[i].onScreen) << i;
    EXPECT_GT(showings[i].drawingWidth, 0) << i;
    EXPECT_TRUE(showings[i].drawable) << i;
  }
}

}  // namespace
}  // namespace velcor
