// The solver program on the private cluster: started per test with a
// scenario, logged on through a service and a password file of the test's
// own as the cluster's solver login, ended by its process id. The client's
// side is the server engine, logged on as an administrator.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/sql/oracle_session.h"
#include "platform/sql/row_set.h"
#include "testing/program_run.h"
#include "testing/temp_folder.h"
#include "velcor/network/ampacity_temperature_tables.h"
#include "velcor/network/command_detail_tables.h"
#include "velcor/network/command_protocol.h"
#include "velcor/network/command_tables.h"
#include "velcor/network/dynamic_rating_command_tables.h"
#include "velcor/network/dynamic_rating_event_table.h"
#include "velcor/network/dynamic_rating_result_tables.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/dynamic_rating_temperature_tables.h"
#include "velcor/network/option_six_report_tables.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_report_text.h"
#include "velcor/network/section_status.h"
#include "velcor/oracle/server_schema.h"
#include "velcor/tables/network_configuration_tables.h"
#include "velcor/network/tests/network_fixture.h"
#include "platform/sql/sql_error.h"
#include "tools/netsolver/analysis_plan.h"
#include "tools/netsolver/event_starting_rows.h"
#include "tools/netsolver/engine_section_runner.h"
#include "tools/netsolver/event_engine_runner.h"
#include "tools/netsolver/headless_section_decks.h"
#include "tools/netsolver/cable_result_records.h"
#include "tools/netsolver/section_engine_run.h"
#include "velcor/core/records/cable_record.h"
#include "velcor/execution/tests/shipped_library.h"
#include "tools/netsolver/run_error_line.h"
#include "tools/netsolver/section_rows.h"
#include "tools/netsolver/served_tables.h"
#include "tools/netsolver/solver.h"
#include "tools/netsolver/solver_lease.h"
#include "tools/netsolver/tests/solver_process.h"

namespace velcor::network {
namespace {

using velcor::testing::ServerDatabases;
using velcor::testing::ServerLogin;

class NetSolver : public NetworkServer {
 protected:
  void SetUp() override {
    NetworkServer::SetUp();
    if (!engine) return;
    ServerDatabases::LogOn(oracle::OracleDataModule->MainSession, databases->Main(), ServerLogin::Admin);
    SolverProcess::main_ = databases->Main().toStdString();
    SolverProcess::destination_ = databases->Synchronise().toStdString();
  }

  static platform::sql::RowSet Owner(const QString& statement, const QString& database = {}) {
    platform::sql::OracleSession owner;
    ServerDatabases::LogOn(owner, database.isEmpty() ? databases->Main() : database);
    platform::sql::RowSet rows = owner.Execute(statement, {});
    owner.Commit();
    return rows;
  }
  static int Count(const QString& table, const QString& where) {
    return Owner(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE %2").arg(table, where)).AsInteger(0);
  }

  static bool Done(TDBBaseTableParvoCommand& table, qint64 id) { return ReadCommandState(table, id) == CommandState::Done; }

  QStringList Log(TDBBaseTableParvoErrorLog& log, qint64 id) {
    QStringList texts;
    if (log.OpenCommandLog(id))
      for (; !log.Eof(); log.MoveBy(1)) texts << log.GetText();
    return texts;
  }

  qint64 PostImport(const QString& network, int importNew, int importNetwork) {
    TDBBaseTableParvoImportNetwork& networks = *engine->ParvoImportNetwork;
    return PostCommand(*engine->ParvoCommandImport, [&](TDBBaseTableParvoCommand& table, qint64 id) {
      auto& import = static_cast<TDBBaseTableParvoCommandImport&>(table);
      import.SetUserId(QStringLiteral("ADMIN"));
      import.SetImportNew(importNew);
      import.SetImportNetwork(importNetwork);
      import.SetImportResults(0);
      import.SetGenerateStudyCases(importNetwork);
      import.SetOptimize(0);
      networks.Append();
      networks.SetCommandId(id);
      networks.SetNetworkId(network);
      networks.SetStatus(kCommandWait);
      ASSERT_TRUE(networks.Post());
    });
  }
};

TEST_F(NetSolver, AnAnalysisGoesThroughEveryStatusWithItsSectionsFoundAndItsLogInOrder) {
  TDBBaseTableParvoCommandAnalysis& analysis = *engine->ParvoCommandAnalysis;
  const qint64 id = PostCommand(analysis, [this](TDBBaseTableParvoCommand& table, qint64 commandId) {
    table.SetUserId(QStringLiteral("U1"));
    static_cast<TDBBaseTableParvoCommandAnalysis&>(table).SetMessage(QString());
    for (int section : {101, 102, 103}) {
      TDBBaseTableParvoAnalysisSection& sections = *engine->ParvoAnalysisSection;
      sections.Append();
      sections.SetCommandId(commandId);
      sections.SetSectionId(section);
      sections.SetContingencyId(0);
      sections.SetPctTemp(0);
      ASSERT_TRUE(sections.Post());
    }
  });
  ASSERT_GT(id, 0);
  EXPECT_EQ(ReadCommandState(analysis, id), CommandState::Waiting);

  SolverProcess solver(
      "[COMMAND_ANALYSIS]\npause 1000\nstatus ENGINE\nengine-message Solving section 101\npause 1000\n"
      "log 3 third\nlog 1 first\\nsecond line\nlog 2 second\nerrors 2\n",
      {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  QStringList statuses{"WAIT"};
  std::map<QString, bool> running;
  QSet<QString> messages;
  QSet<QString> engineMessages;
  ASSERT_TRUE(WaitFor([&] {
    if (!analysis.FindCommand(id)) return false;
    const QString status = analysis.GetStatus();
    if (statuses.last() != status) statuses << status;
    if (status != kCommandDone) {
      messages << analysis.GetMessage();
      engineMessages << analysis.GetEngineMessage();
    }
    // Read after the status: a job that ended in between is no longer
    // running, so a status counts as running once any look found it so.
    running[status] = analysis.FindRunningCommand(id) || running[status];
    return status == kCommandDone;
  })) << solver.Output();
  EXPECT_EQ(statuses, (QStringList{"WAIT", "IN-PROGRESS", "ENGINE", "DONE"}));
  EXPECT_TRUE(running["IN-PROGRESS"]);
  EXPECT_TRUE(running["ENGINE"]);
  EXPECT_FALSE(running["DONE"]);
  EXPECT_TRUE(messages.contains(QStringLiteral("Found 3 sections, 0 networks"))) << messages.values().join('|').toStdString();
  EXPECT_TRUE(engineMessages.contains(QStringLiteral("Solving section 101")));
  ASSERT_TRUE(analysis.FindCommand(id));
  EXPECT_EQ(analysis.GetNbErrors(), 2);
  EXPECT_EQ(Log(*engine->ParvoAnalysisErrorLog, id), (QStringList{"first\r\nsecond line", "second", "third"}));
}

TEST_F(NetSolver, AStopRequestEndsTheJobAtItsNextStepOnEveryCommandTable) {
  std::string slow;
  for (const char* table : {"COMMAND_ANALYSIS", "COMMAND_IMPORT", "COMMAND_MAINTENANCE", "COMMAND_COPYDB"}) {
    slow += std::string("[") + table + "]\n";
    for (int i = 0; i < 20; ++i) slow += "pause 300\n";
    slow += "log 1 finished\nmessage finished\n";
  }
  SolverProcess solver(slow, {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  const std::vector<std::pair<TDBBaseTableParvoCommand*, std::function<qint64()>>> commands = {
      {engine->ParvoCommandAnalysis, [this] { return PostCommand(*engine->ParvoCommandAnalysis, {}); }},
      {engine->ParvoCommandImport, [this] { return PostImport(QStringLiteral("N01"), 0, 1); }},
      {engine->ParvoCommandMaintenance, [this] { return PostCommand(*engine->ParvoCommandMaintenance, {}); }},
      {engine->ParvoCommandCopyDB, [this] { return PostCommand(*engine->ParvoCommandCopyDB, {}); }}};
  for (const auto& [table, post] : commands) {
    SCOPED_TRACE(table->Catalogue()->TableName().toStdString());
    const qint64 id = post();
    ASSERT_GT(id, 0);
    ASSERT_TRUE(WaitFor([&, table = table] { return ReadCommandState(*table, id) == CommandState::Running; }));
    ASSERT_TRUE(CancelCommand(*table, id));
    ASSERT_TRUE(WaitFor([&, table = table] { return Done(*table, id); })) << solver.Output();
    ASSERT_TRUE(table->FindCommand(id));
    EXPECT_EQ(table->GetCancel(), 1);
    const platform::sql::RowSet row =
        Owner(QStringLiteral("SELECT * FROM %1 WHERE ID = %2").arg(table->Catalogue()->TableName()).arg(id));
    if (row.FieldIndex(QStringLiteral("MESSAGE")) >= 0) {
      EXPECT_NE(row.AsString("MESSAGE"), "finished");
    }
  }
  EXPECT_EQ(Log(*engine->ParvoAnalysisErrorLog, engine->ParvoCommandAnalysis->GetNewCommandId()),
            QStringList{"Stopped at the user's request."});
}

TEST_F(NetSolver, ACopyBlanksThePasswordAndReachesItsDestinationWithTheSolversOwnCredentials) {
  TDBBaseTableParvoCommandCopyDB& copy = *engine->ParvoCommandCopyDB;
  const qint64 id = PostCommand(copy, [](TDBBaseTableParvoCommand& table, qint64) {
    auto& request = static_cast<TDBBaseTableParvoCommandCopyDB&>(table);
    request.SetCopyLibs(1);
    request.SetOracleUser(qEnvironmentVariable("VELCOR_PG_SOLVER_LOGIN"));
    request.SetOraclePassword(QStringLiteral("typed-not-the-password"));
    request.SetOracleHostString(QStringLiteral("velcor_destination"));
  });
  ASSERT_GT(id, 0);
  SolverProcess solver("[COMMAND_COPYDB]\ndestination-sql arrive.sql\nsql elsewhere.sql\nlog copied\n",
                       {{"arrive.sql", "INSERT INTO COPYDB_LOG (COMMANDID, ERRORINDEX, TEXT)\nVALUES (4242, 1, 'arrived');\n"}});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(WaitFor([&] { return Done(copy, id); })) << solver.Output();
  ASSERT_TRUE(copy.FindCommand(id));
  EXPECT_EQ(copy.GetOraclePassword(), "");
  EXPECT_TRUE(Owner(QStringLiteral("SELECT ORACLE_PASSWORD FROM COMMAND_COPYDB WHERE ID = %1").arg(id)).Value(0).isNull());
  EXPECT_EQ(Count(QStringLiteral("COPYDB_LOG"), QStringLiteral("COMMANDID = 4242")), 0);
  EXPECT_EQ(Owner(QStringLiteral("SELECT TEXT FROM COPYDB_LOG WHERE COMMANDID = 4242"), databases->Synchronise()).AsString(0),
            "arrived");
  // Only the files named on its command line run.
  EXPECT_EQ(copy.GetNbErrors(), 1);
  EXPECT_EQ(Log(*engine->ParvoCopyDBErrorLog, id),
            (QStringList{"The SQL file elsewhere.sql was not given to this solver.", "copied"}));
  EXPECT_EQ(solver.Output().find("typed-not"), std::string::npos);
}

TEST_F(NetSolver, AnImportShowsItsNetworksProgressOnlyWhileItWorksOnIt) {
  TDBBaseTableParvoImportNetwork& networks = *engine->ParvoImportNetwork;
  const qint64 id = PostImport(QStringLiteral("N03"), 1, 1);
  ASSERT_GT(id, 0);
  EXPECT_FALSE(networks.FindNetworkInProgress(id));
  SolverProcess solver("[COMMAND_IMPORT]\nmessage Importing N03\npause 1500\nlog imported\n", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(WaitFor([&] { return networks.FindNetworkInProgress(id) && networks.GetMessage() == "Importing N03"; }));
  EXPECT_EQ(networks.GetNetworkId(), "N03");
  ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandImport, id); }));
  EXPECT_FALSE(networks.FindNetworkInProgress(id));
  EXPECT_EQ(engine->ParvoCommandImport->GetCommandErrorCount(id), 0);
  EXPECT_EQ(Log(*engine->ParvoImportErrorLog, id), QStringList{"imported"});
}

TEST_F(NetSolver, WithoutAScenarioItCleansResultsAndDeletesNetworksForAdministratorsOnly) {
  // A status table of the results, made here where the schema lacks it.
  Owner("CREATE TABLE IF NOT EXISTS SS_STATUS_AMP (CASEID INTEGER, LOADTYPEID INTEGER, CONTINGID VARCHAR(40), "
        "IDSTUDY VARCHAR(10), EXECUNO INTEGER)");
  Owner("GRANT SELECT, INSERT, UPDATE, DELETE ON SS_STATUS_AMP TO velcor_solver");
  Owner("INSERT INTO SS_STATUS_AMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO) VALUES (1, 2, '[BASE-CASE]', 'N01', 1)");
  Owner("INSERT INTO STUDYHED (IDSTUDY, EXECUNO) VALUES ('N01', 1), ('N02', 1), ('N02', 2)");
  // An event's results: its ranking must not outlive the sections' results.
  Owner("INSERT INTO TAVORO_SECTION_RANKING (EVENTID, SECTIONID, THERMAL_MARGIN, PCTOVER) VALUES (77, 101, 5, 3)");
  Owner("INSERT INTO TAVORO_TR_24HOURS (EVENTID, IDSTUDY, EXECUNO, CABINDEX, T1) VALUES (77, 'N01', 1, 1, 60)");
  Owner("INSERT INTO TAVORO_THERMAL_HISTORY (IDSTUDY, EXECUNO, CABINDEX, T1) VALUES ('N01', 1, 1, 60)");
  Owner("UPDATE LUMERA_CONFIG SET LAST_MAINTENANCE = 0, MAINTENANCE_INPROGRESS = 0");
  ASSERT_TRUE(engine->ParvoTavoroSectionRanking->SelectEventRanking(77));

  TDBBaseTableParvoCommandMaintenance& maintenance = *engine->ParvoCommandMaintenance;
  const qint64 clean = PostCommand(maintenance, [](TDBBaseTableParvoCommand& table, qint64) {
    auto& request = static_cast<TDBBaseTableParvoCommandMaintenance&>(table);
    request.SetUserId(QStringLiteral("CLEANRESULTS"));
    request.SetOptimize(0);
    request.SetMessage(QString());
    request.SetMaintenance(0);
    request.SetCleanResults(1);
  });
  const qint64 deletion = PostImport(QStringLiteral("N02"), 1, 0);
  const qint64 unserved = PostCommand(*engine->ParvoCommandAnalysis, {});
  // A row that no administrator posted: a user's, made by the owner (a superuser, who passes the
  // poster's trigger by; a user may post no maintenance).
  Owner(QStringLiteral("SET session_replication_role = replica; INSERT INTO COMMAND_MAINTENANCE (ID, STATUS, CANCEL, "
                       "NBERRORS, CLEANRESULTS, MAINTENANCE, POSTED_BY) VALUES (9001, 'WAIT', 0, 0, 1, 0, '%1')")
            .arg(qEnvironmentVariable("VELCOR_PG_USER_LOGIN")));
  ASSERT_GT(clean, 0);
  ASSERT_GT(deletion, 0);
  ASSERT_GT(unserved, 0);

  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(WaitFor([&] {
    return Done(maintenance, clean) && Done(*engine->ParvoCommandImport, deletion) &&
           Done(*engine->ParvoCommandAnalysis, unserved) && Done(maintenance, 9001);
  })) << solver.Output();

  EXPECT_EQ(Count("SS_STATUS_AMP", "1 = 1"), 0);
  EXPECT_FALSE(engine->ParvoTavoroSectionRanking->SelectEventRanking(77));
  EXPECT_EQ(Count("TAVORO_TR_24HOURS", "1 = 1"), 0);
  EXPECT_EQ(Count("TAVORO_THERMAL_HISTORY", "1 = 1"), 0);
  // Ended: the clients no longer refuse, and they see when it ran.
  EXPECT_FALSE(engine->LumeraConfig->IsMaintenanceInProgress());
  EXPECT_GT(Owner("SELECT LAST_MAINTENANCE FROM LUMERA_CONFIG").AsInteger(0), 0);
  ASSERT_TRUE(maintenance.FindCommand(clean));
  EXPECT_EQ(maintenance.GetNbErrors(), 0);
  ASSERT_TRUE(maintenance.FindCommand(9001));
  EXPECT_EQ(maintenance.GetNbErrors(), 1);
  EXPECT_TRUE(maintenance.GetMessage().contains(QLatin1String("not posted by an administrator")));

  EXPECT_EQ(engine->ParvoCommandImport->GetCommandErrorCount(deletion), 0);
  for (const char* table : {"SECTION_INT", "SECTION_LOCATION", "STUDYHED"})
    EXPECT_EQ(Count(table, "IDSTUDY = 'N02'"), 0) << table;
  for (const char* table : {"NETWORK_NAME", "NETWORK_BOROUGH", "NETWORKCASE", "CONTINGENCY", "PRIMARYLF", "SECONDARYLF",
                            "CABLESEG", "FEEDER_LOCATION"})
    EXPECT_EQ(Count(table, "NETWORKID = 'N02'"), 0) << table;
  EXPECT_EQ(Count("SECTION", "SECTIONID IN (103, 104)"), 0);
  // The other networks stay whole.
  EXPECT_EQ(Count("SECTION", "SECTIONID IN (101, 102, 105)"), 3);
  EXPECT_EQ(Count("SECTION_INT", "IDSTUDY = 'N01'"), 2);
  EXPECT_EQ(Count("STUDYHED", "IDSTUDY = 'N01'"), 1);
  EXPECT_EQ(Count("NETWORK_NAME", "NETWORKID IN ('N01', 'N03')"), 2);

  ASSERT_TRUE(engine->ParvoCommandAnalysis->FindCommand(unserved));
  EXPECT_EQ(engine->ParvoCommandAnalysis->GetNbErrors(), 1);
  EXPECT_EQ(Log(*engine->ParvoAnalysisErrorLog, unserved), QStringList{"This solver does not serve this command."});
}

TEST_F(NetSolver, ANetworkDeletionTakesItsStatusAndResultRowsWithIt) {
  for (const QString& table : netsolver::NetworkResultTables())
    Owner(QStringLiteral("INSERT INTO %1 (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO) VALUES "
                         "(1, 2, '[BASE-CASE]', 'N01', 1), (1, 2, '[BASE-CASE]', 'N02', 1), (-5, 0, '#N02-F1', 'N02', 2)")
              .arg(table));
  const qint64 deletion = PostImport(QStringLiteral("N02"), 1, 0);
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandImport, deletion); })) << solver.Output();
  EXPECT_EQ(engine->ParvoCommandImport->GetCommandErrorCount(deletion), 0);
  for (const QString& table : netsolver::NetworkResultTables()) {
    EXPECT_EQ(Count(table, "IDSTUDY = 'N02'"), 0) << table.toStdString();
    EXPECT_EQ(Count(table, "IDSTUDY = 'N01'"), 1) << table.toStdString();
  }
  EXPECT_EQ(Count("SECTION_INT", "IDSTUDY = 'N02'"), 0);
}

TEST_F(NetSolver, TwoSolversOnOneServerTakeEachJobOnce) {
  TDBBaseTableParvoCommandAnalysis& analysis = *engine->ParvoCommandAnalysis;
  std::vector<qint64> ids;
  for (int i = 0; i < 6; ++i) ids.push_back(PostCommand(analysis, {}));
  const std::string scenario = "[COMMAND_ANALYSIS]\nlog taken\npause 200\n";
  SolverProcess first(scenario, {});
  SolverProcess second(scenario, {});
  ASSERT_TRUE(first.Serving() && second.Serving());
  ASSERT_TRUE(WaitFor([&] {
    for (qint64 id : ids)
      if (!Done(analysis, id)) return false;
    return true;
  }));
  for (qint64 id : ids) EXPECT_EQ(Log(*engine->ParvoAnalysisErrorLog, id), QStringList{"taken"}) << id;
  const auto taken = [](const std::string& output) { return QString::fromStdString(output).count(QLatin1String(": taken")); };
  EXPECT_EQ(taken(first.Output()) + taken(second.Output()), 6);
}

TEST_F(NetSolver, ASolverKilledMidJobLosesItAndAnotherTakesTheOrphanedJobUpAgain) {
  TDBBaseTableParvoCommandAnalysis& analysis = *engine->ParvoCommandAnalysis;
  const qint64 orphan = PostCommand(analysis, {});
  SolverProcess first("[COMMAND_ANALYSIS]\nmessage first\npause 20000\n", {});
  ASSERT_TRUE(first.Serving()) << first.Output();
  ASSERT_TRUE(WaitFor([&] {
    return Owner(QStringLiteral("SELECT MESSAGE FROM COMMAND_ANALYSIS WHERE ID = %1").arg(orphan)).AsString(0) == "first";
  }));
  SolverProcess second("[COMMAND_ANALYSIS]\nlog second\n", {});
  ASSERT_TRUE(second.Serving()) << second.Output();
  // A later job done by the second solver: it has looked past the running one.
  const qint64 later = PostCommand(analysis, {});
  ASSERT_TRUE(WaitFor([&] { return Done(analysis, later); })) << second.Output();
  EXPECT_EQ(ReadCommandState(analysis, orphan), CommandState::Running);
  EXPECT_TRUE(Log(*engine->ParvoAnalysisErrorLog, orphan).isEmpty());

  first.Kill();
  ASSERT_TRUE(WaitFor([&] { return Done(analysis, orphan); })) << second.Output();
  EXPECT_EQ(Log(*engine->ParvoAnalysisErrorLog, orphan), QStringList{"second"});
  EXPECT_NE(second.Output().find("its solver has gone"), std::string::npos) << second.Output();
}

TEST_F(NetSolver, ADynamicRatingAnalysisGoesThroughItsScenarioToDoneWithItsLogInOrder) {
  TDBBaseTableParvoTavoroCommandAnalysis& analysis = *engine->ParvoTavoroCommandAnalysis;
  const qint64 id = PostCommand(analysis, [](TDBBaseTableParvoCommand& table, qint64) {
    auto& request = static_cast<TDBBaseTableParvoTavoroCommandAnalysis&>(table);
    request.SetUserId(QStringLiteral("U1"));
    request.SetEventId(12);
    request.SetCalcTavoroTransient(1);
  });
  ASSERT_GT(id, 0);
  SolverProcess solver(
      "[TAVORO_COMMAND_ANALYSIS]\npause 800\nstatus ENGINE\nengine-message Simulating event 12\npause 800\n"
      "log 2 second\nlog 1 first\nerrors 1\n",
      {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  QStringList statuses{"WAIT"};
  QSet<QString> engineMessages;
  ASSERT_TRUE(WaitFor([&] {
    if (!analysis.FindCommand(id)) return false;
    const QString status = analysis.GetStatus();
    if (statuses.last() != status) statuses << status;
    engineMessages << analysis.GetEngineMessage();
    return status == kCommandDone;
  })) << solver.Output();
  EXPECT_EQ(statuses, (QStringList{"WAIT", "IN-PROGRESS", "ENGINE", "DONE"}));
  EXPECT_TRUE(engineMessages.contains(QStringLiteral("Simulating event 12")));
  EXPECT_EQ(analysis.GetNbErrors(), 1);
  EXPECT_EQ(Log(*engine->ParvoTavoroAnalysisErrorLog, id), (QStringList{"first", "second"}));
  ASSERT_TRUE(RemoveCommand(analysis, id));
  EXPECT_EQ(ReadCommandState(analysis, id), CommandState::Missing);
}

// A maintenance holds the clients back no longer than its solver's session:
// its solver killed mid-job and the job stopped by the user meanwhile (so
// never run again), the next solver to look no longer leaves it in progress.
TEST_F(NetSolver, AMaintenanceWhoseSolverWasKilledIsNoLongerSeenInProgress) {
  Owner("UPDATE LUMERA_CONFIG SET MAINTENANCE_INPROGRESS = 0");
  Owner("INSERT INTO TAVORO_THERMAL_HISTORY (IDSTUDY, EXECUNO, CABINDEX, T1) VALUES ('N01', 7, 1, 60)");
  // Another login holds a row the cleaning deletes: the cleaning cannot end before the kill.
  platform::sql::OracleSession holder;
  ServerDatabases::LogOn(holder, databases->Main());
  ASSERT_EQ(holder.Execute("SELECT T1 FROM TAVORO_THERMAL_HISTORY WHERE EXECUNO = 7 FOR UPDATE", {}).RecordCount(), 1);
  TDBBaseTableParvoCommandMaintenance& maintenance = *engine->ParvoCommandMaintenance;
  const qint64 clean = PostCommand(maintenance, [](TDBBaseTableParvoCommand& table, qint64) {
    auto& request = static_cast<TDBBaseTableParvoCommandMaintenance&>(table);
    request.SetOptimize(0);
    request.SetMessage(QString());
    request.SetMaintenance(0);
    request.SetCleanResults(1);
  });
  {
    SolverProcess killed("", {});
    ASSERT_TRUE(killed.Serving()) << killed.Output();
    ASSERT_TRUE(WaitFor([&] { return engine->LumeraConfig->IsMaintenanceInProgress(); })) << killed.Output();
    killed.Kill();
  }
  holder.Rollback();
  EXPECT_TRUE(engine->LumeraConfig->IsMaintenanceInProgress());
  ASSERT_TRUE(CancelCommand(maintenance, clean));

  SolverProcess next("", {});
  ASSERT_TRUE(next.Serving()) << next.Output();
  ASSERT_TRUE(WaitFor([&] { return Done(maintenance, clean); })) << next.Output();
  EXPECT_FALSE(engine->LumeraConfig->IsMaintenanceInProgress());
  ASSERT_TRUE(maintenance.FindCommand(clean));
  EXPECT_EQ(maintenance.GetMessage(), "Stopped at the user's request.");
  EXPECT_EQ(Count("TAVORO_THERMAL_HISTORY", "EXECUNO = 7"), 1) << "stopped before it cleaned";
}

// The whole road of a load event: the solver fills the post-mortem database
// with its own credentials, then the main session logs on there.
TEST_F(NetSolver, ALoadEventBlanksItsPasswordAndTheMainSessionThenReadsThePostmortemDatabase) {
  TDBBaseTableParvoTavoroCommandLoadEvent& load = *engine->ParvoTavoroCommandLoadEvent;
  const qint64 id = PostCommand(load, [](TDBBaseTableParvoCommand& table, qint64) {
    auto& request = static_cast<TDBBaseTableParvoTavoroCommandLoadEvent&>(table);
    request.SetEventId(77);
    request.SetOracleUser(qEnvironmentVariable("VELCOR_PG_SOLVER_LOGIN"));
    request.SetOraclePassword(QStringLiteral("typed-not-the-password"));
    request.SetOracleHostString(QStringLiteral("velcor_destination"));
  });
  ASSERT_GT(id, 0);
  SolverProcess solver("[TAVORO_COMMAND_LOADEVENT]\nmessage Loading event 77\ndestination-sql load.sql\nlog loaded\n",
                       {{"load.sql",
                         "INSERT INTO TAVORO_EVENT (EVENTID, NETWORKID, METHOD) VALUES (77, 'N09', 998);\n"
                         "UPDATE LUMERA_CONFIG SET DATABASE_MODE = 'POSTMORTEM' WHERE ID = 0;\n"}});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(WaitFor([&] { return Done(load, id); })) << solver.Output();
  ASSERT_TRUE(load.FindCommand(id));
  EXPECT_EQ(load.GetNbErrors(), 0);
  EXPECT_EQ(load.GetOraclePassword(), "");
  EXPECT_TRUE(Owner(QStringLiteral("SELECT ORACLE_PASSWORD FROM TAVORO_COMMAND_LOADEVENT WHERE ID = %1").arg(id))
                  .Value(0)
                  .isNull());
  EXPECT_EQ(solver.Output().find("typed-not"), std::string::npos);
  EXPECT_EQ(Log(*engine->ParvoTavoroLoadEventErrorLog, id), QStringList{"loaded"});
  const QString user = load.GetOracleUser();
  ASSERT_TRUE(RemoveCommand(load, id));
  EXPECT_FALSE(engine->ParvoTavoroEvent->FindEvent(77));

  platform::sql::OracleSession& session = oracle::OracleDataModule->MainSession;
  session.LogOff();
  ASSERT_EQ(user, qEnvironmentVariable("VELCOR_PG_SOLVER_LOGIN"));
  ServerDatabases::LogOn(session, databases->Synchronise(), ServerLogin::Solver);
  ASSERT_TRUE(engine->ParvoTavoroEvent->FindEvent(77));
  EXPECT_EQ(engine->ParvoTavoroEvent->GetNetworkId(), "N09");
  EXPECT_TRUE(engine->LumeraConfig->IsPostmortemDatabase());
}

// Without a scenario a load event copies the event, its flows and what its
// analysis opens into the post-mortem database, in one transaction.
TEST_F(NetSolver, ALoadEventCopiesTheEventItsFlowsAndItsNetworkIntoThePostmortemDatabase) {
  // 78 a cascade event of 77, whose 24 hours it starts from.
  Owner("INSERT INTO TAVORO_EVENT (EVENTID, NETWORKID, METHOD, POSTMORTEM, PARENT_EVENTID) VALUES "
        "(78, 'N01', 1002, 0, 77), (79, 'N03', 999, 0, NULL), (77, 'N01', 1001, 0, NULL)");
  Owner("INSERT INTO TAVORO_TR_24HOURS (EVENTID, IDSTUDY, EXECUNO, CABINDEX, T1) VALUES (77, 'N01', 1, 1, 61.5), "
        "(79, 'N03', 1, 1, 20)");
  Owner("INSERT INTO ASSIGN_LOADCURVES (CASEID, KEYLOAD, BOROUGH, NETWORKID, SF) VALUES (0, 'LC1', 'B1', 'N01', 1), "
        "(0, 'LC2', 'B2', 'N03', 1)");
  Owner("INSERT INTO STUDYHED_DEFAULT (CASEID, INSTTYPE, AMBIENT) VALUES (0, 1, 21.5)");
  Owner("INSERT INTO TAVORO_PREP (SECTIONID, FEEDERID, LEGFROM, LEGTO, BRANCHID, EVENTID, AMPS) VALUES "
        "(101, 'N01A', 'A', 'B', 1, 78, 90), (105, 'N03A', 'E', 'F', 1, 79, 10)");
  Owner("INSERT INTO TAVORO_PRES (SECTIONID, SEGMENTID, EVENTID, RECORDID, NBCABLE, NBPHASE, CABLESPEC, AMPS) VALUES "
        "(101, 7, 78, 1, 2, 3, 'PH1', 160)");
  Owner("INSERT INTO TAVORO_POSS (SECTIONID, SEGMENTID, EVENTID, RECORDID, NBCABLE, NBPHASE, CABLESPEC, AMPS) VALUES "
        "(101, 7, 78, 1, 2, 3, 'PH1', 240)");
  // What an earlier load left there is replaced.
  Owner("INSERT INTO TAVORO_PRES (SECTIONID, SEGMENTID, EVENTID, RECORDID, NBCABLE, NBPHASE, CABLESPEC, AMPS) VALUES "
        "(101, 7, 78, 1, 2, 3, 'PH1', 1)",
        databases->Synchronise());
  TDBBaseTableParvoTavoroCommandLoadEvent& load = *engine->ParvoTavoroCommandLoadEvent;
  // The destination logon as typed and proved in the program: a login of
  // velcor_solver there other than the solver's own.
  const QString login = qEnvironmentVariable("VELCOR_PG_SOLVER2_LOGIN");
  const QString password = qEnvironmentVariable("VELCOR_PG_SOLVER2_PASSWORD");
  const auto post = [&](int eventId, const QString& database, const QString& typed, const QString& user) {
    return PostCommand(load, [&](TDBBaseTableParvoCommand& table, qint64) {
      auto& request = static_cast<TDBBaseTableParvoTavoroCommandLoadEvent&>(table);
      request.SetEventId(eventId);
      request.SetOracleUser(user);
      request.SetOraclePassword(typed);
      request.SetOracleHostString(database);
    });
  };
  // A login named without its password, or with a wrong one, is never
  // reached with the solver's own credentials.
  const qint64 unproved = post(78, QStringLiteral("velcor_destination"), QString(), login);
  const qint64 mistyped = post(78, QStringLiteral("velcor_destination"), QStringLiteral("not-the-password"), login);
  const qint64 loaded = post(78, QStringLiteral("velcor_destination"), password, login);
  const qint64 unknown = post(99, QStringLiteral("velcor_destination"), password, login);
  const qint64 itself = post(78, QStringLiteral("velcor_main"), password, login);
  // The solver's own login, even with its password, and a path where the
  // server asks no password (any typed one would do) write nothing.
  const QString solverLogin = qEnvironmentVariable("VELCOR_PG_SOLVER_LOGIN");
  const qint64 own = post(78, QStringLiteral("velcor_destination"), qEnvironmentVariable("VELCOR_PG_SOLVER_PASSWORD"),
                       solverLogin);
  const qint64 unasked = post(78, QStringLiteral("velcor_unasked"), QStringLiteral("not-the-password"), login);
  EXPECT_EQ(Count("TAVORO_COMMAND_LOADEVENT", "ORACLE_PASSWORD IS NOT NULL"), 0);
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(WaitFor([&] {
    return Done(load, loaded) && Done(load, unknown) && Done(load, itself) && Done(load, unproved) &&
           Done(load, mistyped) && Done(load, own) && Done(load, unasked);
  })) << solver.Output();
  EXPECT_EQ(Count("COMMAND_LOGON", QStringLiteral("TABLENAME = 'TAVORO_COMMAND_LOADEVENT' AND ID >= %1").arg(unproved)), 0)
      << "each password forgotten once read";
  EXPECT_EQ(solver.Output().find(password.toStdString()), std::string::npos);
  for (int refused : {unproved, mistyped}) {
    ASSERT_TRUE(load.FindCommand(refused));
    EXPECT_EQ(load.GetNbErrors(), 1);
  }
  EXPECT_EQ(Log(*engine->ParvoTavoroLoadEventErrorLog, unproved),
            QStringList{"The command holds no password of the post-mortem database logon (or the job was taken up "
                        "again after its solver stopped): load the event again."});
  EXPECT_TRUE(Log(*engine->ParvoTavoroLoadEventErrorLog, mistyped).value(0).startsWith(
      QStringLiteral("The destination database velcor_destination refused the logon of %1").arg(login)))
      << Log(*engine->ParvoTavoroLoadEventErrorLog, mistyped).join('|').toStdString();

  ASSERT_TRUE(load.FindCommand(loaded));
  EXPECT_EQ(load.GetNbErrors(), 0) << Log(*engine->ParvoTavoroLoadEventErrorLog, loaded).join('|').toStdString();
  EXPECT_TRUE(load.GetMessage().startsWith(QLatin1String("Event 78 loaded into velcor_destination")))
      << load.GetMessage().toStdString();
  const QString destination = databases->Synchronise();
  const auto countThere = [&](const QString& table, const QString& where) {
    return Owner(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), destination).AsInteger(0);
  };
  EXPECT_EQ(countThere("TAVORO_EVENT", "EVENTID = 78 AND NETWORKID = 'N01'"), 1);
  EXPECT_EQ(countThere("TAVORO_EVENT", "EVENTID = 79"), 0) << "another network's event";
  EXPECT_EQ(countThere("TAVORO_PREP", "EVENTID = 78 AND AMPS = 90"), 1);
  EXPECT_EQ(countThere("TAVORO_PRES", "EVENTID = 78"), 1);
  EXPECT_EQ(countThere("TAVORO_PRES", "EVENTID = 78 AND AMPS = 160"), 1);
  EXPECT_EQ(countThere("TAVORO_POSS", "EVENTID = 78 AND AMPS = 240"), 1);
  EXPECT_EQ(countThere("TAVORO_PREP", "EVENTID = 79"), 0);
  EXPECT_EQ(countThere("SECTION_INT", "IDSTUDY = 'N01'"), 2);
  EXPECT_EQ(countThere("NETWORK_NAME", "NETWORKID = 'N01' AND NAME = 'North'"), 1);
  EXPECT_EQ(countThere("SECTION_INT", "IDSTUDY = 'N03'"), 0) << "another network";
  EXPECT_EQ(countThere("LOAD_ESTIMATES", "CABLESPEC = 'PH1'"), 1);
  // What its analysis there reads: the parent's hours, the network's load curves, the defaults.
  EXPECT_EQ(countThere("TAVORO_EVENT", "EVENTID = 77"), 1);
  EXPECT_EQ(countThere("TAVORO_TR_24HOURS", "EVENTID = 79"), 0);
  EXPECT_EQ(countThere("ASSIGN_LOADCURVES", "NETWORKID = 'N01' AND KEYLOAD = 'LC1'"), 1);
  EXPECT_EQ(countThere("ASSIGN_LOADCURVES", "NETWORKID = 'N03'"), 0);
  EXPECT_EQ(countThere("STUDYHED_DEFAULT", "CASEID = 0 AND AMBIENT = 21.5"), 1);
  platform::sql::OracleSession postmortem;
  ServerDatabases::LogOn(postmortem, destination, ServerLogin::Solver);
  netsolver::EventPlan cascade;
  cascade.eventId = 78;
  cascade.start = netsolver::EventStart::ParentEventHours;
  cascade.parentEventId = 77;
  const netsolver::StartingTemperatures start =
      netsolver::ReadStartingTemperatures(postmortem, cascade, {101, QStringLiteral("N01"), 1});
  EXPECT_TRUE(start.missing.isEmpty()) << start.missing.toStdString();
  EXPECT_EQ(start.byCable, (std::map<netsolver::EventCableKey, double>{{{1, QString()}, 61.5}}));

  const struct {
    qint64 id;
    QString error;
  } refused[] = {
      {unknown, "Event 99 is not recorded on this database."},
      {itself, "The destination velcor_main is the database being copied."},
      {own, QStringLiteral("The destination logon %1 is this solver's own login: the other database is written with "
                           "the rights of a logon typed in the program, never with the solver's.")
                .arg(solverLogin)},
      {unasked, QStringLiteral("The destination database velcor_unasked let %1 log on without asking a password (the "
                               "server trusts that path): the typed password was not proved, so nothing is written "
                               "there. Reach it where the server asks the password.")
                    .arg(login)}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.error.toStdString());
    ASSERT_TRUE(load.FindCommand(r.id));
    EXPECT_EQ(load.GetNbErrors(), 1);
    EXPECT_EQ(Log(*engine->ParvoTavoroLoadEventErrorLog, r.id), QStringList{r.error});
  }
}

