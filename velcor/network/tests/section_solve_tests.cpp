// Solving sections and networks on the private cluster, netsolver answering
// each job; the scenario's SQL writes the status rows a solve reads back.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <map>
#include <utility>

#include "platform/sql/row_set.h"
#include "testing/temp_folder.h"
#include "tools/netsolver/tests/solver_process.h"
#include "velcor/network/command_protocol.h"
#include "velcor/network/analysis_status_tables.h"
#include "velcor/network/command_tables.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_solve.h"
#include "velcor/network/section_status.h"
#include "velcor/network/solver_input_tables.h"
#include "velcor/network/tests/network_fixture.h"
#include "velcor/network/transient_options.h"
#include "velcor/oracle/analysis_status_services.h"

namespace velcor::network {
namespace {

using platform::sql::RowSet;

// One job as the solver saw it, read before the client deleted its row.
struct SeenJob {
  qint64 id = 0;
  // Filled by position in WaitForJob, so a field added or moved here needs the same change in the
  // push_back there.
  int askAmp = 0, loadType = 0, forceSolve = 0, option1 = 0, option6 = 0;
};

// Runs a TSectionSolve against the real tables, with callbacks in place of the navigator.
// WaitForJob records each job before waiting for it and RefreshSectionStatus counts its calls, so
// a test checks what was posted from seen_, details_ and captions_, and what the user was told
// from answerer. The records add up over all the solves of one test. The callbacks capture the
// fixture, so a solve must not outlive it.
class SectionSolve : public NetworkServer {
 protected:
  void SetUp() override {
    NetworkServer::SetUp();
    // A return inside the base SetUp ends just that function, so a missing engine has to be caught
    // here before it is dereferenced below.
    if (!engine) return;
    oracle::OracleDataModule->LoadNetworkLists(*engine);
    // Static settings of SolverProcess, so they have to be in place before a test constructs one.
    SolverProcess::main_ = databases->Main().toStdString();
    SolverProcess::destination_ = databases->Synchronise().toStdString();
    // Rows outlive a test: a stopped job leaves its command behind, and a stored status or
    // parameter row would change what the next solve finds to do.
    RunAsOwner({"DELETE FROM SS_STATUS_AMP", "DELETE FROM TR_INPUT_PARAM", "DELETE FROM COMMAND_ANALYSIS"});
    tables_ = std::make_unique<TAnalysisJobTables>(TAnalysisJobTables{
        *engine->ParvoCommandAnalysis, *engine->ParvoAnalysisSection, *engine->ParvoAnalysisNetwork,
        *engine->ParvoAnalysisErrorLog, *engine->ParvoNetworkCase, *engine->ParvoContingency});
    TAnalysisJobs::Context context;
    context.UserId = QStringLiteral("U7");
    context.NetworkName = [](const QString& id) { return oracle::OracleDataModule->NetworkLists.GetNetworkName(id); };
    jobs_ = std::make_unique<TAnalysisJobs>(*tables_, context);
  }

  // Adds a section with one status for the listed analysis kinds, plus a tag that is set. The
  // tag's index follows the order of the calls, so the second section added is tags_.GetItem(1).
  // Transient option statuses are not touched; a test sets them through the returned pointer.
  TParvoSectionInfo* AddSection(const QString& study, int execuNo, int sectionId, const QString& status) {
    auto* section = new TParvoSectionInfo(study, execuNo, sectionId, QString::number(sectionId));
    for (int kind : {1, 2, 3, 5, 15}) section->SetAnalysisStatus(kind, status);
    sections_.Add(section);
    tags_.Add(std::make_unique<TParvoSectionTag>(study, execuNo))->SetTagged(true);
    return section;
  }

