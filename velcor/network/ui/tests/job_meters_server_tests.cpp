// The job meters and the results cleaning's meter against netsolver on the
// private cluster, ticked by the test one tick at a time (the cleaning runs
// its own modal loop with the real timer).
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "platform/sql/row_set.h"
#include "tools/netsolver/tests/solver_process.h"
#include "velcor/network/command_detail_tables.h"
#include "velcor/network/command_protocol.h"
#include "velcor/network/command_tables.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_status.h"
#include "velcor/network/result_files.h"
#include "velcor/network/tests/network_fixture.h"
#include "velcor/network/ui/job_meters.h"
#include "velcor/network/ui/results_cleaning_meter.h"
#include "velcor/tables/sql_state.h"

namespace velcor::network {
namespace {

using velcor::testing::ServerDatabases;
using velcor::testing::ServerLogin;

// The tests post a command row, start a meter on its id and tick it by hand while a netsolver
// process works on the same database. The meter learns of the job's progress only through that
// row.
class JobMeters : public NetworkServer {
 protected:
  void SetUp() override {
    NetworkServer::SetUp();
    // The base set-up can leave no engine behind; then there is nothing to log on or load.
    if (!engine) return;
    // Import and maintenance rows are the administrator's.
    ServerDatabases::LogOn(oracle::OracleDataModule->MainSession, databases->Main(), ServerLogin::Admin);
    oracle::OracleDataModule->LoadNetworkLists(*engine);
    // SolverProcess takes its databases from static members, so they must be set before a test
    // starts a solver.
    SolverProcess::main_ = databases->Main().toStdString();
    SolverProcess::destination_ = databases->Synchronise().toStdString();
    TJobMeterForm::SetTimerSeam(true);
  }
  void TearDown() override {
    TJobMeterForm::SetTimerSeam(false);
    NetworkServer::TearDown();
  }
  std::function<tables::TDBBaseEngine*()> Engine() {
    return [this] { return static_cast<tables::TDBBaseEngine*>(engine.get()); };
  }
  // Ticks until `done` holds (the solver works meanwhile).
  static bool TickUntil(TJobMeterForm& meter, const std::function<bool()>& done) {
    // Each poll is one tick, so the meter's clock counts polls here and not real seconds.
    return WaitFor([&] {
      meter.Timer1Timer();
      return done();
    });
  }
  // Both switches must be on; one left off by a meter is enough to fail the check.
  static bool SwitchesOn() { return tables::SharedSqlState().ShowSQLErrors && tables::SharedSqlState().ReconnectOnError; }
};

TEST_F(JobMeters, TheSolveMeterWaitsShowsTheEnginesProgressAndEndsOkOnDone) {
  // The row is posted before a solver runs, so the first tick is sure to find it still waiting.
  const qint64 id = PostCommand(*engine->ParvoCommandAnalysis, [](TDBBaseTableParvoCommand& table, qint64) {
    table.SetUserId(QStringLiteral("U1"));
  });
  ASSERT_GT(id, 0);
  TSolveSectionMeterForm meter(Engine());
  meter.SetCommandId(id);
  meter.SetSectionCaption(QStringLiteral("101"));
  meter.FormActivate();
  // While a server-mode meter is active, lost connections are its own affair, so the table layer
  // neither reports errors nor reconnects.
  EXPECT_FALSE(SwitchesOn());
  meter.Timer1Timer();
  EXPECT_EQ(meter.windowTitle(), "Analysis waiting...");
  // The pause holds the job at "case 3" for two seconds, long enough for a tick to catch the
  // caption before the job is done.
  SolverProcess solver("[COMMAND_ANALYSIS]\nstatus ENGINE\nengine-message case 3\npause 2000\n", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  EXPECT_TRUE(TickUntil(meter, [&] { return meter.windowTitle() == "Analysis in progress... (Solve: case 3)"; }))
      << meter.windowTitle().toStdString();
  EXPECT_TRUE(TickUntil(meter, [&] { return !meter.IsActive(); }));
  EXPECT_EQ(meter.Outcome(), 1);
  EXPECT_TRUE(SwitchesOn());
  // A job that ends by itself leaves the elapsed time on show; after Stop the label goes back to
  // zero.
  EXPECT_NE(meter.ShowTimeLabel->text(), "00:00:00");
}

// A job no solver takes is said so after a minute, and the meter waits on;
// a job that ends keeps its error count and last message for the caller.
TEST_F(JobMeters, AJobNoSolverTakesIsSaidSoAfterAMinuteAndItsEndsErrorsAndMessageAreKept) {
  const qint64 id = PostCommand(*engine->ParvoCommandMaintenance, [](TDBBaseTableParvoCommand& table, qint64) {
    auto& maintenance = static_cast<TDBBaseTableParvoCommandMaintenance&>(table);
    maintenance.SetMaintenance(1);
    maintenance.SetMessage(QString());
  });
  ASSERT_GT(id, 0);
  TDuctbankOptimizerMeterForm meter(Engine());
  meter.SetCommandId(id);
  meter.FormActivate();
  // Makes one tick fewer than kNoSolverSeconds, so the notice must still be hidden; the next tick
  // is the one that brings it. The clock then reads 00:01:00, which makes it the 60th.
  for (int second = 1; second < kNoSolverSeconds; ++second) meter.Timer1Timer();
  EXPECT_TRUE(meter.NoSolverLabel->isHidden());
  meter.Timer1Timer();
  EXPECT_FALSE(meter.NoSolverLabel->isHidden());
  EXPECT_EQ(meter.NoSolverLabel->text(), kNoSolverNotice);
  EXPECT_EQ(meter.windowTitle(), "Ductbank optimizer waiting...");
  EXPECT_TRUE(meter.IsActive());
  EXPECT_EQ(meter.ShowTimeLabel->text(), "00:01:00");

  // The solver comes only now and still takes the waiting job, so the notice did not end or
  // withdraw it.
  SolverProcess solver("[COMMAND_MAINTENANCE]\nmessage Refused: no duct bank\nerrors 1\n", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  EXPECT_TRUE(TickUntil(meter, [&] { return !meter.IsActive(); }));
  // Outcome 1 says only that the job ran to its end. This one reported an error, so a caller has
  // to look at ErrorCount as well.
  EXPECT_EQ(meter.Outcome(), 1);
  EXPECT_EQ(meter.ErrorCount(), 1);
  EXPECT_EQ(meter.FinalMessage(), "Refused: no duct bank");
  EXPECT_TRUE(meter.NoSolverLabel->isHidden());
}

TEST_F(JobMeters, ImportOptimiserAndCopyMetersCaptionTheirJobsProgress) {
  // One solver serves all three jobs. Each pause keeps its job's message in the row for 1.5
  // seconds so that a tick can read it.
  SolverProcess solver(
      "[COMMAND_IMPORT]\nmessage Reading\npause 1500\n[COMMAND_MAINTENANCE]\nmessage Optimizing\npause 1500\n"
      "[COMMAND_COPYDB]\nmessage Copying\npause 1500\n",
      {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  TImportNetworkMeterForm import(Engine());
  TDuctbankOptimizerMeterForm optimizer(Engine());
  TCopyDBMeterForm copy(Engine());
  struct Case {
    TJobMeterForm* meter;
    std::function<qint64()> post;
    const char* progress;
  };
  const Case cases[] = {
      {&import,
       [this] {
         // The network row refers to the command by its id, so it is added in the callback, where
         // the id is already known.
         return PostCommand(*engine->ParvoCommandImport, [this](TDBBaseTableParvoCommand& table, qint64 id) {
           auto& request = static_cast<TDBBaseTableParvoCommandImport&>(table);
           request.SetUserId(QStringLiteral("ADMIN"));
           request.SetImportNew(0);
           request.SetImportNetwork(1);
           TDBBaseTableParvoImportNetwork& networks = *engine->ParvoImportNetwork;
           networks.Append();
           networks.SetCommandId(id);
           networks.SetNetworkId(QStringLiteral("N01"));
           networks.SetStatus(kCommandWait);
           networks.Post();
         });
       },
       "Import in progress... (Reading)"},
      {&optimizer, [this] { return PostCommand(*engine->ParvoCommandMaintenance, {}); },
       "Ductbank optimizer in progress... (Optimizing)"},
      {&copy, [this] { return PostCommand(*engine->ParvoCommandCopyDB, {}); }, "Export in progress... (Copying)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    const int id = c.post();
    ASSERT_GT(id, 0);
    // The id must be set before FormActivate, and the row must exist by then, so each case posts
    // its job only when its turn comes.
    c.meter->SetCommandId(id);
    c.meter->FormActivate();
    EXPECT_TRUE(TickUntil(*c.meter, [&] { return c.meter->windowTitle() == c.progress; }))
        << c.meter->windowTitle().toStdString();
    EXPECT_TRUE(TickUntil(*c.meter, [&] { return !c.meter->IsActive(); }));
    EXPECT_EQ(c.meter->Outcome(), 1);
  }
  // The import meter shows the borough and the name of network N01, which was posted by id alone.
  EXPECT_EQ(import.BoroughLabel->text(), "Manhattan");
  EXPECT_EQ(import.NetworkLabel->text(), "North");
  EXPECT_EQ(answerer.Count(), 0u);
}

// Two runs on one meter: Stop with a working session, then Stop after the session is lost.
TEST_F(JobMeters, StopWritesOnlyCancelAndALostSessionEndsWithoutWriting) {
  const qint64 id = PostCommand(*engine->ParvoCommandAnalysis, {});
  const QString row = QStringLiteral("SELECT STATUS, CANCEL FROM COMMAND_ANALYSIS WHERE ID = %1").arg(id);
  TSolveSectionMeterForm meter(Engine());
  meter.SetCommandId(id);
  meter.FormActivate();
  meter.Timer1Timer();
  meter.CancelButtonClick();
  meter.Timer1Timer();
  EXPECT_EQ(meter.Outcome(), 2);
  EXPECT_EQ(meter.ShowTimeLabel->text(), "00:00:00");
  // Stop asks by setting CANCEL and leaves STATUS at WAIT. The meter ends all the same, without
  // waiting for a solver to answer.
  EXPECT_EQ(OwnerRows(row).AsString(0) + "/" + OwnerRows(row).AsString(1), "WAIT/1");
  EXPECT_EQ(answerer.Count(), 0u);

  const qint64 second = PostCommand(*engine->ParvoCommandAnalysis, {});
  meter.SetCommandId(second);
  meter.FormActivate();
  // The session goes after FormActivate, so it is a tick that discovers the loss.
  oracle::OracleDataModule->MainSession.LogOff();
  meter.Timer1Timer();
  EXPECT_EQ(meter.windowTitle(), "not connected to ORACLE... (Attempt to re-establish the connection)");
  // A lost session alone does not end the meter; it goes on trying until Stop is pressed.
  EXPECT_TRUE(meter.IsActive());
  meter.CancelButtonClick();
  meter.Timer1Timer();
  EXPECT_EQ(meter.Outcome(), 2);
  ASSERT_EQ(answerer.Count(), 1u);
  EXPECT_EQ(answerer.Last().text, "Connection to Oracle failed! Cannot continue...");
  // Without a session Stop cannot reach the row, so CANCEL is still 0 and the job stays in the
  // queue. OwnerRows can still read it although the main session is logged off.
  EXPECT_EQ(OwnerRows(QStringLiteral("SELECT CANCEL FROM COMMAND_ANALYSIS WHERE ID = %1").arg(second)).AsInteger(0), 0);
  EXPECT_TRUE(SwitchesOn());
}

// The engine lookup answers null, so the ticks have no job to read and only move the clock.
TEST_F(JobMeters, TheElapsedClockCarriesSecondsIntoMinutesAndHours) {
  TCopyDBMeterForm meter([] { return static_cast<tables::TDBBaseEngine*>(nullptr); });
  meter.FormActivate();
  EXPECT_FALSE(meter.close()) << "no way around Stop";
  for (int i = 0; i < 59; ++i) meter.Timer1Timer();
  EXPECT_EQ(meter.ShowTimeLabel->text(), "00:00:59");
  // 59 ticks are already made; these 3541 bring them to 3600, which carries through both places to
  // 01:00:00.
  for (int i = 59; i < 3600; ++i) meter.Timer1Timer();
  EXPECT_EQ(meter.ShowTimeLabel->text(), "01:00:00");
  EXPECT_TRUE(meter.IsActive());
}

// The cleaning through its program entry, with the meter's own loop and timer.
class ResultsCleaning : public JobMeters {
 protected:
  // The cleaning waits in the meter's modal loop, where no test code can tick, so the real timer
  // is needed again.
  void SetUp() override {
    JobMeters::SetUp();
    TJobMeterForm::SetTimerSeam(false);
  }
  bool Clean(TResultsCleaningMeterForm& meter) {
    // The service reaches the meter through this pointer. It is taken back before returning,
    // because the meter belongs to the caller and may be destroyed right after.
    oracle::ServerResultsCleaningService().Wire(&meter);
    TParvoSectionInfoList sections(true);
    TParvoStatusSectionInfoList statuses(true);
    TReportFolders folders;
    const oracle::TCaseResultsCleaning cleaning{oracle::OracleDataModule->MainSession, sections, statuses, folders};
    const bool cleaned = oracle::CleanCaseResults(cleaning, 4, false, false);
    oracle::ServerResultsCleaningService().Wire(nullptr);
    return cleaned;
  }
};

// The cleaning that follows a loss-factor change, posted by an
// administrator (who alone changes the loss factor) and run by the solver;
// a user posts no maintenance, this cleaning neither.
TEST_F(ResultsCleaning, TheSolverEmptiesTheResultsAndTheRequestAnswersTrue) {
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  // The row belongs to case 4, the case that Clean asks to have emptied.
  RunAsOwner({"INSERT INTO SS_RPT_AMP (CASEID, LOADTYPEID, IDSTUDY) VALUES (4, 2, 'N01')"});
  {
    TResultsCleaningMeterForm meter(Engine());
    EXPECT_TRUE(Clean(meter));
  }
  EXPECT_EQ(OwnerRows("SELECT COUNT(*) FROM SS_RPT_AMP").AsInteger(0), 0);
  // Newest row first, so row 0 is the request just posted.
  const platform::sql::RowSet row =
      OwnerRows("SELECT USERID, CLEANRESULTS, STATUS, NBERRORS FROM COMMAND_MAINTENANCE ORDER BY ID DESC");
  EXPECT_EQ(row.AsString(0) + "/" + row.AsString(1) + "/" + row.AsString(2) + "/" + row.AsString(3),
            "CLEANRESULTS/1/DONE/0");
  EXPECT_TRUE(SwitchesOn());
  // The rest of the test runs as an ordinary user, which takes a new logon on the same session.
  oracle::OracleDataModule->MainSession.LogOff();
  ServerDatabases::LogOn(oracle::OracleDataModule->MainSession, databases->Main(), ServerLogin::User);
  TResultsCleaningMeterForm meter(Engine());
  // An id of 0 means that nothing was posted, so there is no job to start a meter on.
  EXPECT_EQ(meter.PostCleaningCommand(), 0);
  TDBBaseTableParvoCommandMaintenance& maintenance = *Engine()()->ParvoCommandMaintenance;
  EXPECT_EQ(PostCommand(maintenance,
                        [](TDBBaseTableParvoCommand& table, qint64) {
                          static_cast<TDBBaseTableParvoCommandMaintenance&>(table).SetMaintenance(1);
                        }),
            0);
}

// A cleaning job that ends with errors cleaned nothing for sure: the request
// answers false and says so, so its caller stores nothing.
TEST_F(ResultsCleaning, AJobEndingWithErrorsAnswersFalseWithTheSolversMessage) {
  // The solver ends the job with one error; the count and the message both reappear in the text
  // shown to the user.
  SolverProcess solver("[COMMAND_MAINTENANCE]\nmessage SS_RPT_AMP is locked\nerrors 1\n", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  TResultsCleaningMeterForm meter(Engine());
  // The job did end, but the error count decides the answer, not the end alone.
  EXPECT_FALSE(Clean(meter));
  ASSERT_EQ(answerer.Count(), 1u);
  EXPECT_EQ(answerer.Last().text, "The analysis results were not cleaned (1 error(s)): SS_RPT_AMP is locked");
  EXPECT_TRUE(SwitchesOn());
}

TEST_F(ResultsCleaning, StopSetsCancelAndALostRowAnswersFalseWithTheLastError) {
  // Forty pauses of half a second give about 20 seconds of work, far more than Stop needs.
  std::string slow = "[COMMAND_MAINTENANCE]\nmessage Cleaning SS_RPT_AMP\n";
  // Short steps: the stop request and the solver's own end come between them.
  for (int i = 0; i < 40; ++i) slow += "pause 500\n";
  SolverProcess solver(slow, {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  TResultsCleaningMeterForm meter(Engine());
  QTimer stop;
  // Clean blocks in the modal loop, so Stop is pressed from a timer. Waiting for the solver's
  // caption makes sure that the job is already running and not just queued.
  QObject::connect(&stop, &QTimer::timeout, [&] {
    if (meter.windowTitle() == "Cleaning SS_RPT_AMP") meter.CancelButton->click();
  });
  stop.start(100);
  EXPECT_FALSE(Clean(meter));
  stop.stop();
  // The request is on record in the row, and the user's own Stop brings up no message.
  EXPECT_EQ(OwnerRows("SELECT CANCEL FROM COMMAND_MAINTENANCE ORDER BY ID DESC").AsInteger(0), 1);
  EXPECT_EQ(answerer.Count(), 0u);

  // The row goes before the first tick: no waiting for a Stop.
  TJobMeterForm::SetTimerSeam(true);
  const int id = meter.PostCleaningCommand();
  RunAsOwner({QStringLiteral("DELETE FROM COMMAND_MAINTENANCE WHERE ID = %1").arg(id)});
  meter.SetCommandId(id);
  meter.FormActivate();
  meter.Timer1Timer();
  // A missing row ends the meter on the first tick, with the same outcome as Stop but with a
  // message, since the user did not ask for it.
  EXPECT_EQ(meter.Outcome(), 2);
  EXPECT_EQ(answerer.Count(), 1u);
}

}  // namespace
}  // namespace velcor::network
