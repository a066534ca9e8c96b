#pragma once
// A program's multi-user logon for the tests: the logon library as it
// behaves (on success it leaves the presence file, and for a standalone
// administrator the lock, held until released) and the program's own logon
// over it, on a test's data folder.

#include <QtCore/QRegularExpression>
#include <deque>
#include <vector>

#include "platform/os/held_files.h"
#include "velcor/core/data/change_notices.h"
#include "velcor/core/data/multi_user_logon.h"
#include "velcor/core/data/tests/start_folders.h"

namespace velcor::core::testing {

using platform::os::HeldFile;
using platform::os::HoldMode;

struct ScriptedLibrary : LogonLibrary {
  QString GetAllUsersInfo() override { return {}; }
  struct Answer {
    QString user = QStringLiteral("ANN");
    bool logsOn = true;
    bool standalone = false;
    QString copyInstruction;
  };

  bool ShowLogonDialog(const QString& dataFolder, LogonDialogTexts& texts) override {
    offeredCopy.push_back(texts.CopyFlag);
    copyInstructionIn = texts.CopyInstruction;
    const Answer answer = answers.empty() ? Answer() : answers.front();
    if (!answers.empty()) answers.pop_front();
    if (!answer.logsOn) return false;
    const QString presenceFolder = texts.CopyFlag ? texts.CopyInstruction : dataFolder;
    presence = HeldFile::Hold((presenceFolder + answer.user + ".USR").toStdString(), HoldMode::CreateEmpty);
    presence.Write(answer.user.toStdString() + "\r\n");
    if (answer.standalone)
      lock = HeldFile::Hold((dataFolder + answer.user + ".LOK").toStdString(), HoldMode::CreateEmpty);
    texts.UserId = answer.user;
    texts.AdministratorId = QStringLiteral("ADMINISTRATOR");
    texts.AccessRights = QStringLiteral("STUDYHED,1|CABLES,2|LOADWIN,1|SHAPEWIN,1|DUCTBANK,0|HEATLIB,1|");
    texts.ServerLocation = QStringLiteral("/srv/users/");
    texts.CopyInstruction = answer.copyInstruction;
    return true;
  }
  int GetAccessRightOfDatabase(const QString& name, const QString& rights) override {
    const auto match = QRegularExpression("(^|\\|)" + name + ",(-?\\d+)\\|").match(rights);
    return match.hasMatch() ? match.captured(2).toInt() : -1;
  }
  void ReleaseLogonFiles() override {
    presence.Release();
    lock.Release();
  }

  std::deque<Answer> answers;
  std::vector<bool> offeredCopy;
  QString copyInstructionIn;
  HeldFile presence, lock;
};

// One program's logon on the test's data folder.
struct LogonProgram {
  explicit LogonProgram(const StartFolders& folders)
      : dataFolder(folders.DataFolderText()),
        notices([this] { return logon.LogonUserId(); }, [this] { return dataFolder; }),
        logon(library, notices, [this] { return dataFolder; }) {}
  bool LogOnAs(const QString& user, bool standalone = false) {
    library.answers.push_back({user, true, standalone, {}});
    return logon.MultiUserLogon();
  }

  QString dataFolder;
  ScriptedLibrary library;
  ChangeNoticeFiles notices;
  TMultiUserLogon logon;
};

}  // namespace velcor::core::testing
