// The conversion of a small xBase data folder into the Access database,
// through its window on the offscreen platform.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "platform/os/files.h"
#include "platform/ui/message_answerer.h"
#include "platform/xbase/table.h"
#include "velcor/core/data/tests/start_folders.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/data/xbase_to_access_conversion.h"
#include "velcor/core/ui/convert_dbf_to_mdb_form.h"
#include "velcor/core/ui/tests/fixture_tables.h"
#include "velcor/core/ui/tests/main_window_run.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/dao_engine.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_study.h"

namespace velcor::core {
namespace {

using testing::CountSqliteRows;
using testing::DbfRow;
using testing::ExecSqlite;
using testing::ForEachSqliteRow;
using testing::WriteDbf;

// Studies with a blank row, calculation rows of which one repeats an
// execution and one has no cable, a repeated and a blank study cable.
class XBaseFolderConversion : public ::testing::Test {
 protected:
  // The folder must be complete before the program starts: tables are written, the folder is
  // stored as the data folder, BeforeStart makes its changes, and the run then opens what it
  // finds. A failed assertion here also keeps the test body from running.
  void SetUp() override {
    const std::string data = folders.data.Path().string() + "/";
    WriteDbf(data + "STUDYHED.DBF", tables::StudyCatalogue(),
             {{{"IDSTUDY", "S1"}, {"EXECUNO", 1}, {"STUDYTITLE", "Feeder"}, {"TAG", true}},
              {{"IDSTUDY", "S1"}, {"EXECUNO", 2}, {"STUDYTITLE", "Feeder"}},
              {}});
    // The first row fills slots 1, 2 and 4, so a copy that stops at the empty slot 3 drops slot 4.
    // The second repeats execution 1 with circuit 7, which must not turn up in the result. The
    // third has circuit 0 in slot 1, so its filled slot 2 is not reached.
    WriteDbf(data + "CALCTYPE.DBF", tables::CalctypeCatalogue(),
             {{{"IDSTUDY", "S1"}, {"EXECUNO", 1}, {"CIRCUIT1", 1}, {"FEEDID1", "F1"}, {"IDCAB1", "C1"},
               {"LAYOUT1", "TR 1,2,3 "}, {"LOADFAC1", 0.8}, {"CIRCUIT2", 2}, {"IDCAB2", "C1"}, {"CIRCUIT4", 4}},
              {{"IDSTUDY", "S1"}, {"EXECUNO", 1}, {"CIRCUIT1", 7}},
              {{"IDSTUDY", "S1"}, {"EXECUNO", 2}, {"CIRCUIT1", 0}, {"CIRCUIT2", 2}}});
    // The first two rows share one key and differ in CONDIAM, so the value that arrives, 0.02 or
    // 0.03, tells which of them was taken.
    WriteDbf(data + "STUDCAB.DBF", tables::StudCabCatalogue(),
             {{{"IDSTUDY", "S1"}, {"EXECUNO", 1}, {"IDCAB", "C1"}, {"CONDIAM", 0.02}},
              {{"IDSTUDY", "S1"}, {"EXECUNO", 1}, {"IDCAB", "C1"}, {"CONDIAM", 0.03}},
              {}});
    WriteDbf(data + "CABLES.DBF", tables::CablesCatalogue(),
             {{{"IDCAB", "C1"}, {"CABTITLE", "Cable one"}, {"CONDIAM", 0.02}, {"TAG", true}}});
    folders.StoreDataFolder(folders.DataFolderText());
    BeforeStart();
    run = std::make_unique<MainWindowRun>();
    ASSERT_EQ(VelcorData->CurrentEngine->GetKind(), tables::XBaseKind);
  }

  // The last moment to change the files before the program opens them. SetUp calls it on the
  // finished object, so an override in a derived fixture is reached.
  virtual void BeforeStart() {}

  QString Database() const { return folders.DataFolderText() + "VelcorData.mdb"; }
  QString SystemDatabase() const { return folders.ProgramFolderText() + "SystemData.mdb"; }

  // Returns the window's result code. The click runs the conversion to its end before it returns,
  // so the window is already closed when the next line looks at it. Callers put a MessageAnswerer
  // in place first, because the conversion reports through message boxes.
  int Run() {
    TConvertDBFToMDBForm window(VelcorForm);
    window.show();
    EXPECT_EQ(window.WorkingDirEdit->text(), folders.DataFolderText());
    EXPECT_TRUE(window.WaitLabel->isHidden());
    QTest::mouseClick(window.StartButton, Qt::LeftButton);
    EXPECT_TRUE(window.isHidden());
    return window.result();
  }

