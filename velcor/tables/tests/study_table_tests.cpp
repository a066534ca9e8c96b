/*
 * Runs the study table classes against real storage in temporary folders: an Access database that
 * starts without the newer columns, and an xBase file made from the full catalogue. On Access a
 * change is begun with Append, Edit, one of the partial edits or Delete, the key and values are
 * set, and Post carries it out; a Locate must follow before the result is read. The xBase class
 * works on a current row instead and can leave a filter behind, which its tests clear before they
 * walk the table. A last test checks how the two local engines hand out their study objects.
 */
#include <gtest/gtest.h>

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "platform/xbase/table.h"
#include "testing/temp_folder.h"
#include "velcor/core/fixed_width.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/dao_engine.h"
#include "velcor/tables/dao_table_study.h"
#include "velcor/tables/sql_state.h"
#include "velcor/tables/xbase_engine.h"
#include "velcor/tables/xbase_table_study.h"

namespace velcor::tables {
namespace {

QString StudyFolderText(const velcor::testing::TempFolder& folder) {
  return QString::fromStdString(folder.Path().string());
}

void RunStudyStatement(platform::sql::AccessConnection& connection, const QString& statement) {
  platform::sql::AccessCommand command(connection);
  command.SetText(statement);
  command.Execute();
}

// STUDYHED as an older program left it: without the columns added since.
QString OlderStudyTable() {
  // Builds the full statement and cuts out ", NAME TYPE" for each later column. The cut matches
  // only if the type and spacing agree with what AccessCreateTableStatement writes, and because of
  // the leading comma a later column cannot be the first.
  QString statement = AccessCreateTableStatement(StudyCatalogue());
  for (const Column& column : StudyCatalogue().ColumnsIn(InAccess))
    if (column.addedLater) statement.replace(QStringLiteral(", ") + column.name + u' ' + AccessColumnType(column), QString());
  return statement;
}

class AccessStudyTable : public ::testing::Test {
 protected:
  // The order matters: the database file must exist before the connection opens, and the old table
  // must be there before study.Open, which is the step that adds the newer columns.
  void SetUp() override {
    platform::sql::AccessConnection::CreateDatabase(StudyFolderText(folder) + "/VelcorData.mdb");
    data.SetFolders(StudyFolderText(folder), StudyFolderText(folder));
    data.ADOVelcorConnection.Open();
    RunStudyStatement(data.ADOVelcorConnection, OlderStudyTable());
    study.SetADOTableConnect(&data.ADOStudyTable);
    study.Open();
  }

  // Posts one complete row. The assertion leaves only this helper when it fails, so the calling
  // test goes on with its next line.
  void AddExecution(const QString& id, int execuNo, const QString& title, const QString& pexal = QString(),
                    bool tag2 = false) {
    study.Append();
    study.SetIdStudy(id);
    study.SetExecuNo(execuNo);
    study.SetExecuTitle(title);
    study.SetAmbient(25.0);
    study.SetPexalCompatible(pexal);
    // TAG2 is set only on request, so that ordinary rows show the value a new row gets by itself.
    if (tag2) study.SetTag2(true);
    ASSERT_TRUE(study.Post());
  }

