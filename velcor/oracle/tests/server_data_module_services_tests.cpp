// The data module's services on the server engine: the analysis status
// resets and lookups, the cleaning of a load case's results and the load
// factor.
#include <gtest/gtest.h>

#include <QtCore/QStringList>
#include <memory>
#include <stdexcept>

#include "platform/sql/oracle_query.h"
#include "testing/temp_folder.h"
#include "velcor/core/server_time.h"
#include "velcor/network/analysis_status_tables.h"
#include "velcor/network/result_files.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_status.h"
#include "velcor/oracle/analysis_status_services.h"
#include "velcor/oracle/case_results_cleaning.h"
#include "velcor/oracle/load_factor.h"
#include "velcor/oracle/service_progress.h"
#include "velcor/oracle/tests/server_engine_suite.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/record_location.h"

namespace velcor::oracle {
namespace {

using platform::sql::RowSet;

// The seven result tables cleaned besides the three status tables. The cleaning test joins both
// lists to fill, empty and check ten tables, so a table left out here is neither filled nor
// checked.
const char* const kResultTables[] = {"TR_INPUT_PARAM",      "TR_RPT_MAXTIMETEMP",   "TR_RPT_AMP_GIVEN_TIMETEMP",
                                     "TR_RPT_EXPOSURE_TOT", "TR_RPT_EXPOSURE_INT", "SS_RPT_AMPTEMP_FOR_AMP",
                                     "SS_RPT_AMP"};

// Reset and ShowLabel go into one list, so a test can compare their order exactly. Steps are only
// counted, because their total is what the tests check.
class ProgressLog : public TServiceProgress {
 public:
  void Reset(int maximum) override { log << QStringLiteral("reset %1").arg(maximum); }
  void Step() override { ++steps; }
  // Trimming makes a label of blanks alone log as "label ", the entry the cleaning test expects
  // between its two resets.
  void ShowLabel(const QString& text) override { log << "label " + text.trimmed(); }
  QStringList log;
  int steps = 0;
};

class ServerDataModuleServices : public ServerEngineSuite {
 protected:
  // Names each table the tests of this suite insert into. Those rows are committed, so a rollback
  // would not take them away again; a test that fills another table has to add it here.
  ServerDataModuleServices()
      : ServerEngineSuite({"SS_STATUS_AMP", "SS_STATUS_TEMP", "TR_STATUS", "TR_INPUT_PARAM", "TR_RPT_MAXTIMETEMP",
                           "TR_RPT_AMP_GIVEN_TIMETEMP", "TR_RPT_EXPOSURE_TOT", "TR_RPT_EXPOSURE_INT",
                           "SS_RPT_AMPTEMP_FOR_AMP", "SS_RPT_AMP", "DAYWIN", "SHAPEWIN"}) {}

  void SetUp() override {
    ServerEngineSuite::SetUp();
    // A skip in the base SetUp returns from that function only, so control still comes back here.
    // Without an engine there is nothing to wire.
    if (!engine) return;
    core::ServerTimeZoneService().Wire(&timeZone);
  }

  void TearDown() override {
    // The service outlives the test but was given the address of a fixture member, so it must let
    // go of it before the fixture is destroyed. This also runs after a skipped SetUp, where it
    // changes nothing.
    core::ServerTimeZoneService().Wire(nullptr);
    ServerEngineSuite::TearDown();
  }

  // The order is ampacity, temperature, transient, which the object index in the lookup test
  // relies on. It dereferences the engine, so it may only be called once SetUp has made one.
  TStatusTables Tables() { return {*engine->SSReportStatusDRun, *engine->SSReportStatusTemp, *engine->TrReportStatus}; }

