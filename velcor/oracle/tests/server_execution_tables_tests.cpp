// The cable installation, calculation-type and cable spacing objects of the
// server engine on databases of this program with the shipped schema, main
// and synchronise side.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "platform/sql/oracle_query.h"
#include "platform/sql/oracle_session.h"
#include "testing/server_databases.h"
#include "velcor/core/record_layout.h"
#include "velcor/oracle/tests/server_engine_suite.h"
#include "velcor/tables/alsss_table.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/oracle_sessions.h"

namespace velcor::oracle {
namespace {

using platform::sql::OracleSession;
using platform::sql::RowSet;
using velcor::testing::ServerDatabases;

// The network defaults record: 43 items, 0 but the load factors 27 to 29.
QVariantList NetworkDefaults(int usePrimLoad = 0) {
  // Parentheses, not braces: this gives 43 items that each hold 0, where braces would give a list
  // of two items, 43 and 0.
  QVariantList record(43, 0);
  // With 0 a primary cable's default is the network load factor, 0.9; with 1 it is the primary
  // load, 0.7.
  record[network_default::UsePrimLoad] = usePrimLoad;
  // The three factors differ, so a default read back tells which item of the record supplied it.
  record[network_default::PrimLoad] = 0.7;
  record[network_default::NetworkLoadFactor] = 0.9;
  record[network_default::SecLoad] = 0.5;
  return record;
}

// Logs the synchronise side on as well, so that the tests can copy between the engine's objects
// for both databases. The base class empties the three tables named here after each test, which is
// why the tests can all use study N1 and often count rows without a filter.
class ServerExecutionTables : public ServerEngineSuite {
 protected:
  ServerExecutionTables() : ServerEngineSuite({"CABLES_INST", "CALCTYPE", "ALSSS"}) {}
  void SetUp() override {
    ServerEngineSuite::SetUp();
    // A skip in the base SetUp returns from that function only, and this one goes on with a null
    // engine. Without the check LogOnMaster would reach for data modules that were not created.
    if (engine) LogOnMaster();
  }

