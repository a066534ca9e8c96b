// The handlers the application data object hangs on the local xBase tables:
// the recycle-bin rows written before a deletion and the change notices of
// a shared data folder.
#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

#include "platform/os/files.h"
#include "platform/xbase/table.h"
#include "velcor/core/data/change_notices.h"
#include "velcor/core/data/tests/data_test_services.h"
#include "velcor/core/data/tests/start_folders.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/dao_engine.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/xbase_engine.h"

namespace velcor::core {
namespace {

using platform::xbase::FieldDef;
using Row = std::map<std::string, std::string>;

// Runs the deletion and change-notice handlers against real table files in temporary folders. The
// helpers write and read such files, and XBaseDataFolder fills a data folder and stores its path
// before a test creates the data object, which picks the folder up from there. A test then works
// through a table object connected to one of the data object's components, and checks the
// recycle-bin rows, the notice file or the recorded service calls. The run-wide SharedDatabaseMode
// and the current engine decide whether the notice service is involved.
void CreateTable(const velcor::testing::TempFolder& folder, const std::string& file, const std::vector<FieldDef>& fields,
                 const std::vector<Row>& rows) {
  platform::xbase::Table::Create((folder / file).string(), fields);
  platform::xbase::Table table;
  table.Open((folder / file).string(), platform::xbase::OpenMode::Exclusive);
  for (const Row& row : rows) {
    table.AppendBlank();
    for (const auto& [field, value] : row) table.SetFieldAsString(field, value);
    table.Post();
  }
  // Ends the exclusive use, so that the data object can open the same file afterwards.
  table.Close();
}

// Opens the file shared because the data object is still alive when the tests read. Each row is
// keyed by column name, so a test that asks at() for a missing column gets an exception and not an
// empty value.
std::vector<Row> ReadRows(const velcor::testing::TempFolder& folder, const std::string& file) {
  platform::xbase::Table table;
  table.Open((folder / file).string(), platform::xbase::OpenMode::Shared);
  std::vector<Row> rows;
  for (table.First(); !table.Eof(); table.Skip()) {
    Row row;
    for (const FieldDef& field : table.Fields()) row[field.name] = table.GetFieldAsString(field.name);
    rows.push_back(row);
  }
  return rows;
}

// A data folder of the xBase engine holding the study, duct-bank and
// recycle-bin tables, and a table object on a component, as windows use them.
struct XBaseDataFolder : StartFolders {
  XBaseDataFolder() {
    CreateTable(data, "STUDYHED.DBF",
                {{"IDSTUDY", 'C', 10}, {"EXECUNO", 'C', 5}, {"STUDYTITLE", 'C', 40}, {"EXECUTITLE", 'C', 40}},
                {{{"IDSTUDY", "17"}, {"EXECUNO", "3"}, {"STUDYTITLE", "Harbour feeder"}, {"EXECUTITLE", "Summer"}}});
    CreateTable(data, "DUCTLIB.DBF", {{"DUCTBANKID", 'C', 10}, {"DUCTBANK", 'C', 30}},
                {{{"DUCTBANKID", "1"}, {"DUCTBANK", "Two by two"}},
                 {{"DUCTBANKID", "2"}, {"DUCTBANK", "Three by one"}},
                 {{"DUCTBANKID", "3"}, {"DUCTBANK", "Single"}}});
    // Created without rows, so whatever a test finds here was written by the deletion it made.
    CreateTable(data, "UNDELETE.DBF",
                {{"ID", 'C', 2}, {"KEY", 'C', 10}, {"DATE", 'C', 20}, {"TITLE", 'C', 40}, {"KEY2", 'C', 5}}, {});
    // The base class has already pointed the registry at a file of this test, so the path does not
    // reach the user's own settings.
    StoreDataFolder(DataFolderText());
  }
};

// The table object is given the address of a component that belongs to the data object, so it must
// not be used after that object is gone.
std::unique_ptr<tables::TDBBaseTable> TableOn(tables::ApolloTable& component) {
  auto table = std::make_unique<tables::TDBBaseTable>(tables::XBaseKind);
  table->SetXBaseApolloTableConnect(&component);
  return table;
}

TEST(DeletedItems, StudyRowLeavesTheStudyAndExecutionRows) {
  XBaseDataFolder folders;
  tables::TDAOData dao;
  testing::DataTestServices wired;
  TVelcorData data(dao, wired.services);
  auto study = TableOn(data.ApolloStudy);
  study->Open();
  study->MarkModified();  // a modified table still records the study kind
  study->First();
  study->Delete();

  const std::vector<Row> rows = ReadRows(folders.data, "UNDELETE.DBF");
  // One deletion gives two rows, kind 0 with the study title and kind 1 with the execution title,
  // both under study 17 and execution 3. The size is asserted first because the loop indexes both
  // rows.
  ASSERT_EQ(rows.size(), 2u);
  // Checks the shape and not the moment, since the clock moves on between deletion and check.
  // Eight characters of date, a blank and eight of time make 17, which fits the 20 of the DATE
  // column.
  const QRegularExpression now(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
  const std::pair<const char*, const char*> expected[] = {{"0", "Harbour feeder"}, {"1", "Summer"}};
  for (std::size_t row = 0; row < 2; ++row) {
    EXPECT_EQ(rows[row].at("ID"), expected[row].first);
    EXPECT_EQ(rows[row].at("TITLE"), expected[row].second);
    EXPECT_EQ(rows[row].at("KEY"), "17");
    EXPECT_EQ(rows[row].at("KEY2"), "3");
    EXPECT_TRUE(now.match(QString::fromStdString(rows[row].at("DATE"))).hasMatch()) << rows[row].at("DATE");
  }
  EXPECT_TRUE(study->IsDeleted());
}

TEST(DeletedItems, DuctBankRowLeavesOneRowOfItsKind) {
  XBaseDataFolder folders;
  tables::TDAOData dao;
  testing::DataTestServices wired;
  TVelcorData data(dao, wired.services);
  auto ductbanks = TableOn(data.ApolloDuctbank);
  ductbanks->Open();
  // Record numbers start at 1, so this is "Three by one". It lies between two others, which would
  // show up a handler that took the first or last record.
  ductbanks->SetRecNo(2);
  ductbanks->Delete();

  const std::vector<Row> rows = ReadRows(folders.data, "UNDELETE.DBF");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("ID"), "5");
  EXPECT_EQ(rows[0].at("KEY"), "2");
  EXPECT_EQ(rows[0].at("TITLE"), "Three by one");
  // A duct bank has no second key like the execution number of a study, so this column stays
  // blank.
  EXPECT_EQ(rows[0].at("KEY2"), "");
}

// Notices recorded (and written as the stand-in writes them) for user
// "ann"; wired into the test's services while it lives.
struct NoticeServices : ChangeNoticeService {
  struct Ann : testing::NobodyLoggedOn {
    QString GetCurrentUserId() override { return QStringLiteral("ann"); }
  } ann;

