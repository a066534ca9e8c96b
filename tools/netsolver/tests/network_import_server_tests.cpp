// Network imports, solves of the imported network, cable-position
// maintenance and copies through the running solver on the private cluster,
// from the example network of the program folder (E01, copied into the
// test's own import root) beside the seeded networks N01 to N03, which no
// import may touch.
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "platform/sql/oracle_session.h"
#include "platform/sql/row_set.h"
#include "testing/program_run.h"
#include "testing/temp_folder.h"
#include "tools/netsolver/headless_section_decks.h"
#include "tools/netsolver/network_registration.h"
#include "tools/netsolver/tests/solver_process.h"
#include "velcor/network/analysis_status_tables.h"
#include "velcor/network/command_detail_tables.h"
#include "velcor/network/command_protocol.h"
#include "velcor/network/command_tables.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/copy_jobs.h"
#include "velcor/network/import_jobs.h"
#include "velcor/network/network_factors_table.h"
#include "velcor/network/network_structure_tables.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_solve.h"
#include "velcor/network/section_status.h"
#include "velcor/network/solver_input_tables.h"
#include "velcor/network/tests/network_fixture.h"
#include "velcor/network/transient_options.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/network_configuration_tables.h"

namespace velcor::network {
namespace {

using velcor::testing::ServerDatabases;
using velcor::testing::ServerLogin;

// The one library cable the example's sections are made of.
QString LibraryCableRow() {
  std::ifstream seed(SOLVED_NETWORK_SEED);
  std::string line;
  while (std::getline(seed, line))
    if (line.rfind("INSERT INTO CABLES ", 0) == 0) return QString::fromStdString(line);
  return {};
}

// What the seeded networks hold, to see that no import touched them.
const QStringList kOtherNetworksRows = {
    "SELECT COUNT(*) FROM SECTION WHERE SECTIONID BETWEEN 101 AND 105",
    "SELECT COUNT(*) FROM SECTION_INT WHERE IDSTUDY IN ('N01', 'N02', 'N03')",
    "SELECT COUNT(*) FROM PRIMARYLF WHERE SECTIONID = 103",
    "SELECT COUNT(*) FROM CONTINGENCY WHERE NETWORKID IN ('N01', 'N02')",
    "SELECT COUNT(*) FROM FEEDER_LOCATION WHERE NETWORKID IN ('N01', 'N02')",
    "SELECT COUNT(*) FROM BOROUGH_NAME WHERE BOROUGH <> 'EXB'",
};

class NetworkImport : public NetworkServer {
 protected:
  void SetUp() override {
    NetworkServer::SetUp();
    if (!engine) return;
    ServerDatabases::LogOn(oracle::OracleDataModule->MainSession, databases->Main(), ServerLogin::Admin);
    SolverProcess::main_ = databases->Main().toStdString();
    SolverProcess::destination_ = databases->Synchronise().toStdString();
    // The example network, forgotten by an earlier test, and the library cable.
    RunAsOwner({"DELETE FROM PRIMARYLF WHERE SECTIONID BETWEEN 5101 AND 5199",
                "DELETE FROM SECTION WHERE SECTIONID BETWEEN 5101 AND 5199"});
    for (const char* table : {"SECTION_INT", "SECTION_LOCATION", "STUDYHED", "STUDCAB", "CALCTYPE", "CABLES_INST",
                              "STUDHED_TITLE", "SS_STATUS_TEMP", "SS_RPT_AMPTEMP_FOR_TEMP", "SS_STATUS_AMP", "SS_RPT_AMPTEMP_FOR_AMP",
                              "TR_STATUS", "TR_RPT_AMP_GIVEN_TIMETEMP"})
      RunAsOwner({QStringLiteral("DELETE FROM %1 WHERE IDSTUDY = 'E01'").arg(table)});
    for (const char* table : {"NETWORK_NAME", "NETWORK_BOROUGH", "NETWORKCASE", "FEEDER_LOCATION", "CONTINGENCY",
                              "REJECTED_SECTION", "NETWORK_FACTORS"})
      RunAsOwner({QStringLiteral("DELETE FROM %1 WHERE NETWORKID = 'E01'").arg(table)});
    RunAsOwner({"DELETE FROM CABLES WHERE IDCAB = '3C150CU'", LibraryCableRow()});
    std::filesystem::copy(velcor::testing::ProgramPath("networks"), root.Path(),
                          std::filesystem::copy_options::recursive);
    before = OtherNetworksRows();
  }

  QStringList OtherNetworksRows() {
    QStringList counts;
    for (const QString& statement : kOtherNetworksRows) counts << OwnerRows(statement).AsString(0);
    return counts;
  }
  static int Count(const QString& statement) { return OwnerRows(statement).AsInteger(0); }
  QString Root() const { return QString::fromStdString(root.Path().string()); }
  std::vector<std::string> Options() const { return {"--import-root", root.Path().string()}; }

  // The example network made known as an administrator's --register-networks does.
  void Register() {
    platform::sql::OracleSession solver;
    ServerDatabases::LogOn(solver, databases->Main(), ServerLogin::Solver);
    const netsolver::Registration registration = netsolver::RegisterNetworks(solver, Root());
    EXPECT_EQ(registration.registered, QStringList{"E01"});
    EXPECT_TRUE(registration.problems.isEmpty()) << registration.problems.join('\n').toStdString();
  }

  qint64 PostImport(int importNew, int importNetwork, int results, int optimize) {
    TDBBaseTableParvoImportNetwork& networks = *engine->ParvoImportNetwork;
    return PostCommand(*engine->ParvoCommandImport, [&](TDBBaseTableParvoCommand& table, qint64 id) {
      auto& import = static_cast<TDBBaseTableParvoCommandImport&>(table);
      import.SetUserId(QStringLiteral("ADMIN"));
      import.SetImportNew(importNew);
      import.SetImportNetwork(importNetwork);
      import.SetImportResults(results);
      import.SetGenerateStudyCases(importNetwork);
      import.SetOptimize(optimize);
      networks.Append();
      networks.SetCommandId(id);
      networks.SetNetworkId(QStringLiteral("E01"));
      networks.SetStatus(kCommandWait);
      ASSERT_TRUE(networks.Post());
    });
  }
  // Runs the command to its end: its error count.
  int Done(TDBBaseTableParvoCommand& table, qint64 id, SolverProcess& solver) {
    EXPECT_GT(id, 0);
    EXPECT_TRUE(WaitFor([&] { return ReadCommandState(table, id) == CommandState::Done; }, std::chrono::seconds(60)))
        << solver.Output();
    return table.FindCommand(id) ? table.GetNbErrors() : -1;
  }
  QStringList ImportLog(qint64 id) {
    QStringList texts;
    TDBBaseTableParvoErrorLog& log = *engine->ParvoImportErrorLog;
    if (log.OpenCommandLog(id))
      for (; !log.Eof(); log.MoveBy(1)) texts << log.GetText();
    return texts;
  }
  // The rejected sections as the program's import log reads them.
  QStringList RejectedEnds() {
    QStringList ends;
    TDBBaseTableParvoRejectSection& rejects = *engine->ParvoRejectSection;
    if (rejects.SelectNetworkRejects(QStringLiteral("E01")))
      for (; !rejects.Eof(); rejects.MoveBy(1)) ends << rejects.GetFromId().trimmed() + "-" + rejects.GetToId().trimmed();
    return ends;
  }
  void WriteFile(const std::string& name, const std::string& text) { root.Write("E01/" + name, text); }
  // The job's last message, where the import meter reads it.
  static QString NetworkMessage(int id) {
    return OwnerRows(QStringLiteral("SELECT MESSAGE FROM IMPORT_NETWORK WHERE COMMAND_ID = %1").arg(id)).AsString(0);
  }

  // The example network imported with its load flows, solved afterwards.
  void Imported(SolverProcess& solver) {
    Register();
    ASSERT_EQ(Done(*engine->ParvoCommandImport, PostImport(1, 1, 0, 0), solver), 0);
    ASSERT_EQ(Done(*engine->ParvoCommandImport, PostImport(0, 0, 1, 0), solver), 0);
    oracle::OracleDataModule->LoadNetworkLists(*engine);
  }

  // One job of a network solve as the solver ended it, read before the
  // client deletes its row.
  struct EndedJob {
    int nbErrors = -1;
    QStringList log;
  };

