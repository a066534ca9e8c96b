// The dynamic-rating command and log tables through the server engine's
// objects, on the dynamic-rating module's components.
#include <gtest/gtest.h>

#include <QtCore/QStringList>
#include <utility>
#include <vector>

#include "platform/sql/oracle_session.h"
#include "platform/sql/row_set.h"
#include "velcor/network/command_protocol.h"
#include "velcor/network/dynamic_rating_command_tables.h"
#include "velcor/network/tests/network_fixture.h"

namespace velcor::network {
namespace {

using velcor::testing::ServerDatabases;

// Takes the analysis and load-event commands through their life: an id is drawn on append, the row
// is filled and posted, found again, asked to stop and removed. Requests go in through the
// engine's table objects or the client's session, and the results are read back through the same
// objects or as the owner, who also sees what the client cannot. The last drawn id is shared by
// the objects of one class, so the test that expects 0 depends on running before any append. The
// two log tables are filled by the owner and read by the client.
class DynamicRatingCommands : public NetworkServer {
 protected:
  static int Count(const QString& table) {
    return Owner(QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(table)).AsInteger(0);
  }

  // The name is used as the table name and, with _SEQ added, as the name of its sequence, so it
  // must match the database exactly.
  std::vector<std::pair<const char*, TDBBaseTableParvoCommand*>> CommandObjects() const {
    return {{"TAVORO_COMMAND_ANALYSIS", engine->ParvoTavoroCommandAnalysis},
            {"TAVORO_COMMAND_LOADEVENT", engine->ParvoTavoroCommandLoadEvent}};
  }
};

// First in the suite: the class-wide id starts at 0.
TEST_F(DynamicRatingCommands, TheNewCommandIdIsZeroUntilAnAppendThenTheClassesLaterDraw) {
  for (const auto& [name, table] : CommandObjects()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(table->GetNewCommandId(), 0);
  }
  oracle::TOracleTableComponents components(oracle::OracleDataModule->MainSession);
  TDBOracleTableParvoTavoroCommandAnalysis second(&components.DataSet, &components.Query);
  // The engine's own object and the separate one above are two objects of one class on the same
  // table.
  TDBBaseTableParvoTavoroCommandAnalysis& analysis = *engine->ParvoTavoroCommandAnalysis;
  analysis.Append();
  const qint64 first = analysis.GetNewCommandId();
  EXPECT_GT(first, 0);
  second.Append();
  EXPECT_GT(second.GetNewCommandId(), first);
  // If the first append drew 1 and the second 2, both objects now answer 2, although analysis did
  // not append again. A caller that needs its own id must therefore read it before another object
  // of the class appends.
  EXPECT_EQ(analysis.GetNewCommandId(), second.GetNewCommandId());
  EXPECT_EQ(engine->ParvoTavoroCommandLoadEvent->GetNewCommandId(), 0) << "another class's draw";
}

TEST_F(DynamicRatingCommands, AnAnalysisRequestKeepsItsHoursAndAPostEventFlowsRequestLeavesTheSettingsNull) {
  TDBBaseTableParvoTavoroCommandAnalysis& analysis = *engine->ParvoTavoroCommandAnalysis;
  // PostCommand hands the fill function the base type; the cast holds because the table passed in
  // is the analysis table.
  const qint64 request = PostCommand(analysis, [](TDBBaseTableParvoCommand& table, qint64) {
    auto& row = static_cast<TDBBaseTableParvoTavoroCommandAnalysis&>(table);
    row.SetUserId(QStringLiteral("U1"));
    row.SetEventId(12);
    row.SetCalcThermalTransient(1);
    row.SetThTrComponentType(3);
    row.SetThTrMinTime(0.25);
    row.SetThTrMaxTime(36.5);
    row.SetThTrTimeResolution(0.125);
    row.SetPnfFactor(1.0);
    row.SetAmbient(21.5);
    row.SetSoilResis(0.9);
    row.SetPostMortem(1);
  });
  ASSERT_GT(request, 0);
  ASSERT_TRUE(analysis.FindCommand(request));
  // The fill function sets no status, so WAIT comes from PostCommand.
  EXPECT_EQ(analysis.GetStatus(), kCommandWait);
  EXPECT_EQ(analysis.GetEventId(), 12);
  EXPECT_EQ(analysis.GetThTrComponentType(), 3);
  EXPECT_DOUBLE_EQ(analysis.GetThTrMinTime(), 0.25);
  EXPECT_DOUBLE_EQ(analysis.GetThTrMaxTime(), 36.5);
  EXPECT_DOUBLE_EQ(analysis.GetThTrTimeResolution(), 0.125);
  EXPECT_DOUBLE_EQ(analysis.GetAmbient(), 21.5);
  EXPECT_DOUBLE_EQ(analysis.GetSoilResis(), 0.9);
  EXPECT_EQ(analysis.GetPostMortem(), 1);

  const qint64 flows = PostCommand(analysis, [](TDBBaseTableParvoCommand& table, qint64) {
    auto& row = static_cast<TDBBaseTableParvoTavoroCommandAnalysis&>(table);
    row.SetEventId(12);
    // The loop calls three setters through member pointers. They must share one signature, because
    // the braced list deduces a single type.
    for (auto set : {&TDBBaseTableParvoTavoroCommandAnalysis::SetCalcExtendedTime,
                     &TDBBaseTableParvoTavoroCommandAnalysis::SetCalcTavoroTransient,
                     &TDBBaseTableParvoTavoroCommandAnalysis::SetEtComponentType})
      (row.*set)(0);
    row.SetEtMinTime(0.0);
    // An explicit 0 has to reach the row as 0, unlike the settings not set at all, which must stay
    // NULL.
    row.SetPnfFactor(0.0);
  });
  ASSERT_GT(flows, 0);
  const platform::sql::RowSet row = Owner(
      QStringLiteral("SELECT AMBIENT, SOILRESIS, POSTMORTEM, PNF_FACTOR, ET_MINTIME FROM TAVORO_COMMAND_ANALYSIS WHERE ID = %1")
          .arg(flows));
  for (const char* column : {"AMBIENT", "SOILRESIS", "POSTMORTEM"})
    EXPECT_TRUE(row.Value(QString::fromLatin1(column)).isNull()) << column;
  EXPECT_EQ(row.Value(QStringLiteral("PNF_FACTOR")).toDouble(), 0.0);
  // Needed beside the check for 0.0, because a null value also converts to 0.0.
  EXPECT_FALSE(row.Value(QStringLiteral("PNF_FACTOR")).isNull());
}

TEST_F(DynamicRatingCommands, TheStopRequestChangesCancelAloneAndRemovingTakesTheRow) {
  for (const auto& [name, table] : CommandObjects()) {
    SCOPED_TRACE(name);
    // Posted by the client's login, under an id it drew, whose stop request it takes.
    platform::sql::OracleSession& session = oracle::OracleDataModule->MainSession;
    // The literal values are the starting point for the checks below: after the stop request
    // CANCEL goes from 0 to 1 while ENGINE, 2, Solving and 7 stay.
    session.Execute(QStringLiteral("INSERT INTO %1 (ID, USERID, STATUS, CANCEL, NBERRORS, MESSAGE, EVENTID) "
                                   "VALUES (nextval('%1_SEQ'), 'U1', 'ENGINE', 0, 2, 'Solving', 7)")
                        .arg(name),
                    {});
    // Until the commit the owner's separate connection could not see the row.
    session.Commit();
    // currval gives the last value drawn in this same session, so it must run on the session that
    // did the insert.
    const int id = session.Execute(QStringLiteral("SELECT currval('%1_SEQ')").arg(name), {}).AsInteger(0);
    EXPECT_TRUE(table->FindRunningCommand(id));
    ASSERT_TRUE(CancelCommand(*table, id));
    const platform::sql::RowSet row = Owner(
        QStringLiteral("SELECT USERID, POSTED_BY, STATUS, CANCEL, NBERRORS, MESSAGE, EVENTID FROM %1 WHERE ID = %2")
            .arg(name)
            .arg(id));
    EXPECT_EQ(row.AsString("USERID"), row.AsString("POSTED_BY")) << "the posting login, whatever the client wrote";
    EXPECT_EQ(row.AsString("STATUS"), "ENGINE");
    EXPECT_EQ(row.AsInteger("CANCEL"), 1);
    EXPECT_EQ(row.AsInteger("NBERRORS"), 2);
    EXPECT_EQ(row.AsString("MESSAGE"), "Solving");
    EXPECT_EQ(row.AsInteger("EVENTID"), 7);
    ASSERT_TRUE(RemoveCommand(*table, id));
    EXPECT_EQ(ReadCommandState(*table, id), CommandState::Missing);
    // A row that is gone: nothing changes and the post still answers true.
    EXPECT_TRUE(CancelCommand(*table, id));
    EXPECT_TRUE(RemoveCommand(*table, id));
  }
}

TEST_F(DynamicRatingCommands, ALogComesInErrorIndexOrderOrAnswersFalseAndTheClientWritesNoLogRow) {
  const std::vector<std::pair<const char*, TDBBaseTableParvoErrorLog*>> logs = {
      {"TAVORO_ANALYSIS_LOG", engine->ParvoTavoroAnalysisErrorLog},
      {"TAVORO_LOADEVENT_LOG", engine->ParvoTavoroLoadEventErrorLog}};
  for (const auto& [name, log] : logs) {
    SCOPED_TRACE(name);
    // Rows go in with index 2 before index 1, and one belongs to command 41, so reading command 40
    // must both sort and filter. That makes three rows in the table.
    Owner(QStringLiteral("INSERT INTO %1 VALUES (40, 2, 'second'), (40, 1, 'first\r\nmore'), (41, 1, 'other')").arg(name));
    // A command without log rows answers false instead of opening an empty log.
    EXPECT_FALSE(log->OpenCommandLog(39));
    ASSERT_TRUE(log->OpenCommandLog(40));
    QStringList texts;
    for (; !log->Eof(); log->MoveBy(1)) texts << log->GetText();
    EXPECT_EQ(texts, (QStringList{"first\r\nmore", "second"}));

    // Both an append and a delete followed by a post answer true, yet nothing is written: the
    // count stays at 3, where a stored client row would make 4.
    log->Append();
    log->SetCommandId(40);
    log->SetErrorIndex(3);
    log->SetText(QStringLiteral("client"));
    EXPECT_TRUE(log->Post());
    log->Delete();
    log->SetCommandId(40);
    EXPECT_TRUE(log->Post());
    EXPECT_EQ(Count(QString::fromLatin1(name)), 3);
  }
}

TEST_F(DynamicRatingCommands, ALoadEventRequestCarriesItsLogonAndAFailedDrawWritesNothing) {
  TDBBaseTableParvoTavoroCommandLoadEvent& load = *engine->ParvoTavoroCommandLoadEvent;
  const qint64 id = PostCommand(load, [](TDBBaseTableParvoCommand& table, qint64) {
    auto& row = static_cast<TDBBaseTableParvoTavoroCommandLoadEvent&>(table);
    row.SetEventId(5);
    row.SetOracleUser(QStringLiteral("PM_USER"));
    // The apostrophe checks that the password passes into the statement unharmed; it must arrive
    // as the same four characters.
    row.SetOraclePassword(QStringLiteral("it's"));
    row.SetOracleHostString(QStringLiteral("PM_DB"));
  });
  ASSERT_GT(id, 0);
  ASSERT_TRUE(load.FindCommand(id));
  EXPECT_EQ(load.GetEventId(), 5);
  EXPECT_EQ(load.GetOracleUser(), "PM_USER");
  EXPECT_EQ(load.GetOraclePassword(), "") << "kept from the row's readers";
  EXPECT_EQ(Owner(QStringLiteral("SELECT ORACLE_PASSWORD FROM COMMAND_LOGON WHERE TABLENAME = "
                                 "'TAVORO_COMMAND_LOADEVENT' AND ID = %1")
                      .arg(id))
                .AsString(0),
            "it's");
  EXPECT_EQ(load.GetOracleHostString(), "PM_DB");

  // Without its sequence no id can be drawn. The checks up to its return are EXPECT, not ASSERT,
  // so a failure cannot skip the statements that put it back.
  Owner("DROP SEQUENCE TAVORO_COMMAND_LOADEVENT_SEQ");
  const int rows = Count(QStringLiteral("TAVORO_COMMAND_LOADEVENT"));
  load.Append();
  // The id of the earlier request is not kept: after a failed draw the class answers 0, and the
  // row cannot be posted.
  EXPECT_EQ(load.GetNewCommandId(), 0);
  load.SetStatus(kCommandWait);
  EXPECT_FALSE(load.Post());
  // 0 is PostCommand's answer for a request that was not posted, which is why the successful calls
  // above check for an id greater than 0.
  EXPECT_EQ(PostCommand(load, {}), 0);
  EXPECT_EQ(Count(QStringLiteral("TAVORO_COMMAND_LOADEVENT")), rows);
  // Starting at 1 would hand out ids drawn before, so the new sequence begins higher.
  Owner("CREATE SEQUENCE TAVORO_COMMAND_LOADEVENT_SEQ START 1000");
  // Dropping the sequence dropped its grants too; without them the client and solver logins could
  // draw no id.
  Owner("GRANT USAGE, SELECT ON SEQUENCE TAVORO_COMMAND_LOADEVENT_SEQ TO velcor_user, velcor_solver");
}

}  // namespace
}  // namespace velcor::network
