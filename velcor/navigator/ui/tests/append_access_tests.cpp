// The append of another Access database: the source reached through the
// second connection, studies whose cables follow a new cable id into
// CABLES_INST, and an execution that the database refuses half-way.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <functional>

#include "platform/os/registry.h"
#include "platform/sql/access_command.h"
#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"
#include "velcor/core/tests/fake_record_neighbours.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/navigator/ui/merge_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/tests/library_windows_fake.h"
#include "velcor/navigator/ui/tests/navigator_test_neighbours.h"
#include "velcor/navigator/ui/tests/study_command_test_neighbours.h"
#include "velcor/tables/dao_engine.h"

namespace velcor::navigator::testing {
namespace {

using dialogs::testing::WhenModalShows;

// Sets up an Access target held by the neighbours and, in a temp folder, an Access source reached
// through the engine's second objects. Tests fill the source, press Apply on the form and read the
// target back with SQL.
class AccessAppend : public ::testing::Test {
 protected:
  AccessAppend() {
    // The third argument replaces a value already in the environment. The destructor removes the
    // variable and does not bring such a value back.
    setenv("VELCOR_REGISTRY_FILE", (registryFolder.Path() / "registry").c_str(), 1);
    // The service is handed the address of a member, so the destructor wires null before `windows`
    // is destroyed.
    NavigatorLibraryWindowsService().Wire(&windows);
    // The second objects on the second connection, as the program binds them.
    tables::TDBBaseEngine& e = Engine();
    tables::TDAOData& d = neighbours.data;
    // The second tables are of different classes, so the list holds their plain addresses, and
    // TableObject gives back for each one the object that can be connected.
    const std::pair<const void*, platform::sql::AccessTable*> seconds[] = {
        {e.Study2, &d.ADOStudyTable2},       {e.StudCab2, &d.ADOStudCabTable2},
        {e.Calctype2, &d.ADOCalctypeTable2}, {e.Transien2, &d.ADOTransientTable2},
        {e.Alsss2, &d.ADOAlsssTable2},       {e.Cables2, &d.ADOCableTable2},
        {e.LoadWin2, &d.ADOLoadWinTable2},   {e.DayWin2, &d.ADODayWinTable2},
        {e.ShapeWin2, &d.ADOShapeWinTable2}, {e.Ductbank2, &d.ADODuctbankTable2},
        {e.HeatSource2, &d.ADOHeatSourceTable2}, {e.CablesInstallation2, &d.ADOCablesInstTable2},
        {e.MultipleLayerInstallation2, &d.ADOMultiLayerInstallationTable2}};
    for (auto [field, component] : seconds) e.TableObject(field)->SetADOTableConnect(component);
    QDir().mkpath(SourceFolder());
    tables::CreateDataDatabase(SourceFolder() + "VelcorData.mdb");
  }
  ~AccessAppend() override {
    NavigatorLibraryWindowsService().Wire(nullptr);
    unsetenv("VELCOR_REGISTRY_FILE");
  }

  tables::TDBBaseEngine& Engine() { return *neighbours.engine; }
  // Ends with a slash, so a file name can be added to it directly.
  QString SourceFolder() const { return QString::fromStdString((sources.Path() / "source").string()) + u'/'; }

  // Rows written into the source database through a second object.
  template <class Table>
  void InSource(Table* second, const std::function<void(Table&)>& write) {
    // The path is set through Study2 whichever table is written: the second objects work on one
    // second connection, so this turns `second` to the source as well.
    Engine().Study2->SetDataPath(SourceFolder());
    second->Open();
    // A failed ASSERT inside `write` returns from that function alone, so the Close below still
    // runs.
    write(*second);
    second->Close();
  }

  // A study execution of the source with one cable of id `cable`.
  void SourceExecution(const QString& id, int execuNo, const QString& title, const QString& cable) {
    // The three tables get one row each, joined by study id and execution number. No calculation
    // row is written, and the test of the copied studies counts on that.
    InSource<tables::TDBBaseTableStudy>(Engine().Study2, [&](auto& t) {
      t.Append();
      t.SetIdStudy(id);
      t.SetExecuNo(execuNo);
      t.SetStudyTitle(title);
      t.SetExecuTitle(title + QStringLiteral(" ") + QString::number(execuNo));
      ASSERT_TRUE(t.Post());
    });
    InSource<tables::TDBBaseTableCables>(Engine().StudCab2, [&](auto& t) {
      t.Append();
      t.SetIdStudy(id);
      t.SetExecuNo(execuNo);
      t.SetIdCab(cable);
      ASSERT_TRUE(t.Post());
    });
    InSource<tables::TDBBaseTableCablesInstallation>(Engine().CablesInstallation2, [&](auto& t) {
      t.Append();
      t.SetIdStudy(id);
      t.SetExecuNo(execuNo);
      t.SetCabIndex(1);
      t.SetCircuit(1);
      t.SetIdCab(cable);
      ASSERT_TRUE(t.Post());
    });
  }
  static void Cable(tables::TDBBaseTableCables& t, const char* id, const char* title) {
    t.Append();
    t.SetIdCab(QLatin1String(id));
    t.SetCabTitle(QLatin1String(title));
    ASSERT_TRUE(t.Post());
  }

