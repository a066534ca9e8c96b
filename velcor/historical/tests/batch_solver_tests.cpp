/*
 * Tests the batch solver day by day on real files in temporary folders, with the databases
 * replaced by in-memory maps. A test writes the run folders of some executions, calls one step of
 * the solver, and compares the deck files, the lists passed by reference and the calls recorded by
 * the fake. Executions travel through the steps as text entries of study, number, title and
 * timeline, and the order of those entries decides the order of cases in the decks. The steps
 * share state through the deck folder, so each test first writes the files that its step reads.
 */
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QTemporaryDir>
#include <optional>

#include "velcor/core/text_files.h"
#include "velcor/historical/tests/run_folder_files.h"
#include "velcor/core/units.h"
#include "velcor/execution/historical_run_folder.h"
#include "velcor/historical/batch_solver.h"

namespace velcor::historical {
namespace {

using testing::Hours;
using testing::Lines;
using testing::Write;

// The databases as plain maps: loads with their readings and status, study
// rows with their title and what the solver wrote to them.
class FakeData : public BatchSolverData {
 public:
  // With 1 the gather takes d1pcIEC228.txt as the cable resistance source; 2 asks for the
  // execution's own D1PC file.
  int resistance = 1;
  // 0 means that the settings give no frequency, and the one already in the deck is kept.
  int frequency = 0;
  // The day is not part of the key, so a load has the same readings on every date.
  QMap<QString, QList<double>> readings;  // by load
  QMap<QString, QString> status;          // by load; missing: not in HISTLOAD_INFO
  QMap<QString, QString> titles;          // by "study|n"
  // Calls are recorded in order as joined text, so a test can check both their arguments and that
  // no further call was made.
  QStringList modified, timelines, cleared;

  int CableResistanceMethod() override { return resistance; }
  int SystemFrequency() override { return frequency; }
  QString ExecutionTitle(const QString& s, int n) override { return titles.value(s + "|" + QString::number(n)); }
  void MarkExecutionModified(const QString& s, int n) override { modified << s + "|" + QString::number(n); }
  void SetExecutionTimeline(const QString& s, int n, const QString& day) override {
    timelines << s + "|" + QString::number(n) + "|" + day;
  }
  // Exactly 24 readings count as full; an unknown load gives an empty list and is therefore
  // incomplete.
  bool HasFullDay(const QString& load, const QString&) override { return readings.value(load).size() == 24; }
  QList<double> DayReadings(const QString& load, const QString&) override { return readings.value(load); }
  std::optional<QString> LoadStatus(const QString& load) override {
    // An absent load must differ from one with an empty status, because only absence makes the
    // solver fail.
    if (!status.contains(load)) return std::nullopt;
    return status.value(load);
  }
  void ClearSimulationResults(const QString& day, const QString& s, int n) override {
    cleared << day + "|" + s + "|" + QString::number(n);
  }
};

class BatchSolverTest : public ::testing::Test {
 protected:
  QTemporaryDir program;
  QTemporaryDir deck;
  FakeData data;
  // Declared last because members are initialised in order and the solver's arguments use the
  // three above. Both paths get a closing slash, since QTemporaryDir gives none.
  TBatchSolver solver{data, program.path() + "/", deck.path() + "/"};

  // The returned folder ends in a separator; callers append the file name directly.
  QString Run(const QString& study, int n) const {
    return execution::HistoricalRunFolder(program.path() + "/", study, n);
  }
  QString Deck(const QString& name) const { return deck.path() + "/" + name; }

