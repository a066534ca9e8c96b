// Tables of an Access database (an SQLite file) named by the update script.
#include <gtest/gtest.h>

#include <QVariant>
#include <string>
#include <vector>

#include "libs/ploniket/dao_routines.h"
#include "libs/ploniket/tests/update_fixture.h"
#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "platform/sql/access_schema.h"
#include "platform/sql/access_table.h"

namespace ploniket::testing {
namespace {

using platform::sql::AccessField;
using platform::sql::AccessFieldType;
using Row = std::vector<QVariant>;

// The real rebuild; the confirmation is the only step answered here.
class AccessEngine : public UpdDbfEngine {
 public:
  AccessEngine(UpdateRunOwner& owner, int backup) : UpdDbfEngine(owner, 4, 0, 0, backup) {}

 protected:
  int confirmUpdate(const std::string&, float, float, int, int&) override { return 1; }
};

// The order matters: rows are written and checked by position, so PRICE is index 2 and a field
// added at the end starts at 3.
const QList<AccessField> kStudyFields = {
    {"IDSTUDY", {AccessFieldType::Long, 0, false}},
    {"NAME", {AccessFieldType::Text, 50, true}},
    {"PRICE", {AccessFieldType::Currency, 0, false}},
};

class AccessTableTest : public UpdateTest {
 protected:
  std::string DatabasePath() const { return (data_ / "VelcorData.mdb").string(); }

  // The database file is created when it is missing, so a second call adds its table to the same
  // file. Values go in by position, and a row has to follow the order of the fields.
  void WriteDatabase(const QList<AccessField>& fields, const std::vector<Row>& rows,
                     const QString& table = "STUDYHED") const {
    if (!std::filesystem::exists(DatabasePath()))
      platform::sql::AccessConnection::CreateDatabase(QString::fromStdString(DatabasePath()));
    platform::sql::AccessConnection connection;
    connection.SetDatabasePath(QString::fromStdString(DatabasePath()));
    connection.Open();
    platform::sql::CreateTable(connection, table, fields);
    platform::sql::AccessTable rows_(connection);
    rows_.SetTableName(table);
    rows_.Open();
    for (const Row& row : rows) {
      rows_.Append();
      for (std::size_t at = 0; at < row.size(); ++at) rows_.SetField(static_cast<int>(at), row[at]);
      rows_.Post();
    }
  }
  // OTHER is named by no script line; it is there to show what a rebuild of STUDYHED does to its
  // neighbours.
  void WriteStudies() const {
    WriteDatabase(kStudyFields, {{1, "Alpha", 12.5}, {2, "Beta", 3.25}});
    WriteDatabase({{"CODE", {AccessFieldType::Text, 10, false}}}, {{"x"}}, "OTHER");
  }

  struct Contents {
    QStringList tables;
    QList<AccessField> fields;
    std::vector<Row> rows;
    // Fields count as equal by name, type and size; the third value of a declaration is not
    // compared. Table names, fields and rows are compared in order, which is why Read sorts the
    // names.
    bool operator==(const Contents& other) const {
      if (tables != other.tables || rows != other.rows || fields.size() != other.fields.size()) return false;
      for (qsizetype at = 0; at < fields.size(); ++at)
        if (fields[at].name != other.fields[at].name ||
            fields[at].declaration.type != other.fields[at].declaration.type ||
            fields[at].declaration.size != other.fields[at].declaration.size)
          return false;
      return true;
    }
  };
  Contents Read(const QString& table = "STUDYHED") const {
    platform::sql::AccessConnection connection;
    connection.SetDatabasePath(QString::fromStdString(DatabasePath()));
    connection.Open();
    Contents contents;
    contents.tables = platform::sql::TableNames(connection);
    contents.tables.sort();
    // For a table that does not exist the list of names is still filled, with no fields and no
    // rows.
    if (!platform::sql::TableExists(connection, table)) return contents;
    contents.fields = platform::sql::TableFields(connection, table);
    platform::sql::AccessTable rows(connection);
    rows.SetTableName(table);
    rows.Open();
    for (rows.Rows().First(); !rows.Rows().Eof(); rows.Rows().MoveBy(1)) {
      Row row;
      for (int at = 0; at < rows.Rows().FieldCount(); ++at) row.push_back(rows.Rows().Value(at));
      contents.rows.push_back(row);
    }
    return contents;
  }

