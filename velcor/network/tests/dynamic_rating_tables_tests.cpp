// The dynamic-rating event and result tables on the seeded server database,
// and the same objects after the main session's post-mortem logon.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/sql/oracle_query.h"
#include "platform/sql/row_set.h"
#include "velcor/network/dynamic_rating_event_table.h"
#include "velcor/network/dynamic_rating_result_tables.h"
#include "velcor/network/dynamic_rating_temperature_tables.h"
#include "velcor/network/tests/network_fixture.h"
#include "velcor/tables/network_configuration_tables.h"

namespace velcor::network {
namespace {

using platform::sql::OracleSession;
using platform::sql::RowSet;
using velcor::testing::ServerDatabases;
using velcor::testing::ServerLogin;

// Two events' results: execution 1 of N01 with its cables stored out of
// order, and rows of other events, executions and phases beside them.
const QStringList kResultRows = {
    "INSERT INTO TAVORO_FEV_FACTOR VALUES (5, 'N01', 1.25), (5, 'N02', 0.8)",
    "INSERT INTO TAVORO_TR_24HOURS (EVENTID, IDSTUDY, EXECUNO, CABINDEX, PHASEID, TSTART, T1, T24) VALUES"
    " (5, 'N01', 1, 2, 'B', 60.5, 40, 70.25), (5, 'N01', 1, 1, 'A', 55, 41, 71), (5, 'N01', 2, 1, 'A', 1, 1, 1),"
    " (6, 'N01', 1, 1, 'C', 9, 9, 9)",
    "INSERT INTO TAVORO_THERMAL_HISTORY (IDSTUDY, EXECUNO, CABINDEX, PHASEID, T1, T24) VALUES"
    " ('N01', 1, 2, 'B', 30, 33), ('N01', 1, 1, 'A', 31, 34), ('N01', 2, 1, 'A', 1, 1)",
    "INSERT INTO TAVORO_SECTION_RANKING VALUES (5, 101, -5, 20), (5, 102, -5, 40), (5, 103, 10, 0), (5, 104, -8, 1),"
    " (6, 105, -100, 0)",
    "INSERT INTO TAVORO_PREP VALUES (103, 'N02C', 'L0', 'L1', 2, 5, 110), (103, 'N02C', 'L0', 'L1', 1, 5, 100),"
    " (103, 'N02C', 'L1', 'L2', 1, 5, 120), (103, 'N02C', 'L0', 'L1', 1, 6, 999)",
    "INSERT INTO TAVORO_POSP VALUES (103, 'N02C', 'L0', 'L1', 1, 5, 150)",
    "INSERT INTO TAVORO_PRES VALUES (103, 7, 5, 1, 3, 3, 'PH1', 300), (103, 7, 5, 1, 3, 1, 'PH1', 50)",
    "INSERT INTO TAVORO_POSS VALUES (103, 7, 5, 1, 2, 3, 'PH1', 420)",
};

// Puts the result rows in once for the suite and reads stored data through a session of its own,
// so a check sees what the database holds and not what a table object remembers. The tests follow
// one pattern: a select or find answers whether there is a row and stands on the first, the
// getters read the current row, and MoveBy(1) goes on until Eof.
class DynamicRatingTables : public NetworkServer {
 protected:
  // The base set-up has to come first because it provides the databases. When it leaves none, no
  // rows are inserted.
  static void SetUpTestSuite() {
    NetworkServer::SetUpTestSuite();
    if (databases) RunAsOwner(kResultRows);
  }