  // An execution's run folder as the connected-mode solve leaves it.
  void MakeExecution(const QString& study, int n, const QStringList& loads, const QString& tag) {
    const QString folder = Run(study, n);
    // The empty line ends the load list. If "IGNORED" were read as a load, it would have no
    // readings and its execution would be dropped as incomplete.
    Write(folder + "HistLoadId.txt", loads + QStringList{QString(), "IGNORED"});
    QStringList d9p;
    // The load name fills ten columns before its description, which gives "L1        Feeder L1",
    // the title expected later in messages and decks.
    for (const QString& load : loads) d9p << QString(load).leftJustified(10) + "Feeder " + load;
    Write(folder + "d9p.txt", d9p);
    // Each file holds one line made of tag and file name, so a gathered deck shows which execution
    // and which source every line came from.
    for (const char* name : {"d1pcIEC228.txt", "d2pc.txt", "d3pc.txt", "d4pc.txt", "d5pc.txt", "d10p.txt",
                             "d1pc_run.txt", "d2pc_run.txt"})
      Write(folder + name, {tag + " " + name});
  }
};

// Two executions share L1. Its curve must appear once in d9p.txt, but every cable needs its own
// peak and owner, so L1 contributes two entries to those lists.
TEST_F(BatchSolverTest, SharedLoadCurveIsWrittenOnceAndItsPeakOncePerCable) {
  MakeExecution("ST1", 1, {"L1"}, "a");
  MakeExecution("ST2", 2, {"L1", "L2"}, "b");
  data.readings["L1"] = Hours(10, 10);  // peak 240
  data.readings["L2"] = Hours(5, 0);
  // "S" gives a curve scaled to its peak; "D" marks a disconnected load, whose hours are written
  // as 0.001 whatever its readings say.
  data.status = {{"L1", "S"}, {"L2", "D"}};
  QStringList day{"ST1|1|Plant one|-", "ST2|2|Plant two|-"}, excluded, log, peaks, owners;
  QString message;

  ASSERT_TRUE(solver.WriteHistoricalLoadCurves(day, excluded, message, log, "03/01/2026", peaks, owners));

  // L2 still reports its measured peak of 5.0 although its curve is written as disconnected.
  EXPECT_EQ(peaks, (QStringList{"240.0", "240.0", "5.0"}));
  EXPECT_EQ(owners, (QStringList{"Plant one", "Plant two", "Plant two"}));
  EXPECT_TRUE(excluded.isEmpty());
  EXPECT_TRUE(log.isEmpty());
  const QStringList d8p = Lines(Deck("d8p.txt"));
  EXPECT_EQ(d8p, (QStringList{"NO TITLE GIVEN", "1       Plant one", QString("NOT USED").leftJustified(20) + "ST1       03/01/2026",
                              "2       Plant two", QString("NOT USED").leftJustified(20) + "ST2       03/01/2026", ""}));
  const QStringList d9p = Lines(Deck("d9p.txt"));
  // Six lines of steady-state curve, then for each of the two loads three heading lines, 24 hours
  // and two closing lines, then a blank: 6 + 58 + 1 = 65. The L1 block starts at index 6 and the
  // L2 block at 6 + 29 = 35.
  ASSERT_EQ(d9p.size(), 6 + 2 * (3 + 24 + 2) + 1);
  EXPECT_EQ(d9p[0], "1          STEP FUNCTION LASTING 2000 HRS TO SIMULATE STEADY STATE");
  EXPECT_EQ(d9p[3], "1.00,2000.0");
  EXPECT_EQ(d9p[6], QString("L1        Feeder L1").leftJustified(70) + "240.0");
  EXPECT_EQ(d9p[9], "0.04,1.0");   // 10 / 240
  EXPECT_EQ(d9p[32], "1.0,1.0");   // the peak hour
  EXPECT_EQ(d9p[35], QString("L2        Feeder L2").leftJustified(70) + "5.0");
  for (int h = 0; h < 24; ++h) EXPECT_EQ(d9p[38 + h], "0.001,1.0");  // disconnected
  EXPECT_EQ(d9p.last(), "");
}

TEST_F(BatchSolverTest, LoadWithoutCurrentAllDayIsWrittenFlatWithALogLine) {
  MakeExecution("ST1", 1, {"L0"}, "a");
  data.readings["L0"] = Hours(0, 0);
  data.status["L0"] = "S";
  QStringList day{"ST1|1|Plant one|-"}, excluded, log, peaks, owners;
  QString message;
  ASSERT_TRUE(solver.WriteHistoricalLoadCurves(day, excluded, message, log, "03/01/2026", peaks, owners));
  const QStringList d9p = Lines(Deck("d9p.txt"));
  EXPECT_EQ(d9p[9], "0.001,1.0");
  EXPECT_FALSE(d9p.join("\n").contains("nan"));
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].contains("(L0)")) << log[0].toStdString();
}