  // Declared in order of dependence: the study object holds a pointer into data, and the database
  // of data lies in the folder, so they are destroyed in reverse.
  velcor::testing::TempFolder folder;
  TDAOData data;
  TDBDAOTableStudy study{data.ADOVelcorDataSet, &data.ADOVelcorCommand};
};

TEST_F(AccessStudyTable, OpenAddsTheNewerColumnsAndANewRowHasBothTagsCleared) {
  // Opening was the only step since the old table was created, so a column found here was added by
  // it.
  for (const char* name : {"AUTOREFCIRCUITFLAG", "PEXAL_TIMELINE_DATE", "HEATSOURCE_INSULATION_FLAG",
                           "INSUDIAM_HEATSOURCE", "THRESIS_HEATSOURCE"})
    EXPECT_GE(data.ADOStudyTable.Rows().FieldIndex(QString::fromLatin1(name)), 0) << name;

  AddExecution(QStringLiteral("ST1"), 1, QStringLiteral("Run"));
  ASSERT_TRUE(study.Locate(QStringLiteral("ST1"), 1));
  EXPECT_EQ(study.GetFieldAsString(QStringLiteral("TAG")), "F");
  EXPECT_EQ(study.GetFieldAsString(QStringLiteral("TAG2")), "F");
  EXPECT_DOUBLE_EQ(study.GetAmbient(), 25.0);
  // Columns no database here stores read as 0.
  EXPECT_DOUBLE_EQ(study.GetPowerFactor(), 0.0);
  EXPECT_EQ(study.GetOptmzFlag(), 0);
}

TEST_F(AccessStudyTable, EditNeverWritesTheTagsWhichChangeOnlyThroughTheirPartialUpdates) {
  AddExecution(QStringLiteral("ST1"), 1, QStringLiteral("Run"));
  // EditPartial is the update that writes TAG, and EditPartial3 the one for TAG2. The key is set
  // again after each of them, because it names the row to change.
  study.EditPartial();
  study.SetIdStudy(QStringLiteral("ST1"));
  study.SetExecuNo(1);
  study.SetTag(true);
  ASSERT_TRUE(study.Post());
  study.EditPartial3();
  study.SetIdStudy(QStringLiteral("ST1"));
  study.SetExecuNo(1);
  study.SetTag2(true);
  ASSERT_TRUE(study.Post());

  // Both tags are set to false in a full edit, yet the checks below expect them still true, while
  // the new title is stored.
  study.Edit();
  study.SetIdStudy(QStringLiteral("ST1"));
  study.SetExecuNo(1);
  study.SetExecuTitle(QStringLiteral("Renamed"));
  study.SetTag(false);
  study.SetTag2(false);
  ASSERT_TRUE(study.Post());

  ASSERT_TRUE(study.Locate(QStringLiteral("ST1"), 1));
  EXPECT_EQ(study.GetExecuTitle(), "Renamed");
  EXPECT_TRUE(study.GetTag());
  EXPECT_TRUE(study.GetTag2());
  EXPECT_DOUBLE_EQ(study.GetAmbient(), 25.0);  // not set since Edit: kept
}

TEST_F(AccessStudyTable, HistoricalLoadMarksListAndCount) {
  // The three rows separate the conditions: marked and tagged, marked but untagged, tagged but not
  // marked. The blank at the end of the first title shows that the list trims it.
  AddExecution(QStringLiteral("ST1"), 2, QStringLiteral("Cable run "), QStringLiteral("Y"), true);
  AddExecution(QStringLiteral("ST1"), 3, QStringLiteral("Dated"), QStringLiteral("Y"));
  AddExecution(QStringLiteral("ST2"), 1, QStringLiteral("Tagged only"), QStringLiteral("N"), true);
  study.EditPartial2();
  study.SetIdStudy(QStringLiteral("ST1"));
  study.SetExecuNo(3);
  study.SetPexalTimelineDate(QStringLiteral("01/02/2024"));
  ASSERT_TRUE(study.Post());

  // The old entry shows that filling replaces the list's contents. Each line joins id, execution
  // number, title and date with bars, and a hyphen stands for an absent date.
  QStringList list{QStringLiteral("stale")};
  ASSERT_TRUE(study.FillPexalCompatibleList(list));
  EXPECT_EQ(list, QStringList({"ST1|2|Cable run|-", "ST1|3|Dated|01/02/2024"}));
  // Counts rows that carry both the mark and TAG2. Only execution 2 of ST1 does, so taking its
  // mark away brings the count to 0.
  EXPECT_EQ(study.CountTaggedPexalCompatible(), 1);

  study.EditPartial4();
  study.SetIdStudy(QStringLiteral("ST1"));
  study.SetExecuNo(2);
  study.SetPexalCompatible(QStringLiteral("N"));
  ASSERT_TRUE(study.Post());
  EXPECT_EQ(study.CountTaggedPexalCompatible(), 0);
  ASSERT_TRUE(study.Locate(QStringLiteral("ST1"), 3));
  EXPECT_EQ(study.GetPexalTimelineDate(), "01/02/2024");
}

TEST_F(AccessStudyTable, OnlyTheHistoricalLoadMarkUpdateWritesTheTimeLineDate) {
  AddExecution(QStringLiteral("ST1"), 1, QStringLiteral("Run"), QStringLiteral("Y"));
  // Reads the column by plain SQL, since the getter returns an empty text for a row without a date
  // and so cannot show that it is null.
  const auto storedDate = [this] {
    platform::sql::AccessCommand read(data.ADOVelcorConnection);
    read.SetText(QStringLiteral("select PEXAL_TIMELINE_DATE from STUDYHED"));
    return read.Query().Value(0);
  };
  // A new row has no date at all, not an empty one.
  EXPECT_TRUE(storedDate().isNull());

  study.EditPartial2();
  study.SetIdStudy(QStringLiteral("ST1"));
  study.SetExecuNo(1);
  study.SetPexalCompatible(QStringLiteral("Y"));
  study.SetPexalTimelineDate(QStringLiteral("01/02/2024"));
  ASSERT_TRUE(study.Post());

  // A caller that sets every column, the date among them, changes the row
  // but not the date.
  study.Edit();
  study.SetIdStudy(QStringLiteral("ST1"));
  study.SetExecuNo(1);
  study.SetExecuTitle(QStringLiteral("Renamed"));
  study.SetPexalTimelineDate(QString());
  ASSERT_TRUE(study.Post());
  study.Append();
  study.SetIdStudy(QStringLiteral("ST1"));
  study.SetExecuNo(2);
  // A date given while appending is not stored either: the second row reads back empty at the end.
  study.SetPexalTimelineDate(QStringLiteral("09/09/2099"));
  ASSERT_TRUE(study.Post());

  ASSERT_TRUE(study.Locate(QStringLiteral("ST1"), 1));
  EXPECT_EQ(study.GetExecuTitle(), "Renamed");
  EXPECT_EQ(study.GetPexalTimelineDate(), "01/02/2024");
  ASSERT_TRUE(study.Locate(QStringLiteral("ST1"), 2));
  EXPECT_EQ(study.GetPexalTimelineDate(), "");
}

TEST_F(AccessStudyTable, SelectsAndLocatesPassTheirKeysBound) {
  // The apostrophe would end a quoted literal early if the id were written into the statement
  // text. The rows are added out of order so that the sorting by id and then by number shows.
  AddExecution(QStringLiteral("O'HARA"), 2, QStringLiteral("b"));
  AddExecution(QStringLiteral("A"), 1, QStringLiteral("a"));
  AddExecution(QStringLiteral("O'HARA"), 1, QStringLiteral("c"));
  ASSERT_TRUE(study.SelectAllById());
  QStringList order;
  for (; !study.Eof(); study.MoveBy(1)) order << study.GetIdStudy() + QString::number(study.GetExecuNo());
  EXPECT_EQ(order, QStringList({"A1", "O'HARA1", "O'HARA2"}));

  ASSERT_TRUE(study.LocateStudy(QStringLiteral("O'HARA")));
  EXPECT_EQ(study.RecCount(), 2);
  ASSERT_TRUE(study.Locate(QStringLiteral("O'HARA"), 2));
  EXPECT_EQ(study.GetExecuTitle(), "b");
  EXPECT_FALSE(study.Locate(QStringLiteral("O'HARA"), 3));
  // "O" is the beginning of a stored id, so a match on a prefix would wrongly succeed.
  EXPECT_FALSE(study.LocateStudy(QStringLiteral("O")));

  // Delete only chooses the kind of statement; the key set afterwards picks the row, and Post
  // removes it.
  study.Delete();
  study.SetIdStudy(QStringLiteral("O'HARA"));
  study.SetExecuNo(2);
  ASSERT_TRUE(study.Post());
  EXPECT_FALSE(study.Locate(QStringLiteral("O'HARA"), 2));
}

class XBaseStudyTable : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::xbase::Table::Create((folder / "STUDYHED.DBF").string(), DbfFields(StudyCatalogue()));
    apollo.DatabaseName = StudyFolderText(folder);
    apollo.TableName = QStringLiteral("STUDYHED.DBF");
    study.SetXBaseApolloTableConnect(&apollo);
    study.SetExclusive(true);
    study.Open();
  }

