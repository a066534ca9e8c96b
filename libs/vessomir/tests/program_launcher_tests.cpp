/*
 * Tests how ExecApp starts a program: from its path, through the programs section of win.ini, or,
 * when it is not found, by asking the user and opening a chooser whose choice is written back to
 * win.ini. Message boxes go to answerer_, and record_ receives the process id, which stays 0 when
 * nothing starts. The fixtures place the Windows folder and the tools to choose from in a
 * temporary folder. Further tests cover the splitting of command lines, the chooser's error texts
 * and the search for windows by title.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>
#include <string>
#include <vector>

#include "libs/vessomir/command_line.h"
#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/gmsg.h"
#include "libs/vessomir/program_browser.h"
#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/program_launcher.h"
#include "libs/vessomir/tests/toolbox_fixture.h"
#include "platform/os/ini_file.h"
#include "testing/temp_folder.h"

namespace vessomir::testing {
namespace {

TEST(CommandLine, SplitsByTheWindowsRules) {
  // Backslashes are special only in front of a quote, so those of \\server stay. One backslash
  // before a quote makes the quote literal; two make one backslash, and the quote then closes the
  // argument. Inside quotes a doubled quote stands for one, and an empty pair of quotes is an
  // argument of its own. A line of blanks has no arguments.
  struct Case {
    const char* line;
    std::vector<std::string> arguments;
  } cases[] = {
      {"prog a  b\tc", {"prog", "a", "b", "c"}},
      {"prog \"two words\" x", {"prog", "two words", "x"}},
      {"C:\\dir\\prog \\\\server", {"C:\\dir\\prog", "\\\\server"}},
      {"a\\\"b \"c\\\\\" d", {"a\"b", "c\\", "d"}},
      {"\"say \"\"hi\"\"\" \"\"", {"say \"hi\"", ""}},
      {"  ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.arguments) << c.line;
}

class ProgramLauncherTest : public ToolboxTest {
 protected:
  ProgramLauncherTest() { ::setenv("VELCOR_WINDOWS_FOLDER", (folder_.Path() / "Windows").c_str(), 1); }
  // The variable is cleared before the member folder_ goes.
  ~ProgramLauncherTest() override { ::unsetenv("VELCOR_WINDOWS_FOLDER"); }

  velcor::testing::TempFolder folder_;
  StartRecord record_{0, 0, 0};
};

TEST_F(ProgramLauncherTest, AnotherExtensionIsNoProgram) {
  // An extension other than that of a program is refused at once, without offering to browse.
  EXPECT_EQ(ExecApp(nullptr, "x.com", "x.com", &record_), kExecNotAProgram);
  EXPECT_EQ(answerer_.Count(), 0u);
}

TEST_F(ProgramLauncherTest, AProgramNamedUnderProgramsStarts) {
  // The key is the file name in capitals with its extension. ExecApp has to bring "nosuchprogram"
  // into this form to find the entry, whose value is the program that really starts.
  ASSERT_TRUE(platform::os::WriteIniString("win.ini", "programs", "NOSUCHPROGRAM.EXE", "/bin/true"));
  EXPECT_EQ(ExecApp(nullptr, "nosuchprogram", "nosuchprogram -x", &record_), kExecStarted);
  EXPECT_GT(record_.processId, 0u);
  EXPECT_EQ(answerer_.Count(), 0u);
}

TEST_F(ProgramLauncherTest, AProgramOnItsPathStartsWithoutItsExtension) {
  // The file is /bin/true, so the start must succeed without the .exe that was asked for.
  EXPECT_EQ(ExecApp(nullptr, "/bin/true.exe", "true", &record_), kExecStarted);
  EXPECT_GT(record_.processId, 0u);
}

TEST_F(ProgramLauncherTest, NoToBrowsingLeavesItNotStarted) {
  QWidget owner;
  // Set beforehand, because the question comes up and is answered inside ExecApp.
  answerer_.Answer(IDNO);
  EXPECT_EQ(ExecApp(&owner, "c:\\tools\\nosuchprogram.exe", "", &record_), kExecNotStarted);
  ASSERT_EQ(answerer_.Count(), 1u);
  EXPECT_EQ(answerer_.Last().text, "The application could not be found. Do you want to browse for it?");
  // The caption is the file name alone, without its folder and in capitals.
  EXPECT_EQ(answerer_.Last().caption, "NOSUCHPROGRAM.EXE");
  EXPECT_EQ(answerer_.Last().buttons, platform::ui::MessageButtons::YesNo);
  EXPECT_EQ(answerer_.Last().owner, &owner);
  EXPECT_EQ(record_.processId, 0u);
}

// The host's browse template, icons 12002 and 12003, and a tools folder
// holding a program whose name is stored in lower case.
class ProgramBrowserTest : public ProgramLauncherTest {
 protected:
  ProgramBrowserTest() {
    // The function is called when the chooser opens, so each run gets new controls. The ids are
    // what the chooser finds them by; their order in the layout does not matter.
    host_.SetDialogTemplate("DLG_BROWSE", [](QWidget* owner) {
      auto* dialog = new QDialog(owner);
      auto* layout = new QVBoxLayout(dialog);
      const std::pair<unsigned, QWidget*> controls[] = {
          {kBrowseNameEdit, new QLineEdit(dialog)},       {kBrowseFileList, new QListWidget(dialog)},
          {kBrowseFolderList, new QListWidget(dialog)},   {kBrowseDriveBox, new QComboBox(dialog)},
          {kBrowseFoundText, new QLabel(dialog)},         {kBrowseFoundIcon, new QLabel(dialog)},
          {kBrowseOk, new QPushButton("OK", dialog)},     {kBrowseCancel, new QPushButton("Cancel", dialog)}};
      for (const auto& [id, control] : controls) {
        SetControlId(control, id);
        layout->addWidget(control);
      }
      return dialog;
    });
    // Plain colours let one pixel tell which icon is shown.
    host_.SetIcon(kFoundIcon, Solid(Qt::green));
    host_.SetIcon(kNotFoundIcon, Solid(Qt::red));
    GMSG::setInstance(&host_);
    folder_.Write("tools/calc.exe", "#!/bin/sh\nexit 0\n");
    folder_.Write("tools/readme.txt", "x");
    std::filesystem::create_directories(Tools() / "sub");
    // The script must be executable, since the test starts it for real.
    std::filesystem::permissions(Tools() / "calc.exe", std::filesystem::perms::owner_all);
    previousFolder_ = std::filesystem::current_path();
    // The chooser lists the current folder first. An empty one makes it begin with "(not found)",
    // and its parent holds the program.
    std::filesystem::current_path(Tools() / "sub");
  }
  // The current folder belongs to the whole process, so it is put back, and this happens before
  // the temporary folder is removed.
  ~ProgramBrowserTest() override { std::filesystem::current_path(previousFolder_); }

  static QIcon Solid(Qt::GlobalColor colour) {
    QPixmap pixmap(32, 32);
    pixmap.fill(colour);
    return QIcon(pixmap);
  }
  std::filesystem::path Tools() const { return folder_.Path() / "tools"; }

  // Runs `act` on the chooser once it is up and its first check has run.
  static void OnBrowser(std::function<void(QDialog*)> act) {
    // Must be called before ExecApp, which blocks in the chooser; the chooser's event loop then
    // fires the timer. The function is captured by copy, because the parameter is gone by that
    // time.
    QTimer::singleShot(50, [act] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      act(dialog);
    });
  }
  // Handling one event may post another, so a few rounds are run to let the lists and the check
  // catch up.
  static void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  static QString FoundText(QDialog* dialog) {
    return qobject_cast<QLabel*>(FindControl(dialog, kBrowseFoundText))->text();
  }
  static bool OkEnabled(QDialog* dialog) { return FindControl(dialog, kBrowseOk)->isEnabled(); }
  static QListWidget* List(QDialog* dialog, unsigned id) { return qobject_cast<QListWidget*>(FindControl(dialog, id)); }
  static void DoubleClick(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    // Exactly one match is needed before the first item is taken.
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    // The signal is sent directly in place of mouse events, which would depend on the item's
    // position on screen.
    emit list->itemDoubleClicked(items.front());
    Settle();
  }

  std::filesystem::path previousFolder_;
};

TEST_F(ProgramBrowserTest, TheChooserTellsWhetherTheTypedNameIsListedAndTheChoiceIsRemembered) {
  // Yes to the question about browsing is what opens the chooser.
  answerer_.Answer(IDYES);
  OnBrowser([this](QDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Browse for Application");
    auto* edit = qobject_cast<QLineEdit*>(FindControl(dialog, kBrowseNameEdit));
    EXPECT_EQ(edit->text(), "CALC.EXE");
    EXPECT_EQ(List(dialog, kBrowseFileList)->count(), 0);  // the empty starting folder
    EXPECT_EQ(FoundText(dialog), "(not found)");
    EXPECT_FALSE(OkEnabled(dialog));
    const QImage notFound = qobject_cast<QLabel*>(FindControl(dialog, kBrowseFoundIcon))->pixmap().toImage();
    EXPECT_EQ(notFound.pixelColor(1, 1), QColor(Qt::red));

    DoubleClick(List(dialog, kBrowseFolderList), "..");  // the folder list enters tools and checks again
    ASSERT_EQ(List(dialog, kBrowseFileList)->count(), 1);
    EXPECT_EQ(List(dialog, kBrowseFileList)->item(0)->text(), "calc.exe");  // only programs, any letter case
    EXPECT_EQ(FoundText(dialog), "(found)");
    EXPECT_TRUE(OkEnabled(dialog));
    const QImage found = qobject_cast<QLabel*>(FindControl(dialog, kBrowseFoundIcon))->pixmap().toImage();
    EXPECT_EQ(found.pixelColor(1, 1), QColor(Qt::green));

    edit->setText("calx.exe");  // typing alone runs no check
    EXPECT_EQ(FoundText(dialog), "(found)");
    // OK runs the check that typing did not. The name is not listed, so a message appears and the
    // chooser stays open with OK disabled.
    qobject_cast<QPushButton*>(FindControl(dialog, kBrowseOk))->click();
    Settle();
    EXPECT_EQ(answerer_.Last().text, "calx.exe\nFile not found.\nPlease verify the correct file name was given.");
    // Still 0, since the refused OK did not accept the dialog.
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_EQ(FoundText(dialog), "(not found)");
    EXPECT_FALSE(OkEnabled(dialog));

    List(dialog, kBrowseFileList)->setCurrentRow(0);  // the list puts the name in the edit
    Settle();
    EXPECT_EQ(edit->text(), "calc.exe");
    EXPECT_TRUE(OkEnabled(dialog));
    // The name is now a listed one, so this click ends the chooser and ExecApp goes on to start
    // the file.
    qobject_cast<QPushButton*>(FindControl(dialog, kBrowseOk))->click();
  });
  EXPECT_EQ(ExecApp(nullptr, "calc", "calc /x", &record_), kExecStarted);
  EXPECT_GT(record_.processId, 0u);
  // Stored under the capital name with the full path, in the section ExecApp looks programs up in.
  EXPECT_EQ(platform::os::ReadIniString("win.ini", "programs", "CALC.EXE", ""), (Tools() / "calc.exe").string());
}

TEST_F(ProgramBrowserTest, CancelAndAMissingTemplateLeaveItNotStarted) {
  answerer_.Answer(IDYES);
  OnBrowser([](QDialog* dialog) { qobject_cast<QPushButton*>(FindControl(dialog, kBrowseCancel))->click(); });
  EXPECT_EQ(ExecApp(nullptr, "calc", "", &record_), kExecNotStarted);
  // The one box is the question whether to browse.
  EXPECT_EQ(answerer_.Count(), 1u);  // a cancel is no error

  // A module without the browse template, so the chooser cannot open.
  ResourceModule bare;
  GMSG::setInstance(&bare);
  answerer_.Answer(IDYES);
  EXPECT_EQ(ExecApp(nullptr, "calc", "", &record_), kExecNotStarted);
  // One question from the first call, then a question and the error from the second.
  ASSERT_EQ(answerer_.Count(), 3u);
  EXPECT_EQ(answerer_.Last().text, "No template defined");
  EXPECT_EQ(answerer_.Last().kind, platform::ui::MessageKind::Error);
  EXPECT_EQ(record_.processId, 0u);
}

TEST(ChooserErrors, KnownCodesHaveTextsAndOthersNone) {
  EXPECT_EQ(ChooserErrorText(0x0003), "No template defined");
  EXPECT_EQ(ChooserErrorText(0x3003), "Buffer too small");
  EXPECT_EQ(ChooserErrorText(0xFFFF), "Dialog Failure");
  // Zero and a code without a text of its own both give an empty text, not a general message.
  EXPECT_EQ(ChooserErrorText(0), "");
  EXPECT_EQ(ChooserErrorText(0x000C), "");
}

TEST(ProgramWindows, FindWinAndIsAppRunningSeeThisProgramsWindows) {
  auto* window = new QWidget;
  window->setWindowTitle("Velcor - study 12");
  // Part of the title is enough, and the window need not be shown.
  EXPECT_EQ(FindWin(nullptr, "study 12"), window);
  EXPECT_EQ(FindWin(nullptr, "Study 12"), nullptr);  // letter case counts
  WindowRecord record{window, WindowThreadId()};
  EXPECT_EQ(IsAppRunning(&record), 1);
  // The window still exists, but the record counts as running only if the thread matches too.
  record.threadId += 1;
  EXPECT_EQ(IsAppRunning(&record), 0);
  // Restored, so that the next result depends on the deleted window alone.
  record.threadId -= 1;
  delete window;
  EXPECT_EQ(IsAppRunning(&record), 0);
  EXPECT_EQ(FindWin(nullptr, "study 12"), nullptr);
}

}  // namespace
}  // namespace vessomir::testing
