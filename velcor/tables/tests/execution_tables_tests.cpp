/*
 * Runs the tables that describe a study's executions, and the duct bank, load and shape libraries,
 * through the engine objects on DBF files and on an Access database. Each test binds the tables it
 * needs to fresh storage, posts rows through the setters, then locates or selects them again. The
 * neighbouring keys are chosen so that a loose match would show, such as execution 1 beside 10.
 * The last part computes the server's default load factor without a database.
 */
#include <gtest/gtest.h>

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "platform/xbase/table.h"
#include "testing/temp_folder.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/tables/alsss_table.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/dao_engine.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/multiple_layer_table.h"
#include "velcor/tables/transien_table.h"
#include "velcor/tables/xbase_engine.h"

namespace velcor::tables {
namespace {

QString Text(const velcor::testing::TempFolder& folder) { return QString::fromStdString(folder.Path().string()); }
// Brings an id to the full key width with trailing blanks, the form in which many of the locates
// below receive it.
QString Padded(const char* id) { return core::LeftJustify(QString::fromLatin1(id), core::KeyWidth); }

// What the server alone serves changes no row and answers empty on a local
// engine, so callers call it without asking for the backend. The engine holds
// execution 1 of study ST1 in CALCTYPE and ALSSS (design A, ALS1 0.5).
void ExpectServerOnlyOperationsLeaveRowsAlone(TDBBaseEngine& engine) {
  const QString study = Padded("ST1");
  // Had either copy worked, execution 2 would exist afterwards; the locates below show that it
  // does not, and that execution 1 is still there.
  engine.Calctype->CopyLoadFactors(engine.Calctype, study, study, 1, 2);
  engine.Alsss->CopyExecution(engine.Alsss, study, study, 1, 2);
  EXPECT_EQ(engine.Calctype->QueryStatusFlag(study, 1), QString());
  EXPECT_TRUE(engine.Calctype->Locate(study, 1));
  EXPECT_FALSE(engine.Calctype->Locate(study, 2));
  ASSERT_TRUE(engine.Alsss->Locate(study, 1, Padded("A")));
  EXPECT_DOUBLE_EQ(engine.Alsss->GetAls(1), 0.5);
  EXPECT_FALSE(engine.Alsss->Locate(study, 2, Padded("A")));
}

// Stores the rows that the check above expects. Both tables must be bound and open before this is
// called.
void AddExecutionRows(TDBBaseEngine& engine) {
  engine.Calctype->Append();
  engine.Calctype->SetIdStudy(QStringLiteral("ST1"));
  engine.Calctype->SetExecuNo(1);
  engine.Calctype->Post();
  engine.Alsss->Append();
  engine.Alsss->SetIdStudy(QStringLiteral("ST1"));
  engine.Alsss->SetExecuNo(1);
  engine.Alsss->SetIdCab(QStringLiteral("A"));
  engine.Alsss->SetAls(1, 0.5);
  engine.Alsss->Post();
}

// The execution tables of an xBase data folder, bound to the engine's objects.
class XBaseExecutionTables : public ::testing::Test {
 protected:
  // Creates the DBF file from the catalogue, then attaches and opens it, in that order because
  // Open needs the file. The table gets the address of apollo, so that object must live as long as
  // the table is in use.
  void Bind(TDBBaseTable* table, ApolloTable& apollo, const TableCatalogue& catalogue) {
    const QString file = catalogue.TableName() + QStringLiteral(".DBF");
    platform::xbase::Table::Create((folder / file.toStdString()).string(), DbfFields(catalogue));
    apollo.DatabaseName = Text(folder);
    apollo.TableName = file;
    table->SetXBaseApolloTableConnect(&apollo);
    table->SetExclusive(true);
    table->Open();
  }