  void AddExecution(const QString& id, int execuNo, const QString& title) {
    study.Append();
    study.SetIdStudy(id);
    study.SetExecuNo(execuNo);
    study.SetExecuTitle(title);
    study.SetPexalCompatible(QStringLiteral("Y"));  // Access only: not written
    study.SetTag2(true);
    study.Post();
  }

  velcor::testing::TempFolder folder;
  ApolloTable apollo;
  TDBXBaseTableStudy study;
};

TEST_F(XBaseStudyTable, LocatesAndTheOperationsOnlyTheDatabaseOffers) {
  AddExecution(QStringLiteral("ST1"), 1, QStringLiteral("one"));
  AddExecution(QStringLiteral("O'HARA"), 2, QStringLiteral("quoted"));
  study.CreateIndex(QStringLiteral("STDHDU.NTX"), QStringLiteral("IDSTUDY"), QString(), false, 1);

  // The index key has the full width of the column, so the id is padded to 10 characters for this
  // lookup.
  ASSERT_TRUE(study.LocateStudy(core::LeftJustify(QStringLiteral("O'HARA"), 10)));
  EXPECT_EQ(study.GetExecuTitle(), "quoted");
  EXPECT_TRUE(study.GetTag2());
  ASSERT_TRUE(study.Locate(QStringLiteral("O'HARA"), 2));
  EXPECT_EQ(study.RecNo(), 2);
  EXPECT_FALSE(study.Locate(QStringLiteral("ST1"), 2));
  EXPECT_EQ(study.QueryRecCount(), 0);  // a locate that misses leaves its filter

  // Unlike on Access, the refused call must leave the caller's list untouched.
  QStringList list{QStringLiteral("kept")};
  EXPECT_FALSE(study.FillPexalCompatibleList(list));
  EXPECT_EQ(list, QStringList{QStringLiteral("kept")});
  EXPECT_FALSE(study.SelectAllById());
  EXPECT_EQ(study.CountTaggedPexalCompatible(), 0);
  // Clears the filter left by the failed Locate, without which First would find no row to stand
  // on.
  study.Query(QString());
  study.First();
  EXPECT_EQ(study.GetPexalCompatible(), "");
  EXPECT_EQ(study.GetAutoRefCircuitFlag(), 0);
}

