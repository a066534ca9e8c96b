// The entry points as the main program calls them: its buffers, the outputs
// of a logon and of a cancel, and the held files it takes over.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "libs/dormikal/dormikal.h"
#include "libs/dormikal/logon_dialog.h"
#include "libs/dormikal/tests/logon_fixture.h"
#include "platform/os/files.h"
#include "platform/os/held_files.h"

using namespace dormikal;
using namespace dormikal::testing;
using velcor::testing::TempFolder;

namespace {

// A caller's buffer with a guard area behind it that no output may touch.
struct Buffer {
  // Sixteen '#' follow the usable size. For size 24 and the text "a", the bytes are 'a', a zero
  // and 38 '#', of which the last 16 are the guard. The text must be shorter than size, or it
  // would run into the guard itself.
  explicit Buffer(std::size_t size, const std::string& text = {}) : size(size), bytes(size + 16, '#') {
    std::memcpy(bytes.data(), text.c_str(), text.size() + 1);
    pointer = bytes.data();
  }
  std::string Text() const { return std::string(bytes.data()); }
  bool GuardIntact() const { return bytes.substr(size) == std::string(16, '#'); }
  // pointer leads into this object's own bytes, so a copy would still point at the original.
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  std::size_t size;
  std::string bytes;
  // The library gets the address of this pointer and may turn it elsewhere, as a cancel does with
  // the rights.
  char* pointer;
};

// The main program's call, with a dialog that types a password and presses Ok (or Cancel).
struct MainProgramCall {
  MainProgramCall(const QString& location, const QString& userId)
      : serverLocation(204, location.toStdString()), userIdBuffer(24, userId.toStdString()),
        rights(201, std::string(200, ' ')), administratorId(24), copyInstruction(601) {}

  // typedLocation: what the user types into the location field once the dialog shows.
  int Run(const QString& dataFolder, const QString& password, const QString& typedLocation = {}) {
    // The installed dialog is global, so the previous one is kept and put back after the call. The
    // lambda may capture by reference because it runs inside ShowLogonDialog.
    auto previous = InstallLogonDialog([&](LogonSession& session) {
      // FormShow comes first, so a typed location replaces the start location as it would under a
      // user's hands.
      session.FormShow();
      if (!typedLocation.isEmpty()) session.ServerLocationEditChange(typedLocation);
      session.SetPasswordText(password);
      // An empty password stands for Cancel: Ok is then not pressed at all.
      return !password.isEmpty() && session.OkButtonClick();
    });
    const int result = ShowLogonDialog(0, dataFolder.toUtf8().constData(), &serverLocation.pointer,
                                       &userIdBuffer.pointer, &rights.pointer, &administratorId.pointer,
                                       &copyInstruction.pointer, &copyFlag);
    InstallLogonDialog(previous);
    return result;
  }

  platform::ui::MessageAnswerer messages;
  Buffer serverLocation, userIdBuffer, rights, administratorId, copyInstruction;
  bool copyFlag = false;
};

}  // namespace

TEST(ShowLogonDialog, CopiesTheOutputsAndKeepsThePresenceFileHeldForTheMainProgram) {
  Server server;
  // b is added before a, yet the list below reads A then B, with both ids in upper case.
  server.AddUser("b").AddUser("a", "pw").Grant(1, "a", "CABLES", "1");
  TempFolder data;
  MainProgramCall call(server.Path(), "a");
  // A completed logon returns -1 and a cancel returns 0.
  ASSERT_EQ(call.Run(PathOf(data), "pw"), -1);
  EXPECT_EQ(call.serverLocation.Text(), server.Path().toStdString());
  EXPECT_EQ(call.userIdBuffer.Text(), "A");
  // Once one right is granted, the other databases are listed with level 0.
  EXPECT_EQ(call.rights.Text(), "STUDYHED,0|CABLES,1|LOADWIN,0|SHAPEWIN,0|DUCTBANK,0|HEATLIB,0|");
  EXPECT_EQ(call.administratorId.Text(), "ADMINISTRATOR");
  EXPECT_EQ(call.copyInstruction.Text(), "");
  EXPECT_EQ(GetAccessRightOfDatabase("CABLES", call.rights.pointer), 1);

  char users[1024];
  char* usersSlot = users;
  GetAllUsersInfo(&usersSlot);
  EXPECT_STREQ(users, "ADMINISTRATOR|A|B");

  // The main program holds the presence file itself, then lets the library go.
  const std::string presence = PathOf(data, "A.USR").toStdString();
  EXPECT_TRUE(platform::os::IsFileHeld(presence));
  // The program takes its own hold before the library lets go, so the presence file is held
  // without a gap.
  platform::os::HeldFile taken = platform::os::HeldFile::Hold(presence, platform::os::HoldMode::OpenExisting);
  ASSERT_TRUE(taken.IsHeld());
  ReleaseLogonFiles();
  EXPECT_TRUE(platform::os::IsFileHeld(presence));
  taken.Release();
  EXPECT_TRUE(platform::os::DeleteFile(presence));
}