  velcor::testing::TempFolder folder;
  TXBaseEngine engine;
  ApolloTable calctypeFile, transienFile, alsssFile;
};

// The id is stored as "ST1" but located in padded form. This works because a DBF character field
// is itself filled with blanks to its width.
TEST_F(XBaseExecutionTables, CalculationRowCarriesTheCableSlotsAndLocatesByPaddedId) {
  Bind(engine.Calctype, calctypeFile, CalctypeCatalogue());
  TDBBaseTableCalctype& calc = *engine.Calctype;
  for (const int execuNo : {2, 3}) {
    calc.Append();
    calc.SetIdStudy(QStringLiteral("ST1"));
    calc.SetExecuNo(execuNo);
    calc.SetCircuit(45, 7);
    calc.SetFeedid(7, QStringLiteral("F-7"));
    calc.SetLayout(1, QStringLiteral("s|Allowed,1,2"));
    // Gives the two rows different values, 0.5 for execution 2 and 0.75 for execution 3, so the
    // reading below proves which row was located.
    calc.SetXl(1, 0.25 * execuNo);
    calc.SetDuctNo(1, -1);
    calc.Post();
  }
  // The miss comes first on purpose: the locate after it must not be limited by what the failed
  // one looked for.
  EXPECT_FALSE(calc.Locate(Padded("ST1"), 9));
  ASSERT_TRUE(calc.Locate(Padded("ST1"), 3));
  EXPECT_EQ(calc.GetExecuNo(), 3);
  EXPECT_EQ(calc.GetCircuit(45), 7);
  EXPECT_EQ(calc.GetFeedid(7), "F-7");
  EXPECT_EQ(calc.GetLayout(1), "s|Allowed,1,2");
  EXPECT_DOUBLE_EQ(calc.GetXl(1), 0.75);
  EXPECT_EQ(calc.GetDuctNo(1), -1);
  // Slot 3 was never set, and an empty number reads as 0.
  EXPECT_EQ(calc.GetCircuit(3), 0);
  // The failed locate's filter is gone: every row is there again.
  calc.First();
  EXPECT_EQ(calc.RecCount(), 2);
}

TEST_F(XBaseExecutionTables, ServerOnlyOperationsDoNothing) {
  Bind(engine.Calctype, calctypeFile, CalctypeCatalogue());
  Bind(engine.Alsss, alsssFile, AlsssCatalogue());
  AddExecutionRows(engine);
  ExpectServerOnlyOperationsLeaveRowsAlone(engine);
  EXPECT_EQ(engine.CablesInstallation, nullptr);
}

TEST_F(XBaseExecutionTables, TransientListsAndSpacingPairsReadBack) {
  Bind(engine.Transien, transienFile, TransienCatalogue());
  Bind(engine.Alsss, alsssFile, AlsssCatalogue());
  const QString list = QString(300, QLatin1Char('7'));  // longer than a DBF character field
  engine.Transien->Append();
  engine.Transien->SetIdStudy(QStringLiteral("ST1"));
  engine.Transien->SetExecuNo(1);
  // The text of 300 characters must come back whole, so the column cannot be a plain character
  // field.
  engine.Transien->SetScFactData(list);
  engine.Transien->SetIdLoad(45, QStringLiteral("PEAK"));
  engine.Transien->Post();
  ASSERT_TRUE(engine.Transien->Locate(Padded("ST1"), 1));
  EXPECT_EQ(engine.Transien->GetScFactData(), list);
  EXPECT_EQ(engine.Transien->GetIdLoad(45), "PEAK");
  // Only the Access class answers whether an execution uses a load.
  EXPECT_FALSE(engine.Transien->ExecutionUsesLoad(Padded("ST1"), 1, QStringLiteral("PEAK")));

  for (const char* id : {"A", "B"}) {
    engine.Alsss->Append();
    engine.Alsss->SetIdStudy(QStringLiteral("ST1"));
    engine.Alsss->SetExecuNo(1);
    engine.Alsss->SetIdCab(QString::fromLatin1(id));
    // Only design B gets 2.5. Both rows share study and execution, so reading 2.5 shows that the
    // cable id took part in the match.
    engine.Alsss->SetAls(10, id[0] == 'B' ? 2.5 : 1.0);
    engine.Alsss->SetSs(1, 0.3);
    engine.Alsss->Post();
  }
  ASSERT_TRUE(engine.Alsss->Locate(Padded("ST1"), 1, Padded("B")));
  EXPECT_DOUBLE_EQ(engine.Alsss->GetAls(10), 2.5);
  EXPECT_DOUBLE_EQ(engine.Alsss->GetSs(1), 0.3);
  EXPECT_FALSE(engine.Alsss->Locate(Padded("ST1"), 1, Padded("C")));
}

TEST_F(XBaseExecutionTables, LibraryLocatesSeekThePaddedKey) {
  ApolloTable ductlibFile;
  Bind(engine.Ductbank, ductlibFile, DuctbankCatalogue());
  engine.Ductbank->Append();
  engine.Ductbank->SetDuctbankId(QStringLiteral("7"));
  engine.Ductbank->SetTotCol(4);
  engine.Ductbank->Post();
  // The index is built after the row is stored, and the locate then seeks in it with the key
  // padded to the field's width.
  engine.Ductbank->CreateIndex(QStringLiteral("DUBANKID.NTX"), QStringLiteral("DUCTBANKID"), QString(), false, 1);
  ASSERT_TRUE(engine.Ductbank->Locate(Padded("7")));
  EXPECT_EQ(engine.Ductbank->GetTotCol(), 4);
  EXPECT_FALSE(engine.Ductbank->GetTag());
  EXPECT_FALSE(engine.Ductbank->Locate(Padded("8")));

  ApolloTable loadFile;
  Bind(engine.LoadWin, loadFile, LoadWinCatalogue());
  engine.LoadWin->Append();
  engine.LoadWin->SetKeyLoad(QStringLiteral("2"));
  engine.LoadWin->SetTitle(QStringLiteral("Summer"));
  engine.LoadWin->Post();
  // The index is on the upper case of the key, so a seek must use the upper case too. The digit
  // "2" is the same either way.
  engine.LoadWin->CreateIndex(QStringLiteral("LOADKEY.NTX"), QStringLiteral("upper(KEYLOAD)"), QString(), false, 1);
  ASSERT_TRUE(engine.LoadWin->Locate(Padded("2")));
  EXPECT_EQ(engine.LoadWin->GetTitle(), "Summer");
  // A row exists, yet the answer is false: on xBase, SelectAll does not list the loads.
  EXPECT_FALSE(engine.LoadWin->SelectAll());

  // Shape steps count from 0; xBase takes the typed texts as they stand.
  ApolloTable shapeFile;
  Bind(engine.ShapeWin, shapeFile, ShapeWinCatalogue());
  engine.ShapeWin->Append();
  engine.ShapeWin->SetKeyShape(QStringLiteral("4"));
  engine.ShapeWin->SetTAsString(0, QStringLiteral("23.5"));
  engine.ShapeWin->SetIAsString(23, QStringLiteral("0.01"));
  engine.ShapeWin->Post();
  engine.ShapeWin->CreateIndex(QStringLiteral("SHAPEKEY.NTX"), QStringLiteral("upper(KEYSHAPE)"), QString(), false, 1);
  ASSERT_TRUE(engine.ShapeWin->Locate(Padded("4")));
  EXPECT_DOUBLE_EQ(engine.ShapeWin->GetT(0), 23.5);
  EXPECT_DOUBLE_EQ(engine.ShapeWin->GetI(23), 0.01);
  // No peak was set. An xBase shape answers 0.0 here, while the Access shape in the later test
  // answers 1.0, so callers cannot rely on one default.
  EXPECT_EQ(engine.ShapeWin->GetPeakAmps(), 0.0);
}

// The execution tables of an Access database, bound to the engine's objects.
class AccessExecutionTables : public ::testing::Test {
 protected:
  // The database file must exist before the connection opens, and the connection must be open
  // before Bind runs its statements. CablesInstallation is left unbound here, because one test has
  // to create that table itself in an older form.
  void SetUp() override {
    platform::sql::AccessConnection::CreateDatabase(Text(folder) + "/VelcorData.mdb");
    data.SetFolders(Text(folder), Text(folder));
    data.ADOVelcorConnection.Open();
    Bind(engine.Calctype, data.ADOCalctypeTable, CalctypeCatalogue());
    Bind(engine.Transien, data.ADOTransientTable, TransienCatalogue());
    Bind(engine.Alsss, data.ADOAlsssTable, AlsssCatalogue());
    Bind(engine.MultipleLayerInstallation, data.ADOMultiLayerInstallationTable, MultipleLayerCatalogue());
  }

