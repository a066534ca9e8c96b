// The analysis job builder on the private cluster: what a second session
// sees of a job, the refusal of networks being imported, the solve log.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include "platform/sql/row_set.h"
#include "testing/temp_folder.h"
#include "velcor/network/analysis_jobs.h"
#include "velcor/network/command_detail_tables.h"
#include "velcor/network/command_tables.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/network_structure_tables.h"
#include "velcor/network/tests/network_fixture.h"

namespace velcor::network {
namespace {

using platform::sql::RowSet;

// Gives each test a job builder over the engine's real tables, and a way to look at the stored
// rows through the owner's session, which sees only what the program has committed.
class AnalysisJobs : public NetworkServer {
 protected:
  // Builds a new builder on each call. It works on the engine's own table objects, so the engine
  // must be set up and must outlive it.
  TAnalysisJobs Jobs() {
    TAnalysisJobTables tables{*engine->ParvoCommandAnalysis, *engine->ParvoAnalysisSection,
                              *engine->ParvoAnalysisNetwork, *engine->ParvoAnalysisErrorLog,
                              *engine->ParvoNetworkCase,     *engine->ParvoContingency};
    TAnalysisJobs::Context context;
    context.UserId = QStringLiteral("U7");
    context.CaseId = 5;
    context.ModeOfAnalysis = 0;
    // Parameter text and force flag for option 1, then the same pair for option 6. Only the first
    // flag is set, which the transient test relies on.
    context.Transient = {QStringLiteral("1,1.0"), true, QStringLiteral("2,1.0,5.5,0.25"), false};
    // Resolves ids from the lists loaded in SetUp; the refusal message needs it to turn N03 into
    // East.
    context.NetworkName = [](const QString& id) { return oracle::OracleDataModule->NetworkLists.GetNetworkName(id); };
    return TAnalysisJobs(tables, context);
  }
  static RowSet Command(int id) { return OwnerRows(QStringLiteral("SELECT * FROM COMMAND_ANALYSIS WHERE ID = %1").arg(id)); }
  void SetUp() override {
    NetworkServer::SetUp();
    // The base set-up can leave no engine behind, and there is then nothing to load the lists
    // from.
    if (engine) oracle::OracleDataModule->LoadNetworkLists(*engine);
  }
};

// The order matters to whoever picks up commands: a command row that can be seen already has its
// details, so no job is started half written.
TEST_F(AnalysisJobs, TheDetailRowsAreCommittedBeforeTheCommandRowWhichCarriesTheSteadyStateFlags) {
  TAnalysisJobs jobs = Jobs();
  // The three boxes are reverse ampacity, temperature and transient. The last argument asks for a
  // forced solve, yet FORCESOLVE is expected to be 0 below, as this is a steady-state job.
  const int id = jobs.BuildAnalysisCommand({true, true, false}, false, SteadyStateJob, 0, true);
  ASSERT_GT(id, 0);
  EXPECT_EQ(jobs.AddAnalysisSectionRow(id, 101, "N01", "", 90), 1);
  EXPECT_EQ(jobs.AddAnalysisSectionRow(id, 102, "N01", "#N01-F2", 0), 1);
  EXPECT_EQ(OwnerRows(QStringLiteral("SELECT COUNT(*) FROM ANALYSIS_SECTION WHERE COMMANDID = %1").arg(id)).AsInteger(0), 2);
  // The two section rows are visible by now, but the command itself must not be until
  // PostAnalysisCommand.
  EXPECT_TRUE(Command(id).Eof());
  ASSERT_TRUE(jobs.PostAnalysisCommand());

  const RowSet row = Command(id);
  ASSERT_FALSE(row.Eof());
  EXPECT_EQ(row.AsString("STATUS"), "WAIT");
  // The program writes its user id; the server records the posting login there.
  EXPECT_EQ(row.AsString("USERID"), qEnvironmentVariable("VELCOR_PG_USER_LOGIN"));
  for (const auto& [column, value] : std::vector<std::pair<const char*, int>>{
           {"CASEID", 5}, {"CANCEL", 0}, {"NBERRORS", 0}, {"LOADTYPEID", 2}, {"ASK_STEADYSTATE_AMP", 1},
           {"ASK_STEADYSTATE_TEMP", 1}, {"FORCESOLVE", 0}, {"VELCORMODE", 0}, {"DEBUGMODE", 0}, {"TIMESTAMP", 0}})
    EXPECT_EQ(row.AsInteger(column), value) << column;
  // The columns of an option not asked for stay NULL and are not written as 0.
  for (const char* column : {"ASK_TRANSIENT_OPTION_1", "ASK_TRANSIENT_OPTION_6", "INPUTPARAM_OPT1", "INPUTPARAM_OPT6"})
    EXPECT_TRUE(row.Value(row.FieldIndex(column)).isNull()) << column;
  const RowSet sections =
      OwnerRows(QStringLiteral("SELECT SECTIONID, CONTINGENCYID, PCTTEMP FROM ANALYSIS_SECTION WHERE COMMANDID = %1 "
                           "ORDER BY SECTIONID").arg(id));
  // Section 101 sorts first. Its empty contingency tag is stored as id 0, the base case, and its
  // percentage 90 goes through unchanged.
  EXPECT_EQ(sections.AsString(0) + "/" + sections.AsString(1) + "/" + sections.AsString(2), "101/0/90");
}

TEST_F(AnalysisJobs, TransientColumnsFollowTheTransientBoxTheOptionAndItsForceFlag) {
  // One expected row per combination; an empty QVariant stands for a column that must be NULL.
  struct Case {
    const char* name;
    bool box;
    int option;
    bool force;
    QVariant option1, option6, param1, param6;
    int forceSolve;
  };
  // With the box unchecked nothing is written, even for option 1 with force. Choosing option 1
  // writes 1 and 0 to the two flags and only its own parameters. Option 6 passes force as true but
  // gets FORCESOLVE 0, because its flag in the context is false.
  const Case cases[] = {
      {"box unchecked", false, 1, true, {}, {}, {}, {}, 0},
      {"option 1 forced", true, 1, true, 1, 0, "1,1.0", {}, 1},
      {"option 6, its own force flag cleared", true, 6, true, 0, 1, {}, "2,1.0,5.5,0.25", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TAnalysisJobs jobs = Jobs();
    const int id = jobs.BuildAnalysisCommand({true, true, c.box}, true, TransientJob, c.option, c.force);
    EXPECT_EQ(jobs.AddAnalysisNetworkRow(id, "N01", "", 0), 1);
    ASSERT_TRUE(jobs.PostAnalysisCommand());
    const RowSet row = Command(id);
    // Both steady-state boxes are checked in the call, but a transient job does not take them
    // over.
    EXPECT_EQ(row.AsInteger("ASK_STEADYSTATE_AMP"), 0);
    EXPECT_EQ(row.AsInteger("LOADTYPEID"), 0);
    EXPECT_EQ(row.AsInteger("FORCESOLVE"), c.forceSolve);
    EXPECT_EQ(row.AsInteger("DEBUGMODE"), 1);
    const auto value = [&](const char* column) { return row.Value(row.FieldIndex(column)); };
    // Non-null values are brought to int or text first, so the comparison does not depend on the
    // type the row set returns, while NULL stays distinct from 0.
    EXPECT_EQ(value("ASK_TRANSIENT_OPTION_1").isNull() ? QVariant() : QVariant(value("ASK_TRANSIENT_OPTION_1").toInt()), c.option1);
    EXPECT_EQ(value("ASK_TRANSIENT_OPTION_6").isNull() ? QVariant() : QVariant(value("ASK_TRANSIENT_OPTION_6").toInt()), c.option6);
    EXPECT_EQ(value("INPUTPARAM_OPT1").isNull() ? QVariant() : QVariant(value("INPUTPARAM_OPT1").toString()), c.param1);
    EXPECT_EQ(value("INPUTPARAM_OPT6").isNull() ? QVariant() : QVariant(value("INPUTPARAM_OPT6").toString()), c.param6);
  }
}

// A refused row returns 0 and is not written. The user is told once per network however many rows
// are refused, and other networks in the same job go on.
TEST_F(AnalysisJobs, ANetworkBeingImportedIsRefusedWithOneMessagePerSolve) {
  TAnalysisJobs jobs = Jobs();
  const int id = jobs.BuildAnalysisCommand({true, false, false}, false, SteadyStateJob, 0, false);
  EXPECT_EQ(jobs.AddAnalysisSectionRow(id, 105, "N03", "", 100), 0);
  EXPECT_EQ(jobs.AddAnalysisNetworkRow(id, "N03", "", 100), 0);
  EXPECT_EQ(jobs.AddAnalysisSectionRow(id, 101, "N01", "", 100), 1);
  ASSERT_EQ(answerer.Count(), 1u);
  EXPECT_EQ(answerer.Last().text,
            "All sections of network 'East' cannot be solve right now because network 'East' is beeing imported! "
            "Try it later please...");
  // Forgets which networks were already reported, not the import itself: the next row for N03 is
  // still refused, but with a second message.
  jobs.ClearBusyNetworks();
  EXPECT_EQ(jobs.AddAnalysisSectionRow(id, 105, "N03", "", 100), 0);
  EXPECT_EQ(answerer.Count(), 2u);
  // Of the four attempts only section 101 was stored.
  EXPECT_EQ(OwnerRows(QStringLiteral("SELECT COUNT(*) FROM ANALYSIS_SECTION WHERE COMMANDID = %1").arg(id)).AsInteger(0), 1);
}

// An unreadable file gives an empty text, so a missing golden file shows up as a mismatch with the
// written log.
QString Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST_F(AnalysisJobs, TheSolveLogMatchesItsGoldenFileAndAJobWithoutLogRowsCountsNoError) {
  TAnalysisJobs jobs = Jobs();
  const int id = jobs.BuildAnalysisCommand({true, false, false}, false, SteadyStateJob, 0, false);
  ASSERT_TRUE(jobs.PostAnalysisCommand());
  // The rows go in with index 2 before 1 and with a line break inside a text, so the golden file
  // also checks the order and the handling of CR LF.
  RunAsOwner({QStringLiteral("UPDATE COMMAND_ANALYSIS SET STATUS = 'DONE', NBERRORS = 2 WHERE ID = %1").arg(id),
              QStringLiteral("INSERT INTO ANALYSIS_LOG VALUES (%1, 2, 'c'), (%1, 1, 'a' || chr(13) || chr(10) || 'b')").arg(id)});
  velcor::testing::TempFolder folder("solve-log");
  // The slashes of the name must be escaped, or the log would land outside the folder.
  const QString file = SolveLogFileName(QString::fromStdString(folder.Path().string()) + "/", "North/../x");
  EXPECT_TRUE(file.endsWith("/Solve North%2F..%2Fx.log")) << file.toStdString();
  EXPECT_EQ(jobs.WriteAnalysisLog(id, file, "Manhattan", "N1"), 2);
  // The command's id reaches the log and row selects as a value.
  EXPECT_TRUE(tables::SharedSqlState().LastSQLText.contains(":ID")) << tables::SharedSqlState().LastSQLText.toStdString();
  EXPECT_FALSE(tables::SharedSqlState().LastSQLText.contains(QString::number(id)));
  QString text = Read(file);
  // Date, time and folder change with every run and are replaced by fixed words before the
  // comparison.
  text.replace(QRegularExpression("Date: [^\n]*"), "Date: D").replace(QRegularExpression("Time: [^\n]*"), "Time: T");
  text.replace(file, "FILE");
  EXPECT_EQ(text, Read(QStringLiteral(VELCOR_NETWORK_GOLDEN "/Solve N1.log")));

  const int empty = jobs.BuildAnalysisCommand({true, false, false}, false, SteadyStateJob, 0, false);
  ASSERT_TRUE(jobs.PostAnalysisCommand());
  // The command claims 4 errors but has no log rows. The result is 0, so the count comes from the
  // rows and not from NBERRORS.
  RunAsOwner({QStringLiteral("UPDATE COMMAND_ANALYSIS SET NBERRORS = 4 WHERE ID = %1").arg(empty)});
  EXPECT_EQ(jobs.WriteAnalysisLog(empty, file, "Manhattan", "N1"), 0);
  EXPECT_TRUE(Read(file).endsWith("detected during analysis.\n\nNo error detected during analysis. Calculations successful!\n\n"));

  jobs.DeleteAnalysisCommand(id);
  EXPECT_TRUE(Command(id).Eof());
}

// The log is loaded and shown when there are errors or the historical flag is set; otherwise only
// the success message 1373 appears.
TEST_F(AnalysisJobs, TheSummaryShowsTheLogOnlyWhenSomethingFailedOrInHistoricalLoadMode) {
  velcor::testing::TempFolder folder("summary");
  folder.Write("log.txt", "one\ntwo\n");
  const QString log = QString::fromStdString((folder / "log.txt").string());
  // The old entry proves that the list is emptied even when no log is loaded.
  QStringList messages{"old"};
  int shown = 0;
  ShowSolveLogSummary(0, log, false, messages, [&] { ++shown; });
  EXPECT_EQ(answerer.Numbers(), std::vector<int>{1373});
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(messages.isEmpty());
  ShowSolveLogSummary(2, log, false, messages, [&] { ++shown; });
  EXPECT_EQ(answerer.Last().text, "2 error(s) detected during analysis") << "errors are no success";
  EXPECT_EQ(messages, (QStringList{"one", "two"}));
  // No errors, but the flag is set: the success message and the log both come, which brings the
  // callback count from 1 to 2.
  ShowSolveLogSummary(0, log, true, messages, [&] { ++shown; });
  EXPECT_EQ(answerer.Last().number, 1373);
  EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace velcor::network