  void ExpectStillXBase() {
    EXPECT_EQ(VelcorData->CurrentEngine->GetKind(), tables::XBaseKind);
    EXPECT_FALSE(Exists(folders.data, "ConversionMDB.Done"));
    EXPECT_FALSE(Exists(folders.data, "studyhed.dbf.v3"));
    EXPECT_TRUE(Exists(folders.data, "STUDYHED.DBF"));
  }

  // Declared before the run and so destroyed after it: the program ends while its folders still
  // exist.
  StartFolders folders;
  std::unique_ptr<MainWindowRun> run;
};

TEST_F(XBaseFolderConversion, CopiesEveryTableAndTheNextStartOpensTheAccessDatabase) {
  platform::ui::MessageAnswerer boxes;
  ASSERT_EQ(Run(), QDialog::Accepted) << (boxes.Count() ? boxes.Messages()[0].text.toStdString() : "");
  EXPECT_EQ(VelcorData->CurrentEngine->GetKind(), tables::AccessKind);
  ASSERT_EQ(boxes.Count(), 2u);
  EXPECT_EQ(boxes.Messages()[0].text, "Conversion to Microsoft Database Access format done successfuly!!!");

  const QString db = Database();
  EXPECT_EQ(CountSqliteRows(db, "SELECT * FROM STUDYHED"), 2);  // the blank row skipped
  EXPECT_EQ(CountSqliteRows(db, "SELECT * FROM STUDYHED WHERE TAG = 'T'"), 0);
  EXPECT_EQ(CountSqliteRows(db, "SELECT * FROM CALCTYPE"), 2);
  QStringList cableSlots;
  // Each filled slot of the wide calculation row becomes a row of its own. LAYOUT1 "TR 1,2,3 " is
  // split into layout TR and positions 1,2,3. Slot 2 has no feeder, layout or load factor, so
  // these read as empty texts and 0.
  ForEachSqliteRow(db, "SELECT EXECUNO, CABINDEX, CIRCUIT, FEEDERID, LAYOUT, POSITIONS, LAYERINDEXNO, LOADFACTOR "
                       "FROM CABLES_INST ORDER BY EXECUNO, CABINDEX",
                   [&cableSlots](const QSqlQuery& q) {
                     QStringList values;
                     for (int i = 0; i < 8; ++i) values << q.value(i).toString();
                     cableSlots << values.join(u'|');
                   });
  // The first row of execution 1 up to its first empty slot; none of execution 2.
  EXPECT_EQ(cableSlots, (QStringList{"1|1|1|F1|TR|1,2,3|-1|0.8", "1|2|2||||-1|0"}));
  // This check would also pass over an empty table; the row count after it rules that out.
  ForEachSqliteRow(db, "SELECT CONDIAM FROM STUDCAB", [](const QSqlQuery& q) { EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 0.02); });
  EXPECT_EQ(CountSqliteRows(db, "SELECT * FROM STUDCAB"), 1);
  EXPECT_EQ(CountSqliteRows(db, "SELECT * FROM CABLES WHERE CABTITLE = 'Cable one' AND TAG = 'F'"), 1);

  EXPECT_TRUE(Exists(folders.data, "ConversionMDB.Done"));
  // The same marker tells CleanStudyCables not to scan the database, so a freshly converted one is
  // not cleaned.
  EXPECT_TRUE(Exists(folders.data, "CleanStudCabMDB.Done"));
  for (const char* moved : {"studyhed.dbf", "calctype.dbf", "cables.dbf"}) {
    EXPECT_TRUE(Exists(folders.data, std::string(moved) + ".v3")) << moved;
    EXPECT_FALSE(Exists(folders.data, moved)) << moved;
  }
  // These two are copied rather than renamed: the .v3 file and the original stand side by side.
  for (const char* kept : {"studcab.dbf", "ductlib.dbf"}) {
    EXPECT_TRUE(Exists(folders.data, std::string(kept) + ".v3")) << kept;
    EXPECT_TRUE(Exists(folders.data, kept)) << kept;
  }

