// The logon window over real tables: what it shows, its keys, and the logon
// through the library's entry point with the window the library installed.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "libs/dormikal/dormikal.h"
#include "libs/dormikal/tests/dialog_driver.h"
#include "libs/dormikal/tests/logon_fixture.h"
#include "libs/dormikal/ui/copy_server_databases_form.h"
#include "libs/dormikal/ui/logon_form.h"
#include "libs/dormikal/ui/new_password_dlg.h"
#include "platform/ui/folder_browser_dialog.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/tests/qstring_printer.h"

using namespace dormikal;
using namespace dormikal::testing;
using velcor::testing::TempFolder;

namespace {

// The logon window shown over a session, as ShowLogonDialog sets it up.
struct Window {
  // The form member already exists when this body runs, so the settings, the user and the location
  // are filled in before show, where the window starts to use them.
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
    // keyClicks inserts at the cursor, so an edit field is emptied first; otherwise the new text
    // would join the old one.
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->clear();
    QTest::keyClicks(field, text);
  }
  QString LastMessage() const { return messages.Count() ? messages.Last().text : QString(); }

  // Declaration order matters: the session refers to the library and the form to the session, so
  // each is built after what it uses and destroyed before it.
  platform::ui::MessageAnswerer messages;
  LibraryState library;
  LogonSession session{library};
  TLogonForm form{session};
};

// The buffer starts as zeros and takes at most size - 1 characters, so a longer text is cut and a
// closing zero remains: 200 blanks in 201 bytes leave one zero. size must be at least 1, as size -
// 1 would wrap at 0.
std::string SizedBuffer(const std::string& text, std::size_t size) {
  std::string bytes(size, '\0');
  std::copy_n(text.begin(), std::min(text.size(), size - 1), bytes.begin());
  return bytes;
}

// The main program's buffers for ShowLogonDialog, and its call.
struct CallerBuffers {
  CallerBuffers(const QString& serverLocation, const std::string& userId)
      : location(SizedBuffer(serverLocation.toStdString(), 204)), user(SizedBuffer(userId, 24)) {}
  int Call(const TempFolder& data) {
    // The library gets the addresses of the slots, not just the buffers, so it can point a slot
    // elsewhere; a cancel does that with outputs[2].
    return ShowLogonDialog(0, PathOf(data).toUtf8().constData(), &outputs[0], &outputs[1], &outputs[2], &outputs[3],
                           &outputs[4], &copyFlag);
  }

  std::string location, user;
  std::string rights = SizedBuffer(std::string(200, ' '), 201);
  std::string administrator = SizedBuffer({}, 24);
  std::string copy = SizedBuffer({}, 601);
  // Declared after the strings, because it takes their data pointers. The strings must not be
  // resized or moved afterwards.
  char* outputs[5] = {location.data(), user.data(), rights.data(), administrator.data(), copy.data()};
  bool copyFlag = false;
};

// A table that cannot be written while it is in place: moved aside with a folder of
// its name in its stead, which refuses a writable open also to root (for whom a
// read-only file is no obstacle). Put back when the guard goes.
class TableMadeUnwritable {
 public:
  explicit TableMadeUnwritable(std::filesystem::path table) : table_(std::move(table)), aside_(table_.string() + ".aside") {
    // The rename comes first, as the folder needs the table's name to be free.
    std::filesystem::rename(table_, aside_);
    std::filesystem::create_directory(table_);
  }
  ~TableMadeUnwritable() {
    // The empty folder has to go before the table can take its name back.
    std::filesystem::remove(table_);
    std::filesystem::rename(aside_, table_);
  }
  TableMadeUnwritable(const TableMadeUnwritable&) = delete;
  TableMadeUnwritable& operator=(const TableMadeUnwritable&) = delete;

 private:
  // Declared before aside_, which is built from it.
  std::filesystem::path table_;
  std::filesystem::path aside_;
};

