// Applying the network defaults on the seeded server database: the
// maintenance job, the stop, the clean and the store, and the grants that
// keep a user outside velcor_admin from storing them; the clearing of one
// network's dynamic-rating results.
#include <gtest/gtest.h>

#include <QtCore/QStringList>
#include <stdexcept>

#include "velcor/core/data/study_defaults.h"
#include "velcor/core/record_layout.h"
#include "velcor/network/event_network_results.h"
#include "velcor/network/network_defaults_apply.h"
#include "velcor/network/tests/network_fixture.h"

namespace velcor::network {
namespace {

using velcor::testing::ServerLogin;
namespace item = network_default;

// The page and the windows around the apply, answering as a test says.
class ScriptedHost : public TNetworkDefaultsApplyHost {
 public:
  bool administrator = true;
  QList<bool> answers;  // Confirm, in order; none left: Yes
  bool valid = true;
  // Makes PageValues throw, as an edit whose text is no number would.
  bool notANumber = false;
  bool jobFinishes = true;
  int jobErrors = 0;
  QString jobMessage;
  bool cleanSucceeds = true;
  TNetworkDefaultsPageValues page;
  QStringList shown;  // warnings, errors and questions, in order
  // Stays 0 when no job was watched, which is how a test tells that the apply needed none.
  int watchedJob = 0;
  int cleans = 0;
  int statusRecomputes = 0;
  // Called while the apply waits for its job, the one moment when the section flags and the
  // provisional defaults can be observed.
  std::function<void()> duringJob;

  bool IsAdministrator() override { return administrator; }
  void Warn(const QString& text) override { shown << text; }
  void ShowError(const QString& text) override { shown << text; }
  bool Confirm(const QString& text) override {
    // Recorded before the answer is given, so a question answered No is in the list as well.
    shown << text;
    return answers.isEmpty() ? true : answers.takeFirst();
  }
  bool Validate() override { return valid; }
  TNetworkDefaultsPageValues PageValues() override {
    if (notANumber) throw std::invalid_argument("'' is not a valid floating point value");
    return page;
  }
  // A factor of 1 leaves lengths unconverted, matching the 1.0 with which SetUp reads the page.
  double FootToMeterFactor() override { return 1.0; }
  void ShowProgress(bool) override {}
  JobEnd WatchMaintenanceJob(qint64 commandId) override {
    watchedJob = commandId;
    if (duringJob) duringJob();
    return {jobFinishes, jobErrors, jobMessage};
  }
  bool CleanAllResults() override {
    // Counts the attempt even when the clean is set to fail.
    ++cleans;
    return cleanSucceeds;
  }
  void SectionStatusesChanged() override { ++statusRecomputes; }
};

class NetworkDefaultsApply : public NetworkServer {
 protected:
  void SetUp() override {
    NetworkServer::SetUp();
    // The steps below use the engine, so they are left out when the base set-up made none.
    if (!engine) return;
    // Emptied so that the tests can count whole tables. This runs as the owner, before the logon
    // that the apply will use.
    RunAsOwner({"DELETE FROM STUDYHED_DEFAULT", "DELETE FROM SPECDATA_DEFAULT", "DELETE FROM COMMAND_MAINTENANCE",
                "UPDATE SECTION_INT SET MAINTENANCE = 0"});
    // Storing defaults takes an administrator's grants; the test of the plain user logs on again
    // over this.
    LogOnAs(ServerLogin::Admin);
    core::LoadStudyDefaults(*engine->StudyHedDefault, *engine->SpecDataDefault, kCase, 1, defaults);
    // The page starts equal to the loaded defaults, so what a test then changes is the only
    // difference the apply can find.
    host.page = ReadNetworkDefaultsPage(defaults, 1.0, 0);
  }
  void LogOnAs(ServerLogin login) {
    oracle::OracleDataModule->MainSession.LogOff();
    velcor::testing::ServerDatabases::LogOn(oracle::OracleDataModule->MainSession, databases->Main(), login);
  }
  // Counts through the owner and not the login under test, so the result does not depend on that
  // login's grants.
  static int Count(const QString& statement) { return OwnerRows(statement).RecordCount(); }