  void Run(const QString& statement) {
    platform::sql::AccessCommand command(data.ADOVelcorConnection);
    command.SetText(statement);
    command.Execute();
  }

  // With create set to false the table must already be there, and Open brings it up to the
  // catalogue. This serves the tests of older databases and of opening a table again.
  void Bind(TDBBaseTable* table, platform::sql::AccessTable& component, const TableCatalogue& catalogue,
            bool create = true) {
    if (create) Run(AccessCreateTableStatement(catalogue));
    table->SetADOTableConnect(&component);
    table->Open();
  }

  // Adds one cable row and uses the cable index as circuit number too, so a circuit read back
  // tells which row it came from. CablesInstallation must be bound first.
  void AddCable(const char* id, int execuNo, int cabIndex, const char* idCab) {
    TDBBaseTableCablesInstallation& cables = *engine.CablesInstallation;
    cables.Append();
    cables.SetIdStudy(QString::fromLatin1(id));
    cables.SetExecuNo(execuNo);
    cables.SetCabIndex(cabIndex);
    cables.SetIdCab(QString::fromLatin1(idCab));
    cables.SetCircuit(cabIndex);
    EXPECT_TRUE(cables.Post());
  }

  velcor::testing::TempFolder folder;
  TDAOData data;
  // Built on data, which therefore has to be declared above it.
  TDAOEngine engine{data};
};

// The Access table has just the key and tag of a calculation. The cable slots exist in xBase
// alone, so their setters store nothing and their getters answer 0.
TEST_F(AccessExecutionTables, CalculationRowHoldsOnlyTheKey) {
  TDBBaseTableCalctype& calc = *engine.Calctype;
  calc.Append();
  calc.SetIdStudy(QStringLiteral("O'NEIL"));
  calc.SetExecuNo(1);
  calc.SetXl(3, 1.0);  // xBase only: nothing to write
  ASSERT_TRUE(calc.Post());
  ASSERT_TRUE(calc.Locate(Padded("O'NEIL"), 1));
  EXPECT_EQ(calc.GetIdStudy(), "O'NEIL");
  EXPECT_FALSE(calc.GetTag());
  EXPECT_EQ(calc.GetCircuit(3), 0);
  EXPECT_FALSE(calc.Locate(Padded("O'NEIL"), 2));
}

TEST_F(AccessExecutionTables, ServerOnlyOperationsDoNothing) {
  Bind(engine.CablesInstallation, data.ADOCablesInstTable, CablesInstallationCatalogue());
  AddExecutionRows(engine);
  AddCable("ST1", 1, 1, "A");
  ExpectServerOnlyOperationsLeaveRowsAlone(engine);

  TDBBaseTableCablesInstallation& cables = *engine.CablesInstallation;
  // A working copy would create execution 2, which SelectExecution below does not find.
  cables.CopyExecution(&cables, QStringLiteral("ST1"), QStringLiteral("ST1"), 1, 2);
  cables.SetLoadFactorDefaults(true, 0.5, 0.7);
  cables.SetDefaultValues(QVariantList{1.0, 2.0});
  // False although execution 1 has a row: the selection by circuit is not served here, while the
  // plain SelectExecution is.
  EXPECT_FALSE(cables.SelectExecutionByCircuit(QStringLiteral("ST1"), 1));
  EXPECT_EQ(cables.GetNetworkIdOfCable(QStringLiteral("ST1"), 1, QStringLiteral("A")), QString());
  EXPECT_FALSE(cables.SelectExecution(QStringLiteral("ST1"), 2));
  ASSERT_TRUE(cables.SelectExecution(QStringLiteral("ST1"), 1));
  // The load factors 0.5 and 0.7 offered as defaults above have not touched the stored row, which
  // still reads 0.
  EXPECT_DOUBLE_EQ(cables.GetLoadFactor(), 0.0);
  // One step past the only row reaches the end, so no second row was added.
  cables.MoveBy(1);
  EXPECT_TRUE(cables.Eof());
}

TEST_F(AccessExecutionTables, LibraryLocatesTrimTheKeyAndTagsChangeOnlyOnEditPartial) {
  Bind(engine.Ductbank, data.ADODuctbankTable, DuctbankCatalogue());
  TDBBaseTableDuctbank& library = *engine.Ductbank;
  library.Append();
  library.SetDuctbankId(QStringLiteral("7"));
  library.SetWidth(1.5);
  ASSERT_TRUE(library.Post());
  // The partial edit writes the tag and nothing else: the width of 9.0 set below is dropped and
  // the row keeps 1.5. The key is set again because it picks the row.
  library.EditPartial();
  library.SetDuctbankId(QStringLiteral("7"));
  library.SetWidth(9.0);  // not part of the tag update
  library.SetTag(true);
  ASSERT_TRUE(library.Post());
  ASSERT_TRUE(library.Locate(Padded("7")));
  EXPECT_TRUE(library.GetTag());
  EXPECT_DOUBLE_EQ(library.GetWidth(), 1.5);
  EXPECT_FALSE(library.Locate(QStringLiteral("8")));

  Bind(engine.LoadWin, data.ADOLoadWinTable, LoadWinCatalogue());
  TDBBaseTableLoadWin& loads = *engine.LoadWin;
  // Key 3 is stored before key 2, and key 2 gets the title that sorts first. SelectAll must then
  // start with key 2, so the rows do not simply come in the order they were stored.
  for (const char* key : {"3", "2"}) {
    loads.Append();
    loads.SetKeyLoad(QString::fromLatin1(key));
    loads.SetTitle(key[0] == '2' ? QStringLiteral("A summer") : QStringLiteral("B winter"));
    loads.SetHistoricalDataFlag(1);  // LOADWIN has no such column
    ASSERT_TRUE(loads.Post());
  }
  ASSERT_TRUE(loads.Locate(Padded("2")));
  EXPECT_EQ(loads.GetTitle(), "A summer");
  // The setter was called with 1, but with no column to hold the value the getter answers 0.
  EXPECT_EQ(loads.GetHistoricalDataFlag(), 0);
  ASSERT_TRUE(loads.SelectAll());
  EXPECT_EQ(loads.GetKeyLoad(), "2");

  Bind(engine.ShapeWin, data.ADOShapeWinTable, ShapeWinCatalogue());
  TDBBaseTableShapeWin& shapes = *engine.ShapeWin;
  shapes.Append();
  shapes.SetKeyShape(QStringLiteral("4"));
  shapes.SetT(0, 24.0);
  shapes.SetI(23, 0.5);
  ASSERT_TRUE(shapes.Post());
  ASSERT_TRUE(shapes.Locate(Padded("4")));
  EXPECT_DOUBLE_EQ(shapes.GetT(0), 24.0);
  EXPECT_DOUBLE_EQ(shapes.GetI(23), 0.5);
  EXPECT_EQ(shapes.GetPeakAmps(), 1.0);
}

TEST_F(AccessExecutionTables, CableRowsOfAnExecution) {
  // Creates the table by hand with 15 columns. Opening it must add the other 19 to reach the
  // catalogue's 34.
  Run(QStringLiteral("CREATE TABLE CABLES_INST (IDSTUDY CHAR(10), EXECUNO Integer, CABINDEX Integer, "
                     "FEEDERID CHAR(12), CIRCUIT Integer, PHASEID CHAR(3), IDCAB CHAR(10), XL Float, YL Float, "
                     "AMPTEMP Float, REFFRAC Float, LOADFACTOR Float, LAYOUT CHAR(2), DUCTNO Integer, "
                     "POSITIONS CHAR(150))"));
  // An older database gains the trefoil, layer, label and per-duct columns on open.
  Bind(engine.CablesInstallation, data.ADOCablesInstTable, CablesInstallationCatalogue(), false);
  EXPECT_EQ(engine.CablesInstallation->FieldCount(), 34);
  // Binds and opens the same table a second time. Columns already present must not be added again,
  // so the count stays at 34.
  Bind(engine.CablesInstallation, data.ADOCablesInstTable, CablesInstallationCatalogue(), false);
  EXPECT_EQ(engine.CablesInstallation->FieldCount(), 34);

  // The rows are stored out of order, and execution 30 and study T lie close to the key that is
  // asked for. Selecting S with 3 must give A, then B, in order of the cable index, and neither X
  // nor Y.
  AddCable("S", 3, 2, "B");
  AddCable("S", 3, 1, "A");
  AddCable("S", 30, 1, "X");
  AddCable("T", 3, 1, "Y");
  TDBBaseTableCablesInstallation& cables = *engine.CablesInstallation;
  ASSERT_TRUE(cables.SelectExecution(Padded("S"), 3));
  EXPECT_EQ(cables.GetIdCab(), "A");
  cables.MoveBy(1);
  EXPECT_EQ(cables.GetIdCab(), "B");
  cables.MoveBy(1);
  EXPECT_TRUE(cables.Eof());
  // A missing row is not an error: the cable id comes back as a marker text and the circuit as 0.
  // Code that shows or stores the id must allow for that text.
  EXPECT_EQ(cables.GetIdCabAt(QStringLiteral("S"), 3, 9), "<cable not found>");
  EXPECT_EQ(cables.GetCircuitAt(QStringLiteral("S"), 3, 9), 0);
  EXPECT_EQ(cables.GetCircuitAt(QStringLiteral("S"), 3, 2), 2);

  // A row that never stored its per-duct count holds one cable per duct.
  ASSERT_TRUE(cables.LocateCabIndex(QStringLiteral("S"), 3, 1));
  EXPECT_EQ(cables.GetNbCablesPerDuct(), 1);
  cables.Append();
  cables.SetIdStudy(QStringLiteral("S"));
  cables.SetExecuNo(3);
  cables.SetCabIndex(3);
  cables.SetNbCablesPerDuct(3);
  cables.SetLayerIndexNo(2);
  ASSERT_TRUE(cables.Post());
  ASSERT_TRUE(cables.LocateCabIndex(QStringLiteral("S"), 3, 3));
  EXPECT_EQ(cables.GetNbCablesPerDuct(), 3);
  EXPECT_EQ(cables.GetLayerIndexNo(), 2);

  // Takes study and execution without a cable index, so one Post removes all three rows of
  // execution 3. This differs from the spacing table, where Delete also takes the cable id.
  cables.Delete();
  cables.SetIdStudy(QStringLiteral("S"));
  cables.SetExecuNo(3);
  ASSERT_TRUE(cables.Post());
  EXPECT_FALSE(cables.SelectExecution(QStringLiteral("S"), 3));
  EXPECT_TRUE(cables.SelectExecution(QStringLiteral("S"), 30));
  EXPECT_TRUE(cables.SelectExecution(QStringLiteral("T"), 3));
}

// The accessors convert between the units in use and metres: a width set as 10 feet is stored as
// 10 * 0.3048 = 3.048 m.
TEST_F(AccessExecutionTables, LabelLengthsAreStoredInMetres) {
  Bind(engine.CablesInstallation, data.ADOCablesInstTable, CablesInstallationCatalogue());
  core::SetMetricUnits(false);
  TDBBaseTableCablesInstallation& cables = *engine.CablesInstallation;
  cables.Append();
  cables.SetIdStudy(QStringLiteral("S"));
  cables.SetExecuNo(1);
  cables.SetCabIndex(1);
  cables.SetLabelWidth(10.0);
  ASSERT_TRUE(cables.Post());
  ASSERT_TRUE(cables.SelectExecution(QStringLiteral("S"), 1));
  EXPECT_NEAR(cables.GetLabelWidth(), 10.0, 1e-5);
  // The unit switch is global and applies when a value is read, so the same current row now gives
  // metres without being selected again. It also puts metric units back for the tests that follow.
  core::SetMetricUnits(true);
  EXPECT_NEAR(cables.GetLabelWidth(), 3.048, 1e-9);
}

TEST_F(AccessExecutionTables, TransientLoadsAndSlotFlags) {
  TDBBaseTableTransien& transient = *engine.Transien;
  transient.Append();
  transient.SetIdStudy(QStringLiteral("S"));
  transient.SetExecuNo(1);
  transient.SetTemp(90);
  // Slot 4 is blank on purpose. The search for a load stops at the first blank slot, so "LATE" in
  // slot 5 counts as not used, while "PEAK" in slot 3 is found.
  const char* loads[] = {"L1", "L2", "PEAK", " ", "LATE"};
  for (int n = 1; n <= 5; ++n) transient.SetIdLoad(n, QString::fromLatin1(loads[n - 1]));
  ASSERT_TRUE(transient.Post());
  const struct {
    const char* load;
    // The comparison is exact: a trailing blank or another letter case makes a different load.
    bool used;
  } cases[] = {{"PEAK", true}, {"LATE", false}, {"PEAK ", false}, {"peak", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(transient.ExecutionUsesLoad(QStringLiteral("S"), 1, QString::fromLatin1(c.load)), c.used) << c.load;
  }
  EXPECT_FALSE(transient.ExecutionUsesLoad(QStringLiteral("S"), 2, QStringLiteral("PEAK")));

  // The partial update writes the slot integers only.
  transient.EditPartial();
  transient.SetIdStudy(QStringLiteral("S"));
  transient.SetExecuNo(1);
  // The partial edit does not write the temperature, so this 10 is dropped and the row keeps 90.
  transient.SetTemp(10);
  // Slots are numbered from 1, and all of them are set; the check below reads slot 45.
  for (int n = 1; n <= kTransienLoadSlots; ++n) transient.SetTog(n, 1);
  ASSERT_TRUE(transient.Post());
  ASSERT_TRUE(transient.Locate(QStringLiteral("S"), 1));
  EXPECT_EQ(transient.GetTog(45), 1);
  EXPECT_EQ(transient.GetTemp(), 90);
  EXPECT_FALSE(transient.GetTag());
}

TEST_F(AccessExecutionTables, SpacingAndLayerDeletesKeepOtherExecutions) {
  TDBBaseTableAlsss& spacing = *engine.Alsss;
  // Makes four rows, designs A and B under executions 1 and 10. A delete for execution 1 that
  // matched loosely would also take rows of execution 10.
  for (const int execuNo : {1, 10}) {
    for (const char* id : {"A", "B"}) {
      spacing.Append();
      spacing.SetIdStudy(QStringLiteral("S"));
      spacing.SetExecuNo(execuNo);
      spacing.SetIdCab(QString::fromLatin1(id));
      spacing.SetAls(1, 0.5);
      ASSERT_TRUE(spacing.Post());
    }
  }
  // Removes the one row named by study, execution and cable, so design B of the same execution
  // must still be found with its 0.5.
  spacing.Delete();
  spacing.SetIdStudy(QStringLiteral("S"));
  spacing.SetExecuNo(1);
  spacing.SetIdCab(QStringLiteral("A"));
  ASSERT_TRUE(spacing.Post());
  // Blanks around the cable id are ignored, so " A " and " B " look for A and B.
  EXPECT_FALSE(spacing.Locate(QStringLiteral("S"), 1, QStringLiteral(" A ")));
  ASSERT_TRUE(spacing.Locate(QStringLiteral("S"), 1, QStringLiteral(" B ")));
  EXPECT_DOUBLE_EQ(spacing.GetAls(1), 0.5);
  // Leaves the cable out of the condition and so removes what remains of execution 1, here design
  // B.
  spacing.DeleteWhere();
  spacing.SetIdStudy(QStringLiteral("S"));
  spacing.SetExecuNo(1);
  ASSERT_TRUE(spacing.Post());
  EXPECT_FALSE(spacing.Locate(QStringLiteral("S"), 1, QStringLiteral("B")));
  EXPECT_TRUE(spacing.Locate(QStringLiteral("S"), 10, QStringLiteral("B")));

  TDBBaseTableMultipleLayerInstallation& layers = *engine.MultipleLayerInstallation;
  // Selecting from an empty table simply answers false.
  EXPECT_FALSE(layers.SelectExecution(QStringLiteral("S"), 2));
  for (const int execuNo : {2, 20}) {
    layers.Append();
    layers.SetIdStudy(QStringLiteral("S"));
    layers.SetExecuNo(execuNo);
    layers.SetLayerNo(1);
    // Only the layer of execution 2 names a duct bank; the other is stored with an empty id.
    layers.SetDuctbankId(execuNo == 2 ? QStringLiteral("DB1") : QString());
    ASSERT_TRUE(layers.Post());
  }
  // Tells whether any layer still uses a duct bank, with blanks around the id ignored. DB1 is used
  // by execution 2, and DB2 by none.
  EXPECT_TRUE(layers.SelectDuctbank(QStringLiteral(" DB1")));
  EXPECT_FALSE(layers.SelectDuctbank(QStringLiteral("DB2")));
  // Needs no layer number: study and execution are enough to remove the layers of execution 2, and
  // execution 20 stays.
  layers.Delete();
  layers.SetIdStudy(QStringLiteral("S"));
  layers.SetExecuNo(2);
  ASSERT_TRUE(layers.Post());
  EXPECT_FALSE(layers.SelectExecution(QStringLiteral(" S "), 2));
  EXPECT_TRUE(layers.SelectExecution(QStringLiteral(" S "), 20));
}

}  // namespace
}  // namespace velcor::tables

namespace velcor::tables {
namespace {

// The server's default load factor of a section's cable row, which decides
// whether its LOADFACTOR is stored.
TEST(ServerCablesInstallation, DefaultLoadFactorOfARow) {
  const struct {
    bool primary;
    int usePrimLoad;
    double sectionPrimLoad;
    double sectionSecLoad;
    double expected;
  } cases[] = {
      {true, 0, 0.0, 0.0, 0.9},  // the network load factor
      {true, 1, 0.0, 0.0, 0.7},  // the default row's PRIMLOAD
      {true, 0, 0.4, 0.0, 0.4},  // the section's PRIMLOAD
      {true, 0, -1.0, 0.0, 0.7},  // a section PRIMLOAD that is set but not above 0
      {false, 1, 0.4, 0.0, 0.5},  // the default row's SECLOAD
      {false, 0, 0.0, 0.6, 0.6},  // the section's SECLOAD
  };
  // The default is worked out from the values handed over below, so no query is needed and both
  // pointers may be null.
  TDBOracleTableCablesInstallation rows(nullptr, nullptr);
  // Starts the default row as 43 zeros and fills in the entries the calculation reads, addressed
  // by the network_default positions.
  QVariantList defaults(43, 0);
  defaults[network_default::PrimLoad] = 0.7;
  defaults[network_default::NetworkLoadFactor] = 0.9;
  defaults[network_default::SecLoad] = 0.5;
  for (const auto& c : cases) {
    // Changes between cases, while the default row keeps 0.7, 0.9 and 0.5. With no section value,
    // a primary row thus gets 0.9 when the flag is 0 and 0.7 when it is 1.
    defaults[network_default::UsePrimLoad] = c.usePrimLoad;
    rows.SetDefaultValues(defaults);
    // A secondary row ignores the section's primary value: with 0.4 and 0.0 it takes the default
    // 0.5, and with 0.0 and 0.6 it takes the section's 0.6.
    rows.SetLoadFactorDefaults(c.primary, c.sectionPrimLoad, c.sectionSecLoad);
    EXPECT_DOUBLE_EQ(rows.DefaultLoadFactor(), c.expected)
        << c.primary << ' ' << c.usePrimLoad << ' ' << c.sectionPrimLoad << ' ' << c.sectionSecLoad;
  }
}

}  // namespace
}  // namespace velcor::tables