  core::NoServerTimeZone timeZone;
  // Must stay declared before the folders, whose initialisers read its path; members are
  // initialised in declaration order.
  velcor::testing::TempFolder reports;
  network::TReportFolders folders{QString::fromStdString(reports.Path().string()) + "/D/",
                                  QString::fromStdString(reports.Path().string()) + "/T/",
                                  QString::fromStdString(reports.Path().string()) + "/R/"};
};

// Status records of two sections, one of them twice (two contingencies).
struct Sections {
  // Statuses 0 and 1 belong to section 0 and status 2 to section 1. Everything starts as Solved
  // with error 12 and report state 99, values no reset writes, so a test can tell a reset record
  // from an untouched one.
  Sections() {
    sections.Add(new network::TParvoSectionInfo(QStringLiteral("N1"), 3, 30, QStringLiteral("first")));
    sections.Add(new network::TParvoSectionInfo(QStringLiteral("N1"), 4, 40, QStringLiteral("second")));
    // Carries the same N1, 3 and 30 as the first section, but the constructor takes 30 before 3,
    // the reverse of the section's order.
    statuses.Add(new network::TParvoStatusSectionInfo(30, 3, QStringLiteral("N1"), QStringLiteral("0"),
                                                      QStringLiteral("[BASE-CASE]"), 0));
    statuses.Add(new network::TParvoStatusSectionInfo(30, 3, QStringLiteral("N1"), QStringLiteral("0"),
                                                      QStringLiteral("C7"), 7));
    statuses.Add(new network::TParvoStatusSectionInfo(40, 4, QStringLiteral("N1"), QStringLiteral("0"),
                                                      QStringLiteral("[BASE-CASE]"), 0));
    for (int i = 0; i < sections.Count(); ++i) {
      network::TParvoSectionInfo& section = *sections.GetItem(i);
      section.SetSteadyStateStatus(QStringLiteral("Solved"));
      section.SetTransientStatus(QStringLiteral("Solved"));
      for (int kind : {1, 2, 3, 5, 15}) section.SetAnalysisStatus(kind, QStringLiteral("Solved"));
    }
    for (int i = 0; i < statuses.Count(); ++i)
      for (int kind : {1, 2, 3, 5, 15}) {
        statuses.GetItem(i)->SetStatus(kind, QStringLiteral("Solved"));
        statuses.GetItem(i)->SetErrorCode(kind, QStringLiteral("12"));
        statuses.GetItem(i)->SetReportState(kind, 99);
      }
  }
  // Joins status, error code and report state of one kind, so that one comparison covers all
  // three: "Solved/12/99" is untouched, "Ready/0/1234" is reset and stamped with 1234.
  static QString Status(const network::TParvoStatusSectionInfo& record, int kind) {
    QString status, code;
    record.GetStatus(kind, status);
    record.GetErrorCode(kind, code);
    return status + "/" + code + "/" + QString::number(record.GetReportState(kind));
  }
  network::TParvoSectionInfoList sections{true};
  network::TParvoStatusSectionInfoList statuses{true};
};

// Executions 3 and 4 of the same study get a row in both steady state tables, and TR_STATUS gets
// one for execution 3 only. Resetting section 0, which is execution 3, must leave execution 4 as
// it was in the tables and in the lists.
TEST_F(ServerDataModuleServices, ResetSectionStatusResetsItsThreeStatusTablesAndItsRecordsOnly) {
  for (const char* table : {"SS_STATUS_AMP", "SS_STATUS_TEMP"})
    Run(observer, QStringLiteral("INSERT INTO %1 (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, "
                                 "STATUSFLAG, ERRCODE) VALUES (1, 2, 'C7', 'N1', 3, 55, 'Solved', '12'), "
                                 "(1, 2, 'C7', 'N1', 4, 55, 'Solved', '12')")
                      .arg(QLatin1String(table)));
  Run(observer, QStringLiteral("INSERT INTO TR_STATUS (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TR_OPTION, "
                               "TIMESTAMP, STATUSFLAG, ERRCODE) VALUES (1, 1, 'C7', 'N1', 3, 6, 55, 'Solved', '12')"));
  // The reset works through the engine's own session, which sees these rows only once they are
  // committed.
  observer.Commit();
  Sections given;
  network::TParvoSectionInfo& section = *given.sections.GetItem(0);
  ProgressLog progress;
  TStatusTables tables = Tables();
  // Taken before the call, as a lower bound: the reset stamps the report state of its records with
  // the current server time, which cannot be earlier than this.
  const qint64 before = core::DateTimeToServerTime(QDateTime::currentDateTime());
  ResetSectionStatus(tables, section, given.statuses, folders, &progress);

  for (const char* table : {"SS_STATUS_AMP", "SS_STATUS_TEMP", "TR_STATUS"}) {
    SCOPED_TRACE(table);
    RowSet rows = Committed(observer, QStringLiteral("SELECT EXECUNO, TIMESTAMP, STATUSFLAG, ERRCODE FROM %1 "
                                                     "ORDER BY EXECUNO").arg(QLatin1String(table)));
    ASSERT_GE(rows.RecordCount(), 1);
    // Ordering by EXECUNO puts execution 3, the reset one, first. Columns 1 to 3 are time stamp,
    // flag and error code, so 55/Solved/12 has become 0/Ready/0.
    EXPECT_EQ(rows.AsString(1) + "/" + rows.AsString(2) + "/" + rows.AsString(3), "0/Ready/0");
    if (rows.RecordCount() > 1) {
      rows.MoveBy(1);
      EXPECT_EQ(rows.AsString(2), "Solved");  // another section
    }
  }
  EXPECT_EQ(progress.steps, 1);
  EXPECT_EQ(section.GetAnalysisStatus(15), "Ready");
  EXPECT_EQ(section.GetSteadyStateStatus(), "Ready");
  // Both contingencies of the section are reset, not just its base case.
  for (int i = 0; i < 2; ++i) {
    QString status;
    given.statuses.GetItem(i)->GetStatus(5, status);
    EXPECT_EQ(status, "Ready");
    EXPECT_GE(given.statuses.GetItem(i)->GetReportState(5), before);
  }
  EXPECT_EQ(Sections::Status(*given.statuses.GetItem(2), 5), "Solved/12/99");
  EXPECT_EQ(given.sections.GetItem(1)->GetAnalysisStatus(5), "Solved");
  EXPECT_EQ(answerer.Count(), 0u);
}

// Only the lists are passed, so no table is involved. Status and error code are reset but the
// report state stays 99, unlike the case cleaning, which stamps its own value there.
TEST_F(ServerDataModuleServices, ResetStatusListsMakesEverySectionAndRecordReady) {
  Sections given;
  ResetStatusLists(given.sections, given.statuses);
  for (int i = 0; i < given.sections.Count(); ++i)
    for (int kind : {1, 2, 3, 4, 5, 6, 15, 16}) EXPECT_EQ(given.sections.GetItem(i)->GetAnalysisStatus(kind), "Ready");
  for (int i = 0; i < given.statuses.Count(); ++i)
    for (int kind : {1, 2, 3, 5, 15}) EXPECT_EQ(Sections::Status(*given.statuses.GetItem(i), kind), "Ready/0/99");
}

// Kind 1 reads SS_STATUS_AMP, kinds 2 and 3 read SS_STATUS_TEMP, and 5, 15 and 17 read TR_STATUS.
// In TR_STATUS, kind 5 takes rows of TR_OPTION 1, kind 15 those of 6, and kind 17 finds either.
TEST_F(ServerDataModuleServices, LocateStatusRowReadsTheKindsTableAndOption) {
  Run(observer, QStringLiteral("INSERT INTO SS_STATUS_AMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, "
                               "STATUSFLAG) VALUES (1, 2, 'C7', 'N1', 3, 'amp')"));
  Run(observer, QStringLiteral("INSERT INTO SS_STATUS_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, "
                               "STATUSFLAG) VALUES (1, 2, 'C7', 'N1', 3, 'temp'), (1, 1, 'C7', 'N1', 3, 'init')"));
  Run(observer, QStringLiteral("INSERT INTO TR_STATUS (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TR_OPTION, "
                               "STATUSFLAG) VALUES (1, 1, 'C7', 'N1', 3, 6, 'six'), (1, 1, 'C7', 'N1', 4, 1, 'one')"));
  observer.Commit();
  TStatusTables tables = Tables();
  struct Case {
    int kind;
    int loadType;
    // The value is compared as text: the one made of quotes and OR matches no row, even with the
    // execution left open.
    const char* contingency;
    // -1 leaves the execution out of the search: kind 5 finds nothing for execution 3, whose row
    // has option 6, but with -1 it finds "one" of execution 4.
    int execuNo;
    const char* status;  // nullptr: no row
    // Index into the objects array below, read only when a row was found.
    int object;
  };
  const Case cases[] = {
      {1, 2, "C7", 3, "amp", 0},   {2, 2, "C7", 3, "temp", 1}, {3, 1, "C7", 3, "init", 1},
      {5, 1, "C7", 4, "one", 2},   {5, 1, "C7", 3, nullptr, 2}, {15, 1, "C7", 3, "six", 2},
      {17, 1, "C7", 4, "one", 2},  {17, 1, "C7", 3, "six", 2},  {5, 1, "C7", -1, "one", 2},
      {1, 2, "C8", 3, nullptr, 0}, {1, 2, "' OR ''='", -1, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("kind %1 execution %2").arg(c.kind).arg(c.execuNo).toStdString());
    const bool found = LocateStatusRow(tables, c.kind, 1, c.loadType, QStringLiteral("N1"), QLatin1String(c.contingency),
                                       c.execuNo);
    ASSERT_EQ(found, c.status != nullptr);
    tables::TDBBaseTable* const objects[] = {&tables.AmpacityStatus, &tables.TemperatureStatus, &tables.TransientStatus};
    // A successful lookup leaves its table object on the row found, so the column is read from
    // there without another search.
    if (found) { EXPECT_EQ(objects[c.object]->GetColumnValue(QStringLiteral("STATUSFLAG")).toString(), c.status); }
  }
  EXPECT_EQ(answerer.Count(), 0u);
}

// Answers the server's cleaning request with a fixed result and counts the calls, so no real
// request is posted.
class RecordingServerCleaning : public TServerResultsCleaning {
 public:
  explicit RecordingServerCleaning(bool answer) : answer_(answer) {}
  bool CleanAllResults() override {
    ++calls;
    return answer_;
  }
  int calls = 0;