  // The example network solved as the network page's "Solve" posts it
  // (`TSectionSolve`), every contingency checked: each job as it ended.
  // Transient runs on step curves (mode of analysis 0).
  std::vector<EndedJob> SolveExample(const TSolveChoices& choices, TTransientDataForLumera& transient,
                                     SolverProcess& solver) {
    TAnalysisJobTables tables{*engine->ParvoCommandAnalysis, *engine->ParvoAnalysisSection,
                              *engine->ParvoAnalysisNetwork,  *engine->ParvoAnalysisErrorLog,
                              *engine->ParvoNetworkCase,      *engine->ParvoContingency};
    TAnalysisJobs::Context context;
    context.UserId = QStringLiteral("U7");
    context.NetworkName = [](const QString& id) { return oracle::OracleDataModule->NetworkLists.GetNetworkName(id); };
    TAnalysisJobs jobs(tables, context);
    std::vector<EndedJob> ended;
    TSectionSolveHost host;
    host.WaitForJob = [&](const TJobWait& wait) {
      const bool done = WaitFor([&] { return ReadCommandState(*engine->ParvoCommandAnalysis, wait.CommandId) ==
                                             CommandState::Done; },
                                std::chrono::seconds(120));
      EXPECT_TRUE(done) << solver.Output();
      EndedJob job;
      job.nbErrors = engine->ParvoCommandAnalysis->FindCommand(wait.CommandId)
                         ? engine->ParvoCommandAnalysis->GetNbErrors()
                         : -1;
      TDBBaseTableParvoErrorLog& log = *engine->ParvoAnalysisErrorLog;
      if (log.OpenCommandLog(wait.CommandId))
        for (; !log.Eof(); log.MoveBy(1)) job.log << log.GetText();
      ended.push_back(job);
      return done;
    };
    TParvoSectionInfoList sections(true);
    TParvoStatusSectionInfoList statuses(true);
    QStringList solvedNetworks, messages;
    TSectionSolveState state{sections, statuses, transient, *engine->TrInputParam, 0, 0, {}, Root() + "/",
                             solvedNetworks, messages};
    TSectionSolve solve(jobs, state, choices, host);
    solve.SolveNetworkSections(kAllContingencies,
                               {{"Example borough", "Example", "E01", {"#E01-F1", "#E01-F2"}, {"1", "1"}, false}},
                               false, false);
    return ended;
  }

  // The example solved for option 1 (the conductor's emergency rating after `hours`).
  std::vector<EndedJob> SolveOptionOne(double hours, int contingencies, SolverProcess& solver) {
    TTransientDataForLumera transient;
    transient.SetOption1Checked(true);
    transient.SetOption1ComponentType(1);
    transient.SetOption1TimeRequired(hours);
    return SolveExample({false, false, true, contingencies, {}, -1, {}}, transient, solver);
  }

  // The solver's option-1 deck of section 3 (or another) for the contingency, written into
  // the folder by the execution window's writer as the solver writes it, and
  // the request that runs the transient batch file on it by hand. The fixture's
  // data modules must be gone (the deck writer has its own).
  static velcor::testing::ProgramRequest OptionOneDeckOfSectionThree(const QString& contingency,
                                                                     const QString& parameters,
                                                                     const velcor::testing::TempFolder& folder,
                                                                     int executionNumber = 3) {
    const QString deckFolder = QString::fromStdString(folder.Path().string()) + u'/';
    netsolver::HeadlessSectionDecks decks(
        [](platform::sql::OracleSession& session) {
          ServerDatabases::LogOn(session, databases->Main(), ServerLogin::Solver);
        },
        QStringLiteral("U1"), deckFolder);
    netsolver::SectionRun run;
    run.run = netsolver::RunKind::TransientOption1;
    run.sectionId = 5100 + executionNumber;
    run.key.loadTypeId = 0;
    run.key.contingencyTag = contingency;
    run.key.studyId = QStringLiteral("E01");
    run.key.executionNumber = executionNumber;
    run.key.transientParameters = parameters;
    const netsolver::WrittenDeck deck = decks.Write(run, deckFolder);
    EXPECT_EQ(deck.errorCode, 0) << deck.errorText.toStdString();
    velcor::testing::ProgramRequest request;
    request.program = "lornw.bat";
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
      if (entry.is_regular_file()) request.copyFiles.push_back(entry.path());
    return request;
  }

  velcor::testing::TempFolder root{"import-root"};
  QStringList before;
};

TEST_F(NetworkImport, TheExampleNetworkIsImportedWithItsStudyCasesPlacedAndItsLoadFlows) {
  Register();
  EXPECT_EQ(OwnerRows("SELECT DIRECTORY FROM NETWORKCASE WHERE NETWORKID = 'E01'").AsString(0), "E01");
  SolverProcess solver("", {}, Options());
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  const qint64 input = PostImport(1, 1, 0, 0);
  EXPECT_EQ(Done(*engine->ParvoCommandImport, input, solver), 0) << ImportLog(input).join('\n').toStdString();
  const qint64 results = PostImport(0, 0, 1, 0);
  EXPECT_EQ(Done(*engine->ParvoCommandImport, results, solver), 0) << ImportLog(results).join('\n').toStdString();

  const platform::sql::RowSet network =
      OwnerRows("SELECT LASTIMPORT_NETWORK, LASTIMPORT_RESULTS, NBSECTIONS, IMPORT_LOCK FROM NETWORKCASE WHERE NETWORKID = 'E01'");
  EXPECT_GT(network.AsInteger(0), 0);
  EXPECT_GT(network.AsInteger(1), 0);
  EXPECT_EQ(network.AsInteger(2), 3);
  EXPECT_EQ(network.AsInteger(3), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM FEEDER_LOCATION WHERE NETWORKID = 'E01' AND NBSECTIONS = 2"), 2);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM CONTINGENCY WHERE NETWORKID = 'E01'"), 3);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SECTION_INT WHERE IDSTUDY = 'E01' AND MAINTENANCE = 0"), 3);
  EXPECT_EQ(OwnerRows("SELECT EXECUTITLE FROM STUDYHED WHERE IDSTUDY = 'E01' AND EXECUNO = 2").AsString(0), "MH2 to MH3");
  EXPECT_EQ(OwnerRows("SELECT STUDYTITLE FROM STUDHED_TITLE WHERE IDSTUDY = 'E01'").AsString(0), "Example");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM CALCTYPE WHERE IDSTUDY = 'E01'"), 3);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM STUDCAB WHERE IDSTUDY = 'E01' AND IDCAB = '3C150CU' AND INSTSPEC = 4"), 3);
  // Placed in the duct bank by the rules: the primary cables in its lowest row.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM CABLES_INST WHERE IDSTUDY = 'E01' AND DUCTNO IN (2, 3) AND XL <> 0"), 4);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PRIMARYLF WHERE SECTIONID BETWEEN 5101 AND 5103"), 12);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM REJECTED_SECTION WHERE NETWORKID = 'E01'"), 0);
  EXPECT_EQ(OtherNetworksRows(), before);
  // Its factors, so a section opens without "Factors not found...".
  double loadFactor = 0.0;
  double lossFactor = 0.0;
  EXPECT_TRUE(engine->NetworkFactors->FindNetworkFactors(QStringLiteral("E01"), loadFactor, lossFactor));
  EXPECT_EQ(loadFactor, 1.0);
  EXPECT_EQ(lossFactor, 1.0);

  // The optimiser over the network's sections, then a maintenance over the flagged ones.
  const qint64 optimised = PostImport(0, 0, 0, 1);
  EXPECT_EQ(Done(*engine->ParvoCommandImport, optimised, solver), 0) << ImportLog(optimised).join('\n').toStdString();
  ASSERT_TRUE(engine->ParvoImportNetwork->FindCommandNetworks(optimised));
  EXPECT_EQ(engine->ParvoImportNetwork->GetMessage(), "Cable positions of 3 of 3 section(s) reworked, 0 failed");
  RunAsOwner({"UPDATE SECTION_INT SET MAINTENANCE = 1 WHERE IDSTUDY = 'E01' AND EXECUNO IN (1, 2)"});
  TDBBaseTableParvoCommandMaintenance& maintenance = *engine->ParvoCommandMaintenance;
  const qint64 reorganised = PostCommand(maintenance, [](TDBBaseTableParvoCommand& table, qint64) {
    auto& command = static_cast<TDBBaseTableParvoCommandMaintenance&>(table);
    command.SetMaintenance(1);
    command.SetOptimize(0);
    command.SetMessage(QString());
  });
  EXPECT_EQ(Done(maintenance, reorganised, solver), 0);
  EXPECT_EQ(maintenance.GetMessage(), "Cable positions of 2 of 2 section(s) reworked, 0 failed");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SECTION_INT WHERE MAINTENANCE = 1"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM CABLES_INST WHERE IDSTUDY = 'E01' AND DUCTNO IN (2, 3)"), 4);
  EXPECT_EQ(OtherNetworksRows(), before);
}

