// The logon dialog's work over real tables: the user list, rights, passwords,
// presence files and the standalone lock, with other programs as real processes.
#include <gtest/gtest.h>

#include <filesystem>

#include "libs/dormikal/tests/logon_fixture.h"
#include "platform/os/files.h"
#include "platform/os/held_files.h"
#include "platform/xbase/table.h"
#include "testing/temp_folder.h"

using namespace dormikal;
using namespace dormikal::testing;
using velcor::testing::TempFolder;

namespace {

bool Exists(const TempFolder& folder, const std::string& name) { return std::filesystem::exists(folder / name); }

}  // namespace

// User a has two CABLES rows, first 0 and then 1, and the rights string must come out as CABLES,1;
// the five databases without a row come out as 0. The users are added as b, a, so the expected
// order A, B cannot come from the order of the rows.
TEST(LoadUsers, ListsTheAdministratorThenTheUsersInIndexOrderWithTheirRights) {
  Server server;
  server.AddUser("b").AddUser("a").Grant(1, "a", "CABLES", "0").Grant(2, "a", "CABLES", "1");
  TempFolder data;
  Logon logon(server, PathOf(data), "a");

  ASSERT_EQ(logon.Session->Users().size(), 3u);
  EXPECT_EQ(logon.Session->Users()[0].Text, "ADMINISTRATOR");
  EXPECT_EQ(logon.Session->Users()[1].Text, "A");
  EXPECT_EQ(logon.Session->Users()[2].Text, "B");
  EXPECT_EQ(logon.Library.AllUserIds, "ADMINISTRATOR|A|B");
  // The remembered name is a lower-case "a", yet it must find the entry shown as "A", at index 1
  // behind the administrator.
  EXPECT_EQ(logon.Session->SelectedIndex(), 1);
  EXPECT_EQ(logon.Session->RightsString(), "STUDYHED,0|CABLES,1|LOADWIN,0|SHAPEWIN,0|DUCTBANK,0|HEATLIB,0|");
  EXPECT_TRUE(logon.Session->Controls().OkEnabled);
  EXPECT_FALSE(logon.Session->Controls().AdminCheckVisible);
  EXPECT_FALSE(logon.Session->Controls().NewPasswordVisible);

  // Entry 0 has no Grant call in this test and still gets 1 for all six databases; the
  // administrator's rights do not depend on rows in the access table.
  logon.Session->UserComboBoxChange(0);
  EXPECT_EQ(logon.Session->RightsString(), "STUDYHED,1|CABLES,1|LOADWIN,1|SHAPEWIN,1|DUCTBANK,1|HEATLIB,1|");
  EXPECT_TRUE(logon.Session->Controls().AdminCheckVisible);
  EXPECT_TRUE(logon.Session->Controls().NewPasswordVisible);
}

TEST(LoadUsers, AnUnknownRememberedUserOrALocationWithoutUserTablesLeavesOkDisabled) {
  Server server;
  server.AddUser("a");
  TempFolder data;
  Logon unknown(server, PathOf(data), "NOBODY");
  EXPECT_EQ(unknown.Session->SelectedIndex(), -1);
  EXPECT_FALSE(unknown.Session->Controls().OkEnabled);
  EXPECT_EQ(unknown.Session->Controls().Focus, LogonFocus::UserList);

  Logon known(server, PathOf(data), "a");
  // The data folder holds no user tables. That disables the list and Ok but keeps the two loaded
  // entries and raises no expectation of a message, unlike tables that are there and fail to open,
  // which empty the list. Browse stays enabled so that another location can be picked.
  known.Session->ServerLocationEditChange(PathOf(data));
  EXPECT_FALSE(known.Session->Controls().OkEnabled);
  EXPECT_FALSE(known.Session->Controls().UserListEnabled);
  EXPECT_TRUE(known.Session->Controls().ServerBrowseEnabled);
  EXPECT_EQ(known.Session->Users().size(), 2u);
}

TEST(CheckPassword, OnlyTheRightPasswordPassesAndNoTableHoldsItPlain) {
  Server server;
  server.AddUser("a", "s3cret-pw");
  TempFolder data;
  // An empty message marks the row that must be accepted; Ok has to return true exactly there. The
  // upper-case row shows that the password is compared with its letter case, although the user id
  // is not.
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {
      {"", "Password missing! Enter the password please."},
      {"S3CRET-PW", "Bad password! Try again please."},
      {"s3cret-pw", ""},
  };
  for (const auto& c : cases) {
    Logon logon(server, PathOf(data), "A");
    EXPECT_EQ(logon.Ok(c.typed), *c.message == '\0') << c.typed;
    EXPECT_EQ(logon.LastMessage(), c.message) << c.typed;
  }
  // Searches the raw bytes of both tables, so a plain password would be found in whatever field or
  // deleted row it sat. "boss" is the administrator's password in the fixture's tables.
  for (const char* table : {"USERS.DBF", "ADMIN.DBF"}) {
    const std::string bytes = velcor::testing::ReadFileBytes(server.Folder() / table);
    EXPECT_EQ(bytes.find("s3cret-pw"), std::string::npos) << table;
    EXPECT_EQ(bytes.find("boss"), std::string::npos) << table;
  }
}