// A mistyped scenario is refused before any logon, naming its line.
QString Described(const netsolver::SectionRun& run) {
  const char* kinds[] = {"design", "temperature", "option 1", "option 6"};
  return QStringLiteral("%1 %2/%3 %4 %5 case %6 type %7")
      .arg(QString::fromLatin1(kinds[static_cast<int>(run.run)]), run.key.studyId)
      .arg(run.key.executionNumber)
      .arg(run.key.contingencyTag)
      .arg(run.key.percentTemperature)
      .arg(run.key.caseId)
      .arg(run.key.loadTypeId);
}

TEST_F(NetSolver, ASteadyStateAnalysisIsPlannedAsOneRunPerSectionPercentageAndContingency) {
  Owner(QStringLiteral(
      "INSERT INTO COMMAND_ANALYSIS (ID, CASEID, LOADTYPEID, ASK_STEADYSTATE_AMP, ASK_STEADYSTATE_TEMP, STATUS) "
      "VALUES (9001, 7, 2, 1, 1, 'DONE'), (9002, 7, 2, 0, 1, 'DONE')"));
  // A transient analysis of load curves: its steady-state flags belong to load type 2 only.
  Owner(QStringLiteral(
      "INSERT INTO COMMAND_ANALYSIS (ID, CASEID, LOADTYPEID, ASK_STEADYSTATE_AMP, ASK_STEADYSTATE_TEMP, "
      "ASK_TRANSIENT_OPTION_1, ASK_TRANSIENT_OPTION_6, INPUTPARAM_OPT1, INPUTPARAM_OPT6, STATUS) "
      "VALUES (9003, 7, 1, 1, 1, 1, 1, '2,24.0', '2,1.0,5.5,0.25', 'DONE')"));
  Owner(QStringLiteral("INSERT INTO ANALYSIS_SECTION VALUES (9001, 102, 0, 80), (9001, 102, 4, 90), (9001, 102, 4, 90),"
                       " (9001, 999, 0, 80), (9001, 101, 77, 100), (9002, 101, 0, 80), (9003, 101, 4, 0)"));
  // The network row asks N01's two sections again, one of them the same way.
  Owner(QStringLiteral("INSERT INTO ANALYSIS_NETWORK VALUES (9001, 'N01', 4, 80)"));
  platform::sql::OracleSession solver;
  ServerDatabases::LogOn(solver, databases->Main(), ServerLogin::Solver);

  const netsolver::AnalysisPlan plan = netsolver::PlanSectionAnalysis(solver, 9001);
  QStringList runs;
  for (const netsolver::SectionRun& run : plan.runs) runs << Described(run);
  EXPECT_EQ(runs.join(" | ").toStdString(),
            QStringList({"design N01/1 [BASE-CASE] 80 case 7 type 2", "design N01/1 [BASE-CASE] 100 case 7 type 2",
                         "temperature N01/1 #N01-F2 0 case 7 type 2", "design N01/2 [BASE-CASE] 80 case 7 type 2",
                         "design N01/2 [BASE-CASE] 90 case 7 type 2", "temperature N01/2 #N01-F2 0 case 7 type 2",
                         "temperature N01/2 [BASE-CASE] 0 case 7 type 2"})
                .join(" | ")
                .toStdString());
  EXPECT_EQ(plan.refused, QStringList({"Contingency 77 of section 101 was not found.", "Section 999 was not found."}));
  // A temperature run alone asks no design run.
  const netsolver::AnalysisPlan temperatureOnly = netsolver::PlanSectionAnalysis(solver, 9002);
  ASSERT_EQ(temperatureOnly.runs.size(), 1u);
  EXPECT_EQ(Described(temperatureOnly.runs.front()), "temperature N01/1 [BASE-CASE] 0 case 7 type 2");
  // Each transient option asked, per contingency, with the command's parameters of that option.
  const netsolver::AnalysisPlan transient = netsolver::PlanSectionAnalysis(solver, 9003);
  ASSERT_EQ(transient.runs.size(), 2u);
  EXPECT_EQ(Described(transient.runs.at(0)), "option 1 N01/1 #N01-F2 0 case 7 type 1");
  EXPECT_EQ(transient.runs.at(0).key.transientParameters, "2,24.0");
  EXPECT_EQ(Described(transient.runs.at(1)), "option 6 N01/1 #N01-F2 0 case 7 type 1");
  EXPECT_EQ(transient.runs.at(1).key.transientParameters, "2,1.0,5.5,0.25");
}

TEST_F(NetSolver, ASectionSolvedAgainHasItsRowsReplacedInOneTransaction) {
  using netsolver::ColumnValues;
  platform::sql::OracleSession solver;
  ServerDatabases::LogOn(solver, databases->Main(), ServerLogin::Solver);
  netsolver::SectionRunKey key{.caseId = 8, .loadTypeId = 2, .contingencyTag = "[BASE-CASE]", .studyId = "N01",
                               .executionNumber = 1, .transientParameters = {}};
  netsolver::SectionRunKey contingency = key;
  contingency.contingencyTag = "#N01-F2";
  const auto cable = [](int index, const char* phase, double temperature, double designTemperature, double voltage) {
    ColumnValues row{{"CABINDEX", index}, {"PHASEID", QString::fromLatin1(phase)}, {"CONDTEMP", temperature},
                     {"AMPACITY", 400.0}};
    netsolver::AddTemperatureLimits(row, temperature, designTemperature, voltage);
    return row;
  };
  netsolver::SectionResults solved;
  solved.general = {{"FREQ", 60}, {"RESIS", 1}, {"CONVERGED", 1}, {"GFACT", 0.5}};
  solved.cables = {cable(1, "A", 99.0, 90.0, 13800.0), cable(2, "B", 60.0, 75.0, 600.0)};
  solved.losses = {{{"CABINDEX", 1}, {"PHASEID", "A"}, {"TOTLOSSES", 12.5}}};
  solved.currentsByPhase = {{{"CIRCUITNO", 1}, {"AMPACITY", 400.0}}};
  const auto temperatureRun = netsolver::RunKind::Temperature;
  netsolver::ReplaceSectionRows(solver, temperatureRun, key, {0, 1700000100, "U1"}, solved);
  netsolver::ReplaceSectionRows(solver, temperatureRun, contingency, {0, 1700000100, "U1"}, solved);

  const QString ofKey = "CASEID = 8 AND CONTINGID = '[BASE-CASE]' AND IDSTUDY = 'N01' AND EXECUNO = 1";
  platform::sql::RowSet limits = Owner(
      "SELECT MAXDTEMP, PCTOVER_MAXDTEMP, SECONDARY FROM SS_RPT_AMPTEMP_FOR_TEMP WHERE " + ofKey + " ORDER BY CABINDEX");
  ASSERT_EQ(limits.RecordCount(), 2);
  EXPECT_EQ(limits.AsFloat(0), 90.0);
  EXPECT_DOUBLE_EQ(limits.AsFloat(1), 10.0);
  EXPECT_EQ(limits.AsInteger(2), 0);
  limits.MoveBy(1);
  EXPECT_EQ(limits.AsFloat(0), 75.0);
  EXPECT_DOUBLE_EQ(limits.AsFloat(1), -20.0);
  EXPECT_EQ(limits.AsInteger(2), 1);
  const platform::sql::RowSet status =
      Owner("SELECT TIMESTAMP, STATUSFLAG, ERRCODE, LOADTYPEID FROM SS_STATUS_TEMP WHERE " + ofKey);
  ASSERT_EQ(status.RecordCount(), 1);
  EXPECT_EQ(status.AsInteger(0), 1700000100);
  EXPECT_EQ(status.AsString(1), "SOLVED");
  EXPECT_EQ(status.AsString(2), "0");
  EXPECT_EQ(status.AsInteger(3), 2);

  // A failing write leaves the earlier rows whole.
  netsolver::SectionResults broken = solved;
  broken.cables.push_back({{"NOSUCHCOLUMN", 1}});
  EXPECT_THROW(netsolver::ReplaceSectionRows(solver, temperatureRun, key, {0, 1700000200, "U1"}, broken),
               platform::sql::SqlError);
  EXPECT_EQ(Count("SS_RPT_AMPTEMP_FOR_TEMP", ofKey), 2);
  EXPECT_EQ(Count("SS_STATUS_TEMP", ofKey + " AND TIMESTAMP = 1700000100"), 1);

  // Solved again with an engine error: the status says so and no results remain.
  netsolver::ReplaceSectionRows(solver, temperatureRun, key, {7, 1700000300, "U1"}, {});
  for (const char* table : {"SS_RPT_TEMP", "SS_RPT_AMPTEMP_FOR_TEMP", "SS_RPT_LOSSES_FOR_TEMP",
                            "SS_RPT_CURRENTBYPHASE_FOR_TEMP"})
    EXPECT_EQ(Count(table, ofKey), 0) << table;
  EXPECT_EQ(Count("SS_STATUS_TEMP", ofKey + " AND STATUSFLAG = 'ERROR' AND ERRCODE = '7'"), 1);
  EXPECT_EQ(Count("SS_STATUS_TEMP", ofKey), 1);
  EXPECT_EQ(Count("SS_RPT_AMPTEMP_FOR_TEMP", "CASEID = 8 AND CONTINGID = '#N01-F2'"), 2);

  // Design runs keep each percentage's rows; the section has one status.
  netsolver::SectionResults design;
  design.general = {{"FREQ", 60}};
  design.cables = {{{"CABINDEX", 1}, {"PHASEID", "A"}, {"AMPACITY", 321.0}}};
  for (int percentage : {80, 100, 80}) {
    netsolver::SectionRunKey designKey = key;
    designKey.percentTemperature = percentage;
    netsolver::ReplaceSectionRows(solver, netsolver::RunKind::Design, designKey, {0, 1700000400, "U1"}, design);
  }
  EXPECT_EQ(Count("SS_RPT_AMPTEMP_FOR_AMP", ofKey), 2);
  EXPECT_EQ(Count("SS_RPT_AMP", ofKey + " AND PCTTEMP IN (80, 100)"), 2);
  EXPECT_EQ(Count("SS_STATUS_AMP", ofKey + " AND STATUSFLAG = 'SOLVED'"), 1);
}

// A steady-state analysis served in this process, each section run answered
// by `answer`; the runs are noted as the runner sees them.
class SteadyStateJob : public NetSolver {
 protected:
  // One solver of this process: its two sessions of the solver's login.
  struct InProcessSolver {
    platform::sql::OracleSession session;
    platform::sql::OracleSession claims;
    std::unique_ptr<netsolver::Solver> solver;
  };
  std::unique_ptr<InProcessSolver> NewSolver() {
    auto solver = std::make_unique<InProcessSolver>();
    for (platform::sql::OracleSession* session : {&solver->session, &solver->claims}) {
      session->SetLockTimeout(netsolver::kLockTimeoutMs);
      ServerDatabases::LogOn(*session, databases->Main(), ServerLogin::Solver);
    }
    solver->solver = std::make_unique<netsolver::Solver>(
        solver->session, solver->claims, netsolver::Server{}, netsolver::Scenario{}, netsolver::SqlFiles{},
        [this](const QString& text) { reports << text; }, [this](const netsolver::SectionRun& run) {
          seen << Described(run);
          messages << Owner(QStringLiteral("SELECT MESSAGE FROM COMMAND_ANALYSIS WHERE ID = %1").arg(run.key.caseId))
                          .AsString(0);
          return answer(run);
        });
    return solver;
  }
  // Posts a waiting job (its case its id) with these columns and values ("%1" the id).
  static void Post(int id, const QString& sectionRows, const QString& columns = "ASK_STEADYSTATE_AMP, ASK_STEADYSTATE_TEMP",
                   const QString& values = "0, 1") {
    Owner(QStringLiteral("INSERT INTO COMMAND_ANALYSIS (ID, CASEID, LOADTYPEID, STATUS, CANCEL, NBERRORS, USERID, %2) "
                         "VALUES (%1, %1, 2, 'WAIT', 0, 0, 'U1', %3)")
              .arg(id)
              .arg(columns, values.arg(id)));
    if (!sectionRows.isEmpty()) Owner(QStringLiteral("INSERT INTO ANALYSIS_SECTION VALUES ") + sectionRows.arg(id));
  }
  // Serves the job to its end in this process: its error count.
  int ServeToTheEnd(int id, InProcessSolver& solver) {
    for (int turn = 0; turn < 10 && !Done(*engine->ParvoCommandAnalysis, id); ++turn) solver.solver->ServeOne();
    EXPECT_TRUE(Done(*engine->ParvoCommandAnalysis, id));
    return Owner(QStringLiteral("SELECT NBERRORS FROM COMMAND_ANALYSIS WHERE ID = %1").arg(id)).AsInteger(0);
  }
  int Serve(int id, const QString& sectionRows) {
    Post(id, sectionRows);
    return ServeToTheEnd(id, *NewSolver());
  }
  static netsolver::SectionOutcome Solved() {
    netsolver::SectionOutcome outcome;
    outcome.results.general = {{"FREQ", 60}};
    outcome.results.cables = {{{"CABINDEX", 1}, {"PHASEID", "A"}, {"CONDTEMP", 70.0}}};
    return outcome;
  }

  std::function<netsolver::SectionOutcome(const netsolver::SectionRun&)> answer = [](const auto&) { return Solved(); };
  QStringList seen;
  QStringList messages;
  QStringList reports;
};

TEST_F(SteadyStateJob, EachSectionRunIsSolvedAndWrittenAndAFailedOneIsLoggedWithoutStoppingTheOthers) {
  answer = [](const netsolver::SectionRun& run) {
    if (run.key.contingencyTag == "#N01-F2") throw std::runtime_error("The section cannot be opened.");
    if (run.key.executionNumber != 2) return Solved();
    return netsolver::SectionOutcome{3, "The deck was refused.", {}, {}, {}};
  };
  EXPECT_EQ(Serve(9101, "(%1, 101, 4, 0), (%1, 102, 0, 0), (%1, 998, 0, 0), (%1, 101, 0, 0)"), 3);
  EXPECT_EQ(seen, QStringList({"temperature N01/1 #N01-F2 0 case 9101 type 2",
                               "temperature N01/1 [BASE-CASE] 0 case 9101 type 2",
                               "temperature N01/2 [BASE-CASE] 0 case 9101 type 2"}));
  EXPECT_EQ(messages.value(0), "Solving 1 of 3: N01 section 1 (temperature run, #N01-F2)");
  EXPECT_EQ(Log(*engine->ParvoAnalysisErrorLog, 9101),
            QStringList({"Section 998 was not found.",
                         "N01 section 1 (temperature run, #N01-F2): error -1. The section cannot be opened.",
                         "N01 section 2 (temperature run, [BASE-CASE]): error 3. The deck was refused."}));
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9101 AND STATUSFLAG = 'SOLVED' AND ERRCODE = '0' AND EXECUNO = 1"), 1);
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9101 AND STATUSFLAG = 'ERROR' AND ERRCODE = '-1' AND EXECUNO = 1"), 1);
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9101 AND STATUSFLAG = 'ERROR' AND ERRCODE = '3' AND EXECUNO = 2"), 1);
  EXPECT_EQ(Count("SS_RPT_AMPTEMP_FOR_TEMP", "CASEID = 9101 AND EXECUNO = 1"), 1);
  EXPECT_EQ(Count("SS_RPT_AMPTEMP_FOR_TEMP", "CASEID = 9101 AND EXECUNO = 2"), 0);
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9101 AND TIMESTAMP > 0 AND USERID = 'U1'"), 3);
}

// An engine's code is logged with the program's text for it (kestw leaves
// no word of a refused deck on its console), a figure the text names left
// out; the job's message counts what failed.
TEST_F(SteadyStateJob, EachFailedRunsLogLineGivesItsCodesTextAndTheMessageCountsTheFailures) {
  answer = [](const netsolver::SectionRun& run) {
    if (run.key.executionNumber == 2) return Solved();
    if (run.key.contingencyTag == "#N01-F2") return netsolver::SectionOutcome{20007, " 3 LC9", {}, {}, {}};
    return netsolver::SectionOutcome{21000, {}, {}, {}, {}};
  };
  EXPECT_EQ(Serve(9104, "(%1, 101, 4, 0), (%1, 101, 0, 0), (%1, 102, 0, 0)"), 2);
  EXPECT_EQ(Log(*engine->ParvoAnalysisErrorLog, 9104),
            QStringList({"N01 section 1 (temperature run, #N01-F2): error 20007. ERROR! CANNOT FIND LOAD CURVE ASSIGNED "
                         "TO CABLE 3 LC9",
                         "N01 section 1 (temperature run, [BASE-CASE]): error 21000. ERROR! FRACTION OF REFERENCE MUST BE "
                         "THE SAME FOR ALL THE CABLES IN THE CIRCUIT"}));
  EXPECT_EQ(Owner("SELECT MESSAGE FROM COMMAND_ANALYSIS WHERE ID = 9104").AsString(0),
            "Solved 1 of 3 section run(s), 2 failed");
}

TEST_F(SteadyStateJob, ADesignJobTakenUpAgainAfterItsSolverLostTheServerStoresEveryPercentageOnce) {
  // Two sections at 80, 90 and 100 %, a debug job whose only log row is a note.
  Post(9103, "(%1, 101, 0, 80), (%1, 101, 0, 90), (%1, 101, 0, 100), (%1, 102, 0, 80), (%1, 102, 0, 90), (%1, 102, 0, 100)",
       "ASK_STEADYSTATE_AMP, ASK_STEADYSTATE_TEMP, DEBUGMODE, DEBUGFILENAME", "1, 0, 1, 'qa.out'");
  std::unique_ptr<InProcessSolver> first = NewSolver();
  answer = [&](const netsolver::SectionRun&) {
    // The third run's answer comes after the server dropped its solver.
    if (seen.size() == 3) {
      first->session.LogOff();
      first->claims.LogOff();
    }
    return Solved();
  };
  EXPECT_THROW(first->solver->ServeOne(), netsolver::ConnectionLost);
  ASSERT_EQ(Count("SS_RPT_AMP", "CASEID = 9103"), 2);
  answer = [](const netsolver::SectionRun&) { return Solved(); };
  EXPECT_EQ(ServeToTheEnd(9103, *NewSolver()), 0);
  EXPECT_EQ(seen.size(), 7) << seen.join(u'|').toStdString();
  EXPECT_EQ(seen.mid(3), QStringList({"design N01/1 [BASE-CASE] 100 case 9103 type 2",
                                      "design N01/2 [BASE-CASE] 80 case 9103 type 2",
                                      "design N01/2 [BASE-CASE] 90 case 9103 type 2",
                                      "design N01/2 [BASE-CASE] 100 case 9103 type 2"}));
  for (int percentage : {80, 90, 100})
    EXPECT_EQ(Count("SS_RPT_AMP", QStringLiteral("CASEID = 9103 AND PCTTEMP = %1").arg(percentage)), 2) << percentage;
  EXPECT_EQ(Count("SS_STATUS_AMP", "CASEID = 9103 AND STATUSFLAG = 'SOLVED'"), 2);
  EXPECT_EQ(Log(*engine->ParvoAnalysisErrorLog, 9103),
            QStringList{"Debug mode: no debug file was written, this solver has no QA folder (--qa-root)."});
  EXPECT_EQ(Owner("SELECT MESSAGE FROM COMMAND_ANALYSIS WHERE ID = 9103").AsString(0),
            "Solved 6 of 6 section run(s), 0 failed");
}

TEST_F(SteadyStateJob, BadInputIsAJobErrorNamingTheValueWithNothingStoredForIt) {
  const QString steadyState = "CASEID, LOADTYPEID, ASK_STEADYSTATE_AMP, ASK_STEADYSTATE_TEMP";
  const QString optionOne = "CASEID, LOADTYPEID, ASK_TRANSIENT_OPTION_1, INPUTPARAM_OPT1";
  const QString notOptionOne = "are not a component type and a time in hours: option 1 was not solved.";
  const struct {
    int id;
    QString rows, columns, values;
    QStringList log;
  } cases[] = {
      {9111, "(%1, 101, 0, 0), (%1, 101, 0, -50), (%1, 101, 0, NULL), (%1, 102, 0, 100)", steadyState, "%1, 2, 1, 0",
       {"Section 101: a design run at -50 % of the design temperature is no run, the percentage is not above 0.",
        "Section 101: a design run at 0 % of the design temperature is no run, the percentage is not above 0.",
        "Section 101: a design run at NULL % of the design temperature is no run, the percentage is not above 0."}},
      {9112, "(%1, 101, 0, 0)", steadyState, "NULL, 2, 0, 1",
       {"The command names no case (CASEID is NULL): nothing was solved."}},
      {9113, "(%1, 101, 0, 0)", optionOne, "%1, 0, 1, 'abc'", {"The transient option 1 parameters \"abc\" " + notOptionOne}},
      {9114, "(%1, 101, 0, 0)", optionOne, "%1, 0, 1, NULL", {"The transient option 1 parameters NULL " + notOptionOne}},
  };
  for (const auto& job : cases) {
    SCOPED_TRACE(job.id);
    Owner(QStringLiteral("INSERT INTO ANALYSIS_SECTION VALUES ") + job.rows.arg(job.id));
    Owner(QStringLiteral("INSERT INTO COMMAND_ANALYSIS (ID, STATUS, CANCEL, NBERRORS, USERID, %2) "
                         "VALUES (%1, 'WAIT', 0, 0, 'U1', %3)")
              .arg(job.id)
              .arg(job.columns, job.values.contains("%1") ? job.values.arg(job.id) : job.values));
    EXPECT_EQ(ServeToTheEnd(job.id, *NewSolver()), job.log.size());
    EXPECT_EQ(Log(*engine->ParvoAnalysisErrorLog, job.id).join(u'\n').toStdString(), job.log.join(u'\n').toStdString());
  }
  // Only the valid percentage was solved; nothing at all for the others.
  EXPECT_EQ(seen, QStringList{"design N01/2 [BASE-CASE] 100 case 9111 type 2"});
  EXPECT_EQ(Count("SS_RPT_AMP", "CASEID = 9111"), 1);
  EXPECT_EQ(Count("SS_STATUS_AMP", "CASEID = 0 OR CASEID IS NULL"), 0);
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 0 OR CASEID IS NULL"), 0);
  EXPECT_EQ(Count("TR_STATUS", "CASEID IN (9113, 9114)"), 0);
}

TEST_F(SteadyStateJob, AnUpToDateSectionIsLeftAloneUnlessTheCommandForcesIt) {
  Owner(QStringLiteral("INSERT INTO SS_STATUS_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, "
                       "STATUSFLAG, ERRCODE) VALUES (9121, 2, '[BASE-CASE]', 'N01', 1, 1700000000, 'SOLVED', '0'), "
                       "(9121, 2, '[BASE-CASE]', 'N01', 2, 0, 'Ready', '0')"));
  Post(9121, "(%1, 101, 0, 0), (%1, 102, 0, 0)", "ASK_STEADYSTATE_AMP, ASK_STEADYSTATE_TEMP, FORCESOLVE", "0, 1, 0");
  EXPECT_EQ(ServeToTheEnd(9121, *NewSolver()), 0);
  EXPECT_EQ(seen, QStringList{"temperature N01/2 [BASE-CASE] 0 case 9121 type 2"});
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9121 AND EXECUNO = 1 AND TIMESTAMP = 1700000000"), 1);
  EXPECT_EQ(Owner("SELECT MESSAGE FROM COMMAND_ANALYSIS WHERE ID = 9121").AsString(0),
            "Solved 1 of 1 section run(s), 0 failed");
  // Forced: both, the up-to-date one again.
  seen.clear();
  Post(9122, "(%1, 101, 0, 0), (%1, 102, 0, 0)", "ASK_STEADYSTATE_AMP, ASK_STEADYSTATE_TEMP, FORCESOLVE", "0, 1, 1");
  Owner(QStringLiteral("UPDATE COMMAND_ANALYSIS SET CASEID = 9121 WHERE ID = 9122"));
  EXPECT_EQ(ServeToTheEnd(9122, *NewSolver()), 0);
  EXPECT_EQ(seen.size(), 2);
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9121 AND EXECUNO = 1 AND TIMESTAMP = 1700000000"), 0);
}