// Design and temperature runs in one job, with both contingencies: the
// design rows are asked at their percentages and the contingencies at 0,
// which is no design run but their temperature run.
TEST_F(NetworkImport, TheExampleNetworkSolvedWithDesignAndTemperatureRunsAndBothContingenciesEndsWithoutError) {
  SolverProcess solver("", {}, Options());
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  Imported(solver);
  TTransientDataForLumera transient;
  const std::vector<EndedJob> jobs =
      SolveExample({true, true, false, kAllContingencies, {}, -1, {"80", "90", "100"}}, transient, solver);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs.front().nbErrors, 0) << jobs.front().log.join('\n').toStdString();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SS_STATUS_AMP WHERE IDSTUDY = 'E01' AND STATUSFLAG = 'SOLVED'"), 3);
  EXPECT_EQ(Count("SELECT COUNT(DISTINCT PCTTEMP || '/' || EXECUNO) FROM SS_RPT_AMPTEMP_FOR_AMP WHERE IDSTUDY = 'E01'"), 9);
  EXPECT_EQ(Count("SELECT COUNT(DISTINCT CONTINGID || EXECUNO) FROM SS_STATUS_TEMP WHERE IDSTUDY = 'E01' AND "
                  "LOADTYPEID = 2 AND STATUSFLAG = 'SOLVED'"),
            9);
  // Idle, the client and the solver hold no transaction open: their reads ended with them.
  const QString heldIdle = QStringLiteral(
      "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND state = 'idle in transaction' AND "
      "now() - state_change > interval '1 second'");
  EXPECT_TRUE(WaitFor([&] { return Count(heldIdle) == 0; }, std::chrono::seconds(10)))
      << OwnerRows("SELECT STRING_AGG(usename || ': ' || query, ' | ') FROM pg_stat_activity WHERE datname = "
                   "current_database() AND state = 'idle in transaction'")
             .AsString(0)
             .toStdString();
}

// Option 1 (the 1-hour rating) on the example's lightly loaded sections (120
// to 220 A): the search tries scales that heat the conductor far beyond any
// field of its trace before it settles at 105 degrees; the answer is stored,
// and only the answers of solved runs are. With the network's default count
// of iterations section 3 used to end without a rating (25004, then 20111) in
// every contingency; each rating is lornw's on the solver's deck of the
// section run by hand with 100 iterations.
TEST_F(NetworkImport, OptionOneOfTheExamplesLightlyLoadedSectionsIsSolvedAndOnlySolvedRunsKeepRows) {
  SolverProcess solver("", {}, Options());
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  Imported(solver);
  const std::vector<EndedJob> jobs = SolveOptionOne(1.0, kAllContingencies, solver);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs.front().nbErrors, 0) << jobs.front().log.join('\n').toStdString();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TR_STATUS WHERE IDSTUDY = 'E01' AND TR_OPTION = 1 AND STATUSFLAG = 'SOLVED' "
                  "AND ERRCODE = '0'"),
            9);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TR_RPT_AMP_GIVEN_TIMETEMP WHERE IDSTUDY = 'E01' AND EXECUNO = 3 AND "
                  "MAXFACT > 3 AND ABS(ATTAINEDTEMP - 105) < 1 AND ABS(AMPACITY - 120 * MAXFACT) < 0.01"),
            3);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TR_RPT_AMP_GIVEN_TIMETEMP r WHERE IDSTUDY = 'E01' AND NOT EXISTS (SELECT 1 "
                  "FROM TR_STATUS s WHERE s.CASEID = r.CASEID AND s.LOADTYPEID = r.LOADTYPEID AND s.CONTINGID = "
                  "r.CONTINGID AND s.IDSTUDY = r.IDSTUDY AND s.EXECUNO = r.EXECUNO AND s.TR_OPTION = 1 AND "
                  "s.STATUSFLAG = 'SOLVED')"),
            0);

  std::map<QString, double> ratings;
  platform::sql::RowSet stored = OwnerRows(
      "SELECT CONTINGID, AMPACITY FROM TR_RPT_AMP_GIVEN_TIMETEMP WHERE IDSTUDY = 'E01' AND EXECUNO = 3");
  for (stored.First(); !stored.Eof(); stored.MoveBy(1)) ratings[stored.AsString(0).trimmed()] = stored.AsFloat(1);
  ASSERT_EQ(ratings.size(), 3u);
  const QString parameters = OwnerRows("SELECT MAX(INPUTPARAM) FROM TR_INPUT_PARAM WHERE IDSTUDY = 'E01' AND "
                                       "EXECUNO = 3").AsString(0);
  // The deck writer has data modules of its own: the fixture's go meanwhile.
  engine.reset();
  oracle::FreeOracleDataModules();
  for (const auto& [contingency, rating] : ratings) {
    SCOPED_TRACE(contingency.toStdString());
    velcor::testing::TempFolder folder("e01-deck");
    const velcor::testing::ProgramRequest request = OptionOneDeckOfSectionThree(contingency, parameters, folder);
    // The search's iteration count (the fourth value of the first line) made 100.
    std::string first, rest;
    {
      std::ifstream defaults(folder.Path() / "DFLT1MT.DAT");
      std::getline(defaults, first);
      std::getline(defaults, rest, '\0');
    }
    QStringList values = QString::fromStdString(first).simplified().split(u' ');
    ASSERT_EQ(values.size(), 5) << first;
    values[3] = QStringLiteral("100");
    std::ofstream(folder.Path() / "DFLT1MT.DAT", std::ios::binary) << values.join(u' ').toStdString() << "\r\n" << rest;
    const velcor::testing::ProgramResult byHand = velcor::testing::RunProgram(request);
    EXPECT_EQ(QString::fromStdString(byHand.File("TRANS.WRN")).trimmed(), "0");
    // The cable's row; its text columns may be empty or hold commas, so AMPACITY
    // is counted from the end (ATTAINED, then SEGMENT, CIRCUIT, count and the message).
    const QStringList fields = QString::fromStdString(byHand.File("TrnsReport.csv")).section(u'\n', 0, 0).split(u',');
    ASSERT_GE(fields.size(), 22) << byHand.File("TrnsReport.csv");
    EXPECT_NEAR(fields.at(fields.size() - 7).toDouble(), rating, 0.001 * rating) << byHand.File("TrnsReport.csv");
  }
  NetworkServer::SetUp();
}

// The deck the solver writes for a section, with the execution window's
// writer as the desktop program writes it: titled with the network's name
// read when the deck is written, and solved by the engines run by hand.
TEST_F(NetworkImport, TheSolversDeckOfASectionIsTitledWithItsNetworkAndSolvesByHandAsInTheSolver) {
  {
    SolverProcess solver("", {}, Options());
    ASSERT_TRUE(solver.Serving()) << solver.Output();
    Imported(solver);
  }
  // The deck writer has data modules of its own: the fixture's go meanwhile.
  engine.reset();
  oracle::FreeOracleDataModules();
  velcor::testing::TempFolder folder("e01-deck");
  const velcor::testing::ProgramRequest request =
      OptionOneDeckOfSectionThree(kBaseCaseTag, QStringLiteral("1,10.0"), folder);
  ASSERT_FALSE(::testing::Test::HasFailure());
  NetworkServer::SetUp();
  const velcor::testing::ProgramResult run = velcor::testing::RunProgram(request);
  const QString title = QString::fromStdString(run.File("D8P.TXT")).section(QLatin1Char('\n'), 0, 0).trimmed();
  EXPECT_EQ(title, "Example");
  EXPECT_TRUE(QString::fromStdString(run.File("SSTATE.TAB")).contains("Example"));
  EXPECT_EQ(run.exitStatus, 0) << run.File("TRANS.WRN");
  EXPECT_EQ(QString::fromStdString(run.File("TRANS.WRN")).trimmed(), "0");
  EXPECT_TRUE(QString::fromStdString(run.File("TrnsReport.csv")).contains(",SOLVED,0,")) << run.File("TrnsReport.csv");
}