TEST_F(BatchSolverTest, IncompleteLoadDropsEveryExecutionUsingItWithoutItsCase) {
  MakeExecution("ST1", 1, {"L1"}, "a");
  MakeExecution("ST2", 2, {"L2", "L1"}, "b");
  MakeExecution("ST3", 3, {"L1"}, "c");
  data.readings["L1"] = Hours(10, 0);
  // 23 readings, one short of a full day.
  data.readings["L2"] = Hours(10, 0).mid(0, 23);
  data.status = {{"L1", "S"}, {"L2", "S"}};
  // The list already holds an entry, to show that exclusions are appended and earlier ones kept.
  QStringList day{"ST1|1|One|-", "ST2|2|Two|-", "ST3|3|Three|-"}, excluded{"X|9"}, log, peaks, owners;
  QString message;

  // An incomplete load is no failure of the day: the call returns true and the remaining
  // executions go on.
  ASSERT_TRUE(solver.WriteHistoricalLoadCurves(day, excluded, message, log, "03/02/2026", peaks, owners));

  EXPECT_EQ(day, (QStringList{"ST1|1|One|-", "ST3|3|Three|-"}));
  EXPECT_EQ(excluded, (QStringList{"X|9", "ST2|2"}));
  EXPECT_EQ(log, (QStringList{"Incomplete data found! Historical load \"(L2) L2        Feeder L2\" of day 03/02/2026 not "
                              "having 24 hours readings.",
                              "   Calculation of the installation \"Two\" interrupted until complete historical load "
                              "data found on that day"}));
  // Two peaks, for ST1 and ST3. The L1 cable of ST2 gives none although L1 is complete, because a
  // dropped execution must leave nothing behind that would shift the lists against the decks.
  EXPECT_EQ(peaks, (QStringList{"10.0", "10.0"}));
  EXPECT_FALSE(Lines(Deck("d8p.txt")).join("\n").contains("Two"));
  EXPECT_FALSE(Lines(Deck("d9p.txt")).join("\n").contains("Feeder L2"));
}

// The readings are complete, so the load passes the 24-hour check and fails on its missing status.
// Unlike incomplete readings, this stops the whole day with a message instead of dropping one
// execution.
TEST_F(BatchSolverTest, LoadMissingFromLoadInfoFailsWithItsMessage) {
  MakeExecution("ST1", 1, {"L9"}, "a");
  data.readings["L9"] = Hours(1, 1);
  QStringList day{"ST1|1|One|-"}, excluded, log, peaks, owners;
  QString message;
  EXPECT_FALSE(solver.WriteHistoricalLoadCurves(day, excluded, message, log, "03/01/2026", peaks, owners));
  EXPECT_EQ(message, "Missing data! Information not found for load \"(L9) L9        Feeder L9\" from table "
                     "HISTLOAD_INFO. Please verify and correct your data...");
}