 private:
  bool answer_;
};

// Each table holds load types 1 and 2 of cases 4 and 5. Transient cleaning of case 4 removes its
// load type 1, steady state cleaning its load type 2; case 5 always stays. SS_STATUS_TEMP is
// cleaned in both modes, each time for that mode's load type.
TEST_F(ServerDataModuleServices, CleanCaseResultsDeletesOneLoadTypeOfItsModesTablesAndResetsTheStatuses) {
  const QStringList statusTables = {"SS_STATUS_AMP", "SS_STATUS_TEMP", "TR_STATUS"};
  const auto fill = [&] {
    for (const QString& table : statusTables + QStringList(std::begin(kResultTables), std::end(kResultTables)))
      Run(observer, "INSERT INTO " + table + " (CASEID, LOADTYPEID, IDSTUDY) VALUES (4, 1, 'N1'), (4, 2, 'N1'), "
                                             "(5, 1, 'N1'), (5, 2, 'N1')");
    observer.Commit();
  };
  // What each table keeps, as "case/load type" pairs.
  const auto kept = [&](const QString& table) {
    QStringList rows;
    for (RowSet set = Committed(observer, "SELECT CASEID, LOADTYPEID FROM " + table + " ORDER BY 1, 2"); !set.Eof();
         set.MoveBy(1))
      rows << set.AsString(0) + "/" + set.AsString(1);
    return rows.join(' ');
  };
  struct Mode {
    bool transient;
    QStringList cleaned;
    // What a cleaned table still holds, not what it lost: "4/2 5/1 5/2" means that 4/1 is gone.
    const char* deletedType;
    // One step for each table cleaned, so it equals the length of the list above.
    int steps;
  };
  const Mode modes[] = {
      {true,
       {"SS_STATUS_TEMP", "TR_STATUS", "TR_INPUT_PARAM", "TR_RPT_MAXTIMETEMP", "TR_RPT_AMP_GIVEN_TIMETEMP",
        "TR_RPT_EXPOSURE_TOT", "TR_RPT_EXPOSURE_INT"},
       "4/2 5/1 5/2", 7},
      {false, {"SS_STATUS_AMP", "SS_STATUS_TEMP", "SS_RPT_AMPTEMP_FOR_AMP", "SS_RPT_AMP"}, "4/1 5/1 5/2", 4},
  };
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.transient ? "transient" : "steady state");
    // The previous mode left its remaining rows behind; they would otherwise be counted along with
    // the new ones. The commit in fill covers these deletes too.
    for (const QString& table : statusTables + QStringList(std::begin(kResultTables), std::end(kResultTables)))
      Run(observer, "DELETE FROM " + table);
    fill();
    Sections given;
    ProgressLog progress;
    // The last value, 1234, is the report state that the reset records must carry afterwards.
    TCaseResultsCleaning cleaning{OracleDataModule->MainSession, given.sections, given.statuses, folders, &progress,
                                  1234};
    ASSERT_TRUE(CleanCaseResults(cleaning, 4, mode.transient, !mode.transient));
    for (const QString& table : statusTables + QStringList(std::begin(kResultTables), std::end(kResultTables)))
      EXPECT_EQ(kept(table), mode.cleaned.contains(table) ? mode.deletedType : "4/1 4/2 5/1 5/2")
          << table.toStdString();
    // After the tables come the lists, one step per entry: 7 + 2 + 3 = 12 for transient and 4 + 2
    // + 3 = 9 for steady state. The second reset in the log announces those 5.
    EXPECT_EQ(progress.steps, mode.steps + given.sections.Count() + given.statuses.Count());
    EXPECT_EQ(progress.log, (QStringList{QStringLiteral("reset %1").arg(mode.steps), "label ", "reset 5"}));
    const network::TParvoStatusSectionInfo& record = *given.statuses.GetItem(1);
    const network::TParvoSectionInfo& section = *given.sections.GetItem(1);
    for (int kind : {1, 2}) {
      EXPECT_EQ(Sections::Status(record, kind), mode.transient ? "Solved/12/99" : "Ready/0/1234");
      EXPECT_EQ(section.GetAnalysisStatus(kind), mode.transient ? "Solved" : "Ready");
    }
    // Kind 3 goes with the transient kinds although its rows are in SS_STATUS_TEMP, because they
    // are the load type 1 rows there.
    for (int kind : {3, 5, 15}) {
      EXPECT_EQ(Sections::Status(record, kind), mode.transient ? "Ready/0/1234" : "Solved/12/99");
      EXPECT_EQ(section.GetAnalysisStatus(kind), mode.transient ? "Ready" : "Solved");
    }
  }
  EXPECT_EQ(answerer.Count(), 0u);
}