// The example's load flows with section 3 loaded `amps` in the base case.
std::string LoadFlowsWithSectionThreeAt(int amps) {
  return "SECTIONID,CONTINGENCYID,FEEDERID,LEGFROM,LEGTO,NETWORKID,BOROUGH,AMPS,BRANCHID\n"
         "5101,5100,E01F1,L1,L2,E01,EXB,220,1\n5101,5100,E01F2,L1,L2,E01,EXB,180,1\n"
         "5101,5101,E01F1,L1,L2,E01,EXB,0,1\n5101,5101,E01F2,L1,L2,E01,EXB,400,1\n"
         "5101,5102,E01F1,L1,L2,E01,EXB,400,1\n5101,5102,E01F2,L1,L2,E01,EXB,0,1\n"
         "5102,5100,E01F1,L2,L3,E01,EXB,150,1\n5102,5101,E01F1,L2,L3,E01,EXB,0,1\n"
         "5102,5102,E01F1,L2,L3,E01,EXB,260,1\n"
         "5103,5100,E01F2,L2,L4,E01,EXB," + std::to_string(amps) + ",1\n"
         "5103,5101,E01F2,L2,L4,E01,EXB,230,1\n5103,5102,E01F2,L2,L4,E01,EXB,0,1\n";
}

// Section 3 loaded 650 A has no half-hour rating: preloaded there, the
// conductor is past 105 degrees at any load by then, and lornw ends its
// search without an answer (25004). The row keeps no rating (it used to keep
// the search's last trial, read as SOLVED from the middle 0 of the deck's
// "0,0,0" user id), the run's status gives the code, and the job counts it
// and logs the code with its text; the other sections are rated.
TEST_F(NetworkImport, AnOverloadedSectionsOptionOneStoresNoRatingAndTheJobCountsItsFailure) {
  WriteFile("PRIMARYLF.csv", LoadFlowsWithSectionThreeAt(650));
  SolverProcess solver("", {}, Options());
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  Imported(solver);
  const std::vector<EndedJob> jobs = SolveOptionOne(0.5, kNoContingency, solver);
  ASSERT_EQ(jobs.size(), 1u);
  // A transient deck keeps the base-case currents in every contingency: one failed run each.
  // lornw's rows carry the deck's tag record "0,0,0" as their user id, commas and all:
  // the code read is the row's own 25004, never a 0 of that id.
  const QString log = jobs.front().log.join('\n');
  EXPECT_EQ(jobs.front().nbErrors, 3) << log.toStdString();
  ASSERT_EQ(jobs.front().log.size(), 3) << log.toStdString();
  for (const QString& line : jobs.front().log)
    EXPECT_TRUE(line.startsWith("E01 section 3 (transient option 1, ") &&
                line.contains("): error 25004. WARNING! SOLUTION INVALID, MAX. ITERATION EXCEEDED: NO EMERGENCY "
                              "RATING WAS FOUND No rating was stored for cable(s) 1 ABC."))
        << line.toStdString();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TR_STATUS WHERE IDSTUDY = 'E01' AND EXECUNO = 3 AND TR_OPTION = 1 AND "
                  "STATUSFLAG = 'ERROR' AND ERRCODE = '25004'"),
            3);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TR_RPT_AMP_GIVEN_TIMETEMP WHERE IDSTUDY = 'E01' AND EXECUNO = 3 AND "
                  "AMPACITY IS NULL AND ATTAINEDTEMP IS NULL AND MAXFACT IS NULL AND ERRMSG LIKE '%25004!'"),
            3);
  // No stored rating misses its emergency temperature; the other sections are rated.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TR_RPT_AMP_GIVEN_TIMETEMP WHERE IDSTUDY = 'E01' AND "
                  "(AMPACITY IS NOT NULL AND ABS(ATTAINEDTEMP - MAXETEMP) > 1)"),
            0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TR_STATUS WHERE IDSTUDY = 'E01' AND TR_OPTION = 1 AND STATUSFLAG = 'SOLVED'"),
            6);
}

// Section 1 holds two circuits: its option-1 deck rates them one at a time,
// a segment each, so each circuit's row is its own rating at 105 degrees,
// never its load (circuit 2's 180 A stored as SOLVED), and equal to lornw
// run by hand on the solver's deck.
TEST_F(NetworkImport, OptionOneRatesEveryCircuitOfASectionAsLornwDoesByHand) {
  SolverProcess solver("", {}, Options());
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  Imported(solver);
  const std::vector<EndedJob> jobs = SolveOptionOne(1.0, kNoContingency, solver);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs.front().nbErrors, 0) << jobs.front().log.join('\n').toStdString();
  std::map<int, double> ratings;
  platform::sql::RowSet stored = OwnerRows(
      "SELECT CABINDEX, CIRCUITNO, AMPACITY, ATTAINEDTEMP FROM TR_RPT_AMP_GIVEN_TIMETEMP WHERE IDSTUDY = 'E01' AND "
      "EXECUNO = 1 ORDER BY CABINDEX");
  for (stored.First(); !stored.Eof(); stored.MoveBy(1)) {
    SCOPED_TRACE(stored.AsInteger(0));
    EXPECT_EQ(stored.AsInteger(1), stored.AsInteger(0));
    EXPECT_GT(stored.AsFloat(2), 300.0);
    EXPECT_NEAR(stored.AsFloat(3), 105.0, 1.0);
    ratings[stored.AsInteger(0)] = stored.AsFloat(2);
  }
  ASSERT_EQ(ratings.size(), 2u);
  const QString parameters =
      OwnerRows("SELECT MAX(INPUTPARAM) FROM TR_INPUT_PARAM WHERE IDSTUDY = 'E01' AND EXECUNO = 1").AsString(0);
  engine.reset();
  oracle::FreeOracleDataModules();
  velcor::testing::TempFolder folder("e01-deck");
  const velcor::testing::ProgramRequest request = OptionOneDeckOfSectionThree(kBaseCaseTag, parameters, folder, 1);
  const velcor::testing::ProgramResult byHand = velcor::testing::RunProgram(request);
  // The cable's columns counted from the end: CABINDEX 13th, AMPACITY 7th, SEGMENTNO 4th.
  int matched = 0;
  for (const QString& line : QString::fromStdString(byHand.File("TrnsReport.csv")).split(u'\n')) {
    const QStringList fields = line.trimmed().split(u',');
    if (fields.size() < 22) continue;
    const int cable = fields.at(fields.size() - 13).toInt();
    if (!ratings.contains(cable) || fields.at(fields.size() - 4).toInt() != cable) continue;
    EXPECT_NEAR(fields.at(fields.size() - 7).toDouble(), ratings[cable], 0.001 * ratings[cable]) << line.toStdString();
    ++matched;
  }
  EXPECT_EQ(matched, 2) << byHand.File("TrnsReport.csv");
  NetworkServer::SetUp();
}