TEST_F(BatchSolverTest, GatherConcatenatesTheCasesAndCountsThemInD4pc) {
  MakeExecution("ST1", 1, {"L1"}, "a");
  MakeExecution("ST2", 2, {"L1", "L2"}, "b");
  const QStringList day{"ST1|1|One|-", "ST2|2|Two|-"};
  QStringList lastHour, amps{"kept on the first day"};

  // True stands for the first day: the sources are the files of the connected solve, and the
  // ampacity list is left as it was.
  solver.GatherBatchInputFiles(day, lastHour, true, amps);
  // The deck starts with the number of cases, here 2, followed by the line of each execution in
  // the order of the day list.
  EXPECT_EQ(Lines(Deck("d4pc.txt")), (QStringList{"2,1", "a d4pc.txt", "b d4pc.txt"}));
  EXPECT_EQ(Lines(Deck("d1pc.txt")), (QStringList{"a d1pcIEC228.txt", "b d1pcIEC228.txt"}));
  EXPECT_EQ(Lines(Deck("d10p.txt")), (QStringList{"a d10p.txt", "b d10p.txt"}));
  EXPECT_EQ(amps, QStringList{"kept on the first day"});

  // From the second day on, the gather also reads the ampacities and last-hour data that each
  // execution kept from the day before.
  Write(Run("ST1", 1) + "sra_amp_run.txt", {"500"});
  Write(Run("ST2", 2) + "sra_amp_run.txt", {"400", "410"});
  Write(Run("ST1", 1) + "initdata_run.txt", {"L1,d,ST1,1,1,1,p,60.0,s"});
  Write(Run("ST2", 2) + "initdata_run.txt", {"L1,d,ST2,2,1,1,p,55.0,s", "L2,d,ST2,2,2,1,p,56.0,s"});
  solver.GatherBatchInputFiles(day, lastHour, false, amps);
  EXPECT_EQ(Lines(Deck("d1pc.txt")), (QStringList{"a d1pc_run.txt", "b d1pc_run.txt"}));
  EXPECT_EQ(Lines(Deck("d2pc.txt")), (QStringList{"a d2pc_run.txt", "b d2pc_run.txt"}));
  // The ampacities replace the earlier content of the list and follow the case order: one cable of
  // ST1, then two of ST2.
  EXPECT_EQ(amps, (QStringList{"500", "400", "410"}));
  // One line per cable is collected from the initdata_run.txt files: 1 + 2 = 3.
  EXPECT_EQ(lastHour.size(), 3);
}

// The connection at 50 Hz left "SETTINGS.ASC"; the settings now say 60 Hz
// (or none): each day's deck carries the settings' frequency, in the units of the decks.
TEST_F(BatchSolverTest, GatherGivesTheDeckTheSettingsFrequencyInItsUnits) {
  MakeExecution("ST1", 1, {"L1"}, "a");
  QStringList lastHour, amps;
  // An existing file keeps its unit letter, even when that differs from the program's units; only
  // a newly written file takes the letter from IsMetricUnits.
  const struct {
    const char* left;  // what the last deck left, empty for no file
    int frequency;
    QStringList written;
  } cases[] = {{"M,COLOR,VGA,50", 60, {"M,COLOR,VGA,60"}},
               {"I,COLOR,VGA,60", 50, {"I,COLOR,VGA,50"}},
               {"M,COLOR,VGA,50", 0, {"M,COLOR,VGA,50"}},
               {"", 60, {(core::IsMetricUnits() ? QString("M") : QString("I")) + ",COLOR,VGA,60"}}};
  for (const auto& c : cases) {
    // Each gather leaves a settings file, so it is removed before the next case; otherwise the
    // case without a file would find the previous one.
    QFile::remove(Deck("SETTINGS.ASC"));
    if (*c.left) Write(Deck("SETTINGS.ASC"), {c.left});
    data.frequency = c.frequency;
    solver.GatherBatchInputFiles({"ST1|1|One|-"}, lastHour, true, amps);
    EXPECT_EQ(Lines(Deck("SETTINGS.ASC")), c.written) << c.left << " " << c.frequency;
  }
}

