#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QTemporaryDir>
#include <functional>
#include <optional>
#include <tuple>

#include "velcor/core/data/tests/forked_process.h"
#include "velcor/core/text_files.h"
#include "velcor/historical/tests/run_folder_files.h"
#include "velcor/execution/historical_run_folder.h"
#include "velcor/historical/historical_day_run.h"

namespace velcor::historical {
namespace {

using testing::Hours;
using testing::Lines;
using testing::Write;

// Loads with readings per day; study rows as the solver writes them.
class StudyRows : public BatchSolverData {
 public:
  // Looking up an unknown load or day yields an empty list, so HasFullDay is false for it and a
  // test needs no entry for missing data.
  QMap<QString, QMap<QString, QList<double>>> readings;  // load -> day -> amps
  QStringList timelines, modified;
  int CableResistanceMethod() override { return 1; }
  int SystemFrequency() override { return 0; }
  QString ExecutionTitle(const QString&, int) override { return {}; }
  void MarkExecutionModified(const QString& s, int n) override { modified << s + "|" + QString::number(n); }
  void SetExecutionTimeline(const QString& s, int n, const QString& day) override {
    timelines << s + "|" + QString::number(n) + "|" + day;
  }
  // A day is full with exactly 24 readings; 23 make it incomplete.
  bool HasFullDay(const QString& load, const QString& day) override { return readings[load][day].size() == 24; }
  QList<double> DayReadings(const QString& load, const QString& day) override { return readings[load][day]; }
  std::optional<QString> LoadStatus(const QString&) override { return QString("S"); }
  void ClearSimulationResults(const QString&, const QString&, int) override {}
};

// The historical-load database: the hourly import writes each execution's
// "initdata_run.txt" as the real one does.
class FakeStore : public HistoricalRunStore {
 public:
  // Set by the fixture, so that the store writes into the same run folders as the code under test.
  std::function<QString(const QString&, int)> runFolder;
  QStringList days{"03/01/2026", "03/02/2026"};
  // These defaults let a run start with either option; the refusal cases change them one by one.
  bool allInitiation = false, lastSimulation = true;
  QStringList stored, lastSimulationDates, solved, inService;
  // One short line per cable in deck order: the first belongs to ST1|1, the other two to ST2|2.
  // The import picks them by position, so the order matters.
  QStringList lastHour{"L1,d,ST1,1,1,1,p,60,s", "L1,d,ST2,2,1,1,p,55.5,s", "L2,d,ST2,2,2,1,p,55.5,s"};