  TSectionSolve Solve(const TSolveChoices& choices) {
    TSectionSolveHost host;
    // The row and its details must be read before the wait, because a finished job's command is
    // deleted. Any outcome but Done is reported as false.
    host.WaitForJob = [this](const TJobWait& wait) {
      const RowSet row = OwnerRows(QStringLiteral("SELECT * FROM COMMAND_ANALYSIS WHERE ID = %1").arg(wait.CommandId));
      seen_.push_back({wait.CommandId, row.AsInteger("ASK_STEADYSTATE_AMP"), row.AsInteger("LOADTYPEID"),
                       row.AsInteger("FORCESOLVE"), row.AsInteger("ASK_TRANSIENT_OPTION_1"),
                       row.AsInteger("ASK_TRANSIENT_OPTION_6")});
      // The job's detail rows as the solver finds them: they go with the command once it is read.
      for (const QString& table : {QStringLiteral("ANALYSIS_SECTION"), QStringLiteral("ANALYSIS_NETWORK")})
        details_.insert_or_assign(
            std::make_pair(table, wait.CommandId),
            OwnerRows(QStringLiteral("SELECT * FROM %1 WHERE COMMANDID = %2 ORDER BY 2, 3, 4").arg(table).arg(wait.CommandId)));
      captions_ << wait.Caption;
      // The job has just been added to seen_, so the count starts at one: stopAtJob_ = 1 cancels
      // the first job, and the default 0 matches none.
      if (stopAtJob_ == static_cast<int>(seen_.size())) {
        CancelCommand(*engine->ParvoCommandAnalysis, wait.CommandId);
        return false;
      }
      // The callback sleeps 50 ms and returns true each time, so it sets no time limit of its own.
      return WaitForCommand(*engine->ParvoCommandAnalysis, wait.CommandId, [] {
               std::this_thread::sleep_for(std::chrono::milliseconds(50));
               return true;
             }) == CommandState::Done;
    };
    // Counts without reading anything, so a test that wants the stored status has to locate the
    // row itself.
    host.RefreshSectionStatus = [this] { ++refreshes_; };
    host.SelectedContingency = [](const QString& id) {
      return oracle::OracleDataModule->NetworkLists.GetSelectedContingencyName(id);
    };
    // The state is built from the fixture's members, which is how a test can look at transient_
    // after a solve and see its force flag cleared.
    TSectionSolveState state{sections_, statuses_, transient_, *engine->TrInputParam, 0, 1, {},
                             QString::fromStdString(folder_.Path().string()) + "/", solvedNetworks_, messages_};
    return TSectionSolve(*jobs_, state, choices, host);
  }

  // The detail rows of a job, as they were when it was posted.
  RowSet Rows(const QString& table, qint64 id) { return details_.at(std::make_pair(table, id)); }
  // A file that cannot be opened gives an empty string, the same as an empty log.
  QString Read(const QString& name) {
    QFile file(QString::fromStdString((folder_.Path() / name.toStdString()).string()));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  // Looks through all the messages for an exact text, for cases where another message, such as the
  // summary, comes last.
  bool Shown(const QString& text) const {
    for (const auto& message : answerer.Messages())
      if (message.text == text) return true;
    return false;
  }

  // Declared before jobs_, which is built on *tables_, so that jobs_ is destroyed first.
  std::unique_ptr<TAnalysisJobTables> tables_;
  std::unique_ptr<TAnalysisJobs> jobs_;
  TParvoSectionInfoList sections_{true};
  TParvoSectionTagList tags_;
  TParvoStatusSectionInfoList statuses_{true};
  TTransientDataForLumera transient_;
  velcor::testing::TempFolder folder_{"section-solve"};
  std::vector<SeenJob> seen_;
  // Keyed by table and command ID. Rows reads it with at(), so asking for a job that was not
  // waited for throws instead of passing as an empty set.
  std::map<std::pair<QString, qint64>, RowSet> details_;
  QStringList captions_;
  QStringList solvedNetworks_;
  QStringList messages_;
  int stopAtJob_ = 0;
  int refreshes_ = 0;
};

// The sql line names its script by the key used in kSolvedSql, so the two must change together.
const char* kSolvedScenario = "[COMMAND_ANALYSIS]\nsql solved.sql\nlog 1 solved\n";
// The row is fixed whatever the job asks for: case 0, load type 2, base case, N01, run 1. A test
// that reads the status back has to use a section with that key.
const std::map<std::string, std::string> kSolvedSql = {
    {"solved.sql",
     "INSERT INTO SS_STATUS_AMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, STATUSFLAG, ERRCODE) "
     "VALUES (0, 2, '[BASE-CASE]', 'N01', 1, 1, 'SOLVED', '0') "
     // a solve again replaces the key's row, as the solver does
     "ON CONFLICT (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO) WHERE CASEID >= 0 DO UPDATE SET TIMESTAMP = EXCLUDED.TIMESTAMP;\n"}};

// One tagged section and three temperatures give one command with three detail rows; the untagged
// section 102 must not appear among them.
TEST_F(SectionSolve, DesignRunOfATaggedSectionPostsOneRowPerTemperatureAndReadsTheSolvedStatusBack) {
  SolverProcess solver(kSolvedScenario, kSolvedSql);
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  AddSection("N01", 1, 101, "Ready");
  AddSection("N01", 2, 102, "Ready");
  tags_.GetItem(1)->SetTagged(false);
  // The first three flags ask for the design, temperature and transient runs, in that order; the
  // last list holds the temperatures.
  TSectionSolve solve = Solve({true, false, false, kNoContingency, {}, -1, {"80", "90", "100"}});
  const auto group = SectionsOfGroup(kSelectedGroup, sections_, tags_, {});
  ASSERT_EQ(group.size(), 1u);
  solve.SolveSections(kSelectedGroup, group, {});

  // An ASSERT, because the lines below index seen_[0].
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0].askAmp, 1);
  EXPECT_EQ(seen_[0].loadType, 2);
  const RowSet rows = Rows("ANALYSIS_SECTION", seen_[0].id);
  QStringList got;
  for (RowSet r = rows; !r.Eof(); r.MoveBy(1))
    got << r.AsString("SECTIONID") + "/" + r.AsString("CONTINGENCYID") + "/" + r.AsString("PCTTEMP");
  EXPECT_EQ(got, QStringList({"101/0/80", "101/0/90", "101/0/100"}));
  // The command row is gone once its job is done; after a stop it stays, as the stop test below
  // checks.
  EXPECT_TRUE(OwnerRows(QStringLiteral("SELECT ID FROM COMMAND_ANALYSIS WHERE ID = %1").arg(seen_[0].id)).Eof());
  EXPECT_TRUE(Read("solve.log").contains("solved"));
  EXPECT_EQ(answerer.Numbers(), std::vector<int>({1373}));
  EXPECT_EQ(refreshes_, 1);

