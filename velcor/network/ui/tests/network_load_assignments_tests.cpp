// The networks' load curves saved into and read from the seeded server
// database: one row per network, the load factors of the networks that
// have a factors row, and a save refused by the server rolled back whole.
#include <gtest/gtest.h>

#include <QtCore/QStringList>
#include <memory>

#include "testing/temp_folder.h"
#include "velcor/core/editions.h"
#include "velcor/core/program_folder.h"
#include "velcor/network/tests/network_fixture.h"
#include "velcor/network/ui/network_load_assignments.h"
#include "velcor/network/ui/network_node_info.h"

namespace velcor::network {
namespace {

using velcor::testing::ServerLogin;

// Seeds one small, known set of load curves, factors and assignments, then runs saves and reads
// against it. The tests put curves on the node records, call Save for case 3 and look at the
// tables through Count, while the two callbacks collect the messages and count the transient
// clears. The node records, the logged-on session and the edition settings are shared state, so a
// test picks its login and assignments before it saves.
class NetworkLoadAssignments : public NetworkServer {
 protected:
  void SetUp() override {
    NetworkServer::SetUp();
    // The rest needs the engine, which the base set-up can leave null.
    if (!engine) return;
    // SHAPEWIN holds a shape as 24 pairs, T0/I0 to T23/I23. HALF is 1.0 for the first twelve and
    // 0.5 for the others, so its mean is (12 * 1.0 + 12 * 0.5) / 24 = 0.75, the load factor the
    // save tests look for.
    QStringList shape = {"KEYSHAPE"};
    QStringList values = {"'HALF'"};
    for (int n = 0; n < 24; ++n) {
      shape << QStringLiteral("T%1").arg(n) << QStringLiteral("I%1").arg(n);
      values << "1.0" << (n < 12 ? "1.0" : "0.5");
    }
    // The tables are emptied first because the tests count rows. The inserts without a column list
    // depend on the column order of the table: an assignment is case, load, borough, network,
    // feeder, SF. Only N01 gets a factors row, and case 4 holds a row that a save of case 3 must
    // not touch.
    RunAsOwner({"DELETE FROM ASSIGN_LOADCURVES", "DELETE FROM NETWORK_FACTORS", "DELETE FROM LOADWIN",
                "DELETE FROM DAYWIN", "DELETE FROM SHAPEWIN",
                "INSERT INTO SHAPEWIN (" + shape.join(',') + ") VALUES (" + values.join(',') + ")",
                "INSERT INTO DAYWIN (KEYLOAD, KEYSHAPE, SF, ORDER_NO) VALUES ('L1', 'HALF', 1, '0')",
                "INSERT INTO LOADWIN (KEYLOAD, TITLE) VALUES ('L1', 'Summer day'), ('L2', 'Winter day')",
                "INSERT INTO NETWORK_FACTORS VALUES ('N01', 0.5, 0.3)",
                "INSERT INTO ASSIGN_LOADCURVES VALUES (3, 'L2', 'B1', 'N01', NULL, 1.0), (4, 'L2', 'B1', 'N02', NULL, 1.0)"});
    LogOnAs(ServerLogin::Admin);
    // Loaded after the rows above are in place and the session is logged on again.
    oracle::OracleDataModule->LoadNetworkLists(*engine);
    // The names must match the seeded networks: North is N01, South N02 and East N03. The list
    // order matters too, since the refusal message names the first network without a curve.
    for (const char* name : {"North", "South", "East"})
      nodes.Add(std::make_unique<TParvoNetworkNodeInfo>(QLatin1String(name), 2));
  }
  // The one main session is logged off and on again, so whatever uses the data module afterwards
  // works under the new login.
  void LogOnAs(ServerLogin login) {
    oracle::OracleDataModule->MainSession.LogOff();
    velcor::testing::ServerDatabases::LogOn(oracle::OracleDataModule->MainSession, databases->Main(), login);
  }
  // Key and title are set together on each record, as a curve is known by both.
  void AssignAll(const QString& key, const QString& title) {
    for (int i = 0; i < nodes.Count(); ++i) {
      nodes.GetItem(i)->SetLoadKey(key);
      nodes.GetItem(i)->SetLoadTitle(title);
    }
  }
  // Saves as case 3. A refusal shows as false plus a text in messages; a successful save also
  // raises transientClears.
  bool Save() {
    TLoadAssignmentSave save{*engine, oracle::OracleDataModule->NetworkLists, nodes,
                             [this](const QString& text) { messages << text; }, [this] { ++transientClears; }};
    return SaveLoadAssignments(save, 3);
  }
  // Reads through OwnerRows rather than the main session, so the login under test plays no part in
  // what is counted.
  static int Count(const QString& statement) { return OwnerRows(statement).RecordCount(); }

