// The loader over real tables: an xBase data folder and an Access database,
// written through the table objects and read back into the record.

#include <gtest/gtest.h>

#include "velcor/core/record_layout.h"
#include "velcor/execution/engine_execution_tables.h"
#include "velcor/execution/installation_data.h"
#include "velcor/execution/tests/engine_study_tables.h"

namespace velcor::execution {
namespace {

using namespace velcor::tables;

// Runs every test in the suite once per table backend, the parameter choosing which. The base
// class supplies the open tables as engine and the location handed to the loader. Each test stores
// rows first, then builds EngineExecutionTables over the same tables and loads a record whose
// study id and execution number must match a stored row.
class EngineLoading : public ::testing::TestWithParam<int>, public testing::EngineStudyTables {
 protected:
  // GetParam() can be used this early because GoogleTest sets the parameter before it constructs
  // the fixture.
  EngineLoading() : EngineStudyTables(GetParam()) {}

  // The stored execution: repairs to make, and five cables.
  void StoreExecution() { StoreExecution({{5, "t"}, {5, "t"}, {5, "t"}, {6, "t"}, {7, "s", "Fixed,3"}}); }

  // The stored execution with these cables.
  void StoreExecution(const std::vector<StoredCable>& cables) {
    // Each row follows the same order: Append opens it, the setters fill it, Post stores it. The
    // helper has to return void because ASSERT_TRUE leaves it with a bare return, which ends only
    // this helper and not the calling test.
    TDBBaseTableStudy& study = *engine->Study;
    study.Append();
    study.SetIdStudy(QStringLiteral("S1"));
    study.SetExecuNo(2);
    study.SetModeCalc(1);
    study.SetPrint(3);
    study.SetDuct(QStringLiteral("Y"));
    study.SetInstType(1);
    // StoreExecution writes no library row for DB1, so this id and the duct name below are there
    // to be cleared by the load.
    study.SetDuctbankId(QStringLiteral("DB1"));
    study.SetDuctName(QStringLiteral("no_std_quom"));
    study.SetDuctYPos(1);
    study.SetAlb(1.0);
    study.SetYb(0.4);
    ASSERT_TRUE(study.Post());

    StoreCableRows(cables);

    // Three load slots, one for each repair case: slot 1 has a negative factor and no load, slot 2
    // names a load that is not stored, and slot 3 names a stored load but sets no factor.
    TDBBaseTableTransien& transient = *engine->Transien;
    transient.Append();
    transient.SetIdStudy(QStringLiteral("S1"));
    transient.SetExecuNo(2);
    transient.SetTransElct(6);
    transient.SetRangt2(48.0);
    transient.SetFact(1, -2.0);
    transient.SetIdLoad(2, QStringLiteral("NOWHERE"));
    transient.SetFact(2, 1.5);
    transient.SetIdLoad(3, QStringLiteral("PEAK"));
    ASSERT_TRUE(transient.Post());

    // PEAK is the one load stored here, so slot 3 can be resolved and NOWHERE cannot.
    TDBBaseTableLoadWin& loads = *engine->LoadWin;
    loads.Append();
    loads.SetKeyLoad(QStringLiteral("PEAK"));
    loads.SetTitle(QStringLiteral("Peak day"));
    ASSERT_TRUE(loads.Post());
  }

