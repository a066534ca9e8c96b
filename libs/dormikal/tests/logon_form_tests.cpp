// The logon window over real tables: what it shows, its keys, and the logon
// through the library's entry point with the window the library installed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "libs/dormikal/dormikal.h"
#include "libs/dormikal/tests/dialog_driver.h"
#include "libs/dormikal/tests/logon_fixture.h"
#include "libs/dormikal/ui/copy_server_databases_form.h"
#include "libs/dormikal/ui/logon_form.h"
#include "libs/dormikal/ui/new_password_dlg.h"
#include "platform/ui/folder_browser_dialog.h"
#include "platform/ui/tests/qstring_printer.h"

using namespace dormikal;
using namespace dormikal::testing;
using velcor::testing::TempFolder;

namespace {

// The logon window shown over a session, as ShowLogonDialog sets it up.
struct Window {
  Window(const QString& location, const QString& dataFolder, const QString& userId, bool showCopy = false,
         const QString& programFolder = {}) {
    library.DataFolder = dataFolder;
    library.ShowCopyOption = showCopy;
    library.ProgramFolderIn = programFolder;
    session.SetPreselectedUserId(userId);
    session.SetStartLocation(location);
    form.show();
  }
  void Type(QWidget* field, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->clear();
    QTest::keyClicks(field, text);
  }
  QString LastMessage() const { return messages.Count() ? messages.Last().text : QString(); }

  platform::ui::MessageAnswerer messages;
  LibraryState library;
  LogonSession session{library};
  TLogonForm form{session};
};

}  // namespace

TEST(LogonForm, ShowsTheFolderKindAndLoadsARememberedLocationAtOnce) {
  Server server;
  server.AddUser("a", "pw");
  TempFolder plain, network;
  network.Write("LOGON.SRV", "");

  Window working(server.Path(), PathOf(plain), "a");
  EXPECT_EQ(working.form.windowTitle(), "Logon to Quom database server");
  EXPECT_EQ(working.form.NetworkLabel->text(), "Working directory:");
  EXPECT_EQ(working.form.NetworkDirectoryLabel->text(), PathOf(plain));
  EXPECT_EQ(working.form.UserComboBox->count(), 2);
  EXPECT_EQ(working.form.UserComboBox->currentText(), "A");
  EXPECT_TRUE(working.form.OkButton->isEnabled());
  EXPECT_TRUE(working.form.PasswordEdit->isEnabled());
  EXPECT_FALSE(working.form.ServerBrowseButton->isEnabled());
  EXPECT_FALSE(working.form.CopyServerDBCheckBox->isVisible());

  // Away from the location and back: the controls return, nothing is reloaded.
  const TData* loaded = working.session.Data();
  working.Type(working.form.ServerLocationEdit, server.Path() + "x");
  EXPECT_FALSE(working.form.OkButton->isEnabled());
  EXPECT_FALSE(working.form.UserComboBox->isEnabled());
  working.Type(working.form.ServerLocationEdit, server.Path());
  EXPECT_EQ(working.session.Data(), loaded);
  EXPECT_TRUE(working.form.OkButton->isEnabled());

  Window unknown(server.Path(), PathOf(network), "nobody", true);
  EXPECT_EQ(unknown.form.NetworkLabel->text(), "Network directory:");
  EXPECT_EQ(unknown.form.UserComboBox->currentIndex(), -1);
  EXPECT_FALSE(unknown.form.OkButton->isEnabled());
  EXPECT_TRUE(unknown.form.CopyServerDBCheckBox->isVisible());

  Window administrator(server.Path(), PathOf(plain), "administrator");
  EXPECT_TRUE(administrator.form.AdminCheckBox->isVisible());
  EXPECT_TRUE(administrator.form.NewPasswordButton->isVisible());
  administrator.form.UserComboBox->setCurrentIndex(1);
  EXPECT_FALSE(administrator.form.AdminCheckBox->isVisible());
  EXPECT_FALSE(administrator.form.NewPasswordButton->isVisible());
}