TEST(PresenceFile, HeldByAnotherProgramRefusesTheLogonAndHeldAfterOkOtherwise) {
  Server server;
  server.AddUser("a", "pw").AddUser("b", "pw");
  TempFolder data;
  auto other = HoldInAnotherProcess(PathOf(data, "A.USR"));
  // Without a real hold by the other process the refusal below would prove nothing, so the test
  // stops here if it failed. The object has to live on to the end of the logon under test, since
  // the hold goes with it.
  ASSERT_TRUE(other->Succeeded());

  // The password is the right one, so the refusal can come from nothing but the held A.USR.
  Logon refused(server, PathOf(data), "A");
  EXPECT_FALSE(refused.Ok("pw"));
  EXPECT_EQ(refused.LastMessage(), "User A is already connected to the server.");
  EXPECT_EQ(refused.Session->Controls().Focus, LogonFocus::UserList);

  Logon accepted(server, PathOf(data), "B");
  ASSERT_TRUE(accepted.Ok("pw"));
  EXPECT_EQ(data.Read("B.USR"), "B\r\n");
  EXPECT_TRUE(accepted.Library.PresenceFile.IsHeld());
  // While the logon holds its presence file, deleting it must fail. This is what lets another
  // program tell a connected user from a file left behind.
  EXPECT_FALSE(platform::os::DeleteFile(PathOf(data, "B.USR").toStdString()));
}

TEST(StandaloneLogon, CountsOnlyHeldPresenceFilesAndDeletesStaleOnes) {
  Server server;
  TempFolder data;
  data.Write("B.USR", "B\r\n");
  auto other = HoldInAnotherProcess(PathOf(data, "A.USR"));
  ASSERT_TRUE(other->Succeeded());

  // A.USR is held and counts; B.USR is merely there, so it is taken for a leftover, not counted,
  // and removed. The result is 1, not 2.
  EXPECT_EQ(LogonSession::CountConnectedUsers(PathOf(data)), 1);
  EXPECT_FALSE(Exists(data, "B.USR"));

  // The count above deleted B.USR, so it is written again to show that a standalone logon does the
  // same clean-up by itself.
  data.Write("B.USR", "B\r\n");
  Logon logon(server, PathOf(data), "ADMINISTRATOR");
  EXPECT_FALSE(logon.Ok("boss", true));
  EXPECT_EQ(logon.LastMessage(),
            "You cannot logon as a standalone user right now because there is(are) 1 user(s) already connected to "
            "directory '" + PathOf(data) + "'");
  // A refused standalone logon also takes back the check mark and must leave no lock file behind.
  EXPECT_FALSE(logon.Session->AdminChecked());
  EXPECT_FALSE(Exists(data, "B.USR"));
  EXPECT_FALSE(Exists(data, "ADMINISTRATOR.LOK"));

  // Ending the other process frees A.USR, which brings the count of connected users to 0. The
  // refusal had cleared the check mark, so the second try passes true again.
  other.reset();
  ASSERT_TRUE(logon.Ok("boss", true));
  EXPECT_EQ(data.Read("ADMINISTRATOR.LOK"), "ADMINISTRATOR\r\n");
  EXPECT_TRUE(logon.Library.StandaloneLock.IsHeld());
}