// The real message boxes while it lives, as the main program has them.
class RealMessageBoxes {
 public:
  // The current service is noted before the real boxes replace it, so the destructor can put it
  // back.
  RealMessageBoxes() : previous_(platform::ui::CurrentMessageService()) { platform::ui::InstallMessageBoxes(); }
  ~RealMessageBoxes() { platform::ui::InstallMessageService(previous_); }
  RealMessageBoxes(const RealMessageBoxes&) = delete;
  RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

 private:
  platform::ui::MessageService* previous_;
};

// Address space for the process as it is now and a few megabytes more, so that a
// large allocation (the memory of a password hash) fails; lifted when it goes.
class AddressSpaceLimit {
 public:
  AddressSpaceLimit() {
    ::getrlimit(RLIMIT_AS, &saved_);
    // VmSize is the process's address space in kB. For "VmSize: 20480 kB", substr(7) drops the
    // label, stoull skips the blanks and stops at the unit, and 20480 * 1024 gives 20971520 bytes.
    std::ifstream status("/proc/self/status");
    std::string line;
    rlim_t used = 0;
    while (std::getline(status, line))
      if (line.rfind("VmSize:", 0) == 0) used = std::stoull(line.substr(7)) * 1024;
    rlimit limited = saved_;
    // 24u << 20 is 25165824 bytes, or 24 MiB, less than the 64 MiB that libsodium's interactive
    // setting asks for. The soft limit may not exceed the hard one, hence the minimum.
    limited.rlim_cur = std::min<rlim_t>(used + (24u << 20), saved_.rlim_max);
    // Without a VmSize line used stays 0 and no limit is set; a limit of 24 MiB alone could stop
    // the whole process.
    applied_ = used > 0 && ::setrlimit(RLIMIT_AS, &limited) == 0;
  }
  ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &saved_); }
  bool Applied() const { return applied_; }
  AddressSpaceLimit(const AddressSpaceLimit&) = delete;
  AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

 private:
  rlimit saved_{};
  bool applied_ = false;
};

}  // namespace

TEST(LogonForm, ShowsTheFolderKindAndLoadsARememberedLocationAtOnce) {
  Server server;
  server.AddUser("a", "pw");
  TempFolder plain, network;
  // The empty LOGON.SRV turns this data folder into a network directory; plain has none and is
  // shown as a working directory.
  network.Write("LOGON.SRV", "");

  Window working(server.Path(), PathOf(plain), "a");
  EXPECT_EQ(working.form.windowTitle(), "Logon to Quom database server");
  EXPECT_EQ(working.form.NetworkLabel->text(), "Working directory:");
  EXPECT_EQ(working.form.NetworkDirectoryLabel->text(), PathOf(plain));
  // The two entries are the administrator and the one user added above.
  EXPECT_EQ(working.form.UserComboBox->count(), 2);
  EXPECT_EQ(working.form.UserComboBox->currentText(), "A");
  EXPECT_TRUE(working.form.OkButton->isEnabled());
  EXPECT_TRUE(working.form.PasswordEdit->isEnabled());
  // The start location is already a server, so there is nothing to browse for; a location that is
  // no server enables the button.
  EXPECT_FALSE(working.form.ServerBrowseButton->isEnabled());
  EXPECT_FALSE(working.form.CopyServerDBCheckBox->isVisible());

  // Away from the location and back: the controls return, nothing is reloaded.
  const TData* loaded = working.session.Data();
  // The path is typed key by key, so the window passes through many locations that are no server
  // before it reaches the whole text.
  working.Type(working.form.ServerLocationEdit, server.Path() + "x");
  EXPECT_FALSE(working.form.OkButton->isEnabled());
  EXPECT_FALSE(working.form.UserComboBox->isEnabled());
  working.Type(working.form.ServerLocationEdit, server.Path());
  // The same pointer as before means that the loaded tables were kept, not read again.
  EXPECT_EQ(working.session.Data(), loaded);
  EXPECT_TRUE(working.form.OkButton->isEnabled());

  Window unknown(server.Path(), PathOf(network), "nobody", true);
  EXPECT_EQ(unknown.form.NetworkLabel->text(), "Network directory:");
  // A preselected id that the server does not know selects nothing, and without a user Ok stays
  // disabled.
  EXPECT_EQ(unknown.form.UserComboBox->currentIndex(), -1);
  EXPECT_FALSE(unknown.form.OkButton->isEnabled());
  EXPECT_TRUE(unknown.form.CopyServerDBCheckBox->isVisible());

  Window administrator(server.Path(), PathOf(plain), "administrator");
  EXPECT_TRUE(administrator.form.AdminCheckBox->isVisible());
  EXPECT_TRUE(administrator.form.NewPasswordButton->isVisible());
  // Entry 1 is the ordinary user; choosing it hides the two controls meant for the administrator.
  administrator.form.UserComboBox->setCurrentIndex(1);
  EXPECT_FALSE(administrator.form.AdminCheckBox->isVisible());
  EXPECT_FALSE(administrator.form.NewPasswordButton->isVisible());
}