// A program login may lock a stored status row (its reset needs UPDATE
// rights there): the re-solve of that section waits the solver's lock
// timeout, is let go with the wait reported and solved once the lock is gone.
TEST_F(SteadyStateJob, AUsersLockOnAStoredStatusHoldsUpItsRunNoLongerThanTheLockTimeout) {
  Owner(QStringLiteral("INSERT INTO SS_STATUS_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, "
                       "STATUSFLAG, ERRCODE) VALUES (9131, 2, '[BASE-CASE]', 'N01', 1, 1700000000, 'SOLVED', '0')"));
  Post(9131, "(%1, 101, 0, 0)", "ASK_STEADYSTATE_AMP, ASK_STEADYSTATE_TEMP, FORCESOLVE", "0, 1, 1");
  platform::sql::OracleSession user;
  ServerDatabases::LogOn(user, databases->Main(), ServerLogin::User);
  user.Execute(QStringLiteral("SELECT * FROM SS_STATUS_TEMP WHERE CASEID = 9131 FOR KEY SHARE"), {});
  std::unique_ptr<InProcessSolver> solver = NewSolver();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(solver->solver->ServeOne());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(netsolver::kLockTimeoutMs + 3000));
  EXPECT_TRUE(reports.contains("COMMAND_ANALYSIS 9131: waited 5 s for a lock another login holds; taken up again later"))
      << reports.join('\n').toStdString();
  EXPECT_FALSE(Done(*engine->ParvoCommandAnalysis, 9131));
  user.Rollback();
  EXPECT_TRUE(WaitFor(
      [&] {
        solver->solver->ServeOne();
        return Done(*engine->ParvoCommandAnalysis, 9131);
      },
      std::chrono::seconds(40)))
      << reports.join('\n').toStdString();
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9131 AND TIMESTAMP <> 1700000000 AND STATUSFLAG = 'SOLVED'"), 1);
  EXPECT_EQ(Owner("SELECT NBERRORS FROM COMMAND_ANALYSIS WHERE ID = 9131").AsInteger(0), 0);
  EXPECT_TRUE(Log(*engine->ParvoAnalysisErrorLog, 9131).isEmpty());
}

TEST_F(SteadyStateJob, AStopRequestDuringARunEndsTheJobOnceThatRunIsWritten) {
  answer = [this](const netsolver::SectionRun&) {
    if (seen.size() == 2) Owner(QStringLiteral("UPDATE COMMAND_ANALYSIS SET CANCEL = 1 WHERE ID = 9102"));
    return Solved();
  };
  EXPECT_EQ(Serve(9102, "(%1, 101, 0, 0), (%1, 101, 4, 0), (%1, 102, 0, 0)"), 0);
  EXPECT_EQ(seen.size(), 2);
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9102"), 2);
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9102 AND EXECUNO = 2"), 0);
  EXPECT_EQ(Log(*engine->ParvoAnalysisErrorLog, 9102), QStringList{"Stopped at the user's request."});
}

// Steady-state analyses solved by the running solver with the program
// folder's engine, on a network seeded with a library cable of the shipped
// library.
class EngineSolve : public NetSolver {
 protected:
  void SetUp() override {
    NetSolver::SetUp();
    // One seed for the program's tests: they share the database.
    if (!engine || Count("SECTION_INT", "IDSTUDY = 'N09'") > 0) return;
    QFile seed(QStringLiteral(SOLVED_NETWORK_SEED));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(seed.readAll()).split(QLatin1Char('\n'));
    lines.removeIf([](const QString& line) { return line.trimmed().startsWith(QLatin1String("--")); });
    for (const QString& statement : lines.join(QLatin1Char('\n')).split(QLatin1Char(';')))
      if (!statement.trimmed().isEmpty()) Owner(statement);
  }
  // Posts a waiting analysis of these ANALYSIS_SECTION rows ("%1" the id).
  static void Post(int id, int design, int temperature, const QString& sectionRows) {
    Owner(QStringLiteral("INSERT INTO ANALYSIS_SECTION VALUES ") + sectionRows.arg(id));
    Owner(QStringLiteral("INSERT INTO COMMAND_ANALYSIS (ID, CASEID, LOADTYPEID, ASK_STEADYSTATE_AMP, ASK_STEADYSTATE_TEMP, "
                         "STATUS, CANCEL, NBERRORS, USERID, TIMESTAMP) VALUES (%1, %1, 2, %2, %3, 'WAIT', 0, 0, 'U1', 0)")
              .arg(id)
              .arg(design)
              .arg(temperature));
  }
  // Posts a waiting transient analysis asking both options, of step curves
  // (load type 0) or load curves (1), option 1 with these parameters.
  static void PostTransient(int id, const QString& sectionRows, int loadType = 0,
                            const QString& option1 = QStringLiteral("1,1.0")) {
    Owner(QStringLiteral("INSERT INTO ANALYSIS_SECTION VALUES ") + sectionRows.arg(id));
    Owner(QStringLiteral("INSERT INTO COMMAND_ANALYSIS (ID, CASEID, LOADTYPEID, ASK_STEADYSTATE_AMP, ASK_STEADYSTATE_TEMP, "
                         "ASK_TRANSIENT_OPTION_1, ASK_TRANSIENT_OPTION_6, INPUTPARAM_OPT1, INPUTPARAM_OPT6, STATUS, "
                         "CANCEL, NBERRORS, USERID, TIMESTAMP) "
                         "VALUES (%1, %1, %2, 0, 0, 1, 1, '%3', '1,1.0,5.0,1.0', 'WAIT', 0, 0, 'U1', 0)")
              .arg(id)
              .arg(loadType)
              .arg(option1));
  }
  static double Value(const QString& statement) { return Owner(statement).Value(0).toDouble(); }
  // Posts a waiting design analysis of `runs` percentages of the section whose
  // cable the library lacks: runs that are each refused at once, an error of their own.
  static void PostRefusedRuns(int id, int runs) {
    Owner(QStringLiteral("INSERT INTO ANALYSIS_SECTION SELECT %1, 903, 0, p FROM generate_series(1, %2) p; "
                         "INSERT INTO COMMAND_ANALYSIS (ID, CASEID, LOADTYPEID, ASK_STEADYSTATE_AMP, ASK_STEADYSTATE_TEMP, "
                         "FORCESOLVE, STATUS, CANCEL, NBERRORS, USERID, TIMESTAMP) VALUES (%1, %1, 2, 1, 0, 1, 'WAIT', 0, "
                         "0, 'U1', 0)")
              .arg(id)
              .arg(runs));
  }
  static void SeedFlatCircuitSection();
  static void SeedLetteredFlatSections();
  static void CopyShippedCable(const QString& id);
  // The design run's rating of a section by kestw on the deck the solver writes for it
  // (its letters replaced, in row order, by `letters` when given).
  double DesignRatingByHand(int caseId, int sectionId, int executionNumber, const QString& studyId,
                            const QStringList& letters = {});
  // Each of those runs logged its own error once, and the job counted each.
  static void ExpectEachRunStoredOnce(int id, int runs) {
    const platform::sql::RowSet log = Owner(
        QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT TEXT), SUM(CASE WHEN TEXT LIKE 'N09 section 3 (design run at %' "
                       "THEN 1 ELSE 0 END) FROM %1 WHERE COMMANDID = %2")
            .arg(AnalysisErrorLogCatalogue().TableName())
            .arg(id));
    EXPECT_EQ(log.AsInteger(0), runs);
    EXPECT_EQ(log.AsInteger(1), runs);
    EXPECT_EQ(log.AsInteger(2), runs);
    EXPECT_EQ(Owner(QStringLiteral("SELECT NBERRORS FROM COMMAND_ANALYSIS WHERE ID = %1").arg(id)).AsInteger(0), runs);
    // A job that failed every run says so (it said "Solved N section run(s)").
    EXPECT_EQ(Owner(QStringLiteral("SELECT MESSAGE FROM COMMAND_ANALYSIS WHERE ID = %1").arg(id)).AsString(0),
              QStringLiteral("Solved 0 of %1 section run(s), %1 failed").arg(runs));
  }
};

TEST_F(EngineSolve, EachSectionRunIsSolvedByTheEngineWithItsOwnCurrentsOrDesignTemperature) {
  Post(9201, 1, 1, "(%1, 901, 0, 80), (%1, 901, 91, 100), (%1, 902, 0, 100), (%1, 903, 0, 100)");
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, 9201); }, std::chrono::seconds(60)))
      << solver.Output();
  const QStringList log = Log(*engine->ParvoAnalysisErrorLog, 9201);
  EXPECT_EQ(Owner("SELECT NBERRORS FROM COMMAND_ANALYSIS WHERE ID = 9201").AsInteger(0), 2) << log.join('\n').toStdString();

  // Temperature runs: the contingency's larger load flow gives the hotter conductor.
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9201 AND STATUSFLAG = 'SOLVED' AND ERRCODE = '0'"), 3);
  const QString temperature = QStringLiteral(
      "SELECT MAX(CONDTEMP) FROM SS_RPT_AMPTEMP_FOR_TEMP WHERE CASEID = 9201 AND EXECUNO = %1 AND CONTINGID = '%2'");
  const double baseCase = Value(temperature.arg(1).arg("[BASE-CASE]"));
  const double contingency = Value(temperature.arg(1).arg("#N09-F1"));
  EXPECT_GT(baseCase, 25.0);
  EXPECT_GT(contingency, baseCase);
  // 300 A stored lies between the two load flows.
  EXPECT_GT(Value(temperature.arg(2).arg("[BASE-CASE]")), baseCase);
  EXPECT_LT(Value(temperature.arg(2).arg("[BASE-CASE]")), contingency);
  EXPECT_EQ(Count("SS_RPT_AMPTEMP_FOR_TEMP", "CASEID = 9201 AND EXECUNO = 1 AND (MAXDTEMP <> 90 OR SECONDARY <> 0 OR "
                                             "ABS(PCTOVER_MAXDTEMP - 100 * (CONDTEMP - 90) / 90) > 1e-6)"),
            0);

  // Design runs: per percentage of the library's 90 degrees, the cooler the smaller.
  EXPECT_EQ(Count("SS_STATUS_AMP", "CASEID = 9201 AND STATUSFLAG = 'SOLVED'"), 2);
  const QString ampacity = QStringLiteral(
      "SELECT MAX(AMPACITY) FROM SS_RPT_AMPTEMP_FOR_AMP WHERE CASEID = 9201 AND EXECUNO = 1 AND PCTTEMP = %1");
  EXPECT_GT(Value(ampacity.arg(80)), 0.0);
  EXPECT_GT(Value(ampacity.arg(100)), Value(ampacity.arg(80)));
  EXPECT_NEAR(Value("SELECT MAX(CONDTEMP) FROM SS_RPT_AMPTEMP_FOR_AMP WHERE CASEID = 9201 AND EXECUNO = 1 AND PCTTEMP = 80"),
              72.0, 0.5);

  // The case rows: the deck's frequency and resistance option (the design
  // run's from the engine's detail record), and each circuit's current.
  EXPECT_EQ(Count("SS_RPT_TEMP", "CASEID = 9201 AND CONVERGED = 1 AND FREQ = 50 AND RESIS = 2"), 3);
  EXPECT_EQ(Count("SS_RPT_AMP", "CASEID = 9201 AND CONVERGED = 1 AND FREQ = 50 AND RESIS = 2 AND GFACT = 0"), 3);
  EXPECT_EQ(Count("SS_RPT_CURRENTBYPHASE_FOR_TEMP", "CASEID = 9201 AND EXECUNO = 1 AND CIRCUITNO = 1 AND "
                                                    "((CONTINGID = '[BASE-CASE]' AND AMPACITY = 250) OR "
                                                    "(CONTINGID = '#N09-F1' AND AMPACITY = 350))"),
            2);
  EXPECT_EQ(Value("SELECT AMPACITY FROM SS_RPT_CURRENTBYPHASE_FOR_AMP WHERE CASEID = 9201 AND EXECUNO = 1 AND PCTTEMP = 100"),
            Value(ampacity.arg(100)));

  // The losses of each run per cable: the contingency's 350 A heat the conductor
  // at least (350 / 250)^2 times as much as the base case's 250 A.
  const QString losses = QStringLiteral(
      "SELECT CONDLOSSES FROM SS_RPT_LOSSES_FOR_TEMP WHERE CASEID = 9201 AND EXECUNO = 1 AND CABINDEX = 1 AND "
      "CONTINGID = '%1'");
  EXPECT_GT(Value(losses.arg("[BASE-CASE]")), 0.0);
  EXPECT_GT(Value(losses.arg("#N09-F1")), 1.96 * Value(losses.arg("[BASE-CASE]")));
  EXPECT_EQ(Count("SS_RPT_LOSSES_FOR_TEMP", "CASEID = 9201 AND EXECUNO IN (1, 2)"), 3);
  EXPECT_EQ(Count("SS_RPT_LOSSES_FOR_AMP", "CASEID = 9201 AND EXECUNO = 1 AND PHASEID IS NOT NULL AND "
                                           "ARMOLOSSES > 0 AND DIELLOSSES IS NOT NULL AND SKINEFFECT > 0 AND "
                                           "TOTALACRES >= SKINEFFECT AND "
                                           "TOTLOSSES >= CONDLOSSES + SHTHLOSSES + ARMOLOSSES"),
            2);

  // The section whose cable the library lacks: an error of its own, logged by name.
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9201 AND EXECUNO = 3 AND STATUSFLAG = 'ERROR'"), 1);
  EXPECT_EQ(Count("SS_STATUS_AMP", "CASEID = 9201 AND EXECUNO = 3 AND STATUSFLAG = 'ERROR'"), 1);
  ASSERT_EQ(log.size(), 2);
  EXPECT_TRUE(log.at(0).startsWith("N09 section 3 (design run at 100%, [BASE-CASE]): error ")) << log.at(0).toStdString();
}

// A program login may still lock rows of what its program writes: the job's
// command row (an administrator's stop request), the status rows it may
// reset. Left open in a transaction during a job, each lock holds the job up
// no longer than the README's bound (its session, idle in the transaction,
// is ended once a solver statement has waited the server's grace) and no run
// fails; a program login's session that holds nothing in the way (a record
// lock, an open transaction) is left alone.
TEST_F(EngineSolve, ProgramLoginsLocksOnWhatAJobReadsAndWritesHoldItUpWithinTheBoundAndFailNoRun) {
  Post(9290, 1, 1, "(%1, 901, 0, 100), (%1, 901, 0, 0)");
  // The runs' status rows, reset by users, are there to be replaced.
  for (const char* table : {"SS_STATUS_AMP", "SS_STATUS_TEMP"})
    Owner(QStringLiteral("INSERT INTO %1 (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, STATUSFLAG, ERRCODE) "
                         "VALUES (9290, 2, '[BASE-CASE]', 'N09', 1, 0, 'Ready', '0')")
              .arg(QLatin1String(table)));
  const struct {
    ServerLogin login;
    const char* statement;
  } locks[] = {{ServerLogin::Admin, "UPDATE COMMAND_ANALYSIS SET CANCEL = 0 WHERE ID = 9290"},
               {ServerLogin::User, "SELECT * FROM SS_STATUS_AMP WHERE CASEID = 9290 FOR KEY SHARE"},
               {ServerLogin::User2, "UPDATE SS_STATUS_TEMP SET TIMESTAMP = 0, STATUSFLAG = 'Ready', ERRCODE = '0' "
                                    "WHERE CASEID = 9290"}};
  std::vector<std::unique_ptr<platform::sql::OracleSession>> holders;
  for (const auto& lock : locks) {
    holders.push_back(std::make_unique<platform::sql::OracleSession>());
    ServerDatabases::LogOn(*holders.back(), databases->Main(), lock.login);
    holders.back()->Execute(QString::fromLatin1(lock.statement), {});
  }
  // As the program holds an opened section: its record lock, and an update not yet committed.
  platform::sql::OracleSession bystander;
  ServerDatabases::LogOn(bystander, databases->Main(), ServerLogin::Admin);
  bystander.Execute("SELECT VELCOR_RECORD_LOCK(9290, 901)", {});
  bystander.Execute("UPDATE NETWORK_FACTORS SET LOAD_FACTOR = LOAD_FACTOR WHERE NETWORKID = 'N09'", {});

  const auto start = std::chrono::steady_clock::now();
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  // Looked at without waiting on the locks: a lock left in place keeps the job running.
  platform::sql::OracleSession looker;
  looker.SetLockTimeout(200);
  ServerDatabases::LogOn(looker, databases->Main());
  ASSERT_TRUE(WaitFor(
      [&] {
        try {
          return looker.Execute("SELECT STATUS FROM COMMAND_ANALYSIS WHERE ID = 9290", {}).AsString(0) == kCommandDone;
        } catch (const platform::sql::SqlError&) {
          return false;
        }
      },
      std::chrono::seconds(60)))
      << solver.Output();
  const auto took = std::chrono::steady_clock::now() - start;
  // At most 5 s a lock, and a few seconds for the job itself.
  EXPECT_LT(took, std::chrono::seconds(5 * std::size(locks) + 10)) << solver.Output();
  EXPECT_EQ(solver.Output().find("taken up again later"), std::string::npos) << solver.Output();
  EXPECT_EQ(Owner("SELECT NBERRORS FROM COMMAND_ANALYSIS WHERE ID = 9290").AsInteger(0), 0);
  EXPECT_TRUE(Log(*engine->ParvoAnalysisErrorLog, 9290).isEmpty());
  EXPECT_EQ(Count("SS_STATUS_AMP", "CASEID = 9290 AND STATUSFLAG = 'SOLVED'"), 1);
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9290 AND STATUSFLAG = 'SOLVED'"), 1);
  for (std::size_t i = 0; i < std::size(locks); ++i) {
    SCOPED_TRACE(locks[i].statement);
    EXPECT_EQ(holders[i]->CheckConnection(false), platform::sql::ConnectionCheck::Lost);
  }
  EXPECT_EQ(bystander.Execute("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()", {})
                .AsInteger(0),
            1);
  bystander.Rollback();
}

// The session ending is the solver's alone, ends only program logins and
// only those that hold up a solver: a program login cannot call it, and a
// lock of the database's owner is waited out (the job let go and taken up
// again) rather than ended.
TEST_F(EngineSolve, OnlyASolverEndsLockHoldersAndOnlyProgramLoginsOnesTheOwnersLockIsWaitedOut) {
  for (ServerLogin login : {ServerLogin::User, ServerLogin::Admin}) {
    platform::sql::OracleSession user;
    ServerDatabases::LogOn(user, databases->Main(), login);
    EXPECT_THROW(user.Execute("SELECT VELCOR_END_LOCK_HOLDERS()", {}), platform::sql::SqlError);
  }
  Post(9291, 0, 1, "(%1, 902, 0, 0)");
  platform::sql::OracleSession owner;
  ServerDatabases::LogOn(owner, databases->Main());
  owner.Execute("LOCK TABLE STUDYHED IN ACCESS EXCLUSIVE MODE", {});
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(WaitFor([&] { return solver.Output().find("COMMAND_ANALYSIS 9291: waited 5 s") != std::string::npos; }))
      << solver.Output();
  EXPECT_EQ(owner.CheckConnection(false), platform::sql::ConnectionCheck::Works);
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9291"), 0) << "no run stored as failed";
  owner.Rollback();
  ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, 9291); }, std::chrono::seconds(40)))
      << solver.Output();
  EXPECT_EQ(Owner("SELECT NBERRORS FROM COMMAND_ANALYSIS WHERE ID = 9291").AsInteger(0), 0);
  EXPECT_TRUE(Log(*engine->ParvoAnalysisErrorLog, 9291).isEmpty());
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9291 AND STATUSFLAG = 'SOLVED'"), 1);
}

// Statements run in one transaction of a session of its own, on a thread of
// its own (a session is used by the thread that made it): whether they went
// through, and whether the session still works after them.
class StatementInThread {
 public:
  StatementInThread(QString database, ServerLogin login, QStringList statements)
      : thread_([this, database = std::move(database), login, statements = std::move(statements)] {
          platform::sql::OracleSession session;
          try {
            ServerDatabases::LogOn(session, database, login);
            for (const QString& statement : statements) session.Execute(statement, {});
            session.Rollback();
            session.Execute(QStringLiteral("SELECT pg_advisory_unlock_all()"), {});
            ranThrough_ = session.Execute(QStringLiteral("SELECT 1"), {}).AsInteger(0) == 1;
          } catch (const platform::sql::SqlError& error) {
            error_ = error.Message().toStdString();
          }
        }) {}
  ~StatementInThread() { Join(); }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  bool RanThrough() const { return ranThrough_; }
  const std::string& Error() const { return error_; }

 private:
  bool ranThrough_ = false;
  std::string error_;
  std::thread thread_;
};

// What another login asks never costs a session: bob's long read of
// STUDYHED and an administrator's are ahead of a request for the whole table
// (the owner's: no program login may lock a table so), behind which the
// solver's reads queue. Nobody's session is ended; the job is let go and
// taken up again, and ends once the table is free.
TEST_F(EngineSolve, ReadsAheadOfAQueuedTableLockAreNeverEndedAndTheJobEndsDone) {
  Post(9293, 0, 1, "(%1, 902, 0, 0)");
  const auto holders = [] {
    return Owner("SELECT COUNT(*) FROM pg_locks WHERE relation = 'studyhed'::regclass AND granted AND "
                 "mode = 'AccessShareLock'").AsInteger(0);
  };
  const int before = holders();
  const QStringList longRead = {QStringLiteral("SELECT pg_sleep(12), (SELECT COUNT(*) FROM STUDYHED)")};
  StatementInThread bob(databases->Main(), ServerLogin::User2, longRead);
  StatementInThread admin(databases->Main(), ServerLogin::Admin, longRead);
  ASSERT_TRUE(WaitFor([&] { return holders() >= before + 2; }));
  StatementInThread alice(databases->Main(), ServerLogin::Owner, {QStringLiteral("LOCK TABLE STUDYHED IN ACCESS EXCLUSIVE MODE")});
  ASSERT_TRUE(WaitFor([&] {
    return Count("pg_locks", "relation = 'studyhed'::regclass AND NOT granted AND mode = 'AccessExclusiveLock'") == 1;
  }));
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, 9293); }, std::chrono::seconds(60)))
      << solver.Output();
  bob.Join();
  admin.Join();
  alice.Join();
  EXPECT_TRUE(bob.RanThrough()) << bob.Error();
  EXPECT_TRUE(admin.RanThrough()) << admin.Error();
  EXPECT_TRUE(alice.RanThrough()) << alice.Error();
  EXPECT_EQ(solver.Output().find("session(s) of program logins"), std::string::npos) << solver.Output();
  EXPECT_EQ(Owner("SELECT NBERRORS FROM COMMAND_ANALYSIS WHERE ID = 9293").AsInteger(0), 0);
  EXPECT_TRUE(Log(*engine->ParvoAnalysisErrorLog, 9293).isEmpty());
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9293 AND STATUSFLAG = 'SOLVED'"), 1);
}

// A chain of 12 waiting sessions: alice's, holding the status row the job
// writes (her reset, not committed), waits on a status row of another case
// held by the next, and so on, the last row held by a session idle in its
// transaction, which holds nothing the solver waits for. No session is
// ended, the job is delayed and let go, never failed, and its message names
// alice and the table; once the chain lets go, the job ends without an error.
TEST_F(EngineSolve, AChainOfWaitingSessionsDelaysAJobNamingTheHolderAndNeverFailsIt) {
  constexpr int kCase = 9207000;
  constexpr int kWaiting = 12;
  const QString reset = QStringLiteral(
      "UPDATE SS_STATUS_TEMP SET TIMESTAMP = 0, STATUSFLAG = 'Ready', ERRCODE = '0' WHERE CASEID = %1");
  const auto waiting = [] {
    return Count("pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid",
                 QStringLiteral("NOT l.granted AND a.usename = '%1' AND a.datname = current_database()")
                     .arg(qEnvironmentVariable("VELCOR_PG_USER_LOGIN")));
  };
  Owner(QStringLiteral("INSERT INTO SS_STATUS_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, "
                       "STATUSFLAG, ERRCODE) SELECT %1 + k, 2, '[BASE-CASE]', 'N09', 1, 0, 'Ready', '0' "
                       "FROM generate_series(2, %2) k")
            .arg(kCase)
            .arg(kWaiting + 1));
  platform::sql::OracleSession root;
  ServerDatabases::LogOn(root, databases->Main(), ServerLogin::User2);
  root.Execute(reset.arg(kCase + kWaiting + 1), {});
  std::vector<std::unique_ptr<StatementInThread>> chain;
  // Whatever fails, the root lets go before the chain's threads are joined.
  const auto letGoOfRoot = qScopeGuard([&] { root.Rollback(); });
  for (int k = kWaiting; k >= 2; --k) {
    chain.push_back(std::make_unique<StatementInThread>(databases->Main(), ServerLogin::User,
                                                        QStringList{reset.arg(kCase + k), reset.arg(kCase + k + 1)}));
    ASSERT_TRUE(WaitFor([&] { return waiting() == kWaiting + 1 - k; }));
  }
  Owner("INSERT INTO SS_STATUS_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, STATUSFLAG, ERRCODE) "
        "VALUES (9294, 2, '[BASE-CASE]', 'N09', 2, 0, 'Ready', '0')");
  chain.push_back(std::make_unique<StatementInThread>(databases->Main(), ServerLogin::User,
                                                      QStringList{reset.arg(9294), reset.arg(kCase + 2)}));
  ASSERT_TRUE(WaitFor([&] { return waiting() == kWaiting; }));

  Post(9294, 0, 1, "(%1, 902, 0, 0)");
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  const QString holder =
      QStringLiteral("waiting on a lock of %1 on SS_STATUS_TEMP since ").arg(qEnvironmentVariable("VELCOR_PG_USER_LOGIN").toUpper());
  ASSERT_TRUE(WaitFor(
      [&] {
        return Owner("SELECT MESSAGE FROM COMMAND_ANALYSIS WHERE ID = 9294").AsString(0).startsWith(holder);
      },
      std::chrono::seconds(40)))
      << solver.Output();
  EXPECT_NE(solver.Output().find("9294: waited 5 s for a lock another login holds; taken up again later (" +
                                 holder.toStdString()),
            std::string::npos)
      << solver.Output();
  EXPECT_EQ(waiting(), kWaiting) << "no session of the chain was ended";

  EXPECT_EQ(root.CheckConnection(false), platform::sql::ConnectionCheck::Works);
  root.Rollback();
  ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, 9294); }, std::chrono::seconds(60)))
      << solver.Output();
  for (auto& session : chain) {
    session->Join();
    EXPECT_TRUE(session->RanThrough()) << session->Error();
  }
  EXPECT_EQ(solver.Output().find("session(s) of program logins"), std::string::npos) << solver.Output();
  EXPECT_EQ(Owner("SELECT NBERRORS FROM COMMAND_ANALYSIS WHERE ID = 9294").AsInteger(0), 0);
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9294 AND STATUSFLAG = 'SOLVED'"), 1);
}

// Only a session that holds, itself, what the solver waits for can be ended.
// bob holds a status row of a case no job touches, in a transaction left
// open; alice holds the status row the job writes (her reset, not committed)
// and waits on bob's row. The solver waits on alice, who runs a statement:
// bob, idle behind her, is never ended; the job is let go, its message
// naming alice the whole wait, and ends once bob lets go.
TEST_F(EngineSolve, ASessionIdleBehindTheOneTheSolverWaitsOnIsNeverEnded) {
  const QString reset = QStringLiteral(
      "UPDATE SS_STATUS_TEMP SET TIMESTAMP = 0, STATUSFLAG = 'Ready', ERRCODE = '0' WHERE CASEID = %1");
  Owner("INSERT INTO SS_STATUS_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, STATUSFLAG, ERRCODE) "
        "VALUES (9295, 2, '[BASE-CASE]', 'N09', 2, 0, 'Ready', '0'), (9296, 2, '[BASE-CASE]', 'N09', 1, 0, 'Ready', '0')");
  platform::sql::OracleSession bob;
  ServerDatabases::LogOn(bob, databases->Main(), ServerLogin::User2);
  bob.Execute(reset.arg(9296), {});
  StatementInThread alice(databases->Main(), ServerLogin::User, {reset.arg(9295), reset.arg(9296)});
  // Whatever fails, bob lets go before alice's thread is joined.
  const auto letGoOfBob = qScopeGuard([&] { bob.Rollback(); });
  ASSERT_TRUE(WaitFor([&] {
    return Count("pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid",
                 "l.locktype = 'transactionid' AND NOT l.granted AND a.datname = current_database()") == 1;
  }));

  Post(9295, 0, 1, "(%1, 902, 0, 0)");
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  const std::string letGo = "9295: waited 5 s for a lock another login holds; taken up again later (waiting on a lock of " +
                            qEnvironmentVariable("VELCOR_PG_USER_LOGIN").toUpper().toStdString() + " on SS_STATUS_TEMP";
  ASSERT_TRUE(WaitFor([&] { return solver.Output().find(letGo) != std::string::npos; }, std::chrono::seconds(40)))
      << solver.Output();
  // The job's message names alice while it waits: through a helper's try at its run and its
  // retake, each waiting again, until a run is stored.
  const QString note = QStringLiteral("waiting on a lock of %1 on SS_STATUS_TEMP since ")
                           .arg(qEnvironmentVariable("VELCOR_PG_USER_LOGIN").toUpper());
  const auto message = [] { return Owner("SELECT MESSAGE FROM COMMAND_ANALYSIS WHERE ID = 9295").AsString(0); };
  QStringList shown;
  ASSERT_TRUE(WaitFor(
      [&] {
        if (const QString now = message(); !now.startsWith(note) && !shown.contains(now)) shown << now;
        std::size_t waits = 0;
        for (std::size_t at = solver.Output().find("waited 5 s"); at != std::string::npos;
             at = solver.Output().find("waited 5 s", at + 1))
          ++waits;
        return waits >= 3;
      },
      std::chrono::seconds(60)))
      << solver.Output();
  EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
  EXPECT_EQ(bob.CheckConnection(false), platform::sql::ConnectionCheck::Works);
  EXPECT_EQ(solver.Output().find("session(s) of program logins"), std::string::npos) << solver.Output();

  bob.Rollback();
  ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, 9295); }, std::chrono::seconds(60)))
      << solver.Output();
  alice.Join();
  EXPECT_TRUE(alice.RanThrough()) << alice.Error();
  EXPECT_EQ(Owner("SELECT NBERRORS FROM COMMAND_ANALYSIS WHERE ID = 9295").AsInteger(0), 0)
      << Log(*engine->ParvoAnalysisErrorLog, 9295).join('\n').toStdString() << solver.Output();
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9295 AND STATUSFLAG = 'SOLVED'"), 1);
  EXPECT_EQ(message(), QStringLiteral("Solved 1 of 1 section run(s), 0 failed"));
}

// A save on a slow link sits idle in its transaction between two statements:
// holding the status row the job writes, with a statement every second, it
// is never ended, however long the solver waits on it; the job is let go.
TEST_F(EngineSolve, ASaveBetweenTwoStatementsOfItsTransactionIsNotEnded) {
  Owner("INSERT INTO SS_STATUS_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, STATUSFLAG, ERRCODE) "
        "VALUES (9297, 2, '[BASE-CASE]', 'N09', 2, 0, 'Ready', '0')");
  platform::sql::OracleSession save;
  ServerDatabases::LogOn(save, databases->Main(), ServerLogin::User);
  save.Execute("UPDATE SS_STATUS_TEMP SET TIMESTAMP = 0, STATUSFLAG = 'Ready', ERRCODE = '0' WHERE CASEID = 9297", {});
  Post(9297, 0, 1, "(%1, 902, 0, 0)");
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  auto lastStatement = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitFor(
      [&] {
        if (std::chrono::steady_clock::now() - lastStatement > std::chrono::seconds(1)) {
          save.Execute("SELECT 1", {});
          lastStatement = std::chrono::steady_clock::now();
        }
        return solver.Output().find("9297: waited 5 s for a lock another login holds") != std::string::npos;
      },
      std::chrono::seconds(40)))
      << solver.Output();
  EXPECT_EQ(save.CheckConnection(false), platform::sql::ConnectionCheck::Works);
  save.Rollback();
  ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, 9297); }, std::chrono::seconds(60)))
      << solver.Output();
  EXPECT_EQ(solver.Output().find("session(s) of program logins"), std::string::npos) << solver.Output();
}