// Section 1's circuits numbered 1 and 3 (a gap as a network's sections may
// have): the deck numbers them 1 and 2 for its lists and sets, and each
// segment's row is stored under the circuit it rates, so both circuits are
// rated as the same section numbered 1 and 2 (option 1 ran past the end of
// D10P.TXT, "error -1", and neither kept a rating; a deck written right still
// lost circuit 3's row to the reader, which took segment k for circuit k).
TEST_F(NetworkImport, OptionOneRatesCircuitsNumberedOneAndThreeAsOneAndTwo) {
  SolverProcess solver("", {}, Options());
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  Imported(solver);
  const QString ratings = QStringLiteral(
      "SELECT STRING_AGG(CABINDEX || ':' || CIRCUITNO || ':' || SEGMENTNO || ':' || ROUND(AMPACITY::NUMERIC, 2), ' ' "
      "ORDER BY CABINDEX) FROM TR_RPT_AMP_GIVEN_TIMETEMP WHERE IDSTUDY = 'E01' AND EXECUNO = 1 AND CONTINGID = "
      "'[BASE-CASE]' AND AMPACITY IS NOT NULL");
  std::vector<EndedJob> jobs = SolveOptionOne(1.0, kNoContingency, solver);
  ASSERT_EQ(jobs.size(), 1u);
  ASSERT_EQ(jobs.front().nbErrors, 0) << jobs.front().log.join('\n').toStdString();
  const QString numbered12 = OwnerRows(ratings).AsString(0);
  const QStringList rated = numbered12.split(u' ');
  ASSERT_EQ(rated.size(), 2) << numbered12.toStdString();
  EXPECT_TRUE(rated.at(1).startsWith("2:2:2:")) << numbered12.toStdString();

  for (const char* table : {"TR_STATUS", "TR_INPUT_PARAM", "TR_RPT_AMP_GIVEN_TIMETEMP", "SS_STATUS_TEMP",
                            "SS_RPT_TEMP", "SS_RPT_AMPTEMP_FOR_TEMP"})
    RunAsOwner({QStringLiteral("DELETE FROM %1 WHERE IDSTUDY = 'E01' AND EXECUNO = 1").arg(table)});
  RunAsOwner({"UPDATE CABLES_INST SET CIRCUIT = 3 WHERE IDSTUDY = 'E01' AND EXECUNO = 1 AND CIRCUIT = 2"});
  jobs = SolveOptionOne(1.0, kNoContingency, solver);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs.front().nbErrors, 0) << jobs.front().log.join('\n').toStdString();
  EXPECT_EQ(OwnerRows(ratings).AsString(0), rated.at(0) + " " + QString(rated.at(1)).replace("2:2:2:", "2:3:2:"));
}

// A temperature run at 5 000 A: kestw refuses it with 21002 and its message on
// the console (21002's text is that message, naming what it could not rate);
// the log and the status give kestw's code with the message, not -1.
TEST_F(NetworkImport, ARunKestwRefusesIsLoggedWithKestwsCode) {
  WriteFile("PRIMARYLF.csv", LoadFlowsWithSectionThreeAt(5000));
  SolverProcess solver("", {}, Options());
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  Imported(solver);
  TTransientDataForLumera transient;
  const std::vector<EndedJob> jobs =
      SolveExample({false, true, false, kNoContingency, {}, -1, {}}, transient, solver);
  ASSERT_EQ(jobs.size(), 1u);
  const QString log = jobs.front().log.join('\n');
  EXPECT_EQ(jobs.front().nbErrors, 1) << log.toStdString();
  EXPECT_TRUE(log.startsWith("E01 section 3 (temperature run, [BASE-CASE]): error 21002. ERROR!")) << log.toStdString();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SS_STATUS_TEMP WHERE IDSTUDY = 'E01' AND EXECUNO = 3 AND "
                  "STATUSFLAG = 'ERROR' AND ERRCODE = '21002'"),
            1);
}

// While a maintenance runs a second client sees it in progress (and so
// refuses to open, solve or import); the sections it optimised are marked
// "O" and lose the results of their old positions, the others keep theirs.
TEST_F(NetworkImport, AMaintenanceIsSeenInProgressAndLeavesNoResultOfTheOldPositions) {
  Register();
  SolverProcess solver("", {}, Options());
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_EQ(Done(*engine->ParvoCommandImport, PostImport(1, 1, 1, 0), solver), 0);
  RunAsOwner({"INSERT INTO SS_STATUS_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, STATUSFLAG, ERRCODE) "
              "VALUES (77, 2, '5100', 'E01', 1, 1, 'SOLVED', '0'), (77, 2, '5100', 'E01', 2, 1, 'SOLVED', '0'), "
              "(77, 2, '5100', 'E01', 3, 1, 'SOLVED', '0')",
              "UPDATE SECTION_INT SET MAINTENANCE = 1 WHERE IDSTUDY = 'E01' AND EXECUNO IN (1, 2)"});
  ASSERT_FALSE(engine->LumeraConfig->IsMaintenanceInProgress());

  TDBBaseTableParvoCommandMaintenance& maintenance = *engine->ParvoCommandMaintenance;
  const qint64 optimised = PostCommand(maintenance, [](TDBBaseTableParvoCommand& table, qint64) {
    auto& command = static_cast<TDBBaseTableParvoCommandMaintenance&>(table);
    command.SetMaintenance(1);
    command.SetOptimize(1);
    command.SetMessage(QString());
  });
  EXPECT_TRUE(WaitFor([&] { return engine->LumeraConfig->IsMaintenanceInProgress(); }, std::chrono::seconds(60)))
      << solver.Output();
  EXPECT_EQ(Done(maintenance, optimised, solver), 0) << maintenance.GetMessage().toStdString();
  EXPECT_FALSE(engine->LumeraConfig->IsMaintenanceInProgress());
  EXPECT_GT(Count("SELECT LAST_MAINTENANCE FROM LUMERA_CONFIG"), 0);

  EXPECT_EQ(engine->SSReportStatusTemp->CountStatusRows(77, 2, QStringLiteral("5100")), 1);
  EXPECT_EQ(OwnerRows("SELECT EXECUNO FROM SS_STATUS_TEMP WHERE CASEID = 77").AsInteger(0), 3);  // the one kept
  for (const auto& [execution, flag] : {std::pair{1, "O"}, {2, "O"}, {3, ""}})
    EXPECT_EQ(engine->Calctype->QueryStatusFlag(QStringLiteral("E01"), execution).trimmed(), flag) << execution;
}

// A network's import lock lasts as long as the solver session that holds
// its import job: while the job's claim row is held the network stays
// locked; once that session is gone (its solver killed) the next solver to
// look frees it, with no administrator.
TEST_F(NetworkImport, AnImportLockEndsWithTheSessionOfItsSolver) {
  Register();
  RunAsOwner({"INSERT INTO IMPORT_NETWORK (COMMAND_ID, NETWORKID, STATUS) VALUES (9101, 'E01', 'IN-PROGRESS')",
              "INSERT INTO SOLVER_CLAIM (COMMAND_TABLE, COMMAND_ID, RUNKEY) VALUES ('COMMAND_IMPORT', 9101, 'job')",
              "UPDATE NETWORKCASE SET IMPORT_LOCK = 1 WHERE NETWORKID = 'E01'"});
  // A solver in the middle of the import: its claim session holds the job's row.
  platform::sql::OracleSession importing;
  ServerDatabases::LogOn(importing, databases->Main(), ServerLogin::Solver);
  ASSERT_EQ(importing.Execute("SELECT COMMAND_ID FROM SOLVER_CLAIM WHERE COMMAND_ID = 9101 FOR UPDATE", {}).RecordCount(), 1);

  platform::sql::OracleSession watching;  // the solvers' login, to see what their connections run
  ServerDatabases::LogOn(watching, databases->Main(), ServerLogin::Solver);
  const QString started = ServerClock(watching);
  SolverProcess solver("", {}, Options());
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  // Its first look for work began with the import locks: the held one stays.
  ASSERT_TRUE(SolversIdleSince(watching, started, 1)) << solver.Output();
  EXPECT_TRUE(engine->ParvoNetworkCase->IsImportLocked(QStringLiteral("E01")));

  importing.LogOff();  // its solver killed
  EXPECT_TRUE(WaitFor([&] { return !engine->ParvoNetworkCase->IsImportLocked(QStringLiteral("E01")); })) << solver.Output();
  RunAsOwner({"DELETE FROM SOLVER_CLAIM WHERE COMMAND_ID = 9101", "DELETE FROM IMPORT_NETWORK WHERE COMMAND_ID = 9101"});
  // Free to be imported again.
  EXPECT_EQ(Done(*engine->ParvoCommandImport, PostImport(1, 1, 1, 0), solver), 0);
}