TEST(LogonForm, AWrongPasswordKeepsTheDialogEnterRunsOkEscapeCancels) {
  Server server;
  server.AddUser("a", "pw");
  TempFolder data;
  Window window(server.Path(), PathOf(data), "a");

  // This differs from the real password in case alone, so passwords are compared with their case.
  window.Type(window.form.PasswordEdit, "PW");
  QTest::keyClick(window.form.PasswordEdit, Qt::Key_Return);
  EXPECT_EQ(window.LastMessage(), "Bad password! Try again please.");
  EXPECT_EQ(window.messages.Last().kind, platform::ui::MessageKind::Error);
  EXPECT_TRUE(window.form.isVisible());

  window.Type(window.form.PasswordEdit, "pw");
  // Key_Enter is the key of the number pad and Key_Return the main one; both have to run Ok.
  QTest::keyClick(window.form.PasswordEdit, Qt::Key_Enter);
  EXPECT_EQ(window.form.result(), QDialog::Accepted);
  EXPECT_TRUE(std::filesystem::exists(data / "A.USR"));

  Window escaped(server.Path(), PathOf(data), "a");
  QTest::keyClick(escaped.form.UserComboBox, Qt::Key_Escape);
  EXPECT_EQ(escaped.form.result(), QDialog::Rejected);
  EXPECT_FALSE(escaped.form.isVisible());
}

TEST(LogonForm, ALockedDataFolderRefusesOnlyOrdinaryUsersWithoutACopy) {
  // The case with a copy stores its paths in the registry, which must not be the real one.
  PrivateRegistry registry;
  Server server;
  server.AddUser("a", "pw");
  TempFolder copySource, working;
  copySource.Write("LOGON.SRV", "");
  // The three cases separate the two ways past the lock: the administrator needs no copy, and an
  // ordinary user passes just with one.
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
    // Each case gets new folders, so no presence file or copy is left over from the case before.
    TempFolder data, program;
    data.Write("dir.lok", "");
    Window window(server.Path(), PathOf(data), c.user, true, PathOf(program) + "/");
    window.form.CopyServerDBCheckBox->setChecked(c.copy);
    // The copy form opens as a modal dialog inside the click on Ok, so its answer has to be
    // waiting before that click.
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
      // The instruction joins both paths and the number with commas, a form that a comma inside a
      // path would break.
      EXPECT_EQ(window.library.CopyInstruction, PathOf(copySource) + "," + PathOf(working) + ",1");
    }
    // The held files are let go before the temporary folders are removed at the end of the pass.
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
  // The checks run in order: with both fields empty the old password is asked for first, and the
  // old password is compared once both are filled. "Boss" is wrong by its case.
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
  // Just the old password has to be typed again: the bad one was cleared, while "fresh" is still
  // in its field.
  dialog.OldPasswordEdit->setText("boss");
  dialog.OKBtn->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetNewPassword(), "fresh");
}