  // Each run gets a new engine, so a second run finds the first one's work in the database and not
  // in engine members.
  int RunAccess(int backup, std::vector<std::string>& results) {
    AccessEngine engine(owner_, backup);
    engine.SetVersionFileName("dbf.ver");
    engine.SetScriptPath(ScriptPath());
    return engine.updateDirectory(DataFolder(), 0, 4.2f, results);
  }
  // The numbers are the text ids that ShowComposedMessage puts into the request, in the order in
  // which the answerer lists the boxes.
  std::vector<int> MessageNumbers() const {
    std::vector<int> numbers;
    for (const auto& message : answerer_.Messages()) numbers.push_back(message.number);
    return numbers;
  }
};

TEST_F(AccessTableTest, FieldsAreDescribedFromTheirDeclaredTypes) {
  WriteStudies();
  AccessEngine engine(owner_, 0);
  ASSERT_EQ(engine.openTable(DatabasePath(), "STUDYHED"), 1);
  // The parts are name, type letter, length, decimals and the declaration's flag: NAME alone has
  // the flag set and ends in 1. Currency gets R, apart from the N of a whole number.
  EXPECT_EQ(engine.descriptions(), (std::vector<std::string>{"IDSTUDY,N,0,0,0", "NAME,C,50,0,1", "PRICE,R,0,0,0"}));
  EXPECT_EQ(engine.openTable(DatabasePath(), "MISSING"), 0);
}

TEST_F(AccessTableTest, CurrencyLineWithItsAttributesChangesNothing) {
  WriteStudies();
  const Contents before = Read();
  // A line holds database and table, version, field, new name, type, length and decimals, then
  // optionally operation, position and default. This one repeats what PRICE already is.
  WriteScript("VelcorData.mdb;STUDYHED,5,PRICE,\"\",CURRENCY,0,0\n");
  std::vector<std::string> results;
  // 1 says that the folder run completed, not that a table changed; the empty results tell that
  // nothing was rebuilt.
  EXPECT_EQ(RunAccess(0, results), 1);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(Read(), before);
  EXPECT_EQ(answerer_.Count(), 0u);
}

TEST_F(AccessTableTest, AddedFieldsTakeTheirDefaultsAndTheOthersKeepTypesAndValues) {
  WriteStudies();
  // Position 0 puts each field at the end, so ACTIVE, ARCHIVED and LABEL become indexes 3, 4 and
  // 5. The defaults cover both boolean words and a copy from another field of the same record.
  WriteScript(
      "VelcorData.mdb;STUDYHED,5,ACTIVE,\"\",BOOLEAN,0,0,+,0,yes\n"
      "VelcorData.mdb;STUDYHED,5,ARCHIVED,\"\",BOOLEAN,0,0,+,0,no\n"
      "VelcorData.mdb;STUDYHED,5,LABEL,\"\",TEXT,50,0,+,0,@NAME\n");
  std::vector<std::string> results;
  EXPECT_EQ(RunAccess(0, results), 1);
  // Results come in pairs, an outcome code followed by the database path, a comma and the table.
  EXPECT_EQ(results, (std::vector<std::string>{"OK_DAO", DatabasePath() + ",STUDYHED"}));
  const Contents after = Read();
  // With backup 0 neither a backup nor a temporary table may remain beside the two originals.
  EXPECT_EQ(after.tables, (QStringList{"OTHER", "STUDYHED"}));
  ASSERT_EQ(after.fields.size(), 6);
  EXPECT_EQ(after.fields[2].declaration.type, AccessFieldType::Currency);
  EXPECT_EQ(after.fields[3].declaration.type, AccessFieldType::Boolean);
  ASSERT_EQ(after.rows.size(), 2u);
  for (const Row& row : after.rows) {
    EXPECT_TRUE(row[3].toBool());
    EXPECT_FALSE(row[4].toBool());
    EXPECT_EQ(row[5], row[1]);
  }
  EXPECT_EQ(after.rows[0][2].toDouble(), 12.5);
  EXPECT_EQ(after.rows[1][1].toString(), "Beta");
  EXPECT_EQ(answerer_.Count(), 0u);
}

TEST_F(AccessTableTest, ValueThatCannotBeStoredLeavesTheDatabaseAsItWas) {
  WriteStudies();
  const Contents before = Read();
  // NAME shrinks to 3 characters, while "Alpha" has 5 and "Beta" 4, so the copy fails on the
  // stored data.
  WriteScript("VelcorData.mdb;STUDYHED,5,NAME,\"\",TEXT,3,0\n");
  std::vector<std::string> results;
  // A table that fails does not fail the folder run: the return stays 1 and the failure shows in
  // the results and the message.
  EXPECT_EQ(RunAccess(0, results), 1);
  EXPECT_EQ(results, (std::vector<std::string>{"ERR_COPY", DatabasePath() + ",STUDYHED"}));
  EXPECT_EQ(MessageNumbers(), std::vector<int>{1640});
  EXPECT_EQ(Read(), before);  // no temporary table left either
}

TEST_F(AccessTableTest, SecondBackupReplacesTheFirstAndOtherTablesStayUntouched) {
  WriteStudies();
  const Contents other = Read("OTHER");
  // The second line names a table that does not exist and the third a database that does not
  // exist. Both are passed over without a result or a message, and the missing database must not
  // be created by the attempt to open it.
  WriteScript(
      "VelcorData.mdb;STUDYHED,5,NOTE,\"\",TEXT,20,0,+\n"
      "VelcorData.mdb;MISSING,5,NOTE,\"\",TEXT,20,0,+\n"
      "Absent.mdb;STUDYHED,5,NOTE,\"\",TEXT,20,0,+\n");
  std::vector<std::string> results;
  EXPECT_EQ(RunAccess(1, results), 1);
  EXPECT_EQ(results, (std::vector<std::string>{"OK_DAO", DatabasePath() + ",STUDYHED"}));
  EXPECT_EQ(Read("STUDYHED_BAK").fields.size(), 3);

  WriteScript("VelcorData.mdb;STUDYHED,6,MORE,\"\",TEXT,20,0,+\n");
  // The same vector is passed again and must hold the second run's pair alone afterwards.
  EXPECT_EQ(RunAccess(1, results), 1);
  EXPECT_EQ(results, (std::vector<std::string>{"OK_DAO", DatabasePath() + ",STUDYHED"}));
  // The three original fields and NOTE make 4; the live table has MORE as well, hence 5 below.
  EXPECT_EQ(Read("STUDYHED_BAK").fields.size(), 4);  // the first rebuild's table
  EXPECT_EQ(Read().fields.size(), 5);
  EXPECT_EQ(Read().tables, (QStringList{"OTHER", "STUDYHED", "STUDYHED_BAK"}));
  EXPECT_EQ(Read("OTHER").rows, other.rows);
  EXPECT_EQ(Read("OTHER").fields.size(), other.fields.size());
  EXPECT_FALSE(std::filesystem::exists(data_ / "Absent.mdb"));
  EXPECT_EQ(answerer_.Count(), 0u);
}

TEST_F(AccessTableTest, BackupThatCannotBeMadeLeavesTheDatabaseAsItWas) {
  WriteStudies();
  {
    // Something else holds the backup's name.
    platform::sql::AccessConnection connection;
    connection.SetDatabasePath(QString::fromStdString(DatabasePath()));
    connection.Open();
    platform::sql::AccessCommand command(connection);
    // A view is used because a table of this name would simply be replaced, as a second backup
    // replaces the first.
    command.SetText("CREATE VIEW STUDYHED_BAK AS SELECT * FROM OTHER");
    command.Execute();
  }
  const Contents before = Read();
  WriteScript("VelcorData.mdb;STUDYHED,5,NOTE,\"\",TEXT,20,0,+\n");
  std::vector<std::string> results;
  EXPECT_EQ(RunAccess(1, results), 1);
  EXPECT_EQ(results, (std::vector<std::string>{"ERR_REN_DAO", DatabasePath() + ",STUDYHED"}));
  EXPECT_EQ(MessageNumbers(), std::vector<int>{1631});
  // The old table must be back under its own name with its rows, and the table list unchanged,
  // after the backup step has failed.
  EXPECT_EQ(Read(), before);
}

TEST_F(AccessTableTest, DatabaseThatCannotBeOpenedStopsTheRun) {
  // The explicit length of 19 keeps the zero bytes; built from the bare literal, the string would
  // end before its first character. The content is no SQLite file, so the database exists but
  // cannot be opened.
  data_.Write("VelcorData.mdb", std::string("\0\1\0\0Standard Jet DB", 19));
  WriteScript("VelcorData.mdb;STUDYHED,5,NOTE,\"\",TEXT,20,0,+\n");
  std::vector<std::string> results;
  // Unlike a missing database or a failed table, this ends the run with 0 and leaves no result
  // pair.
  EXPECT_EQ(RunAccess(0, results), 0);
  EXPECT_EQ(MessageNumbers(), std::vector<int>{1633});
  EXPECT_TRUE(results.empty());
}

TEST_F(AccessTableTest, RecordTheDatabaseRefusesIsAFailure) {
  platform::sql::AccessConnection::CreateDatabase(QString::fromStdString(DatabasePath()));
  {
    platform::sql::AccessConnection connection;
    connection.SetDatabasePath(QString::fromStdString(DatabasePath()));
    connection.Open();
    platform::sql::AccessCommand command(connection);
    // The constraint lives in the database itself, so the refusal comes from there and not from a
    // check of type or length.
    command.SetText("CREATE TABLE SMALL (N INTEGER CHECK (N < 5))");
    command.Execute();
  }
  DaoRoutines dao;
  ASSERT_EQ(dao.openDatabase(DatabasePath(), true), 1);
  const auto recordset = dao.openRecordset("SMALL");
  ASSERT_TRUE(recordset);
  ASSERT_EQ(dao.addRecord(*recordset), 1);
  // Setting 9 succeeds although N must be below 5: the constraint takes effect when updateRecord
  // stores the record, and that call has to report the failure.
  ASSERT_EQ(dao.setFieldValue(*recordset, 0, 9), 1);
  EXPECT_EQ(dao.updateRecord(*recordset), 0);
  EXPECT_EQ(MessageNumbers(), std::vector<int>{1643});
}

}  // namespace
}  // namespace ploniket::testing