// Every problem of the files is listed with its file, line and column, and
// the network imported before stays as it was.
TEST_F(NetworkImport, AFolderWithProblemsLeavesTheNetworkAsItWasAndListsEveryProblem) {
  Register();
  SolverProcess solver("", {}, Options());
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_EQ(Done(*engine->ParvoCommandImport, PostImport(1, 1, 0, 0), solver), 0);
  const QString stamp = OwnerRows("SELECT LASTIMPORT_NETWORK FROM NETWORKCASE WHERE NETWORKID = 'E01'").AsString(0);
  const QString positions = OwnerRows("SELECT STRING_AGG(CAST(DUCTNO AS VARCHAR), ',' ORDER BY EXECUNO, CABINDEX) FROM "
                                      "CABLES_INST WHERE IDSTUDY = 'E01'")
                                .AsString(0);

  std::filesystem::remove(root / "E01/FEEDER_LOCATION.csv");
  WriteFile("SECTION.csv", "SECTIONID,FROMID,TOID\n5101,MH1,MH2\n5102,MH2,MH3\n5102,MH2,MH9\n");
  WriteFile("CONTINGENCY.csv", "CONTINGENCYID,NETWORKID,TAG\n5100,E01,[BASE-CASE]\n");
  WriteFile("SECTION_INT.csv", "SECTIONID,IDSTUDY,EXECUNO\n5101,E01,1\n5102,E01,two\n,E01,3\n");
  WriteFile("SECTION_LOCATION.csv", "IDSTUDY,EXECUNO,FEEDERID\nE01,1,E01F1\nE01,1,E01F1\n");
  const qint64 broken = PostImport(1, 1, 0, 0);
  const QStringList expected = {
      "FEEDER_LOCATION.csv: the file is missing",
      "SECTION.csv, line 4, column SECTIONID: SECTIONID 5102 is given twice (first at line 3)",
      "SECTION_INT.csv, line 3, column EXECUNO: \"two\" is not a whole number",
      "SECTION_INT.csv, line 4, column SECTIONID: the key column is empty",
      "SECTION_LOCATION.csv, line 3, column IDSTUDY: IDSTUDY/EXECUNO/FEEDERID E01/1/E01F1 is given twice (first at line 2)",
      "CONTINGENCY.csv, line 1, column 3: \"TAG\" is no column of CONTINGENCY",
      "CONTINGENCY.csv, line 1: the header lacks the column CONTINGENCYTAG",
  };
  const int errors = Done(*engine->ParvoCommandImport, broken, solver);
  EXPECT_EQ(errors, ImportLog(broken).size());
  for (const QString& line : expected) EXPECT_TRUE(ImportLog(broken).contains(line)) << line.toStdString() << "\n"
                                                                                       << ImportLog(broken).join('\n').toStdString();
  EXPECT_EQ(OwnerRows("SELECT LASTIMPORT_NETWORK, IMPORT_LOCK FROM NETWORKCASE WHERE NETWORKID = 'E01'").AsString(0), stamp);
  EXPECT_EQ(OwnerRows("SELECT IMPORT_LOCK FROM NETWORKCASE WHERE NETWORKID = 'E01'").AsInteger(0), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SECTION_INT WHERE IDSTUDY = 'E01'"), 3);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM FEEDER_LOCATION WHERE NETWORKID = 'E01'"), 2);
  EXPECT_EQ(OwnerRows("SELECT STRING_AGG(CAST(DUCTNO AS VARCHAR), ',' ORDER BY EXECUNO, CABINDEX) FROM CABLES_INST WHERE "
                      "IDSTUDY = 'E01'")
                .AsString(0),
            positions);

  // Rows that would take another network's keys, a number that is no number.
  std::filesystem::remove_all(root / "E01");
  std::filesystem::copy(velcor::testing::ProgramPath("networks/E01"), root / "E01");
  WriteFile("SECTION.csv", "SECTIONID,FROMID,TOID\n5101,MH1,MH2\n103,MH2,MH3\n5103,MH2,MH4\n");
  WriteFile("CONTINGENCY.csv",
            "CONTINGENCYID,NETWORKID,CONTINGENCYTAG\n5100,E01,[BASE-CASE]\n2,E01,#E01-F1\n5102,N02,#E01-F2\n");
  WriteFile("STUDYHED.csv", "IDSTUDY,EXECUNO,AMBIENT\nE01,1,2O\n");
  const qint64 foreign = PostImport(1, 1, 0, 0);
  EXPECT_GT(Done(*engine->ParvoCommandImport, foreign, solver), 0);
  for (const QString& line : {QStringLiteral("SECTION.csv, line 3, column SECTIONID: the section 103 belongs to another network "
                                             "on the server"),
                              QStringLiteral("CONTINGENCY.csv, line 3, column CONTINGENCYID: the contingency 2 belongs to "
                                             "another network on the server"),
                              QStringLiteral("CONTINGENCY.csv, line 4, column NETWORKID: \"N02\" is not the imported network E01"),
                              QStringLiteral("STUDYHED.csv, line 2, column AMBIENT: \"2O\" is not a number")})
    EXPECT_TRUE(ImportLog(foreign).contains(line)) << line.toStdString() << "\n" << ImportLog(foreign).join('\n').toStdString();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SECTION_INT WHERE IDSTUDY = 'E01'"), 3);
  EXPECT_EQ(OtherNetworksRows(), before);

  // A folder that is not there.
  std::filesystem::remove_all(root / "E01");
  const qint64 missing = PostImport(1, 1, 0, 0);
  EXPECT_EQ(Done(*engine->ParvoCommandImport, missing, solver), 1);
  EXPECT_EQ(ImportLog(missing), QStringList{"The import folder " + Root() + "/E01 does not exist."});
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SECTION_INT WHERE IDSTUDY = 'E01'"), 3);
}

// Five faults of the input files, each reported once at its own line in the
// one pass, posted as the import page posts it: a duplicated execution
// number is no missing SECTION_INT row, and the cable missing from the
// library is listed with the other faults, not once they are mended.
TEST_F(NetworkImport, AFolderWithFiveFaultsReportsFiveFaultsInOnePass) {
  Register();
  SolverProcess solver("", {}, Options());
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  WriteFile("SECTION_INT.csv", "SECTIONID,IDSTUDY,EXECUNO\n5101,E01,1\n5102,E01,2\n5103,E01,2\n");
  WriteFile("CONTINGENCY.csv", "CONTINGENCYID,NETWORKID,CONTINGENCYTAG\n5100,E01,[BASE-CASE]\n5101,E01,#E01-F1\n"
                               "5102,E01,#E01-F1\n");
  WriteFile("STUDYHED.csv", "IDSTUDY,EXECUNO,MODECALC,INSTTYPE,AMBIENT,RHOS\nE01,1,3,1,2O,1.0\nE01,2,3,1,20,1.0\n");
  WriteFile("SECTION_LOCATION.csv", "IDSTUDY,EXECUNO,FEEDERID\nE01,1,E01F1\nE01,1,E01F2\nE01,2,E01F1\nE01,2,E01F9\n");
  WriteFile("CABLES_INST.csv", "IDSTUDY,EXECUNO,CABINDEX,CIRCUIT,IDCAB,LAYOUT,FEEDERID,LEGFROM,LEGTO,AMPTEMP,DUCTNO\n"
                               "E01,1,1,1,3C150CU,3,E01F1,L1,L2,-1,0\nE01,1,2,2,3C150CU,3,E01F2,L1,L2,-1,1\n"
                               "E01,2,1,1,3C999AL,3,E01F1,L2,L3,-1,0\n");
  const TImportJobTables tables{*engine->ParvoCommandImport, *engine->ParvoImportNetwork, *engine->ParvoImportErrorLog};
  const qint64 id = PostImportJob(tables, QStringLiteral("ADMIN"), QStringLiteral("E01"), {1, 1, 0, 1, 0});
  const int errors = Done(*engine->ParvoCommandImport, id, solver);
  const QStringList log = ImportLog(id);
  EXPECT_EQ(log, QStringList({
                     "STUDYHED.csv, line 2, column AMBIENT: \"2O\" is not a number",
                     "SECTION_INT.csv, line 4, column EXECUNO: the execution 2 is given twice (first at line 3)",
                     "SECTION_LOCATION.csv, line 5, column FEEDERID: the feeder E01F9 has no row in FEEDER_LOCATION.csv",
                     "CONTINGENCY.csv, line 4, column CONTINGENCYTAG: the tag #E01-F1 is given twice (first at line 3)",
                     "CABLES_INST.csv, line 4, column IDCAB: section 2: the cable 3C999AL is not in the cable library",
                 }))
      << log.join('\n').toStdString();
  EXPECT_EQ(errors, 5);
  EXPECT_EQ(NetworkMessage(id).toStdString(), "Network E01 not imported: its files hold 5 problem(s)");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SECTION_INT WHERE IDSTUDY = 'E01'"), 0);
}

