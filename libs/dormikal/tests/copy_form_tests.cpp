// The copy of the server databases: the administrator's messages, the checks
// of the two directories, the folder browser's status and the remembered paths.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>

#include "libs/dormikal/copy_server_databases.h"
#include "libs/dormikal/tests/dialog_driver.h"
#include "libs/dormikal/tests/logon_fixture.h"
#include "libs/dormikal/ui/copy_server_databases_form.h"
#include "platform/os/registry.h"
#include "platform/ui/folder_browser_dialog.h"
#include "platform/ui/message_answerer.h"
#include "platform/ui/tests/qstring_printer.h"

using namespace dormikal;
using namespace dormikal::testing;
using velcor::testing::TempFolder;

namespace {

// A shown copy form with its own registry file and recorded messages. The members are built in the
// order they are declared, so the private registry and the message answerer are in place before
// the form exists, and they outlive it.
struct CopyWindow {
  explicit CopyWindow(const QString& userId = "A") {
    // The user id names the message file the form looks for: "A" gives A.dbmsg in both
    // directories.
    form.SetUserId(userId);
    form.show();
  }
  QStringList Column(int column) const {
    // Column 0 says whether a message was copied and column 1 holds its title. The grid may have
    // no rows, which gives an empty list.
    QStringList cells;
    for (int row = 0; row < form.DBUpdateMsgStringGrid->rowCount(); ++row)
      cells << form.DBUpdateMsgStringGrid->item(row, column)->text();
    return cells;
  }
  // No button is pressed here: the tests expect the grid and the memo to follow the text of the
  // two fields.
  void Choose(const QString& server, const QString& working) {
    form.ServerDatabaseEdit->setText(server);
    form.TargetWorkingDirectoryEdit->setText(working);
  }

  PrivateRegistry registry;
  platform::ui::MessageAnswerer messages;
  TCopyServerDatabasesForm form{nullptr};
};

// Each line is a title, a text and a number between bars. The line "x" has no bars and gets no
// row, so four lines make three messages.
const char kThreeMessages[] = "Cables|New cable designs|1\r\nLoads|Load shapes|1\r\nx\r\nHeat|Heat sources|1\r\n";

}  // namespace

TEST(CopyForm, ShowsWhetherTheAdministratorsMessagesWereCopied) {
  // The folder silent gets no message file, which is the case of an empty grid and the text "No
  // message".
  TempFolder server, working, silent;
  server.Write("A.dbmsg", kThreeMessages);
  working.Write("A.dbmsg", kThreeMessages);
  CopyWindow window;
  window.Choose(PathOf(silent), PathOf(working));
  EXPECT_EQ(window.form.DBUpdateMsgStringGrid->rowCount(), 0);
  EXPECT_EQ(window.form.MsgMemo->toPlainText(), "No message");

  window.Choose(PathOf(server), PathOf(working));
  EXPECT_EQ(window.Column(0), QStringList({"Yes", "Yes", "Yes"}));
  EXPECT_EQ(window.Column(1), QStringList({"Cables", "Loads", "Heat"}));
  EXPECT_EQ(window.form.MsgMemo->toPlainText(), "New cable designs");

  // The fourth message reaches the server's file but not the working copy, so its row has to say
  // No.
  server.Write("A.dbmsg", std::string(kThreeMessages) + "Shapes|Daily load shapes|0\r\n");
  // The server path is the same text as before, for which QLineEdit emits no textChanged. The
  // added slash makes the working path a different text that still names the same folder.
  window.Choose(PathOf(server), PathOf(working) + "/");
  EXPECT_EQ(window.Column(0), QStringList({"Yes", "Yes", "Yes", "No"}));
  // Rows count from 0, so 3 is the new fourth message; the memo follows the current row.
  window.form.DBUpdateMsgStringGrid->setCurrentCell(3, 0);
  EXPECT_EQ(window.form.MsgMemo->toPlainText(), "Daily load shapes");
}