// Three solvers on three identical jobs of each case at once, every job
// forced to solve: each key's rows come from one writer, one row per key.
TEST_F(EngineSolve, ThreeSolversOnIdenticalJobsOfOneCaseLeaveOneRowPerKey) {
  constexpr int kCases = 30;
  std::vector<std::unique_ptr<SolverProcess>> solvers;
  for (int n = 0; n < 3; ++n) {
    solvers.push_back(std::make_unique<SolverProcess>("", std::map<std::string, std::string>{}));
    ASSERT_TRUE(solvers.back()->Serving()) << solvers.back()->Output();
  }
  // Posted at once, the three jobs of a case one after the other, as the solvers take them.
  QStringList jobs, sections;
  for (int job = 0; job < 3 * kCases; ++job) {
    const int id = 9600 + job;
    jobs << QStringLiteral("(%1, %2, 2, 0, 1, 1, 'WAIT', 0, 0, 'U1', 0)").arg(id).arg(9600 + job / 3);
    sections << QStringLiteral("(%1, 901, 0, 0)").arg(id);
  }
  Owner("INSERT INTO ANALYSIS_SECTION VALUES " + sections.join(", ") +
        "; INSERT INTO COMMAND_ANALYSIS (ID, CASEID, LOADTYPEID, ASK_STEADYSTATE_AMP, ASK_STEADYSTATE_TEMP, FORCESOLVE, "
        "STATUS, CANCEL, NBERRORS, USERID, TIMESTAMP) VALUES " + jobs.join(", "));
  const QString ours = QStringLiteral("ID BETWEEN 9600 AND %1").arg(9600 + 3 * kCases - 1);
  ASSERT_TRUE(WaitFor([&] { return Count("COMMAND_ANALYSIS", ours + " AND STATUS = 'DONE'") == 3 * kCases; },
                      std::chrono::seconds(150)))
      << Count("COMMAND_ANALYSIS", ours + " AND STATUS = 'DONE'") << " done";
  EXPECT_EQ(Count("COMMAND_ANALYSIS", ours + " AND NBERRORS = 0"), 3 * kCases);
  for (const auto& solver : solvers) EXPECT_NE(solver->Output().find(": taken"), std::string::npos) << solver->Output();
  const QString key = "CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO";
  const struct {
    const char* table;
    QString key;
  } tables[] = {{"SS_STATUS_TEMP", key},
                {"SS_RPT_TEMP", key},
                {"SS_RPT_AMPTEMP_FOR_TEMP", key + ", CABINDEX, PHASEID"},
                {"SS_RPT_LOSSES_FOR_TEMP", key + ", CABINDEX, PHASEID"},
                {"SS_RPT_CURRENTBYPHASE_FOR_TEMP", key + ", CIRCUITNO"}};
  for (const auto& [table, columns] : tables) {
    const platform::sql::RowSet rows =
        Owner(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT (%1)) FROM %2 WHERE CASEID BETWEEN 9600 AND %3")
                  .arg(columns, QString::fromLatin1(table))
                  .arg(9600 + kCases - 1));
    EXPECT_EQ(rows.AsInteger(0), rows.AsInteger(1)) << table;
    EXPECT_GE(rows.AsInteger(1), kCases) << table;
  }
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID BETWEEN 9600 AND 9629 AND STATUSFLAG = 'SOLVED'"), kCases);
}

// One job of many runs shared by three solvers: each run is taken once,
// and the job ends only once every run is stored. The runs are of the
// section whose cable the library lacks (each refused at once, an error
// of its own), so that the solvers race for runs as fast as they can.
TEST_F(EngineSolve, ThreeSolversShareALargeJobAndStoreEachOfItsRunsOnceBeforeItEnds) {
  constexpr int kRuns = 500;
  constexpr int id = 9700;
  std::vector<std::unique_ptr<SolverProcess>> solvers;
  for (int n = 0; n < 3; ++n) {
    solvers.push_back(std::make_unique<SolverProcess>("", std::map<std::string, std::string>{}));
    ASSERT_TRUE(solvers.back()->Serving()) << solvers.back()->Output();
  }
  PostRefusedRuns(id, kRuns);
  ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, id); }, std::chrono::seconds(350)));
  ExpectEachRunStoredOnce(id, kRuns);
  // The two that did not take the job helped with it.
  EXPECT_EQ(std::count_if(solvers.begin(), solvers.end(),
                          [](const auto& solver) { return solver->Output().find("a section run solved") != std::string::npos; }),
            2);
}

// Idle solvers that look for work once a minute take a job posted meanwhile
// and share it, within less than a minute: the server wakes them when the
// job is posted, and the job's solver wakes the other when its runs are
// recorded.
TEST_F(EngineSolve, IdleSolversAreWokenWhenAJobIsPostedAndWhenItsRunsAreRecorded) {
  constexpr int kRuns = 40;
  constexpr int id = 9720;
  platform::sql::OracleSession solverLogin;
  ServerDatabases::LogOn(solverLogin, databases->Main(), ServerLogin::Solver);
  const QString started = ServerClock(solverLogin);
  SolverProcess helper("", {}, {"--idle-ms", "60000"});
  ASSERT_TRUE(helper.Serving()) << helper.Output();
  SolverProcess owner("", {}, {"--idle-ms", "60000"});
  ASSERT_TRUE(owner.Serving()) << owner.Output();
  ASSERT_TRUE(SolversIdleSince(solverLogin, started, 2)) << "not past their first look" << owner.Output()
                                                        << helper.Output();
  PostRefusedRuns(id, kRuns);
  ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, id); }, std::chrono::seconds(50)));
  ExpectEachRunStoredOnce(id, kRuns);
  // Either may have been first to the job; the other helped.
  const bool ownerTookIt = owner.Output().find(": taken") != std::string::npos;
  EXPECT_NE((ownerTookIt ? helper : owner).Output().find("a section run solved"), std::string::npos)
      << owner.Output() << helper.Output();
}

// The private cluster's server log from `offset` on, line by line ("time [process] text").
std::string ServerLogPath() { return qEnvironmentVariable("VELCOR_PG_CLUSTER").toStdString() + "/server.log"; }

std::vector<std::string> ServerLogLines(std::streamoff offset) {
  std::ifstream log(ServerLogPath());
  log.seekg(offset);
  std::vector<std::string> lines;
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

// A job's section runs are recorded whether or not their notice can be sent
// (a listener that never reads fills the server's notification queue, and a
// full queue fails the commit of a transaction holding a notice): the
// recording's commit holds none, the notice follows in a transaction of its
// own, and a free solver that hears nothing finds the runs at its next look.
// Here the server refuses every notice the solvers send (pg_notify taken from
// PUBLIC); the statement log of the solvers' login shows the recording.
TEST_F(EngineSolve, ARunIsRecordedWhetherOrNotItsNoticeCanBeSent) {
  constexpr int kRuns = 100;
  constexpr int id = 9740;
  const QString setting = QStringLiteral("ALTER ROLE %1 IN DATABASE %2 %3")
                              .arg(qEnvironmentVariable("VELCOR_PG_SOLVER_LOGIN"), databases->Main());
  Owner(QStringLiteral("REVOKE EXECUTE ON FUNCTION pg_notify(text, text) FROM PUBLIC"));
  Owner(setting.arg(QStringLiteral("SET log_statement = 'all'")));
  const auto restore = qScopeGuard([&] {
    Owner(setting.arg(QStringLiteral("RESET log_statement")));
    Owner(QStringLiteral("GRANT EXECUTE ON FUNCTION pg_notify(text, text) TO PUBLIC"));
  });
  const auto logStart = static_cast<std::streamoff>(std::filesystem::file_size(ServerLogPath()));
  SolverProcess first("", {}, {"--idle-ms", "200"});
  ASSERT_TRUE(first.Serving()) << first.Output();
  SolverProcess second("", {}, {"--idle-ms", "200"});
  ASSERT_TRUE(second.Serving()) << second.Output();
  PostRefusedRuns(id, kRuns);
  ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, id); }, std::chrono::seconds(120)))
      << first.Output() << second.Output();
  ExpectEachRunStoredOnce(id, kRuns);
  const bool firstTookIt = first.Output().find(": taken") != std::string::npos;
  EXPECT_NE((firstTookIt ? second : first).Output().find("a section run solved"), std::string::npos)
      << first.Output() << second.Output();

  // The statement that recorded the runs (one INSERT of many claim rows),
  // then what the same session ran up to its commit, and after it.
  const std::vector<std::string> lines = ServerLogLines(logStart);
  const auto recorded = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("INSERT INTO SOLVER_CLAIM") != std::string::npos && line.find("), (") != std::string::npos;
  });
  ASSERT_NE(recorded, lines.end()) << "the runs' recording is not in the server's log";
  const std::string process = recorded->substr(recorded->find(" ["), recorded->find("] ") - recorded->find(" [") + 2);
  std::vector<std::string> session;
  std::copy_if(recorded, lines.end(), std::back_inserter(session),
               [&](const std::string& line) { return line.find(process) != std::string::npos; });
  const auto committed = std::find_if(session.begin(), session.end(), [](const std::string& line) {
    return line.find("statement: COMMIT") != std::string::npos;
  });
  ASSERT_NE(committed, session.end());
  for (auto line = session.begin(); line != committed; ++line)
    EXPECT_EQ(line->find("velcor_solver_runs"), std::string::npos) << "in the recording's transaction: " << *line;
  EXPECT_TRUE(std::any_of(committed, session.end(), [](const std::string& line) {
    return line.find("velcor_solver_runs") != std::string::npos;
  })) << "no notice was tried after the commit";
}

// A free solver helping with a long job's runs takes up a job posted
// meanwhile: the new job does not wait for the long one's runs to run out.
TEST_F(EngineSolve, AJobPostedWhileAFreeSolverHelpsWithALongJobIsTakenUpBeforeThatJobEnds) {
  constexpr int kLongRuns = 300;
  constexpr int longJob = 9730, shortJob = 9731;
  const QString logged =
      QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMMANDID = %2").arg(AnalysisErrorLogCatalogue().TableName()).arg(longJob);
  SolverProcess first("", {}, {"--idle-ms", "60000"});
  ASSERT_TRUE(first.Serving()) << first.Output();
  SolverProcess second("", {}, {"--idle-ms", "60000"});
  ASSERT_TRUE(second.Serving()) << second.Output();
  PostRefusedRuns(longJob, kLongRuns);
  ASSERT_TRUE(WaitFor([&] {
    return first.Output().find("a section run solved") != std::string::npos ||
           second.Output().find("a section run solved") != std::string::npos;
  })) << first.Output() << second.Output();
  PostRefusedRuns(shortJob, 2);
  ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, shortJob); }, std::chrono::seconds(60)))
      << first.Output() << second.Output();
  EXPECT_LT(Owner(logged).AsInteger(0), kLongRuns * 3 / 4) << "the long job's runs had run out";
  ExpectEachRunStoredOnce(shortJob, 2);
  ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, longJob); }, std::chrono::seconds(120)));
  ExpectEachRunStoredOnce(longJob, kLongRuns);
}

// A solver stopped mid-job (SIGSTOP) keeps its connections but answers
// nothing: the server ends its sessions once their lease runs out, and the
// other solver takes the job up again and finishes it, each run stored
// once, while the first is still stopped. Let go, the first finds its
// sessions gone and stores nothing twice.
TEST_F(EngineSolve, AStoppedSolversJobIsFinishedByAnotherOnceItsLeaseRunsOut) {
  constexpr int kRuns = 40;
  constexpr int id = 9710;
  const QString logged = QStringLiteral("%1 WHERE COMMANDID = %2").arg(AnalysisErrorLogCatalogue().TableName()).arg(id);
  SolverProcess first("", {});
  ASSERT_TRUE(first.Serving()) << first.Output();
  PostRefusedRuns(id, kRuns);
  ASSERT_TRUE(WaitFor([&] { return Owner("SELECT COUNT(*) FROM " + logged).AsInteger(0) >= 3; })) << first.Output();
  first.Stop();
  SolverProcess second("", {});
  ASSERT_TRUE(second.Serving()) << second.Output();
  ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, id); }, netsolver::kSolverLease + std::chrono::seconds(30)))
      << Owner("SELECT COUNT(*) FROM " + logged).AsInteger(0) << " runs stored\n" << second.Output();
  EXPECT_NE(second.Output().find("its solver has gone"), std::string::npos) << second.Output();
  ExpectEachRunStoredOnce(id, kRuns);

  first.Continue();
  ASSERT_TRUE(WaitFor([&] { return first.Output().find("serving velcor_main again") != std::string::npos; }))
      << first.Output();
  ExpectEachRunStoredOnce(id, kRuns);
  EXPECT_TRUE(Done(*engine->ParvoCommandAnalysis, id));
}

// A cable id the library's 10-character key cannot hold: the run's error
// names the cable and the limit.
TEST_F(EngineSolve, ACableIdLongerThanTheLibraryKeyIsARunErrorNamingTheCableAndTheLimit) {
  Owner("INSERT INTO SECTION_INT (SECTIONID, IDSTUDY, EXECUNO, MAINTENANCE) VALUES (904, 'N09', 4, 0)");
  Owner("INSERT INTO STUDYHED (IDSTUDY, EXECUNO, EXECUTITLE, MODECALC, INSTTYPE, AMBIENT, RHOS) "
        "VALUES ('N09', 4, 'M4 to M5', 3, 3, 25, 1.0)");
  Owner("INSERT INTO CABLES_INST (IDSTUDY, EXECUNO, CABINDEX, CIRCUIT, IDCAB, LAYOUT, FEEDERID, XL, YL, AMPTEMP, "
        "NETWORKID) VALUES ('N09', 4, 1, 1, '3C150CU', '3', 'F9', 0.0, 1.0, 300, 'N09'), "
        "('N09', 4, 2, 2, '3C150CU-NEW', '3', 'F9', 0.5, 1.0, 300, 'N09')");
  Owner("INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB, INSTSPEC) VALUES ('N09', 4, '3C150CU', 2), "
        "('N09', 4, '3C150CU-NEW', 2)");
  Post(9211, 0, 1, "(%1, 904, 0, 0)");
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, 9211); }, std::chrono::seconds(60)))
      << solver.Output();
  EXPECT_EQ(Log(*engine->ParvoAnalysisErrorLog, 9211).join(u'\n').toStdString(),
            "N09 section 4 (temperature run, [BASE-CASE]): error -2. The cable id \"3C150CU-NEW\" of cable 2 is longer "
            "than the 10 characters of a cable library id.");
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9211 AND STATUSFLAG = 'ERROR' AND ERRCODE = '-2'"), 1);
}

// Network N08 of single-core cables (the shipped library's MV240AL, its title
// typed over two lines), directly buried on feeder F8 of two legs (200 and
// 150 A): section 951 a circuit of three cables laid flat, bonded for it.
void EngineSolve::SeedFlatCircuitSection() {
  Owner(
      "INSERT INTO CABLES (IDCAB, CABTITLE, COMMENTS, TAG, INSTALL, CONDMAT, CONDCON, DRYIMPR, CONLOS, INSTYP, DIELEC, "
      "SKIDCON, SKNROUNDWI, SHEAMAT, CORRUG, JACKMAT, ARMREIN, ARMBED, PERMEAB, ARMSERV, INSUSHI, TAPINPIP, OVERSHEATH, "
      "PIPCONFI, NSEGMENTS, BRATIO, RHC, ALFAC, AKP, AKS, RHI, COSPHI, EPSILN, RHK, ALFAK, RHS, ALFAS, RHJ, RHA, ALFAA, "
      "RHB, AME, AMT, GAMMA, RHAS, RHT, ALFAT, RHO, NUMBCON, CONAREA, CONDIAM, CONSHDI, CONSPAC, CONINDI, CONEQDI, "
      "CENTRDIS, RADCIRC, VOLTAGE, INSUDIA, INSHIDI, INSTHIC, CINSSHTH, INSSHTH, MESHITH, CIRCIRDI, SHEATHDI, SHETHIC, "
      "SHINRAD, SHOUTRAD, TAPBIND, TAPBINTH, TAPBINWI, TAPENUM, LAYLENG, LAYLENG1, OVSHETDI, OVSHETH, JACKDIA, JACKTHI, "
      "ARMBEDTH, ARMSERTH, SKINEUDI, SKNSTRAPLG, WIARMDIA, TAPARMDI, SKNEWIDI, ARMWIRDI, TAPARMAR, SKNEWILE, ARMWIRLE, "
      "SKNEWINU, ARMWIRNU, OVERDIAM, SLCSHTH, SLCCONC, CORRUGHGT, TAPOVERLAP, TAPWIDTH, TAPTH, ACCFACTOR, DCRESIS, "
      "DOVLCSHLD, ARMBEDCNAM, SS_TEMP, TR_TEMP) SELECT 'MV240AL', '1x240 mm2 Al XLPE 8.7/15 kV' || chr(13) || chr(10) "
      "|| 'Cu wire screen 25 mm2 PE', 'IEC 60502-2', 'F', 4, 2, 2, 2, 0, 12, 0, 1, 1, 0, 1, 4, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
      "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0.00024, 0.018, 0.0196, 0, 0, 0, 0, 0, 15000, 0.0286, 0.0306, "
      "0.0045, 0, 0.001, 0.001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0384, 0.0025, 0, 0, 0.0324, 0, 0, 0, 0.0009, 0, "
      "0, 0.32, 0, 40, 0, 0.0384, 2, 2, 0, 0, 0, 0, 0, 0, 0, '', 90, 105 "
      "WHERE NOT EXISTS (SELECT 1 FROM CABLES WHERE IDCAB = 'MV240AL')");
  if (Count("SECTION_INT", "SECTIONID = 953") == 0) {
    // Section 953 (N07): two flat sets of one circuit, the second 0.5 m under the first.
    Owner("INSERT INTO SECTION (SECTIONID, FROMID, TOID) VALUES (953, 'K3', 'K4')");
    Owner("INSERT INTO SECTION_INT (SECTIONID, IDSTUDY, EXECUNO, MAINTENANCE) VALUES (953, 'N07', 1, 0)");
    Owner("INSERT INTO CONTINGENCY (CONTINGENCYID, NETWORKID, CONTINGENCYTAG) VALUES (750, 'N07', '[BASE-CASE]')");
    Owner("INSERT INTO PRIMARYLF (SECTIONID, CONTINGENCYID, FEEDERID, LEGFROM, LEGTO, NETWORKID, AMPS, BRANCHID) "
          "VALUES (953, 750, 'F7', 'L1', 'L2', 'N07', 200, 1), (953, 750, 'F7', 'L1', 'L2', 'N07', 200, 2)");
    Owner("INSERT INTO STUDYHED (IDSTUDY, EXECUNO, EXECUTITLE, MODECALC, INSTTYPE, AMBIENT, RHOS) VALUES "
          "('N07', 1, 'K3 to K4', 3, 3, 25, 1.0)");
    Owner("INSERT INTO CABLES_INST (IDSTUDY, EXECUNO, CABINDEX, CIRCUIT, IDCAB, LAYOUT, FEEDERID, XL, YL, AMPTEMP, "
          "NETWORKID) VALUES ('N07', 1, 1, 1, 'MV240AL', 's', 'F7', -0.1, 1.0, -1, 'N07'), "
          "('N07', 1, 2, 1, 'MV240AL', 's', 'F7', 0.0, 1.0, -1, 'N07'), "
          "('N07', 1, 3, 1, 'MV240AL', 's', 'F7', 0.1, 1.0, -1, 'N07'), "
          "('N07', 1, 4, 1, 'MV240AL', 's', 'F7', -0.1, 1.5, -1, 'N07'), "
          "('N07', 1, 5, 1, 'MV240AL', 's', 'F7', 0.0, 1.5, -1, 'N07'), "
          "('N07', 1, 6, 1, 'MV240AL', 's', 'F7', 0.1, 1.5, -1, 'N07')");
    Owner("INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB, INSTSPEC, BONDING) VALUES ('N07', 1, 'MV240AL', 2, 2)");
  }
  if (Count("SECTION_INT", "IDSTUDY = 'N08'") > 0) return;
  Owner("INSERT INTO SECTION (SECTIONID, FROMID, TOID) VALUES (951, 'K1', 'K2')");
  Owner("INSERT INTO SECTION_INT (SECTIONID, IDSTUDY, EXECUNO, MAINTENANCE) VALUES (951, 'N08', 1, 0)");
  Owner("INSERT INTO CONTINGENCY (CONTINGENCYID, NETWORKID, CONTINGENCYTAG) VALUES (850, 'N08', "
                     "'[BASE-CASE]')");
  Owner("INSERT INTO PRIMARYLF (SECTIONID, CONTINGENCYID, FEEDERID, LEGFROM, LEGTO, NETWORKID, AMPS, "
                     "BRANCHID) VALUES (951, 850, 'F8', 'L1', 'L2', 'N08', 200, 1), (951, 850, 'F8', 'L2', 'L3', 'N08', 150, 1)");
  Owner("INSERT INTO STUDYHED (IDSTUDY, EXECUNO, EXECUTITLE, MODECALC, INSTTYPE, AMBIENT, RHOS) VALUES "
                     "('N08', 1, 'K1 to K2', 3, 3, 25, 1.0)");
  Owner("INSERT INTO CABLES_INST (IDSTUDY, EXECUNO, CABINDEX, CIRCUIT, IDCAB, LAYOUT, FEEDERID, XL, YL, "
                     "AMPTEMP, NETWORKID) VALUES ('N08', 1, 1, 1, 'MV240AL', 's', 'F8', -0.1, 1.0, -1, 'N08'), "
                     "('N08', 1, 2, 1, 'MV240AL', 's', 'F8', 0.0, 1.0, -1, 'N08'), "
                     "('N08', 1, 3, 1, 'MV240AL', 's', 'F8', 0.1, 1.0, -1, 'N08')");
  Owner("INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB, INSTSPEC, BONDING) VALUES ('N08', 1, 'MV240AL', 2, 2)");
  // Section 952: a circuit of two flat sets of the design, the second on the feeder's second leg.
  Owner("INSERT INTO SECTION (SECTIONID, FROMID, TOID) VALUES (952, 'K2', 'K3')");
  Owner("INSERT INTO SECTION_INT (SECTIONID, IDSTUDY, EXECUNO, MAINTENANCE) VALUES (952, 'N08', 2, 0)");
  Owner("INSERT INTO PRIMARYLF (SECTIONID, CONTINGENCYID, FEEDERID, LEGFROM, LEGTO, NETWORKID, AMPS, BRANCHID) "
        "VALUES (952, 850, 'F8', 'L1', 'L2', 'N08', 200, 1), (952, 850, 'F8', 'L2', 'L3', 'N08', 150, 1)");
  Owner("INSERT INTO STUDYHED (IDSTUDY, EXECUNO, EXECUTITLE, MODECALC, INSTTYPE, AMBIENT, RHOS) VALUES "
        "('N08', 2, 'K2 to K3', 3, 3, 25, 1.0)");
  Owner("INSERT INTO CABLES_INST (IDSTUDY, EXECUNO, CABINDEX, CIRCUIT, IDCAB, LAYOUT, FEEDERID, XL, YL, AMPTEMP, "
        "NETWORKID) VALUES ('N08', 2, 1, 1, 'MV240AL', 's', 'F8', -0.6, 1.0, -1, 'N08'), "
        "('N08', 2, 2, 1, 'MV240AL', 's', 'F8', -0.5, 1.0, -1, 'N08'), "
        "('N08', 2, 3, 1, 'MV240AL', 's', 'F8', -0.4, 1.0, -1, 'N08'), "
        "('N08', 2, 4, 1, 'MV240AL', 's', 'F8', 0.4, 1.0, -1, 'N08'), "
        "('N08', 2, 5, 1, 'MV240AL', 's', 'F8', 0.5, 1.0, -1, 'N08'), "
        "('N08', 2, 6, 1, 'MV240AL', 's', 'F8', 0.6, 1.0, -1, 'N08')");
  Owner("INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB, INSTSPEC, BONDING) VALUES ('N08', 2, 'MV240AL', 2, 2)");
}

// A circuit of several cables is one unit of its section: a flat circuit
// solves its design run (kestw refused it, 21000, the reference cable alone
// marked), and in the temperature run each phase carries its feeder's current
// (B and C took the feeder's second leg and 1 A). The line break of the
// cable's title reaches no deck (it failed every run of the cable).
TEST_F(EngineSolve, ACircuitOfSingleCablesSolvesItsDesignAndTemperatureRuns) {
  SeedFlatCircuitSection();
  Post(9231, 1, 1, "(%1, 951, 0, 100)");
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, 9231); }, std::chrono::seconds(60)))
      << solver.Output();
  EXPECT_EQ(Owner("SELECT NBERRORS FROM COMMAND_ANALYSIS WHERE ID = 9231").AsInteger(0), 0)
      << Log(*engine->ParvoAnalysisErrorLog, 9231).join('\n').toStdString();
  EXPECT_EQ(Count("SS_STATUS_AMP", "CASEID = 9231 AND STATUSFLAG = 'SOLVED'"), 1);
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9231 AND STATUSFLAG = 'SOLVED'"), 1);
  EXPECT_EQ(Owner("SELECT string_agg(AMPACITY::text, ',' ORDER BY CABINDEX, PHASEID) FROM SS_RPT_AMPTEMP_FOR_TEMP "
                  "WHERE CASEID = 9231 AND EXECUNO = 1")
                .AsString(0),
            "200,200,200");
  // The phases share the circuit's rating, limited by its hottest.
  EXPECT_EQ(Owner("SELECT COUNT(DISTINCT AMPACITY) FROM SS_RPT_AMPTEMP_FOR_AMP WHERE CASEID = 9231 AND EXECUNO = 1")
                .AsInteger(0),
            1);
  EXPECT_GT(Value("SELECT MIN(AMPACITY) FROM SS_RPT_AMPTEMP_FOR_AMP WHERE CASEID = 9231 AND EXECUNO = 1"), 100.0);
}

// A circuit of two sets of one design (kestw takes three cables of a design
// in a circuit, 26024): both sets carry the circuit's rating in the design
// run, and in the temperature run each set its own row of the feeder.
TEST_F(EngineSolve, ACircuitOfTwoSetsOfOneDesignSolvesItsDesignAndTemperatureRuns) {
  SeedFlatCircuitSection();
  Post(9232, 1, 1, "(%1, 952, 0, 100)");
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, 9232); }, std::chrono::seconds(60)))
      << solver.Output();
  EXPECT_EQ(Owner("SELECT NBERRORS FROM COMMAND_ANALYSIS WHERE ID = 9232").AsInteger(0), 0)
      << Log(*engine->ParvoAnalysisErrorLog, 9232).join('\n').toStdString();
  EXPECT_EQ(Count("SS_STATUS_AMP", "CASEID = 9232 AND STATUSFLAG = 'SOLVED'"), 1);
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9232 AND STATUSFLAG = 'SOLVED'"), 1);
  EXPECT_EQ(Owner("SELECT string_agg(AMPACITY::text, ',' ORDER BY CABINDEX, PHASEID) FROM SS_RPT_AMPTEMP_FOR_TEMP "
                  "WHERE CASEID = 9232 AND EXECUNO = 2")
                .AsString(0),
            "200,200,200,150,150,150");
  EXPECT_EQ(Owner("SELECT COUNT(*) FROM SS_RPT_AMPTEMP_FOR_AMP WHERE CASEID = 9232 AND EXECUNO = 2").AsInteger(0), 6);
  EXPECT_EQ(Owner("SELECT COUNT(DISTINCT AMPACITY) FROM SS_RPT_AMPTEMP_FOR_AMP WHERE CASEID = 9232 AND EXECUNO = 2")
                .AsInteger(0),
            1);
  // The hottest of the six reaches the library's 90 degrees, none passes it.
  EXPECT_NEAR(Value("SELECT MAX(CONDTEMP) FROM SS_RPT_AMPTEMP_FOR_AMP WHERE CASEID = 9232 AND EXECUNO = 2"), 90.0, 0.5);
}

// Two flat sets of one circuit, the second 0.5 m under the first: the deck
// writes the second as a circuit of its own marked 1.0, and the design run
// holds every cable of both sets at or below the library's 90 degrees, the
// hottest at it (the lower set, only following the upper, ran over it).
TEST_F(EngineSolve, ADesignRunHoldsEverySetOfTheReferenceCircuitAtOrBelowItsLimit) {
  SeedFlatCircuitSection();
  Post(9234, 1, 0, "(%1, 953, 0, 100)");
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, 9234); }, std::chrono::seconds(60)))
      << solver.Output();
  EXPECT_EQ(Owner("SELECT NBERRORS FROM COMMAND_ANALYSIS WHERE ID = 9234").AsInteger(0), 0)
      << Log(*engine->ParvoAnalysisErrorLog, 9234).join('\n').toStdString();
  EXPECT_EQ(Owner("SELECT COUNT(*) FROM SS_RPT_AMPTEMP_FOR_AMP WHERE CASEID = 9234").AsInteger(0), 6);
  EXPECT_EQ(Owner("SELECT COUNT(DISTINCT AMPACITY) FROM SS_RPT_AMPTEMP_FOR_AMP WHERE CASEID = 9234").AsInteger(0), 1);
  EXPECT_NEAR(Value("SELECT MAX(CONDTEMP) FROM SS_RPT_AMPTEMP_FOR_AMP WHERE CASEID = 9234"), 90.0, 0.5);
  EXPECT_LE(Value("SELECT MAX(CONDTEMP) FROM SS_RPT_AMPTEMP_FOR_AMP WHERE CASEID = 9234"), 90.5);
}

// A design of the program folder's cable library written into the server's, as the
// library copy would: every column the record fills.
void EngineSolve::CopyShippedCable(const QString& id) {
  if (Count("CABLES", QStringLiteral("IDCAB = '%1'").arg(id)) > 0) return;
  velcor::testing::TempFolder folder("netsolver-shipped-library");
  execution::testing::ShippedLibrary library(folder.Path());
  const QVariantList record = library.Design(id);
  const QStringList serverColumns =
      Owner("SELECT string_agg(upper(column_name), ',') FROM information_schema.columns WHERE table_name = 'cables'")
          .AsString(0)
          .split(u',');
  QStringList columns, values;
  const auto& items = core::CableRecordItems();
  for (size_t i = 0; i < items.size(); ++i) {
    const QVariant value = record.value(static_cast<qsizetype>(i));
    if (!items[i].column || !value.isValid() || value.isNull()) continue;
    if (!serverColumns.contains(QString::fromLatin1(items[i].column).toUpper())) continue;
    columns << QString::fromLatin1(items[i].column);
    switch (items[i].type) {
      case core::CableItemType::Text:
        values << u'\'' + value.toString().trimmed().replace(u'\'', QStringLiteral("''")) + u'\'';
        break;
      case core::CableItemType::Integer:
        values << QString::number(value.toLongLong());
        break;
      case core::CableItemType::Real:
        values << QString::number(value.toDouble(), 'g', 17);
        break;
    }
  }
  Owner(QStringLiteral("INSERT INTO CABLES (%1) VALUES (%2)").arg(columns.join(u','), values.join(u',')));
}