// Cases are matched by position in the decks. Skipping a missing source would give ST2's place to
// the next execution, so the gather throws instead.
TEST_F(BatchSolverTest, GatherFailsNamingAMissingSourceInsteadOfShiftingTheCases) {
  MakeExecution("ST1", 1, {"L1"}, "a");
  MakeExecution("ST2", 2, {"L1"}, "b");
  QFile::remove(Run("ST2", 2) + "d3pc.txt");
  QStringList lastHour, amps;
  // Caught by hand because the path in the error text is checked as well as its type.
  try {
    solver.GatherBatchInputFiles({"ST1|1|One|-", "ST2|2|Two|-"}, lastHour, true, amps);
    FAIL() << "no error";
  } catch (const core::FileIoError& error) {
    EXPECT_TRUE(QString(error.what()).endsWith("Exec 2/d3pc.txt")) << error.what();
  }
  Write(Run("ST2", 2) + "d3pc.txt", {"b"});
  QFile::remove(Run("ST1", 1) + "initdata_run.txt");
  // A later day needs the results of the day before, which MakeExecution does not write, so this
  // gather throws too.
  EXPECT_THROW(solver.GatherBatchInputFiles({"ST1|1|One|-", "ST2|2|Two|-"}, lastHour, false, amps),
               core::FileIoError);
}

// Each factor is a cable's peak current divided by its ampacity: 50 / 100 = 0.5, 50 / 200 = 0.25,
// 100 / 400 = 0.25 and 60 / 50 = 1.2.
TEST_F(BatchSolverTest, ScalingFactorsRunAcrossExecutionsAndRefuseAZeroAmpacity) {
  // A line ending in -1.0 is followed by one pair per cable: three pairs for the first execution,
  // one for the second. The position in the factor list must therefore run on from one execution
  // to the next.
  Write(Deck("d10p.txt"), {"header", "0.0,24.0,0.5,-1.0", "0.9,1,0.8,1,0.7,1", "middle", "1.0,2.0,3.0,-1.0", "0.5,1"});
  const QStringList factors = solver.SetNextDayScalingFactors({"100", "200", "400", "50"}, {"50.0", "50.0", "100.0", "60.0"},
                                                              {"A", "A", "A", "B"});
  EXPECT_EQ(factors, (QStringList{"0.5", "0.25", "0.25", "1.2"}));
  // The step line becomes a full day at 1.0 and each pair becomes factor and 0; other lines pass
  // through unchanged.
  EXPECT_EQ(Lines(Deck("d10p.txt")), (QStringList{"header", "0.0,24.0,1.0,-1.0", "0.5,0,0.25,0,0.25,0", "middle",
                                                  "0.0,24.0,1.0,-1.0", "1.2,0"}));

  Write(Deck("d10p.txt"), {"0.0,24.0,0.5,-1.0", "0.9,1", "0.0,24.0,0.5,-1.0", "0.9,1"});
  try {
    // The second ampacity is 0 and would be a divisor, so the error names its owner, B.
    solver.SetNextDayScalingFactors({"100", "0"}, {"50.0", "60.0"}, {"A", "B"});
    FAIL() << "no error";
  } catch (const BatchDayError& error) {
    EXPECT_TRUE(QString(error.what()).contains("\"B\"")) << error.what();
  }
  // The counts must agree: first one ampacity stands against two peaks, then three cables against
  // a deck with places for two.
  EXPECT_THROW(solver.SetNextDayScalingFactors({"100"}, {"50.0", "60.0"}, {"A", "B"}), BatchDayError);
  EXPECT_THROW(solver.SetNextDayScalingFactors({"100", "100", "100"}, {"1", "1", "1"}, {"A", "B", "C"}), BatchDayError);
}