// One fault, one line, whatever else follows from it: the other files' rows
// of a section whose SECTION_INT row was refused, the fields of a first line
// that is data where the header belongs. The job's message counts NBERRORS.
TEST_F(NetworkImport, AFaultIsOneLineWhateverFollowsFromIt) {
  Register();
  SolverProcess solver("", {}, Options());
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  struct Fault {
    const char* file;
    const char* text;
    const char* line;
  };
  for (const Fault& fault : {
           // Section 5103 numbered 2 like 5102: its installation, cables and feeders name execution 3.
           Fault{"SECTION_INT.csv", "SECTIONID,IDSTUDY,EXECUNO\n5101,E01,1\n5102,E01,2\n5103,E01,2\n",
                 "SECTION_INT.csv, line 4, column EXECUNO: the execution 2 is given twice (first at line 3)"},
           Fault{"SECTION.csv", "SECTIONID,FROMID,TOID\n5101,MH1,MH2\n5102,MH2,MH3\n103,MH2,MH4\n",
                 "SECTION.csv, line 4, column SECTIONID: the section 103 belongs to another network on the server"},
           Fault{"STUDYHED.csv", "E01,1,3,1,Y,0.56,0.56,0.155,0.155,0.25,0.25,2,2,0.1506,0.16,2x2 ducts,20,1.0,1.03,1.0\n",
                 "STUDYHED.csv, line 1: the header line naming the columns is missing"},
           Fault{"CONTINGENCY.csv", "CONTINGENCYID,NETWORKID,CONTINGENCYTAG\n5100,E01,[BASE-CASE]\n0,E01,#E01-F1\n",
                 "CONTINGENCY.csv, line 3, column CONTINGENCYID: a contingency id is above 0"},
       }) {
    std::filesystem::remove_all(root / "E01");
    std::filesystem::copy(velcor::testing::ProgramPath("networks/E01"), root / "E01");
    WriteFile(fault.file, fault.text);
    const TImportJobTables tables{*engine->ParvoCommandImport, *engine->ParvoImportNetwork, *engine->ParvoImportErrorLog};
    const qint64 id = PostImportJob(tables, QStringLiteral("ADMIN"), QStringLiteral("E01"), {1, 1, 0, 1, 0});
    EXPECT_EQ(Done(*engine->ParvoCommandImport, id, solver), 1) << fault.file;
    EXPECT_EQ(ImportLog(id), QStringList{fault.line}) << ImportLog(id).join('\n').toStdString();
    EXPECT_EQ(NetworkMessage(id).toStdString(), "Network E01 not imported: its files hold 1 problem(s)");
  }
}

// A section whose cables have no load flow of the base case is rejected,
// with the cable's line in its file; the other sections are imported.
TEST_F(NetworkImport, CablesWithoutALoadFlowRejectTheirSectionNamingTheCablesLine) {
  Register();
  SolverProcess solver("", {}, Options());
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_EQ(Done(*engine->ParvoCommandImport, PostImport(1, 1, 0, 0), solver), 0);
  QFile flows(Root() + "/E01/PRIMARYLF.csv");
  ASSERT_TRUE(flows.open(QIODevice::ReadOnly));
  QString text = QString::fromUtf8(flows.readAll());
  flows.close();
  text.remove(QRegularExpression("5103,5100,[^\n]*\n"));
  WriteFile("PRIMARYLF.csv", text.toStdString());
  const qint64 results = PostImport(0, 0, 1, 0);
  EXPECT_EQ(Done(*engine->ParvoCommandImport, results, solver), 1);
  EXPECT_EQ(ImportLog(results), QStringList{"CABLES_INST.csv, line 5, column FEEDERID: section 3: cable 1 of feeder E01F2 "
                                            "has no load flow of the base case in PRIMARYLF.csv"});
  const platform::sql::RowSet rejected = OwnerRows("SELECT FROMID, TOID FROM REJECTED_SECTION WHERE NETWORKID = 'E01'");
  ASSERT_EQ(rejected.RecordCount(), 1);
  EXPECT_EQ(rejected.AsString(0) + "-" + rejected.AsString(1), "MH2-MH4");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PRIMARYLF WHERE SECTIONID BETWEEN 5101 AND 5103"), 11);
  EXPECT_EQ(RejectedEnds(), QStringList{"MH2-MH4"});

  // The corrected file imported again ("Update existing"): the program no longer names the section.
  std::filesystem::copy(velcor::testing::ProgramPath("networks/E01/PRIMARYLF.csv"), root / "E01/PRIMARYLF.csv",
                        std::filesystem::copy_options::overwrite_existing);
  const qint64 corrected = PostImport(0, 0, 1, 0);
  EXPECT_EQ(Done(*engine->ParvoCommandImport, corrected, solver), 0) << ImportLog(corrected).join('\n').toStdString();
  EXPECT_EQ(RejectedEnds(), QStringList());
}

// "Import new" without the load flows removes them: the program's lists say
// the network has no results import, so its sections show "Missing Amps".
TEST_F(NetworkImport, ImportNewWithoutLoadFlowsLeavesTheSectionsMissingAmps) {
  Register();
  SolverProcess solver("", {}, Options());
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_EQ(Done(*engine->ParvoCommandImport, PostImport(1, 1, 1, 0), solver), 0);
  const TParvoStatusSectionInfo section(5101, 1, QStringLiteral("E01"), QStringLiteral("1"), kBaseCaseTag, 5100);
  const auto temperatureStatus = [&] {
    oracle::OracleDataModule->LoadNetworkLists(*engine);
    QString text;
    section.GetStatusText(oracle::OracleDataModule->NetworkLists, 2, text);
    return text;
  };
  EXPECT_EQ(temperatureStatus(), "Ready");
  // Factors the program wrote are kept by the next import.
  RunAsOwner({"UPDATE NETWORK_FACTORS SET LOAD_FACTOR = 0.8, LOSS_FACTOR = 0.65 WHERE NETWORKID = 'E01'"});

  ASSERT_EQ(Done(*engine->ParvoCommandImport, PostImport(1, 1, 0, 0), solver), 0);
  double loadFactor = 0.0;
  double lossFactor = 0.0;
  EXPECT_TRUE(engine->NetworkFactors->FindNetworkFactors(QStringLiteral("E01"), loadFactor, lossFactor));
  EXPECT_EQ(loadFactor, 0.8);
  EXPECT_EQ(lossFactor, 0.65);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PRIMARYLF WHERE SECTIONID BETWEEN 5101 AND 5103"), 0);
  EXPECT_EQ(temperatureStatus(), kMissingAmps);
  EXPECT_EQ(oracle::OracleDataModule->NetworkLists.GetLastResultsImportDate(QStringLiteral("E01")), QString());
}