TEST(NewPassword, ReachesTheAdminTableOnlyAtALaterOk) {
  Server server;
  TempFolder data;
  // The table's bytes are compared before and after, so a write of any kind to the table would
  // show.
  const std::string adminBefore = velcor::testing::ReadFileBytes(server.Folder() / "ADMIN.DBF");
  Window window(server.Path(), PathOf(data), "ADMINISTRATOR");
  // Set up before the click, because the password dialog blocks inside it until it is closed.
  WhenShown<TNewPasswordDlg>([](TNewPasswordDlg& dialog) {
    dialog.OldPasswordEdit->setText("boss");
    dialog.NewPasswordEdit->setText("fresh");
    dialog.OKBtn->click();
  });
  window.form.NewPasswordButton->click();
  EXPECT_EQ(velcor::testing::ReadFileBytes(server.Folder() / "ADMIN.DBF"), adminBefore);

  // The new password already counts in this session although the table is unchanged: "boss" is
  // refused and "fresh" accepted, and that accepted Ok writes the table.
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
  // The start location exists but is no server, which leaves the browse button enabled.
  Window window(PathOf(elsewhere), PathOf(data), "a");
  ASSERT_TRUE(window.form.ServerBrowseButton->isEnabled());
  QStringList statuses;
  platform::ui::FolderBrowserAnswerer answer([&](platform::ui::FolderBrowserDialog& browser) {
    EXPECT_EQ(browser.Title(), "Select the Quom database server directory:");
    EXPECT_EQ(browser.SelectedFolder(), PathOf(elsewhere));  // the typed location, preselected
    // The first status belongs to the preselected folder and the second to the server, so the text
    // has to follow the selection.
    statuses << browser.StatusText();
    browser.SelectFolder(server.Path());
    statuses << browser.StatusText();
    // Ok is pressed just when the browser allows it, so a disabled button would leave the location
    // unchanged and fail the checks below.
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
  CallerBuffers caller(server.Path(), "a");

  // The timer is started first, as ShowLogonDialog does not return until its window is closed.
  WhenShown<TLogonForm>([](TLogonForm& form) { form.CancelButton->click(); });
  EXPECT_EQ(caller.Call(data), 0);
  // The slot now points at an empty text, while the caller's own buffer, checked next, still holds
  // its blanks.
  EXPECT_STREQ(caller.outputs[2], "");
  EXPECT_EQ(caller.rights.substr(0, 200), std::string(200, ' '));
  EXPECT_STREQ(caller.outputs[1], "a");
  EXPECT_STREQ(caller.outputs[3], "");

  // The cancel turned this slot away from the buffer, so it is pointed back before the second call
  // writes the rights.
  caller.outputs[2] = caller.rights.data();
  WhenShown<TLogonForm>([](TLogonForm& form) {
    QTest::keyClicks(form.PasswordEdit, "pw");
    QTest::keyClick(form.PasswordEdit, Qt::Key_Return);
  });
  EXPECT_EQ(caller.Call(data), -1);
  EXPECT_STREQ(caller.outputs[1], "A");
  EXPECT_STREQ(caller.outputs[3], "ADMINISTRATOR");
  // The presence file stays held after a logon, so it is released before the data folder is
  // removed.
  ReleaseLogonFiles();
}

// A plain QApplication hosts the library here, as another program may: what fails
// while logging on must not leave the window's handler.
TEST(ShowLogonDialog, AnAdministratorPasswordThatCannotBeStoredIsShownAndTheDialogStaysUntilCancel) {
  Server server;
  TempFolder data;
  const std::filesystem::path admin = server.Folder() / "ADMIN.DBF";
  const std::string adminBefore = velcor::testing::ReadFileBytes(admin);
  CallerBuffers caller(server.Path(), "ADMINISTRATOR");

  // WhenShown looks for a QMessageBox on the screen, so the real boxes are needed here and not a
  // MessageAnswerer.
  RealMessageBoxes boxes;
  // Declared outside the handler, so the table stays blocked until after the call and is put back
  // on purpose further down.
  std::unique_ptr<TableMadeUnwritable> unwritable;
  QString error;
  bool stayed = false;
  WhenShown<TLogonForm>([&](TLogonForm& form) {
    // The table is blocked once the window is shown, so the users could still be loaded and just
    // the later write fails.
    unwritable = std::make_unique<TableMadeUnwritable>(admin);
    // Pressing Return blocks inside the message box, so the handler that closes it has to be
    // waiting already.
    WhenShown<QMessageBox>([&](QMessageBox& box) {
      error = box.text();
      EXPECT_EQ(box.icon(), QMessageBox::Critical);
      box.buttons().front()->click();
    });
    QTest::keyClicks(form.PasswordEdit, "boss");
    QTest::keyClick(form.PasswordEdit, Qt::Key_Return);
    // Noted before Cancel closes the window; the failed logon must have left it open and not
    // accepted.
    stayed = form.isVisible() && form.result() != QDialog::Accepted;
    form.CancelButton->click();
  });
  const int result = caller.Call(data);

  EXPECT_TRUE(error.contains("ADMIN.DBF")) << error.toStdString();
  EXPECT_TRUE(stayed);
  EXPECT_EQ(result, 0);
  EXPECT_STREQ(caller.outputs[2], "");
  EXPECT_STREQ(caller.outputs[3], "");
  // A logon that failed to store the password leaves no presence file behind.
  EXPECT_FALSE(std::filesystem::exists(data / "ADMINISTRATOR.USR"));
  // The real table is moved back before its bytes are read, since a folder holds its name until
  // then.
  unwritable.reset();
  EXPECT_EQ(velcor::testing::ReadFileBytes(admin), adminBefore);
}

// g++ names its sanitizers by macro, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define LOGON_TESTS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// The __has_feature test has an #if of its own, because a preprocessor that lacks it could not
// parse the call, even behind defined().
#define LOGON_TESTS_SANITIZED 1
#endif
#endif

TEST(NewPassword, APasswordThatCannotBeStoredIsShownAndTheOldOneStays) {
#ifdef LOGON_TESTS_SANITIZED
  // GTEST_SKIP returns from the test, so nothing below it runs under a sanitizer.
  GTEST_SKIP() << "a sanitizer's shadow memory does not fit under an address-space limit";
#endif
  Server server;
  TempFolder data;
  Window window(server.Path(), PathOf(data), "ADMINISTRATOR");
  // Kept outside the handler, so the limit lasts past the password dialog and covers the hashing
  // of the new password.
  std::unique_ptr<AddressSpaceLimit> limit;
  WhenShown<TNewPasswordDlg>([&](TNewPasswordDlg& dialog) {
    dialog.OldPasswordEdit->setText("boss");
    dialog.NewPasswordEdit->setText("fresh");
    // After the old password's check, which needs that memory too.
    QObject::connect(&dialog, &QDialog::accepted, [&] { limit = std::make_unique<AddressSpaceLimit>(); });
    // The click checks the old password and then emits accepted, which sets the limit before the
    // logon window stores the new password.
    dialog.OKBtn->click();
  });
  window.form.NewPasswordButton->click();
  // Read before the reset, which destroys the object that knows the answer.
  const bool limited = limit && limit->Applied();
  // Lifted before the assertions, which may need memory themselves.
  limit.reset();
  // If the limit could not be set, the hash would have succeeded and the checks below would say
  // nothing.
  ASSERT_TRUE(limited);
  ASSERT_EQ(window.messages.Count(), 1u);
  EXPECT_EQ(window.messages.Last().kind, platform::ui::MessageKind::Error);
  EXPECT_EQ(window.LastMessage(), "Not enough memory to store the password");
  EXPECT_TRUE(window.form.isVisible());

  // The old password still logs on, so the failed change left the account as it was.
  window.Type(window.form.PasswordEdit, "boss");
  window.form.OkButton->click();
  EXPECT_EQ(window.form.result(), QDialog::Accepted);
  window.library.ReleaseLogonFiles();
}