  // The services receive the addresses of this object and of its member, so it has to outlive the
  // data object built on them and must not be copied.
  NoticeServices() {
    wired.services.Notices.Wire(this);
    wired.services.Logon.Wire(&ann);
  }
  void WriteNoneNotice(const QString& file) override {
    written.push_back(file);
    // After recording the call, the real notice writer runs for the same user, so a test can check
    // the file on disk as well as the call.
    ChangeNoticeFiles([] { return QStringLiteral("ann"); }, [] { return QString(); }).WriteNoneNotice(file);
  }
  bool MarkChangeNoticesSeen(const QString& table, bool mark) override {
    asked.emplace_back(table, mark);
    return unseen;
  }
  TVelcorDataServices& Services() { return wired.services; }
  int DatabasesReopened() const { return wired.reopening.databasesReopened; }

  testing::DataTestServices wired;
  std::vector<QString> written;
  std::vector<std::pair<QString, bool>> asked;
  // Stays true in these tests, so a false from CheckTableChangedByOthers can only come from the
  // data object's own checks.
  bool unseen = true;
};

TEST(ChangeNotices, OpeningAModifiedTable) {
  struct Case {
    const char* name;
    bool shared;
    int tagBefore;
    bool noticeWritten;
  };
  const Case cases[] = {
      {"standalone folder", false, tables::ApolloTable::kModifiedTag, false},
      {"shared folder, modified", true, tables::ApolloTable::kModifiedTag, true},
      {"shared folder, unchanged", true, 5, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    XBaseDataFolder folders;
    NoticeServices notices;
    tables::TDAOData dao;
    TVelcorData data(dao, notices.Services());
    // Set after the data object is created, because its start clears the flag for a folder that
    // needs no logon.
    SharedDatabaseMode = test.shared;
    data.ApolloDuctbank.Tag = test.tagBefore;
    data.ApolloDuctbank.OpenTable();

    // Opening puts the tag back to 5 in the standalone folder too, where no notice is written, so
    // one modification does not lead to a notice at each later opening.
    EXPECT_EQ(data.ApolloDuctbank.Tag, 5);
    EXPECT_EQ(notices.written.size(), test.noticeWritten ? 1u : 0u);
    EXPECT_EQ(platform::os::FileExists((folders.data / "SYNC_ductlib.ann").string()), test.noticeWritten);
    if (test.noticeWritten) {
      EXPECT_EQ(folders.data.Read("SYNC_ductlib.ann"), ",none,");
    }
  }
}

TEST(ChangeNotices, RefreshReopensTheDuctBanksOnTheSameRecord) {
  XBaseDataFolder folders;
  NoticeServices notices;
  tables::TDAOData dao;
  TVelcorData data(dao, notices.Services());
  SharedDatabaseMode = true;
  auto ductbanks = TableOn(data.ApolloDuctbank);
  ductbanks->Open();
  // Creating the index leaves DUCTLIB.NTX on disk and closing takes it off the table. The count of
  // 1 below therefore shows that the refresh opened the index itself.
  ductbanks->CreateIndex(QStringLiteral("DUCTLIB.NTX"), QStringLiteral("DUCTBANK"), QString(), false, 0);
  ductbanks->CloseIndexes();
  // Chosen with no index open. By DUCTBANK the records run 3, 2, 1, so the position has to be
  // restored by record number and not by place in the order.
  ductbanks->SetRecNo(3);

  EXPECT_TRUE(data.CheckTableChangedByOthers(*ductbanks, true));
  // The refresh argument reaches the service as its mark argument: true here, false in the test
  // without refresh.
  EXPECT_EQ(notices.asked, (std::vector<std::pair<QString, bool>>{{QStringLiteral("ductlib.dbf"), true}}));
  EXPECT_TRUE(ductbanks->Active());
  EXPECT_EQ(data.ApolloDuctbank.IndexCount(), 1);
  EXPECT_EQ(ductbanks->RecNo(), 3);
  EXPECT_EQ(ductbanks->GetFieldAsString(QStringLiteral("DUCTBANKID")).trimmed(), QStringLiteral("3"));
}

TEST(ChangeNotices, AskedOnlyInASharedXBaseFolder) {
  XBaseDataFolder folders;
  NoticeServices notices;
  tables::TDAOData dao;
  TVelcorData data(dao, notices.Services());
  // The folder has no CABLES.DBF and the table is not opened; without refresh the check gets by
  // with the table's name.
  auto cables = TableOn(data.ApolloCable);

  SharedDatabaseMode = false;
  EXPECT_FALSE(data.CheckTableChangedByOthers(*cables, false));
  // The service would have answered true, so the empty list shows that the data object decided
  // before asking it.
  EXPECT_TRUE(notices.asked.empty());

  SharedDatabaseMode = true;
  // The flag stays on and only the engine changes, which shows that a shared folder alone is not
  // enough to ask for notices.
  data.CurrentEngine = data.DAOEngine.get();
  EXPECT_FALSE(data.CheckTableChangedByOthers(*cables, false));
  EXPECT_TRUE(notices.asked.empty());

  // Without refresh the answer comes back and nothing is reopened.
  data.CurrentEngine = data.XBaseEngine.get();
  EXPECT_TRUE(data.CheckTableChangedByOthers(*cables, false));
  EXPECT_EQ(notices.asked.back(), std::make_pair(QStringLiteral("CABLES.DBF"), false));
  EXPECT_EQ(notices.DatabasesReopened(), 0);
}

}  // namespace
}  // namespace velcor::core