// Network N05 of 132 kV single cables (the shipped library's HV1000CU), directly buried and
// bonded at both ends: sections 551 to 555 each one flat circuit at x = -0.225, 0 and 0.45 m,
// its rows in that order, lettered A-B-C, C-B-A, 1-2-3, A-A-A and not at all.
void EngineSolve::SeedLetteredFlatSections() {
  CopyShippedCable(QStringLiteral("HV1000CU"));
  if (Count("SECTION_INT", "IDSTUDY = 'N05'") > 0) return;
  const QStringList letters = {"'A','B','C'", "'C','B','A'", "'1','2','3'", "'A','A','A'", "NULL,NULL,NULL"};
  Owner("INSERT INTO CONTINGENCY (CONTINGENCYID, NETWORKID, CONTINGENCYTAG) VALUES (550, 'N05', '[BASE-CASE]')");
  for (int k = 1; k <= letters.size(); ++k) {
    const QStringList phase = letters.at(k - 1).split(u',');
    Owner(QStringLiteral("INSERT INTO SECTION (SECTIONID, FROMID, TOID) VALUES (%1, 'P%2', 'Q%2')").arg(550 + k).arg(k));
    Owner(QStringLiteral("INSERT INTO SECTION_INT (SECTIONID, IDSTUDY, EXECUNO, MAINTENANCE) VALUES (%1, 'N05', %2, 0)")
              .arg(550 + k)
              .arg(k));
    Owner(QStringLiteral("INSERT INTO STUDYHED (IDSTUDY, EXECUNO, EXECUTITLE, MODECALC, INSTTYPE, AMBIENT, RHOS) "
                         "VALUES ('N05', %1, 'P to Q', 3, 3, 20, 1.0)")
              .arg(k));
    Owner(QStringLiteral("INSERT INTO CABLES_INST (IDSTUDY, EXECUNO, CABINDEX, CIRCUIT, PHASEID, IDCAB, LAYOUT, FEEDERID, "
                         "XL, YL, AMPTEMP, NETWORKID) VALUES "
                         "('N05', %1, 1, 1, %2, 'HV1000CU', 's', 'F5', -0.225, 1.2, 300, 'N05'), "
                         "('N05', %1, 2, 1, %3, 'HV1000CU', 's', 'F5', 0.0, 1.2, 300, 'N05'), "
                         "('N05', %1, 3, 1, %4, 'HV1000CU', 's', 'F5', 0.45, 1.2, 300, 'N05')")
              .arg(k)
              .arg(phase.at(0), phase.at(1), phase.at(2)));
    Owner(QStringLiteral("INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB, INSTSPEC, BONDING) VALUES ('N05', %1, "
                         "'HV1000CU', 2, 2)")
              .arg(k));
  }
}

double EngineSolve::DesignRatingByHand(int caseId, int sectionId, int executionNumber, const QString& studyId,
                                       const QStringList& letters) {
  velcor::testing::TempFolder folder("netsolver-design-deck");
  const QString deckFolder = QString::fromStdString(folder.Path().string()) + u'/';
  // The deck writer has data modules of its own: the fixture's go meanwhile.
  engine.reset();
  oracle::FreeOracleDataModules();
  netsolver::WrittenDeck deck;
  {
    netsolver::HeadlessSectionDecks decks(
        [](platform::sql::OracleSession& session) {
          ServerDatabases::LogOn(session, databases->Main(), ServerLogin::Solver);
        },
        QStringLiteral("U1"), deckFolder);
    netsolver::SectionRun run;
    run.run = netsolver::RunKind::Design;
    run.sectionId = sectionId;
    run.key.caseId = caseId;
    run.key.contingencyTag = QStringLiteral("[BASE-CASE]");
    run.key.studyId = studyId;
    run.key.executionNumber = executionNumber;
    run.key.percentTemperature = 100;
    deck = decks.Write(run, deckFolder);
  }
  NetworkServer::SetUp();
  ServerDatabases::LogOn(oracle::OracleDataModule->MainSession, databases->Main(), ServerLogin::Admin);
  EXPECT_EQ(deck.errorCode, 0) << deck.errorText.toStdString();
  if (!letters.isEmpty()) {
    QFile cables(deckFolder + QStringLiteral("D2PC.TXT"));
    EXPECT_TRUE(cables.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromLatin1(cables.readAll()).split(u'\n');
    cables.close();
    qsizetype line = 0;
    for (QString& text : lines) {
      QStringList fields = text.split(u',');
      if (fields.size() < 3 || line >= letters.size()) continue;
      fields[1] = letters.at(line++);
      text = fields.join(u',');
    }
    EXPECT_EQ(line, letters.size());
    EXPECT_TRUE(cables.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cables.write(lines.join(u'\n').toLatin1());
  }
  const QString programFolder =
      QString::fromStdString(velcor::testing::ProgramPath("kestw.bat").parent_path().string());
  const netsolver::EngineOutcome outcome = netsolver::RunSteadyStateEngine(programFolder, deckFolder);
  EXPECT_EQ(outcome.statusCode, 0) << outcome.consoleLines.join(u'\n').toStdString();
  double rating = 0.0;
  for (const netsolver::ColumnValues& cable : netsolver::ReadCableResultRecords(deckFolder, netsolver::RunKind::Design))
    rating = std::max(rating, netsolver::ColumnOf(cable, QStringLiteral("AMPACITY")).toDouble());
  return rating;
}

// A flat circuit is rated in the sequence its own rows' letters name, and where they name
// none in the safer of the two, as kestw rates such a circuit; its stored rows carry the
// letters it was rated with. The section's reading gave every circuit A, B, C in row order,
// so C-B-A, 1-2-3, A-A-A and unlettered rows were all stored at the A-B-C figure, above
// C-B-A's (the hand figures: kestw on the A-B-C deck, its letters replaced).
TEST_F(EngineSolve, AFlatCircuitIsRatedInTheSequenceItsOwnLettersName) {
  SeedLetteredFlatSections();
  Post(9551, 1, 0, "(%1, 551, 0, 100), (%1, 552, 0, 100), (%1, 553, 0, 100), (%1, 554, 0, 100), (%1, 555, 0, 100)");
  {
    SolverProcess solver("", {});
    ASSERT_TRUE(solver.Serving()) << solver.Output();
    ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, 9551); }, std::chrono::seconds(120)))
        << solver.Output();
  }
  ASSERT_EQ(Owner("SELECT NBERRORS FROM COMMAND_ANALYSIS WHERE ID = 9551").AsInteger(0), 0)
      << Log(*engine->ParvoAnalysisErrorLog, 9551).join('\n').toStdString();
  const auto stored = [&](int section) {
    return Value(QStringLiteral("SELECT MIN(AMPACITY) FROM SS_RPT_AMPTEMP_FOR_AMP WHERE CASEID = 9551 AND "
                                "IDSTUDY = 'N05' AND EXECUNO = %1")
                     .arg(section));
  };
  const auto letters = [&](int section) {
    return Owner(QStringLiteral("SELECT string_agg(TRIM(PHASEID), ',' ORDER BY CABINDEX) FROM SS_RPT_AMPTEMP_FOR_AMP "
                                "WHERE CASEID = 9551 AND IDSTUDY = 'N05' AND EXECUNO = %1")
                     .arg(section))
        .AsString(0);
  };
  const double abc = DesignRatingByHand(9551, 551, 1, QStringLiteral("N05"), {"A", "B", "C"});
  const double cba = DesignRatingByHand(9551, 551, 1, QStringLiteral("N05"), {"C", "B", "A"});
  ASSERT_GT(abc, 0.0);
  ASSERT_LT(cba, abc * 0.995) << "the two sequences rate this circuit apart";
  EXPECT_NEAR(stored(1), abc, 0.005 * abc);
  EXPECT_NEAR(stored(2), cba, 0.005 * cba);
  EXPECT_EQ(letters(1), "A,B,C");
  EXPECT_EQ(letters(2), "C,B,A");
  // Without a sequence: the lower of the two, carried as 1, 2, 3.
  for (int section : {3, 4, 5}) {
    SCOPED_TRACE(section);
    EXPECT_NEAR(stored(section), std::min(abc, cba), 0.005 * std::min(abc, cba));
    EXPECT_EQ(letters(section), "1,2,3");
  }
  // Every cable at or below the library's 90 degrees, the hottest at it.
  EXPECT_NEAR(Value("SELECT MAX(CONDTEMP) FROM SS_RPT_AMPTEMP_FOR_AMP WHERE CASEID = 9551"), 90.0, 0.5);
}

// Circuits are numbered by their place among the section's numbers in every deck, so any
// number a section holds is rated as 1, 2 ... would be, and each result is stored under the
// cable's own number. kestw takes circuits 1 to 400: circuit 1000 ended the design run and
// option 1 in a run-time error ("circuit number 1000 outside 1..400, unit 2, file D2PC.TXT").
TEST_F(EngineSolve, CircuitsNumberedAnyWayAreRatedAsNumberedByTheirPlace) {
  // Network N04: two three-core cables side by side carrying a stored 300 A, the one at x = 0
  // circuit 1 of section 541, 1 of 542 and -1 of 543, the one at x = 0.5 m circuit 2, 1000 and 1.
  if (Count("SECTION_INT", "IDSTUDY = 'N04'") == 0) {
    Owner("INSERT INTO CONTINGENCY (CONTINGENCYID, NETWORKID, CONTINGENCYTAG) VALUES (540, 'N04', '[BASE-CASE]')");
    const int numbers[][2] = {{1, 2}, {1, 1000}, {-1, 1}};
    for (int k = 1; k <= 3; ++k) {
      Owner(QStringLiteral("INSERT INTO SECTION (SECTIONID, FROMID, TOID) VALUES (%1, 'R%2', 'S%2')").arg(540 + k).arg(k));
      Owner(QStringLiteral("INSERT INTO SECTION_INT (SECTIONID, IDSTUDY, EXECUNO, MAINTENANCE) VALUES (%1, 'N04', %2, 0)")
                .arg(540 + k)
                .arg(k));
      Owner(QStringLiteral("INSERT INTO STUDYHED (IDSTUDY, EXECUNO, EXECUTITLE, MODECALC, INSTTYPE, AMBIENT, RHOS) "
                           "VALUES ('N04', %1, 'R to S', 3, 3, 25, 1.0)")
                .arg(k));
      Owner(QStringLiteral("INSERT INTO CABLES_INST (IDSTUDY, EXECUNO, CABINDEX, CIRCUIT, IDCAB, LAYOUT, FEEDERID, XL, YL, "
                           "AMPTEMP, NETWORKID) VALUES ('N04', %1, 1, %2, '3C150CU', '3', 'F4', 0.0, 1.0, 300, 'N04'), "
                           "('N04', %1, 2, %3, '3C150CU', '3', 'F4', 0.5, 1.0, 300, 'N04')")
                .arg(k)
                .arg(numbers[k - 1][0])
                .arg(numbers[k - 1][1]));
      Owner(QStringLiteral("INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB, INSTSPEC) VALUES ('N04', %1, '3C150CU', 2)").arg(k));
    }
  }
  Post(9541, 1, 1, "(%1, 541, 0, 100), (%1, 542, 0, 100), (%1, 543, 0, 100)");
  PostTransient(9542, "(%1, 541, 0, 0), (%1, 542, 0, 0), (%1, 543, 0, 0)");
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  for (int id : {9541, 9542}) {
    ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, id); }, std::chrono::seconds(120)))
        << solver.Output();
    EXPECT_EQ(Owner(QStringLiteral("SELECT NBERRORS FROM COMMAND_ANALYSIS WHERE ID = %1").arg(id)).AsInteger(0), 0)
        << Log(*engine->ParvoAnalysisErrorLog, id).join('\n').toStdString();
  }
  // Per cable row: its figure of the section numbered 1 and 2, under its own number.
  const auto rows = [&](const QString& table, int caseId, int section, const QString& column) {
    return Owner(QStringLiteral("SELECT string_agg(%1::text, ',' ORDER BY CABINDEX) FROM %2 WHERE CASEID = %3 AND "
                                "IDSTUDY = 'N04' AND EXECUNO = %4")
                     .arg(column, table)
                     .arg(caseId)
                     .arg(section))
        .AsString(0);
  };
  const auto rounded = [&](const QString& table, int caseId, int section, const QString& column) {
    return rows(table, caseId, section, QStringLiteral("ROUND(%1::numeric, 1)").arg(column));
  };
  for (int section : {2, 3}) {
    SCOPED_TRACE(section);
    EXPECT_EQ(rounded("SS_RPT_AMPTEMP_FOR_AMP", 9541, section, "AMPACITY"),
              rounded("SS_RPT_AMPTEMP_FOR_AMP", 9541, 1, "AMPACITY"));
    EXPECT_EQ(rounded("SS_RPT_AMPTEMP_FOR_TEMP", 9541, section, "CONDTEMP"),
              rounded("SS_RPT_AMPTEMP_FOR_TEMP", 9541, 1, "CONDTEMP"));
    EXPECT_EQ(rounded("TR_RPT_AMP_GIVEN_TIMETEMP", 9542, section, "AMPACITY"),
              rounded("TR_RPT_AMP_GIVEN_TIMETEMP", 9542, 1, "AMPACITY"));
  }
  EXPECT_FALSE(rounded("TR_RPT_AMP_GIVEN_TIMETEMP", 9542, 1, "AMPACITY").isEmpty());
  const QString circuits = QStringLiteral(
      "SELECT string_agg(CIRCUITNO::text, ',' ORDER BY CIRCUITNO) FROM SS_RPT_CURRENTBYPHASE_FOR_AMP WHERE CASEID = 9541 "
      "AND IDSTUDY = 'N04' AND EXECUNO = %1");
  EXPECT_EQ(Owner(circuits.arg(1)).AsString(0), "1,2");
  EXPECT_EQ(Owner(circuits.arg(2)).AsString(0), "1,1000");
  EXPECT_EQ(Owner(circuits.arg(3)).AsString(0), "-1,1");
  EXPECT_EQ(rows("TR_RPT_AMP_GIVEN_TIMETEMP", 9542, 2, "CIRCUITNO"), "1,1000");
}

// A section the solver cannot open names what it lacks and where that is completed: a cable
// the server's library lacks (the run said "Factors not found ... Error"), a cable without
// specific data ("The network solver shows no dialogs: specific data"), a row of circuit 0
// ("Complete the cable installation data before proceeding.").
TEST_F(EngineSolve, ASectionTheSolverCannotOpenNamesWhatItLacksAndWhereItIsCompleted) {
  if (Count("SECTION_INT", "IDSTUDY = 'N10'") == 0) {
    Owner("INSERT INTO CONTINGENCY (CONTINGENCYID, NETWORKID, CONTINGENCYTAG) VALUES (530, 'N10', '[BASE-CASE]')");
    for (int k = 1; k <= 3; ++k) {
      Owner(QStringLiteral("INSERT INTO SECTION (SECTIONID, FROMID, TOID) VALUES (%1, 'T%2', 'U%2')").arg(530 + k).arg(k));
      Owner(QStringLiteral("INSERT INTO SECTION_INT (SECTIONID, IDSTUDY, EXECUNO, MAINTENANCE) VALUES (%1, 'N10', %2, 0)")
                .arg(530 + k)
                .arg(k));
      Owner(QStringLiteral("INSERT INTO STUDYHED (IDSTUDY, EXECUNO, EXECUTITLE, MODECALC, INSTTYPE, AMBIENT, RHOS) "
                           "VALUES ('N10', %1, 'T to U', 3, 3, 25, 1.0)")
                .arg(k));
    }
    Owner("INSERT INTO CABLES_INST (IDSTUDY, EXECUNO, CABINDEX, CIRCUIT, IDCAB, LAYOUT, FEEDERID, XL, YL, AMPTEMP, "
          "NETWORKID) VALUES ('N10', 1, 1, 1, '3C150CU', '3', 'F3', 0.0, 1.0, 300, 'N10'), "
          "('N10', 1, 2, 2, 'XX999', '3', 'F3', 0.5, 1.0, 300, 'N10'), "
          "('N10', 2, 1, 1, '3C150CU', '3', 'F3', 0.0, 1.0, 300, 'N10'), "
          "('N10', 3, 1, 1, '3C150CU', '3', 'F3', 0.0, 1.0, 300, 'N10'), "
          "('N10', 3, 2, 0, '3C150CU', '3', 'F3', 0.5, 1.0, 300, 'N10')");
    Owner("INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB, INSTSPEC) VALUES ('N10', 1, '3C150CU', 2), "
          "('N10', 1, 'XX999', 2), ('N10', 3, '3C150CU', 2)");
  }
  Post(9531, 0, 1, "(%1, 531, 0, 0), (%1, 532, 0, 0), (%1, 533, 0, 0)");
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, 9531); }, std::chrono::seconds(60)))
      << solver.Output();
  EXPECT_EQ(Log(*engine->ParvoAnalysisErrorLog, 9531).join(u'\n').toStdString(),
            "N10 section 1 (temperature run, [BASE-CASE]): error -2. Cable XX999 is not in the server's cable "
            "library: add it in the Cable Library.\n"
            "N10 section 2 (temperature run, [BASE-CASE]): error -2. Cable 3C150CU has no specific installation data "
            "in this section: complete them in the section's installation data (Edit > Specific Installation "
            "data...).\n"
            "N10 section 3 (temperature run, [BASE-CASE]): error -2. The section's cable row 2 (3C150CU) has "
            "circuit number 0, and circuit numbers are not 0: correct it in the section's installation data.");
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9531 AND STATUSFLAG = 'ERROR' AND ERRCODE = '-2'"), 3);
}

// Its transients solve too, and option 1 stores each cable under the
// section's circuit, not the circuit its set has in the engine's deck.
TEST_F(EngineSolve, ACircuitOfTwoSetsOfOneDesignSolvesItsTransientsUnderItsOwnCircuit) {
  SeedFlatCircuitSection();
  PostTransient(9233, "(%1, 952, 0, 0)");
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, 9233); }, std::chrono::seconds(60)))
      << solver.Output();
  EXPECT_EQ(Owner("SELECT NBERRORS FROM COMMAND_ANALYSIS WHERE ID = 9233").AsInteger(0), 0)
      << Log(*engine->ParvoAnalysisErrorLog, 9233).join('\n').toStdString();
  EXPECT_EQ(Count("TR_STATUS", "CASEID = 9233 AND EXECUNO = 2 AND STATUSFLAG = 'SOLVED' AND TR_OPTION IN (1, 6)"), 2);
  EXPECT_EQ(Owner("SELECT string_agg(CIRCUITNO::text, ',' ORDER BY CABINDEX) FROM TR_RPT_AMP_GIVEN_TIMETEMP "
                  "WHERE CASEID = 9233 AND EXECUNO = 2")
                .AsString(0),
            "1,1,1,1,1,1");
}

TEST_F(EngineSolve, TransientOptionsOneAndSixAreSolvedByBothEnginesPerContingency) {
  PostTransient(9301, "(%1, 901, 0, 0), (%1, 901, 91, 0), (%1, 903, 0, 0)");
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, 9301); }, std::chrono::seconds(60)))
      << solver.Output();
  const QStringList log = Log(*engine->ParvoAnalysisErrorLog, 9301);
  EXPECT_EQ(Owner("SELECT NBERRORS FROM COMMAND_ANALYSIS WHERE ID = 9301").AsInteger(0), 2) << log.join('\n').toStdString();
  EXPECT_EQ(Count("TR_STATUS", "CASEID = 9301 AND LOADTYPEID = 0 AND EXECUNO = 1 AND STATUSFLAG = 'SOLVED' AND "
                               "ERRCODE = '0' AND TR_OPTION IN (1, 6)"),
            4);
  // What each option was solved with, as the client compares it with its choices.
  EXPECT_EQ(Count("TR_INPUT_PARAM", "CASEID = 9301 AND EXECUNO = 1 AND ((TR_OPTION = 1 AND INPUTPARAM = '1,1.0') OR "
                                    "(TR_OPTION = 6 AND INPUTPARAM = '1,1.0,5.0,1.0'))"),
            4);

  // Option 1: the emergency rating that brings the conductor to the library's 105 degrees after an hour,
  // a factor of the base case's 250 A.
  EXPECT_EQ(Count("TR_RPT_AMP_GIVEN_TIMETEMP", "CASEID = 9301 AND EXECUNO = 1 AND SEGMENTNO = 1 AND CIRCUITNO = 1 AND "
                                               "CABINDEX = 1 AND MAXETEMP = 105 AND ABS(ATTAINEDTEMP - 105) < 1 AND "
                                               "MAXFACT > 1 AND ABS(AMPACITY - 250 * MAXFACT) < 0.01 AND "
                                               "COALESCE(TRIM(ERRMSG), '') = ''"),
            2);

  // Option 6: the hottest conductor of the range, hotter under the contingency's flow.
  const QString hottest = QStringLiteral(
      "SELECT MAXTEMP FROM TR_RPT_MAXTIMETEMP WHERE CASEID = 9301 AND EXECUNO = 1 AND CONTINGID = '%1'");
  EXPECT_GT(Value(hottest.arg("#N09-F1")), Value(hottest.arg("[BASE-CASE]")));
  EXPECT_EQ(Count("TR_RPT_MAXTIMETEMP", "CASEID = 9301 AND EXECUNO = 1 AND MAXETEMP = 105 AND SECONDARY = 0 AND "
                                        "MAXTIME BETWEEN 1 AND 5 AND "
                                        "ABS(PCTOVER_MAXETEMP - 100 * (MAXTEMP - 105) / 105) < 0.01"),
            2);

  // kestw's run before each transient is the section's steady-state initiation run, under
  // the transient's load type and the base case, whose currents it takes whatever the
  // contingency: its status, case row and cable rows with the library's limits.
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9301 AND LOADTYPEID = 0 AND EXECUNO = 1 AND STATUSFLAG = 'SOLVED' AND "
                                    "ERRCODE = '0' AND CONTINGID = '[BASE-CASE]' AND TIMESTAMP > 0 AND USERID = 'U1'"),
            1);
  EXPECT_EQ(Count("SS_RPT_TEMP", "CASEID = 9301 AND LOADTYPEID = 0 AND EXECUNO = 1 AND CONVERGED = 1 AND FREQ = 50"), 1);
  EXPECT_EQ(Count("SS_RPT_AMPTEMP_FOR_TEMP", "CASEID = 9301 AND LOADTYPEID = 0 AND EXECUNO = 1 AND CONDTEMP > 25 AND "
                                             "CONDTEMP < 90 AND MAXDTEMP = 90 AND SECONDARY = 0 AND "
                                             "CONTINGID = '[BASE-CASE]'"),
            1);
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9301 AND CONTINGID <> '[BASE-CASE]'"), 0);
  // The section whose cable the library lacks: an error per option, logged by name, and
  // its initiation run's.
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9301 AND LOADTYPEID = 0 AND EXECUNO = 3 AND STATUSFLAG = 'ERROR'"), 1);
  EXPECT_EQ(Count("TR_STATUS", "CASEID = 9301 AND EXECUNO = 3 AND STATUSFLAG = 'ERROR'"), 2);
  ASSERT_EQ(log.size(), 2);
  EXPECT_TRUE(log.at(0).startsWith("N09 section 3 (transient option 1, [BASE-CASE]): error ")) << log.at(0).toStdString();
}

// Debug jobs of quality assurance: each steady-state run's QA extract (the
// window's deck and the engine's reports) goes under the command's file name
// into the section's QA folder below --qa-root; a name that tries to leave
// the folder stays inside it, and a solver without a QA root solves the job
// and says in its log that it wrote no debug file.
TEST_F(EngineSolve, ADebugJobLeavesItsQaExtractInTheSectionsQaFolder) {
  Owner("INSERT INTO NETWORK_NAME SELECT 'N09', 'Ninth' WHERE NOT EXISTS (SELECT 1 FROM NETWORK_NAME WHERE NETWORKID = 'N09')");
  Owner("INSERT INTO NETWORK_BOROUGH SELECT 'N09', 'B1' WHERE NOT EXISTS "
        "(SELECT 1 FROM NETWORK_BOROUGH WHERE NETWORKID = 'N09')");
  const auto postDebug = [](int id, const QString& fileName) {
    Owner(QStringLiteral("INSERT INTO ANALYSIS_SECTION VALUES (%1, 901, 0, 0)").arg(id));
    Owner(QStringLiteral("INSERT INTO COMMAND_ANALYSIS (ID, CASEID, LOADTYPEID, ASK_STEADYSTATE_AMP, ASK_STEADYSTATE_TEMP, "
                         "STATUS, CANCEL, NBERRORS, USERID, TIMESTAMP, VELCORMODE, DEBUGMODE, DEBUGFILENAME) "
                         "VALUES (%1, %1, 2, 0, 1, 'WAIT', 0, 0, 'U1', 0, 1, 1, '%2')")
              .arg(id)
              .arg(fileName));
  };
  velcor::testing::TempFolder qa("qa-root");
  const std::filesystem::path folder = qa / "Manhattan/Ninth/Default/TempRun";
  postDebug(9501, "sN09_e1_ssTRun_0_225.out");
  postDebug(9502, "../../escaped.out");
  {
    SolverProcess solver("", {}, {"--qa-root", qa.Path().string()});
    ASSERT_TRUE(solver.Serving()) << solver.Output();
    ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, 9502); }, std::chrono::seconds(60)))
        << solver.Output();
  }
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9501 AND STATUSFLAG = 'SOLVED'"), 1);
  EXPECT_TRUE(Log(*engine->ParvoAnalysisErrorLog, 9501).isEmpty());
  QFile extract(QString::fromStdString((folder / "sN09_e1_ssTRun_0_225.out").string()));
  ASSERT_TRUE(extract.open(QIODevice::ReadOnly)) << extract.fileName().toStdString();
  const QString text = QString::fromLatin1(extract.readAll());
  EXPECT_TRUE(text.startsWith("*[sstatepr.dat]")) << text.left(200).toStdString();
  EXPECT_TRUE(text.contains("*[d1pc.txt]"));
  EXPECT_TRUE(text.contains("*[Report1.dat]"));
  // The posted name is one name inside the folder, never a path out of it.
  EXPECT_FALSE(std::filesystem::exists(qa / "Manhattan/Ninth/escaped.out"));
  EXPECT_FALSE(std::filesystem::exists(qa.Path().parent_path() / "escaped.out"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);

  postDebug(9503, "sN09_e1_ssTRun_0_225.out");
  SolverProcess withoutRoot("", {});
  ASSERT_TRUE(withoutRoot.Serving()) << withoutRoot.Output();
  ASSERT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, 9503); }, std::chrono::seconds(60)))
      << withoutRoot.Output();
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9503 AND STATUSFLAG = 'SOLVED'"), 1);
  EXPECT_EQ(Owner("SELECT NBERRORS FROM COMMAND_ANALYSIS WHERE ID = 9503").AsInteger(0), 0);
  EXPECT_EQ(Log(*engine->ParvoAnalysisErrorLog, 9503),
            QStringList{"Debug mode: no debug file was written, this solver has no QA folder (--qa-root)."});
}

// Transients on load curves: the library's curve LC9 that the case assigns
// to the network goes into the deck and both engines solve with it; a case
// that assigns none has the section refused as the window refuses it.
TEST_F(EngineSolve, ATransientOnLoadCurvesIsSolvedWithTheCurveItsCaseAssignsToTheNetwork) {
  Owner("INSERT INTO ASSIGN_LOADCURVES (CASEID, KEYLOAD, NETWORKID) VALUES (9401, 'LC9', 'N09')");
  Owner("INSERT INTO ASSIGN_LOADCURVES (CASEID, KEYLOAD, NETWORKID) VALUES (9403, 'LC9', 'N09')");
  PostTransient(9401, "(%1, 901, 0, 0)", 1);
  PostTransient(9402, "(%1, 901, 0, 0)", 1);
  PostTransient(9403, "(%1, 901, 0, 0)", 1, "1,16.0");
  PostTransient(9404, "(%1, 901, 0, 0)", 0, "1,16.0");
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(WaitFor(
                  [&] {
                    for (const int id : {9401, 9402, 9403, 9404})
                      if (!Done(*engine->ParvoCommandAnalysis, id)) return false;
                    return true;
                  },
                  std::chrono::seconds(60)))
      << solver.Output();
  EXPECT_EQ(Owner("SELECT NBERRORS FROM COMMAND_ANALYSIS WHERE ID = 9401").AsInteger(0), 0)
      << Log(*engine->ParvoAnalysisErrorLog, 9401).join('\n').toStdString();
  EXPECT_EQ(Count("TR_STATUS", "CASEID = 9401 AND LOADTYPEID = 1 AND STATUSFLAG = 'SOLVED' AND ERRCODE = '0'"), 2);
  EXPECT_EQ(Count("TR_RPT_AMP_GIVEN_TIMETEMP", "CASEID = 9401 AND LOADTYPEID = 1 AND MAXFACT > 1 AND MAXETEMP = 105"), 1);
  EXPECT_EQ(Count("TR_RPT_MAXTIMETEMP", "CASEID = 9401 AND LOADTYPEID = 1 AND MAXTEMP > 25 AND MAXETEMP = 105"), 1);
  EXPECT_EQ(Count("SS_STATUS_TEMP", "CASEID = 9401 AND LOADTYPEID = 1 AND STATUSFLAG = 'SOLVED'"), 1);
  EXPECT_EQ(Count("SS_RPT_AMPTEMP_FOR_TEMP", "CASEID = 9401 AND LOADTYPEID = 1"), 1);

  // A network's shape starts at its peak hour, and the preload brings the cable to its
  // steady state, which a lone buried cable's load factor leaves alone (the factor weighs
  // only other cables' heating and a backfill's): for LC9's first 12 hours at 1.0 the
  // curve solves as the step does. At 16 hours it is in its 0.7 evening: the rating
  // factor climbs above the step's and the current is that factor times 0.7 of 250 A.
  const QString rating = QStringLiteral(
      "SELECT %1 FROM TR_RPT_AMP_GIVEN_TIMETEMP WHERE CASEID = %2 AND CABINDEX = 1 AND ABS(ATTAINEDTEMP - 105) < 1");
  const double curveFactor = Value(rating.arg("MAXFACT").arg(9403));
  const double stepFactor = Value(rating.arg("MAXFACT").arg(9404));
  EXPECT_GT(stepFactor, 1.0);
  EXPECT_GT(curveFactor, stepFactor * 1.1);
  EXPECT_NEAR(Value(rating.arg("AMPACITY").arg(9403)), 0.7 * 250 * curveFactor, 0.01);
  EXPECT_NEAR(Value(rating.arg("AMPACITY").arg(9404)), 250 * stepFactor, 0.01);

  EXPECT_EQ(Count("TR_STATUS", "CASEID = 9402 AND STATUSFLAG = 'ERROR' AND ERRCODE = '-7'"), 2);
  const QStringList refused = Log(*engine->ParvoAnalysisErrorLog, 9402);
  ASSERT_EQ(refused.size(), 2);
  EXPECT_TRUE(refused.at(0).startsWith("N09 section 1 (transient option 1, [BASE-CASE]): error -7.") &&
              refused.at(0).contains("load id"))
      << refused.at(0).toStdString();
}

