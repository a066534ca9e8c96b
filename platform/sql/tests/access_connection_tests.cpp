// The Access database file: found by name in any letter case, refused with a clear
// message when it is missing or is not an SQLite database, re-pointed by folder,
// and written in transactions.
#include <QFile>

#include "access_fixture.h"
#include "platform/sql/access_data_connections.h"
#include "platform/sql/sql_error.h"

using namespace platform::sql;
using platform::sql::test::AccessFixture;
using platform::sql::test::PathText;

namespace {

// The message and Jet number of the open's error; empty and 0 when it opened.
std::pair<QString, int> OpenError(AccessConnection& connection) {
  // Turns the exception into a value, so that a test can check message, code and the state of the
  // connection after one attempt.
  try {
    connection.Open();
  } catch (const SqlError& error) {
    return {error.Message(), error.Code()};
  }
  return {};
}

}  // namespace

// SQLite by default creates a file that does not exist, so the test also looks at the folder after
// the failed open.
TEST(AccessConnection, AMissingFileIsNotCreated) {
  velcor::testing::TempFolder folder("velcor-sql");
  AccessConnection connection("ADOVelcorConnection");
  connection.SetDatabasePath(PathText(folder / "VelcorData.mdb"));
  const auto [message, code] = OpenError(connection);
  EXPECT_TRUE(message.contains("VelcorData.mdb")) << message.toStdString();
  EXPECT_EQ(code, 3024);
  EXPECT_FALSE(connection.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(folder / "VelcorData.mdb"));
}

TEST(AccessConnection, AJetFileIsRefusedByNameAndLeftUntouched) {
  velcor::testing::TempFolder folder("velcor-sql");
  // The length 20 is given because the text holds zero bytes: 4 bytes, 15 letters and spaces, and
  // 1 closing zero. Without it the string would end at the first zero and be empty. The filler
  // brings the file to 2048 bytes.
  const std::string jet = std::string("\x00\x01\x00\x00Standard Jet DB\x00", 20) + std::string(2028, '\x7f');
  folder.Write("VelcorData.mdb", jet);
  AccessConnection connection;
  connection.SetDatabasePath(PathText(folder / "VelcorData.mdb"));
  const auto [message, code] = OpenError(connection);
  EXPECT_EQ(code, 3343);
  EXPECT_TRUE(message.contains(PathText(folder / "VelcorData.mdb"))) << message.toStdString();
  EXPECT_TRUE(message.contains("not an SQLite 3 database")) << message.toStdString();
  // Compared byte for byte, so even a small write to the refused file would fail the test.
  EXPECT_EQ(folder.Read("VelcorData.mdb"), jet);
}

TEST(AccessConnection, TheFileIsFoundInAnyLetterCaseAndReachedThroughABackslashPath) {
  velcor::testing::TempFolder folder("velcor-sql");
  // Created with the extension in upper case, while the connection string below asks for it in
  // lower case and with backslashes.
  AccessConnection::CreateDatabase(PathText(folder / "VelcorData.MDB"));
  AccessConnection connection;
  connection.SetConnectionString(
      AccessConnection::JetConnectionString(PathText(folder.Path()).replace('/', '\\') + "\\VelcorData.mdb"));
  EXPECT_EQ(OpenError(connection).second, 0);
  EXPECT_TRUE(connection.IsOpen());
}

TEST_F(AccessFixture, ReopeningInAnotherFolderKeepsTheFileName) {
  InsertLoad("2", "Here", 1.0);
  velcor::testing::TempFolder other("velcor-sql");
  AccessConnection::CreateDatabase(PathText(other / "VelcorData.mdb"));
  connection.SetFolder(PathText(other.Path()));
  // There is no Open call here: SetFolder on an open connection must itself open the file in the
  // new folder.
  EXPECT_TRUE(connection.IsOpen());
  EXPECT_EQ(connection.DatabasePath(), PathText(other / "VelcorData.mdb"));
  // Succeeds because the new database has no such table yet; the 0 rows below then show that the
  // reads go to the other file.
  Run("CREATE TABLE LOADWIN (KEYLOAD CHAR(10))");
  EXPECT_EQ(Select("select * from LOADWIN").RecordCount(), 0);
  // Goes back with a trailing slash, which must not upset the path; the first row is still there.
  connection.SetFolder(PathText(folder.Path()) + "/");
  EXPECT_EQ(Select("select * from LOADWIN").AsString("TITLE"), "Here");
}

TEST(AccessDataConnections, TheThreeConnectionsNameTheirFilesInTheirFolders) {
  AccessDataConnections connections;
  // One folder ends in a slash and the other does not; both must give a path with a single
  // separator. The test checks the paths and opens no file.
  connections.SetFolders("/data/folder/", "/program");
  EXPECT_EQ(connections.ADOVelcorConnection.DatabasePath(), "/data/folder/VelcorData.mdb");
  EXPECT_EQ(connections.ADOVelcorConnection2.DatabasePath(), "/data/folder/VelcorData.mdb");
  EXPECT_EQ(connections.ADOSystemConnection.DatabasePath(), "/program/SystemData.mdb");
  EXPECT_EQ(connections.ADOSystemConnection.Name(), "ADOSystemConnection");
}

TEST_F(AccessFixture, ATransactionRolledBackAfterAFailureLeavesNoTrace) {
  InsertLoad("2", "Kept", 1.0);
  connection.BeginTransaction();
  InsertLoad("3", "First of the save", 2.0);
  Run("update LOADWIN set TITLE = 'Changed'");
  // The failed statement comes after an insert and an update that worked, so the rollback has real
  // changes to undo.
  EXPECT_THROW(Run("insert into NOSUCHTABLE values (1)"), SqlError);
  connection.RollbackTransaction();
  const RowSet rows = Select("select * from LOADWIN");
  // One row with its old title proves both undone: the insert of "3" and the update, which had
  // changed each row.
  ASSERT_EQ(rows.RecordCount(), 1);
  EXPECT_EQ(rows.AsString("TITLE"), "Kept");

  // A second transaction on the same connection shows that the rollback left it usable. The count
  // of 2 is the kept row and the committed one.
  connection.BeginTransaction();
  InsertLoad("4", "Committed", 4.0);
  connection.CommitTransaction();
  EXPECT_EQ(Select("select * from LOADWIN").RecordCount(), 2);
}

TEST_F(AccessFixture, AWriteOnOneConnectionIsSeenThroughAnotherOnTheSameFile) {
  AccessConnection second("ADOVelcorConnection2");
  second.SetDatabasePath(connection.DatabasePath());
  // Opened before the row is written, so the second connection has to notice a change made after
  // its own opening.
  second.Open();
  InsertLoad("2", "Shared", 1.0);
  AccessCommand command(second);
  command.SetText("select TITLE from LOADWIN");
  EXPECT_EQ(command.Query().AsString(0), "Shared");
}