// An uncommitted change of one of the network's cable rows holds an "Import
// new" up, never fails it. The owner's (never ended): the job is let go with
// nothing written, its message naming the owner and the table, and taken up
// again once the row is free. A user's left open: her session, idle in its
// transaction, is ended within the server's grace. Either import ends
// without an error, with its load flows.
TEST_F(NetworkImport, AnImportHeldUpByARowLockIsTakenUpAgainOrItsIdleHolderEndedAndEndsWithoutError) {
  Register();
  SolverProcess solver("", {}, Options());
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_EQ(Done(*engine->ParvoCommandImport, PostImport(1, 1, 1, 0), solver), 0);
  const QString change = QStringLiteral("UPDATE CABLES_INST SET CIRCUIT = CIRCUIT WHERE IDSTUDY = 'E01' AND EXECUNO = 1");

  platform::sql::OracleSession owner;
  ServerDatabases::LogOn(owner, databases->Main());
  owner.Execute(change, {});
  const qint64 first = PostImport(1, 1, 1, 0);
  const QString holder =
      QStringLiteral("waiting on a lock of %1 on CABLES_INST since ").arg(qEnvironmentVariable("VELCOR_PG_USER").toUpper());
  ASSERT_TRUE(WaitFor([&] { return NetworkMessage(first).startsWith(holder); }, std::chrono::seconds(30)))
      << solver.Output();
  EXPECT_EQ(ReadCommandState(*engine->ParvoCommandImport, first), CommandState::Running);
  owner.Rollback();
  EXPECT_EQ(Done(*engine->ParvoCommandImport, first, solver), 0) << ImportLog(first).join('\n').toStdString();

  platform::sql::OracleSession alice;
  ServerDatabases::LogOn(alice, databases->Main(), ServerLogin::User);
  alice.Execute(change, {});
  const qint64 second = PostImport(1, 1, 1, 0);
  EXPECT_EQ(Done(*engine->ParvoCommandImport, second, solver), 0) << ImportLog(second).join('\n').toStdString();
  EXPECT_EQ(alice.CheckConnection(false), platform::sql::ConnectionCheck::Lost);
  EXPECT_GT(Count("SELECT COUNT(*) FROM PRIMARYLF WHERE SECTIONID BETWEEN 5101 AND 5103"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM NETWORKCASE WHERE NETWORKID = 'E01' AND IMPORT_LOCK = 0"), 1);
}

// A copy into the suite's second database with the typed logon of the
// destination's solver: the network and its results arrive whole; the
// password is forgotten once read and never logged; a logon outside the
// solver's role is refused and the destination left as it was.
TEST_F(NetworkImport, ACopyWritesTheNetworkAndItsResultsIntoTheDestinationWithTheTypedLogon) {
  Register();
  SolverProcess solver("", {}, Options());
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_EQ(Done(*engine->ParvoCommandImport, PostImport(1, 1, 0, 0), solver), 0);
  ASSERT_EQ(Done(*engine->ParvoCommandImport, PostImport(0, 0, 1, 0), solver), 0);
  RunAsOwner({"INSERT INTO SS_STATUS_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, STATUSFLAG) VALUES (0, 2, "
              "'[BASE-CASE]', 'E01', 1, 'SOLVED')",
              "INSERT INTO SS_RPT_AMPTEMP_FOR_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, CONDTEMP, "
              "AMPACITY) VALUES (0, 2, '[BASE-CASE]', 'E01', 1, 1, 52.7, 220), (0, 2, '[BASE-CASE]', 'E01', 1, 2, 46, 180)"});
  const auto post = [this](const QString& user, const QString& password) {
    return PostCommand(*engine->ParvoCommandCopyDB, [&](TDBBaseTableParvoCommand& table, qint64 id) {
      auto& copy = static_cast<TDBBaseTableParvoCommandCopyDB&>(table);
      copy.SetCopyLibs(1);
      copy.SetCopyResults(1);
      copy.SetDeleteAll(1);
      copy.SetOracleUser(user);
      copy.SetOraclePassword(password);
      copy.SetOracleHostString(QStringLiteral("velcor_destination"));
      copy.SetMessage(QString());
      TDBBaseTableParvoCopyNetwork& networks = *engine->ParvoCopyNetwork;
      networks.Append();
      networks.SetCommandId(id);
      networks.SetNetworkId(QStringLiteral("E01"));
      ASSERT_TRUE(networks.Post());
    });
  };
  const auto destination = [](const QString& statement) {
    platform::sql::OracleSession owner;
    ServerDatabases::LogOn(owner, databases->Synchronise());
    return owner.Execute(statement, {});
  };
  // The destination's solver login, typed in the program: another than the solver's own.
  const QString password = qEnvironmentVariable("VELCOR_PG_SOLVER2_PASSWORD");
  TDBBaseTableParvoCommandCopyDB& copies = *engine->ParvoCommandCopyDB;

  // A logon of the destination's users, not its solver's.
  const qint64 refused = post(qEnvironmentVariable("VELCOR_PG_USER_LOGIN"), qEnvironmentVariable("VELCOR_PG_USER_PASSWORD"));
  EXPECT_EQ(Done(copies, refused, solver), 1);
  TDBBaseTableParvoErrorLog& log = *engine->ParvoCopyDBErrorLog;
  ASSERT_TRUE(log.OpenCommandLog(refused));
  EXPECT_TRUE(log.GetText().startsWith(QStringLiteral("The destination logon %1 is no member of velcor_solver in "
                                                      "velcor_destination")
                                            .arg(qEnvironmentVariable("VELCOR_PG_USER_LOGIN"))))
      << log.GetText().toStdString();
  EXPECT_EQ(destination("SELECT COUNT(*) FROM SECTION_INT WHERE IDSTUDY = 'E01'").AsInteger(0), 0);

  const qint64 copied = post(qEnvironmentVariable("VELCOR_PG_SOLVER2_LOGIN"), password);
  EXPECT_EQ(Done(copies, copied, solver), 0) << solver.Output();
  EXPECT_TRUE(copies.GetMessage().startsWith("Copied 1 network(s), 0 section(s)")) << copies.GetMessage().toStdString();
  for (const char* statement :
       {"SELECT STRING_AGG(IDSTUDY || EXECUNO || CABINDEX || ':' || CONDTEMP || '/' || AMPACITY, ',' ORDER BY EXECUNO, "
        "CABINDEX) FROM SS_RPT_AMPTEMP_FOR_TEMP WHERE IDSTUDY = 'E01'",
        "SELECT STRING_AGG(SECTIONID || ':' || IDSTUDY || EXECUNO, ',' ORDER BY SECTIONID) FROM SECTION_INT WHERE IDSTUDY = 'E01'",
        "SELECT STRING_AGG(CAST(DUCTNO AS VARCHAR) || ':' || CAST(XL AS VARCHAR), ',' ORDER BY EXECUNO, CABINDEX) FROM "
        "CABLES_INST WHERE IDSTUDY = 'E01'",
        "SELECT COUNT(*) FROM PRIMARYLF WHERE SECTIONID BETWEEN 5101 AND 5103", "SELECT COUNT(*) FROM CABLES",
        "SELECT NAME FROM NETWORK_NAME WHERE NETWORKID = 'E01'"})
    EXPECT_EQ(destination(QString::fromLatin1(statement)).AsString(0), OwnerRows(QString::fromLatin1(statement)).AsString(0))
        << statement;
  // The password was read once and is held nowhere any more.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM COMMAND_LOGON WHERE ID IN (%1, %2)").arg(refused).arg(copied)), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM COMMAND_COPYDB WHERE ORACLE_PASSWORD IS NOT NULL")), 0);
  EXPECT_EQ(solver.Output().find(password.toStdString()), std::string::npos);
}


// A copy posted by the program without a password is refused for what it
// is, not as a job whose solver stopped.
TEST_F(NetworkImport, ACopyPostedWithoutAPasswordSaysSoAndCopiesNothing) {
  Register();
  SolverProcess solver("", {}, Options());
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  ASSERT_EQ(Done(*engine->ParvoCommandImport, PostImport(1, 1, 0, 0), solver), 0);
  platform::sql::OracleSession destination;
  ServerDatabases::LogOn(destination, databases->Synchronise());
  const QString destinationSections = QStringLiteral("SELECT COUNT(*) FROM SECTION_INT");
  const int before = destination.Execute(destinationSections, {}).AsInteger(0);
  destination.Commit();
  TCopyJobTables tables{*engine->ParvoCommandCopyDB, *engine->ParvoCopyNetwork, *engine->ParvoCopyDBErrorLog};
  const QString user = qEnvironmentVariable("VELCOR_PG_SOLVER_LOGIN");
  TCopyJobs jobs(tables, QStringLiteral("ADMIN"), {0, false, user, QString(), QStringLiteral("velcor_destination")});
  velcor::testing::TempFolder logFolder("copy-log");
  const QString logFile = QString::fromStdString(logFolder.Path().string()) + "/OracleCopyDb.log";
  int errors = -1;
  ASSERT_TRUE(jobs.PostNetworkCopyJob({"E01"}, logFile, errors, [&](int id) {
    return Done(*engine->ParvoCommandCopyDB, id, solver) >= 0;
  }));
  EXPECT_EQ(errors, 1);
  QFile log(logFile);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("The copy was posted without the password of the destination logon %1: post "
                                           "the export again with its password.")
                                .arg(user)))
      << text.toStdString();
  EXPECT_FALSE(text.contains("taken up again"));
  EXPECT_EQ(destination.Execute(destinationSections, {}).AsInteger(0), before);
}

}  // namespace
}  // namespace velcor::network