  // The refresh the navigator runs reads the scenario's status row.
  oracle::TStatusTables status{*engine->SSReportStatusDRun, *engine->SSReportStatusTemp, *engine->TrReportStatus};
  // Moves the table to the row that GetStatusFlag then reads, hence the ASSERT. The arguments
  // after the first repeat the key inserted by kSolvedSql.
  ASSERT_TRUE(oracle::LocateStatusRow(status, 1, 0, 2, "N01", kBaseCaseTag, 1));
  EXPECT_EQ(engine->SSReportStatusDRun->GetStatusFlag(), "SOLVED");
}

// The only section is already SOLVED, so an untagged case fails for want of a selection and a
// tagged one for want of work. No solver is started, since no case may post a job.
TEST_F(SectionSolve, RefusalsNameTheGroupAndPostNothing) {
  AddSection("N01", 1, 101, "SOLVED");
  const TSolveChoices design{true, false, false, kNoContingency, {}, -1, {"100"}};
  struct Case {
    int group;
    bool tagged;
    const char* message;
  };
  const Case cases[] = {
      {kSelectedGroup, false, "Operation ignore. No section selected!!!"},
      {kSelectedInWindow, false, "Operation ignore. No section selected in the window!!!"},
      {kSelectedGroup, true,
       "Operation ignore. There's no section to solve for analysis you asking for in the group of sections selected!!!"},
      {kSelectedInWindow, true,
       "Operation ignore. There's no section to solve for analysis you asking for in the group of sections selected "
       "in the window!!!"},
      {kInWindowGroup, true, "Operation ignore. There's no section to solve for analysis you asking for!!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    tags_.GetItem(0)->SetTagged(c.tagged);
    TSectionSolve solve = Solve(design);
    // The window holds this very section, so in the untagged window case the missing tag alone
    // empties the group.
    solve.SolveSections(c.group, SectionsOfGroup(c.group, sections_, tags_, {{"N01", 1}}), {});
    EXPECT_EQ(answerer.Last().text, c.message);
  }
  EXPECT_TRUE(seen_.empty());
  TSectionSolve none = Solve(design);
  // An empty list is refused by both calls, but in different words: this one speaks of sections,
  // SolveNetworkSections of networks.
  none.SolveLoadedNetworks({});
  EXPECT_EQ(answerer.Last().text, "Operation ignore. There's no section to solve for analysis you asking for!!!");
  none.SolveNetworkSections(kNoContingency, {}, true, false);
  EXPECT_EQ(answerer.Last().text, "Operation ignore. There's no network to solve for analysis you asking for!!!");
}

// Four contingency records, each but the first ruled out for a different reason: F2 is SOLVED, F3
// is unchecked, and the last belongs to section 104. Counting and collecting post nothing, so no
// solver runs.
TEST_F(SectionSolve, TemperatureRunWithAllContingenciesAddsTheReadyCheckedOnes) {
  TParvoSectionInfo* section = AddSection("N02", 1, 103, "Ready");
  const auto record = [&](const char* tag, int id, bool checked, const char* status) {
    auto* r = new TParvoStatusSectionInfo(103, 1, "N02", checked ? "1" : "0", tag, id);
    r->SetChecked(checked ? 1 : 0);
    // The status is set for kind 2 alone, the one this temperature run looks at.
    r->SetStatus(2, status);
    statuses_.Add(r);
  };
  record("#N02-F1", 3, true, "Ready");
  record("#N02-F2", 5, true, "SOLVED");
  record("#N02-F3", 6, false, "Ready");
  statuses_.Add(new TParvoStatusSectionInfo(104, 2, "N02", "1", "#N02-F1", 3));  // another section's
  TSectionSolve solve = Solve({false, true, false, kAllContingencies, {}, -1, {"100"}});
  QStringList lines;
  QString tracked;
  // The base case and #N02-F1. The count has to agree with the lines collected below.
  EXPECT_EQ(solve.CountSectionRunsToSolve(*section), 2);
  solve.CollectSteadyStateSectionRows(*section, lines, tracked);
  // Each line holds the section ID, network, contingency tag and a trailing 0. Two lines come from
  // one network, and tracked names it once.
  EXPECT_EQ(lines, QStringList({"103|N02|[BASE-CASE]|0", "103|N02|#N02-F1|0"}));
  EXPECT_EQ(tracked, "N02");
}

TEST_F(SectionSolve, ChangedOptionOneParametersSolveAgainForcedAndEveryJobRunsInOrderIntoOneLog) {
  SolverProcess solver(kSolvedScenario, kSolvedSql);
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  TParvoSectionInfo* section = AddSection("N01", 1, 101, "Ready");
  section->SetOption1Status("SOLVED");
  section->SetOption6Status("Ready");
  transient_.SetOption1Checked(true);
  transient_.SetOption1ComponentType(1);
  transient_.SetOption1TimeRequired(2.0);
  transient_.SetOption1ForceSolve(true);
  transient_.SetOption6Checked(true);
  transient_.SetOption6ComponentType(1);
  transient_.SetOption6RangeTimeTo(5.0);
  transient_.SetOption6ResolutionHours(1.0);
  transient_.SetOption6ForceSolve(false);
  // The stored text has a time of 1.0 where option 1 now asks for 2.0, so its SOLVED status no
  // longer stands for the parameters in hand.
  RunAsOwner({"INSERT INTO TR_INPUT_PARAM VALUES (0, 1, '[BASE-CASE]', 'N01', 1, 1, '1,1.0', 0)"});
  {
    // The inner block closes the file, which puts the old text on disk before the solve opens the
    // same log.
    QFile old(QString::fromStdString((folder_.Path() / "solve.log").string()));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older solve\n");
  }

  TSectionSolve counting = Solve({true, false, true, kNoContingency, {}, -1, {"100"}});
  // One design run, option 1 in spite of its SOLVED status, and option 6, which is Ready.
  EXPECT_EQ(counting.CountSectionRunsToSolve(*section), 3);
  EXPECT_EQ(section->GetOption1Status(), "SOLVED");  // counting changes nothing

  TSectionSolve solve = Solve({true, false, true, kNoContingency, {}, -1, {"100"}});
  // Seen between collection and the refresh: reset in memory.
  QStringList lines;
  QString tracked;
  solve.CollectTransientSectionRows(*section, lines, tracked, 5);
  EXPECT_EQ(lines, QStringList({"101|N01|[BASE-CASE]|0"}));
  EXPECT_EQ(section->GetOption1Status(), "Ready");
  // Collecting has just reset the status to Ready; putting SOLVED back makes the full solve find
  // the changed parameters by itself.
  section->SetOption1Status("SOLVED");

  solve.SolveSections(kSelectedGroup, {section}, {});
  // The order is steady state, option 1, option 6. Forcing goes by option: job 1 carries it and
  // job 2 does not.
  ASSERT_EQ(seen_.size(), 3u);
  EXPECT_EQ(seen_[0].askAmp, 1);
  EXPECT_EQ(seen_[1].option1, 1);
  EXPECT_EQ(seen_[1].forceSolve, 1);
  EXPECT_EQ(seen_[1].loadType, 1);
  EXPECT_EQ(seen_[2].option6, 1);
  EXPECT_EQ(seen_[2].forceSolve, 0);
  // The force flag holds for one solve, so a later one is not forced by accident.
  EXPECT_FALSE(transient_.GetOption1ForceSolve());
  const QString log = Read("solve.log");
  EXPECT_FALSE(log.contains("an older solve"));
  // One heading for three successes: the log is started afresh once per solve and each further job
  // adds to it. Emptying it for every job would leave a single success.
  EXPECT_EQ(log.count("Error file name:"), 1) << log.toStdString();
  EXPECT_EQ(log.count("Calculations successful!"), 3) << log.toStdString();
}

TEST_F(SectionSolve, StopDuringTheSteadyStateJobRunsNoTransientJobAndLeavesTheRow) {
  // The pause keeps the job unfinished while the host cancels it.
  SolverProcess solver("[COMMAND_ANALYSIS]\npause 3000\n", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  TParvoSectionInfo* section = AddSection("N01", 1, 101, "Ready");
  // Option 1 would make a second job, so the single entry in seen_ shows that the stop ended the
  // whole run.
  transient_.SetOption1Checked(true);
  stopAtJob_ = 1;
  TSectionSolve solve = Solve({true, false, true, kNoContingency, {}, -1, {"100"}});
  solve.SolveSections(kSelectedGroup, {section}, {});
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_TRUE(Shown(kAnalysisAbortedMessage));
  EXPECT_EQ(answerer.Last().number, 1373);  // the summary still shown
  EXPECT_FALSE(OwnerRows(QStringLiteral("SELECT ID FROM COMMAND_ANALYSIS WHERE ID = %1").arg(seen_[0].id)).Eof());
  EXPECT_EQ(refreshes_, 1);
}

TEST_F(SectionSolve, SolveTaggedSkipsTheNetworkBeingImportedAndSolvesTheOthersIntoTheirOwnLogs) {
  // N03's import is running: its solver's claim session holds the job, so no
  // solver takes the lock for one its solver left. The lock is set here: an
  // earlier test's solver, started while no import held it, released it.
  RunAsOwner({"UPDATE NETWORKCASE SET IMPORT_LOCK = 1 WHERE NETWORKID = 'N03'",
              "INSERT INTO IMPORT_NETWORK (COMMAND_ID, NETWORKID, STATUS) VALUES (9301, 'N03', 'IN-PROGRESS')",
              "INSERT INTO SOLVER_CLAIM (COMMAND_TABLE, COMMAND_ID, RUNKEY) VALUES ('COMMAND_IMPORT', 9301, 'job')"});
  // The row lock taken by FOR UPDATE lasts as long as this session's transaction, so the session
  // has to stay open through the solves.
  platform::sql::OracleSession importing;
  velcor::testing::ServerDatabases::LogOn(importing, databases->Main(), velcor::testing::ServerLogin::Solver);
  ASSERT_EQ(importing.Execute(QStringLiteral("SELECT COMMAND_ID FROM SOLVER_CLAIM WHERE COMMAND_ID = 9301 FOR UPDATE"), {})
                .RecordCount(),
            1);
  // Cleans up on a failed ASSERT too. The session logs off first, since the DELETE would otherwise
  // wait on the row it still locks. Being declared before the solver, it runs after the solver has
  // been destroyed.
  struct Ended {
    platform::sql::OracleSession& session;
    ~Ended() {
      session.LogOff();
      RunAsOwner({"DELETE FROM SOLVER_CLAIM WHERE COMMAND_ID = 9301", "DELETE FROM IMPORT_NETWORK WHERE COMMAND_ID = 9301"});
    }
  } ended{importing};
  SolverProcess solver("[COMMAND_ANALYSIS]\nlog 1 done\n", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  for (const char* name : {"Solve North.log", "Solve South.log"}) {
    QFile old(QString::fromStdString((folder_.Path() / name).string()));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older solve\n");
  }
  // The refused network stands in the middle, so South shows that the solve goes on after it. The
  // "1" and "0" say whether the contingency beside them is checked, and the last field whether the
  // network is loaded.
  const std::vector<TSolveNetwork> networks = {
      {"Manhattan", "North", "N01", {"#N01-F2"}, {"1"}, false},
      {"Bronx", "East", "N03", {}, {}, false},
      {"Manhattan", "South", "N02", {"#N02-F1"}, {"0"}, false},
  };
  TSectionSolve solve = Solve({true, true, false, kNoContingency, {}, -1, {"100"}});
  solve.SolveNetworkSections(kSelectedGroup, networks, true, false);

  ASSERT_EQ(seen_.size(), 3u);
  EXPECT_EQ(captions_, QStringList({"North", "East", "South"}));
  EXPECT_EQ(Rows("ANALYSIS_NETWORK", seen_[0].id).RecordCount(), 2);  // base case and the checked contingency
  // East's job is still posted and waited for, but without a detail row.
  EXPECT_EQ(Rows("ANALYSIS_NETWORK", seen_[1].id).RecordCount(), 0);
  EXPECT_EQ(Rows("ANALYSIS_NETWORK", seen_[2].id).RecordCount(), 1);
  int eastMessages = 0;
  // Both a design and a temperature run were asked for, yet the user is told about East once. The
  // refusal is recognised by naming the network twice.
  for (const auto& message : answerer.Messages())
    if (message.text.count("'East'") == 2) ++eastMessages;
  EXPECT_EQ(eastMessages, 1);
  EXPECT_EQ(solve.SolvedNetworkList(), QStringList({"North", "East", "South"}));
  EXPECT_FALSE(Read("Solve North.log").contains("an older solve"));
  EXPECT_TRUE(Read("Solve South.log").contains("done"));
  EXPECT_EQ(refreshes_, 0);  // no loaded network

  // A loaded network whose rows were all refused reads no status afterwards.
  TSectionSolve refused = Solve({true, false, false, kNoContingency, {}, -1, {"100"}});
  refused.SolveNetworkSections(kNoContingency, {{"Bronx", "East", "N03", {}, {}, true}}, false, false);
  EXPECT_EQ(refreshes_, 0);
  // The same call with a network that is not being imported: refreshes_ goes from 0 to 1, so it
  // was the refusal, not the choices, that held the refresh back.
  refused.SolveNetworkSections(kNoContingency, {{"Manhattan", "North", "N01", {}, {}, true}}, false, false);
  EXPECT_EQ(refreshes_, 1);
}


// Two networks with two options each make four jobs. The force flag may be cleared only after the
// last network; cleared after North, it would turn South's first entry from 1/0/1 into 1/0/0.
// Option 6 stays unforced throughout.
TEST_F(SectionSolve, EveryNetworkOfASolveIsForcedAlikeAndTheFlagIsClearedAfterwards) {
  SolverProcess solver("[COMMAND_ANALYSIS]\nlog 1 done\n", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  transient_.SetOption1Checked(true);
  transient_.SetOption1ForceSolve(true);
  transient_.SetOption6Checked(true);
  transient_.SetOption6ResolutionHours(1.0);
  const std::vector<TSolveNetwork> networks = {{"Manhattan", "North", "N01", {}, {}, false},
                                               {"Manhattan", "South", "N02", {}, {}, false}};
  TSectionSolve solve = Solve({false, false, true, kNoContingency, {}, -1, {"100"}});
  solve.SolveNetworkSections(kNoContingency, networks, true, false);
  ASSERT_EQ(seen_.size(), 4u);
  QStringList got;
  for (const SeenJob& job : seen_)
    got << QStringLiteral("%1/%2/%3").arg(job.option1).arg(job.option6).arg(job.forceSolve);
  EXPECT_EQ(got, QStringList({"1/0/1", "0/1/0", "1/0/1", "0/1/0"}));
  EXPECT_FALSE(transient_.GetOption1ForceSolve());
  EXPECT_EQ(solve.SolvedNetworkList(), QStringList({"North", "South"}));
}

}  // namespace
}  // namespace velcor::network