  TParvoNetworkNodeInfoList nodes;
  QStringList messages;
  int transientClears = 0;
};

// A user's save as an administrator's: the load factor is the program
// login's to write, the loss factor is written back as read.
TEST_F(NetworkLoadAssignments, SaveWritesOneRowPerNetworkAndTheFactorsOfThoseThatHaveThem) {
  for (ServerLogin login : {ServerLogin::User, ServerLogin::Admin}) {
    SCOPED_TRACE(static_cast<int>(login));
    // Puts the old factor back before each round, otherwise the second login would pass on the
    // 0.75 left by the first.
    RunAsOwner({"UPDATE NETWORK_FACTORS SET LOAD_FACTOR = 0.5"});
    LogOnAs(login);
    transientClears = 0;
    AssignAll(QStringLiteral("L1"), QStringLiteral("Summer day"));
    ASSERT_TRUE(Save());
    EXPECT_EQ(transientClears, 1);
    EXPECT_EQ(Count("Select * from NETWORK_FACTORS WHERE NETWORKID = 'N01' AND LOAD_FACTOR = 0.75 AND LOSS_FACTOR = 0.3"),
              1);
  }
  EXPECT_EQ(transientClears, 1);
  // Still three rows after two saves and one seeded row: a save replaces the rows of its case and
  // does not add to them.
  EXPECT_EQ(Count("Select * from ASSIGN_LOADCURVES WHERE CASEID = 3"), 3);
  // The borough comes from the network, not from the record: N03 lies in B2 and the other two in
  // B1.
  EXPECT_EQ(Count("Select * from ASSIGN_LOADCURVES WHERE CASEID = 3 AND KEYLOAD = 'L1' AND SF = 1.0 "
                  "AND FEEDERID IS NULL AND ((NETWORKID = 'N03' AND BOROUGH = 'B2') OR BOROUGH = 'B1')"),
            3);
  EXPECT_EQ(Count("Select * from ASSIGN_LOADCURVES WHERE CASEID = 4"), 1);
  EXPECT_EQ(Count("Select * from NETWORK_FACTORS WHERE NETWORKID = 'N01' AND LOAD_FACTOR = 0.75 AND LOSS_FACTOR = 0.3"),
            1);
  // N02 and N03 had no factors row and the save did not create one.
  EXPECT_EQ(Count("Select * from NETWORK_FACTORS"), 1);
}

// Two networks lack a curve, but the message names just South, the first of them in list order.
TEST_F(NetworkLoadAssignments, AnUnassignedNetworkRefusesTheSaveAndTheSolve) {
  AssignAll(QStringLiteral("L1"), QStringLiteral("Summer day"));
  nodes.FindByName(QStringLiteral("South"))->ClearLoadCurve();
  nodes.FindByName(QStringLiteral("East"))->ClearLoadCurve();
  EXPECT_FALSE(Save());
  EXPECT_EQ(messages, QStringList{"Load curve not assigned for network \"South\"! Please assign load curves for all "
                                  "networks."});
  // The seeded L2 row is still there, so the check comes before the delete.
  EXPECT_EQ(Count("Select * from ASSIGN_LOADCURVES WHERE CASEID = 3 AND KEYLOAD = 'L2'"), 1);
  QStringList warnings;
  // True means that a curve is missing and the warning was given; false means that every network
  // has one. One warning covers both unassigned networks.
  EXPECT_TRUE(CheckLoadCurvesAssigned(nodes, [&](const QString& text) { warnings << text; }));
  EXPECT_EQ(warnings, QStringList{kLoadCurvesNotAssignedWarning});
  AssignAll(QStringLiteral("L1"), QStringLiteral("Summer day"));
  EXPECT_FALSE(CheckLoadCurvesAssigned(nodes, [&](const QString& text) { warnings << text; }));
}

TEST_F(NetworkLoadAssignments, ASaveTheServerRefusesLeavesTheCaseAsItWas) {
  // The update of North's factors is refused after the delete and the first insert ran.
  RunAsOwner({"ALTER TABLE NETWORK_FACTORS ADD CONSTRAINT REFUSED_HERE CHECK (LOAD_FACTOR < 0.7)"});
  LogOnAs(ServerLogin::User);
  AssignAll(QStringLiteral("L1"), QStringLiteral("Summer day"));
  EXPECT_FALSE(Save());
  // Dropped before the expectations, so the table is back to normal whatever they find.
  RunAsOwner({"ALTER TABLE NETWORK_FACTORS DROP CONSTRAINT REFUSED_HERE"});
  // The clear belongs to a save that went through, so a refused one must not trigger it.
  EXPECT_EQ(transientClears, 0);
  EXPECT_FALSE(answerer.Messages().empty());
  // One row, and the L2 one: both the delete of the old row and the insert of the new one were
  // undone.
  EXPECT_EQ(Count("Select * from ASSIGN_LOADCURVES WHERE CASEID = 3"), 1);
  EXPECT_EQ(Count("Select * from ASSIGN_LOADCURVES WHERE CASEID = 3 AND KEYLOAD = 'L2' AND NETWORKID = 'N01'"), 1);
  EXPECT_EQ(Count("Select * from NETWORK_FACTORS WHERE LOAD_FACTOR = 0.5"), 1);
  // The records keep what was applied.
  EXPECT_EQ(nodes.FindByName(QStringLiteral("North"))->GetLoadKey(), "L1");
}

// With the marker file in the program folder and the network edition on, the save and the read
// both go to case 0 although 3 is passed in.
TEST_F(NetworkLoadAssignments, TheDynamicRatingEditionKeepsOneSetUnderCaseZero) {
  velcor::testing::TempFolder program;
  program.Write("TAVORO.OK", "");
  core::SetProgramFolder(QString::fromStdString(program.Path().string()));
  core::SetNetworkEdition(true);
  AssignAll(QStringLiteral("L1"), QStringLiteral("Summer day"));
  // The result is kept and checked later, so that the edition and program folder are reset before
  // the expectations run.
  const bool saved = Save();
  // Case 3 has no row for N02, so the L2 that South ends up with can only have been read from case
  // 0.
  RunAsOwner({"INSERT INTO ASSIGN_LOADCURVES VALUES (0, 'L2', 'B1', 'N02', NULL, 1.0)"});
  ReadLoadAssignments(*engine, oracle::OracleDataModule->NetworkLists, nodes, 3);
  core::SetNetworkEdition(false);
  core::SetProgramFolder({});
  EXPECT_TRUE(saved);
  EXPECT_EQ(Count("Select * from ASSIGN_LOADCURVES WHERE CASEID = 0 AND KEYLOAD = 'L1'"), 3);
  // The seeded row of case 3 is left alone by a save in this edition.
  EXPECT_EQ(Count("Select * from ASSIGN_LOADCURVES WHERE CASEID = 3"), 1);
  EXPECT_EQ(nodes.FindByName(QStringLiteral("South"))->GetLoadKey(), "L2");
}

TEST_F(NetworkLoadAssignments, ReadingTakesKnownLoadsAndLeavesNetworksWithoutARow) {
  // GONE has no row in LOADWIN. South holds L1 before the read and must end up unassigned, not
  // keep its old curve.
  RunAsOwner({"INSERT INTO ASSIGN_LOADCURVES VALUES (3, 'GONE', 'B1', 'N02', NULL, 1.0)"});
  AssignAll(QStringLiteral("L1"), QStringLiteral("Summer day"));
  ReadLoadAssignments(*engine, oracle::OracleDataModule->NetworkLists, nodes, 3);
  EXPECT_EQ(nodes.FindByName(QStringLiteral("North"))->GetLoadKey(), "L2");
  EXPECT_EQ(nodes.FindByName(QStringLiteral("North"))->GetLoadTitle(), "Winter day");
  EXPECT_TRUE(nodes.FindByName(QStringLiteral("South"))->IsLoadCurveUnassigned());
  // East has no row in case 3, so the read leaves its L1 in place. A missing row and an unknown
  // load are thus treated differently.
  EXPECT_EQ(nodes.FindByName(QStringLiteral("East"))->GetLoadKey(), "L1");
  EXPECT_EQ(GetNetworkLoadKey(oracle::OracleDataModule->NetworkLists, nodes, QStringLiteral("N01")), "L2");
  // A network id that is not in the lists gives an empty key.
  EXPECT_EQ(GetNetworkLoadKey(oracle::OracleDataModule->NetworkLists, nodes, QStringLiteral("N09")), "");
}

}  // namespace
}  // namespace velcor::network

