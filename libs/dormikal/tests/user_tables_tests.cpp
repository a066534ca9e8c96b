// The data module over the tables the administration tool wrote.
#include <gtest/gtest.h>

#include <filesystem>

#include "libs/dormikal/data_module.h"
#include "libs/dormikal/tests/logon_fixture.h"
#include "platform/xbase/table.h"

using namespace dormikal;
using namespace dormikal::testing;

// The two index files are deleted first, so OpenTables has to build them, and the tables must
// still end up shared.
TEST(TData, BuildsAMissingIndexThenKeepsTheTablesSharedAndReadsInIndexOrder) {
  Server server;
  server.AddUser("b").AddUser("a").Grant(1, "a", "CABLES", "1");
  for (const char* index : {"USERS.NTX", "ACCESS.NTX"}) std::filesystem::remove(server.Folder() / index);

  TData data;
  data.OpenTables(server.Path());
  EXPECT_TRUE(std::filesystem::exists(server.Folder() / "USERS.NTX"));
  EXPECT_TRUE(std::filesystem::exists(server.Folder() / "ACCESS.NTX"));
  EXPECT_FALSE(data.UsersTable.Exclusive());

  // Sharing is tested from a real second process: its open succeeds while this one has the table
  // open, and it sees both users.
  SecondProcess other([path = (server.Folder() / "USERS.DBF").string()] {
    platform::xbase::Table users;
    users.Open(path, platform::xbase::OpenMode::Shared);
    return users.RecCount() == 2;
  });
  EXPECT_TRUE(other.Succeeded());

  data.UsersTable.First();
  EXPECT_EQ(data.UsersTable.GetFieldAsString("USERID"), "a");
  // The key holds the number, then the user id in upper case with trailing blanks, although Grant
  // was passed a lower-case "a".
  EXPECT_TRUE(data.AccessTable.Seek("1 A              "));
  EXPECT_EQ(data.AccessTable.GetFieldAsString("DBNAME"), "CABLES");
}
