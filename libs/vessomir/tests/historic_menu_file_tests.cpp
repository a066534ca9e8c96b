#include "libs/vessomir/historic_menu_file.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "libs/vessomir/window_classes.h"
#include "libs/vessomir/window_messages.h"
#include "platform/os/ini_file.h"
#include "testing/temp_folder.h"

namespace vessomir::testing {
namespace {

constexpr unsigned kOpen = 40;
constexpr unsigned kExit = 41;
constexpr unsigned kFirst = 500;

class HistoricMenuFileTest : public ::testing::Test {
 protected:
  HistoricMenuFileTest() {
    file_ = window_.menuBar()->addMenu("File");
    file_->addAction("Open")->setData(kOpen);
    file_->addAction("Exit")->setData(kExit);
    window_.menuBar()->addMenu("Help")->addAction("About")->setData(90);
    recent_.init(&window_, kExit, kFirst);
  }

  QStringList Items() const {
    QStringList items;
    for (const QAction* item : file_->actions()) items << (item->isSeparator() ? "-" : item->text());
    return items;
  }

  QMainWindow window_;
  QMenu* file_ = nullptr;
  HistoricMenuFile recent_;
};

TEST_F(HistoricMenuFileTest, SixPathsKeepTheNewestFiveTheNewestFirst) {
  for (const char* path : {"/a", "/b", "/c", "/d", "/e", "/f"}) recent_.setLogFile(path);
  EXPECT_EQ(recent_.getPaths(), (std::vector<RWCString>{"/f", "/e", "/d", "/c", "/b"}));
  EXPECT_EQ(Items(), (QStringList{"Open", "Exit", "-", "&1 /f", "&2 /e", "&3 /d", "&4 /c", "&5 /b"}));
  RWCString path;
  recent_.getLogFile(kFirst + 1, path);
  EXPECT_EQ(path, "/e");
  recent_.getLogFile(kFirst + 5, path);
  EXPECT_EQ(path, "");
  recent_.getLogFile(kFirst - 1, path);
  EXPECT_EQ(path, "");
}

TEST_F(HistoricMenuFileTest, AListedPathMovesToTheFrontAndLetterCaseMakesANewEntry) {
  for (const char* path : {"/a", "/b", "/c"}) recent_.setLogFile(path);
  recent_.setLogFile("/a");
  EXPECT_EQ(recent_.getPaths(), (std::vector<RWCString>{"/a", "/c", "/b"}));
  recent_.setLogFile("/A");
  recent_.setLogFile("");
  EXPECT_EQ(recent_.getPaths(), (std::vector<RWCString>{"/A", "/a", "/c", "/b"}));
  // Items are relabelled in place: one separator, one item per id.
  EXPECT_EQ(Items(), (QStringList{"Open", "Exit", "-", "&1 /A", "&2 /a", "&3 /c", "&4 /b"}));
}

TEST_F(HistoricMenuFileTest, ANewItemIsTheWindowsCommand) {
  WindowClass host;
  host.name = "RecentHost";
  host.procedure = [](WindowHandle window, unsigned msg, unsigned wParam, long lParam) -> long {
    if (msg == WM_COMMAND) window->setProperty("heard", wParam & 0xFFFFu);
    return DefWindowProc(window, msg, wParam, lParam);
  };
  RegisterClass(host);
  WindowHandle window = CreateWindowEx(0, "RecentHost", "", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  QMenuBar bar(window);
  QMenu* file = bar.addMenu("File");
  file->addAction("Exit")->setData(kExit);
  recent_.init(window, kExit, 0);
  recent_.setLogFile("/study.vel");
  ASSERT_EQ(file->actions().size(), 3);
  EXPECT_EQ(file->actions().back()->data().toUInt(), kExit + 1);
  file->actions().back()->trigger();
  EXPECT_EQ(window->property("heard").toUInt(), kExit + 1);
  DestroyWindow(window);
}

TEST_F(HistoricMenuFileTest, WithoutTheMarkerTheListChangesAndTheMenuDoesNot) {
  recent_.init(&window_, 777, kFirst);
  recent_.setLogFile("/a");
  EXPECT_EQ(recent_.getPaths(), (std::vector<RWCString>{"/a"}));
  EXPECT_EQ(Items(), (QStringList{"Open", "Exit"}));
  // Nor without a window.
  HistoricMenuFile bare;
  bare.setLogFile("/b");
  EXPECT_EQ(bare.getPaths(), (std::vector<RWCString>{"/b"}));
}

TEST_F(HistoricMenuFileTest, TheProfileKeepsTheOrderAndSkipsMissingKeys) {
  velcor::testing::TempFolder folder;
  const std::string ini = (folder / "velcor.ini").string();
  platform::os::WriteIniString(ini, "Files_opened", "File_1", "/one");
  platform::os::WriteIniString(ini, "Files_opened", "File_3", "/three");
  platform::os::WriteIniString(ini, "Files_opened", "File_2", "/two");
  platform::os::WriteIniString(ini, "Files_opened", "File_5", "/five");
  recent_.setLogFile("/dropped");
  recent_.lire(ini.c_str());
  EXPECT_EQ(recent_.getPaths(), (std::vector<RWCString>{"/one", "/two", "/three", "/five"}));

  recent_.init(&window_, kExit, kFirst);
  recent_.setLogFile("/y");
  recent_.setLogFile("/x");
  recent_.ecrire(ini.c_str());
  EXPECT_EQ(platform::os::ReadIniString(ini, "Files_opened", "File_1", ""), "/x");
  EXPECT_EQ(platform::os::ReadIniString(ini, "Files_opened", "File_2", ""), "/y");
  EXPECT_EQ(platform::os::ReadIniString(ini, "Files_opened", "File_3", ""), "/three");  // beyond the list: kept

  HistoricMenuFile copy = recent_;
  copy.setLogFile("/z");
  EXPECT_EQ(recent_.getPaths().size(), 2u);
}

}  // namespace
}  // namespace vessomir::testing