TEST(RefusedLogon, LeavesNoLockOrPresenceFileOfItsOwn) {
  Server server;
  server.AddUser("a", "pw");
  // A standalone administrator passes the count in the data folder, then finds its
  // presence file (in the program folder of a shared installation) held.
  {
    TempFolder data, program;
    auto other = HoldInAnotherProcess(PathOf(program, "ADMINISTRATOR.USR"));
    ASSERT_TRUE(other->Succeeded());
    // The lock belongs to the data folder and the presence file to the program folder, so this
    // logon gets past the first step and fails at the second. The lock must not survive that.
    Logon logon(server, PathOf(data), "ADMINISTRATOR", true, PathOf(program) + "/");
    EXPECT_FALSE(logon.Ok("boss", true));
    EXPECT_EQ(logon.LastMessage(), "User ADMINISTRATOR is already connected to the server.");
    EXPECT_FALSE(Exists(data, "ADMINISTRATOR.LOK"));
  }
  // A user refused by the locked data folder after its presence file was made.
  {
    TempFolder data;
    // An empty dir.lok that no program holds is enough to lock the folder: its presence counts,
    // not a hold as with presence files.
    data.Write("dir.lok", "");
    Logon logon(server, PathOf(data), "A");
    EXPECT_FALSE(logon.Ok("pw"));
    EXPECT_EQ(logon.LastMessage(),
              "Warning! You cannot logon to the locked server databases directory '" + PathOf(data) + "'.");
    EXPECT_FALSE(Exists(data, "A.USR"));
  }
}

// The user id becomes the name of the presence file, as in A.USR. An id such as "../X" would
// therefore point outside the data folder, and a USERS row called ADMINISTRATOR would share the
// administrator's file name.
TEST(RefusedLogon, UserIdsThatAreNoPlainFileNamesOrImpersonateTheAdministrator) {
  Server server;
  server.AddUser("a", "pw");
  {
    // Rows the administration tool would refuse, written straight into the table.
    platform::xbase::Table users;
    // The index is opened along with the table so that the appended rows enter it; the logon lists
    // users in index order. The enclosing block ends the exclusive use before the logons below
    // open the same table.
    users.Open((server.Folder() / "USERS.DBF").string(), platform::xbase::OpenMode::Exclusive);
    users.OpenIndex((server.Folder() / "USERS.NTX").string());
    users.First();
    // The only row so far is that of a, and its stored password is reused for the three new rows.
    const std::string stored = users.GetFieldAsString("PASSWORD");
    for (const char* id : {"../X", "ADMINISTRATOR", "A.B"}) {
      users.AppendBlank();
      users.SetFieldAsString("USERID", id);
      users.SetFieldAsString("PASSWORD", stored);
      users.Post();
    }
  }
  TempFolder data;
  for (const char* id : {"../X", "ADMINISTRATOR", "A.B"}) {
    Logon logon(server, PathOf(data), id);
    // The row of the USERS table, also where entry 0 carries the same text.
    const auto& users = logon.Session->Users();
    // The search starts at 1 because entry 0 is the built-in administrator. For the id
    // ADMINISTRATOR both entries show the same text, and the one from the table is wanted here.
    for (int i = 1; i < static_cast<int>(users.size()); ++i)
      if (users[static_cast<std::size_t>(i)].Text == id) logon.Session->UserComboBoxChange(i);
    ASSERT_GT(logon.Session->SelectedIndex(), 0) << id;
    EXPECT_FALSE(logon.Ok("pw")) << id;
    EXPECT_TRUE(logon.LastMessage().startsWith(QString("User ") + id + " cannot log on")) << id;
  }
  EXPECT_TRUE(std::filesystem::is_empty(data.Path()));
}

TEST(AdministratorPassword, OnlyEntryZeroWritesItsNewPasswordIntoTheAdminTable) {
  Server server;
  // This id shares its first eleven letters with ADMINISTRATOR, so a comparison of just the
  // beginning would take the user for the administrator. The bytes of ADMIN.DBF must stay the same
  // after its logon.
  server.AddUser("ADMINISTRAT1", "pw");
  TempFolder data;
  const std::string adminBefore = velcor::testing::ReadFileBytes(server.Folder() / "ADMIN.DBF");

  Logon user(server, PathOf(data), "ADMINISTRAT1");
  EXPECT_FALSE(user.Session->Controls().NewPasswordVisible);
  ASSERT_TRUE(user.Ok("pw"));
  EXPECT_EQ(velcor::testing::ReadFileBytes(server.Folder() / "ADMIN.DBF"), adminBefore);
  user.Library.ReleaseLogonFiles();

  Logon administrator(server, PathOf(data), "ADMINISTRATOR");
  // The new password applies to the entry at once: before anything is written, "boss" is already
  // refused and "fresh" accepted.
  administrator.Session->SelectedUser()->SetPassword("fresh");
  EXPECT_FALSE(administrator.Ok("boss"));
  ASSERT_TRUE(administrator.Ok("fresh"));
  // The next logon is for the same user in the same folder and would be refused as already
  // connected if this presence file were still held.
  administrator.Library.ReleaseLogonFiles();

  // A new session reads the tables afresh, so its success shows that the password reached the
  // table and not just the entry in memory.
  Logon again(server, PathOf(data), "ADMINISTRATOR");
  EXPECT_TRUE(again.Ok("fresh"));
}