TEST(ShowLogonDialog, CancelPointsTheRightsAtAnEmptyTextAndWritesNoBuffer) {
  Server server;
  server.AddUser("a", "pw");
  TempFolder data;
  MainProgramCall call(server.Path(), "a");
  // The original pointer is kept because the cancel replaces the one in call.rights.
  char* const rightsBuffer = call.rights.pointer;
  EXPECT_EQ(call.Run(PathOf(data), ""), 0);
  EXPECT_NE(call.rights.pointer, rightsBuffer);
  EXPECT_STREQ(call.rights.pointer, "");
  // Text() reads the bytes and not the redirected pointer, so it shows that the caller's buffer
  // kept its blanks.
  EXPECT_EQ(call.rights.Text(), std::string(200, ' '));
  EXPECT_EQ(call.userIdBuffer.Text(), "a");
  EXPECT_FALSE(std::filesystem::exists(data / "A.USR"));
}

TEST(ShowLogonDialog, NoOutputOverrunsItsBuffer) {
  // A location longer than its buffer, of two-byte characters.
  TempFolder deep;
  // Joining an empty name adds a closing separator, so the letters appended next form a new folder
  // name.
  std::string folder = (deep.Path() / "").string();
  while (folder.size() < 230) folder += "\xC3\xA9";
  std::filesystem::create_directories(folder);
  Server server;
  server.AddUser("a", "pw");
  for (const char* table :
       {"ADMIN.DBF", "USERS.DBF", "USERS.NTX", "ACCESS.DBF", "ACCESS.NTX", "COMMONDB.DBF", "COMMONEX.DBF"})
    std::filesystem::copy_file(server.Folder() / table, std::filesystem::path(folder) / table);

  TempFolder data;
  // The long path would not fit the Buffer either, so the call starts with an empty location and
  // the path is typed in the dialog.
  MainProgramCall call("", "a");
  ASSERT_EQ(call.Run(PathOf(data), "pw", QString::fromStdString(folder)), -1);
  const std::string written = call.serverLocation.Text();
  EXPECT_TRUE(call.serverLocation.GuardIntact());
  // At most 203 bytes, cut before a character that would not fit whole.
  size_t whole = 203;
  while ((static_cast<unsigned char>(folder[whole]) & 0xC0) == 0x80) --whole;
  // whole ends on the first byte left out. If byte 203 is the second half of a character, the loop
  // steps back to its first half at 202, and 202 bytes are expected.
  EXPECT_EQ(written.size(), whole);
  EXPECT_EQ(folder.compare(0, written.size(), written), 0);
  for (const Buffer* buffer : {&call.userIdBuffer, &call.rights, &call.administratorId, &call.copyInstruction})
    EXPECT_TRUE(buffer->GuardIntact());
  ReleaseLogonFiles();
}

TEST(GetAllUsersInfo, ALongListEndsAtItsLastWholeId) {
  Server server;
  // "USER" and eleven digits make 15 characters, as in USER00000000007, and 16 with the bar.
  for (int i = 0; i < 70; ++i) server.AddUser(QString("USER%1").arg(i, 11, 10, QChar('0')));
  TempFolder data;
  MainProgramCall call(server.Path(), "NOBODY");
  // NOBODY is not a user and the dialog is cancelled; the list of users is there all the same.
  EXPECT_EQ(call.Run(PathOf(data), ""), 0);

  Buffer users(1024);
  GetAllUsersInfo(&users.pointer);
  const std::string list = users.Text();
  EXPECT_TRUE(users.GuardIntact());
  // "ADMINISTRATOR" then 16 characters per id: 63 whole ids fit in 1023 characters.
  EXPECT_EQ(list.size(), 13u + 63u * 16u);
  // Numbering starts at 0, so the 63rd id is 62. The list is 1021 characters long, and one more id
  // would need 1037.
  EXPECT_EQ(list.substr(list.size() - 16), "|USER00000000062");
}

TEST(ShowLogonDialog, AFailureInsideTheDialogEndsAsACancelWithItsMessage) {
  Server server;
  server.AddUser("a", "pw");
  // The index is spoilt after the users were written, so the failure arises when the dialog opens
  // the tables.
  velcor::testing::WriteFileBytes(server.Folder() / "USERS.NTX", std::string(600, 'x'));
  TempFolder data;
  MainProgramCall call(server.Path(), "a");
  EXPECT_EQ(call.Run(PathOf(data), "pw"), 0);
  EXPECT_STREQ(call.rights.pointer, "");
  ASSERT_EQ(call.messages.Count(), 1u);
  EXPECT_EQ(call.messages.Last().kind, platform::ui::MessageKind::Error);
}