TEST(LogonForm, AWrongPasswordKeepsTheDialogEnterRunsOkEscapeCancels) {
  Server server;
  server.AddUser("a", "pw");
  TempFolder data;
  Window window(server.Path(), PathOf(data), "a");

  window.Type(window.form.PasswordEdit, "PW");
  QTest::keyClick(window.form.PasswordEdit, Qt::Key_Return);
  EXPECT_EQ(window.LastMessage(), "Bad password! Try again please.");
  EXPECT_EQ(window.messages.Last().kind, platform::ui::MessageKind::Error);
  EXPECT_TRUE(window.form.isVisible());

  window.Type(window.form.PasswordEdit, "pw");
  QTest::keyClick(window.form.PasswordEdit, Qt::Key_Enter);
  EXPECT_EQ(window.form.result(), QDialog::Accepted);
  EXPECT_TRUE(std::filesystem::exists(data / "A.USR"));

  Window escaped(server.Path(), PathOf(data), "a");
  QTest::keyClick(escaped.form.UserComboBox, Qt::Key_Escape);
  EXPECT_EQ(escaped.form.result(), QDialog::Rejected);
  EXPECT_FALSE(escaped.form.isVisible());
}

TEST(LogonForm, ALockedDataFolderRefusesOnlyOrdinaryUsersWithoutACopy) {
  PrivateRegistry registry;
  Server server;
  server.AddUser("a", "pw");
  TempFolder copySource, working;
  copySource.Write("LOGON.SRV", "");
  const struct {
    const char* user;
    const char* password;
    bool copy;
    bool passes;
  } cases[] = {
      {"A", "pw", false, false},
      {"ADMINISTRATOR", "boss", false, true},
      {"A", "pw", true, true},
  };
  for (const auto& c : cases) {
    TempFolder data, program;
    data.Write("dir.lok", "");
    Window window(server.Path(), PathOf(data), c.user, true, PathOf(program) + "/");
    window.form.CopyServerDBCheckBox->setChecked(c.copy);
    if (c.copy)
      WhenShown<TCopyServerDatabasesForm>([&](TCopyServerDatabasesForm& copy) {
        copy.ServerDatabaseEdit->setText(PathOf(copySource));
        copy.TargetWorkingDirectoryEdit->setText(PathOf(working));
        copy.OkButton->click();
      });
    window.Type(window.form.PasswordEdit, c.password);
    window.form.OkButton->click();
    EXPECT_EQ(window.form.result() == QDialog::Accepted, c.passes) << c.user << c.copy;
    if (!c.passes) {
      EXPECT_EQ(window.LastMessage(),
                "Warning! You cannot logon to the locked server databases directory '" + PathOf(data) + "'.");
    } else if (c.copy) {
      EXPECT_EQ(window.library.CopyInstruction, PathOf(copySource) + "," + PathOf(working) + ",1");
    }
    window.library.ReleaseLogonFiles();
  }
}

TEST(NewPassword, ChecksTheFieldsInOrderAndTheOldPassword) {
  TUser account("Admin", "ADMINISTRATOR", {}, " ");
  account.SetPassword("boss");
  platform::ui::MessageAnswerer messages;
  TNewPasswordDlg dialog(nullptr);
  dialog.SetCurrentPassword(account);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Changing the password...");
  const struct {
    const char* oldText;
    const char* newText;
    const char* message;
    QLineEdit* focus;
  } cases[] = {
      {"", "", "Enter the old password please!", dialog.OldPasswordEdit},
      {"boss", "", "Enter the new password please!", dialog.NewPasswordEdit},
      {"Boss", "fresh", "Bad password! Try again please.", dialog.OldPasswordEdit},
  };
  for (const auto& c : cases) {
    dialog.OldPasswordEdit->setText(c.oldText);
    dialog.NewPasswordEdit->setText(c.newText);
    dialog.OKBtn->click();
    EXPECT_EQ(messages.Last().text, c.message);
    EXPECT_EQ(dialog.focusWidget(), c.focus) << c.message;
    EXPECT_TRUE(dialog.isVisible());
  }
  EXPECT_EQ(dialog.OldPasswordEdit->text(), "");  // emptied after the bad password
  dialog.OldPasswordEdit->setText("boss");
  dialog.OKBtn->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetNewPassword(), "fresh");
}

