/*
 * Builds the server folder, the logon session and the second process that the logon tests share.
 * Server writes its tables through the administration commands, and Logon shows a session over
 * them. SecondProcess forks, runs its work in the child and gets a one-byte answer over a pipe;
 * HoldInAnotherProcess uses it to hold a file from outside the test's process.
 */
#include "libs/dormikal/tests/logon_fixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "libs/dormikal/admin/admin_commands.h"
#include "platform/os/held_files.h"

namespace dormikal::testing {

QString PathOf(const velcor::testing::TempFolder& folder) { return QString::fromStdString(folder.Path().string()); }

QString PathOf(const velcor::testing::TempFolder& folder, const std::string& name) {
  return QString::fromStdString((folder.Path() / name).string());
}

Server::Server() {
  admin::CreateServer(Path(), QStringLiteral("The Administrator"));
  admin::SetPassword(Path(), QStringLiteral("ADMINISTRATOR"), QStringLiteral("boss"));
}

Server& Server::AddUser(const QString& id, const QString& password) {
  admin::AddUser(Path(), id, QStringLiteral("User ") + id);
  if (!password.isEmpty()) admin::SetPassword(Path(), id, password);
  return *this;
}

Server& Server::Grant(int program, const QString& id, const QString& database, const QString& level) {
  admin::GrantRight(Path(), program, id, database, level);
  return *this;
}

Logon::Logon(const Server& server, const QString& dataFolder, const QString& userId, bool showCopy,
             const QString& programFolder) {
  // The library's settings, the user and the location are set before FormShow, which starts the
  // session with them.
  Library.DataFolder = dataFolder;
  Library.ShowCopyOption = showCopy;
  Library.ProgramFolderIn = programFolder;
  Session = std::make_unique<LogonSession>(Library);
  Session->SetPreselectedUserId(userId);
  Session->SetStartLocation(server.Path());
  Session->FormShow();
}

bool Logon::Ok(const QString& password, bool standalone) {
  Session->SetPasswordText(password);
  Session->SetAdminChecked(standalone);
  return Session->OkButtonClick();
}

QString Logon::LastMessage() const { return Messages.Count() ? Messages.Last().text : QString(); }

SecondProcess::SecondProcess(const std::function<bool()>& work) {
  int ready[2];
  if (::pipe(ready) != 0) throw std::runtime_error("pipe");
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(ready[0]);
    const char answer = work() ? '1' : '0';
    if (::write(ready[1], &answer, 1) != 1) ::_exit(2);
    // The child stays here with what it holds and does not return into the test's code; SIGKILL
    // ends it.
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char answer = '0';
  // The read waits for the child's answer, so the work is done when the constructor returns. A
  // child that dies first gives end of file, which counts as failure.
  succeeded_ = ::read(ready[0], &answer, 1) == 1 && answer == '1';
  ::close(ready[0]);
}

SecondProcess::~SecondProcess() {
  // After a failed fork pid_ is -1, and kill would then signal every process it may reach.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
}

std::unique_ptr<SecondProcess> HoldInAnotherProcess(const QString& path) {
  const std::string file = path.toStdString();
  return std::make_unique<SecondProcess>([file] {
    // Static, so the hold outlasts the work function and lasts as long as the child.
    static platform::os::HeldFile held;
    held = platform::os::HeldFile::Hold(file, platform::os::HoldMode::OpenOrCreate);
    return held.IsHeld();
  });
}

}  // namespace dormikal::testing