namespace velcor::network {
namespace {

// Caption and title pairs. The captions count from 1 while the chosen index counts from 0; North
// fits entries 0, 2 and 3.
QList<TLoadCurveEntry> Entries() {
  return {{"(1) North summer", "North summer"},
          {"(2) South winter", "South winter"},
          {"(3) North winter", "North winter"},
          {"(4) North spring", "North spring"}};
}

// The name picks the candidates and the filter picks among them. A blank filter counts as none and
// gives the first, 0; "winter" gives 2, as entry 1 is not North's; "autumn" fits none and falls
// back to the last candidate, 3. Names are matched with their case, and without a candidate the
// result is -1 whatever the filter.
TEST(LoadCurveApplication, ByNameTakesTheFirstMatchTheFilteredOneOrTheLastCandidate) {
  const QList<TLoadCurveEntry> entries = Entries();
  EXPECT_EQ(ChooseCurveByName(entries, "North", ""), 0);
  EXPECT_EQ(ChooseCurveByName(entries, "North", "  "), 0);
  EXPECT_EQ(ChooseCurveByName(entries, "North", "winter"), 2);
  EXPECT_EQ(ChooseCurveByName(entries, "North", "autumn"), 3);
  EXPECT_EQ(ChooseCurveByName(entries, "north", ""), -1);
  EXPECT_EQ(ChooseCurveByName(entries, "East", "winter"), -1);
}

TEST(LoadCurveApplication, ABranchTakesTheCurveAndUnnamedNetworksKeepTheirs) {
  TParvoNetworkNodeInfoList nodes;
  for (const char* name : {"North", "South", "East"}) nodes.Add(std::make_unique<TParvoNetworkNodeInfo>(name, 2));
  nodes.FindByName("East")->SetLoadKey("9");
  nodes.FindByName("East")->SetLoadTitle("East base");
  // Stands in for the key lookup: the first five letters of the title, so "South winter" gives the
  // key "South".
  const auto keyOfTitle = [](const QString& title) { return title.left(5); };
  // Without matching by name, the chosen entry goes to both named networks, even to North, whose
  // name it does not carry.
  TCurveApplication same = ApplyCurveToNetworks(nodes, {"North", "South"}, false, Entries()[1], Entries(), "",
                                                keyOfTitle);
  EXPECT_TRUE(same.Modified);
  EXPECT_EQ(nodes.FindByName("North")->GetLoadTitle(), "South winter");
  EXPECT_EQ(nodes.FindByName("North")->GetLoadKey(), "South");
  // Again: nothing changes.
  EXPECT_FALSE(ApplyCurveToNetworks(nodes, {"North", "South"}, false, Entries()[1], Entries(), "", keyOfTitle).Modified);

  // By name, each network looks for its own entry and the chosen one is not used: North moves to
  // "North winter", South already has its match, and East has none, so it keeps its curve and is
  // reported.
  TCurveApplication byName =
      ApplyCurveToNetworks(nodes, {"North", "South", "East"}, true, Entries()[0], Entries(), "winter", keyOfTitle);
  EXPECT_EQ(nodes.FindByName("North")->GetLoadTitle(), "North winter");
  EXPECT_EQ(nodes.FindByName("South")->GetLoadTitle(), "South winter");
  EXPECT_EQ(nodes.FindByName("East")->GetLoadTitle(), "East base");
  EXPECT_EQ(byName.Unmatched, QStringList{"East"});
  EXPECT_TRUE(UnmatchedNetworksMessage(byName.Unmatched).endsWith(": East"));
}

}  // namespace
}  // namespace velcor::network