// With both mode flags false, all results are to be cleaned, which is left to the Server object.
// Without one the call throws, and the lists are reset only after it answers true.
TEST_F(ServerDataModuleServices, CleanCaseResultsOnTheServerAsksItsRequestAndStopsWhenItFails) {
  Sections given;
  TCaseResultsCleaning cleaning{OracleDataModule->MainSession, given.sections, given.statuses, folders, nullptr, 77};
  EXPECT_THROW(CleanCaseResults(cleaning, 4, false, false), std::logic_error);

  RecordingServerCleaning stopped(false);
  cleaning.Server = &stopped;
  EXPECT_FALSE(CleanCaseResults(cleaning, 4, false, false));
  // A refused request must leave the lists alone, since the results they describe are still there.
  EXPECT_EQ(Sections::Status(*given.statuses.GetItem(0), 1), "Solved/12/99");

  RecordingServerCleaning done(true);
  cleaning.Server = &done;
  EXPECT_TRUE(CleanCaseResults(cleaning, 4, false, false));
  EXPECT_EQ(done.calls, 1);
  for (int kind : {1, 2, 3, 5, 15}) EXPECT_EQ(Sections::Status(*given.statuses.GetItem(2), kind), "Ready/0/77");
  EXPECT_EQ(given.sections.GetItem(0)->GetSteadyStateStatus(), "Ready");
}