  // The cable table is one flat list with kCableFieldCount values per cable, and cable numbers
  // start at 1. Field f of cable 3 is therefore at 2 * kCableFieldCount + f. Past the end, value()
  // gives an invalid QVariant, which converts to an empty string or 0 instead of failing.
  QVariant Field(const TInstallationData& record, int cableNumber, int field) {
    return record.GeneralData[general::CableTable].toList().value((cableNumber - 1) * kCableFieldCount + field);
  }
};

TEST_P(EngineLoading, StoredExecutionLoadsWithItsRepairs) {
  StoreExecution();
  EngineExecutionTables tables(*engine, location);
  TInstallationData record(QStringLiteral("S1"), 2, 0, QString(), QString(), false, false);
  record.Load(tables);
  const QVariantList& g = record.GeneralData;

  // The eight values sit in consecutive fields from TemTol on, so this list depends on their
  // order. The printed index is the offset of the field that differs.
  const QVariantList tolerances{0.1, 1.0, 100, 6, 0, 0.5, 5.0, 50};
  for (int i = 0; i < tolerances.size(); ++i) EXPECT_EQ(g[general::TemTol + i], tolerances[i]) << i;
  EXPECT_EQ(g[general::DuctbankId].toString(), "");
  EXPECT_EQ(g[general::DuctName].toString(), "");
  EXPECT_EQ(g[general::NonStandardDuctbank].toString(), "Y");
  // StoreExecution sets no field to 1.2, so the loader has to derive this depth.
  EXPECT_DOUBLE_EQ(g[general::BankDepth].toDouble(), 1.2);
  EXPECT_EQ(g[general::InDuctbank].toString(), "Y");

  // Phases are dealt out within each circuit number: cables 1 to 3 share circuit 5 and get A, B,
  // C, while cables 4 and 5 are alone in circuits 6 and 7 and both get A.
  const char* phases[] = {"A", "B", "C", "A", "A"};
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(Field(record, n, cable::PhaseId).toString(), phases[n - 1]) << n;
  EXPECT_EQ(record.CableCount(), 5);
  EXPECT_EQ(Field(record, 5, cable::Layout).toString(), "s");
  EXPECT_EQ(Field(record, 5, cable::Positions).toString(), "Fixed,3");
  EXPECT_EQ(Field(record, 1, cable::Positions).toString(), "All");

  // The study copy says single cable; the trefoil layout corrects it.
  EXPECT_EQ(record.SpecificData[0].toList()[specific::Touching].toInt(), 3);
  EXPECT_TRUE(record.CorrectedOnLoad);
  EXPECT_EQ(record.CableDesigns.toList().size(), 1);

  EXPECT_EQ(g[general::TransientOption].toInt(), 6);
  EXPECT_EQ(g[75].toList()[3].toDouble(), 48.0);
  // An assignment without a load holds a single space, not an empty string. The factor -2.0 of
  // cable 1 becomes 1.0, cable 2 loses NOWHERE but keeps its 1.5, and cable 3 keeps PEAK with the
  // default factor 1.0.
  EXPECT_EQ(Field(record, 1, cable::LoadAssignment), (QVariantList{QStringLiteral(" "), 0, 1.0, 0.0}));
  EXPECT_EQ(Field(record, 2, cable::LoadAssignment), (QVariantList{QStringLiteral(" "), 0, 1.5, 0.0}));
  EXPECT_EQ(Field(record, 3, cable::LoadAssignment), (QVariantList{QStringLiteral("PEAK"), 0, 1.0, 0.0}));
}

TEST_P(EngineLoading, SingleCoreCablesOfOneCircuitKeepTheirStoredPhases) {
  // Circuit 1 holds A, B and C, which stay. Circuit 2 has one cable stored as B, and it loads as
  // A, so a stored phase survives only where the circuit supports it.
  StoreExecution({{1, "s", "", "A"}, {1, "s", "", "B"}, {1, "s", "", "C"}, {2, "s", "", "B"}});
  EngineExecutionTables tables(*engine, location);
  TInstallationData record(QStringLiteral("S1"), 2, 0, QString(), QString(), false, false);
  record.Load(tables);
  ASSERT_EQ(record.CableCount(), 4);
  const char* phases[] = {"A", "B", "C", "A"};
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(Field(record, n, cable::PhaseId).toString(), phases[n - 1]) << n;
}

// The study row gives only the bank's id and no dimensions, so the width and offset expected in
// the record must come from the library row. Two rows of three columns give the 6 positions.
TEST_P(EngineLoading, LibraryDuctbankGivesTheRecordAndTheDuctPositions) {
  TDBBaseTableDuctbank& library = *engine->Ductbank;
  library.Append();
  library.SetDuctbankId(QStringLiteral("DB2"));
  library.SetWidth(1.2);
  library.SetHeight(0.8);
  library.SetOffsetX(0.1);
  library.SetTotRow(2);
  library.SetTotCol(3);
  ASSERT_TRUE(library.Post());
  TDBBaseTableStudy& study = *engine->Study;
  study.Append();
  study.SetIdStudy(QStringLiteral("S2"));
  study.SetExecuNo(1);
  study.SetDuct(QStringLiteral("Y"));
  study.SetInstType(1);
  study.SetDuctbankId(QStringLiteral("DB2"));
  ASSERT_TRUE(study.Post());

  // Declared before the tables because the callback keeps a reference to it and may run for as
  // long as they exist.
  QString selectorId;
  EngineExecutionTables tables(*engine, location, {.setDuctbankSelectorId = [&](const QString& id) { selectorId = id; }});
  TInstallationData record(QStringLiteral("S2"), 1, 0, QString(), QString(), false, false);
  record.Load(tables);
  EXPECT_EQ(selectorId, "DB2");
  EXPECT_EQ(record.DuctbankRecord[0].toString(), "DB2");
  EXPECT_EQ(record.DuctbankRecord[13].toInt(), 3);
  EXPECT_EQ(record.GeneralData[general::BankWidth].toDouble(), 1.2);
  EXPECT_EQ(record.GeneralData[general::OffsetX2].toDouble(), 0.1);
  EXPECT_TRUE(record.HasDuctbank());
  EXPECT_EQ(record.GetPositionCount(), 6);
}

// PEAK consists of SH1 at order 0 with factor 0.75 and SH2 at order 1 with 0.5. Expecting exactly
// 0.75 rules out the last shape (0.5) as well as an average (0.625).
TEST_P(EngineLoading, WhatIfCopyTakesTheLoadFactorOfTheLoadsFirstShape) {
  StoreExecution();
  TDBBaseTableDayWin& portions = *engine->DayWin;
  const char* shapes[] = {"SH1", "SH2"};
  // Saving a load appends its portions in their order.
  for (int i = 0; i < 2; ++i) {
    portions.Append();
    portions.SetKeyLoad(QStringLiteral("PEAK"));
    portions.SetKeyShape(QString::fromLatin1(shapes[i]));
    portions.SetOrderNo(QString::number(i));
    ASSERT_TRUE(portions.Post());
  }
  TDBBaseTableShapeWin& shapeTable = *engine->ShapeWin;
  for (const char* key : shapes) {
    shapeTable.Append();
    shapeTable.SetKeyShape(QString::fromLatin1(key));
    shapeTable.SetLoadFact(key[2] == '1' ? 0.75 : 0.5);
    ASSERT_TRUE(shapeTable.Post());
  }

  EngineExecutionTables tables(*engine, location);
  TInstallationData record(QStringLiteral("S1"), 2, 0, QString(), QString(), false, true);
  record.WhatIfCopy = true;
  record.Load(tables);
  // Runs after Load because it works on the loaded cables: cable 3 is the one that still has PEAK
  // assigned, and cable 1 has no load to take a factor from.
  record.ApplyHistoricalParameters(tables, false, true);
  EXPECT_EQ(Field(record, 3, cable::LoadFactor).toDouble(), 0.75);
  EXPECT_EQ(Field(record, 1, cable::LoadFactor).toDouble(), 0.0);  // no load: stored factor kept
}

// Only execution 2 of S1 is stored, so asking for 3 finds no row. CableDesigns then stays an
// invalid QVariant, which is different from an empty list.
TEST_P(EngineLoading, MissingExecutionKeepsTheDefaults) {
  StoreExecution();
  EngineExecutionTables tables(*engine, location);
  TInstallationData record(QStringLiteral("S1"), 3, 0, QString(), QString(), false, false);
  record.Load(tables);
  EXPECT_EQ(record.CableCount(), 0);
  EXPECT_FALSE(record.CableDesigns.isValid());
}

INSTANTIATE_TEST_SUITE_P(Backends, EngineLoading, ::testing::Values(XBaseKind, AccessKind),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // The label becomes part of the test name and must be unique and
                           // alphanumeric. Any kind other than XBaseKind is labelled Access, so a
                           // third backend needs a label of its own.
                           return info.param == XBaseKind ? std::string("XBase") : std::string("Access");
                         });

}  // namespace
}  // namespace velcor::execution