TEST_F(XBaseStudyTable, ResettingTheTagsReachesRowsThatAFilterOrAUniqueOrderHides) {
  // Both rows share one id, so an order that keeps a single row per key would show only one of
  // them. Edit needs no key here, as it works on the row just posted.
  for (int execuNo : {1, 2}) {
    AddExecution(QStringLiteral("ST1"), execuNo, QStringLiteral("run"));
    study.Edit();
    study.SetTag(true);
    study.Post();
  }
  study.CreateIndex(QStringLiteral("STDHDU.NTX"), QStringLiteral("IDSTUDY"), QString(), false, 1);
  EXPECT_FALSE(study.Locate(QStringLiteral("ST1"), 3));  // leaves its filter
  study.ResetFlagColumn(QStringLiteral("TAG"));
  // The filter and the index order are both taken away before the loop, or it could miss the very
  // rows the test is about.
  study.Query(QString());
  study.SetOrder(0);
  for (study.First(); !study.Eof(); study.MoveBy(1)) EXPECT_FALSE(study.GetTag()) << study.GetExecuNo();
}

TEST(StudyEngines, BothLocalEnginesFillThePrimaryAndSecondStudyObjects) {
  TXBaseEngine xbase;
  TDAOData data;
  TDAOEngine access(data);
  ASSERT_NE(dynamic_cast<TDBXBaseTableStudy*>(xbase.Study), nullptr);
  ASSERT_NE(dynamic_cast<TDBXBaseTableStudy*>(xbase.Study2), nullptr);
  ASSERT_NE(dynamic_cast<TDBDAOTableStudy*>(access.Study), nullptr);
  // The second study object has a command of its own, so its statements do not replace those of
  // the first.
  EXPECT_EQ(access.Study2->ADOCommand, &data.ADOVelcorCommand2);
  EXPECT_EQ(xbase.TableObject(xbase.Study), xbase.Study);
  EXPECT_EQ(xbase.TableObject(xbase.CablesInstallation), nullptr);
}

}  // namespace
}  // namespace velcor::tables
