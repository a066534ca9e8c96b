// The multi-user logon and presence, with other users as real programs.
#include "velcor/core/data/multi_user_logon.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>
#include <deque>

#include "platform/os/files.h"
#include "platform/os/registry.h"
#include "platform/ui/message_answerer.h"
#include "velcor/core/data/change_notices.h"
#include "velcor/core/data/tests/forked_process.h"
#include "velcor/core/data/tests/scripted_logon.h"
#include "velcor/core/data/tests/start_folders.h"

namespace velcor::core {
namespace {

using platform::os::HeldFile;
using platform::os::HoldMode;
using testing::LogonProgram;
using testing::ScriptedLibrary;

std::string RegistryText(const char* key) {
  return platform::os::Registry().ReadString(key, "").value_or("<none>");
}

TEST(MultiUserLogon, PresenceCountsRunningProgramsOnly) {
  StartFolders folders;
  folders.data.Write("STUDY_LASTEXECNO.17", std::string("4\0", 2));
  folders.data.Write("JOE.USR", "JOE\r\n");  // left by a program that ended
  testing::ForkedProcess bob([&folders] {
    static LogonProgram program(folders);
    if (!program.LogOnAs("BOB")) return std::string("refused");
    program.notices.WriteNoneNotice(program.dataFolder + "SYNC_CABLES.BOB");
    return std::to_string(program.logon.CountConnectedUsers());
  });
  ASSERT_EQ(bob.Answer(), "1") << "BOB is the first user";
  EXPECT_FALSE(Exists(folders.data, "STUDY_LASTEXECNO.17")) << "the first user deletes the counters";
  EXPECT_FALSE(Exists(folders.data, "JOE.USR"));

  folders.data.Write("STUDY_LASTEXECNO.18", std::string("2\0", 2));
  LogonProgram ann(folders);
  ASSERT_TRUE(ann.LogOnAs("ANN"));
  EXPECT_EQ(ann.logon.CountConnectedUsers(), 2);
  EXPECT_TRUE(Exists(folders.data, "STUDY_LASTEXECNO.18")) << "ANN is not the first";
  EXPECT_EQ(folders.data.Read("SYNC_CABLES.BOB"), std::string(",none,ANN,\0", 11)) << "marked seen at logon";
  EXPECT_EQ(ann.logon.GetCurrentUserId(), "ANN");
  EXPECT_EQ(ann.logon.AccessRightOfDatabase("CABLES"), 2);
  EXPECT_EQ(RegistryText("Software\\Quom\\UserID"), "ANN");
  EXPECT_EQ(RegistryText("Software\\Quom\\ServerLocationPath"), "/srv/users/");

  bob.Kill();
  EXPECT_EQ(ann.logon.CountConnectedUsers(), 1);
  EXPECT_FALSE(Exists(folders.data, "BOB.USR"));

  ann.logon.CloseUserPresence();
  EXPECT_FALSE(Exists(folders.data, "ANN.USR"));
  EXPECT_TRUE(ann.logon.GetCurrentUserId().isEmpty());
}

TEST(MultiUserLogon, StandaloneAdministratorKeepsOthersOut) {
  StartFolders folders;
  folders.data.Write("ADMINISTRATOR.LOK", "");  // left by his last standalone session
  testing::ForkedProcess administrator([&folders] {
    static LogonProgram program(folders);
    if (!program.LogOnAs("ADMINISTRATOR")) return std::string("refused");
    return std::string(program.logon.IsAdministratorLockHeld() ? "alone" : "shared");
  });
  ASSERT_EQ(administrator.Answer(), "alone") << "the existing lock is taken again";

  platform::ui::MessageAnswerer messages;
  LogonProgram ann(folders);
  ann.library.answers = {{"ANN", true, false, {}}, {"ANN", false, false, {}}};
  EXPECT_FALSE(ann.logon.MultiUserLogon()) << "cancelled at the second dialog";
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1216});
  EXPECT_EQ(messages.Last().kind, platform::ui::MessageKind::Warning);
  EXPECT_EQ(ann.library.offeredCopy.size(), 2u);
  EXPECT_FALSE(platform::os::IsFileHeld((folders.data / "ANN.USR").string())) << "the refused logon holds nothing";

  administrator.Kill();
  ASSERT_TRUE(ann.LogOnAs("ANN"));
  EXPECT_FALSE(ann.logon.IsAdministratorLockHeld());
  EXPECT_FALSE(Exists(folders.data, "ADMINISTRATOR.LOK")) << "deleted once free";

  // Without a lock file the administrator is one of the shared users.
  LogonProgram admin(folders);
  ASSERT_TRUE(admin.LogOnAs("ADMINISTRATOR"));
  EXPECT_FALSE(admin.logon.IsAdministratorLockHeld());
  EXPECT_FALSE(Exists(folders.data, "ADMINISTRATOR.LOK"));
  EXPECT_EQ(admin.logon.CountConnectedUsers(), 2);
}

TEST(MultiUserLogon, CopyInstructionCodes) {
  struct Case {
    const char* code;
    bool changesFolder;
    bool copies;
  };
  for (const Case& test : {Case{"1", true, true}, Case{"2", true, false}, Case{"0", false, true},
                           Case{"-1", false, false}}) {
    SCOPED_TRACE(test.code);
    StartFolders folders;
    CommonInstallation = true;
    velcor::testing::TempFolder server("velcor-server"), working("velcor-working");
    server.Write("VelcorData.MDB", "database");
    const QString serverFolder = QString::fromStdString(server.Path().string());
    const QString workingFolder = QString::fromStdString(working.Path().string());
    LogonProgram ann(folders);
    ann.library.answers.push_back({"ANN", true, false, serverFolder + "," + workingFolder + "," + test.code});
    ASSERT_TRUE(ann.logon.MultiUserLogon());
    EXPECT_EQ(ann.library.offeredCopy, std::vector<bool>{true});
    EXPECT_EQ(ann.library.copyInstructionIn, folders.ProgramFolderText());
    EXPECT_TRUE(Exists(folders.program, "ANN.USR")) << "presence in the program folder";
    EXPECT_EQ(ann.logon.NewWorkingDirectory(), test.changesFolder ? workingFolder : QString());
    EXPECT_EQ(Exists(working, "VelcorData.MDB"), test.copies);
    CommonInstallation = false;
  }
}

TEST(MultiUserLogon, BeforeAndWithoutALogon) {
  StartFolders folders;
  platform::os::Registry().WriteString("Software\\Quom\\UserID", "", "ANN");
  folders.data.Write("ANN.USR", "ANN\r\n");  // this machine's last run ended without closing
  LogonProgram ann(folders);
  EXPECT_TRUE(ann.logon.GetCurrentUserId().isEmpty()) << "the registry's user is nobody logged on";
  ann.logon.CloseUserPresence();
  EXPECT_FALSE(Exists(folders.data, "ANN.USR"));

  ann.library.answers.push_back({"BOB", false, false, {}});
  EXPECT_FALSE(ann.logon.MultiUserLogon());
  EXPECT_EQ(RegistryText("Software\\Quom\\UserID"), "ANN") << "a cancelled logon changes nothing";
  EXPECT_FALSE(ann.logon.IsUserLoggedOn());

  for (const char* unsafe : {"..", "a/b", "*"}) {
    SCOPED_TRACE(unsafe);
    EXPECT_FALSE(ann.LogOnAs(unsafe)) << "an id that is no plain file name";
    EXPECT_FALSE(ann.logon.IsUserLoggedOn());
  }
}

}  // namespace
}  // namespace velcor::core