  QStringList DaysFrom(const QString& from) override {
    QStringList out;
    // Compares the dates as text. Month first, this gives the right order only within one year,
    // which holds for the days used here. An empty start means all days.
    for (const QString& d : days)
      if (from.isEmpty() || d >= from) out << d;
    return out;
  }
  bool AllLoadsInInitiationRun() override { return allInitiation; }
  bool HasLastSimulation() override { return lastSimulation; }
  void ClearAllResults() override { stored << "cleared"; }
  // Study and number are joined without a blank, so execution 1 of ST1 reads "cleared ST11".
  void ClearExecutionResults(const QString& s, int n) override { stored << "cleared " + s + QString::number(n); }
  void ClearDayResults(const QString& day, const QString& s, int n) override {
    stored << "cleared " + day + " " + s + QString::number(n);
  }
  QStringList DisconnectedLoadNames() override { return {}; }
  bool StoreInitialRunData(const QString& day, const QStringList& lines, const QStringList& amps,
                           const QStringList& factors) override {
    // Notes the day, the ampacities, the factors and the number of lines, for example "initial
    // 03/02/2026 500;400;480 0.48;0.6;0.25 3".
    stored << "initial " + day + " " + amps.join(";") + " " + factors.join(";") + " " + QString::number(lines.size());
    return true;
  }
  bool ImportDayResults(const QString& file, int& count) override {
    // The stub engine writes its caption as the first line, and the caption names the day. The
    // note thus shows which day's file was imported.
    stored << "day " + Lines(file).value(0);
    count = 1;
    return true;
  }
  bool Import24hrResults(const QString& file, QStringList& initiationLoads, QStringList& lines) override {
    stored << "24hr " + Lines(file).value(0);
    // Loads count as being in the initiation run until the first one is put in service, so only
    // the first imported day reports them.
    if (inService.isEmpty()) initiationLoads = {"L1", "L2"};
    // Only the cases of the day's deck have results.
    const QString cases = Lines(QFileInfo(file).path() + "/d8p.txt").join("\n");
    lines.clear();
    // Each tuple is the study, the execution, the index of its first line in lastHour and the
    // number of its lines.
    for (const auto& [study, n, first, count] : {std::tuple{QString("ST1"), 1, 0, 1}, std::tuple{QString("ST2"), 2, 1, 2}}) {
      // An execution dropped for the day is not in d8p.txt and gets neither lines nor a file. The
      // label is padded to 20 characters because the study name follows it at a fixed column.
      if (!cases.contains(QString("NOT USED").leftJustified(20) + study)) continue;
      lines += lastHour.mid(first, count);
      Write(runFolder(study, n) + "initdata_run.txt", lastHour.mid(first, count));
    }
    return true;
  }
  QString PutLoadInService(const QString& id) override {
    inService << id;
    return "Feeder " + id;
  }
  void SetLastSimulationDate(const QString& day) override { lastSimulationDates << day; }
  void BuildYearAndFinalResults() override { stored << "year and final"; }
  void MarkExecutionSolved(const QString& s, int n) override { solved << s + "|" + QString::number(n); }
};

// Stub engines: each run writes its canned results into the deck folder,
// stamped with the day, unless told to fail or to write nothing.
class StubEngines : public HistoricalEngineRunner {
 public:
  QString deck;
  QStringList runs;
  // Counts transient runs only, so 2 is the second day however many steady-state runs lie between.
  std::optional<int> failTransientOnRun;    // 1-based count of transient runs
  bool writeNothing = false;
  bool stopSteadyState = false;
  bool failSteadyState = false;
  // Counts runs of both kinds: 1 is the first day's transient run, 2 its steady-state run and 3
  // the second day's transient run.
  std::optional<int> killOnRun;  // the process is killed at this run (1-based)
  // The fourth field is the study and the last one the ampacity: 500 for the cable of ST1, 400 and
  // 480 for the two of ST2.
  QStringList sraLines{"a,b,c,ST1,1,f,g,h,i,j,k,l,500", "a,b,c,ST2,2,f,g,h,i,j,k,l,400",
                       "a,b,c,ST2,2,f,g,h,i,j,k,l,480"};

  Outcome Run(Engine engine, const QString& caption, bool) override {
    // Noted before anything can fail, so a failed run counts as well and the two run numbers above
    // include the current one.
    runs << caption;
    // SIGKILL cannot be caught and runs no destructors, so whatever the log holds afterwards had
    // already been written out by then.
    if (killOnRun && *killOnRun == runs.size()) ::raise(SIGKILL);
    if (engine == Engine::Transient) {
      const int count = runs.filter("Calculation of day").size();
      if (failTransientOnRun && *failTransientOnRun == count) return Outcome::Failed;
      // Without files the run still reports Ended, which is how an engine that fails silently
      // looks to the caller.
      if (!writeNothing) {
        Write(deck + "TRNSPEXALEXPOSUREREPORT.CSV", {caption});
        Write(deck + "TrnsReport2.csv", {caption});
      }
      return Outcome::Ended;
    }
    // Stop and failure are separate outcomes, and the day run treats them differently: a stop
    // leaves the executions unmarked, a failure does not.
    if (stopSteadyState) return Outcome::Stopped;
    if (failSteadyState) return Outcome::Failed;
    const QString cases = Lines(deck + "d8p.txt").join("\n");
    QStringList lines;
    // Keeps the lines whose study is in the day's deck, so a dropped execution has no ampacities
    // either.
    for (const QString& line : sraLines)
      if (cases.contains(QString("NOT USED").leftJustified(20) + line.section(',', 3, 3))) lines << line;
    if (!writeNothing) Write(deck + "SRA_AMP.DAT", lines);
    return Outcome::Ended;
  }
  bool LeftMinimized() const override { return false; }
};

class DayRunTest : public ::testing::Test {
 protected:
  // The members below depend on one another in this order: the deck path on the folder, the solver
  // on data and deck, the run on solver, engines and store. Moving one up would use another before
  // it is made.
  QTemporaryDir program;
  QString deck = program.path() + "/";
  StudyRows data;
  FakeStore store;
  StubEngines engines;
  TBatchSolver solver{data, deck, deck};
  THistoricalDayRun run{solver, engines, store, deck};
  // Study, execution, title and timeline, separated by bars; "-" stands for an execution without a
  // timeline.
  const QStringList runList{"ST1|1|Plant one|-", "ST2|2|Plant two|-"};