  // Counterpart of Main for the synchronise database. It reads through master, not through the
  // session the engine writes with, so a copy left uncommitted would show no rows here.
  RowSet Synchronise(const QString& statement) { return Committed(master, statement); }
  // The cast is not checked at run time: it holds only as long as the engine's main object really
  // is of the derived type.
  tables::TDBOracleTableCablesInstallation& Cables() {
    return static_cast<tables::TDBOracleTableCablesInstallation&>(*engine->CablesInstallation);
  }
};

// ---- cable installation

TEST_F(ServerExecutionTables, ANullLoadFactorReadsTheDefaultOfTheCableAndItsExecution) {
  // LOADFAC is NULL, so GetLoadFactor has to work out a default. The row is selected once and then
  // only the defaults change; the getter follows them without a new select.
  Insert(observer, QStringLiteral("INSERT INTO CABLES_INST (IDSTUDY, EXECUNO, CABINDEX, LOADFAC) VALUES "
                                  "('N1', 1, 1, NULL)"));
  tables::TDBOracleTableCablesInstallation& cables = Cables();
  ASSERT_TRUE(cables.SelectExecution(QStringLiteral("N1"), 1));
  // Before any defaults record every item counts as 0.
  cables.SetLoadFactorDefaults(true, 0.0, 0.0);
  EXPECT_EQ(cables.GetLoadFactor(), 0.0);
  // A secondary factor other than 0 needs no defaults record: 0.6 is read as it stands.
  cables.SetLoadFactorDefaults(false, 0.0, 0.6);
  EXPECT_EQ(cables.GetLoadFactor(), 0.6);

  // For a primary cable with usePrimLoad 0, a factor of its own other than 0 wins, so 0.8 beats
  // the 0.9 of item 28. Without one, usePrimLoad chooses between items 28 and 27. A secondary
  // cable takes its own factor or else item 29, whatever the primary items say.
  const struct {
    bool primary;
    int usePrimLoad;  // item 26
    double primaryFactor;
    double secondaryFactor;
    double expected;
  } cases[] = {
      {true, 0, 0.0, 0.0, 0.9},  // item 28
      {true, 0, 0.8, 0.0, 0.8},
      {true, 1, 0.0, 0.0, 0.7},  // item 27
      {false, 0, 0.0, 0.0, 0.5},  // item 29
      {false, 0, 0.0, 0.6, 0.6},
  };
  for (const auto& c : cases) {
    // All cases fail on the same line, so the trace has to name the inputs.
    SCOPED_TRACE(::testing::Message() << c.primary << ' ' << c.usePrimLoad << ' ' << c.primaryFactor << ' '
                                    << c.secondaryFactor);
    cables.SetDefaultValues(NetworkDefaults(c.usePrimLoad));
    cables.SetLoadFactorDefaults(c.primary, c.primaryFactor, c.secondaryFactor);
    EXPECT_DOUBLE_EQ(cables.GetLoadFactor(), c.expected);
  }
  // The last case still applies, a secondary cable with 0.6. The description shows the default
  // that the NULL stands for, and the %1 is part of the expected text.
  EXPECT_EQ(cables.DescribeLoadFactor(), "Load factor(%1):   0.6");
}

// Writes through the engine object but checks the column itself through the observer, because
// GetLoadFactor would hide a NULL behind the default. A row stored as NULL follows later changes
// of the defaults, which a stored number does not.
TEST_F(ServerExecutionTables, ALoadFactorEqualToItsDefaultIsStoredAsNullAfterAppendAndEdit) {
  tables::TDBOracleTableCablesInstallation& cables = Cables();
  cables.SetDefaultValues(NetworkDefaults());
  cables.SetLoadFactorDefaults(true, 0.0, 0.0);  // default 0.9
  // Append and Edit prepare the write, the setters fill it and Post carries it out. On an edit the
  // study, execution and cable index pick the row. A failed assertion in here leaves the lambda
  // only, not the test.
  const auto write = [&](bool append, int index, double loadFactor) {
    if (append)
      cables.Append();
    else
      cables.Edit();
    cables.SetIdStudy(QStringLiteral("N1"));
    cables.SetExecuNo(1);
    cables.SetCabIndex(index);
    // Left out on an edit, so that the last check can show that C2 survives an edit that does not
    // mention it.
    if (append) cables.SetIdCab(QStringLiteral("C%1").arg(index));
    cables.SetLoadFactor(loadFactor);
    ASSERT_TRUE(cables.Post()) << cables.GetLastError().toStdString();
  };
  // Turns whatever form a NULL has in the row set into a plain QVariant(), so that the lists can
  // be compared item by item.
  const auto stored = [&] {
    QVariantList values;
    for (RowSet rows = Main(QStringLiteral("SELECT LOADFAC FROM CABLES_INST ORDER BY CABINDEX")); !rows.Eof();
         rows.MoveBy(1))
      values << (rows.Value(0).isNull() ? QVariant() : rows.Value(0));
    return values;
  };
  write(true, 1, 0.9);
  write(true, 2, 0.8);
  // Cable 1 got the default, 0.9, and is stored as NULL; cable 2 differs from it and keeps 0.8.
  EXPECT_EQ(stored(), (QVariantList{QVariant(), 0.8}));
  // The edits go both ways: cable 1 from NULL to 0.3, and cable 2 from 0.8 to the default, which
  // must write NULL over a number already stored.
  write(false, 1, 0.3);
  write(false, 2, 0.9);
  EXPECT_EQ(stored(), (QVariantList{0.3, QVariant()}));
  // Edit wrote the load factor only.
  EXPECT_EQ(Main(QStringLiteral("SELECT IDCAB FROM CABLES_INST WHERE CABINDEX = 2")).AsString(0), "C2");
}

// Cable 1 is posted without a result or positions and cable 2 is inserted with both, so each
// getter is seen with its fallback and with a stored value.
TEST_F(ServerExecutionTables, NullResultAndPositionsReadTheirFallbacksAndTheTextsDescribeTheRow) {
  tables::TDBOracleTableCablesInstallation& cables = Cables();
  cables.Append();
  cables.SetIdStudy(QStringLiteral("N1"));
  cables.SetExecuNo(1);
  cables.SetCabIndex(1);
  cables.SetLayout(QStringLiteral("t"));
  cables.SetXl(1.256);
  cables.SetStatusFlag(QStringLiteral("UX"));
  ASSERT_TRUE(cables.Post());
  Insert(observer, QStringLiteral("INSERT INTO CABLES_INST (IDSTUDY, EXECUNO, CABINDEX, LAYOUT, AMPTEMP, POSITIONS) "
                                  "VALUES ('N1', 1, 2, 'x', 512, '1,2')"));
  // UX was set, but only its first character is stored.
  EXPECT_EQ(Main(QStringLiteral("SELECT STATUSFLAG FROM CABLES_INST WHERE CABINDEX = 1")).AsString(0), "U");

  // The checks below count on cable 1 being the first row and cable 2 the one after it.
  ASSERT_TRUE(cables.SelectExecution(QStringLiteral("N1"), 1));
  // -1.0 keeps a missing result apart from a stored 0.
  EXPECT_EQ(cables.GetAmpTemp(), -1.0);
  EXPECT_EQ(cables.GetPositions(), "All");
  EXPECT_EQ(cables.DescribeLayout(), "Cable layout(%1):   Trefoil cable");
  // Descriptions round: 1.256 reads 1.26 with two decimals, while the temperature below has one.
  EXPECT_EQ(cables.DescribeXl(), "X Location(%1):   1.26");
  // The one AMPTEMP value can be described as a temperature or, as for cable 2 below, as an
  // ampacity.
  EXPECT_EQ(cables.DescribeAmpTempAsTemperature(), "Temperature(%1):   -1.0");
  EXPECT_EQ(cables.DescribeCabIndex(), "Cable index no(%1):   1");
  EXPECT_EQ(cables.DescribeStatusFlag(), "Status flag(%1):   U");
  EXPECT_EQ(cables.DescribePositions(), "Positions(%1):   All");
  cables.MoveBy(1);
  EXPECT_EQ(cables.GetAmpTemp(), 512.0);
  EXPECT_EQ(cables.GetPositions(), "1,2");
  // x is not a layout the class has a text for, so the label stands alone; no error is raised.
  EXPECT_EQ(cables.DescribeLayout(), "Cable layout(%1):   ");
  EXPECT_EQ(cables.DescribeAmpTempAsAmpacity(), "Ampacity(%1):   512.0");
}

TEST_F(ServerExecutionTables, SelectsBindTheirKeysOrderByCircuitAndTakeTheLowestDuctsNetwork) {
  // The rows are laid out so that a wrong rule gives another answer. In execution 1 cable P1 has
  // duct 5 on NB and duct 2 on NA, with the lower duct inserted second. S1 has a lower duct still,
  // and so has P1 in execution 2, so a query that forgot the cable or the execution would return
  // NC or NX.
  Insert(observer, QStringLiteral("INSERT INTO CABLES_INST (IDSTUDY, EXECUNO, CABINDEX, CIRCUIT, IDCAB, DUCTNO, "
                                  "NETWORKID) VALUES ('N1', 1, 1, 2, 'P1', 5, 'NB'), ('N1', 1, 2, 1, 'P1', 2, 'NA'), "
                                  "('N1', 1, 3, 1, 'S1', 1, 'NC'), ('N1', 2, 1, 1, 'P1', 0, 'NX')"));
  tables::TDBOracleTableCablesInstallation& cables = Cables();
  ASSERT_TRUE(cables.SelectExecutionByCircuit(QStringLiteral("N1"), 1));
  QList<int> order;
  for (; !cables.Eof(); cables.MoveBy(1)) order << cables.GetCabIndex();
  // Circuit 1 holds cables 2 and 3 and circuit 2 holds cable 1; ordering by cable index alone
  // would give 1, 2, 3.
  EXPECT_EQ(order, (QList<int>{2, 3, 1}));
  // The blanks around the key do not matter, and of the ducts 5 and 2 the lower one decides, so
  // the answer is NA.
  EXPECT_EQ(cables.GetNetworkIdOfCable(QStringLiteral("N1"), 1, QStringLiteral(" P1 ")), "NA");
  // A cable without a row gives an empty text.
  EXPECT_EQ(cables.GetNetworkIdOfCable(QStringLiteral("N1"), 1, QStringLiteral("Z9")), "");
  // A key is a value, never statement text.
  EXPECT_EQ(cables.GetNetworkIdOfCable(QStringLiteral("N1"), 1, QStringLiteral("P1' OR ''='")), "");
  // Both selects are false because no row matches: the first key names no study, and N1 has no
  // execution 3.
  EXPECT_FALSE(cables.SelectExecutionByCircuit(QStringLiteral("N1' OR ''='"), 1));
  EXPECT_FALSE(cables.SelectExecution(QStringLiteral("N1"), 3));
}

TEST_F(ServerExecutionTables, EditPartialWithANullLoadFactorClearsEveryLoadFactorOfTheExecutionOnly) {
  Insert(observer, QStringLiteral("INSERT INTO CABLES_INST (IDSTUDY, EXECUNO, CABINDEX, IDCAB, LOADFAC) VALUES "
                                  "('N1', 1, 1, 'A', 0.7), ('N1', 1, 2, 'B', 0.6), ('N1', 1, 3, 'C', 0.5), "
                                  "('N1', 2, 1, 'D', 0.7)"));
  tables::TDBBaseTableCablesInstallation& cables = *engine->CablesInstallation;
  // No cable index is set below, so the update reaches each row of study N1 and execution 1, where
  // a plain Edit would name one cable.
  cables.EditPartial();
  cables.SetIdStudy(QStringLiteral("N1"));
  cables.SetExecuNo(1);
  cables.SetLoadFactorNull();
  ASSERT_TRUE(cables.Post()) << cables.GetLastError().toStdString();
  // COUNT(*) counts rows and COUNT(LOADFAC) only those that are not NULL, so 3 and 0 mean three
  // rows kept and all cleared. The joined ids, ABC, show that the cable ids were left alone.
  const RowSet rows = Main(QStringLiteral("SELECT EXECUNO, COUNT(*), COUNT(LOADFAC), STRING_AGG(IDCAB, '' ORDER BY "
                                          "IDCAB) FROM CABLES_INST GROUP BY EXECUNO ORDER BY EXECUNO"));
  ASSERT_EQ(rows.RecordCount(), 2);
  // MoveBy changes the position, which the const row set does not allow, so the test moves in a
  // copy.
  RowSet row = rows;
  EXPECT_EQ(row.AsInteger(1), 3);
  EXPECT_EQ(row.AsInteger(2), 0);
  EXPECT_EQ(row.AsString(3), "ABC");
  row.MoveBy(1);
  // Execution 2 still has its one load factor.
  EXPECT_EQ(row.AsInteger(2), 1);
}

TEST_F(ServerExecutionTables, CablesInstallationCopyReplacesTheTargetRowsEvenByNone) {
  Insert(observer, QStringLiteral("INSERT INTO CABLES_INST (IDSTUDY, EXECUNO, CABINDEX, IDCAB, CIRCUIT, LOADFAC, "
                                  "NETWORKID, LEGTO, STATUSFLAG) VALUES ('N1', 1, 2, 'B', 2, 0.4, 'NB', 'L2', 'C'), "
                                  "('N1', 1, 1, 'A', 1, NULL, 'NA', 'L1', 'U')"));
  // Three old rows wait where two will arrive, so a copy that merely overwrote equal cable indexes
  // would leave the third behind. Execution 4 shows whether the delete keeps to its own execution.
  Insert(master, QStringLiteral("INSERT INTO CABLES_INST (IDSTUDY, EXECUNO, CABINDEX, IDCAB) VALUES "
                                "('N1', 3, 1, 'OLD'), ('N1', 3, 2, 'OLD'), ('N1', 3, 3, 'OLD'), ('N1', 4, 1, 'KEPT')"));
  // The source's NULL reads 0.9; the target's default is 0.5, so 0.9 is stored.
  Cables().SetDefaultValues(NetworkDefaults());
  Cables().SetLoadFactorDefaults(true, 0.0, 0.0);
  tables::TDBBaseTableCablesInstallation& target = *engine->CablesInstallationSync;
  target.SetDefaultValues(NetworkDefaults());
  // Were the defaults equal on both sides, 0.9 would be the target's default too and would be
  // stored as NULL.
  target.SetLoadFactorDefaults(false, 0.0, 0.0);
  // Execution 1 of the main database becomes execution 3 of the synchronise one.
  target.CopyExecution(engine->CablesInstallation, QStringLiteral("N1"), QStringLiteral("N1"), 1, 3);
  RowSet rows = Synchronise(QStringLiteral("SELECT CABINDEX, IDCAB, CIRCUIT, LOADFAC, NETWORKID, LEGTO, STATUSFLAG, "
                                           "POSITIONS, AMPTEMP FROM CABLES_INST WHERE EXECUNO = 3 ORDER BY CABINDEX"));
  ASSERT_EQ(rows.RecordCount(), 2);
  EXPECT_EQ(rows.AsString(1), "A");
  EXPECT_DOUBLE_EQ(rows.AsFloat(3), 0.9);
  EXPECT_EQ(rows.AsString(4), "NA");
  EXPECT_EQ(rows.AsString(6), "U");
  // NULL positions and result come over as what they read.
  EXPECT_EQ(rows.AsString(7), "All");
  EXPECT_EQ(rows.AsFloat(8), -1.0);
  rows.MoveBy(1);
  EXPECT_EQ(rows.AsInteger(2), 2);
  EXPECT_DOUBLE_EQ(rows.AsFloat(3), 0.4);
  EXPECT_EQ(rows.AsString(5), "L2");
  EXPECT_EQ(Synchronise(QStringLiteral("SELECT IDCAB FROM CABLES_INST WHERE EXECUNO = 4")).AsString(0), "KEPT");

  // The source has no execution 9. An empty result is still a result, so the two rows copied above
  // are deleted and nothing replaces them. The next test shows that a failing source is treated
  // differently.
  target.CopyExecution(engine->CablesInstallation, QStringLiteral("N1"), QStringLiteral("N1"), 9, 3);
  EXPECT_EQ(Synchronise(QStringLiteral("SELECT * FROM CABLES_INST WHERE EXECUNO = 3")).RecordCount(), 0);
}

TEST_F(ServerExecutionTables, ACablesInstallationCopyWhoseSourceFailsLeavesTheTargetAsItWas) {
  // The row has the very study and execution the copy is asked to replace, so a delete made before
  // the source had been read would lose it.
  Insert(master, QStringLiteral("INSERT INTO CABLES_INST (IDSTUDY, EXECUNO, CABINDEX, IDCAB) VALUES "
                                "('N1', 1, 1, 'KEPT')"));
  // A source on a database without the table: its query fails, the target's statements run.
  OracleSession elsewhere;
  ServerDatabases::LogOn(elsewhere, qEnvironmentVariable("VELCOR_PG_DATABASE"));
  // The query refers to the session and the source to the query, so they are declared in this
  // order and destroyed in the reverse one.
  platform::sql::OracleQuery query(elsewhere);
  tables::TDBOracleTableCablesInstallation source(&query, &query);
  engine->CablesInstallationSync->CopyExecution(&source, QStringLiteral("N1"), QStringLiteral("N1"), 1, 1);
  // The failure is read from the source object, since its query is the one that failed.
  EXPECT_FALSE(source.GetLastError().isEmpty());
  const RowSet rows = Synchronise(QStringLiteral("SELECT IDCAB FROM CABLES_INST"));
  ASSERT_EQ(rows.RecordCount(), 1);
  EXPECT_EQ(rows.AsString(0), "KEPT");
  // Held commits belong to none of the objects in this test, so a hold left over from the failed
  // copy would outlast the call.
  EXPECT_FALSE(tables::CommitsHeld());
}

// ---- calculation type

TEST_F(ServerExecutionTables, CalctypeEditWritesWhatIsSetAndTheNullSettersStoreNull) {
  // The tag and both load factors start with values, so an edit that wrote columns it was not
  // given would show.
  Insert(observer, QStringLiteral("INSERT INTO CALCTYPE (IDSTUDY, EXECUNO, TAG, STATUSFLAG, PRIMLOAD, SECLOAD) "
                                  "VALUES ('N1', 1, 'T', 'C', 0.4, 0.6)"));
  tables::TDBBaseTableCalctype& calctype = *engine->Calctype;
  // The flag is passed on each call, even when empty, while the load factors are touched only on
  // request.
  const auto edit = [&](const QString& flag, bool restoreDefaults) {
    calctype.Edit();
    calctype.SetIdStudy(QStringLiteral("N1"));
    calctype.SetExecuNo(1);
    calctype.SetStatusFlag(flag);
    if (restoreDefaults) {
      calctype.SetPrimLoadNull();
      calctype.SetSecLoadNull();
    }
    ASSERT_TRUE(calctype.Post()) << calctype.GetLastError().toStdString();
  };
  const auto row = [&] { return Main(QStringLiteral("SELECT STATUSFLAG, PRIMLOAD, SECLOAD, TAG FROM CALCTYPE")); };

  // UX is again cut to U; the load factors and the tag, not set in this edit, stay as inserted.
  edit(QStringLiteral("UX"), false);
  RowSet stored = row();
  EXPECT_EQ(stored.AsString(0), "U");
  EXPECT_DOUBLE_EQ(stored.AsFloat(1), 0.4);
  EXPECT_DOUBLE_EQ(stored.AsFloat(2), 0.6);
  EXPECT_EQ(stored.AsString(3), "T");

  // An empty flag leaves the stored U in place, while the null setters do clear both load factors.
  edit(QString(), true);
  stored = row();
  EXPECT_EQ(stored.AsString(0), "U");
  EXPECT_TRUE(stored.Value(1).isNull());
  EXPECT_TRUE(stored.Value(2).isNull());

  ASSERT_TRUE(calctype.Locate(QStringLiteral("N1"), 1));
  // Here a NULL load factor simply reads 0.0; it has no fallback to network defaults as a cable's
  // has.
  EXPECT_EQ(calctype.GetPrimLoad(), 0.0);
  EXPECT_EQ(calctype.DescribePrimLoad(), "Primary load factor(%1):   0.0");
  EXPECT_EQ(calctype.DescribeStatusFlag(), "Status flag(%1):   U");
  // Takes its own key instead of relying on the located row. A key without a row gives an empty
  // text.
  EXPECT_EQ(calctype.QueryStatusFlag(QStringLiteral("N1"), 1), "U");
  EXPECT_EQ(calctype.QueryStatusFlag(QStringLiteral("N1"), 2), "");
  EXPECT_EQ(calctype.QueryStatusFlag(QStringLiteral("N1' OR ''='"), 1), "");
}

TEST_F(ServerExecutionTables, CopyLoadFactorsCopiesNullAsNullIntoAnExistingRowOnly) {
  // Execution 1 has one NULL and one number, so both kinds must come over. The target below starts
  // with other values in all three columns, so each of them has to change.
  Insert(observer, QStringLiteral("INSERT INTO CALCTYPE (IDSTUDY, EXECUNO, STATUSFLAG, PRIMLOAD, SECLOAD) VALUES "
                                  "('N1', 1, 'C', NULL, 0.6), ('N1', 2, 'C', 0.3, 0.3)"));
  Insert(master, QStringLiteral("INSERT INTO CALCTYPE (IDSTUDY, EXECUNO, STATUSFLAG, PRIMLOAD, SECLOAD) VALUES "
                                "('N1', 1, 'X', 0.9, 0.9)"));
  tables::TDBBaseTableCalctype& target = *engine->CalctypeSync;
  target.CopyLoadFactors(engine->Calctype, QStringLiteral("N1"), QStringLiteral("N1"), 1, 1);
  const RowSet row = Synchronise(QStringLiteral("SELECT STATUSFLAG, PRIMLOAD, SECLOAD FROM CALCTYPE"));
  // The status flag comes along with the load factors: X became C.
  EXPECT_EQ(row.AsString(0), "C");
  // The getter reads 0.0 for this NULL, so a copy made through it would turn a missing value into
  // a number.
  EXPECT_TRUE(row.Value(1).isNull());
  EXPECT_DOUBLE_EQ(row.AsFloat(2), 0.6);

  // The target has no row for execution 2, and the copy adds none: the count stays 1.
  target.CopyLoadFactors(engine->Calctype, QStringLiteral("N1"), QStringLiteral("N1"), 2, 2);
  EXPECT_EQ(Synchronise(QStringLiteral("SELECT * FROM CALCTYPE")).RecordCount(), 1);
}

// ---- cable spacing

TEST_F(ServerExecutionTables, SpacingRowsKeepTheirTagAndAreDeletedOneCableAtATime) {
  tables::TDBBaseTableAlsss& spacing = *engine->Alsss;
  const auto append = [&](const char* idCab, bool setTag) {
    spacing.Append();
    spacing.SetIdStudy(QStringLiteral("N1"));
    spacing.SetExecuNo(1);
    spacing.SetIdCab(QLatin1String(idCab));
    // Left out for A, to show that a tag not set reads false.
    if (setTag) spacing.SetTag(true);
    spacing.SetSs(2, 0.125);
    ASSERT_TRUE(spacing.Post()) << spacing.GetLastError().toStdString();
  };
  append("A", false);
  append("B", true);
  ASSERT_TRUE(spacing.Locate(QStringLiteral("N1"), 1, QStringLiteral("A")));
  EXPECT_FALSE(spacing.GetTag());
  // 0.125 is exact in binary and lies halfway between 0.12 and 0.13, so this pins the rounding: a
  // formatter that rounds halves to even would give 0.12.
  EXPECT_EQ(spacing.DescribeSs(2), "SS:(%1):   0.13");
  ASSERT_TRUE(spacing.Locate(QStringLiteral("N1"), 1, QStringLiteral("B ")));
  EXPECT_TRUE(spacing.GetTag());

  // Edit writes the tag.
  spacing.Edit();
  spacing.SetIdStudy(QStringLiteral("N1"));
  spacing.SetExecuNo(1);
  spacing.SetIdCab(QStringLiteral("B"));
  spacing.SetTag(false);
  ASSERT_TRUE(spacing.Post());
  // The flag is stored as a letter, F for false.
  EXPECT_EQ(Main(QStringLiteral("SELECT TAG FROM ALSSS WHERE IDCAB = 'B'")).AsString(0), "F");

  // Delete only prepares; Post removes the row that the keys set after it name. B was located
  // last, yet A goes, and B stays although it has the same study and execution.
  spacing.Delete();
  spacing.SetIdStudy(QStringLiteral("N1"));
  spacing.SetExecuNo(1);
  spacing.SetIdCab(QStringLiteral("A"));
  ASSERT_TRUE(spacing.Post());
  const RowSet rows = Main(QStringLiteral("SELECT IDCAB FROM ALSSS"));
  ASSERT_EQ(rows.RecordCount(), 1);
  EXPECT_EQ(rows.AsString(0), "B");
}

TEST_F(ServerExecutionTables, SpacingCopyReplacesTheTargetRowsButNotByNone) {
  Insert(observer, QStringLiteral("INSERT INTO ALSSS (IDSTUDY, EXECUNO, IDCAB, TAG, ALS1, SS10) VALUES "
                                  "('N1', 1, 'A', 'T', 0.1, 1.5), ('N1', 1, 'B', 'F', 0.2, 2.5), "
                                  "('N1', 1, 'C', NULL, 0.3, 3.5)"));
  // OLD has no counterpart in the source and A collides with one, so the copy has to remove the
  // first and replace the second. Execution 3 is for the second copy.
  Insert(master, QStringLiteral("INSERT INTO ALSSS (IDSTUDY, EXECUNO, IDCAB) VALUES ('N1', 2, 'OLD'), "
                                "('N1', 2, 'A'), ('N1', 3, 'KEPT')"));
  tables::TDBBaseTableAlsss& target = *engine->AlsssSync;
  target.CopyExecution(engine->Alsss, QStringLiteral("N1"), QStringLiteral("N1"), 1, 2);
  RowSet rows =
      Synchronise(QStringLiteral("SELECT IDCAB, TAG, ALS1, SS10 FROM ALSSS WHERE EXECUNO = 2 ORDER BY IDCAB"));
  ASSERT_EQ(rows.RecordCount(), 3);
  // The numbers differ from row to row, so mixed up rows or columns would show. C's NULL tag
  // arrives as F, which is what it reads.
  for (const auto& [idCab, tag, als1, ss10] :
       {std::tuple{"A", "T", 0.1, 1.5}, std::tuple{"B", "F", 0.2, 2.5}, std::tuple{"C", "F", 0.3, 3.5}}) {
    EXPECT_EQ(rows.AsString(0), idCab);
    EXPECT_EQ(rows.AsString(1), tag);
    EXPECT_DOUBLE_EQ(rows.AsFloat(2), als1);
    EXPECT_DOUBLE_EQ(rows.AsFloat(3), ss10);
    rows.MoveBy(1);
  }

  // Execution 9 has no rows in the source. Unlike the cable installation copy, this one then
  // leaves the target alone.
  target.CopyExecution(engine->Alsss, QStringLiteral("N1"), QStringLiteral("N1"), 9, 3);
  EXPECT_EQ(Synchronise(QStringLiteral("SELECT IDCAB FROM ALSSS WHERE EXECUNO = 3")).AsString(0), "KEPT");
}

}  // namespace
}  // namespace velcor::oracle