// Who may do what on the server, probed with a login of each role and a
// second login of the same role.
// Dynamic-rating analyses of an event of N09 with the real engines: section
// 901's cable carries 250 A before the event and 500 A after it (its pre- and
// post-event flows), 902's keeps its stored 300 A, 903's cable is missing
// from the library. Event 9709 has the same flows but for 901's 200 A before
// it, below its base case's 250 A.
class EventAnalysis : public EngineSolve {
 protected:
  void SetUp() override {
    EngineSolve::SetUp();
    if (!engine || Count("TAVORO_EVENT", "EVENTID = 9701") > 0) return;
    Owner("INSERT INTO TAVORO_EVENT (EVENTID, NETWORKID, TIME_OF_EVENT, METHOD, PARENT_EVENTID, POSTMORTEM) VALUES "
          "(9701, 'N09', 50400, 999, 0, 0), (9702, 'N98', 50400, 999, 0, 0), (9703, 'N09', 50400, 999, 0, 0), "
          "(9704, 'N09', 50400, 1003, 0, 0), (9705, 'N09', 50400, 1001, 0, 0), (9706, 'N09', 50400, 1002, 9705, 0), "
          "(9707, 'N09', 50400, 1004, 9705, 0), (9708, 'N09', 50400, 1004, 0, 0), (9709, 'N09', 50400, 999, 0, 0), "
          "(9760, 'N09', 75600, 999, 0, 0), (9761, 'N09', 7200, 999, 0, 0), (9762, 'N09', 50400, 1001, 0, 0)");
    // The dynamic-rating editions scale a network's currents by its load curve at the event hour,
    // the one assignment the network page keeps for every event (case 0).
    Owner("INSERT INTO ASSIGN_LOADCURVES (CASEID, NETWORKID, KEYLOAD) VALUES (0, 'N09', 'LC9')");
    for (const int event : {9701, 9704, 9705, 9706, 9707, 9760, 9761, 9762}) {
      Owner(QStringLiteral("INSERT INTO TAVORO_PREP (SECTIONID, FEEDERID, LEGFROM, LEGTO, BRANCHID, EVENTID, AMPS) "
                           "VALUES (901, 'F9', 'L1', 'L2', 1, %1, 250)")
                .arg(event));
      Owner(QStringLiteral("INSERT INTO TAVORO_POSP (SECTIONID, FEEDERID, LEGFROM, LEGTO, BRANCHID, EVENTID, AMPS) "
                           "VALUES (901, 'F9', 'L1', 'L2', 1, %1, 500)")
                .arg(event));
    }
    Owner("INSERT INTO TAVORO_PREP (SECTIONID, FEEDERID, LEGFROM, LEGTO, BRANCHID, EVENTID, AMPS) VALUES "
          "(901, 'F9', 'L1', 'L2', 1, 9709, 200)");
    Owner("INSERT INTO TAVORO_POSP (SECTIONID, FEEDERID, LEGFROM, LEGTO, BRANCHID, EVENTID, AMPS) VALUES "
          "(901, 'F9', 'L1', 'L2', 1, 9709, 500)");
  }
  // Posts an analysis of the event with the flags and ranges the program posts for the
  // method (999 and 1000 the rigorous approach's first and cascade event, 1001 and 1002 the
  // stored-thermal approach's, `storedHistoryOnly` its "solve for stored thermal history",
  // 1003 and 1004 the continuous approach's, 0 a post-event flows request): a day of
  // extended history (the day after a first one), the event's five hours at half-hour steps.
  static void PostEvent(int id, int eventId, int method = 999, bool storedHistoryOnly = false,
                        const QString& pnfFactor = QStringLiteral("1.0"), const QString& database = {}) {
    const QString extended = QStringLiteral("1, 24, 48, 1");
    const QString transient = QStringLiteral("1, 0, 5, 0.5");
    const QString zero = QStringLiteral("0, 0, 0, 0");
    struct Posted {
      const char* flags;  // extended time ... continuous, as the program sets them
      QString et, tr, thOl, thTr;
    } posted{"0, 0, 0, 0, 0, 0, 0, 0, 0", zero, zero, zero, zero};
    switch (method) {
      case 999: posted = {"1, 1, 1, 0, 0, 0, 0, 0, 0", extended, transient, zero, zero}; break;
      case 1000: posted = {"1, 1, 1, 1, 0, 0, 0, 0, 0", extended, transient, zero, zero}; break;
      case 1001:
        posted = storedHistoryOnly ? Posted{"0, 0, 0, 0, 1, 0, 0, 0, 0", zero, zero, extended, zero}
                                   : Posted{"0, 0, 0, 0, 0, 1, 1, 0, 0", zero, zero, "1, 0, 0, 0", transient};
        break;
      case 1002: posted = {"0, 0, 0, 0, 0, 1, 1, 1, 0", zero, zero, zero, transient}; break;
      case 1003: posted = {"1, 0, 1, 0, 0, 0, 0, 0, 1", extended, transient, zero, zero}; break;
      case 1004: posted = {"0, 0, 1, 1, 0, 0, 0, 0, NULL", zero, transient, zero, zero}; break;
      default: break;
    }
    Owner(QStringLiteral("INSERT INTO TAVORO_COMMAND_ANALYSIS (ID, TIMESTAMP, USERID, STATUS, CANCEL, NBERRORS, EVENTID, "
                         "CALC_EXTENDED_TIME, CALC_REVERSE_AMPACITY, CALC_TAVORO_TRANSIENT, CASCADE_EVENT, "
                         "CALC_THERMAL_OFFLINE, CALC_THERMAL_REVERSE_AMPACITY, CALC_THERMAL_TRANSIENT, "
                         "THERMAL_CASCADE_EVENT, CONTINUOUSMETHOD, "
                         "ET_COMPONENTTYPE, ET_MINTIME, ET_MAXTIME, ET_TIME_RESOLUTION, "
                         "TR_COMPONENTTYPE, TR_MINTIME, TR_MAXTIME, TR_TIME_RESOLUTION, "
                         "TH_OL_COMPONENTTYPE, TH_OL_MINTIME, TH_OL_MAXTIME, TH_OL_TIME_RESOLUTION, "
                         "TH_TR_COMPONENTTYPE, TH_TR_MINTIME, TH_TR_MAXTIME, TH_TR_TIME_RESOLUTION, PNF_FACTOR) VALUES "
                         "(%1, 0, 'U1', 'WAIT', 0, 0, %2, %3, %4, %5, %6, %7, %8)")
              .arg(id)
              .arg(eventId)
              .arg(QString::fromLatin1(posted.flags), posted.et, posted.tr, posted.thOl, posted.thTr, pnfFactor),
          database);
  }
  bool Finished(int id, const QString& database = {}) {
    return WaitFor([&] { return Owner(QStringLiteral("SELECT STATUS FROM TAVORO_COMMAND_ANALYSIS WHERE ID = %1").arg(id),
                                      database)
                                    .AsString(0) == kCommandDone; },
                   std::chrono::seconds(120));
  }
  static int Errors(int id, const QString& database = {}) {
    return Owner(QStringLiteral("SELECT NBERRORS FROM TAVORO_COMMAND_ANALYSIS WHERE ID = %1").arg(id), database)
        .AsInteger(0);
  }
  // Sections 901 and 902 (their one cable) kept at these temperatures every hour of the stored day.
  static void StoreThermalHistory(double first, double second) {
    Owner("DELETE FROM TAVORO_THERMAL_HISTORY WHERE IDSTUDY = 'N09'");
    QStringList hours;
    for (int hour = 1; hour <= 24; ++hour) hours << QStringLiteral("T%1").arg(hour);
    for (const auto& [execution, temperature] : {std::pair{1, first}, std::pair{2, second}})
      Owner(QStringLiteral("INSERT INTO TAVORO_THERMAL_HISTORY (IDSTUDY, EXECUNO, CABINDEX, PHASEID, %1) VALUES "
                           "('N09', %2, 1, 'ABC', %3)")
                .arg(hours.join(", "))
                .arg(execution)
                .arg(QStringList(24, QString::number(temperature)).join(", ")));
  }
  static double Hour(const QString& table, const QString& column, const QString& where) {
    return Value(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(column, table, where));
  }

  // Network N06, directly buried single cables on feeder F6: section 961 one
  // trefoil, 962 two trefoils of one circuit, 963 two flat sets of one
  // circuit, 964 a trefoil of circuit 1 and, 1.8 m off, a three-core cable of
  // circuit 3 (each trefoil, set or three-core cable a branch of the leg, 200
  // and 150 A before its events, 300 and 250 A after); its events at 14h00: 9861
  // (999), 9862 (1003), 9863 (1001), 9864 (1002 after 9863), 9865 (1004 after
  // 9863), 9866 (1000 after 9861).
  static void SeedTrefoilNetwork() {
    SeedFlatCircuitSection();  // the single-core library cable MV240AL (the seed has the three-core 3C150CU)
    if (Count("SECTION_INT", "IDSTUDY = 'N06'") > 0) return;
    Owner("INSERT INTO SECTION (SECTIONID, FROMID, TOID) VALUES (961, 'T1', 'T2'), (962, 'T2', 'T3'), "
          "(963, 'T3', 'T4'), (964, 'T4', 'T5')");
    Owner("INSERT INTO SECTION_INT (SECTIONID, IDSTUDY, EXECUNO, MAINTENANCE) VALUES (961, 'N06', 1, 0), "
          "(962, 'N06', 2, 0), (963, 'N06', 3, 0), (964, 'N06', 4, 0)");
    Owner("INSERT INTO CONTINGENCY (CONTINGENCYID, NETWORKID, CONTINGENCYTAG) VALUES (60, 'N06', '[BASE-CASE]')");
    Owner("INSERT INTO STUDYHED (IDSTUDY, EXECUNO, EXECUTITLE, MODECALC, INSTTYPE, AMBIENT, RHOS) VALUES "
          "('N06', 1, 'T1 to T2', 3, 3, 25, 1.0), ('N06', 2, 'T2 to T3', 3, 3, 25, 1.0), "
          "('N06', 3, 'T3 to T4', 3, 3, 25, 1.0), ('N06', 4, 'T4 to T5', 3, 3, 25, 1.0)");
    // Trefoils bonded as a triangle, the flat sets flat.
    Owner("INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB, INSTSPEC, BONDING) VALUES ('N06', 1, 'MV240AL', 2, 1), "
          "('N06', 2, 'MV240AL', 2, 1), ('N06', 3, 'MV240AL', 2, 2), ('N06', 4, 'MV240AL', 2, 1), "
          "('N06', 4, '3C150CU', 2, 1)");
    struct Row {
      const char* layout;
      double x;
      int circuit = 1;
      const char* cable = "MV240AL";
    };
    const struct {
      int section, execution;
      const char* from;
      const char* to;
      QList<Row> rows;  // a second set takes branch 2
    } sections[] = {{961, 1, "L1", "L2", {{"t", 0.0}}},
                    {962, 2, "L2", "L3", {{"t", -0.3}, {"t", 0.3}}},
                    {963, 3, "L3", "L4", {{"s", -0.6}, {"s", -0.5}, {"s", -0.4}, {"s", 0.4}, {"s", 0.5}, {"s", 0.6}}},
                    {964, 4, "L4", "L5", {{"t", -0.3}, {"3", 1.5, 3, "3C150CU"}}}};
    for (const auto& section : sections) {
      const int branches = section.rows.size() == 1 ? 1 : 2;
      for (int branch = 1; branch <= branches; ++branch)
        Owner(QStringLiteral("INSERT INTO PRIMARYLF (SECTIONID, CONTINGENCYID, FEEDERID, LEGFROM, LEGTO, NETWORKID, "
                             "AMPS, BRANCHID) VALUES (%1, 60, 'F6', '%2', '%3', 'N06', %4, %5)")
                  .arg(section.section)
                  .arg(section.from, section.to)
                  .arg(branch == 1 ? 200 : 150)
                  .arg(branch));
      for (int row = 0; row < section.rows.size(); ++row)
        Owner(QStringLiteral("INSERT INTO CABLES_INST (IDSTUDY, EXECUNO, CABINDEX, CIRCUIT, IDCAB, LAYOUT, FEEDERID, "
                             "LEGFROM, LEGTO, XL, YL, AMPTEMP, NETWORKID) VALUES ('N06', %1, %2, %3, '%4', '%5', "
                             "'F6', '%6', '%7', %8, 1.0, -1, 'N06')")
                  .arg(section.execution)
                  .arg(row + 1)
                  .arg(section.rows.at(row).circuit)
                  .arg(QLatin1String(section.rows.at(row).cable), QLatin1String(section.rows.at(row).layout),
                       section.from, section.to)
                  .arg(section.rows.at(row).x));
    }
    Owner("INSERT INTO ASSIGN_LOADCURVES (CASEID, NETWORKID, KEYLOAD) VALUES (0, 'N06', 'LC9')");
    Owner("INSERT INTO TAVORO_EVENT (EVENTID, NETWORKID, TIME_OF_EVENT, METHOD, PARENT_EVENTID, POSTMORTEM) VALUES "
          "(9861, 'N06', 50400, 999, 0, 0), (9862, 'N06', 50400, 1003, 0, 0), (9863, 'N06', 50400, 1001, 0, 0), "
          "(9864, 'N06', 50400, 1002, 9863, 0), (9865, 'N06', 50400, 1004, 9863, 0), "
          "(9866, 'N06', 50400, 1000, 9861, 0)");
    for (int event = 9861; event <= 9866; ++event)
      for (const auto& section : sections)
        for (int branch = 1; branch <= (section.rows.size() == 1 ? 1 : 2); ++branch)
          for (const auto& [table, amps] : {std::pair{"TAVORO_PREP", branch == 1 ? 200 : 150},
                                            std::pair{"TAVORO_POSP", branch == 1 ? 300 : 250}})
            Owner(QStringLiteral("INSERT INTO %1 (SECTIONID, FEEDERID, LEGFROM, LEGTO, BRANCHID, EVENTID, AMPS) "
                                 "VALUES (%2, 'F6', '%3', '%4', %5, %6, %7)")
                      .arg(QLatin1String(table))
                      .arg(section.section)
                      .arg(section.from, section.to)
                      .arg(branch)
                      .arg(event)
                      .arg(amps));
  }

  // The cables of an N06 section's rows of the event: CABINDEX and phase of each, as lornw
  // numbers the cables it rates (a trefoil's three one after the other).
  static QString SectionCables(int eventId, int loadType, int execution) {
    return Owner(QStringLiteral("SELECT STRING_AGG(CABINDEX || TRIM(PHASEID), ' ' ORDER BY CABINDEX, PHASEID) FROM "
                                "TR_RPT_MAXTIMETEMP WHERE CASEID = %1 AND LOADTYPEID = %2 AND IDSTUDY = 'N06' AND "
                                "EXECUNO = %3")
                     .arg(eventId)
                     .arg(loadType)
                     .arg(execution))
        .AsString(0);
  }

  // lornw run by hand (the program's batch file) on the deck the solver kept in its work folder
  // for the section's last run, every file but what the engines wrote there: each cable's
  // summary row of TOPT6.TXT in lornw's order, its phase and maximum.
  static QList<QPair<QString, double>> HottestByHand(const std::filesystem::path& kept) {
    static const std::set<std::string> engineFiles = {"TOPT6.TXT", "TRANS.DAT", "TRANS.TAB", "TRANS.WRN", "BASEF.DAT"};
    velcor::testing::ProgramRequest request;
    request.program = "lornw.bat";
    for (const auto& entry : std::filesystem::directory_iterator(kept))
      if (entry.is_regular_file() && !engineFiles.count(entry.path().filename().string()))
        request.copyFiles.push_back(entry.path());
    const velcor::testing::ProgramResult run = velcor::testing::RunProgram(request);
    EXPECT_EQ(run.exitStatus, 0) << run.standardOutput;
    EXPECT_EQ(QString::fromStdString(run.File("TRANS.WRN")).trimmed(), "0");
    // A cable's summary row: number, phase, maximum, its time, emergency temperature, percentage.
    QList<QPair<QString, double>> hottest;
    for (const QString& line : QString::fromStdString(run.File("TOPT6.TXT")).split(QLatin1Char('\n'))) {
      const QStringList fields = line.simplified().split(QLatin1Char(' '));
      bool number = false;
      const int cable = fields.value(0).toInt(&number);
      if (fields.size() == 6 && number && cable == hottest.size() + 1) hottest.append({fields.at(1), fields.at(2).toDouble()});
    }
    return hottest;
  }
};

TEST_F(EventAnalysis, EachSectionGetsItsHoursBeforeAndAfterTheEventItsMaximaAndItsPlaceInTheRanking) {
  PostEvent(9711, 9760, 999, false, QStringLiteral("1.25"));
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(Finished(9711)) << solver.Output();
  const QStringList log = Log(*engine->ParvoTavoroAnalysisErrorLog, 9711);
  // The section without its library cable: one error, its status, no hours; the others solved.
  ASSERT_EQ(Errors(9711), 1) << log.join('\n').toStdString();
  ASSERT_EQ(log.size(), 2);
  EXPECT_EQ(log.at(0), "Event 9760 of network N09, method 999: found 3 section(s).");
  EXPECT_TRUE(log.at(1).startsWith("Section 903 (N09 execution 3), pre-event run: error ")) << log.at(1).toStdString();
  EXPECT_EQ(Count("TR_STATUS", "CASEID = 9760 AND LOADTYPEID = 0 AND TR_OPTION = 6 AND CONTINGID = '[BASE-CASE]' AND "
                               "((EXECUNO IN (1, 2) AND STATUSFLAG = 'SOLVED') OR (EXECUNO = 3 AND STATUSFLAG = 'ERROR'))"),
            3);
  EXPECT_EQ(Count("TAVORO_TR_24HOURS", "EVENTID = 9760 AND EXECUNO = 3"), 0);
  EXPECT_EQ(Count("TAVORO_THERMAL_HISTORY", "IDSTUDY = 'N09' AND EXECUNO = 3"), 0);
  EXPECT_EQ(Count("TAVORO_SECTION_RANKING", "EVENTID = 9760 AND SECTIONID = 903"), 0);
  EXPECT_EQ(Owner("SELECT MESSAGE FROM TAVORO_COMMAND_ANALYSIS WHERE ID = 9711").AsString(0),
            "Event 9760: 3 section(s) analysed, 1 failed.");
  // Each run's input under its load type: the extended-time day under 0, the final run's (where
  // the window reads the event hour, 21h00, and the PNF factor) under 1.
  const QString input = QStringLiteral("SELECT INPUTPARAM FROM TR_INPUT_PARAM WHERE CASEID = 9760 AND TR_OPTION = 6 AND "
                                       "EXECUNO = 1 AND LOADTYPEID = %1");
  EXPECT_EQ(Owner(input.arg(0)).AsString(0), "1,24.0,48.0,1.0,21,1.25,21h00");
  EXPECT_EQ(Owner(input.arg(1)).AsString(0), "1,0.0,23.0,0.5,21,1.25,21h00");

  // Every hour of both days is there, one row per cable.
  const QString section1 = QStringLiteral("IDSTUDY = 'N09' AND EXECUNO = 1 AND CABINDEX = 1");
  const QString section2 = QStringLiteral("IDSTUDY = 'N09' AND EXECUNO = 2 AND CABINDEX = 1");
  EXPECT_EQ(Count("TAVORO_THERMAL_HISTORY", "IDSTUDY = 'N09' AND T1 IS NOT NULL AND T24 IS NOT NULL"), 2);
  EXPECT_EQ(Count("TAVORO_TR_24HOURS", "EVENTID = 9760 AND TSTART IS NOT NULL AND T1 IS NOT NULL AND T24 IS NOT NULL"), 2);
  // Both days follow the load curve the event's case assigns to N09; the event's day starts
  // from the state the reverse ampacity gives its currents (T1, at the event, is TSTART).
  // Section 901 carries twice its pre-event current after the event: every later hour is
  // warmer than the stored day's column, and warmer than 902's with its 300 A.
  const QString after1 = "EVENTID = 9760 AND " + section1;
  EXPECT_EQ(Hour("TAVORO_TR_24HOURS", "T1", after1), Hour("TAVORO_TR_24HOURS", "TSTART", after1));
  for (int hour = 2; hour <= 24; ++hour) {
    const QString column = QStringLiteral("T%1").arg(hour);
    EXPECT_GT(Hour("TAVORO_TR_24HOURS", column, after1), Hour("TAVORO_THERMAL_HISTORY", column, section1) + 5.0)
        << hour;
    EXPECT_GT(Hour("TAVORO_TR_24HOURS", column, after1),
              Hour("TAVORO_TR_24HOURS", column, "EVENTID = 9760 AND " + section2) + 5.0)
        << hour;
  }
  const double hour24 = Hour("TAVORO_TR_24HOURS", "T24", after1);
  EXPECT_GT(Hour("TAVORO_THERMAL_HISTORY", "T24", section1), 25.0);

  // The final run's maxima under load type 1: the hottest hour of the run, against the
  // library's emergency 105 degrees.
  const QString maxima = QStringLiteral("SELECT MAXTEMP FROM TR_RPT_MAXTIMETEMP WHERE CASEID = 9760 AND LOADTYPEID = %1 "
                                        "AND CONTINGID = '[BASE-CASE]' AND ") + section1;
  const double hottest = Value(maxima.arg(1));
  EXPECT_GE(hottest, hour24 - 0.01);
  // Load type 0 holds the extended-time run's own maxima: its day's hottest hour, well below
  // the final run's with its 500 A.
  const double extendedHottest = Value(maxima.arg(0));
  EXPECT_NEAR(extendedHottest,
              Value("SELECT GREATEST(T1, T2, T3, T4, T5, T6, T7, T8, T9, T10, T11, T12, T13, T14, T15, T16, T17, T18, "
                    "T19, T20, T21, T22, T23, T24) FROM TAVORO_THERMAL_HISTORY WHERE " + section1),
              0.5);
  EXPECT_LT(extendedHottest, hottest - 5.0);
  for (const int loadType : {0, 1})
    EXPECT_EQ(Count("TR_RPT_MAXTIMETEMP", QStringLiteral("CASEID = 9760 AND LOADTYPEID = %1 AND MAXETEMP = 105 AND "
                                                         "SECONDARY = 0 AND ABS(PCTOVER_MAXETEMP - 100 * (MAXTEMP - "
                                                         "105) / 105) < 0.01")
                                              .arg(loadType)),
              2)
        << loadType;

  // The reverse ampacity, before the final run: each solved section designed for its
  // extended-time maxima under the event's case and load type 2, read as the window's
  // event view and the not-converged report read it.
  EXPECT_EQ(Count("SS_STATUS_AMP", "CASEID = 9760 AND LOADTYPEID = 2 AND CONTINGID = '[BASE-CASE]' AND "
                                   "STATUSFLAG = 'SOLVED' AND EXECUNO IN (1, 2)"),
            2);
  EXPECT_EQ(Count("SS_RPT_AMP", "CASEID = 9760 AND LOADTYPEID = 2 AND PCTTEMP = 100 AND EXECUNO IN (1, 2)"), 2);
  EXPECT_EQ(Count("SS_STATUS_AMP", "CASEID = 9760 AND EXECUNO = 3"), 0);
  TDBBaseTableSSReportAmpTempForDRun& design = *engine->SSReportAmpTempForDRun;
  ASSERT_TRUE(design.SelectExecutionRows(9760, 2, "N09", 1));
  EXPECT_NEAR(design.GetCondTemp(), extendedHottest, 0.1);
  EXPECT_GT(design.GetAmpacity(), 100.0);
  EXPECT_FALSE(design.SelectNoAmpsExecutions(9760, 2));

  // The ranking: margins and percentages rounded, the hotter section first, as the program lists it.
  EXPECT_EQ(Count("TAVORO_SECTION_RANKING",
                  QStringLiteral("EVENTID = 9760 AND SECTIONID = 901 AND THERMAL_MARGIN = %1 AND PCTOVER = %2")
                      .arg(std::lround(105 - hottest))
                      .arg(std::lround(100 * (hottest - 105) / 105))),
            1);
  TDBBaseTableParvoTavoroSectionRanking& ranking = *engine->ParvoTavoroSectionRanking;
  ASSERT_TRUE(ranking.SelectEventRanking(9760));
  QList<int> order;
  for (; !ranking.Eof(); ranking.MoveBy(1)) order << ranking.GetSectionId();
  EXPECT_EQ(order, (QList<int>{901, 902}));
}

// Section 901 carrying 600 A after the event goes over its 105-degree emergency temperature:
// the rigorous and the continuous approach each store its time over it with the run's maxima,
// which the program's exposure ranking ranks and its section report shows; a cable that stays
// below its emergency temperature has no exposure row.
TEST_F(EventAnalysis, ACableOverItsEmergencyTemperatureHasItsExposureRankedAndReportedForEveryMethod) {
  if (Count("TAVORO_EVENT", "EVENTID = 9763") == 0) {
    Owner("INSERT INTO TAVORO_EVENT (EVENTID, NETWORKID, TIME_OF_EVENT, METHOD, PARENT_EVENTID, POSTMORTEM) VALUES "
          "(9763, 'N09', 50400, 999, 0, 0), (9764, 'N09', 50400, 1003, 0, 0)");
    for (const int event : {9763, 9764}) {
      Owner(QStringLiteral("INSERT INTO TAVORO_PREP (SECTIONID, FEEDERID, LEGFROM, LEGTO, BRANCHID, EVENTID, AMPS) "
                           "VALUES (901, 'F9', 'L1', 'L2', 1, %1, 250)")
                .arg(event));
      Owner(QStringLiteral("INSERT INTO TAVORO_POSP (SECTIONID, FEEDERID, LEGFROM, LEGTO, BRANCHID, EVENTID, AMPS) "
                           "VALUES (901, 'F9', 'L1', 'L2', 1, %1, 600)")
                .arg(event));
    }
  }
  PostEvent(9821, 9763, 999);
  PostEvent(9822, 9764, 1003);
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(Finished(9821) && Finished(9822)) << solver.Output();
  const QString cable1 = QStringLiteral("CONTINGID = '[BASE-CASE]' AND IDSTUDY = 'N09' AND EXECUNO = 1 AND CABINDEX = 1");
  for (const int event : {9763, 9764}) {
    const QString final = QStringLiteral("CASEID = %1 AND LOADTYPEID = 1 AND ").arg(event) + cable1;
    ASSERT_GT(Value("SELECT MAXTEMP - MAXETEMP FROM TR_RPT_MAXTIMETEMP WHERE " + final), 1.0) << event;
    const double exposure = Value("SELECT EXPOSURE_TIME FROM TR_RPT_EXPOSURE_TOT WHERE " + final);
    EXPECT_EQ(Count("TR_RPT_EXPOSURE_TOT", final + " AND EMERGENCY_TEMP = 105 AND SECONDARY = 0"), 1) << event;
    EXPECT_NEAR(exposure, Value("SELECT SUM(TOTAL_TIME) FROM TR_RPT_EXPOSURE_INT WHERE " + final), 1e-6) << event;
    EXPECT_EQ(Count("TR_RPT_EXPOSURE_INT", final + " AND ABS(END_TIME - START_TIME - TOTAL_TIME) < 1e-6"),
              Count("TR_RPT_EXPOSURE_INT", final))
        << event;
    // At least every stored hour after the event that is over 105 degrees, and its step before.
    QStringList over;
    for (int hour = 1; hour <= 24; ++hour) over << QStringLiteral("CASE WHEN T%1 >= 105 THEN 1 ELSE 0 END").arg(hour);
    const double hoursOver = Value(QStringLiteral("SELECT %1 FROM TAVORO_TR_24HOURS WHERE EVENTID = %2 AND IDSTUDY = "
                                                  "'N09' AND EXECUNO = 1 AND CABINDEX = 1")
                                       .arg(over.join(" + "))
                                       .arg(event));
    EXPECT_GT(hoursOver, 0.0) << event;
    EXPECT_GE(exposure, hoursOver) << event;
    // Only cables that reached their emergency temperature have rows.
    EXPECT_EQ(Count("TR_RPT_EXPOSURE_TOT e",
                    QStringLiteral("e.CASEID = %1 AND NOT EXISTS (SELECT 1 FROM TR_RPT_MAXTIMETEMP m WHERE "
                                   "m.CASEID = e.CASEID AND m.LOADTYPEID = e.LOADTYPEID AND m.IDSTUDY = e.IDSTUDY AND "
                                   "m.EXECUNO = e.EXECUNO AND m.CABINDEX = e.CABINDEX AND m.MAXTEMP >= m.MAXETEMP)")
                        .arg(event)),
              0);

    // The program's exposure ranking of the final run (load type 1) ranks the section by that time.
    TDBBaseTableEmergencyTotalTimeReportForOpt6& ranking = *engine->EmergencyTotalTimeReportForOpt6;
    ASSERT_TRUE(ranking.RankSections(event, 1, velcor::network::kBaseCaseTag, 5));
    bool ranked = false;
    for (; !ranking.Eof(); ranking.MoveBy(1))
      if (ranking.GetCaseId() == event && ranking.GetIdStudy() == "N09" && ranking.GetExecuNo() == 1)
        ranked = std::abs(ranking.GetRanking() - exposure) < 1e-6 && ranking.GetEmergencyTempText() == 105;
    EXPECT_TRUE(ranked) << event;

    // The section report's line of the cable ends in that time.
    const velcor::network::TParvoSectionInfo section{QStringLiteral("N09"), 1, 901, QStringLiteral("N09 1")};
    const velcor::network::TParvoStatusSectionInfo record{901, 1, QStringLiteral("N09"), QStringLiteral("1"),
                                                         velcor::network::kBaseCaseTag, 2};
    velcor::network::TDynamicRatingReportEvent dynamicRating;
    dynamicRating.Method = event == 9763 ? 999 : 1003;
    const QStringList report = velcor::network::SectionReportTextLines(
        *engine, {section, record, 15, velcor::network::kBaseCaseTag, QString(), event, 1, dynamicRating});
    const QString time = QString::number(exposure, 'f', 1);
    EXPECT_TRUE(std::any_of(report.begin(), report.end(), [&](const QString& line) {
      const QStringList fields = line.simplified().split(u' ');
      return fields.size() == 7 && (fields.at(0) == "1" || fields.at(0) == "*1") && fields.at(6) == time;
    })) << event << ' ' << report.join('\n').toStdString();
  }
}

// The final run starts where the pre-event day leaves the cable (the window opens it at the
// reverse ampacity of the day's maxima): 901's 200 A before event 9709 (its base case 250 A)
// leave it cooler under the same 500 A after the event than 250 A before 9701 do.
TEST_F(EventAnalysis, ACoolerPreEventDayLeavesTheFinalRunCooler) {
  PostEvent(9801, 9701);
  PostEvent(9802, 9709);
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(Finished(9801) && Finished(9802)) << solver.Output();
  ASSERT_EQ(Errors(9802), 1) << Log(*engine->ParvoTavoroAnalysisErrorLog, 9802).join('\n').toStdString();
  const QString maximum = QStringLiteral("SELECT MAXTEMP FROM TR_RPT_MAXTIMETEMP WHERE CASEID = %1 AND LOADTYPEID = %2 "
                                         "AND IDSTUDY = 'N09' AND EXECUNO = 1 AND CABINDEX = 1");
  EXPECT_LT(Value(maximum.arg(9709).arg(0)), Value(maximum.arg(9701).arg(0)) - 1.0);
  const double afterBaseCasePreload = Value(maximum.arg(9701).arg(1));
  EXPECT_GT(afterBaseCasePreload, 60.0);
  EXPECT_LT(Value(maximum.arg(9709).arg(1)), afterBaseCasePreload - 0.1);
}