  QString Run(const QString& study, int n) const { return execution::HistoricalRunFolder(deck, study, n); }

  void SetUp() override {
    store.runFolder = [this](const QString& s, int n) { return Run(s, n); };
    engines.deck = deck;
    // L1 feeds both executions and L2 only ST2. This lets a test take away L2's data and see ST1
    // go on.
    for (const auto& [study, n, loads] : {std::tuple{QString("ST1"), 1, QStringList{"L1"}},
                                          std::tuple{QString("ST2"), 2, QStringList{"L1", "L2"}}})
      testing::WriteConnectedRunFolder(Run(study, n), study, loads);
    data.readings["L1"]["03/01/2026"] = Hours(10, 10);  // peak 240
    data.readings["L1"]["03/02/2026"] = Hours(10, 10);
    data.readings["L2"]["03/01/2026"] = Hours(5, 5);    // peak 120
    data.readings["L2"]["03/02/2026"] = Hours(5, 5);
  }

  // Runs both days from the start. The last two arguments are the validation text for the log and
  // the number of refused executions, 0 here.
  HistoricalRunResult SolveForAllLoads() {
    HistoricalRunOptions options;
    options.allLoads = true;
    options.lastDataDay = "03/02/2026";
    return run.Run(options, runList, {"Input files validation ok"}, 0);
  }
};

TEST_F(DayRunTest, TwoDaysForAllLoadsCarryTheAmpacitiesIntoTheNextDaysFactors) {
  const HistoricalRunResult result = SolveForAllLoads();

  EXPECT_EQ(result.errorCount, 0);
  EXPECT_EQ(result.daysCalculated, 2);
  EXPECT_EQ(result.startingDay, "03/01/2026");
  EXPECT_EQ(Lines(deck + "d4pc.txt").mid(0, 3), (QStringList{"2,1", "ST1 case", "ST2 case"}));
  // Day 2: peak of the cable's load over the first day's intermediate ampacity.
  EXPECT_EQ(Lines(deck + "d10p.txt"),
            (QStringList{"0.0,24.0,1.0,-1.0", "0.48,0", "0.0,24.0,1.0,-1.0", "0.6,0,0.25,0"}));
  EXPECT_EQ(Lines(Run("ST2", 2) + "sra_amp_run.txt"), (QStringList{"400", "480"}));
  EXPECT_EQ(Lines(Run("ST1", 1) + "sra_amp_run.txt"), QStringList{"500"});
  // The first two entries are those of the first day. A timeline names the next day to calculate,
  // so after 03/02 it stands at 03/03.
  EXPECT_EQ(data.timelines.mid(2), (QStringList{"ST1|1|03/03/2026", "ST2|2|03/03/2026"}));
  EXPECT_EQ(store.lastSimulationDates, (QStringList{"03/01/2026", "03/02/2026"}));
  // Each load appears once although two days ran: after the first day it is no longer in the
  // initiation run.
  EXPECT_EQ(store.inService, (QStringList{"L1", "L2"}));
  EXPECT_EQ(store.solved, (QStringList{"ST1|1", "ST2|2"}));
  // The initial data of the second day carry the ampacities of the first, the factors derived from
  // them, and three lines, one per cable.
  EXPECT_TRUE(store.stored.contains("initial 03/02/2026 500;400;480 0.48;0.6;0.25 3"));
  EXPECT_EQ(store.stored.first(), "cleared");

  // The log as a person reads it, the clock times masked.
  QStringList log = Lines(result.logFile);
  // Only the lines with a clock time are cut at " at "; the rest must match the expected log
  // exactly.
  for (QString& line : log)
    if (line.startsWith("Calculation started at ") || line.startsWith("Calculation finished at "))
      line = line.section(" at ", 0, 0) + " at <time>";
  QFile golden(QStringLiteral(VELCOR_HISTORICAL_TEST_DIR "/golden/two_days_for_all_loads.log"));
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
  QStringList expected = QString::fromLatin1(golden.readAll()).split('\n');
  expected.removeLast();  // after the last line end
  EXPECT_EQ(log, expected);
  // The transient deck is back after the intermediate calculation.
  EXPECT_EQ(Lines(deck + "d2pc.txt"), (QStringList{"1,2,3,4,5,500.0,1.0,8", "1,2,3,4,5,400.0,1.0,8",
                                                   "2,2,3,4,5,480.0,1.0,8"}));
}

// The program killed during the second day's transient run: the log holds
// the run up to that day's "in progress" line.
TEST_F(DayRunTest, AKilledRunLeavesItsLogUpToTheDayItStoppedAt) {
  // Run 3 is the transient run of 03/02, after the two runs of 03/01.
  engines.killOnRun = 3;
  // The kill would end the test program itself, so the calculation runs in a forked child. Its
  // files stay behind because the child never gets to remove the temp folder.
  core::testing::ForkedProcess killed([this] {
    SolveForAllLoads();
    return std::string("not killed");
  });
  // An empty answer means the child ended before it could return its text.
  ASSERT_EQ(killed.Answer(), "");
  QStringList log = Lines(deck + THistoricalDayRun::kLogName);
  while (!log.isEmpty() && log.last().isEmpty()) log.removeLast();
  ASSERT_FALSE(log.isEmpty());
  EXPECT_TRUE(log.contains("Calculation of day 03/01/2026 from Historical Load Data successful...")) << log.join('\n').toStdString();
  EXPECT_EQ(log.last(), "Calculation of day 03/02/2026 from Historical Load Data in progress...");
}

TEST_F(DayRunTest, FailedOrSilentEngineLeavesTheDayUnstoredAndTheTimelinesWhereTheyWere) {
  engines.failTransientOnRun = 2;
  HistoricalRunResult result = SolveForAllLoads();
  EXPECT_EQ(result.errorCount, 1);
  EXPECT_EQ(result.daysCalculated, 1);
  // Both entries come from the first day, so the failed 03/02 is still the next day to calculate.
  EXPECT_EQ(data.timelines, (QStringList{"ST1|1|03/02/2026", "ST2|2|03/02/2026"}));
  EXPECT_EQ(store.lastSimulationDates, QStringList{"03/01/2026"});
  // Not one store call may name the failed day, neither an import nor initial data.
  EXPECT_TRUE(store.stored.filter("03/02/2026").isEmpty()) << store.stored.join("\n").toStdString();
  EXPECT_TRUE(Lines(result.logFile)
                  .contains("Calculation of day 03/02/2026 from Historical Load Data not processed. Error detected..."));

  // An engine that "ends" without writing: yesterday's files are not taken for today's.
  data.timelines.clear();
  store.stored.clear();
  engines.failTransientOnRun.reset();
  // The first run's result files are still in the deck folder at this point, which is what makes
  // the silent engine a real trap.
  engines.writeNothing = true;
  result = SolveForAllLoads();
  EXPECT_EQ(result.errorCount, 1);
  EXPECT_EQ(result.daysCalculated, 0);
  EXPECT_TRUE(data.timelines.isEmpty());
  // Only the clearing at the start and the totals at the end remain: no day was imported in
  // between.
  EXPECT_EQ(store.stored, (QStringList{"cleared", "year and final"}));
}

TEST_F(DayRunTest, FailedIntermediateCalculationTakesBackTheDaysStoredResults) {
  engines.failSteadyState = true;
  // Only ST2 has start temperatures from an earlier day, so the test sees both cases: a file to
  // restore and none to restore.
  Write(Run("ST2", 2) + "initdata_run.txt", {"the day before"});
  const HistoricalRunResult result = SolveForAllLoads();
  EXPECT_EQ(result.errorCount, 1);
  EXPECT_EQ(result.daysCalculated, 0);
  EXPECT_TRUE(data.timelines.isEmpty());
  EXPECT_TRUE(store.inService.isEmpty());
  // The transient results were imported before the steady-state run failed, so they are cleared
  // for that day, one execution at a time.
  EXPECT_EQ(store.stored.filter("cleared 03/01/2026"), (QStringList{"cleared 03/01/2026 ST11", "cleared 03/01/2026 ST22"}));
  // The next run's start temperatures are not the failed day's.
  EXPECT_FALSE(QFile::exists(Run("ST1", 1) + "initdata_run.txt"));
  // The import had overwritten this file with the failed day's temperatures; the former content
  // must be back.
  EXPECT_EQ(Lines(Run("ST2", 2) + "initdata_run.txt"), QStringList{"the day before"});
  // Marks are reset: the run was not stopped.
  EXPECT_EQ(store.solved, (QStringList{"ST1|1", "ST2|2"}));
}

TEST_F(DayRunTest, IncompleteLoadDropsItsExecutionsAndTheOthersGoOn) {
  // One reading short on the second day only, so both executions complete the first day and ST2
  // drops out after it.
  data.readings["L2"]["03/02/2026"] = Hours(5, 5, 23);
  const HistoricalRunResult result = SolveForAllLoads();
  EXPECT_EQ(result.errorCount, 0);
  EXPECT_EQ(result.daysCalculated, 2);
  // The deck now holds one case: "1,1" where two cases give "2,1".
  EXPECT_EQ(Lines(deck + "d4pc.txt").mid(0, 2), (QStringList{"1,1", "ST1 case"}));
  EXPECT_EQ(data.timelines.mid(2), QStringList{"ST1|1|03/03/2026"});
  const QStringList log = Lines(result.logFile);
  // The gap is reported once, and one execution is named as interrupted. It is no error: the error
  // count stays 0 and ST1's day still counts.
  EXPECT_EQ(log.filter("Incomplete data found!").size(), 1);
  EXPECT_EQ(log.filter("interrupted until complete historical load data").size(), 1);
  // A dropped execution is still marked solved at the end of a run without a stop.
  EXPECT_EQ(store.solved, (QStringList{"ST1|1", "ST2|2"}));
}

TEST_F(DayRunTest, StopInTheIntermediateCalculationKeepsTimelinesAndModifiedMarks) {
  // The stop comes after the first day's transient run, so the day is left half done and must not
  // count as calculated.
  engines.stopSteadyState = true;
  const HistoricalRunResult result = SolveForAllLoads();
  EXPECT_TRUE(result.stopped);
  EXPECT_TRUE(data.timelines.isEmpty());
  EXPECT_TRUE(store.lastSimulationDates.isEmpty());
  // After a stop no execution is marked solved, so all of them still show as modified and are
  // taken up again later.
  EXPECT_TRUE(store.solved.isEmpty());
  EXPECT_TRUE(Lines(result.logFile)
                  .contains("********* CALCULATION ABORT BY THE USER WHILE PROCESSING THE DAY 03/01/2026"));
}

TEST_F(DayRunTest, RefusedStartsCalculateNothing) {
  // One row per reason to refuse. The texts are compared with the last line of the log, so nothing
  // may be logged after a refusal.
  struct Case {
    const char* name;
    bool allInitiation;
    bool lastSimulation;
    QString startDay;
    int refused;
    QString logLine;
  };
  const QString initiation = "Error! Initiation run for all loads is required first with option \"Solve for all "
                             "loads\" before using this option.";
  for (const Case& c : {Case{"every load in initiation run", true, true, "", 0, initiation},
                        Case{"no last simulation", false, false, "", 0, initiation},
                        Case{"no data from the start day", false, true, "04/01/2026", 0,
                             "Error! Cannot start the simulation because there's no Historical Load Data available "
                             "for date 04/01/2026..."},
                        Case{"refused executions", false, true, "", 1, "refused"}}) {
    store.allInitiation = c.allInitiation;
    store.lastSimulation = c.lastSimulation;
    HistoricalRunOptions options;
    options.startDay = c.startDay;
    // allLoads stays false, since the first two refusals apply to that option only. The validation
    // text is passed in every case, but it is the last line only when the refused count is 1.
    const HistoricalRunResult result = run.Run(options, runList, {"refused"}, c.refused);
    EXPECT_EQ(result.errorCount, 1) << c.name;
    EXPECT_EQ(Lines(result.logFile).last(), c.logLine) << c.name;
    // The refusal must come before the first engine run, and no execution may be marked solved by
    // it.
    EXPECT_TRUE(engines.runs.isEmpty()) << c.name;
    EXPECT_TRUE(store.solved.isEmpty()) << c.name;
  }
}

TEST_F(DayRunTest, OnlyNotSolvedCalculatesEachExecutionFromItsTimeline) {
  // ST2 is one day behind ST1, so the first day has one execution and the second has both.
  const QStringList timelines{"ST1|1|Plant one|03/02/2026", "ST2|2|Plant two|03/01/2026"};
  // Each execution's own deck stands for the days it reached so far.
  for (const auto& [s, n] : {std::pair{QString("ST1"), 1}, std::pair{QString("ST2"), 2}}) {
    // The decks a run continues from have their own names, with "_run"; here the original decks
    // are copied to them.
    QFile::copy(Run(s, n) + "d1pcIEC228.txt", Run(s, n) + "d1pc_run.txt");
    QFile::copy(Run(s, n) + "d2pc.txt", Run(s, n) + "d2pc_run.txt");
  }
  // Ampacities and last-hour temperatures of the day before, one line per cable. An execution that
  // does not start afresh takes its factors and start temperatures from these.
  Write(Run("ST1", 1) + "sra_amp_run.txt", {"500"});
  Write(Run("ST2", 2) + "sra_amp_run.txt", {"400", "480"});
  Write(Run("ST1", 1) + "initdata_run.txt", store.lastHour.mid(0, 1));
  Write(Run("ST2", 2) + "initdata_run.txt", store.lastHour.mid(1));
  HistoricalRunOptions options;
  const HistoricalRunResult result = run.Run(options, timelines, {}, 0);
  EXPECT_EQ(result.errorCount, 0) << Lines(result.logFile).join("\n").toStdString();
  EXPECT_EQ(result.daysCalculated, 2);
  // On 03/01 only ST2 runs and moves to 03/02; on 03/02 both run and move to 03/03. ST1 is not
  // calculated again for a day it has already passed.
  EXPECT_EQ(data.timelines, (QStringList{"ST2|2|03/02/2026", "ST1|1|03/03/2026", "ST2|2|03/03/2026"}));
  // Two transient runs for three execution days: executions that share a day are calculated in one
  // deck.
  EXPECT_EQ(engines.runs.filter("Calculation of day").size(), 2);
}

}  // namespace
}  // namespace velcor::historical