TEST(NewPassword, ReachesTheAdminTableOnlyAtALaterOk) {
  Server server;
  TempFolder data;
  const std::string adminBefore = velcor::testing::ReadFileBytes(server.Folder() / "ADMIN.DBF");
  Window window(server.Path(), PathOf(data), "ADMINISTRATOR");
  WhenShown<TNewPasswordDlg>([](TNewPasswordDlg& dialog) {
    dialog.OldPasswordEdit->setText("boss");
    dialog.NewPasswordEdit->setText("fresh");
    dialog.OKBtn->click();
  });
  window.form.NewPasswordButton->click();
  EXPECT_EQ(velcor::testing::ReadFileBytes(server.Folder() / "ADMIN.DBF"), adminBefore);

  window.Type(window.form.PasswordEdit, "boss");
  window.form.OkButton->click();
  EXPECT_EQ(window.LastMessage(), "Bad password! Try again please.");
  window.Type(window.form.PasswordEdit, "fresh");
  window.form.OkButton->click();
  ASSERT_EQ(window.form.result(), QDialog::Accepted);
  EXPECT_NE(velcor::testing::ReadFileBytes(server.Folder() / "ADMIN.DBF"), adminBefore);
}

TEST(LogonForm, BrowsingShowsWhetherAFolderIsAServerAndLoadsTheChosenOne) {
  Server server;
  server.AddUser("a");
  TempFolder data, elsewhere;
  Window window(PathOf(elsewhere), PathOf(data), "a");
  ASSERT_TRUE(window.form.ServerBrowseButton->isEnabled());
  QStringList statuses;
  platform::ui::FolderBrowserAnswerer answer([&](platform::ui::FolderBrowserDialog& browser) {
    EXPECT_EQ(browser.Title(), "Select the Quom database server directory:");
    EXPECT_EQ(browser.SelectedFolder(), PathOf(elsewhere));  // the typed location, preselected
    statuses << browser.StatusText();
    browser.SelectFolder(server.Path());
    statuses << browser.StatusText();
    return browser.OkEnabled();
  });
  window.form.ServerBrowseButton->click();
  EXPECT_EQ(statuses, QStringList({"Quom database server not found...", "Quom database server found..."}));
  EXPECT_EQ(window.form.ServerLocationEdit->text(), server.Path());
  EXPECT_EQ(window.form.UserComboBox->currentText(), "A");
}

TEST(ShowLogonDialog, RunsTheInstalledWindowAndCancelLeavesTheBuffersAlone) {
  Server server;
  server.AddUser("a", "pw");
  TempFolder data;
  platform::ui::MessageAnswerer messages;
  std::string location = server.Path().toStdString(), user = "a", rights(200, ' ');
  location.resize(204, '\0');
  user.resize(24, '\0');
  rights.resize(201, '\0');
  std::string administrator(24, '\0'), copy(601, '\0');
  char* outputs[] = {location.data(), user.data(), rights.data(), administrator.data(), copy.data()};
  bool copyFlag = false;
  const auto call = [&] {
    return ShowLogonDialog(0, PathOf(data).toUtf8().constData(), &outputs[0], &outputs[1], &outputs[2], &outputs[3],
                           &outputs[4], &copyFlag);
  };

  WhenShown<TLogonForm>([](TLogonForm& form) { form.CancelButton->click(); });
  EXPECT_EQ(call(), 0);
  EXPECT_STREQ(outputs[2], "");
  EXPECT_EQ(rights.substr(0, 200), std::string(200, ' '));
  EXPECT_STREQ(outputs[1], "a");
  EXPECT_STREQ(outputs[3], "");

  outputs[2] = rights.data();
  WhenShown<TLogonForm>([](TLogonForm& form) {
    QTest::keyClicks(form.PasswordEdit, "pw");
    QTest::keyClick(form.PasswordEdit, Qt::Key_Return);
  });
  EXPECT_EQ(call(), -1);
  EXPECT_STREQ(outputs[1], "A");
  EXPECT_STREQ(outputs[3], "ADMINISTRATOR");
  ReleaseLogonFiles();
}
