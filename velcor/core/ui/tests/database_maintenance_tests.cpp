// The one-time repairs of older databases over small fixture tables: the
// study-cable clean-up on an Access database, the duct-bank link and the
// oversheath report on an xBase folder.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "platform/ui/message_answerer.h"
#include "platform/xbase/table.h"
#include "velcor/core/data/tests/start_folders.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/ui/database_maintenance.h"
#include "velcor/core/ui/program_record_neighbours.h"
#include "velcor/core/ui/tests/fixture_tables.h"
#include "velcor/core/ui/tests/main_window_run.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/dao_engine.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/ductbank_table.h"

namespace velcor::core {
namespace {

using testing::DbfRow;
using testing::WriteDbf;

// The started program's record neighbours, which the free-key search uses.
struct WiredNeighbours {
  // Needs a started program, since it takes the data object and the main window by reference:
  // declare it after the MainWindowRun. The destructor unwires the service before the neighbours
  // object goes, so no pointer to it is left behind.
  WiredNeighbours() : neighbours(*VelcorData, *VelcorForm) { RecordNeighboursService().Wire(&neighbours); }
  ~WiredNeighbours() { RecordNeighboursService().Wire(nullptr); }
  ProgramRecordNeighbours neighbours;
};

// Moves the study table to execution 1 of the study and reads the column from the row it then
// stands on. A missing row gives a text of its own, so it cannot be taken for an empty column.
QString StudyColumn(const QString& idStudy, const char* column) {
  if (!VelcorForm->LocateStudyExecution(idStudy, 1)) return QStringLiteral("<no row>");
  return VelcorData->CurrentEngine->TableObject(VelcorData->CurrentEngine->Study)
      ->GetColumnValue(QLatin1String(column))
      .toString()
      .trimmed();
}

// A and B agree in name and measures and share one new library row. C has the same bank name but
// DISTX 0.3 instead of 0.25, so it gets a row of its own. The new ids are 1 and then 3, as 2 is
// taken. D names NO_STD_QUOM and is left without a link. The library grows from one row to three.
TEST(DatabaseMaintenance, StudiesNamingADuctbankAreLinkedToALibraryRowOfTheSameGeometry) {
  StartFolders folders;
  const std::string data = folders.data.Path().string() + "/";
  const auto study = [](const char* id, const char* bank, double distX) {
    return DbfRow{{"IDSTUDY", id}, {"EXECUNO", 1},     {"STUDYTITLE", id}, {"DUCTNAME", bank}, {"XB", 1.2},
                  {"YB", 0.8},     {"OFFSETX", 0.2},   {"OFFSETY", 0.3},   {"DISTX", distX},   {"DISTY", 0.25},
                  {"TOTROW", 2},   {"TOTCOL", 3},      {"DUPIINDI", 0.1},  {"DUPIOTDI", 0.11}};
  };
  WriteDbf(data + "STUDYHED.DBF", tables::StudyCatalogue(),
           {study("A", "Bank", 0.25), study("B", "Bank", 0.25), study("C", "Bank", 0.3),
            study("D", "NO_STD_QUOM", 0.25)});
  // Id 2 is taken while the table holds one row: the record count + 1
  // would give it again.
  WriteDbf(data + "ductlib.dbf", tables::DuctbankCatalogue(), {{{"DUCTBANKID", "2"}, {"DUCTBANK", "Other"}}});
  folders.StoreDataFolder(folders.DataFolderText());
  MainWindowRun run;
  WiredNeighbours neighbours;
  ProgramDatabaseMaintenance maintenance;
  maintenance.LinkStudyDuctbanksToLibrary();

  EXPECT_EQ(StudyColumn("A", "DUCTBANKID"), "1");
  EXPECT_EQ(StudyColumn("B", "DUCTBANKID"), "1");
  EXPECT_EQ(StudyColumn("C", "DUCTBANKID"), "3");
  EXPECT_EQ(StudyColumn("D", "DUCTBANKID"), "");
  tables::TDBBaseTable& library = *VelcorData->CurrentEngine->TableObject(VelcorData->CurrentEngine->Ductbank);
  EXPECT_EQ(library.RecCount(), 3);
  ASSERT_TRUE(VelcorForm->LocateDuctbank(QStringLiteral("1         ")));
  EXPECT_EQ(library.GetColumnValue(QStringLiteral("DUCTBANK")).toString().trimmed(), "Bank");
  EXPECT_DOUBLE_EQ(library.GetColumnValue(QStringLiteral("HEIGHT")).toDouble(), 0.8);
  EXPECT_DOUBLE_EQ(library.GetColumnValue(QStringLiteral("OFFSETX2")).toDouble(), 0.2);  // the study's 0 read as OFFSETX
  ASSERT_TRUE(VelcorForm->LocateDuctbank(QStringLiteral("3         ")));
  EXPECT_DOUBLE_EQ(library.GetColumnValue(QStringLiteral("DISTX")).toDouble(), 0.3);

  // A second opening changes nothing.
  maintenance.LinkStudyDuctbanksToLibrary();
  // A, B and C carry their ids by now, so the second pass has nothing to add.
  EXPECT_EQ(library.RecCount(), 3);
}

// An editor that takes the oversheath off the cable it is shown.
struct OversheathRemovingEditor : CableEditorService {
  // Works on the row the cable table stands on: the title is noted but not searched for, so the
  // form must have located the cable before it calls the editor. With OVERSHEATH at 0 the cable no
  // longer counts as waiting.
  void EditLibraryCable(const QString& title) override {
    titles << title;
    tables::TDBBaseTable& cable = *VelcorData->CurrentEngine->TableObject(VelcorData->CurrentEngine->Cables);
    cable.Edit();
    cable.SetColumnValue(QStringLiteral("OVERSHEATH"), 0);
    cable.Post();
  }
  QStringList titles;
};

class OversheathReport : public ::testing::Test {
 protected:
  // The five cables fall into three groups. ARM has an armour and BOTH a jacket besides the
  // oversheath, so these are left to the user. CUSTOM and STD have neither and are converted at
  // once. PLAIN has no oversheath and must not be reported.
  void SetUp() override {
    const std::string data = folders.data.Path().string() + "/";
    WriteDbf(data + "CABLES.DBF", tables::CablesCatalogue(),
             {{{"IDCAB", "ARM"}, {"CABTITLE", "Armoured"}, {"OVERSHEATH", 5}, {"ARMREIN", 3}},
              {{"IDCAB", "BOTH"}, {"CABTITLE", "Jacketed"}, {"OVERSHEATH", 4}, {"JACKMAT", 2}},
              {{"IDCAB", "CUSTOM"}, {"CABTITLE", "Custom"}, {"OVERSHEATH", -1}, {"RHO", 3.5}, {"RHJ", 0.0},
               {"OVSHETDI", 0.05}, {"OVSHETH", 0.002}, {"OVERDIAM", 0.04}},
              {{"IDCAB", "STD"}, {"CABTITLE", "Standard"}, {"OVERSHEATH", 6}, {"RHO", 3.5}, {"RHJ", 2.0},
               {"OVSHETDI", 0.03}, {"OVSHETH", 0.002}, {"OVERDIAM", 0.04}},
              {{"IDCAB", "PLAIN"}, {"CABTITLE", "Plain"}, {"JACKMAT", 2}}});
    WriteDbf(data + "STUDCAB.DBF", tables::StudCabCatalogue(),
             {{{"IDSTUDY", "S1"}, {"EXECUNO", 1}, {"IDCAB", "CUSTOM"}, {"OVERSHEATH", -1}, {"RHO", 3.5},
               {"OVSHETDI", 0.05}, {"OVERDIAM", 0.04}}});
    folders.StoreDataFolder(folders.DataFolderText());
    run = std::make_unique<MainWindowRun>([this](TVelcorDataServices&, TVelcorFormServices& form) {
      form.CableEditor.Wire(&editor);
    });
  }

