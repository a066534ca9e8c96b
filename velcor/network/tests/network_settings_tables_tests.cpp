// The load-curve assignments, network factors, engine parameter sets and
// equivalent cables on the seeded server database.
#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include "velcor/network/engine_parameters_table.h"
#include "velcor/network/equivalent_cables_table.h"
#include "velcor/network/load_curve_assignment_table.h"
#include "velcor/network/network_factors_table.h"
#include "velcor/network/tests/network_fixture.h"
#include "velcor/oracle/load_factor.h"
#include "velcor/tables/record_location.h"

namespace velcor::network {
namespace {

// Fixture for tests that seed rows as the schema owner, change them through the engine's table
// objects on the main session and check the outcome with Count on a separate session. The table
// objects share one calling order: Edit, Append or Delete prepares the statement, the setters
// supply its values and Post runs it. SetUp empties the tables first, then moves the main session
// to the administrator login.
class NetworkSettingsTables : public NetworkServer {
 protected:
  // Each test seeds its own rows.
  void SetUp() override {
    NetworkServer::SetUp();
    // Without an engine from the base set-up there is nothing to test, so neither the deletes nor
    // the new login are attempted.
    if (!engine) return;
    RunAsOwner({"DELETE FROM ASSIGN_LOADCURVES", "DELETE FROM NETWORK_FACTORS", "DELETE FROM ENGINE_PARAM",
                "DELETE FROM EQUIV_3CAB", "DELETE FROM DAYWIN", "DELETE FROM SHAPEWIN"});
    // The network factors are written by administrators only.
    oracle::OracleDataModule->MainSession.LogOff();
    velcor::testing::ServerDatabases::LogOn(oracle::OracleDataModule->MainSession, databases->Main(),
                                            velcor::testing::ServerLogin::Admin);
  }
  // Rows of a table that match a condition, as committed.
  static int Count(const QString& table, const QString& condition) {
    // A session of its own on each call, so changes the main session has not committed stay
    // invisible and a passing count proves the commit. Table and condition are pasted into the
    // statement, so pass fixed text only.
    platform::sql::OracleSession owner;
    velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
    return owner.Execute(QStringLiteral("Select * from %1 WHERE %2").arg(table, condition), {}).RecordCount();
  }
  // A load whose first day portion's shape gives the load factor 0.75.
  static void SeedLoadOfFactorThreeQuarters(const QString& keyLoad) {
    QStringList names = {"KEYSHAPE"};
    QStringList values = {"'HALF'"};
    for (int n = 0; n < 24; ++n) {
      names << QStringLiteral("T%1").arg(n) << QStringLiteral("I%1").arg(n);
      // Twelve portions at 1.0 and twelve at 0.5, all of length 1.0, average 18 / 24 = 0.75
      // against a peak of 1.0, which is the load factor expected.
      values << "1.0" << (n < 12 ? "1.0" : "0.5");
    }
    // The day portion has order number 0 and names the shape 'HALF', which ties the load to the
    // shape inserted just before it.
    RunAsOwner({"INSERT INTO SHAPEWIN (" + names.join(',') + ") VALUES (" + values.join(',') + ")",
                "INSERT INTO DAYWIN (KEYLOAD, KEYSHAPE, SF, ORDER_NO) VALUES ('" + keyLoad +
                    "', 'HALF', 1, '0')"});
  }
};

TEST_F(NetworkSettingsTables, SavingACaseAssignmentKeepsOtherCasesAndSetsTheNetworkLoadFactor) {
  // Case 0 must survive the save, and both 'OLD' rows of case 3 must go. Only N01 has a factors
  // row, so N02 exercises the path without one.
  RunAsOwner({"INSERT INTO ASSIGN_LOADCURVES VALUES (0, 'L0', 'B1', 'N01', 'N01A', 2.0),"
              " (3, 'OLD', 'B1', 'N01', 'N01B', 0.5), (3, 'OLD', 'B1', 'N02', NULL, 0.5)",
              "INSERT INTO NETWORK_FACTORS VALUES ('N01', 0.5, 0.3)"});
  SeedLoadOfFactorThreeQuarters(QStringLiteral("L1"));
  tables::TRecordLocation location([this] { return static_cast<tables::TDBBaseEngine*>(engine.get()); });
  TDBBaseTableParvoAssignLoad& assignments = *engine->ParvoAssignLoad;
  TDBBaseTableNetworkFactors& factors = *engine->NetworkFactors;

  // As the navigator saves case 3: the case's rows go, then one row per network.
  assignments.Delete();
  // Set between Delete and Post, this limits the delete to case 3.
  assignments.SetCaseId(3);
  ASSERT_TRUE(assignments.Post());
  for (const char* network : {"N01", "N02"}) {
    // Append is needed on each pass, since every Post runs the statement prepared for one row.
    assignments.Append();
    assignments.SetCaseId(3);
    assignments.SetKeyLoad(QStringLiteral("L1"));
    assignments.SetBorough(QStringLiteral("B1"));
    assignments.SetNetworkId(QLatin1String(network));
    // Stores NULL, which marks the assignment as applying to the network and not to one feeder; it
    // reads back as an empty string below.
    assignments.ClearFeederId();
    assignments.SetSf(1.0);
    ASSERT_TRUE(assignments.Post()) << network;
    double loadFactor = 0.0;
    double lossFactor = 0.0;
    // N02 leaves the loop here because it has no factors row to update. For N01 the call also
    // fetches the stored loss factor, 0.3.
    if (!factors.FindNetworkFactors(QLatin1String(network), loadFactor, lossFactor)) continue;
    factors.Edit();
    factors.SetNetworkId(QLatin1String(network));
    factors.SetLoadFactor(oracle::ComputeLoadFactor(location, *engine, QStringLiteral("L1")));
    // Written back unchanged; without it the edit would not carry the 0.3 over along with the new
    // load factor.
    factors.SetLossFactor(lossFactor);
    ASSERT_TRUE(factors.Post());
  }

  EXPECT_EQ(Count("ASSIGN_LOADCURVES", "CASEID = 0 AND FEEDERID = 'N01A' AND SF = 2"), 1);
  EXPECT_EQ(Count("ASSIGN_LOADCURVES", "CASEID = 3"), 2);
  // The count of 2 alone would also fit the two old rows, so the new load, scale factor and empty
  // feeder are checked as well.
  EXPECT_EQ(Count("ASSIGN_LOADCURVES", "CASEID = 3 AND FEEDERID IS NULL AND SF = 1 AND KEYLOAD = 'L1'"), 2);
  EXPECT_EQ(Count("NETWORK_FACTORS", "NETWORKID = 'N01' AND LOAD_FACTOR = 0.75 AND LOSS_FACTOR = 0.3"), 1);

  ASSERT_TRUE(assignments.SelectCaseAssignments(3));
  EXPECT_EQ(assignments.GetKeyLoad(), "L1");
  EXPECT_EQ(assignments.GetFeederId(), "");
  EXPECT_DOUBLE_EQ(assignments.GetSf(), 1.0);
  // False means that the case has no rows; case 9 was never seeded.
  EXPECT_FALSE(assignments.SelectCaseAssignments(9));
}

TEST_F(NetworkSettingsTables, EditingOneNetworksAssignmentLeavesTheRestOfTheCase) {
  RunAsOwner({"INSERT INTO ASSIGN_LOADCURVES VALUES (3, 'L1', 'B1', 'N01', NULL, 1.0), (3, 'L2', 'B1', 'N02', NULL, 1.0)"});
  TDBBaseTableParvoAssignLoad& assignments = *engine->ParvoAssignLoad;
  assignments.Edit();
  assignments.SetCaseId(3);
  // Case and network pick the row to change, while the load and scale factor set next are its new
  // values. N01 shares the case but keeps L1.
  assignments.SetNetworkId(QStringLiteral("N02"));
  assignments.SetKeyLoad(QStringLiteral("L9"));
  assignments.SetSf(0.5);
  ASSERT_TRUE(assignments.Post());
  EXPECT_EQ(Count("ASSIGN_LOADCURVES", "NETWORKID = 'N02' AND KEYLOAD = 'L9' AND SF = 0.5"), 1);
  EXPECT_EQ(Count("ASSIGN_LOADCURVES", "NETWORKID = 'N01' AND KEYLOAD = 'L1' AND SF = 1"), 1);
}

TEST_F(NetworkSettingsTables, NetworkFactorsOfAnUnknownNetworkAreTheDefaults) {
  RunAsOwner({"INSERT INTO NETWORK_FACTORS VALUES ('N02', 0.6, 0.2)"});
  TDBBaseTableNetworkFactors& factors = *engine->NetworkFactors;
  // 7.0 is neither a stored value nor a default, so the checks prove that the call assigned both
  // results.
  double loadFactor = 7.0;
  double lossFactor = 7.0;
  // The padded id still matches, so blanks around it are trimmed before the lookup.
  EXPECT_TRUE(factors.FindNetworkFactors(QStringLiteral(" N02 "), loadFactor, lossFactor));
  EXPECT_DOUBLE_EQ(loadFactor, 0.6);
  EXPECT_DOUBLE_EQ(lossFactor, 0.2);
  // The value is bound, never part of the statement.
  for (const char* unknown : {"N09", "N02' OR '1'='1"}) {
    loadFactor = lossFactor = 7.0;
    EXPECT_FALSE(factors.FindNetworkFactors(QLatin1String(unknown), loadFactor, lossFactor)) << unknown;
    // A failed lookup still assigns usable factors, 1.0 for load and 0.0 for loss, so callers must
    // go by the return value to tell them from stored ones.
    EXPECT_DOUBLE_EQ(loadFactor, 1.0);
    EXPECT_DOUBLE_EQ(lossFactor, 0.0);
  }

  // Without a row, Edit and Post change nothing; Append adds nothing.
  factors.Edit();
  // No row has this id, so the update touches nothing, yet Post returns true: success does not
  // mean that a row was changed.
  factors.SetNetworkId(QStringLiteral("N09"));
  factors.SetLoadFactor(0.9);
  EXPECT_TRUE(factors.Post());
  factors.Append();
  EXPECT_EQ(Count("NETWORK_FACTORS", "NETWORKID = 'N09'"), 0);
  EXPECT_EQ(Count("NETWORK_FACTORS", "NETWORKID = 'N02' AND LOAD_FACTOR = 0.6"), 1);
}

TEST_F(NetworkSettingsTables, FactorsListInNetworkNameOrder) {
  RunAsOwner({"INSERT INTO NETWORK_FACTORS VALUES ('N03', 0.7, 0.1), ('N01', 0.8, 0.4)"});
  // Ordering by id would put N01 first; the names reverse that.
  ASSERT_TRUE(engine->NetworkFactors->SelectAllByNetworkName());
  QStringList order;
  for (; !engine->NetworkFactors->Eof(); engine->NetworkFactors->MoveBy(1))
    order << engine->NetworkFactors->GetNetworkId();
  EXPECT_EQ(order, (QStringList{"N03", "N01"}));  // East before North
}

TEST_F(NetworkSettingsTables, ParameterSetsByNumber) {
  // The columns are id, temperature step, tolerance and iteration limit, as the getters below read
  // them for set 3.
  RunAsOwner({"INSERT INTO ENGINE_PARAM VALUES (3, 2, 0.25, 40), (1, 5, 0.5, 25)"});
  TDBBaseTableParvoEngineParameters& sets = *engine->ParvoEngineParameters;
  ASSERT_TRUE(sets.FindParameterSet(3));
  EXPECT_EQ(sets.GetTempSteps(), 2);
  EXPECT_DOUBLE_EQ(sets.GetTolerance(), 0.25);
  EXPECT_EQ(sets.GetNbIter(), 40);
  // 2 is the temperature step of set 3 but no set's id, so a match here would mean that the wrong
  // column was searched.
  EXPECT_FALSE(sets.FindParameterSet(2));

  ASSERT_TRUE(sets.SelectAllParameterSets());
  // Set 1 was inserted second, so the rows come in id order. After MoveBy the object rests on set
  // 3, yet the texts built at the end start again with set 1.
  EXPECT_EQ(sets.GetId(), 1);
  sets.MoveBy(1);
  EXPECT_EQ(sets.GetId(), 3);
  // Nothing to write from the program.
  sets.Edit();
  sets.SetNbIter(99);
  EXPECT_TRUE(sets.Post());
  EXPECT_EQ(Count("ENGINE_PARAM", "NBITER = 99"), 0);

  // The report dialog's parameter filter: two decimals at most, no trailing zeros.
  EXPECT_EQ(EngineParameterSetTexts(sets),
            (QStringList{"Temp. step(deg. C)=5   Tolerance(deg. C)=0.5   Max. iterations=25",
                         "Temp. step(deg. C)=2   Tolerance(deg. C)=0.25   Max. iterations=40"}));
}

TEST_F(NetworkSettingsTables, EquivalentCablesBothWays) {
  // One row serves both directions: GetEquivalentSpec searches by the first column,
  // GetOriginalSpec by the second. Both trim the blanks around their argument.
  RunAsOwner({"INSERT INTO EQUIV_3CAB VALUES ('3/C 500 CU', '1/C 500 CU TRIPLEX')"});
  TDBBaseTableParvoEquivThreeCables& cables = *engine->ParvoEquivThreeCables;
  ASSERT_TRUE(cables.GetEquivalentSpec(QStringLiteral("  3/C 500 CU ")));
  EXPECT_EQ(cables.GetEquivCableSpec(), "1/C 500 CU TRIPLEX");
  ASSERT_TRUE(cables.GetOriginalSpec(QStringLiteral(" 1/C 500 CU TRIPLEX")));
  EXPECT_EQ(cables.GetCableSpec(), "3/C 500 CU");
  // The second value would match every row if it were pasted into the statement; as a bound value
  // it matches none in either direction.
  for (const char* unpaired : {"3/C 750 AL", "x' OR 'a'='a"}) {
    EXPECT_FALSE(cables.GetEquivalentSpec(QLatin1String(unpaired))) << unpaired;
    EXPECT_FALSE(cables.GetOriginalSpec(QLatin1String(unpaired))) << unpaired;
  }
}

}  // namespace
}  // namespace velcor::network