  // What a database holds, read by its owner.
  static RowSet Stored(const QString& database, const QString& statement) {
    OracleSession owner;
    ServerDatabases::LogOn(owner, database);
    return owner.Execute(statement, {});
  }
  static void RunOn(const QString& database, const QStringList& statements) {
    OracleSession owner;
    ServerDatabases::LogOn(owner, database);
    for (const QString& statement : statements) owner.Execute(statement, {});
    // One commit after the last statement: until then other sessions, the engine's among them, do
    // not see the rows.
    owner.Commit();
  }
};

// The text of what a call threw as std::out_of_range, or "".
template <class Call>
std::string OutOfRangeText(Call call) {
  // Only std::out_of_range is turned into text; another exception passes through and fails the
  // test. With "" returned, a search for a column name finds nothing, so a call that did not throw
  // fails too.
  try {
    call();
  } catch (const std::out_of_range& e) {
    return e.what();
  }
  return {};
}

TEST_F(DynamicRatingTables, EventsListByNetworkThenIdAndAnUnknownEventIsNotFound) {
  TDBBaseTableParvoTavoroEvent& events = *engine->ParvoTavoroEvent;
  // An empty result is reported as false, not as an error.
  EXPECT_FALSE(events.SelectAllEvents());
  EXPECT_FALSE(events.FindEvent(1));

  RunAsOwner({"INSERT INTO TAVORO_EVENT (EVENTID, NETWORKID, DIRECTORY, METHOD) VALUES (3, 'N02', 'd3', 998),"
              " (7, 'N01', 'd7', 1001), (5, 'N01', 'd5', 0)"});
  ASSERT_TRUE(events.SelectAllEvents());
  QList<int> order;
  for (; !events.Eof(); events.MoveBy(1)) order << events.GetEventId();
  // The network decides before the id: 5 and 7 belong to N01, and 3 comes last because it belongs
  // to N02, although its id is the smallest.
  EXPECT_EQ(order, (QList<int>{5, 7, 3}));
  EXPECT_FALSE(events.FindEvent(99));
  ASSERT_TRUE(events.FindEvent(7));
  EXPECT_EQ(events.GetDirectory(), "d7");
  EXPECT_EQ(events.GetMethod(), 1001);
}

// The solve rewrites an event with every column but its parent: a cascade
// event keeps the parent it was recorded with.
TEST_F(DynamicRatingTables, TheSolvesEditKeepsTheParentOfACascadeEvent) {
  RunAsOwner({"INSERT INTO TAVORO_EVENT VALUES (40, 'N02', 'cascade', 100, 998, 39, 0, 1, 20, 0.9, 4, 0, 24, 1),"
              " (41, 'N02', 'other', 100, 998, 40, 0, 1, 20, 0.9, 4, 0, 24, 1)"});
  TDBBaseTableParvoTavoroEvent& events = *engine->ParvoTavoroEvent;
  ASSERT_TRUE(events.FindEvent(40));
  // Read while the found row is current, then written back unchanged below.
  const QString network = events.GetNetworkId();
  const QString directory = events.GetDirectory();
  events.Edit();
  events.SetEventId(40);
  events.SetNetworkId(network);
  events.SetDirectory(directory);
  events.SetTimeOfEvent(1700000000);
  events.SetMethod(1002);
  events.SetPostMortem(1);
  events.SetPnfFactor(1.1);
  events.SetAmbient(25.5);
  events.SetSoilResis(1.2);
  events.SetComponentType(7);
  events.SetMinTime(2);
  events.SetMaxTime(48);
  events.SetTimeResolution(0.5);
  ASSERT_TRUE(events.Post()) << events.GetLastError().toStdString();

  const RowSet row = Stored(databases->Main(),
                            "SELECT PARENT_EVENTID, METHOD, TIME_OF_EVENT, POSTMORTEM, AMBIENT, TIME_RESOLUTION, "
                            "DIRECTORY FROM TAVORO_EVENT WHERE EVENTID = 40");
  // 39 comes from the INSERT and no setter was called for it, so Post must update just the columns
  // that were set. Writing the whole row would lose the parent.
  EXPECT_EQ(row.AsInteger(0), 39);
  EXPECT_EQ(row.AsInteger(1), 1002);
  EXPECT_EQ(row.AsInteger(2), 1700000000);
  EXPECT_EQ(row.AsInteger(3), 1);
  EXPECT_DOUBLE_EQ(row.AsFloat(4), 25.5);
  EXPECT_DOUBLE_EQ(row.AsFloat(5), 0.5);
  EXPECT_EQ(row.AsString(6), "cascade");
  // Event 41 has 40 as its parent and shares its network. Its method is still 998, so the update
  // was limited to the event's own id.
  EXPECT_EQ(Stored(databases->Main(), "SELECT METHOD FROM TAVORO_EVENT WHERE EVENTID = 41").AsInteger(0), 998);

  // SetEventId between Delete and Post names the row to remove. The event last found was 40, yet
  // 41 goes and 40 stays.
  events.Delete();
  events.SetEventId(41);
  ASSERT_TRUE(events.Post());
  EXPECT_FALSE(events.FindEvent(41));
  EXPECT_TRUE(events.FindEvent(40));
}

TEST_F(DynamicRatingTables, FevFactorOfANetworkTrimmedAndBound) {
  TDBBaseTableParvoTavoroFevFactor& factors = *engine->ParvoTavoroFevFactor;
  // The stored id is N01 without spaces, so the factor 1.25 is found only if the argument is
  // trimmed.
  EXPECT_DOUBLE_EQ(factors.GetNetworkFevFactor(QStringLiteral(" N01 ")), 1.25);
  // A network without a row gives 0.0, which a caller cannot tell from a stored factor of 0.
  EXPECT_DOUBLE_EQ(factors.GetNetworkFevFactor(QStringLiteral("N09")), 0.0);
  // Bound as a value, this text equals no network id. Pasted into the statement it would make the
  // condition true for every row and return a real factor.
  EXPECT_DOUBLE_EQ(factors.GetNetworkFevFactor(QStringLiteral("N01' OR '1'='1")), 0.0);
}

TEST_F(DynamicRatingTables, TemperaturesOfAnExecutionComeOneCableAtATimeInCableOrder) {
  TDBBaseTableParvoTavoro24Hrs& following = *engine->ParvoTavoro24Hrs;
  // Cable 2 was inserted before cable 1, so the order comes from the select. Execution 2 and event
  // 6 have rows too; reaching Eof after two moves shows they are left out.
  ASSERT_TRUE(following.SelectEventExecution(5, QStringLiteral(" N01 "), 1));
  EXPECT_EQ(following.GetCabIndex(), 1);
  EXPECT_EQ(following.GetExecNo(), 1);
  EXPECT_EQ(following.GetPhaseId(), "A");
  EXPECT_DOUBLE_EQ(following.GetTStart(), 55);
  EXPECT_DOUBLE_EQ(following.GetT(1), 41);
  EXPECT_DOUBLE_EQ(following.GetT(24), 71);
  EXPECT_DOUBLE_EQ(following.GetT(12), 0.0);  // NULL
  following.MoveBy(1);
  EXPECT_EQ(following.GetCabIndex(), 2);
  EXPECT_DOUBLE_EQ(following.GetT(24), 70.25);
  following.MoveBy(1);
  EXPECT_TRUE(following.Eof());
  // Execution 3 has no rows for this network, so the select answers false.
  EXPECT_FALSE(following.SelectEventExecution(5, QStringLiteral("N01"), 3));

  TDBBaseTableParvoTavoroThermalHistory& history = *engine->ParvoTavoroThermalHistory;
  // The history is selected by network and execution alone; its rows carry no event id.
  ASSERT_TRUE(history.SelectExecutionHistory(QStringLiteral("N01 "), 1));
  EXPECT_EQ(history.GetCabIndex(), 1);
  EXPECT_EQ(history.GetExecNo(), 1);
  EXPECT_DOUBLE_EQ(history.GetT(24), 34);
  history.MoveBy(1);
  EXPECT_DOUBLE_EQ(history.GetT(1), 30);
  history.MoveBy(1);
  EXPECT_TRUE(history.Eof());
}

TEST_F(DynamicRatingTables, AnHourOutsideTheDayIsRefusedNamingItsColumn) {
  TDBBaseTableParvoTavoro24Hrs& following = *engine->ParvoTavoro24Hrs;
  ASSERT_TRUE(following.SelectEventExecution(5, QStringLiteral("N01"), 1));
  // The call is wrapped in a lambda so that it runs inside the helper's try block. Hours go from 1
  // to 24, and 25 is the first one above.
  EXPECT_NE(OutOfRangeText([&] { following.GetT(25); }).find("T25"), std::string::npos);
  // The setter keeps the same range as the getter, tried here at the lower end: hour 0 would be
  // column T0.
  EXPECT_NE(OutOfRangeText([&] { engine->ParvoTavoroThermalHistory->SetT(0, 1.0); }).find("T0"), std::string::npos);
}

TEST_F(DynamicRatingTables, SectionRankingGivesTheSmallestMarginFirstAndEqualMarginsByLargestPctOver) {
  TDBBaseTableParvoTavoroSectionRanking& ranking = *engine->ParvoTavoroSectionRanking;
  ASSERT_TRUE(ranking.SelectEventRanking(5));
  // RANKING and PMAX are read by column name from the raw result, which stays on the same row as
  // the table object while the loop moves.
  const RowSet& result = ranking.OracleQuery->Result();
  QStringList rows;
  for (; !ranking.Eof(); ranking.MoveBy(1)) {
    rows << QStringLiteral("%1:%2:%3")
                .arg(ranking.GetSectionId())
                .arg(result.AsInteger(QStringLiteral("RANKING")))
                .arg(result.AsInteger(QStringLiteral("PMAX")));
    EXPECT_EQ(ranking.GetThermalMargin(), 0) << "no THERMAL_MARGIN column in this result";
  }
  // Margins sort upwards: -8, -5, -5, 10. Sections 101 and 102 tie at -5, and 102 goes first
  // because its PMAX of 40 exceeds 20. Section 105 has -100 but belongs to event 6; without the
  // event condition it would head the list.
  EXPECT_EQ(rows, (QStringList{"104:-8:1", "102:-5:40", "101:-5:20", "103:10:0"}));
  EXPECT_FALSE(ranking.SelectEventRanking(9));
}

TEST_F(DynamicRatingTables, FlowsOfALegOrRecordBeforeAndAfterTheEvent) {
  const QString feeder = QStringLiteral(" N02C ");
  TDBBaseTableParvoTavoroPreEventPrimary& prePrimary = *engine->ParvoTavoroPreEventPrimary;
  // Two rows match this leg and event. The 110 was inserted first but comes second, as its row
  // holds a 2 where the other holds a 1. The 120 of leg L1 to L2 and the 999 of event 6 must not
  // appear.
  ASSERT_TRUE(prePrimary.SelectSectionAmps(5, 103, feeder, QStringLiteral("L0"), QStringLiteral("L1")));
  EXPECT_DOUBLE_EQ(prePrimary.GetAmps(), 100);
  prePrimary.MoveBy(1);
  EXPECT_DOUBLE_EQ(prePrimary.GetAmps(), 110);
  prePrimary.MoveBy(1);
  EXPECT_TRUE(prePrimary.Eof());
  // The leg ends go in as given.
  EXPECT_FALSE(prePrimary.SelectSectionAmps(5, 103, feeder, QStringLiteral("L0 "), QStringLiteral("L1")));
  ASSERT_TRUE(engine->ParvoTavoroPostEventPrimary->SelectSectionAmps(5, 103, feeder, QStringLiteral("L0"),
                                                                     QStringLiteral("L1")));
  EXPECT_DOUBLE_EQ(engine->ParvoTavoroPostEventPrimary->GetAmps(), 150);

  TDBBaseTableParvoTavoroPreEventSecondary& preSecondary = *engine->ParvoTavoroPreEventSecondary;
  // Two rows differ only in their sixth value, 3 or 1, and the last number of the call chooses
  // between them: 3 gives 300 amps, 1 would give 50.
  ASSERT_TRUE(preSecondary.SelectSectionAmps(5, 103, 7, 1, 3, QStringLiteral(" PH1 ")));
  EXPECT_DOUBLE_EQ(preSecondary.GetAmps(), 300);
  EXPECT_EQ(preSecondary.GetNbCable(), 3);
  EXPECT_FALSE(preSecondary.SelectSectionAmps(5, 103, 7, 1, 2, QStringLiteral("PH1")));
  TDBBaseTableParvoTavoroPostEventSecondary& postSecondary = *engine->ParvoTavoroPostEventSecondary;
  // The cable count is not part of the selection. This row holds a count of 2 followed by a 3; it
  // is found by the 3, and GetNbCable returns the 2.
  ASSERT_TRUE(postSecondary.SelectSectionAmps(5, 103, 7, 1, 3, QStringLiteral("PH1")));
  EXPECT_DOUBLE_EQ(postSecondary.GetAmps(), 420);
  EXPECT_EQ(postSecondary.GetNbCable(), 2);
}

// The dynamic-rating windows log the main session on to a post-mortem
// database: the dynamic-rating objects follow it there.
TEST_F(DynamicRatingTables, APostmortemLogonMovesTheDynamicRatingObjectsToThatDatabase) {
  const QString postmortem = databases->Synchronise();
  RunOn(postmortem, {"INSERT INTO TAVORO_EVENT (EVENTID, NETWORKID, METHOD) VALUES (77, 'N09', 998)",
                     "INSERT INTO TAVORO_FEV_FACTOR VALUES (77, 'N09', 2.5)",
                     "UPDATE LUMERA_CONFIG SET DATABASE_MODE = 'POSTMORTEM' WHERE ID = 0"});
  // The other database is already filled and marked, but the main session has not moved, so
  // neither the mode nor event 77 is seen yet.
  EXPECT_FALSE(engine->LumeraConfig->IsPostmortemDatabase());
  EXPECT_FALSE(engine->ParvoTavoroEvent->FindEvent(77));

  OracleSession& session = oracle::OracleDataModule->MainSession;
  // Only the session changes databases. The engine and its table objects are the same before and
  // after, so the answers below must come from statements run on the new logon.
  session.LogOff();
  ServerDatabases::LogOn(session, postmortem, ServerLogin::User);
  EXPECT_TRUE(engine->LumeraConfig->IsPostmortemDatabase());
  ASSERT_TRUE(engine->ParvoTavoroEvent->FindEvent(77));
  EXPECT_EQ(engine->ParvoTavoroEvent->GetNetworkId(), "N09");
  EXPECT_DOUBLE_EQ(engine->ParvoTavoroFevFactor->GetNetworkFevFactor(QStringLiteral("N09")), 2.5);
  // Event 5 has ranking rows in the main database, so an empty answer here shows that the read no
  // longer goes there.
  EXPECT_FALSE(engine->ParvoTavoroSectionRanking->SelectEventRanking(5));

  // A write lands there too.
  engine->ParvoTavoroEvent->Edit();
  engine->ParvoTavoroEvent->SetEventId(77);
  engine->ParvoTavoroEvent->SetMethod(1001);
  ASSERT_TRUE(engine->ParvoTavoroEvent->Post());
  // Read by a second session, so the write is in the post-mortem database and already committed.
  EXPECT_EQ(Stored(postmortem, "SELECT METHOD FROM TAVORO_EVENT WHERE EVENTID = 77").AsInteger(0), 1001);
}

}  // namespace
}  // namespace velcor::network