  run.reset();
  MainWindowRun next;
  EXPECT_EQ(VelcorData->CurrentEngine->GetKind(), tables::AccessKind);
  EXPECT_TRUE(VelcorForm->LocateStudyExecution(QStringLiteral("S1"), 2));
}

// The settings are converted once per installation, the cable filters
// while the Access table has none.
class SettingsConversion : public XBaseFolderConversion, public ::testing::WithParamInterface<bool> {
 protected:
  // F = 60 is put into the Access settings in both cases, so the later value shows whether the
  // conversion replaced it. With the parameter true the installation looks converted before: the
  // settings marker exists and the filter table holds a row.
  void BeforeStart() override {
    ExecSqlite(SystemDatabase(), "UPDATE SETTINGS SET F = 60");
    if (GetParam()) {
      folders.program.Write("settings.done", "");
      ExecSqlite(SystemDatabase(), "INSERT INTO CABFLTR (FILTERNAME) VALUES ('Kept')");
    }
    platform::xbase::Table filters;
    filters.Open((folders.program / "cabfltr.dbf").string(), platform::xbase::OpenMode::Exclusive);
    filters.AppendBlank();
    filters.SetFieldAsString("FILTERNAME", "Mine");
    filters.Post();
  }
};

// Not converted before: F turns from 60 to 50 and the filter Mine arrives. Converted before: F
// stays 60 and Kept remains the sole filter. The marker exists at the end in both cases.
TEST_P(SettingsConversion, SettingsAndFiltersAreTakenOnlyWhenNotConvertedBefore) {
  const bool before = GetParam();
  platform::ui::MessageAnswerer boxes;
  ASSERT_EQ(Run(), QDialog::Accepted);
  run.reset();
  ForEachSqliteRow(SystemDatabase(), "SELECT F FROM SETTINGS",
                   [before](const QSqlQuery& q) { EXPECT_EQ(q.value(0).toInt(), before ? 60 : 50); });
  QStringList names;
  ForEachSqliteRow(SystemDatabase(), "SELECT FILTERNAME FROM CABFLTR",
                   [&names](const QSqlQuery& q) { names << q.value(0).toString(); });
  EXPECT_EQ(names, QStringList{before ? "Kept" : "Mine"});
  EXPECT_TRUE(Exists(folders.program, "settings.done"));
}

INSTANTIATE_TEST_SUITE_P(BeforeAndAfterAFirstConversion, SettingsConversion, ::testing::Bool());

TEST_F(XBaseFolderConversion, AMissingTemplateLeavesTheFolderAnXBaseFolder) {
  // This is the program folder's file, not the data folder's; without it the conversion cannot
  // make the database it would fill.
  platform::os::DeleteFile((folders.program / "VelcorData.mdb").string());
  platform::ui::MessageAnswerer boxes;
  EXPECT_EQ(Run(), TConvertDBFToMDBForm::ConversionFailed);
  EXPECT_EQ(boxes.Numbers().front(), 1335);
  EXPECT_EQ(boxes.Last().text, "Conversion to Microsoft Database Access format failed!");
  ExpectStillXBase();
}

// The trigger makes SQLite refuse the first study cable. Whatever the conversion emptied or wrote
// by then has to be undone: CABLES holds OLD and not C1, and STUDYHED has neither of the two
// source studies.
TEST_F(XBaseFolderConversion, ARefusedRowLeavesTheAccessTablesAsTheyWere) {
  tables::CreateDataDatabase(Database());
  ExecSqlite(Database(), "INSERT INTO CABLES (IDCAB, CABTITLE) VALUES ('OLD', 'Before')");
  ExecSqlite(Database(), "CREATE TRIGGER refuse BEFORE INSERT ON STUDCAB BEGIN SELECT RAISE(ABORT, 'refused'); END");
  platform::ui::MessageAnswerer boxes;
  EXPECT_EQ(Run(), TConvertDBFToMDBForm::ConversionFailed);
  EXPECT_EQ(boxes.Last().text, "Conversion to Microsoft Database Access format failed!");
  ExpectStillXBase();
  QStringList cables;
  ForEachSqliteRow(Database(), "SELECT IDCAB FROM CABLES", [&cables](const QSqlQuery& q) { cables << q.value(0).toString(); });
  EXPECT_EQ(cables, QStringList{"OLD"});
  EXPECT_EQ(CountSqliteRows(Database(), "SELECT * FROM STUDYHED"), 0);
  // The xBase tables still serve the window.
  EXPECT_TRUE(VelcorForm->LocateStudyExecution(QStringLiteral("S1"), 2));
}

// The first call returns false and reports once, for the study-cable file, yet STUDYHED already
// has its .v3 name afterwards. Once studcab.dbf.v3 exists the second call succeeds without a
// message, although no heat-source file was put there.
TEST(ConvertedDbfFiles, AMissingStudyCableFileIsReportedAMissingHeatSourceFileIsNot) {
  velcor::testing::TempFolder folder("converted-files");
  folder.Write("STUDYHED.DBF", "x");
  const QString text = QString::fromStdString(folder.Path().string()) + "/";
  {
    platform::ui::MessageAnswerer boxes;
    EXPECT_FALSE(KeepConvertedDbfFiles(text));
    EXPECT_EQ(boxes.Numbers(), std::vector<int>{1335});
  }
  EXPECT_TRUE(Exists(folder, "studyhed.dbf.v3"));
  folder.Write("studcab.dbf.v3", "x");
  platform::ui::MessageAnswerer boxes;
  EXPECT_TRUE(KeepConvertedDbfFiles(text));
  EXPECT_EQ(boxes.Count(), 0u);
}

}  // namespace
}  // namespace velcor::core