// ST1: a circuit of two single-core cables and a circuit of one; ST2: one
// cable. The first hottest cable's whole circuit is the reference: the
// steady-state engine refuses a circuit whose cables have different fractions.
TEST_F(BatchSolverTest, IntermediateDeckTakesLastHourTemperaturesAndAReferenceCircuitPerExecution) {
  // In ST1 cables 2 and 3 tie at 60 degrees. The first one wins, so circuit 1 becomes the
  // reference with both its cables, including the one at 55.
  const QString control = "1,1,1,0,0,0,0,0,0,0,0,0,0,1,0,0,1,1,0";
  const QString cable = "5,0.1,0.2,0.3,0.4,0.5,0.6,0.7,0.8,0.9,1.0,1.1,1.2,1.3,1.4,1.5,1.6,1.7,1.8,1.9,2.0,2.1,2.2,2.3,2.4";
  Write(Deck("d1pc.txt"), {control, cable, control, cable});
  Write(Deck("d2pc.txt"),
        {"1,2,3,4,5,a,b,8,9", "1,2,3,4,5,a,b,8,9", "2,2,3,4,5,a,b,8,9", "1,2,3,4,5,a,b,8,9", "2,extra,beyond"});
  // Four temperature lines meet five records in d2pc.txt; the fifth record has no temperature and
  // does not appear in the result.
  solver.PrepareIntermediateCalculation({"L1,d,ST1,1,1,1,p,55,s", "L1,d,ST1,1,2,1,p,60.0,s", "L2,d,ST1,1,3,1,p,60.0,s",
                                         "L3,d,ST2,2,1,1,p,30.5,s"});

  // The backups keep the decks as they were before the change, including the record that is
  // dropped from d2pc.txt.
  EXPECT_EQ(Lines(Deck("d1pc.bak")), (QStringList{control, cable, control, cable}));
  EXPECT_EQ(Lines(Deck("d2pc.bak")).size(), 5);
  const QStringList d1pc = Lines(Deck("d1pc.txt"));
  // In the control record two of the 1s turn into 2 and two into 0; the cable record after it
  // stays as it was.
  EXPECT_EQ(d1pc[0], "1,1,2,0,0,0,0,0,0,0,0,0,0,0,0,0,2,0,0");
  EXPECT_EQ(d1pc[1], cable);
  // The temperature goes into the sixth field with one decimal. The field after it is 1.0 for
  // cables of the reference circuit and -1.0 for the others. ST2's single cable at 30.5 is its own
  // reference, because the hottest cable is sought per execution and not over the batch.
  EXPECT_EQ(Lines(Deck("d2pc.txt")), (QStringList{"1,2,3,4,5,55.0,1.0,1.0,8,9", "1,2,3,4,5,60.0,1.0,1.0,8,9",
                                                  "2,2,3,4,5,60.0,-1.0,1.0,8,9", "1,2,3,4,5,30.5,1.0,1.0,8,9"}));
}

TEST_F(BatchSolverTest, AmpacityResultsGoToEachExecutionsRunFolderAndTheTransientDeck) {
  const auto line = [](const char* study, int n, const char* amps) {
    // The study is the fourth field, the number the fifth and the ampacity the thirteenth. The
    // blanks around study and number check that they are trimmed before they are matched.
    return QString("a,b,c,%1 , %2,f,g,h,i,j,k,l,%3").arg(study).arg(n).arg(amps);
  };
  // This test does not use MakeExecution, so the folders for the results must be made here.
  for (int n : {1, 2, 3}) QDir().mkpath(Run("ST" + QString::number(n), n));
  Write(Deck("SRA_AMP.DAT"), {line("ST1", 1, "500"), line("ST2", 2, "401.5"), line("ST2", 2, "402"), line("ST3", 3, "300"), ""});
  Write(Deck("d2pc.txt"), {"1,2,3,4,5,a,b,8", "1,2,3,4,5,a,b,8", "2,2,3,4,5,a,b,8", "1,2,3,4,5,a,b,8"});
  // Three old lines against two new ones show that the file is replaced, neither appended to nor
  // partly overwritten.
  Write(Run("ST2", 2) + "sra_amp_run.txt", {"stale", "stale", "stale"});
  QStringList amps;
  solver.SplitBatchAmpacityResults(amps);

  EXPECT_EQ(amps, (QStringList{"500", "401.5", "402", "300"}));
  EXPECT_EQ(Lines(Run("ST1", 1) + "sra_amp_run.txt"), QStringList{"500"});
  EXPECT_EQ(Lines(Run("ST2", 2) + "sra_amp_run.txt"), (QStringList{"401.5", "402"}));
  EXPECT_EQ(Lines(Run("ST3", 3) + "sra_amp_run.txt"), QStringList{"300"});
  // The deck takes the ampacities in record order with one decimal, so 500 becomes 500.0, while
  // the run folders keep the text as it was read.
  EXPECT_EQ(Lines(Deck("d2pc.txt")), (QStringList{"1,2,3,4,5,500.0,1.0,8", "1,2,3,4,5,401.5,1.0,8",
                                                  "2,2,3,4,5,402.0,1.0,8", "1,2,3,4,5,300.0,1.0,8"}));
}