// HALF has twelve currents of 1.0 and twelve of 0.5, so its factor is (12 + 6) / 24 = 0.75. L1
// also has a ZERO portion, but the one with ORDER_NO 0 decides. A shape of zeros, a shape that
// does not exist and a load without portions each give 0.
TEST_F(ServerDataModuleServices, ComputeLoadFactorOfTheLoadsFirstShape) {
  QStringList names = {"KEYSHAPE"};
  QStringList half = {"'HALF'"};
  QStringList zero = {"'ZERO'"};
  for (int n = 0; n < 24; ++n) {
    names << QStringLiteral("T%1").arg(n) << QStringLiteral("I%1").arg(n);
    half << "1.0" << (n < 12 ? "1.0" : "0.5");
    zero << "1.0" << "0";
  }
  Insert(observer, "INSERT INTO SHAPEWIN (" + names.join(',') + ") VALUES (" + half.join(',') + "), (" +
                       zero.join(',') + ")");
  Insert(observer, QStringLiteral("INSERT INTO DAYWIN (KEYLOAD, KEYSHAPE, SF, ORDER_NO) VALUES "
                                  "('L1', 'HALF', 1, '0'), ('L1', 'ZERO', 1, '1'), ('L0', 'ZERO', 1, '0'), "
                                  "('LX', 'NONE', 1, '0')"));
  tables::TRecordLocation location([this] { return static_cast<tables::TDBBaseEngine*>(engine.get()); });
  const std::pair<const char*, double> cases[] = {{"L1", 0.75}, {"L0", 0.0}, {"LX", 0.0}, {"NO PORTION", 0.0}};
  for (const auto& [load, factor] : cases)
    EXPECT_DOUBLE_EQ(ComputeLoadFactor(location, *engine, QLatin1String(load)), factor) << load;
}

}  // namespace
}  // namespace velcor::oracle
