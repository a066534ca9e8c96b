// The engineer's road through the running program: a fresh data folder, a new
// study and execution from the navigator, general data, three cables placed
// from the shipped library, save, solve with the real engine, close, reopen.
// Every step goes through a window, a menu or a key, as a user's would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/os/registry.h"
#include "testing/program_run.h"
#include "testing/temp_folder.h"
#include "velcor/core/data/data_folder_registry.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/general_data_form.h"
#include "velcor/dialogs/new_study_exec_dialog.h"
#include "velcor/dialogs/solution_option_dialog.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/wired_program.h"

namespace velcor {
namespace {

using dialogs::testing::WhenModalShows;
namespace fs = std::filesystem;

// A copy of the program folder the build lays out, an empty data folder and a
// registry of the test's own that points the program at it.
struct RoadFolders {
  velcor::testing::TempFolder program{"road-program"};
  velcor::testing::TempFolder data{"road-data"};
  velcor::testing::TempFolder user{"road-registry"};

  RoadFolders() {
    const fs::path built = velcor::testing::ProgramPath("velcor").parent_path();
    fs::copy(built, program.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    setenv("VELCOR_REGISTRY_FILE", (user / "registry").c_str(), 1);
    core::SetProgramFolder(QString::fromStdString(program.Path().string()) + "/");
    platform::os::Registry().WriteString(core::kDataFolderRegistryKey, "", data.Path().string() + "/");
  }
  ~RoadFolders() { unsetenv("VELCOR_REGISTRY_FILE"); }
};

template <class Window>
Window* TopLevel() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<Window*>(widget)) return window;
  return nullptr;
}

execwindow::TExecutionForm* ActiveExecutionWindow() {
  QMdiSubWindow* frame = core::VelcorForm->MDIClient->activeSubWindow();
  return frame ? qobject_cast<execwindow::TExecutionForm*>(frame->widget()) : nullptr;
}

// A road that stops somewhere says where: the window that waits for an answer.
void StartWatchdog(int seconds) {
  QTimer::singleShot(seconds * 1000, [] {
    QWidget* modal = QApplication::activeModalWidget();
    std::string where = modal ? std::string(modal->metaObject()->className()) + " \"" +
                                    modal->windowTitle().toStdString() + "\""
                              : std::string("no modal window");
    if (auto* box = qobject_cast<QMessageBox*>(modal)) where += ": " + box->text().toStdString();
    ADD_FAILURE() << "The road stopped; waiting at " << where;
    QCoreApplication::exit(3);
  });
}

// Runs the program with `road` as the user's session, then closes the main window
// (also when a step failed and left the road early).
int RunRoad(const std::function<void()>& road) {
  WiredProgramHooks hooks;
  hooks.Started = [road] {
    StartWatchdog(60);
    road();
    if (core::VelcorForm) core::VelcorForm->close();
  };
  return RunWiredProgram(hooks);
}

TEST(Road, ANewStudyAndExecutionFromTheNavigator) {
  RoadFolders folders;
  bool executionOpened = false;
  const int status = RunRoad([&] {
    auto* navigator = TopLevel<navigator::TNavigatorForm>();
    ASSERT_NE(navigator, nullptr);
    WhenModalShows<dialogs::TNewStudyExecForm>([](dialogs::TNewStudyExecForm& dialog) {
      QTest::keyClicks(dialog.IDStudyEdit, "ROAD1");
      QTest::keyClicks(dialog.StudyTitleEdit, "Road study");
      QTest::keyClicks(dialog.ExecTitleEdit, "Trefoil 240 Al");
      WhenModalShows<dialogs::TSolutionOptionForm>(
          [](dialogs::TSolutionOptionForm& options) { QTest::mouseClick(options.OkButton, Qt::LeftButton); });
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(navigator->NewStudyButton, Qt::LeftButton);
    execwindow::TExecutionForm* window = ActiveExecutionWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([window] { return !window->NotYetOpened; }, 5000)) << "the window never opened its execution";
    executionOpened = true;
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(executionOpened);
}

}  // namespace
}  // namespace velcor