TEST(CopyInstruction, CarriesBothDirectoriesAndTheCodeOfTheStartAndOverwriteChoice) {
  Server server;
  server.AddUser("a", "pw");
  TempFolder data;
  const int kNoQuestion = 0;
  // Without a question, or after Yes, the code is 1 with start and 0 without. After No it is 2
  // with start and -1 without. Cancel in the question or in the copy dialog ends the logon
  // attempt, marked by nullptr.
  const struct {
    bool dialogOk;
    bool start;
    bool databasesThere;
    int answer;
    const char* code;  // nullptr: the logon stays
  } cases[] = {
      {true, true, false, kNoQuestion, "1"},
      {true, true, true, platform::ui::IdYes, "1"},
      {true, true, true, platform::ui::IdNo, "2"},
      {true, false, false, kNoQuestion, "0"},
      {true, false, true, platform::ui::IdNo, "-1"},
      {true, true, true, platform::ui::IdCancel, nullptr},
      {false, true, false, kNoQuestion, nullptr},
  };
  for (const auto& c : cases) {
    TempFolder program, working;
    // This file in the working directory is what brings up the overwrite question; the rows
    // without it expect no message at all.
    if (c.databasesThere) working.Write("VelcorData.MDB", "");
    Logon logon(server, PathOf(data), "A", true, PathOf(program) + "/");
    logon.Session->SetCopyServerDbChecked(true);
    // Takes the place of the copy dialog; an empty optional means that the user cancelled it. The
    // lambda refers to the loop's locals, which outlive the Ok call that runs it.
    logon.Session->RunCopyDialog = [&](const QString& userId) -> std::optional<CopyServerChoice> {
      EXPECT_EQ(userId, "A");
      if (!c.dialogOk) return std::nullopt;
      return CopyServerChoice{"S:\\server", PathOf(working), c.start};
    };
    // The answer has to be queued before Ok, because the question comes up during that call.
    if (c.answer != kNoQuestion) logon.Messages.Answer(c.answer);

    const bool loggedOn = logon.Ok("pw");
    // The index of the row, got from its address; this works because the loop variable is a
    // reference into the array. For the third row it is "2".
    const std::string label = std::to_string(&c - cases);
    EXPECT_EQ(loggedOn, c.code != nullptr) << label;
    EXPECT_EQ(logon.Messages.Count(), c.answer == kNoQuestion ? 0u : 1u) << label;
    if (c.code)
      EXPECT_EQ(logon.Library.CopyInstruction, "S:\\server," + PathOf(working) + "," + c.code) << label;
    else
      EXPECT_FALSE(Exists(program, "A.USR")) << label;
  }
}

TEST(LoadUsers, ALocationWhoseTablesFailToOpenEmptiesTheListUntilAGoodOneIsLoaded) {
  Server server, other;
  server.AddUser("a", "pw");
  other.AddUser("b", "pw");
  TempFolder data, broken;
  // USERS.DBF without ADMIN.DBF makes the location look like a server, so loading starts and then
  // fails. That is the difference from a folder with no tables.
  broken.Write("USERS.DBF", velcor::testing::ReadFileBytes(server.Folder() / "USERS.DBF"));  // no ADMIN.DBF
  Logon logon(server, PathOf(data), "a");
  ASSERT_TRUE(logon.Session->Controls().OkEnabled);

  logon.Session->ServerLocationEditChange(PathOf(broken));
  EXPECT_EQ(logon.Messages.Count(), 1u);
  EXPECT_EQ(logon.Messages.Last().kind, platform::ui::MessageKind::Error);
  EXPECT_TRUE(logon.Session->Users().empty());
  const LogonControls& controls = logon.Session->Controls();
  EXPECT_FALSE(controls.UserListEnabled || controls.PasswordEnabled || controls.NewPasswordEnabled || controls.OkEnabled);
  EXPECT_FALSE(logon.Ok("pw"));

  // Another server, then the broken one's text again, then the first: each loads its own list.
  logon.Session->ServerLocationEditChange(other.Path());
  ASSERT_EQ(logon.Session->Users().size(), 2u);
  EXPECT_EQ(logon.Session->Users()[1].Text, "B");
  logon.Session->ServerLocationEditChange(PathOf(broken));
  EXPECT_TRUE(logon.Session->Users().empty());
  logon.Session->ServerLocationEditChange(server.Path());
  ASSERT_EQ(logon.Session->Users().size(), 2u);
  EXPECT_EQ(logon.Session->Users()[1].Text, "A");
}