TEST_F(BatchSolverTest, AdvanceSplitsTheDeckIntoEachExecutionsNextDay) {
  // Thirty fields before the last one make these long cable records; the short "ctl" lines each
  // open the part of a new execution.
  const QString long1 = QString("9,").repeated(30);
  Write(Deck("d1pc.txt"), {"ctl one", long1 + "a", long1 + "b", "ctl two", long1 + "c"});
  // Each execution's cables as its connected solve wrote them; a record
  // starts with its circuit number, and ST2's first circuit has two cables.
  Write(Run("ST1", 1) + "D2PC.TXT", {"1,a", "2,a"});
  Write(Run("ST2", 2) + "D2PC.TXT", {"1,b", "1,b", "2,b"});
  // The five records are divided by the counts in the run folders, two for ST1 and three for ST2.
  // Cutting wherever the circuit number is 1 would split ST2's first circuit between its two
  // cables.
  Write(Deck("d2pc.txt"), {"1,x", "2,x", "1,y", "1,y", "2,y"});
  // OTHER is in the batch but not in this day's list, so its timeline must not move.
  QStringList run{"ST1|1|One|-", "OTHER|4|Idle|-", "ST2|2|Two|02/28/2026"};
  QStringList day{"ST1|1|One|-", "ST2|2|Two|02/28/2026"};

  solver.AdvanceExecutionsToNextDay(run, day, "02/28/2026");

  // The day after 02/28/2026 is 03/01/2026. ST1 had no timeline yet and receives the same date,
  // since the new date comes from the solved day and not from the old entry.
  EXPECT_EQ(day, (QStringList{"ST1|1|One|03/01/2026", "ST2|2|Two|03/01/2026"}));
  EXPECT_EQ(run, (QStringList{"ST1|1|One|03/01/2026", "OTHER|4|Idle|-", "ST2|2|Two|03/01/2026"}));
  EXPECT_EQ(data.timelines, (QStringList{"ST1|1|03/01/2026", "ST2|2|03/01/2026"}));
  EXPECT_EQ(Lines(Run("ST1", 1) + "d1pc_run.txt"), (QStringList{"ctl one", long1 + "a", long1 + "b"}));
  EXPECT_EQ(Lines(Run("ST2", 2) + "d1pc_run.txt"), (QStringList{"ctl two", long1 + "c"}));
  EXPECT_EQ(Lines(Run("ST1", 1) + "d2pc_run.txt"), (QStringList{"1,x", "2,x"}));
  EXPECT_EQ(Lines(Run("ST2", 2) + "d2pc_run.txt"), (QStringList{"1,y", "1,y", "2,y"}));
}