// The hand check, on the cascade event's method: section 901's post-event deck
// written as the solver writes it (the event's stored input) and lornw run on
// it by hand in the test's folder give the hottest temperature the solver stored.
TEST_F(EventAnalysis, TheHottestPostEventTemperatureIsLornwsForTheSameDeckRunByHand) {
  PostEvent(9741, 9701, 1000);
  {
    SolverProcess solver("", {});
    ASSERT_TRUE(solver.Serving()) << solver.Output();
    ASSERT_TRUE(Finished(9741)) << solver.Output();
  }
  const QStringList log = Log(*engine->ParvoTavoroAnalysisErrorLog, 9741);
  EXPECT_EQ(log.value(0), "Event 9701 of network N09, method 1000: found 3 section(s).");
  // A cascade event without a parent has no hours for its reverse ampacity: each section
  // that reaches it says so, and its final run is made as the window opens it without one.
  EXPECT_TRUE(log.contains("Section 901 (N09 execution 1), reverse ampacity: error -2. The reverse ampacity of "
                           "method 1000 has no event temperatures to solve for (TAVORO_TR_24HOURS of parent event 0 "
                           "at the event hour)."))
      << log.join('\n').toStdString();
  const QString where = QStringLiteral("CASEID = 9701 AND LOADTYPEID = 1 AND CONTINGID = '[BASE-CASE]' AND "
                                       "IDSTUDY = 'N09' AND EXECUNO = 1 AND TR_OPTION = 6");
  const QString input = Owner("SELECT INPUTPARAM FROM TR_INPUT_PARAM WHERE " + where).AsString(0);
  const double stored = Value("SELECT MAXTEMP FROM TR_RPT_MAXTIMETEMP WHERE CASEID = 9701 AND LOADTYPEID = 1 AND "
                              "IDSTUDY = 'N09' AND EXECUNO = 1 AND CABINDEX = 1");
  EXPECT_EQ(Count("TR_STATUS", "CASEID = 9701 AND LOADTYPEID = 1 AND EXECUNO = 1 AND STATUSFLAG = 'SOLVED'"), 1);
  ASSERT_FALSE(input.isEmpty());

  // The deck writer has data modules of its own: the fixture's go meanwhile.
  engine.reset();
  oracle::FreeOracleDataModules();
  velcor::testing::TempFolder folder("netsolver-event-deck");
  const QString deckFolder = QString::fromStdString(folder.Path().string()) + u'/';
  {
    netsolver::HeadlessSectionDecks decks(
        [](platform::sql::OracleSession& session) {
          ServerDatabases::LogOn(session, databases->Main(), ServerLogin::Solver);
        },
        QStringLiteral("U1"), deckFolder);
    const netsolver::WrittenDeck deck = decks.WriteEvent(
        {9701, 1000, netsolver::EventRunPhase::PostEvent, {901, QStringLiteral("N09"), 1}, input}, deckFolder);
    ASSERT_EQ(deck.errorCode, 0) << deck.errorText.toStdString();
  }
  NetworkServer::SetUp();
  // Items 18 and 19 of the control line: the page's mode of analysis in the event view and the event.
  QFile control(deckFolder + "D1PC.TXT");
  ASSERT_TRUE(control.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromLatin1(control.readLine()).trimmed().endsWith(",1,9701"));

  velcor::testing::ProgramRequest request;
  request.program = "lornw.bat";
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    if (entry.is_regular_file()) request.copyFiles.push_back(entry.path());
  const velcor::testing::ProgramResult run = velcor::testing::RunProgram(request);
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  // Cable 1's summary row: number, phase, maximum, its time, emergency temperature, percentage.
  double byHand = -1.0;
  for (const QString& line : QString::fromStdString(run.File("TOPT6.TXT")).split(QLatin1Char('\n'))) {
    const QStringList fields = line.simplified().split(QLatin1Char(' '));
    if (fields.size() == 6 && fields.at(0) == QLatin1String("1")) byHand = fields.at(2).toDouble();
  }
  EXPECT_GT(byHand, 60.0);
  EXPECT_DOUBLE_EQ(stored, byHand);
}

// The continuous and the rigorous approach on sections of trefoils: every cable is stored
// (the continuous approach's deck once gave lornw one new scale factor per cable-table row, and
// it stopped, "invalid value during read, unit 3") under the number of its row and its phase,
// as the section's steady-state and option-1 rows are (lornw's own numbers 1 2 3 4 5 6 put a
// second trefoil's cables on rows 4 to 6 and a lone cable after a trefoil on row 2 of the
// trefoil's B); its hours with it; and the section report, as the program writes it from the
// rows, lists each cable's maximum and phase as lornw gives them on the deck the solver kept.
TEST_F(EventAnalysis, EachCableOfATrefoilRowIsStoredAndReportedOnItsRowAndPhaseAsLornwGivesIt) {
  SeedTrefoilNetwork();
  velcor::testing::TempFolder work("netsolver-kept-work");
  const std::string workRoot = work.Path().string() + "/";
  const struct {
    int id, eventId, method;
  } jobs[] = {{9871, 9862, 1003}, {9872, 9861, 999}};
  for (const auto& job : jobs) {
    SCOPED_TRACE(job.method);
    PostEvent(job.id, job.eventId, job.method);
    {
      SolverProcess solver("", {}, {"--work-root", workRoot, "--keep-work"});
      ASSERT_TRUE(solver.Serving()) << solver.Output();
      ASSERT_TRUE(Finished(job.id)) << solver.Output();
    }
    const QStringList log = Log(*engine->ParvoTavoroAnalysisErrorLog, job.id);
    EXPECT_EQ(Errors(job.id), 0) << log.join('\n').toStdString();
    EXPECT_EQ(log.value(0).toStdString(),
              QStringLiteral("Event %1 of network N06, method %2: found 4 section(s).").arg(job.eventId).arg(job.method)
                  .toStdString());
    EXPECT_EQ(SectionCables(job.eventId, 1, 1).toStdString(), "1A 1B 1C");
    EXPECT_EQ(SectionCables(job.eventId, 1, 2).toStdString(), "1A 1B 1C 2A 2B 2C");
    // Unlettered flat sets name no sequence: they carry 1, 2, 3.
    EXPECT_EQ(SectionCables(job.eventId, 1, 3).toStdString(), "11 22 33 41 52 63");
    EXPECT_EQ(SectionCables(job.eventId, 1, 4).toStdString(), "1A 1B 1C 2ABC");
    // The hours after the event: one row per cable under the same key, within its maximum.
    EXPECT_EQ(Count("TAVORO_TR_24HOURS h",
                    QStringLiteral("h.EVENTID = %1 AND h.IDSTUDY = 'N06' AND h.T1 IS NOT NULL AND h.T24 IS NOT NULL AND "
                                   "GREATEST(h.T1, h.T6, h.T12, h.T18, h.T24) <= (SELECT m.MAXTEMP + 0.005 FROM "
                                   "TR_RPT_MAXTIMETEMP m WHERE m.CASEID = h.EVENTID AND m.LOADTYPEID = 1 AND "
                                   "m.IDSTUDY = h.IDSTUDY AND m.EXECUNO = h.EXECUNO AND m.CABINDEX = h.CABINDEX AND "
                                   "m.PHASEID = h.PHASEID)")
                        .arg(job.eventId)),
              19);
    for (const int execution : {2, 4}) {
      SCOPED_TRACE(execution);
      // Stored in CABINDEX and phase order, lornw's order of the cables.
      QList<QPair<QString, double>> stored;
      platform::sql::RowSet rows = Owner(QStringLiteral("SELECT PHASEID, MAXTEMP FROM TR_RPT_MAXTIMETEMP WHERE CASEID = "
                                                        "%1 AND LOADTYPEID = 1 AND IDSTUDY = 'N06' AND EXECUNO = %2 "
                                                        "ORDER BY CABINDEX, PHASEID")
                                             .arg(job.eventId)
                                             .arg(execution));
      for (rows.First(); !rows.Eof(); rows.MoveBy(1)) stored.append({rows.AsString(0).trimmed(), rows.AsFloat(1)});
      const QList<QPair<QString, double>> byHand =
          HottestByHand(work.Path() / ("N06 " + std::to_string(execution)));
      EXPECT_EQ(byHand, stored);
      for (const auto& cable : stored) EXPECT_GT(cable.second, 30.0) << cable.first.toStdString();

      // The rigorous approach's final run opens each row at its own reverse ampacity (stored
      // per cable under the row's number): the kept deck's current of each D2PC.TXT line. The
      // k-th stored cable went to row k: 964's three-core cable took the trefoil's current.
      if (job.method == 999) {
        QList<double> designed, written;
        platform::sql::RowSet ampacities =
            Owner(QStringLiteral("SELECT ROUND(AMPACITY::NUMERIC, 2) FROM SS_RPT_AMPTEMP_FOR_AMP WHERE CASEID = 9861 "
                                 "AND LOADTYPEID = 2 AND IDSTUDY = 'N06' AND EXECUNO = %1 ORDER BY CABINDEX, PHASEID")
                      .arg(execution));
        for (ampacities.First(); !ampacities.Eof(); ampacities.MoveBy(1)) designed << ampacities.AsFloat(0);
        QFile positions(QString::fromStdString((work.Path() / ("N06 " + std::to_string(execution)) / "D2PC.TXT").string()));
        ASSERT_TRUE(positions.open(QIODevice::ReadOnly));
        for (const QByteArray& line : positions.readAll().split('\n'))
          if (!line.trimmed().isEmpty()) written << QString::fromLatin1(line).split(u',').value(5).toDouble();
        ASSERT_EQ(written.size(), designed.size());
        for (int line = 0; line < written.size(); ++line) EXPECT_NEAR(written.at(line), designed.at(line), 0.006) << line;
        EXPECT_GT(designed.value(0), 100.0);
      }

      // The program's final simulation report: cable n of its table is lornw's cable n.
      const velcor::network::TParvoSectionInfo section{QStringLiteral("N06"), execution, 960 + execution,
                                                       QStringLiteral("N06")};
      const velcor::network::TParvoStatusSectionInfo record{960 + execution, execution, QStringLiteral("N06"),
                                                           QStringLiteral("1"), velcor::network::kBaseCaseTag, 2};
      velcor::network::TDynamicRatingReportEvent dynamicRating;
      dynamicRating.Method = job.method;
      const QStringList report = velcor::network::SectionReportTextLines(
          *engine, {section, record, 15, velcor::network::kBaseCaseTag, QString(), job.eventId, 1, dynamicRating});
      const qsizetype block = report.indexOf(QStringLiteral("    Results shown for 24 hours following the event:"));
      ASSERT_GE(block, 0) << report.join('\n').toStdString();
      QList<QPair<QString, double>> shown;
      for (const QString& line : report.mid(block)) {
        const QStringList fields = line.simplified().remove(u'*').split(u' ');
        if (fields.size() == 7 && fields.at(0) == QString::number(shown.size() + 1))
          shown.append({fields.at(1), fields.at(2).toDouble()});
      }
      ASSERT_EQ(shown.size(), byHand.size()) << report.join('\n').toStdString();
      for (int n = 0; n < shown.size(); ++n) {
        EXPECT_EQ(shown.at(n).first, byHand.at(n).first) << n + 1;
        EXPECT_NEAR(shown.at(n).second, byHand.at(n).second, 0.05) << n + 1;
      }
    }
  }
}

// The events' other methods on the same sections: every method solves each
// section and stores every cable, the cascade events starting from their
// parent's hours of the same cable.
TEST_F(EventAnalysis, EveryMethodSolvesTrefoilsAndParallelSetsForEachCable) {
  SeedTrefoilNetwork();
  Owner("DELETE FROM TAVORO_THERMAL_HISTORY WHERE IDSTUDY = 'N06'");
  const struct {
    int id, eventId, method;
    bool storedHistoryOnly;
  } jobs[] = {{9881, 9861, 999, false},  {9882, 9863, 1001, true},  {9883, 9863, 1001, false},
              {9884, 9864, 1002, false}, {9885, 9865, 1004, false}, {9886, 9866, 1000, false}};
  for (const auto& job : jobs) PostEvent(job.id, job.eventId, job.method, job.storedHistoryOnly);
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  for (const auto& job : jobs) {
    SCOPED_TRACE(job.id);
    ASSERT_TRUE(Finished(job.id)) << solver.Output();
    EXPECT_EQ(Errors(job.id), 0) << Log(*engine->ParvoTavoroAnalysisErrorLog, job.id).join('\n').toStdString();
    const int loadType = job.storedHistoryOnly ? 0 : 1;
    EXPECT_EQ(SectionCables(job.eventId, loadType, 1).toStdString(), "1A 1B 1C");
    EXPECT_EQ(SectionCables(job.eventId, loadType, 2).toStdString(), "1A 1B 1C 2A 2B 2C");
    EXPECT_EQ(SectionCables(job.eventId, loadType, 3).toStdString(), "11 22 33 41 52 63");
    EXPECT_EQ(SectionCables(job.eventId, loadType, 4).toStdString(), "1A 1B 1C 2ABC");
  }
  EXPECT_EQ(Count("TAVORO_THERMAL_HISTORY", "IDSTUDY = 'N06' AND T15 IS NOT NULL"), 19);
  // The rigorous approach's reverse ampacity designs each cable-table row for the hottest
  // extended-time maximum of its cables: kestw's hottest conductor of a row is at most that,
  // and each circuit (one current) reaches it on one of its rows. (The k-th of lornw's cables
  // went to row k: 964's three-core cable of circuit 3 was designed for the temperature of the
  // trefoil's B.)
  for (const auto& [execution, circuits] : {std::pair{2, 1}, std::pair{4, 2}}) {
    SCOPED_TRACE(execution);
    const QString rows = QStringLiteral(
        "(SELECT CABINDEX, MAX(%1) AS T FROM %2 WHERE CASEID = 9861 AND LOADTYPEID = %3 AND IDSTUDY = 'N06' AND "
        "EXECUNO = %4 GROUP BY CABINDEX)");
    const QString joined =
        rows.arg("CONDTEMP", "SS_RPT_AMPTEMP_FOR_AMP").arg(2).arg(execution) + " d JOIN " +
        rows.arg("MAXTEMP", "TR_RPT_MAXTIMETEMP").arg(0).arg(execution) +
        QStringLiteral(" e ON e.CABINDEX = d.CABINDEX JOIN CABLES_INST c ON c.IDSTUDY = 'N06' AND c.EXECUNO = %1 AND "
                       "c.CABINDEX = d.CABINDEX")
            .arg(execution);
    const std::string shown =
        Owner("SELECT STRING_AGG(d.CABINDEX || ' (circuit ' || c.CIRCUIT || '): ' || d.T || ' for ' || e.T, '; ') FROM " +
              joined)
            .AsString(0)
            .toStdString();
    EXPECT_EQ(Count(joined, "TRUE"), 2) << shown;
    EXPECT_EQ(Count(joined, "d.T > e.T + 0.1"), 0) << shown;
    EXPECT_EQ(Owner("SELECT COUNT(DISTINCT c.CIRCUIT) FROM " + joined + " WHERE ABS(d.T - e.T) < 0.1").AsInteger(0),
              circuits)
        << shown;
  }
  // Each cascade event starts every cable from its parent's hour of that cable.
  for (const auto& [eventId, parent] : {std::pair{9864, 9863}, std::pair{9865, 9863}}) {
    EXPECT_EQ(Count("TAVORO_TR_24HOURS r", QStringLiteral("r.EVENTID = %1 AND r.IDSTUDY = 'N06' AND ABS(r.TSTART - "
                                                          "(SELECT p.T1 FROM TAVORO_TR_24HOURS p WHERE p.EVENTID = %2 "
                                                          "AND p.IDSTUDY = r.IDSTUDY AND p.EXECUNO = r.EXECUNO AND "
                                                          "p.CABINDEX = r.CABINDEX AND p.PHASEID = r.PHASEID)) < 0.001")
                                                 .arg(eventId)
                                                 .arg(parent)),
              19)
        << eventId;
  }
}

// A deck lornw cannot read to its end stops it with its run-time error and
// 20008 in TRANS.WRN (below a network study the unit on the line after it):
// the solver's runs give that code and the program's text for it with the
// engine's own words, as the job logs them and stores the status, where they
// gave "error -1" (or "error 3", the unit). The decks are the solver's, each
// broken as the deck writer once broke it: the continuous approach's new
// scale factors missing, and one D1PC segment more than D10P.TXT has sets.
TEST_F(EventAnalysis, ALornwRunTimeErrorIsLoggedWithItsCode) {
  const QString programFolder =
      QString::fromStdString(velcor::testing::ProgramPath("lornw.bat").parent_path().string());
  velcor::testing::TempFolder work("netsolver-work");
  const QString workRoot = QString::fromStdString(work.Path().string()) + u'/';
  const auto replaceLine = [](const QString& path, int line, const std::function<QString(const QString&)>& change) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    file.close();
    ASSERT_GT(lines.size(), line);
    lines[line] = change(lines.at(line));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.join(QStringLiteral("\r\n")).toLatin1());
  };
  engine.reset();
  oracle::FreeOracleDataModules();
  netsolver::EventSectionOutcome event;
  netsolver::SectionOutcome optionOne;
  {
    netsolver::HeadlessSectionDecks decks(
        [](platform::sql::OracleSession& session) {
          ServerDatabases::LogOn(session, databases->Main(), ServerLogin::Solver);
        },
        QStringLiteral("U1"), workRoot);
    const netsolver::EventSectionRunner events = netsolver::EngineEventSectionRunner(
        workRoot, programFolder, [&](const netsolver::EventSectionRun& run, const QString& folder) {
          const netsolver::WrittenDeck deck = decks.WriteEvent(run, folder);
          // Record 3 without the new scale factors: a factor and a flag.
          replaceLine(folder + "D10P.TXT", 2, [](const QString& line) { return line.section(u',', 0, 1); });
          return deck;
        });
    event = events({9704, 1003, netsolver::EventRunPhase::PostEvent, {901, QStringLiteral("N09"), 1},
                    QStringLiteral("1,24.0,48.0,1.0,14,1.0,14h00")});
    const netsolver::SectionRunner sections = netsolver::EngineSectionRunner(
        workRoot, programFolder, [&](const netsolver::SectionRun& run, const QString& folder) {
          const netsolver::WrittenDeck deck = decks.Write(run, folder);
          // The design line's last value, the option-1 segment count: 2 over one set.
          replaceLine(folder + "D1PC.TXT", 1,
                      [](const QString& line) { return line.left(line.lastIndexOf(u',')) + ",2"; });
          return deck;
        });
    netsolver::SectionRun run;
    run.run = netsolver::RunKind::TransientOption1;
    run.sectionId = 901;
    run.key.caseId = 9301;
    run.key.loadTypeId = 0;
    run.key.contingencyTag = kBaseCaseTag;
    run.key.studyId = QStringLiteral("N09");
    run.key.executionNumber = 1;
    run.key.transientParameters = QStringLiteral("1,1.0");
    optionOne = sections(run);
  }
  NetworkServer::SetUp();
  EXPECT_EQ(event.errorCode, 20008) << event.errorText.toStdString();
  const QString eventLine = netsolver::RunErrorLine("Section 901 (N09 execution 1), post-event run", event.errorCode,
                                                    event.errorText);
  EXPECT_TRUE(eventLine.startsWith("Section 901 (N09 execution 1), post-event run: error 20008. ERROR! SYSTEM ERROR IN "
                                   "FILE UNIT 3 Run-time error: invalid value during read, unit 3, file "))
      << eventLine.toStdString();
  EXPECT_TRUE(event.cables.empty());
  EXPECT_EQ(optionOne.errorCode, 20008) << optionOne.errorText.toStdString();
  const QString optionOneLine = netsolver::RunErrorLine("N09 section 1 (transient option 1, [BASE-CASE])",
                                                        optionOne.errorCode, optionOne.errorText);
  EXPECT_TRUE(optionOneLine.startsWith("N09 section 1 (transient option 1, [BASE-CASE]): error 20008. ERROR! SYSTEM "
                                       "ERROR IN FILE UNIT"))
      << optionOneLine.toStdString();
  EXPECT_TRUE(optionOneLine.contains("Run-time error: end of file during read, unit 3, file "))
      << optionOneLine.toStdString();
  EXPECT_TRUE(optionOne.results.cables.empty());
}

// What cannot be analysed is one logged error with nothing written for the event.
TEST_F(EventAnalysis, AnUnknownEventANetworkWithoutSectionsAnOrphanCascadeOrAFlowsRequestIsOneErrorAndNothingWritten) {
  struct Refused {
    int id;
    int eventId;
    int method;
    const char* text;
  };
  const Refused cases[] = {
      {9721, 9799, 999, "Event 9799 is not recorded on this database."},
      {9722, 9702, 999, "Network N98 of event 9702 has no sections on this database."},
      {9723, 9708, 1004, "Event 9708 is a cascade event (method 1004) whose parent event 0 is not recorded on this "
                         "database."},
      {9724, 9708, 0, "The command asks no simulation of event 9708 (a post-event flows request): this solver does not "
                      "compute load flows."},
  };
  for (const Refused& c : cases) PostEvent(c.id, c.eventId, c.method);
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(Finished(c.id)) << solver.Output();
    EXPECT_EQ(Errors(c.id), 1);
    EXPECT_EQ(Log(*engine->ParvoTavoroAnalysisErrorLog, c.id), QStringList{c.text});
  }
  EXPECT_EQ(Count("TR_STATUS", "CASEID IN (9702, 9708, 9799)"), 0);
  EXPECT_EQ(Count("TAVORO_SECTION_RANKING", "EVENTID IN (9702, 9708, 9799)"), 0);
}

// The stored-thermal and continuous approaches, posted as the program posts
// them and taken in turn by one solver: an event that starts from stored hours
// it lacks has each section's error name them; the stored thermal history
// alone writes the day and nothing of the event; each event's hours start
// from the temperatures its method starts from (event 9705 at 14h00, its
// cascade events 9706 and 9707 at the same hour, so in the parent's first column).
TEST_F(EventAnalysis, EachMethodWritesItsHoursFromItsStartOrNamesTheStoredHoursItLacks) {
  Owner("DELETE FROM TAVORO_THERMAL_HISTORY WHERE IDSTUDY = 'N09'");
  Owner("DELETE FROM TAVORO_TR_24HOURS WHERE EVENTID IN (9704, 9705, 9706, 9707)");
  const QString noHistory = "has no stored thermal history at the event hour (T15 of TAVORO_THERMAL_HISTORY): "
                            "solve its stored thermal history first.";
  const QString noParentHours = "has no 24-hour temperatures of its parent event 9705 at the event hour (T1 of "
                                "TAVORO_TR_24HOURS): analyse the parent event first.";
  const struct {
    int id;
    int eventId;
    int method;
    bool storedHistoryOnly;
    QStringList failures;  // the log's lines after the first
  } jobs[] = {
      {9751, 9705, 1001, false, {"Section 901 (N09 execution 1) " + noHistory, "Section 902 (N09 execution 2) " + noHistory,
                                 "Section 903 (N09 execution 3) " + noHistory}},
      {9752, 9706, 1002, false, {"Section 901 (N09 execution 1) " + noParentHours,
                                 "Section 902 (N09 execution 2) " + noParentHours,
                                 "Section 903 (N09 execution 3) " + noParentHours}},
      {9753, 9705, 1001, true, {"Section 903 (N09 execution 3), pre-event run: error "}},
      {9754, 9705, 1001, false, {"Section 903 (N09 execution 3) " + noHistory}},
      {9755, 9706, 1002, false, {"Section 903 (N09 execution 3) " + noParentHours}},
      {9756, 9707, 1004, false, {"Section 903 (N09 execution 3) " + noParentHours}},
      {9757, 9704, 1003, false, {"Section 903 (N09 execution 3), post-event run: error "}},
  };
  for (const auto& job : jobs) PostEvent(job.id, job.eventId, job.method, job.storedHistoryOnly);
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  for (const auto& job : jobs) {
    SCOPED_TRACE(job.id);
    ASSERT_TRUE(Finished(job.id)) << solver.Output();
    const QStringList log = Log(*engine->ParvoTavoroAnalysisErrorLog, job.id);
    EXPECT_EQ(Errors(job.id), job.failures.size()) << log.join('\n').toStdString();
    ASSERT_EQ(log.size(), job.failures.size() + 1) << log.join('\n').toStdString();
    EXPECT_EQ(log.at(0), QStringLiteral("Event %1 of network N09, method %2: found 3 section(s).")
                             .arg(job.eventId)
                             .arg(job.method));
    for (int i = 0; i < job.failures.size(); ++i) EXPECT_TRUE(log.at(i + 1).startsWith(job.failures.at(i))) << log.at(i + 1).toStdString();
  }

  // The stored day of the sections that solved it, kept by the events after it, and its run's
  // status and input under load type 0, where the window's kind 16 reads them.
  EXPECT_EQ(Count("TAVORO_THERMAL_HISTORY", "IDSTUDY = 'N09' AND EXECUNO IN (1, 2) AND T1 > 25 AND T24 > 25"), 2);
  EXPECT_EQ(Count("TR_STATUS", "CASEID = 9705 AND LOADTYPEID = 0 AND TR_OPTION = 6 AND ((EXECUNO IN (1, 2) AND "
                               "STATUSFLAG = 'SOLVED') OR (EXECUNO = 3 AND STATUSFLAG = 'ERROR'))"),
            3);
  EXPECT_EQ(Count("TR_INPUT_PARAM", "CASEID = 9705 AND LOADTYPEID = 0 AND EXECUNO IN (1, 2) AND "
                                    "INPUTPARAM = '1,24.0,48.0,1.0,14,1.0,14h00'"),
            2);
  // The stored-thermal events' reverse ampacities solve for the stored hour they start from.
  for (const int eventId : {9705, 9706}) {
    TDBBaseTableSSReportAmpTempForDRun& design = *engine->SSReportAmpTempForDRun;
    ASSERT_TRUE(design.SelectExecutionRows(eventId, 2, "N09", 1)) << eventId;
    EXPECT_NEAR(design.GetCondTemp(),
                Hour("TAVORO_TR_24HOURS", "TSTART", QStringLiteral("EVENTID = %1 AND EXECUNO = 1").arg(eventId)), 0.1)
        << eventId;
  }
  EXPECT_EQ(Count("SS_STATUS_AMP", "CASEID IN (9704, 9707)"), 0);
  EXPECT_EQ(Count("TAVORO_THERMAL_HISTORY", "IDSTUDY = 'N09' AND EXECUNO = 3"), 0);
  // Each event: a full day after it for sections 901 and 902, solved under the event's case,
  // with the window's input of its range (the continuous approach's is the extended day).
  const struct {
    int eventId;
    const char* input;
    const char* start;  // where TSTART comes from
  } events[] = {
      {9705, "1,0.0,23.0,0.5,14,1.0,14h00", "(SELECT h.T15 FROM TAVORO_THERMAL_HISTORY h WHERE h.IDSTUDY = r.IDSTUDY AND "
                                            "h.EXECUNO = r.EXECUNO AND h.CABINDEX = r.CABINDEX)"},
      {9706, "1,0.0,23.0,0.5,14,1.0,14h00", "(SELECT p.T1 FROM TAVORO_TR_24HOURS p WHERE p.EVENTID = 9705 AND "
                                            "p.EXECUNO = r.EXECUNO AND p.CABINDEX = r.CABINDEX)"},
      {9707, "1,0.0,23.0,0.5,14,1.0,14h00", "(SELECT p.T1 FROM TAVORO_TR_24HOURS p WHERE p.EVENTID = 9705 AND "
                                            "p.EXECUNO = r.EXECUNO AND p.CABINDEX = r.CABINDEX)"},
      {9704, "1,24.0,48.0,1.0,14,1.0,14h00", "r.T1"},
  };
  for (const auto& e : events) {
    SCOPED_TRACE(e.eventId);
    EXPECT_EQ(Count("TAVORO_TR_24HOURS r", QStringLiteral("r.EVENTID = %1 AND r.EXECUNO IN (1, 2) AND r.T1 > 25 AND "
                                                          "r.T24 > 25 AND ABS(r.TSTART - %2) < 0.001")
                                                 .arg(e.eventId)
                                                 .arg(e.start)),
              2);
    EXPECT_EQ(Count("TR_STATUS", QStringLiteral("CASEID = %1 AND LOADTYPEID = 1 AND TR_OPTION = 6 AND "
                                                "STATUSFLAG = 'SOLVED' AND EXECUNO IN (1, 2)")
                                     .arg(e.eventId)),
              2);
    EXPECT_EQ(Count("TR_INPUT_PARAM", QStringLiteral("CASEID = %1 AND LOADTYPEID = 1 AND EXECUNO = 1 AND INPUTPARAM = '%2'")
                                          .arg(e.eventId)
                                          .arg(e.input)),
              1);
    EXPECT_EQ(Count("TAVORO_SECTION_RANKING", QStringLiteral("EVENTID = %1").arg(e.eventId)), 2);
  }
  // Section 901 carries twice its pre-event current after the event: the continuous
  // approach's day warms from the state its pre-event day left.
  EXPECT_GT(Hour("TAVORO_TR_24HOURS", "T24", "EVENTID = 9704 AND EXECUNO = 1"),
            Hour("TAVORO_TR_24HOURS", "TSTART", "EVENTID = 9704 AND EXECUNO = 1") + 5.0);
}

// The post-mortem road of an event: the load event copies it with what its
// analysis there reads (a cascade event's parent and the parent's 24 hours,
// the network's stored thermal history, load curve and defaults), a solver
// serving the post-mortem database analyses it there, and the program,
// switched to that database as after a load, reads the results: the sections
// with their library cable solved from where the method starts, none refused
// for its load curves or for a missing parent; the third (its cable not in
// the library) lacks those temperatures. The parent is analysed there last,
// from the copied history, once its cascade events have read its hours.
TEST_F(EventAnalysis, EventsLoadedIntoThePostmortemDatabaseAreAnalysedThereFromWhereTheirMethodStarts) {
  Owner("DELETE FROM TAVORO_THERMAL_HISTORY WHERE IDSTUDY = 'N09'");
  Owner("DELETE FROM TAVORO_TR_24HOURS WHERE EVENTID IN (9705, 9706, 9707)");
  const QString postmortem = databases->Synchronise();
  // The post-mortem logon typed in the program: a solver login other than the solver's own.
  const QString login = qEnvironmentVariable("VELCOR_PG_SOLVER2_LOGIN");
  const QString parentHour = QStringLiteral("SELECT T1 FROM TAVORO_TR_24HOURS WHERE EVENTID = 9705 AND EXECUNO = %1");
  const QString storedHour = QStringLiteral("SELECT T15 FROM TAVORO_THERMAL_HISTORY WHERE IDSTUDY = 'N09' AND EXECUNO = %1");  // 14h00
  struct {
    int eventId;
    int method;
    int analysisId;
    QString missing;  // what section 903 lacks
    QString start;    // where TSTART comes from (%1 the execution)
    std::map<int, double> starts;
  } events[] = {
      {9706, 1002, 9765, "has no 24-hour temperatures of its parent event 9705", parentHour, {}},
      {9707, 1004, 9766, "has no 24-hour temperatures of its parent event 9705", parentHour, {}},
      {9705, 1001, 9769, "has no stored thermal history at the event hour", storedHour, {}},
  };
  {
    SolverProcess main("", {});
    ASSERT_TRUE(main.Serving()) << main.Output();
    // The parent analysed on the main database: its stored day, then its 24 hours.
    PostEvent(9767, 9705, 1001, true);
    PostEvent(9768, 9705, 1001);
    ASSERT_TRUE(Finished(9767) && Finished(9768)) << main.Output();
    TDBBaseTableParvoTavoroCommandLoadEvent& load = *engine->ParvoTavoroCommandLoadEvent;
    for (auto& event : events) {
      const qint64 loaded = PostCommand(load, [&](TDBBaseTableParvoCommand& table, qint64) {
        auto& request = static_cast<TDBBaseTableParvoTavoroCommandLoadEvent&>(table);
        request.SetEventId(event.eventId);
        request.SetOracleUser(login);
        request.SetOraclePassword(qEnvironmentVariable("VELCOR_PG_SOLVER2_PASSWORD"));
        request.SetOracleHostString(QStringLiteral("velcor_destination"));
      });
      ASSERT_TRUE(WaitFor([&] { return Done(load, loaded); }, std::chrono::seconds(60))) << main.Output();
      ASSERT_TRUE(load.FindCommand(loaded));
      ASSERT_EQ(load.GetNbErrors(), 0) << Log(*engine->ParvoTavoroLoadEventErrorLog, loaded).join('|').toStdString();
      for (const int execution : {1, 2}) event.starts[execution] = Value(event.start.arg(execution));
      ASSERT_GT(event.starts.at(1), 25.0);
    }
  }
  for (const auto& event : events)
    PostEvent(event.analysisId, event.eventId, event.method, false, QStringLiteral("1.0"), postmortem);
  const std::string mainDatabase = SolverProcess::main_;
  SolverProcess::main_ = postmortem.toStdString();
  SolverProcess there("", {});
  SolverProcess::main_ = mainDatabase;
  ASSERT_TRUE(there.Serving()) << there.Output();
  for (const auto& event : events) ASSERT_TRUE(Finished(event.analysisId, postmortem)) << there.Output();

  // The program's main session switched to the post-mortem database, as after the load.
  platform::sql::OracleSession& session = oracle::OracleDataModule->MainSession;
  session.LogOff();
  ServerDatabases::LogOn(session, postmortem, ServerLogin::Solver);
  for (const auto& event : events) {
    SCOPED_TRACE(event.eventId);
    const QStringList log = Log(*engine->ParvoTavoroAnalysisErrorLog, event.analysisId);
    ASSERT_EQ(log.size(), 2) << log.join('\n').toStdString();
    EXPECT_EQ(log.at(0), QStringLiteral("Event %1 of network N09, method %2: found 3 section(s).")
                             .arg(event.eventId)
                             .arg(event.method));
    EXPECT_TRUE(log.at(1).startsWith("Section 903 (N09 execution 3) " + event.missing)) << log.at(1).toStdString();
    EXPECT_EQ(Errors(event.analysisId, postmortem), 1);
    TDBBaseTableParvoTavoro24Hrs& hours = *engine->ParvoTavoro24Hrs;
    for (const int execution : {1, 2}) {
      ASSERT_TRUE(hours.SelectEventExecution(event.eventId, QStringLiteral("N09"), execution)) << execution;
      EXPECT_NEAR(hours.GetTStart(), event.starts.at(execution), 0.001) << execution;
      EXPECT_GT(hours.GetT(24), 25.0) << execution;
    }
    TDBBaseTableParvoTavoroSectionRanking& ranking = *engine->ParvoTavoroSectionRanking;
    ASSERT_TRUE(ranking.SelectEventRanking(event.eventId));
    QList<int> ranked;
    for (; !ranking.Eof(); ranking.MoveBy(1)) ranked << ranking.GetSectionId();
    EXPECT_EQ(ranked, (QList<int>{901, 902}));
  }
}

