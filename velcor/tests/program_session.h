#pragma once
// What a test needs to run the wired program as a person starts it: a copy of
// the program folder the build lays out, an empty data folder and a registry of
// its own that points the program at it; a watchdog that ends a session stuck
// on a window nobody answers, saying which.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/os/ini_file.h"
#include "platform/os/registry.h"
#include "platform/ui/help_window.h"
#include "testing/program_run.h"
#include "testing/temp_folder.h"
#include "velcor/core/data/data_folder_registry.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/ui/convert_dbf_to_mdb_form.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/tests/road_boxes.h"
#include "velcor/tests/road_hand.h"
#include "velcor/wired_program.h"

namespace velcor::testing {

struct ProgramFolders {
  TempFolder program{"session-program"};
  TempFolder data{"session-data"};
  TempFolder user{"session-registry"};

  ProgramFolders() {
    namespace fs = std::filesystem;
    const fs::path built = ProgramPath("velcor").parent_path();
    fs::copy(built, program.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    setenv("VELCOR_REGISTRY_FILE", (user / "registry").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", user.Path().c_str(), 1);  // reports stay out of the real home
    core::SetProgramFolder(QString::fromStdString(program.Path().string()) + "/");
    platform::os::Registry().WriteString(core::kDataFolderRegistryKey, "", data.Path().string() + "/");
  }
  // The network edition on the private server cluster of the environment.
  void UseNetworkEditionOnTheTestCluster() const {
    const std::string ini = (program / "Velcor.ini").string();
    platform::os::WriteIniString(ini, "Installation", "Edition", "Network");
    platform::os::WriteIniString(ini, "Server", "Host", qEnvironmentVariable("VELCOR_PG_HOST").toStdString());
    platform::os::WriteIniString(ini, "Server", "Port", qEnvironmentVariable("VELCOR_PG_PORT").toStdString());
  }
  ~ProgramFolders() {
    unsetenv("VELCOR_REGISTRY_FILE");
    unsetenv("XDG_DOCUMENTS_DIR");
  }
};

// The main window's report folders inside `root` (a test's own folder), not
// under the home folder where they default.
inline void KeepReportFoldersIn(const std::filesystem::path& root) {
  platform::os::Registry registry;
  for (const char* run : {"design run", "temp run", "transient run"}) {
    const std::filesystem::path folder = root / run;
    std::filesystem::create_directories(folder);
    registry.WriteString(std::string("Software\\Quom\\Lumera\\Output directory to create report file for ") + run, "",
                         folder.string());
  }
}

template <class Window>
Window* TopLevel() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<Window*>(widget)) return window;
  return nullptr;
}

// F1 pressed in `widget`'s window, where the window keeps the focus when it
// lies inside `widget`, else on `widget` itself.
inline void PressF1In(QWidget& widget) {
  QWidget* window = widget.window();
  window->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << window->windowTitle().toStdString();
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus && (focus == &widget || widget.isAncestorOf(focus)) ? focus : &widget, Qt::Key_F1);
}

// The help window on the screen; nullptr when none shows.
inline platform::ui::HelpWindow* ShownHelpWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* help = qobject_cast<platform::ui::HelpWindow*>(widget); help && help->isVisible()) return help;
  return nullptr;
}

// A session that stops somewhere says where: the window that waits for an
// answer. The watch lasts as long as the timer kept: a session that ended
// leaves none behind for the next one.
[[nodiscard]] inline std::unique_ptr<QTimer> StartWatchdog(int seconds) {
  auto timer = std::make_unique<QTimer>();
  timer->setSingleShot(true);
  QObject::connect(timer.get(), &QTimer::timeout, [] {
    QWidget* modal = QApplication::activeModalWidget();
    std::string where = modal ? std::string(modal->metaObject()->className()) + " \"" +
                                    modal->windowTitle().toStdString() + "\""
                              : std::string("no modal window");
    if (auto* box = qobject_cast<QMessageBox*>(modal)) where += ": " + box->text().toStdString();
    ADD_FAILURE() << "The session stopped; waiting at " << where;
    QCoreApplication::exit(3);
  });
  timer->start(seconds * 1000);
  return timer;
}

// The data folder a new user's session runs on: the program folder, on the
// Access database as the build lays a new one out (converted at first start
// when the build's folder is an older xBase one), or as an older installation
// left it, xBase, whose conversion offered at start is declined.
enum class RoadBackend { XBase, Access };

// The session's copy of the program folder as an older installation left it:
// its tables not converted, so the program opens it as an xBase folder.
inline void AsAnOlderInstallation() {
  std::filesystem::remove((core::ProgramFolder() + QStringLiteral("ConversionMDB.Done")).toStdString());
}

// The conversion offered at the opening of an xBase folder, closed: the
// program warns what is lost and the user takes note.
inline void DeclineConversion(core::TConvertDBFToMDBForm& conversion) {
  road::WhenBoxShows({}, platform::ui::IdOk, {}, 5000);
  road::Click(*conversion.CloseButton);
}

// Fails the test when the conversion is offered while it lives: the offer
// comes once, when the program opens a folder, never at a reopening of its
// tables (a save, a refused change of folder).
class NoConversionOffer {
 public:
  NoConversionOffer() {
    QObject::connect(&timer_, &QTimer::timeout, [] {
      if (auto* conversion = qobject_cast<core::TConvertDBFToMDBForm*>(QApplication::activeModalWidget())) {
        ADD_FAILURE() << "The conversion was offered again";
        conversion->done(QDialog::Accepted);  // nothing converted, no warning to answer
      }
    });
    timer_.start(20);
  }

 private:
  QTimer timer_;
};

// Runs the program on the copy of the program folder that ProgramFolders made,
// with `road` as the user's session, then closes the main window (also when a
// step failed and left the road early). A conversion at first start reports its
// two results in boxes the user closes; `shot` (when given) runs as the offer
// and each result show.
inline int RunRoad(const std::function<void()>& road, RoadBackend backend = RoadBackend::Access,
                   const std::function<void(const QString&)>& shot = {}) {
  QObject offerWatch;  // an Access session's folder is offered nothing when it is converted already
  if (backend == RoadBackend::XBase) AsAnOlderInstallation();
  const auto answerTheOffer = [backend, shot](core::TConvertDBFToMDBForm& conversion) {
    if (shot) shot(QStringLiteral("conversion-offer"));
    if (backend == RoadBackend::XBase) {
      DeclineConversion(conversion);
      return;
    }
    auto results = std::make_shared<int>(0);
    const auto shotOfResult = [shot] {
      if (shot) shot(QStringLiteral("conversion-result"));
    };
    road::WhenBoxShows(
        {}, platform::ui::IdOk,
        [results, shotOfResult] {
          ++*results;
          road::WhenBoxShows({}, platform::ui::IdOk, [results] { ++*results; }, 30000, shotOfResult);
        },
        30000, shotOfResult);
    road::Click(*conversion.StartButton);
    EXPECT_EQ(*results, 2) << "the conversion shows its two results";
  };
  if (backend == RoadBackend::XBase)
    dialogs::testing::WhenModalShows<core::TConvertDBFToMDBForm>(answerTheOffer, 20000);
  else
    dialogs::testing::WhenModalShows<core::TConvertDBFToMDBForm>(offerWatch, answerTheOffer);
  const auto watchdog = StartWatchdog(240);  // from the start: a box nobody answers may come before the first window
  WiredProgramHooks hooks;
  hooks.Started = [road] {
    road();
    if (core::VelcorForm) core::VelcorForm->close();
  };
  return RunWiredProgram(hooks);
}

}  // namespace velcor::testing