  void AppendFrom(const QString& folder) {
    // The answer has to be in place before Apply is pressed, because the click does not return
    // until the modal dialog is closed.
    WhenModalShows<TMergeForm>([](TMergeForm& dialog) { dialog.OkButton->click(); });
    form.AppendEdit->setText(folder);
    // A click on a disabled button does nothing in Qt, so the button is enabled first.
    form.AppendApplyButton->setEnabled(true);
    form.AppendApplyButton->click();
  }
  // Every value of `column` in a target table.
  QStringList Column(const char* table, const char* column) {
    QStringList values;
    // The Study object merely runs the query here, whatever table is named, and loses the
    // statement it had. Ordering by rowid gives the rows as they were added.
    tables::TDBBaseTable& rows = *Engine().Study;
    rows.SetSQL(QStringLiteral("Select %1 from %2 ORDER BY rowid").arg(column, table));
    rows.ExecSQL();
    for (rows.First(); !rows.Eof(); rows.MoveBy(1)) values << rows.GetFieldAsString(QLatin1String(column)).trimmed();
    return values;
  }
  void Execute(const char* statement) {
    platform::sql::AccessCommand command(neighbours.data.ADOVelcorConnection);
    command.SetText(QLatin1String(statement));
    command.Execute();
  }

  // Members are destroyed from the last to the first: the form goes before the fakes and
  // neighbours declared above it, and the temp folders go last.
  velcor::testing::TempFolder registryFolder, sources;
  TestNeighbours neighbours{tables::AccessKind};
  FakeLibraryWindows windows;
  core::testing::FakeRecordNeighbours records;
  TestStudyCommands commands;
  platform::ui::MessageAnswerer answers;
  TNavigatorForm form;
};

// No dialog answer is registered, since the refusal has to come before the dialog opens.
TEST_F(AccessAppend, AnXBaseFolderIsNoSourceForAnAccessDatabase) {
  velcor::testing::TempFolder xbase;
  xbase.Write("CABLES.DBF", "x");
  form.AppendEdit->setText(QString::fromStdString(xbase.Path().string()));
  form.AppendApplyButton->setEnabled(true);
  form.AppendApplyButton->click();
  ASSERT_EQ(answers.Count(), 1u);
  EXPECT_EQ(answers.Last().text, "No Velcor databases found! Select another directory please...");
}

TEST_F(AccessAppend, StudiesComeFromTheSecondDatabaseWithTheirCablesFollowingANewId) {
  // C1 is Alpha in the target but Beta in the source, so the source cable takes the fake's C7 and
  // the rows of execution 1 follow it. C2 is in neither cable library, so execution 2 keeps its id
  // and one cable is counted.
  Cable(*Engine().Cables, "C1", "Alpha");
  InSource<tables::TDBBaseTableCables>(Engine().Cables2, [](auto& t) { Cable(t, "C1", "Beta"); });
  SourceExecution(QStringLiteral("S1"), 1, QStringLiteral("Study"), QStringLiteral("C1"));
  SourceExecution(QStringLiteral("S1"), 2, QStringLiteral("Study"), QStringLiteral("C2"));
  windows.newKey = QStringLiteral("C7");
  AppendFrom(SourceFolder());
  EXPECT_EQ(answers.Last().number, 1257);
  EXPECT_TRUE(answers.Last().text.startsWith("2 execution(s) append\n1 cable(s) append\n"));
  EXPECT_EQ(Column("STUDYHED", "EXECUNO"), (QStringList{"1", "2"}));
  EXPECT_EQ(Column("STUDCAB", "IDCAB"), (QStringList{"C7", "C2"}));
  EXPECT_EQ(Column("CABLES_INST", "IDCAB"), (QStringList{"C7", "C2"}));
  EXPECT_EQ(Column("CABLES", "IDCAB"), (QStringList{"C1", "C7"}));
  // The source has no calculation rows: each execution still gets its key row.
  EXPECT_EQ(Column("CALCTYPE", "EXECUNO"), (QStringList{"1", "2"}));
}

TEST_F(AccessAppend, AnExecutionWhoseCableRowsAreRefusedLeavesNoPartOfItself) {
  SourceExecution(QStringLiteral("S1"), 1, QStringLiteral("Study"), QStringLiteral("C1"));
  SourceExecution(QStringLiteral("S2"), 1, QStringLiteral("Other"), QStringLiteral("C2"));
  // The trigger sits in the target, so the source rows stay as written. ABORT undoes the refused
  // insert alone; that S1 has no row in the other tables is therefore the append's own doing. S2
  // must still land after the refusal.
  Execute("CREATE TRIGGER refuse BEFORE INSERT ON STUDCAB WHEN NEW.IDSTUDY = 'S1' "
          "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  AppendFrom(SourceFolder());
  EXPECT_TRUE(answers.Last().text.startsWith("1 execution(s) append\n"));
  EXPECT_EQ(Column("STUDYHED", "IDSTUDY"), QStringList{"S2"});
  EXPECT_EQ(Column("STUDCAB", "IDSTUDY"), QStringList{"S2"});
  EXPECT_EQ(Column("CABLES_INST", "IDSTUDY"), QStringList{"S2"});
  EXPECT_EQ(Column("CALCTYPE", "IDSTUDY"), QStringList{"S2"});
}

}  // namespace
}  // namespace velcor::navigator::testing