  // Returns the shared cable table, moved to the given cable. A second call also moves what the
  // first one returned, so read one cable before asking for the next. The id is padded to KeyWidth
  // for the search. The check is an EXPECT because a function that returns a value cannot use
  // ASSERT.
  tables::TDBBaseTable& Cable(const char* id) {
    tables::TDBBaseEngine& engine = *VelcorData->CurrentEngine;
    EXPECT_TRUE(VelcorForm->LocateCable(LeftJustify(QString::fromLatin1(id), KeyWidth)));
    return *engine.TableObject(engine.Cables);
  }

  // The folders and the editor are declared before the run and so outlive it; the editor is wired
  // into the form's services by address.
  StartFolders folders;
  OversheathRemovingEditor editor;
  std::unique_ptr<MainWindowRun> run;
};

// CUSTOM and STD appear in the memo as converted; ARM and BOTH are already in the hidden list box,
// ready for the edit mode. While they wait, the close button and the study commands are disabled.
TEST_F(OversheathReport, AnOuterOversheathBecomesAJacketAndTheOthersWaitForTheUser) {
  TVelcorForm& form = *VelcorForm;
  platform::ui::MessageAnswerer boxes;
  form.CheckOversheathCables(true);
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_TRUE(boxes.Last().text.startsWith("VELCOR has detected in the Cable Library cable(s) with OVERSHEATH."));
  EXPECT_FALSE(form.OversheathToJacketPanel->isHidden());
  EXPECT_FALSE(form.OversheathToJacketMemo->isHidden());
  EXPECT_TRUE(form.OversheathToJacketListBox->isHidden());
  const QString report = form.OversheathToJacketMemo->toPlainText();
  EXPECT_TRUE(report.contains("(CUSTOM) Custom\n(STD) Standard")) << report.toStdString();
  EXPECT_FALSE(report.contains("PLAIN"));
  ASSERT_EQ(form.OversheathToJacketListBox->count(), 2);
  EXPECT_EQ(form.OversheathToJacketListBox->item(0)->text(), "(ARM) Armoured");
  EXPECT_EQ(form.OversheathToJacketListBox->item(1)->text(), "(BOTH) Jacketed");
  EXPECT_FALSE(form.OversheathToJacketCloseButton->isEnabled());
  EXPECT_FALSE(form.NewStudy1->isEnabled());
  EXPECT_FALSE(form.OpenExecutionSpeedButton->isEnabled());

  struct Expected {
    const char* id;
    int jackMat;
    double rhj, jackDia, overDiam;
  };
  // RHJ becomes RHO's 3.5 for CUSTOM, where it was 0, while STD keeps its 2.0. JACKDIA and JACKTHI
  // come from OVSHETDI and OVSHETH. OVERDIAM rises from 0.04 to 0.05 for CUSTOM, whose jacket is
  // wider than that, and stays at 0.04 for STD, whose jacket diameter is 0.03.
  for (const Expected& e : {Expected{"CUSTOM", -1, 3.5, 0.05, 0.05}, Expected{"STD", 6, 2.0, 0.03, 0.04}}) {
    SCOPED_TRACE(e.id);
    tables::TDBBaseTable& cable = Cable(e.id);
    EXPECT_EQ(cable.GetColumnValue("OVERSHEATH").toInt(), 0);
    EXPECT_EQ(cable.GetColumnValue("JACKMAT").toInt(), e.jackMat);
    EXPECT_DOUBLE_EQ(cable.GetColumnValue("RHJ").toDouble(), e.rhj);
    EXPECT_DOUBLE_EQ(cable.GetColumnValue("JACKDIA").toDouble(), e.jackDia);
    EXPECT_DOUBLE_EQ(cable.GetColumnValue("JACKTHI").toDouble(), 0.002);
    EXPECT_DOUBLE_EQ(cable.GetColumnValue("OVERDIAM").toDouble(), e.overDiam);
  }
  EXPECT_EQ(Cable("ARM").GetColumnValue("OVERSHEATH").toInt(), 5);
  tables::TDBBaseEngine& engine = *VelcorData->CurrentEngine;
  // The copy of the cable in study S1 is changed along with the library row. It started without
  // RHJ, so its 3.5 has come from RHO.
  ASSERT_TRUE(VelcorForm->LocateStudyCable(QStringLiteral("S1"), 1, QStringLiteral("CUSTOM")));
  tables::TDBBaseTable& studyCable = *engine.TableObject(engine.StudCab);
  EXPECT_EQ(studyCable.GetColumnValue("OVERSHEATH").toInt(), 0);
  EXPECT_DOUBLE_EQ(studyCable.GetColumnValue("RHJ").toDouble(), 3.5);
  EXPECT_DOUBLE_EQ(studyCable.GetColumnValue("OVERDIAM").toDouble(), 0.05);
}

TEST_F(OversheathReport, TheListedCablesAreEditedUntilThePanelMayClose) {
  TVelcorForm& form = *VelcorForm;
  platform::ui::MessageAnswerer boxes;
  form.CheckOversheathCables(true);
  QTest::mouseClick(form.OversheathToJacketEditCableModeRB, Qt::LeftButton);
  EXPECT_TRUE(form.OversheathToJacketMemo->isHidden());
  EXPECT_FALSE(form.OversheathToJacketListBox->isHidden());
  EXPECT_FALSE(form.OversheathToJacketEditButton->isHidden());

  // The report's own box is dropped, so the count of 1 below is the box about the missing
  // selection.
  boxes.Clear();
  form.OversheathToJacketEditButton->click();
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Last().text, "No cable selected! Please select a cable before editing...");
  EXPECT_TRUE(editor.titles.isEmpty());