// A day of six long steps (2 to 6 hours) as the network's load curve: the event decks write
// its steps from the event hour as the transient decks write a curve, so the rigorous and the
// continuous approaches solve each section with its library cable, and the job's last word
// counts the one that failed.
TEST_F(EventAnalysis, ALoadCurveOfLongStepsIsSolvedFromTheEventHour) {
  const double hours[] = {2, 3, 4, 5, 6, 4};
  const double values[] = {0.6, 0.8, 1.0, 0.9, 0.7, 0.5};
  QStringList columns, points;
  for (int n = 0; n < 24; ++n) {
    columns << QStringLiteral("T%1, I%1").arg(n);
    points << (n < 6 ? QStringLiteral("%1, %2").arg(hours[n]).arg(values[n]) : QStringLiteral("0, 0"));
  }
  Owner("INSERT INTO LOADWIN (KEYLOAD, TITLE, BASEAMPS, TAG) VALUES ('LC3', 'Six steps', 350, 'F')");
  Owner("INSERT INTO DAYWIN (KEYLOAD, KEYSHAPE, SF, ORDER_NO, TAG) VALUES ('LC3', 'SH3', 1, '0', 'F')");
  Owner(QStringLiteral("INSERT INTO SHAPEWIN (KEYSHAPE, TITLE, %1, SHAPETYPE, LOADFACT, TAG) VALUES ('SH3', 'Six steps', "
                       "%2, 1, 0.75, 'F')")
            .arg(columns.join(", "), points.join(", ")));
  struct Restore {
    ~Restore() { Owner("UPDATE ASSIGN_LOADCURVES SET KEYLOAD = 'LC9' WHERE CASEID = 0 AND NETWORKID = 'N09'"); }
  } restore;
  Owner("UPDATE ASSIGN_LOADCURVES SET KEYLOAD = 'LC3' WHERE CASEID = 0 AND NETWORKID = 'N09'");
  PostEvent(9771, 9701);
  PostEvent(9772, 9704, 1003);
  // The continuous approach asked a reverse ampacity it has none of: said, counted, the rest solved.
  Owner("UPDATE TAVORO_COMMAND_ANALYSIS SET CALC_REVERSE_AMPACITY = 1 WHERE ID = 9772");
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  for (const auto& [id, eventId] : {std::pair{9771, 9701}, std::pair{9772, 9704}}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(Finished(id)) << solver.Output();
    const QStringList log = Log(*engine->ParvoTavoroAnalysisErrorLog, id);
    EXPECT_EQ(Errors(id), id == 9772 ? 2 : 1) << log.join('\n').toStdString();
    if (id == 9772) {
      EXPECT_EQ(log.value(1), "The command asks a reverse ampacity of event 9704 with method 1003, which has no event "
                              "temperatures to solve it for: no reverse ampacity is computed.");
    }
    EXPECT_EQ(Owner(QStringLiteral("SELECT MESSAGE FROM TAVORO_COMMAND_ANALYSIS WHERE ID = %1").arg(id)).AsString(0),
              QStringLiteral("Event %1: 3 section(s) analysed, 1 failed.").arg(eventId));
    EXPECT_EQ(Count("TR_STATUS", QStringLiteral("CASEID = %1 AND LOADTYPEID = 1 AND STATUSFLAG = 'SOLVED' AND "
                                                "EXECUNO IN (1, 2)")
                                     .arg(eventId)),
              2);
    // The curve's value at the event hour is its step's (1.0 from 5h to 9h, 0.9 to 14h, 0.7
    // to 20h): 901's 500 A after the event heat it well above 902's 300 A.
    const QString maximum = QStringLiteral("SELECT MAXTEMP FROM TR_RPT_MAXTIMETEMP WHERE CASEID = %1 AND LOADTYPEID = 1 "
                                           "AND EXECUNO = %2");
    EXPECT_GT(Value(maximum.arg(eventId).arg(1)), Value(maximum.arg(eventId).arg(2)) + 10.0);
  }
}

// The stored thermal history is a day of clock hours (Tn at hour n - 1) whatever the event
// hour: under N09's curve (0.5 to 8h, 1.0 to 20h, then 0.7) the coolest hour ends the night
// and the warmest the day, for an event at 14h00 as at 02h00.
TEST_F(EventAnalysis, TheStoredThermalHistoryIsADayOfClockHoursWhateverTheEventHour) {
  QStringList hours;
  for (int hour = 1; hour <= 24; ++hour) hours << QStringLiteral("T%1").arg(hour);
  const auto extremes = [&](int commandId, int eventId) {
    PostEvent(commandId, eventId);
    SolverProcess solver("", {});
    EXPECT_TRUE(solver.Serving()) << solver.Output();
    EXPECT_TRUE(Finished(commandId)) << solver.Output();
    const platform::sql::RowSet day = Owner("SELECT " + hours.join(", ") +
                                            " FROM TAVORO_THERMAL_HISTORY WHERE IDSTUDY = 'N09' AND EXECUNO = 1");
    int coolest = 1, warmest = 1;
    for (int hour = 1; hour <= 24; ++hour) {
      const double t = day.Value(hour - 1).toDouble();
      if (t < day.Value(coolest - 1).toDouble()) coolest = hour;
      if (t > day.Value(warmest - 1).toDouble()) warmest = hour;
    }
    return std::pair{coolest, warmest};
  };
  const auto [coolest14, warmest14] = extremes(9781, 9701);
  const auto [coolest02, warmest02] = extremes(9782, 9761);
  EXPECT_EQ(coolest02, coolest14);
  EXPECT_EQ(warmest02, warmest14);
  EXPECT_GE(coolest14, 8);
  EXPECT_LE(coolest14, 11);
  EXPECT_GE(warmest14, 20);
  EXPECT_LE(warmest14, 22);
}

// A reverse ampacity that does not converge: section 901's stored hour is below the soil's
// temperature, so kestw leaves its cable at 1 A, which the not-converged report reads; 902
// solves. Both final runs are made as the window opens them (901's at 1 A fails there too).
TEST_F(EventAnalysis, AReverseAmpacityThatDoesNotConvergeIsListedAsTheReportReadsIt) {
  StoreThermalHistory(5, 45);
  PostEvent(9791, 9762, 1001);
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(Finished(9791)) << solver.Output();
  const QStringList log = Log(*engine->ParvoTavoroAnalysisErrorLog, 9791);
  EXPECT_TRUE(log.contains("Section 901 (N09 execution 1), reverse ampacity: not converged (cable 1 at 1 A)."))
      << log.join('\n').toStdString();
  TDBBaseTableSSReportAmpTempForDRun& design = *engine->SSReportAmpTempForDRun;
  ASSERT_TRUE(design.SelectNoAmpsExecutions(9762, 2));
  QList<int> listed;
  for (; !design.Eof(); design.MoveBy(1)) listed << design.GetExecuNo();
  EXPECT_EQ(listed, QList<int>{1});
  ASSERT_TRUE(design.SelectExecutionRows(9762, 2, "N09", 2));
  EXPECT_NEAR(design.GetCondTemp(), 45.0, 0.1);
  EXPECT_GT(design.GetAmpacity(), 100.0);
  EXPECT_EQ(Count("TR_STATUS", "CASEID = 9762 AND LOADTYPEID = 1 AND STATUSFLAG = 'SOLVED' AND EXECUNO = 2"), 1)
      << log.join('\n').toStdString();
  EXPECT_EQ(Count("TR_STATUS", "CASEID = 9762 AND LOADTYPEID = 1 AND EXECUNO = 1"), 1);
}

// An overloaded section: 901's stored hour is 330 degrees, above its conductor's
// short-circuit limit, so no short-circuit current of the reverse ampacity's
// deck can be computed. kestw marks those figures not computable and the
// reverse ampacity is stored; the job ends without an error (903, whose cable
// the library lacks, is left out of the network meanwhile).
TEST_F(EventAnalysis, AnOverloadedSectionsReverseAmpacityIsKeptWithoutItsShortCircuitFigures) {
  struct Restore {
    ~Restore() { Owner("UPDATE SECTION_INT SET IDSTUDY = 'N09' WHERE SECTIONID = 903"); }
  } restore;
  Owner("UPDATE SECTION_INT SET IDSTUDY = 'N99' WHERE SECTIONID = 903");
  Owner("INSERT INTO TAVORO_EVENT (EVENTID, NETWORKID, TIME_OF_EVENT, METHOD, PARENT_EVENTID, POSTMORTEM) SELECT 9763, "
        "'N09', 50400, 1001, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM TAVORO_EVENT WHERE EVENTID = 9763)");
  StoreThermalHistory(330, 45);
  PostEvent(9792, 9763, 1001);
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(Finished(9792)) << solver.Output();
  const QStringList log = Log(*engine->ParvoTavoroAnalysisErrorLog, 9792);
  EXPECT_EQ(Errors(9792), 0) << log.join('\n').toStdString();
  EXPECT_EQ(Owner("SELECT MESSAGE FROM TAVORO_COMMAND_ANALYSIS WHERE ID = 9792").AsString(0).toStdString(),
            "Event 9763: 2 section(s) analysed.");
  EXPECT_EQ(Count("SS_STATUS_AMP", "CASEID = 9763 AND LOADTYPEID = 2 AND EXECUNO = 1 AND STATUSFLAG = 'SOLVED'"), 1)
      << log.join('\n').toStdString();
  TDBBaseTableSSReportAmpTempForDRun& design = *engine->SSReportAmpTempForDRun;
  ASSERT_TRUE(design.SelectExecutionRows(9763, 2, "N09", 1));
  EXPECT_NEAR(design.GetCondTemp(), 330.0, 0.5);
  EXPECT_GT(design.GetAmpacity(), 300.0);
  EXPECT_FALSE(design.SelectNoAmpsExecutions(9763, 2));
}

// A stop request ends the analysis before its next run: a section is written
// whole or not at all, the later ones are never started. The first section's
// pre-event rows wait on a lock of their table until the stop is posted, so the
// engines' speed cannot carry the job past it.
TEST_F(EventAnalysis, AStopRequestEndsTheAnalysisBeforeItsNextRun) {
  platform::sql::OracleSession holder;
  ServerDatabases::LogOn(holder, databases->Main());
  holder.Execute(QStringLiteral("LOCK TABLE TAVORO_THERMAL_HISTORY IN EXCLUSIVE MODE"), {});
  PostEvent(9731, 9703);
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(WaitFor([&] {
    return Count("TAVORO_COMMAND_ANALYSIS", "ID = 9731 AND MESSAGE LIKE 'Section 1 of 3: 901 (N09 execution 1), %'") > 0;
  })) << solver.Output();
  EXPECT_EQ(Count("TAVORO_COMMAND_ANALYSIS", "ID = 9731 AND STATUS = 'ENGINE' AND "
                                             "ENGINE_MESSAGE LIKE 'kestw and lornw: pre-event temperatures of section 901'"),
            1);
  Owner("UPDATE TAVORO_COMMAND_ANALYSIS SET CANCEL = 1 WHERE ID = 9731");
  holder.Commit();
  ASSERT_TRUE(Finished(9731)) << solver.Output();
  EXPECT_EQ(Log(*engine->ParvoTavoroAnalysisErrorLog, 9731).last(), "Stopped at the user's request.");
  EXPECT_EQ(Errors(9731), 0);
  EXPECT_EQ(Count("TR_STATUS", "CASEID = 9703 AND EXECUNO = 3"), 0);
}

class ServerRights : public NetSolver {
 protected:
  // A program login's session deletes as the program's do, through the server's function.
  static void LogOn(platform::sql::OracleSession& session, ServerLogin login) {
    ServerDatabases::LogOn(session, databases->Main(), login);
    if (login != ServerLogin::Solver && login != ServerLogin::Solver2)
      session.SetDeleteFunction(QString::fromLatin1(velcor::oracle::kDeleteRowsFunction));
  }
  // Whether the login may run the statement (committed when it may).
  bool May(ServerLogin login, const QString& statement) {
    platform::sql::OracleSession session;
    LogOn(session, login);
    try {
      session.Execute(statement, {});
      session.Commit();
      return true;
    } catch (const platform::sql::SqlError&) {
      return false;
    }
  }
  // The rows the login's statement changed (0 for rows it may not touch).
  int Changed(ServerLogin login, const QString& statement) {
    platform::sql::OracleSession session;
    LogOn(session, login);
    int rows = -1;
    const platform::sql::RowSet answer = session.Execute(statement, {}, &rows);
    session.Commit();
    // A delete through the function answers how many rows it deleted.
    return answer.FieldCount() == 1 && answer.RecordCount() == 1 ? answer.AsInteger(0) : rows;
  }
  // An analysis of section 101 posted as the program posts it, then run by a
  // solver that logs one line: the job's id once it is done.
  qint64 PostedAndRun() {
    const qint64 id = PostCommand(*engine->ParvoCommandAnalysis, [this](TDBBaseTableParvoCommand&, qint64 commandId) {
      TDBBaseTableParvoAnalysisSection& sections = *engine->ParvoAnalysisSection;
      sections.Append();
      sections.SetCommandId(commandId);
      sections.SetSectionId(101);
      sections.SetContingencyId(0);
      ASSERT_TRUE(sections.Post());
    });
    SolverProcess solver("[COMMAND_ANALYSIS]\nlog taken\n", {});
    EXPECT_TRUE(solver.Serving()) << solver.Output();
    EXPECT_TRUE(WaitFor([&] { return Done(*engine->ParvoCommandAnalysis, id); })) << solver.Output();
    return id;
  }
};

TEST_F(ServerRights, ResultsAreWrittenByTheSolverAloneAndAProgramLoginOnlyResetsOrDeletesThem) {
  const QString key = "(9201, 2, '[BASE-CASE]', 'N01', 1";
  Owner("INSERT INTO SS_RPT_AMPTEMP_FOR_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, PHASEID, "
        "AMPACITY) VALUES " + key + ", 1, 'A', 400)");
  Owner("INSERT INTO SS_STATUS_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, STATUSFLAG, ERRCODE) "
        "VALUES " + key + ", 1700000000, 'SOLVED', '0')");
  for (ServerLogin login : {ServerLogin::User, ServerLogin::Admin}) {
    SCOPED_TRACE(static_cast<int>(login));
    EXPECT_FALSE(May(login, "UPDATE SS_RPT_AMPTEMP_FOR_TEMP SET AMPACITY = 9999 WHERE CASEID = 9201"));
    EXPECT_FALSE(May(login, "INSERT INTO SS_STATUS_TEMP (CASEID, STATUSFLAG) VALUES (9202, 'SOLVED')"));
    EXPECT_FALSE(May(login, "UPDATE SS_STATUS_TEMP SET STATUSFLAG = 'SOLVED' WHERE CASEID = 9201"));
    EXPECT_FALSE(May(login, "UPDATE SS_STATUS_TEMP SET CASEID = -1 WHERE CASEID = 9201"));
    EXPECT_FALSE(May(login, "DELETE FROM SS_RPT_TEMP WHERE CASEID = 9201"));
  }
  EXPECT_EQ(Owner("SELECT AMPACITY FROM SS_RPT_AMPTEMP_FOR_TEMP WHERE CASEID = 9201").AsFloat(0), 400.0);
  // What the program does: a reset, then the cleaning of the case.
  EXPECT_TRUE(May(ServerLogin::User2, "UPDATE SS_STATUS_TEMP SET TIMESTAMP = 0, STATUSFLAG = 'Ready', ERRCODE = '0' "
                                      "WHERE CASEID = 9201"));
  EXPECT_TRUE(May(ServerLogin::User2, "DELETE FROM SS_RPT_AMPTEMP_FOR_TEMP WHERE CASEID = 9201"));
  EXPECT_TRUE(May(ServerLogin::Solver2, "INSERT INTO SS_RPT_AMPTEMP_FOR_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, "
                                        "EXECUNO, CABINDEX, PHASEID) VALUES " + key + ", 1, 'A')"));
  // One row per natural key.
  EXPECT_FALSE(May(ServerLogin::Solver, "INSERT INTO SS_RPT_AMPTEMP_FOR_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, "
                                        "EXECUNO, CABINDEX, PHASEID) VALUES " + key + ", 1, 'A')"));
}

// An event's analysis rows are the solver's: a program login of either role
// only reads them, a second solver login writes them.
TEST_F(ServerRights, AnEventsHoursAndRankingAreWrittenByTheSolverAlone) {
  const char* const writes[] = {
      "INSERT INTO TAVORO_TR_24HOURS (EVENTID, IDSTUDY, EXECUNO, CABINDEX, T1) VALUES (9801, 'N01', 1, 1, 40)",
      "INSERT INTO TAVORO_THERMAL_HISTORY (IDSTUDY, EXECUNO, CABINDEX, T1) VALUES ('N98', 1, 1, 40)",
      "INSERT INTO TAVORO_SECTION_RANKING (EVENTID, SECTIONID, THERMAL_MARGIN, PCTOVER) VALUES (9801, 1, 5, -4)",
      "UPDATE TAVORO_SECTION_RANKING SET THERMAL_MARGIN = 0 WHERE EVENTID = 9801",
      "DELETE FROM TAVORO_TR_24HOURS WHERE EVENTID = 9801",
  };
  for (const char* statement : writes) {
    SCOPED_TRACE(statement);
    for (ServerLogin login : {ServerLogin::User, ServerLogin::Admin, ServerLogin::User2, ServerLogin::Admin2})
      EXPECT_FALSE(May(login, statement));
    EXPECT_TRUE(May(ServerLogin::Solver2, statement));
  }
  EXPECT_TRUE(May(ServerLogin::User2, "SELECT * FROM TAVORO_SECTION_RANKING WHERE EVENTID = 9801"));
}

TEST_F(ServerRights, AUserChangesAndDeletesOnlyTheCommandsItPostedAndOnlyTheSolverMovesTheirStatus) {
  // Posted under the id its session draws (as 9301).
  Owner("SELECT setval('COMMAND_ANALYSIS_SEQ', 9300)");
  ASSERT_TRUE(May(ServerLogin::User, "INSERT INTO COMMAND_ANALYSIS (ID, STATUS, CANCEL, POSTED_BY) "
                                     "VALUES (nextval('COMMAND_ANALYSIS_SEQ'), 'WAIT', 0, 'SOMEONE')"));
  EXPECT_EQ(Owner("SELECT POSTED_BY FROM COMMAND_ANALYSIS WHERE ID = 9301").AsString(0), Env("VELCOR_PG_USER_LOGIN").c_str());
  // Another user's stop request and deletion touch nothing.
  EXPECT_EQ(Changed(ServerLogin::User2, "UPDATE COMMAND_ANALYSIS SET CANCEL = 1 WHERE ID = 9301"), 0);
  EXPECT_EQ(Changed(ServerLogin::User2, "DELETE FROM COMMAND_ANALYSIS WHERE ID = 9301"), 0);
  // Nobody but the solver moves the status, the errors or the message.
  for (ServerLogin login : {ServerLogin::User, ServerLogin::Admin2})
    for (const char* column : {"STATUS = 'DONE'", "NBERRORS = 0", "MESSAGE = 'x'", "ID = 9399"})
      EXPECT_FALSE(May(login, QStringLiteral("UPDATE COMMAND_ANALYSIS SET %1 WHERE ID = 9301").arg(column))) << column;
  EXPECT_EQ(Changed(ServerLogin::User, "UPDATE COMMAND_ANALYSIS SET ID = 9301, CANCEL = 1 WHERE ID = 9301"), 1);
  EXPECT_EQ(Changed(ServerLogin::Admin2, "UPDATE COMMAND_ANALYSIS SET CANCEL = 0 WHERE ID = 9301"), 1);
  EXPECT_EQ(Changed(ServerLogin::Solver2, "UPDATE COMMAND_ANALYSIS SET STATUS = 'DONE' WHERE ID = 9301"), 1);
  EXPECT_EQ(Changed(ServerLogin::User, "DELETE FROM COMMAND_ANALYSIS WHERE ID = 9301"), 1);
  // Imports and maintenance are posted by administrators only; detail rows are never changed.
  Owner("SELECT setval('COMMAND_IMPORT_SEQ', 9301)");
  EXPECT_FALSE(May(ServerLogin::User, "INSERT INTO COMMAND_IMPORT (ID, STATUS) VALUES (nextval('COMMAND_IMPORT_SEQ'), 'WAIT')"));
  EXPECT_TRUE(May(ServerLogin::Admin, "INSERT INTO COMMAND_IMPORT (ID, STATUS) VALUES (nextval('COMMAND_IMPORT_SEQ'), 'WAIT')"));
  EXPECT_EQ(Changed(ServerLogin::Admin2, "DELETE FROM COMMAND_IMPORT WHERE ID = 9302"), 1);
  // Detail rows go to the poster's own job (or the one whose id its session drew), never to another's.
  Owner("SELECT setval('COMMAND_ANALYSIS_SEQ', 9302)");
  ASSERT_TRUE(May(ServerLogin::User, "INSERT INTO COMMAND_ANALYSIS (ID, STATUS, CANCEL) VALUES "
                                     "(nextval('COMMAND_ANALYSIS_SEQ'), 'WAIT', 0)"));
  EXPECT_TRUE(May(ServerLogin::User, "INSERT INTO ANALYSIS_SECTION VALUES (9303, 101, 0, 0)"));
  EXPECT_FALSE(May(ServerLogin::User2, "INSERT INTO ANALYSIS_SECTION VALUES (9303, 102, 0, 0)"));
  EXPECT_FALSE(May(ServerLogin::User2, "INSERT INTO COPYDB_NETWORK VALUES (9303, 'N01')"));
  EXPECT_FALSE(May(ServerLogin::Admin2, "INSERT INTO ANALYSIS_SECTION VALUES (9303, 103, 0, 0)"));
  EXPECT_FALSE(May(ServerLogin::User2, "DELETE FROM ANALYSIS_SECTION WHERE COMMANDID = 9303"));
  EXPECT_FALSE(May(ServerLogin::User2, "UPDATE ANALYSIS_SECTION SET SECTIONID = 102 WHERE COMMANDID = 9303"));
  EXPECT_EQ(Count("ANALYSIS_SECTION", "COMMANDID = 9303"), 1);
}

// A user prepares section rows under the id the sequence gives out next, as
// her own command's: refused; the next job, another login's, finds its own
// section alone.
TEST_F(ServerRights, AUsersPreparedSectionsNeverJoinTheNextJob) {
  const qint64 next =
      Owner("SELECT CASE WHEN is_called THEN last_value + 1 ELSE last_value END FROM COMMAND_ANALYSIS_SEQ").AsInteger64(0);
  EXPECT_FALSE(May(ServerLogin::User, QStringLiteral("INSERT INTO COMMAND_ANALYSIS (ID, STATUS, CANCEL) VALUES (%1, 'WAIT', 0)")
                                          .arg(next)));
  for (int section : {101, 102, 103, 104, 105})
    EXPECT_FALSE(May(ServerLogin::User, QStringLiteral("INSERT INTO ANALYSIS_SECTION VALUES (%1, %2, 0, 0)").arg(next).arg(section)));
  const qint64 id = PostedAndRun();
  ASSERT_EQ(id, next);
  EXPECT_EQ(Owner(QStringLiteral("SELECT MESSAGE FROM COMMAND_ANALYSIS WHERE ID = %1").arg(id)).AsString(0),
            "Found 1 sections, 0 networks");
}

// Command ids are 64 bits wide end to end: with the sequence past 2^31, a
// job posted as the program posts it is found, run and logged under its id.
TEST_F(ServerRights, AJobWhoseIdIsPastTwoToThe31IsRunAndLoggedUnderIt) {
  const qint64 before =
      Owner("SELECT CASE WHEN is_called THEN last_value ELSE last_value - 1 END FROM COMMAND_ANALYSIS_SEQ").AsInteger64(0);
  Owner("SELECT setval('COMMAND_ANALYSIS_SEQ', 2147483648 + 100)");
  const qint64 id = PostedAndRun();
  // Ids drawn later by other tests stay clear of this one's.
  Owner(QStringLiteral("SELECT setval('COMMAND_ANALYSIS_SEQ', %1)").arg(std::max<qint64>(before, 1)));
  ASSERT_EQ(id, 2147483648LL + 101);
  EXPECT_EQ(Owner(QStringLiteral("SELECT MESSAGE FROM COMMAND_ANALYSIS WHERE ID = %1").arg(id)).AsString(0),
            "Found 1 sections, 0 networks");
  EXPECT_EQ(Log(*engine->ParvoAnalysisErrorLog, id), QStringList{"taken"});
}

// Administrators change only the maintenance flags of the network's
// sections and post only the networks of their imports: the structure is
// the import's.
TEST_F(ServerRights, AnAdministratorChangesOnlyTheMaintenanceFlagsOfTheNetworksSections) {
  const int sections = Count("SECTION_INT", "1 = 1");
  ASSERT_GT(sections, 0);
  EXPECT_TRUE(May(ServerLogin::Admin, "UPDATE SECTION_INT SET MAINTENANCE = 1"));
  EXPECT_TRUE(May(ServerLogin::Admin, "UPDATE SECTION_INT SET MAINTENANCE = 0"));
  for (const char* statement : {"UPDATE SECTION_INT SET IDSTUDY = 'N99'", "UPDATE SECTION_INT SET SECTIONID = 0",
                                "DELETE FROM SECTION_INT", "INSERT INTO SECTION_INT (SECTIONID) VALUES (999)",
                                "UPDATE IMPORT_NETWORK SET NETWORKID = 'N99'", "DELETE FROM IMPORT_NETWORK"}) {
    SCOPED_TRACE(statement);
    EXPECT_FALSE(May(ServerLogin::Admin, statement));
  }
  EXPECT_EQ(Count("SECTION_INT", "IDSTUDY <> 'N99'"), sections);
}

TEST_F(ServerRights, NoOtherLoginCanHoldOrBlockAJobAndASolverOfAnotherRoleRefusesToServe) {
  TDBBaseTableParvoCommandAnalysis& analysis = *engine->ParvoCommandAnalysis;
  const qint64 id = PostCommand(analysis, {});
  // A user tries what used to be the job's lock, then the solver's.
  platform::sql::OracleSession user;
  ServerDatabases::LogOn(user, databases->Main(), ServerLogin::User2);
  EXPECT_THROW(
      user.Execute(QStringLiteral("SELECT pg_advisory_lock((CAST(hashtext('COMMAND_ANALYSIS') AS bigint) << 32) | %1)").arg(id),
                   {}),
      platform::sql::SqlError);
  user.Rollback();
  EXPECT_THROW(user.Execute("SELECT * FROM SOLVER_CLAIM FOR UPDATE", {}), platform::sql::SqlError);
  EXPECT_THROW(user.Execute("LOCK TABLE SOLVER_CLAIM IN SHARE MODE", {}), platform::sql::SqlError);
  EXPECT_THROW(user.Execute("INSERT INTO SOLVER_CLAIM VALUES ('COMMAND_ANALYSIS', 1, 'job')", {}), platform::sql::SqlError);
  {
    SolverProcess wrongRole("[COMMAND_ANALYSIS]\nlog taken\n", {}, {}, "VELCOR_PG_USER");
    EXPECT_FALSE(wrongRole.Serving());
    EXPECT_NE(wrongRole.Output().find("is not a member of velcor_solver"), std::string::npos) << wrongRole.Output();
  }
  EXPECT_EQ(ReadCommandState(analysis, id), CommandState::Waiting);
  SolverProcess solver("[COMMAND_ANALYSIS]\nlog taken\n", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  EXPECT_TRUE(WaitFor([&] { return Done(analysis, id); })) << solver.Output();
  EXPECT_EQ(Log(*engine->ParvoAnalysisErrorLog, id), QStringList{"taken"});
}

// A database of a later schema may have moved what the solver's statements
// rely on: the solver says which it knows and serves nothing.
TEST_F(NetSolver, ADatabaseOfANewerSchemaIsRefusedNamingBothVersions) {
  const int version = Owner("SELECT VERSION_MAJOR FROM LUMERA_CONFIG WHERE ID = 0").AsInteger(0);
  ASSERT_EQ(version, velcor::oracle::kServerSchemaVersion);
  Owner("UPDATE LUMERA_CONFIG SET VERSION_MAJOR = 99 WHERE ID = 0");
  {
    SolverProcess solver("", {});
    EXPECT_FALSE(solver.Serving());
    EXPECT_NE(solver.Output().find(QStringLiteral("holds a newer server schema: this solver knows version %1; the "
                                                  "database is at 99: install the matching solver")
                                       .arg(version)
                                       .toStdString()),
              std::string::npos)
        << solver.Output();
  }
  Owner(QStringLiteral("UPDATE LUMERA_CONFIG SET VERSION_MAJOR = %1 WHERE ID = 0").arg(version));
}

TEST_F(NetSolver, AJobWhoseSolverLostItsConnectionIsTakenUpAgainAndFinishedOnce) {
  TDBBaseTableParvoCommandAnalysis& analysis = *engine->ParvoCommandAnalysis;
  const qint64 id = PostCommand(analysis, {});
  SolverProcess solver("[COMMAND_ANALYSIS]\nmessage working\npause 1500\nlog done\n", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_TRUE(WaitFor([&] {
    return Owner(QStringLiteral("SELECT MESSAGE FROM COMMAND_ANALYSIS WHERE ID = %1").arg(id)).AsString(0) == "working";
  }));
  Owner(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = '%1' AND datname = '%2'")
            .arg(Env("VELCOR_PG_SOLVER_LOGIN").c_str(), databases->Main()));
  ASSERT_TRUE(WaitFor([&] { return Done(analysis, id); })) << solver.Output();
  EXPECT_EQ(Log(*engine->ParvoAnalysisErrorLog, id), QStringList{"done"});
  EXPECT_NE(solver.Output().find("logging on again in 1 s"), std::string::npos) << solver.Output();
  EXPECT_NE(solver.Output().find("its solver has gone"), std::string::npos) << solver.Output();
  EXPECT_EQ(QString::fromStdString(solver.Output()).count(QLatin1String("logging on again")), 1) << solver.Output();
}

TEST(NetSolverScenario, AnUnknownStepIsRefusedWithItsLine) {
  velcor::testing::ProgramRequest request;
  request.program = "netsolver";
  request.arguments = {"--database", "nowhere", "--scenario", "scenario.txt"};
  request.inputFiles = {{"scenario.txt", "[COMMAND_ANALYSIS]\nstatus ENGINE\npuase 100\n"}};
  const velcor::testing::ProgramResult result = velcor::testing::RunProgram(request);
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_NE(result.standardError.find("scenario line 3: unknown step \"puase\""), std::string::npos)
      << result.standardError;
}

}  // namespace
}  // namespace velcor::network
