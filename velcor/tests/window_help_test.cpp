// F1 in the running program: each window a person reaches opens its own page
// of the shipped help book, through the help key the program installs at
// start; the main window's F1 opens the contents.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "platform/ui/help_window.h"
#include "velcor/dialogs/installation_data_form.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/libraries/cable_form.h"
#include "velcor/libraries/ductbank_form.h"
#include "velcor/loads/load_manager.h"
#include "velcor/loads/shape_manager.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tests/program_session.h"
#include "velcor/tests/road_steps.h"

namespace velcor {
namespace {

using dialogs::testing::WhenModalShows;
using velcor::testing::TopLevel;

// The page the help window shows after F1 in `widget`'s window; the help
// window is closed again.
QString PageAfterF1(QWidget& widget) {
  velcor::testing::PressF1In(widget);
  platform::ui::HelpWindow* help = velcor::testing::ShownHelpWindow();
  if (!help) return {};
  const QString page = QFileInfo(help->CurrentTopic()).fileName();
  help->close();
  return page;
}

// The first item of a library page opened with its Edit button; `check` runs
// in the modal window that opens, which is then closed.
template <class Window>
void EditFirstItem(navigator::TNavigatorForm& navigator, int page, const std::function<void(Window&)>& check) {
  navigator.PageControl1->setCurrentIndex(page);
  const navigator::TNavigatorForm::LibraryPage& library = navigator.Libraries[page];
  ASSERT_GT(library.tree->topLevelItemCount(), 0) << page;
  library.tree->setCurrentItem(library.tree->topLevelItem(0));
  bool shown = false;
  WhenModalShows<Window>([&](Window& window) {
    shown = true;
    check(window);
    window.close();
  });
  QTest::mouseClick(library.editButton, Qt::LeftButton);
  EXPECT_TRUE(shown) << page;
}

TEST(WindowHelp, F1InEachWindowOpensItsOwnPageOfTheBook) {
  velcor::testing::ProgramFolders folders;
  const int status = velcor::testing::RunRoad([] {
    auto* navigator = TopLevel<navigator::TNavigatorForm>();
    ASSERT_NE(navigator, nullptr);
    EXPECT_EQ(PageAfterF1(*core::VelcorForm), "index.htm");
    EXPECT_EQ(PageAfterF1(*navigator), "navigator.htm");

    EditFirstItem<libraries::TCableForm>(*navigator, navigator::kCablePage, [](libraries::TCableForm& window) {
      EXPECT_EQ(PageAfterF1(window), "cable_design_window.htm");
    });
    EditFirstItem<libraries::TDuctbankForm>(*navigator, navigator::kDuctbankPage, [](libraries::TDuctbankForm& window) {
      EXPECT_EQ(PageAfterF1(window), "ductbank_window.htm");
    });
    EditFirstItem<loads::TLoadManager>(*navigator, navigator::kLoadPage, [](loads::TLoadManager& manager) {
      EXPECT_EQ(manager.windowTitle().toStdString(), "Load Manager");
      EXPECT_EQ(PageAfterF1(manager), "load_manager.htm");
    });
    EditFirstItem<loads::TShapeManager>(*navigator, navigator::kShapePage, [](loads::TShapeManager& manager) {
      EXPECT_EQ(PageAfterF1(manager), "shape_manager.htm");
    });

    // A new study's execution window and its installation data window.
    navigator->PageControl1->setCurrentIndex(navigator::kStudyPage);
    execwindow::TExecutionForm* window = nullptr;
    ASSERT_NO_FATAL_FAILURE(road::PlaceANewTrefoil(*navigator, window));
    EXPECT_EQ(PageAfterF1(*window), "execution_window.htm");
    auto* data = TopLevel<dialogs::TInstallationDataForm>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(PageAfterF1(*data), "installation_data_window.htm");

    // Whatever closing asks about the new execution is answered No.
    auto* answers = new QTimer(core::VelcorForm);
    QObject::connect(answers, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        if (QAbstractButton* no = dialogs::testing::MessageButton(*box, platform::ui::IdNo)) no->click();
    });
    answers->start(50);
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace velcor