  // Row 1 is BOTH; the editor receives its title, Jacketed, rather than its id. The edit sets
  // OVERSHEATH to 0, so the entry leaves the list and ARM, at row 0, is the last one waiting.
  form.OversheathToJacketListBox->setCurrentRow(1);
  form.OversheathToJacketEditButton->click();
  EXPECT_EQ(editor.titles, QStringList{"Jacketed"});
  ASSERT_EQ(form.OversheathToJacketListBox->count(), 1);
  EXPECT_FALSE(form.OversheathToJacketCloseButton->isEnabled());

  form.OversheathToJacketListBox->setCurrentRow(0);
  form.OversheathToJacketEditButton->click();
  EXPECT_EQ(form.OversheathToJacketListBox->count(), 0);
  // The last edit closes the panel and gives the study commands back.
  EXPECT_TRUE(form.OversheathToJacketPanel->isHidden());
  EXPECT_TRUE(form.NewStudy1->isEnabled());
  EXPECT_TRUE(form.OpenExecutionSpeedButton->isEnabled());
}

// Of the four study cables only the one of S1, execution 1, has a study row; S1 execution 2 and
// both cables of S2 have none and are deleted. The second start shows that the marker decides: the
// later row of S3 has no study either and stays.
TEST(DatabaseMaintenance, StudyCablesOfExecutionsThatAreGoneLeaveAnAccessDatabaseOnce) {
  StartFolders folders;
  const QString database = folders.DataFolderText() + "VelcorData.mdb";
  tables::CreateDataDatabase(database);
  // Opens a connection of its own for each statement and lets it go with the call, so none is kept
  // while the program runs.
  const auto run = [&database](const QString& statement) {
    platform::sql::AccessConnection connection;
    connection.SetDatabasePath(database);
    connection.Open();
    platform::sql::AccessCommand command(connection);
    command.SetText(statement);
    command.Execute();
  };
  run("INSERT INTO STUDYHED (IDSTUDY, EXECUNO, STUDYTITLE) VALUES ('S1', 1, 'Kept')");
  run("INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB) VALUES ('S1', 1, 'C1'), ('S1', 2, 'C1'), ('S2', 1, 'C1'), "
      "('S2', 1, 'C2')");
  // The marker a finished conversion leaves; the assertion on the engine kind below checks that
  // the folder starts on Access.
  folders.data.Write("ConversionMDB.Done", "");
  folders.StoreDataFolder(folders.DataFolderText());
  // Joins study, execution and cable into one text: S1, 1 and C1 give S11C1.
  const auto rows = [&database] {
    QStringList keys;
    testing::ForEachSqliteRow(database, "SELECT IDSTUDY, EXECUNO, IDCAB FROM STUDCAB ORDER BY 1, 2, 3",
                              [&keys](const QSqlQuery& q) {
                                keys << q.value(0).toString() + q.value(1).toString() + q.value(2).toString();
                              });
    return keys;
  };
  {
    MainWindowRun started;
    ASSERT_EQ(VelcorData->CurrentEngine->GetKind(), tables::AccessKind);
    ProgramDatabaseMaintenance maintenance;
    maintenance.CleanStudyCables();
    EXPECT_TRUE(Exists(folders.data, "CleanStudCabMDB.Done"));
  }
  EXPECT_EQ(rows(), QStringList{"S11C1"});

  // With the marker the database is not scanned again.
  run("INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB) VALUES ('S3', 1, 'C1')");
  {
    MainWindowRun started;
    ProgramDatabaseMaintenance maintenance;
    maintenance.CleanStudyCables();
  }
  EXPECT_EQ(rows(), (QStringList{"S11C1", "S31C1"}));
}

}  // namespace
}  // namespace velcor::core