TEST_F(BatchSolverTest, DaySelectionFollowsTimelinesAndExclusions) {
  const QStringList run{"A|1|a|-", "B|2|b|03/01/2026", "C|3|c|03/02/2026", "D|4|d|03/03/2026", "E|5|e|02/27/2026"};
  // Executions at or behind the day are selected; D lies ahead of it and A is excluded by its
  // study and number.
  EXPECT_EQ(solver.SelectExecutionsForDay("03/02/2026", run, {"A|1"}),
            (QStringList{"B|2|b|03/01/2026", "C|3|c|03/02/2026", "E|5|e|02/27/2026"}));
  // Only C stands exactly on the day, and only its results for that day are cleared before it is
  // solved again.
  EXPECT_EQ(data.cleared, QStringList{"03/02/2026|C|3"});
  // Entries with "-" have no date and are passed over; "-" is the answer only when no entry has a
  // date.
  EXPECT_EQ(TBatchSolver::EarliestTimelineDate(run), "02/27/2026");
  EXPECT_EQ(TBatchSolver::EarliestTimelineDate({"A|1|a|-"}), "-");
  QStringList excluded;
  TBatchSolver::ExcludeExecutionsBehindDate("03/02/2026", run, excluded);
  // B and E are behind the date. A has no timeline and therefore does not count as behind.
  EXPECT_EQ(excluded, (QStringList{"B|2", "E|5"}));
  // A title holding the separator keeps its timeline.
  EXPECT_EQ(RunEntry::Parse("S|7|x|y|03/01/2026").title, "x|y");
}

TEST_F(BatchSolverTest, ExecutionsWithoutTheirInputFilesAreRefusedAndMarkedModified) {
  MakeExecution("ST1", 1, {"L1"}, "a");
  MakeExecution("ST2", 2, {"L1"}, "b");
  QFile::remove(Run("ST2", 2) + "HistLoadId.txt");
  data.titles = {{"ST1|1", "One"}, {"ST2|2", "Two"}};
  QStringList run{"ST1|1|One|-", "ST2|2|Two|-"}, messages;

  // The result is the number of refused executions. They also leave the run list, so later steps
  // see only executions whose files exist.
  EXPECT_EQ(solver.CheckExecutionInputFiles(run, messages), 1);
  EXPECT_EQ(run, QStringList{"ST1|1|One|-"});
  EXPECT_EQ(data.modified, QStringList{"ST2|2"});
  EXPECT_EQ(messages, (QStringList{"Input files validation for execution \"One\" successful and ready...",
                                   QString(77, '-'), "Data preparation ABORT for execution \"Two\"",
                                   "because input data files missing...",
                                   "*** This execution won't be solved until the input data files regenerated.",
                                   QString(77, '-')}));
  data.resistance = 2;  // calculated resistance needs its own D1PC
  // The folder holds d1pcIEC228.txt but no d1pc.txt, which is enough for method 1 and not for
  // method 2.
  EXPECT_FALSE(TBatchSolver::ExecutionInputFilesExist(Run("ST1", 1), 2));
}

}  // namespace
}  // namespace velcor::historical

namespace velcor::historical {
namespace {

// On a file system that distinguishes case, d9p.txt and D9P.TXT are different names, so the check,
// the gather and the title lookup must each accept both forms.
TEST_F(BatchSolverTest, RunFolderFilesAreFoundInTheCapitalsTheConnectedModeSolveWrites) {
  MakeExecution("ST1", 1, {"L1"}, "a");
  for (const char* name : {"d2pc.txt", "d3pc.txt", "d4pc.txt", "d5pc.txt", "d9p.txt", "d10p.txt"})
    ASSERT_TRUE(QFile::rename(Run("ST1", 1) + name, Run("ST1", 1) + QString(name).toUpper()));
  data.titles = {{"ST1|1", "One"}};
  QStringList run{"ST1|1|One|-"}, messages, lastHour, amps;

  EXPECT_EQ(solver.CheckExecutionInputFiles(run, messages), 0) << messages.join(" / ").toStdString();
  solver.GatherBatchInputFiles(run, lastHour, true, amps);
  // The deck files keep their lower-case names whatever the case of their sources.
  EXPECT_EQ(Lines(Deck("d4pc.txt")), (QStringList{"1,1", "a d4pc.txt"}));
  EXPECT_EQ(Lines(Deck("d10p.txt")), QStringList{"a d10p.txt"});
  EXPECT_EQ(solver.FindLoadCurveTitle(Run("ST1", 1), "L1"), "L1        Feeder L1");
}

}  // namespace
}  // namespace velcor::historical