  // The SQL texts below repeat this number as CASEID = 3; change them together.
  static constexpr int kCase = 3;
  QVariantList defaults;
  ScriptedHost host;
};

TEST_F(NetworkDefaultsApply, OnlyTheAmbientChangedCleansAndStoresWithoutAJob) {
  host.page.Ambient = 31.5;
  EXPECT_EQ(ApplyNetworkDefaults(*engine, kCase, defaults, false, host), DefaultsApplyOutcome::Stored);
  // A single question: an ambient change costs the results but needs no work on the sections.
  EXPECT_EQ(host.shown, QStringList{kDefaultsResultsLost});
  EXPECT_EQ(host.watchedJob, 0);
  EXPECT_EQ(host.cleans, 1);
  EXPECT_EQ(host.statusRecomputes, 1);
  EXPECT_EQ(Count("Select * from COMMAND_MAINTENANCE"), 0);
  EXPECT_EQ(Count("Select * from STUDYHED_DEFAULT WHERE CASEID = 3 AND INSTTYPE = 1 AND AMBIENT = 31.5"), 1);
  EXPECT_EQ(Count("Select * from SPECDATA_DEFAULT WHERE CASEID = 3 AND INSTTYPE = 1"), 1);
}

TEST_F(NetworkDefaultsApply, UpperDuctsReorganiseEverySectionAndAStopStoresNothing) {
  // Flipped instead of set, so it is a change whatever the loaded default was.
  host.page.UpperDuctsReserved = !host.page.UpperDuctsReserved;
  host.jobFinishes = false;
  host.duringJob = [] {
    // What the server sees while the job runs: the flags and the new defaults.
    EXPECT_EQ(Count("Select * from SECTION_INT WHERE MAINTENANCE = 1"), 5);
    EXPECT_EQ(Count("Select * from STUDYHED_DEFAULT WHERE CASEID = 3 AND INSTTYPE = 1"), 1);
    const platform::sql::RowSet job =
        OwnerRows("Select OPTIMIZE, MAINTENANCE, CLEANRESULTS, STATUS from COMMAND_MAINTENANCE "
                  "WHERE (USERID IS NULL OR USERID = '')");
    ASSERT_EQ(job.RecordCount(), 1);
  };
  EXPECT_EQ(ApplyNetworkDefaults(*engine, kCase, defaults, false, host), DefaultsApplyOutcome::JobStopped);
  EXPECT_EQ(host.shown, (QStringList{kDefaultsResultsLost, kDefaultsReorganisationNeeded}));
  EXPECT_GT(host.watchedJob, 0);
  // The scripted host only watches, so the row keeps its first status, WAIT. A stop does not
  // remove it.
  EXPECT_EQ(Count("Select * from COMMAND_MAINTENANCE WHERE OPTIMIZE = 0 AND MAINTENANCE = 1 AND CLEANRESULTS = 0 "
                  "AND STATUS = 'WAIT'"),
            1);
  // The five flags seen during the job are cleared again, and the one provisional row of defaults
  // is gone, since the table was empty before the apply.
  EXPECT_EQ(Count("Select * from SECTION_INT WHERE MAINTENANCE = 1"), 0);
  EXPECT_EQ(host.cleans, 0);
  EXPECT_EQ(Count("Select * from STUDYHED_DEFAULT"), 0);
}

TEST_F(NetworkDefaultsApply, AMaintenanceEndingWithErrorsPutsTheFormerDefaultsBackAndCleansNothing) {
  host.page.Ambient = 18.0;
  // Stores a first set with ambient 18, so the failing apply has former defaults to put back.
  ASSERT_EQ(ApplyNetworkDefaults(*engine, kCase, defaults, false, host), DefaultsApplyOutcome::Stored);
  // A new host, so its count of cleans and its messages belong to the second apply alone.
  ScriptedHost failing;
  failing.page = host.page;
  failing.page.Ambient = 33.0;
  failing.page.UpperDuctsReserved = !failing.page.UpperDuctsReserved;
  // The job still finishes, but with one error: the outcome is JobFailed, where an unfinished job
  // gives JobStopped.
  failing.jobErrors = 1;
  failing.jobMessage = QStringLiteral("This solver cannot rework cable positions: no section was changed.");
  EXPECT_EQ(ApplyNetworkDefaults(*engine, kCase, defaults, false, failing), DefaultsApplyOutcome::JobFailed);
  EXPECT_EQ(failing.shown.last(), MaintenanceFailedText({true, 1, failing.jobMessage}));
  EXPECT_TRUE(failing.shown.last().contains("no result was cleaned"));
  EXPECT_EQ(failing.cleans, 0);
  EXPECT_EQ(Count("Select * from SECTION_INT WHERE MAINTENANCE = 1"), 0);
  // The provisional 33 was replaced by the 18 stored before. After a stop with nothing stored
  // earlier, the table ends empty instead.
  EXPECT_EQ(Count("Select * from STUDYHED_DEFAULT WHERE CASEID = 3 AND INSTTYPE = 1 AND AMBIENT = 18"), 1);
  EXPECT_EQ(Count("Select * from STUDYHED_DEFAULT WHERE AMBIENT = 33"), 0);
}

TEST_F(NetworkDefaultsApply, TheOptimiserPostsAnOptimisingJobThenStores) {
  host.page.OptimiserConfigurationIndex = 1;
  EXPECT_EQ(ApplyNetworkDefaults(*engine, kCase, defaults, true, host), DefaultsApplyOutcome::Stored);
  EXPECT_EQ(host.shown, (QStringList{kDefaultsResultsLost, kDefaultsOptimisationNeeded}));
  // Both flags are set for an optimisation; a plain reorganisation posts OPTIMIZE = 0 with
  // MAINTENANCE = 1.
  EXPECT_EQ(Count("Select * from COMMAND_MAINTENANCE WHERE OPTIMIZE = 1 AND MAINTENANCE = 1"), 1);
  // The page's configuration index 1 is stored as OPTICALC 11.
  EXPECT_EQ(Count("Select * from STUDYHED_DEFAULT WHERE OPTICALC = 11"), 1);
}

TEST_F(NetworkDefaultsApply, RefusalsChangeNothing) {
  // Each case spoils one thing in an apply that would otherwise succeed, so the expected outcome
  // can come only from that one refusal.
  struct Case {
    const char* what;
    std::function<void(ScriptedHost&)> arrange;
    DefaultsApplyOutcome outcome;
  } cases[] = {
      {"not an administrator", [](ScriptedHost& h) { h.administrator = false; }, DefaultsApplyOutcome::NotAdministrator},
      {"No to the results question", [](ScriptedHost& h) { h.answers = {false}; }, DefaultsApplyOutcome::Declined},
      {"a value out of range", [](ScriptedHost& h) { h.valid = false; }, DefaultsApplyOutcome::Invalid},
      {"an empty edit", [](ScriptedHost& h) { h.notANumber = true; }, DefaultsApplyOutcome::NotANumber},
      {"No to the reorganisation",
       [](ScriptedHost& h) {
         h.page.UpperDuctsReserved = !h.page.UpperDuctsReserved;
         // Yes to the lost results, then No to the reorganisation. The flipped ducts are needed
         // for the second question to be asked at all.
         h.answers = {true, false};
       },
       DefaultsApplyOutcome::Declined},
      {"a failed clean", [](ScriptedHost& h) { h.cleanSucceeds = false; }, DefaultsApplyOutcome::CleanFailed},
  };
  for (Case& c : cases) {
    ScriptedHost scripted;
    scripted.page = host.page;
    // A real change in every case, so there is something that could wrongly be stored.
    scripted.page.Ambient = 12.0;
    c.arrange(scripted);
    // A copy for each case, so no case starts from an array that an earlier apply has touched.
    QVariantList array = defaults;
    EXPECT_EQ(ApplyNetworkDefaults(*engine, kCase, array, false, scripted), c.outcome) << c.what;
    EXPECT_EQ(Count("Select * from STUDYHED_DEFAULT"), 0) << c.what;
    EXPECT_EQ(Count("Select * from COMMAND_MAINTENANCE"), 0) << c.what;
  }
  ScriptedHost refused;
  refused.administrator = false;
  ApplyNetworkDefaults(*engine, kCase, defaults, false, refused);
  // The administrator check comes before the questions: the refusal is the only text shown.
  EXPECT_EQ(refused.shown, QStringList{kDefaultsAdministratorOnly});
}

TEST_F(NetworkDefaultsApply, TheServerRefusesAUserOutsideTheAdministrators) {
  // The host still answers that the user is an administrator, so the refusal has to come from the
  // server's grants.
  LogOnAs(ServerLogin::User);
  answerer.Answer(1).Answer(1).Answer(1);
  host.page.Ambient = 20.0;
  EXPECT_EQ(ApplyNetworkDefaults(*engine, kCase, defaults, false, host), DefaultsApplyOutcome::StoreFailed);
  EXPECT_EQ(Count("Select * from STUDYHED_DEFAULT"), 0);
  EXPECT_EQ(Count("Select * from SPECDATA_DEFAULT"), 0);

  // The defaults a maintenance job works with, its flags and its row are the administrators' too.
  host.page.UpperDuctsReserved = !host.page.UpperDuctsReserved;
  // This apply would need a job, but it fails before one is posted: no row and no section flag is
  // left behind.
  EXPECT_EQ(ApplyNetworkDefaults(*engine, kCase, defaults, false, host), DefaultsApplyOutcome::StoreFailed);
  EXPECT_EQ(Count("Select * from COMMAND_MAINTENANCE"), 0);
  EXPECT_EQ(Count("Select * from SECTION_INT WHERE MAINTENANCE = 1"), 0);
}

TEST_F(NetworkDefaultsApply, EventResultsOfOneNetworkAndCaseGo) {
  // Only the first SS_STATUS_AMP row is meant to go. Each of the others differs from it in one
  // column: the load type, the case or the network.
  RunAsOwner({"DELETE FROM SS_STATUS_AMP", "DELETE FROM TR_STATUS", "DELETE FROM TR_INPUT_PARAM",
              "INSERT INTO SS_STATUS_AMP (CASEID, LOADTYPEID, IDSTUDY, EXECUNO) VALUES (3, 2, 'N01', 1),"
              " (3, 1, 'N01', 1), (4, 2, 'N01', 1), (3, 2, 'N02', 1)",
              "INSERT INTO TR_STATUS (CASEID, LOADTYPEID, IDSTUDY, EXECUNO) VALUES (3, 0, 'N01', 1), (3, 0, 'N02', 1)",
              "INSERT INTO TR_INPUT_PARAM (CASEID, LOADTYPEID, IDSTUDY, EXECUNO) VALUES (3, 0, 'N01', 1),"
              " (3, 2, 'N01', 1)"});
  // A quote in the id stays a value.
  EXPECT_TRUE(ClearEventNetworkResults(*engine, 3, QStringLiteral("N0' OR '1'='1")));
  EXPECT_EQ(Count("Select * from SS_STATUS_AMP"), 4);
  EXPECT_TRUE(ClearEventNetworkResults(*engine, 3, QStringLiteral("N01")));
  EXPECT_EQ(Count("Select * from SS_STATUS_AMP"), 3);
  EXPECT_EQ(Count("Select * from SS_STATUS_AMP WHERE CASEID = 3 AND LOADTYPEID = 2 AND IDSTUDY = 'N01'"), 0);
  // The TR tables lose load type 0, where SS_STATUS_AMP loses load type 2. N02's status row stays,
  // and so does the TR_INPUT_PARAM row with load type 2.
  EXPECT_EQ(Count("Select * from TR_STATUS"), 1);
  EXPECT_EQ(Count("Select * from TR_INPUT_PARAM WHERE LOADTYPEID = 2"), 1);
  EXPECT_EQ(Count("Select * from TR_INPUT_PARAM"), 1);
}

}  // namespace
}  // namespace velcor::network
