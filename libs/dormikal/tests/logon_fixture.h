#pragma once
// Test support: a server location written by the administration tool's
// commands, a logon session over it, and a real second process.

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>

#include "libs/dormikal/library_state.h"
#include "libs/dormikal/logon_session.h"
#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"

namespace dormikal::testing {

QString PathOf(const velcor::testing::TempFolder& folder);
QString PathOf(const velcor::testing::TempFolder& folder, const std::string& name);

// The five tables in a fresh folder; the administrator's password is "boss".
class Server {
 public:
  Server();
  QString Path() const { return PathOf(folder_); }
  const velcor::testing::TempFolder& Folder() const { return folder_; }
  Server& AddUser(const QString& id, const QString& password = {});
  Server& Grant(int program, const QString& id, const QString& database, const QString& level);

 private:
  velcor::testing::TempFolder folder_{"dormikal-server"};
};

// A logon as the dialog runs it: shown over the server with a preselected user.
struct Logon {
  Logon(const Server& server, const QString& dataFolder, const QString& userId, bool showCopy = false,
        const QString& programFolder = {});
  // Types the password, sets the standalone box and presses Ok.
  bool Ok(const QString& password, bool standalone = false);
  QString LastMessage() const;

  platform::ui::MessageAnswerer Messages;
  LibraryState Library;
  std::unique_ptr<LogonSession> Session;
};

// A real second process that runs `work`, reports whether it succeeded and then
// stays (keeping what it holds) until it is killed.
class SecondProcess {
 public:
  explicit SecondProcess(const std::function<bool()>& work);
  ~SecondProcess();
  SecondProcess(const SecondProcess&) = delete;
  SecondProcess& operator=(const SecondProcess&) = delete;
  bool Succeeded() const { return succeeded_; }

 private:
  pid_t pid_ = -1;
  bool succeeded_ = false;
};

// A second process holding a file, as a running program holds its presence file.
std::unique_ptr<SecondProcess> HoldInAnotherProcess(const QString& path);

}  // namespace dormikal::testing
