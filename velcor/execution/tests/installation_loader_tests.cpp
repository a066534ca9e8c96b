/*
 * Runs the installation loader against in-memory tables and checks the record it leaves behind. A
 * test fills the fake's rows for study ST1, execution 2, builds a record for the same key and
 * calls Load, which takes the study header first-hand from the study row and cables, layers, loads
 * and designs from their own tables. The backend number given to the fake goes with the source of
 * the cables: numbered columns of one calculation row under kXBase, separate cable rows under
 * kAccess. The last tests also call ApplyHistoricalParameters, which works on a record that has
 * already been loaded.
 */
#include <gtest/gtest.h>

#include "fake_execution_tables.h"
#include "velcor/execution/installation_data.h"
#include "velcor/core/record_layout.h"

namespace velcor::execution {
namespace {

using testing::FakeExecutionTables;
using testing::FakeRow;

constexpr int kXBase = 1;
constexpr int kAccess = 3;
const QString kStudy = QStringLiteral("ST1");

// Builds a numbered column name, for example N("CIRCUIT", 2) gives "CIRCUIT2".
QString N(const char* prefix, int n) { return QLatin1String(prefix) + QString::number(n); }

// A study row of a directly buried installation with sound values.
FakeRow BuriedStudy() {
  // These values come through the loader unchanged, for example PRINT 7, so a test can override
  // single columns and attribute a difference to them.
  return FakeRow{{"MODECALC", 1}, {"TRANSIENT", "Y"}, {"INSTTYPE", 3}, {"DUCT", "N"}, {"CABINAIR", "N"},
                 {"TEMTOL", 0.2}, {"AMPTOL", 2.0}, {"MAXNIT", 30}, {"PRINT", 7}, {"SUNINTEN", 900.0},
                 {"SUNABSO", 0.5}, {"AMBIENT", 20.0}};
}

// The defaults, depth 1.0 and phase "A", let a test spell out only what matters to it. The layout
// text may also carry positions after a bar, as in "s|Fixed,3".
struct Cable {
  int circuit;
  const char* id;
  const char* layout;
  double y = 1.0;
  const char* phase = "A";
};

// The xBase calculation row: cable n in the columns numbered n.
FakeRow CalcRow(std::initializer_list<Cable> cables) {
  FakeRow row;
  // Column numbers start at 1, and the load factor 0.8 and REFFRAC 1.0 are the same for each
  // cable, so a different value in the record was put there by the loader.
  int n = 1;
  for (const Cable& c : cables) {
    row.Set(N("CIRCUIT", n), c.circuit).Set(N("IDCAB", n), c.id).Set(N("LAYOUT", n), c.layout);
    row.Set(N("PHASEID", n), c.phase).Set(N("YL", n), c.y).Set(N("LOADFAC", n), 0.8).Set(N("REFFRAC", n), 1.0);
    ++n;
  }
  return row;
}

QVariant Field(const TInstallationData& record, int cableNumber, int field) {
  // Cable numbers are one-based while the list is flat, so cable 2 starts at index
  // kCableFieldCount. QList::value returns an invalid QVariant beyond the end, which lets a test
  // ask for a cable that is not there and read 0.
  return record.GeneralData[general::CableTable].toList().value((cableNumber - 1) * kCableFieldCount + field);
}

TInstallationData Loaded(FakeExecutionTables& tables, bool copied = false) {
  // Study and execution number must match the key under which the test stored its rows, otherwise
  // Load finds no study and the defaults remain. The sixth argument is false because the record is
  // to be filled by Load.
  TInstallationData record(kStudy, 2, 0, QString(), QString(), false, copied);
  record.Load(tables);
  return record;
}

TEST(InstallationLoader, MissingExecutionKeepsTheDefaults) {
  FakeExecutionTables tables(kXBase);
  const TInstallationData record = Loaded(tables);
  // Without a study row the constructor's tolerance stays and the designs remain unassigned; they
  // are not replaced by an empty list.
  EXPECT_EQ(record.GeneralData[general::TemTol].toDouble(), 0.1);
  EXPECT_FALSE(record.CableDesigns.isValid());
  EXPECT_EQ(record.CableCount(), 0);
}

TEST(InstallationLoader, StudyHeaderRepairsStoredValues) {
  FakeExecutionTables tables(kXBase);
  // Nearly every column here is absent, out of range or badly spelled. MODECALC 5 becomes 1, the
  // missing TRANSIENT becomes "N", and the solar values 0.5 and 0.001 are raised to 1.0 and 0.01.
  tables.study[FakeExecutionTables::Key(kStudy, 2)] =
      FakeRow{{"MODECALC", 5}, {"INSTTYPE", 1}, {"DUCT", "N"}, {"PRINT", 3}, {"PRINTI", 1},
              {"SUNINTEN", 0.5}, {"SUNABSO", 0.001}, {"PEXAL_COMPATIBLE", "x"},
              {"DUCTBANKID", " DB1 "}, {"DUCTNAME", "no_std_quom"}, {"OFFSETX", 0.2}, {"OFFSETY", 0.3},
              {"DUCTYPOS", 1}, {"ALB", 1.0}, {"YB", 0.4}, {"HEORTE", 2}, {"TR_HEATSRC", "y"}};
  const TInstallationData record = Loaded(tables);
  const QVariantList& g = record.GeneralData;
  EXPECT_EQ(g[general::ModeCalc].toInt(), 1);
  EXPECT_EQ(g[general::Transient].toString(), "N");
  EXPECT_EQ(g[general::PexalCompatible].toString(), "N");
  // The missing tolerances take their defaults and PRINT 3 gives way to 6, but PRINTI 1 is
  // accepted in place of the default 2, so the fifth number differs from a new record.
  const QVariantList tolerances{0.1, 1.0, 100, 6, 1, 0.5, 5.0, 50};
  for (int i = 0; i < tolerances.size(); ++i) EXPECT_EQ(g[general::TemTol + i], tolerances[i]) << i;
  EXPECT_EQ(g[general::SunIntensity].toDouble(), 1.0);
  EXPECT_EQ(g[general::SunAbsorption].toDouble(), 0.01);
  // The user-defined duct bank: no library key, no name, non-standard.
  EXPECT_EQ(g[general::DuctbankId].toString(), "");
  EXPECT_EQ(g[general::DuctName].toString(), "");
  EXPECT_EQ(g[general::NonStandardDuctbank].toString(), "Y");
  EXPECT_EQ(g[general::OffsetX2].toDouble(), 0.2);
  EXPECT_EQ(g[general::OffsetY2].toDouble(), 0.3);
  // The depth agrees with ALB plus half of YB: 1.0 + 0.4 / 2 = 1.2.
  EXPECT_DOUBLE_EQ(g[general::BankDepth].toDouble(), 1.2);
  // Installation type 1 wins over DUCT.
  EXPECT_EQ(g[general::InDuctbank].toString(), "Y");
  EXPECT_EQ(g[general::DirectlyBuried].toString(), "N");
  EXPECT_EQ(g[48].toString(), "Y");
  // The stored value was a lower-case "y", which does not count as yes for this column.
  EXPECT_EQ(g[general::TransientHeatSource].toString(), "N");

  // Replacing the row under the same key gives the counterpart: sound values must pass without
  // repair.
  tables.study[FakeExecutionTables::Key(kStudy, 2)] = BuriedStudy();
  const TInstallationData sound = Loaded(tables);
  EXPECT_EQ(sound.GeneralData[general::Print].toInt(), 7);
  EXPECT_EQ(sound.GeneralData[general::DirectlyBuried].toString(), "Y");
  EXPECT_EQ(sound.GeneralData[general::Transient].toString(), "Y");
}

TEST(InstallationLoader, LibraryDuctbankGivesGeometryAndDuctPositions) {
  FakeExecutionTables tables(kXBase);
  FakeRow study = BuriedStudy();
  // The study's own OFFSETX of 9.0 is a decoy; the library value 0.1 must win in both offset items
  // below.
  study.Set("INSTTYPE", 1).Set("DUCT", "Y").Set("DUCTBANKID", "DB1").Set("OFFSETX", 9.0);
  tables.study[FakeExecutionTables::Key(kStudy, 2)] = study;
  // Library keys are padded with blanks to ten characters, whereas the study row and the selector
  // use the bare "DB1".
  tables.ductbanks["DB1       "] = FakeRow{{"DUCTBANKID", "DB1"}, {"WIDTH", 1.0}, {"HEIGHT", 0.6},
                                           {"OFFSETX", 0.1}, {"TOTROW", 2}, {"TOTCOL", 2}};
  tables.calc[FakeExecutionTables::Key(kStudy, 2)] = CalcRow({{1, "C1", "s"}}).Set("DUCTNO1", 3);
  const TInstallationData record = Loaded(tables);
  EXPECT_EQ(tables.selectorId, "DB1");
  EXPECT_EQ(record.GeneralData[general::BankWidth].toDouble(), 1.0);
  EXPECT_EQ(record.GeneralData[general::OffsetX].toDouble(), 0.1);
  EXPECT_EQ(record.GeneralData[general::OffsetX2].toDouble(), 0.1);
  EXPECT_EQ(record.DuctbankRecord[0].toString(), "DB1");
  ASSERT_TRUE(record.HasDuctbank());
  // Two rows by two columns give four positions, numbered from 0. Duct 3 therefore marks the last
  // entry as occupied, and entry 2 keeps its empty form.
  EXPECT_EQ(record.GetPositionCount(), 4);
  EXPECT_EQ(Field(record, 1, cable::DuctNo).toInt(), 3);
  EXPECT_EQ(record.DuctPositions[3], QVariant(QVariantList{0.0, 0.0, 1.0, 1}));
  EXPECT_EQ(record.DuctPositions[2], QVariant(QVariantList{0.0, 0.0, 0.0, 0}));
}

TEST(InstallationLoader, CalculationRowGivesPhasesLayoutsAndPositions) {
  FakeExecutionTables tables(kXBase);
  tables.study[FakeExecutionTables::Key(kStudy, 2)] = BuriedStudy();
  tables.calc[FakeExecutionTables::Key(kStudy, 2)] =
      CalcRow({{5, "T1", "t"}, {5, "T1", "T"}, {5, "T1", "t"}, {6, "T1", "t"}, {7, "S1", "s|Fixed,3", 1.0, "C"},
               {8, "P1", "p"}, {9, "", "s"}, {10, "S1", "s"}});
  const TInstallationData record = Loaded(tables);
  const char* phases[] = {"A", "B", "C", "A", "A", "ABC"};
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(Field(record, n, cable::PhaseId).toString(), phases[n - 1]) << n;
  EXPECT_EQ(Field(record, 2, cable::Layout).toString(), "t");
  // The text "s|Fixed,3" is split at the bar into layout and positions; a layout without a bar
  // gets the positions "All".
  EXPECT_EQ(Field(record, 5, cable::Layout).toString(), "s");
  EXPECT_EQ(Field(record, 5, cable::Positions).toString(), "Fixed,3");
  EXPECT_EQ(Field(record, 1, cable::Positions).toString(), "All");
  EXPECT_EQ(Field(record, 1, cable::StatusFlag).toString(), "U");
  EXPECT_EQ(Field(record, 1, cable::DuctNo).toInt(), -1);
  EXPECT_EQ(Field(record, 1, cable::LoadFactor).toDouble(), 0.8);
  // A cable without a design ends the table for its readers, the loader goes on.
  EXPECT_EQ(record.CableCount(), 6);
  EXPECT_EQ(Field(record, 8, cable::IdCab).toString(), "S1");
  // The position count covers the eight rows of the calculation row, including the one without a
  // design and the one behind it.
  EXPECT_EQ(record.GetPositionCount(), 8);
}

TEST(InstallationLoader, SingleCoreCablesOfOneCircuitKeepTheirStoredPhases) {
  FakeExecutionTables tables(kXBase);
  tables.study[FakeExecutionTables::Key(kStudy, 2)] = BuriedStudy();
  tables.calc[FakeExecutionTables::Key(kStudy, 2)] =
      CalcRow({{4, "S1", "s", 1.0, "C"}, {3, "S1", "s", 1.0, "B"}, {4, "S1", "s", 1.0, " a "}, {3, "S1", "s", 1.0, "A"},
               {4, "S1", "s|Fixed,2", 1.0, "B"}, {3, "S1", "s", 1.0, "ABC"}, {5, "S1", "s", 1.0, "B"},
               {6, "T1", "t", 1.0, "C"}, {6, "T1", "t", 1.0, "C"}, {6, "T1", "t", 1.0, "C"}});
  const TInstallationData record = Loaded(tables);
  // A letter other than A, B or C falls back to the rule; a lone "s" cable is
  // "A" whatever its letter, and the trefoil after it keeps its table order.
  const char* phases[] = {"C", "B", "A", "A", "B", "A", "A", "A", "B", "C"};
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(Field(record, n, cable::PhaseId).toString(), phases[n - 1]) << n;
}

TEST(InstallationLoader, CablesInAirAtDepthZeroLiftTheWholeTable) {
  FakeExecutionTables tables(kXBase);
  FakeRow study = BuriedStudy();
  study.Set("INSTTYPE", 6).Set("CABINAIR", "Y").Set("CAAIRAR", 48);
  tables.study[FakeExecutionTables::Key(kStudy, 2)] = study;
  // One cable at depth 0 is enough to move the table: both depths grow by 0.5, from 0.0 and 1.0 to
  // 0.5 and 1.5, so the spacing between the cables is kept.
  tables.calc[FakeExecutionTables::Key(kStudy, 2)] = CalcRow({{1, "A", "s", 0.0}, {2, "A", "s", 1.0}});
  const TInstallationData record = Loaded(tables);
  EXPECT_EQ(Field(record, 1, cable::YL).toDouble(), 0.5);
  EXPECT_EQ(Field(record, 2, cable::YL).toDouble(), 1.5);
  // The row stores 0.8, which buried cables keep; cables in air are given 1.0.
  EXPECT_EQ(Field(record, 2, cable::LoadFactor).toDouble(), 1.0);
  EXPECT_EQ(record.GeneralData[general::InAirSettings].toList()[0].toInt(), 48);
}

TEST(InstallationLoader, CableInstallationRowsStopAt45) {
  FakeExecutionTables tables(kAccess);
  tables.study[FakeExecutionTables::Key(kStudy, 2)] = BuriedStudy();
  // Fifty rows exceed the limit of 45. The background colour is set for the first row alone, to
  // tell a stored label from a default one.
  for (int i = 1; i <= 50; ++i) {
    tables.cableRows.rows.append(FakeRow{{"CIRCUIT", i}, {"IDCAB", "A"}, {"LAYOUT", "S"}, {"POSITIONS", " "},
                                         {"LOADFACTOR", 0.7}, {"LABEL_BGD_COLOR", i == 1 ? 5 : 0},
                                         {"LABEL_X", 2.0}});
  }
  const TInstallationData record = Loaded(tables);
  EXPECT_EQ(record.CableCount(), 45);
  // A full table holds exactly 45 cables with no closing entry after them, so a reader must not
  // rely on finding circuit 0 at the end.
  EXPECT_EQ(record.GeneralData[general::CableTable].toList().size(), 45 * kCableFieldCount);
  EXPECT_EQ(Field(record, 45, cable::Circuit).toInt(), 45);
  EXPECT_EQ(Field(record, 1, cable::Layout).toString(), "s");
  EXPECT_EQ(Field(record, 1, cable::Positions).toString(), "All");
  EXPECT_EQ(Field(record, 1, cable::CablesPerPhase).toInt(), 1);
  EXPECT_EQ(Field(record, 1, cable::Label).toList()[0].toDouble(), 2.0);
  // Row 2 also stores LABEL_X 2.0, but with a background colour of 0 its label is replaced by the
  // default as a whole.
  EXPECT_EQ(Field(record, 2, cable::Label), QVariant(DefaultCableLabel()));

  tables.cableRows.rows.resize(2);
  const TInstallationData two = Loaded(tables);
  EXPECT_EQ(two.CableCount(), 2);
  // With fewer cables than the limit, reading past the last one yields circuit 0.
  EXPECT_EQ(Field(two, 3, cable::Circuit).toInt(), 0);
}

TEST(InstallationLoader, TransientRowFillsItsOptionAndTheLoads) {
  FakeExecutionTables tables(kXBase);
  tables.study[FakeExecutionTables::Key(kStudy, 2)] = BuriedStudy();
  tables.calc[FakeExecutionTables::Key(kStudy, 2)] = CalcRow({{1, "A", "s"}, {2, "A", "s"}});
  tables.transient[FakeExecutionTables::Key(kStudy, 2)] =
      FakeRow{{"TRANSELCT", 6}, {"COMTYP", 2}, {"RANGT1", 1.0}, {"RANGT2", 48.0}, {"REST1", 0.5},
              {"SCFACTDATA", " 1^2 "}, {"IDLOAD1", ""}, {"FACT1", -2.0}, {"IDLOAD2", "PEAK "}, {"FACT2", 1.5}};
  // An empty row is enough for the load to be found, and its key is padded to ten characters like
  // the other library keys.
  tables.loads["PEAK      "] = FakeRow{};
  const TInstallationData record = Loaded(tables);
  EXPECT_EQ(record.GeneralData[general::TransientOption].toInt(), 6);
  // The selected option comes first in this item, followed by the stored values; the factor text
  // is trimmed and the last entry keeps its default of -1.0.
  EXPECT_EQ(record.GeneralData[75], (QVariantList{6, 2, 1.0, 48.0, 0.5, QString(), QStringLiteral("1^2"), -1.0}));
  EXPECT_EQ(record.GeneralData[70].toList()[1].toInt(), 2);
  EXPECT_EQ(record.GeneralData[70].toList()[2].toInt(), 0);
  EXPECT_EQ(Field(record, 1, cable::LoadAssignment), (QVariantList{QStringLiteral(" "), 0, 1.0, 0.0}));
  EXPECT_EQ(Field(record, 2, cable::LoadAssignment), (QVariantList{QStringLiteral("PEAK"), 0, 1.5, 0.0}));
}

TEST(InstallationLoader, DesignsFromStudyCopyLibraryAndDefaults) {
  FakeExecutionTables tables(kXBase);
  tables.study[FakeExecutionTables::Key(kStudy, 2)] = BuriedStudy();
  // The third cable differs from the first only in letter case and must share its design instead
  // of adding one.
  tables.calc[FakeExecutionTables::Key(kStudy, 2)] = CalcRow({{1, "T", "t"}, {2, "LIB", "s"}, {3, "t", "t"}});
  tables.studyCables["T"] = FakeRow{{"NUMCON", 1}, {"BONDING", 2}, {"LOSFACT", 1}, {"DUCTBANK", -4}};
  QVariantList study(kCableRecordSize);
  study[design::IdCab] = QStringLiteral("T");
  study[design::NumbCon] = 3;
  // The study copy of T says 90 while the library record says 105. The difference makes the source
  // of the loaded design visible and triggers the correction message checked below.
  study[design::TrTemp] = 90;
  tables.studyRecords["T"] = study;
  QVariantList library(kCableRecordSize);
  library[design::IdCab] = QStringLiteral("LIB");
  library[design::TrTemp] = 105;
  tables.library["T         "] = FakeRow{};
  tables.libraryRecords["T         "] = library;
  tables.library["LIB       "] = FakeRow{};
  tables.libraryRecords["LIB       "] = library;
  tables.spacings["T"] = FakeRow{{"ALS1", 1.5}, {"SS10", 2.5}};
  const TInstallationData record = Loaded(tables);

  // This has to be an ASSERT, since the following lines index into both designs.
  ASSERT_EQ(record.CableDesigns.toList().size(), 2);  // "t" is "T"
  EXPECT_EQ(record.CableDesigns.toList()[0].toList()[design::TrTemp].toInt(), 105);
  EXPECT_EQ(record.CableDesigns.toList()[1].toList()[design::IdCab].toString(), "LIB");
  EXPECT_EQ(tables.bondingFlags, QList<bool>{true});
  const QVariantList t = record.SpecificData[0].toList();
  EXPECT_EQ(t[specific::Touching].toInt(), 3);
  EXPECT_EQ(t[specific::LossFactor].toDouble(), 0.3);
  // The negative DUCTBANK value -4 is kept in an item of its own, and the ordinary duct
  // construction stays at -1.
  EXPECT_EQ(t[specific::DuctConstruction].toInt(), -1);
  EXPECT_EQ(t[specific::NegativeDuctConstruction].toInt(), -4);
  EXPECT_EQ(t[specific::Spacings].toList()[0].toFloat(), 1.5f);
  EXPECT_EQ(t[specific::Spacings].toList()[19].toFloat(), 2.5f);
  EXPECT_TRUE(record.CorrectedOnLoad);
  EXPECT_TRUE(record.LoadMessage.contains(QStringLiteral("cable ID 'T'"))) << record.LoadMessage.toStdString();

  // LIB has a library row but no row in the study, so its installation data are defaults, such as
  // bonding 99. Its spacing data differ from the zeros of T for the same reason.
  const QVariantList lib = record.SpecificData[1].toList();
  EXPECT_EQ(lib[specific::IdCab].toString(), "LIB");
  EXPECT_EQ(lib[specific::Bonding].toInt(), 99);
  EXPECT_EQ(record.SpacingData[0], QVariant(QVariantList(10, 0)));
  EXPECT_EQ(record.SpacingData[1], (QVariantList{2, 0, 2, 2, 2, 2, 2, 2, 2, 2}));
}

TEST(InstallationLoader, LayersOfAMultipleDuctbankInstallation) {
  FakeExecutionTables tables(kAccess);
  FakeRow study = BuriedStudy();
  study.Set("INSTTYPE", 7);
  tables.study[FakeExecutionTables::Key(kStudy, 2)] = study;
  // LAYERINDEXNO counts from 0 whereas LAYERNO starts at 1, so this cable lies in the second
  // layer, the duct bank DB2.
  tables.cableRows.rows = {FakeRow{{"CIRCUIT", 1}, {"IDCAB", "A"}, {"LAYOUT", "s"}, {"DUCTNO", 2},
                                   {"LAYERINDEXNO", 1}}};
  tables.layerRows.rows = {FakeRow{{"LAYERNO", 1}, {"LAYERTYPE", 3}, {"LAYERNAME", "Fill"}},
                           FakeRow{{"LAYERNO", 2}, {"LAYERTYPE", 1}, {"DUCTBANKID", "DB2"}, {"XB", 1.0},
                                   {"YB", 2.0}, {"LAYERRESIS", 0.9}}};
  tables.ductbanks["DB2       "] = FakeRow{{"WIDTH", 0.8}, {"HEIGHT", 0.4}, {"TOTROW", 1}, {"TOTCOL", 3}};
  const TInstallationData record = Loaded(tables);
  EXPECT_EQ(record.GetLayerCount(), 2);
  const QVariantList layers = record.GeneralData[general::LayerTable].toList();
  EXPECT_EQ(layers[0].toList()[layer::Name].toString(), "Fill");
  const QVariantList bank = layers[1].toList();
  // The stored coordinates are the centre of the bank: 1.0 - 0.8 / 2 = 0.6 for the left edge and
  // 2.0 - 0.4 / 2 = 1.8 for the top.
  EXPECT_DOUBLE_EQ(bank[layer::XLeft].toDouble(), 0.6);
  EXPECT_DOUBLE_EQ(bank[layer::YTop].toDouble(), 1.8);
  EXPECT_EQ(bank[layer::Resistivity].toDouble(), 0.9);
  // One row of three ducts gives positions 0 to 2, and the cable's duct 2 marks the last. Free
  // positions of a layer end in 2, unlike the 0 used for a single duct bank.
  EXPECT_EQ(bank[layer::DuctPositions],
            (QVariantList{QVariantList{0.0, 0.0, 0.0, 2}, QVariantList{0.0, 0.0, 0.0, 2},
                          QVariantList{0.0, 0.0, 1.0, 1}}));
  EXPECT_EQ(Field(record, 1, cable::LayerIndex).toInt(), 1);
}

TEST(InstallationLoader, HistoricalParametersApplyOnlyWithOneNumberPerCable) {
  FakeExecutionTables tables(kXBase);
  tables.study[FakeExecutionTables::Key(kStudy, 2)] = BuriedStudy();
  FakeRow calc = CalcRow({{1, "A", "s"}, {2, "A", "s"}});
  calc.Set("AMPTEMP1", 60.0).Set("AMPTEMP2", 61.0);
  tables.calc[FakeExecutionTables::Key(kStudy, 2)] = calc;
  // Nineteen fillers put the temperatures at index 19 and the load factors at index 20, counted
  // from 0. The fourth case cuts one filler and adds an empty parameter, so its temperatures still
  // sit at index 19.
  const QString head = QStringLiteral("p|").repeated(19);
  const struct {
    QString parameters;
    double temperature2;
    double factor2;
  } cases[] = {
      {head + QStringLiteral("70^71|1.2^1.3"), 71.0, 1.3},
      {head + QStringLiteral("70|1.2^1.3"), 61.0, 1.3},        // one value for two cables
      {head + QStringLiteral("70^x|1.2^1.3"), 61.0, 1.3},      // not a number
      {head.left(head.size() - 2) + QStringLiteral("|70^71"), 71.0, 0.0},  // no parameter 20
      {QString(), 61.0, 0.0},
  };
  for (const auto& c : cases) {
    // The record is loaded afresh for each case because applying parameters changes the cable
    // table. The stored 61.0 then shows that a temperature list was refused, and a refused list
    // does not stop the other one from being applied.
    TInstallationData record = Loaded(tables);
    record.SetHistoricalParameters(c.parameters);
    record.ApplyHistoricalParameters(tables, false, false);
    EXPECT_EQ(Field(record, 2, cable::AmpTemp).toDouble(), c.temperature2) << c.parameters.toStdString();
    EXPECT_EQ(Field(record, 2, cable::LoadAssignment).toList()[2].toDouble(), c.factor2) << c.parameters.toStdString();
    // The load factor and the time range are set in all five cases, even when there are no
    // parameters.
    EXPECT_EQ(Field(record, 2, cable::LoadFactor).toDouble(), 1.0);
    EXPECT_EQ(record.GeneralData[75].toList().mid(2, 3), (QVariantList{0.0, 168.0, 1.0}));
  }
}

TEST(InstallationLoader, WhatIfCopyOfTheHistoricalSystem) {
  FakeExecutionTables tables(kAccess);
  tables.pexal = true;
  tables.study[FakeExecutionTables::Key(kStudy, 2)] = BuriedStudy();
  tables.cableRows.rows = {FakeRow{{"CIRCUIT", 1}, {"IDCAB", "A"}, {"LAYOUT", "s"}, {"DUCTNO", 4}, {"REFFRAC", 1.0}}};
  // The load factor is reached in two steps: the load's day portion names the shape "SH", and that
  // shape holds 0.75.
  tables.dayPortions["PEAK"] = FakeRow{{"KEYSHAPE", "SH"}};
  tables.shapes["SH"] = FakeRow{{"LOADFACT", 0.75}};
  TInstallationData record(kStudy, 2, 0, QString(), QString(), false, true);
  // The flag has to be set before Load. The loaded copy then has mode 2 instead of the stored 1,
  // duct 4 written out as the positions "4,", and REFFRAC 9.0 instead of 1.0.
  record.WhatIfCopy = true;
  record.Load(tables);
  EXPECT_EQ(record.GeneralData[general::ModeCalc].toInt(), 2);
  EXPECT_EQ(Field(record, 1, cable::Positions).toString(), "4,");
  EXPECT_EQ(Field(record, 1, cable::RefFrac).toDouble(), 9.0);

  // toList returns a copy, so the changed table must be assigned back to the record. The bare
  // field index works because the table's only cable starts at 0.
  QVariantList cables = record.GeneralData[general::CableTable].toList();
  cables[cable::LoadAssignment] = QVariantList{QStringLiteral("PEAK"), 0, 1.0, 0.0};
  record.GeneralData[general::CableTable] = cables;
  // With the second argument true the load factor comes from the load's shape, and the range ends
  // at 24.0 instead of the 168.0 seen with false.
  record.ApplyHistoricalParameters(tables, true, false);
  EXPECT_EQ(Field(record, 1, cable::LoadFactor).toDouble(), 0.75);
  EXPECT_EQ(record.GeneralData[75].toList()[3].toDouble(), 24.0);
}

}  // namespace
}  // namespace velcor::execution