TEST(CopyForm, RefusesDirectoriesThatCannotServeAndWritesTheRegistryOnlyAfterEveryCheck) {
  TempFolder folders;
  // An empty LOGON.SRV is enough to mark a folder as a server; Plain has a database but no such
  // mark.
  folders.Write("Server/LOGON.SRV", "");
  folders.Write("Plain/CABLES.DBF", "");
  folders.Write("OtherServer/LOGON.SRV", "");
  const QString server = PathOf(folders, "Server");
  const QString invalid = "Error! Invalid directory name detected. Enter another one please...";
  // Each case ends in a refusal, so the dialog stays open and one window serves them all. The flag
  // says which field gets the focus, the one the user has to correct. "SERVER" with a slash counts
  // as the same directory as "Server", so neither case nor a closing slash gets round that check.
  const struct {
    QString server;
    QString working;
    QString message;
    bool focusOnServer;
  } cases[] = {
      {"  ", PathOf(folders, "Plain"), invalid, true},
      {server, "", invalid, false},
      {server, PathOf(folders, "New,Copy"), invalid, false},
      {PathOf(folders, "Ser\"ver"), PathOf(folders, "Plain"), invalid, true},
      {server, PathOf(folders, "SERVER") + "/",
       "Error! The Velcor server databases directory is the same as the local working directory. Please correct...",
       false},
      {server, PathOf(folders, "OtherServer"),
       "Error! Cannot copy Velcor server databases to a Velcor server databases directory. Please correct...", false},
      {PathOf(folders, "Plain"), PathOf(folders, "Work"),
       "Error! Directory '" + PathOf(folders, "Plain") + "' doesn't contain Velcor server databases. Enter another "
                                                          "one please.",
       true},
  };
  CopyWindow window;
  for (const auto& c : cases) {
    window.Choose(c.server, c.working);
    window.form.OkButton->click();
    EXPECT_EQ(window.messages.Last().text, c.message) << c.server.toStdString() << " " << c.working.toStdString();
    EXPECT_EQ(window.form.focusWidget(), c.focusOnServer ? window.form.ServerDatabaseEdit
                                                         : window.form.TargetWorkingDirectoryEdit)
        << c.message.toStdString();
  }
  // No to creating the working directory keeps the dialog.
  window.messages.Clear();
  // The test has made neither Work nor New, so the form has to ask before it can go on.
  window.Choose(server, PathOf(folders, "Work/New"));
  // The answer is set before the click, because the question is asked and answered inside it.
  window.messages.Answer(platform::ui::IdNo);
  window.form.OkButton->click();
  EXPECT_EQ(window.messages.Last().text, "Directory '" + PathOf(folders, "Work/New") + "' not exists. Do you want to create it?");
  EXPECT_TRUE(window.form.isVisible());
  EXPECT_EQ(window.form.focusWidget(), window.form.TargetWorkingDirectoryEdit);
  // After seven refusals and one No the key is still missing: the paths are stored when the dialog
  // is accepted, not while it is being filled in.
  EXPECT_FALSE(platform::os::Registry().KeyExists("Software\\Quom\\Velcor"));

  // The message file is put on the server just now, so finding it in Work/New shows that Ok copied
  // it there.
  folders.Write("Server/A.dbmsg", "Cables|New designs|0\r\n");
  window.messages.Answer(platform::ui::IdYes);
  window.form.OkButton->click();
  EXPECT_EQ(window.form.result(), QDialog::Accepted);
  EXPECT_EQ(folders.Read("Work/New/A.dbmsg"), "Cables|New designs|0\r\n");
  EXPECT_EQ(ReadCopyPaths().ServerDatabase, server);
  EXPECT_EQ(ReadCopyPaths().WorkingDirectory, PathOf(folders, "Work/New"));

  // A second form starts with the stored paths. It reads the same private registry, because window
  // is still alive.
  TCopyServerDatabasesForm again(nullptr);
  again.show();
  EXPECT_EQ(again.ServerDatabaseEdit->text(), server);
  EXPECT_EQ(again.TargetWorkingDirectoryEdit->text(), PathOf(folders, "Work/New"));
}

TEST(CopyForm, AnExistingDatabaseInTheWorkingDirectoryIsOverwrittenOnlyOnYes) {
  TempFolder folders;
  folders.Write("Server/LOGON.SRV", "");
  folders.Write("Work/VelcorData.MDB", "");
  CopyWindow window;
  window.Choose(PathOf(folders, "Server"), PathOf(folders, "Work"));
  window.messages.Answer(platform::ui::IdNo);
  window.form.OkButton->click();
  // The doubled backslashes make the expected text hold a backslash and the letter n, not line
  // breaks.
  EXPECT_EQ(window.messages.Last().text, "WARNING! Velcor databases already exist in directory '" +
                                             PathOf(folders, "Work") + "'.\\n\\nDo you want to overwrite it?");
  EXPECT_TRUE(window.form.isVisible());
  window.messages.Answer(platform::ui::IdYes);
  window.form.OkButton->click();
  EXPECT_EQ(window.form.result(), QDialog::Accepted);
}

TEST(CopyForm, TheBrowserTellsDatabaseFoldersApartAndAllowsOkByTheBrowsedField) {
  TempFolder folders;
  // Network also holds a database file, yet its status is that of a server: LOGON.SRV decides
  // before any DBF does.
  folders.Write("Network/LOGON.SRV", "");
  folders.Write("Network/LOADS.DBF", "");
  folders.Write("Local/CABLES.DBF", "");
  // The .keep file just makes the folder exist; it is not a database.
  folders.Write("Empty/.keep", "");
  CopyWindow window;
  struct Seen {
    QString text;
    bool ok;
  };
  std::vector<Seen> seen;
  // The answerer stands in for the user in both browsers opened below. It visits the three
  // folders, notes status and Ok state for each, and ends on Network; returning true means
  // pressing Ok.
  platform::ui::FolderBrowserAnswerer answer([&](platform::ui::FolderBrowserDialog& browser) {
    for (const char* name : {"Network", "Local", "Empty"}) {
      browser.SelectFolder(PathOf(folders, name));
      seen.push_back({browser.StatusText(), browser.OkEnabled()});
    }
    browser.SelectFolder(PathOf(folders, "Network"));
    return true;
  });
  window.form.ServerBrowseButton->click();
  window.form.TargetBrowseButton->click();
  ASSERT_EQ(seen.size(), 6u);
  // The first three entries come from the server browser and the last three from the target
  // browser. The texts are the same, but Ok is turned round: the server field takes just the
  // network folder, the target field takes the other two, even the empty one.
  const Seen expected[] = {
      {"Network Velcor DOS databases found...", true}, {" Velcor databases found...", false},
      {"No Velcor databases found!", false},           {"Network Velcor DOS databases found...", false},
      {" Velcor databases found...", true},            {"No Velcor databases found!", true},
  };
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].text, expected[i].text) << i;
    EXPECT_EQ(seen[i].ok, expected[i].ok) << i;
  }
  EXPECT_EQ(window.form.ServerDatabaseEdit->text(), PathOf(folders, "Network"));
  EXPECT_EQ(window.form.TargetWorkingDirectoryEdit->text(), "");  // OK was disabled on a network folder
}
