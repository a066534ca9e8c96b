// A section's engine run in its own work folder: the built kestw of the
// assembled program folder, started through its batch file, on a tiny deck.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>

#include "rating_decks.h"
#include "platform/os/process.h"
#include "testing/program_run.h"
#include "testing/temp_folder.h"
#include "tools/netsolver/cable_result_records.h"
#include "tools/netsolver/engine_section_runner.h"
#include "tools/netsolver/event_analysis_plan.h"
#include "tools/netsolver/option_six_curves.h"
#include "tools/netsolver/section_engine_run.h"
#include "tools/netsolver/transient_result_records.h"

namespace netsolver {
namespace {

QString Root(const velcor::testing::TempFolder& folder) {
  return QString::fromStdString(folder.Path().string()) + QLatin1Char('/');
}

QString ProgramFolder() {
  return QString::fromStdString(velcor::testing::ProgramPath("kestw.bat").parent_path().string());
}

void WriteFile(const QString& path, const std::string& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

TEST(SectionWorkFolder, OneFolderPerSectionBelowTheRootGoneWithItsOwner) {
  velcor::testing::TempFolder root("netsolver-work");
  QString kept;
  {
    // A network id with separators and dots stays one folder below the root.
    SectionWorkFolder hostile(Root(root), QStringLiteral("../N/01 "), 3);
    SectionWorkFolder plain(Root(root), QStringLiteral("N01"), 3);
    ASSERT_FALSE(hostile.Path().isEmpty());
    EXPECT_NE(hostile.Path(), plain.Path());
    for (const QString& path : {hostile.Path(), plain.Path()}) {
      EXPECT_EQ(QFileInfo(QDir(path).absolutePath()).absolutePath(), QDir(Root(root)).absolutePath())
          << path.toStdString();
      EXPECT_TRUE(QFileInfo(path).isDir());
    }
    WriteFile(plain.Path() + QStringLiteral("SState.wrn"), "26001\n");
    kept = plain.Path();
  }
  EXPECT_FALSE(QFileInfo::exists(kept));
  EXPECT_TRUE(QDir(Root(root)).isEmpty());

  // A folder an earlier (killed) solver left behind starts empty.
  QDir().mkpath(kept);
  WriteFile(kept + QStringLiteral("SState.wrn"), "26001\n");
  SectionWorkFolder again(Root(root), QStringLiteral("N01"), 3);
  EXPECT_TRUE(QDir(again.Path()).isEmpty(QDir::Files));
}

TEST(SteadyStateEngineRun, SolvesTheDeckOfTheSectionFolder) {
  velcor::testing::TempFolder root("netsolver-work");
  SectionWorkFolder folder(Root(root), QStringLiteral("N01"), 1);
  kestw_test::RatingCase oneCable;
  oneCable.cables.push_back({});
  for (const auto& [name, bytes] : kestw_test::RatingDeck({oneCable}))
    WriteFile(folder.Path() + QString::fromStdString(name), bytes);

  const EngineOutcome outcome = RunSteadyStateEngine(ProgramFolder(), folder.Path());
  EXPECT_EQ(outcome.statusCode, 0) << outcome.consoleLines.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(outcome.consoleLines.isEmpty());
}

TEST(SteadyStateEngineRun, AFailedRunIsNeverSolved) {
  velcor::testing::TempFolder root("netsolver-work");
  SectionWorkFolder noDeck(Root(root), QStringLiteral("N01"), 1);
  const EngineOutcome withoutDeck = RunSteadyStateEngine(ProgramFolder(), noDeck.Path());
  // The engine's own code (a deck it cannot read) and what its console tells.
  EXPECT_EQ(withoutDeck.statusCode, 21009);
  EXPECT_FALSE(LeftASteadyStateReport(withoutDeck));
  EXPECT_FALSE(withoutDeck.consoleLines.isEmpty());

  // A program folder without the batch file: not started, said so.
  const EngineOutcome notStarted = RunSteadyStateEngine(Root(root) + QStringLiteral("missing"), noDeck.Path());
  EXPECT_EQ(notStarted.statusCode, kNoStatus);
  EXPECT_FALSE(notStarted.consoleLines.isEmpty());
}

// The solver's engine process leaves in each folder the files kestw's own
// process leaves there, a run after a refused deck included, and a crashed or
// stopped engine process is replaced at the next run.
TEST(SteadyStateEngineRun, TheSolversEngineProcessLeavesTheFilesOfKestwsOwnRuns) {
  velcor::testing::TempFolder root("netsolver-work");
  kestw_test::RatingCase twoCables;
  twoCables.cables.push_back({});
  twoCables.cables.push_back({1, 'B', 0.3, 1.0, 90.0});
  const auto deck = kestw_test::RatingDeck({twoCables});
  const auto writeDeck = [&](const QString& path) {
    for (const auto& [name, bytes] : deck) WriteFile(path + QString::fromStdString(name), bytes);
  };
  // kestw started as a process of its own, as the program starts it.
  SectionWorkFolder alone(Root(root), QStringLiteral("ALONE"), 1);
  writeDeck(alone.Path());
  platform::os::Process kestw;
  kestw.SetOutputFile("KestWrt.err", true);
  ASSERT_TRUE(kestw.Start({ProgramFolder().toStdString() + "/kestw", {}, alone.Path().toStdString(), true}));
  ASSERT_TRUE(kestw.Wait(std::chrono::seconds(60)));
  // Every file as it is, but the process id and the clock's times.
  const auto files = [](const QString& path) {
    static const QRegularExpression clock(QStringLiteral("\\d{4}-\\d{2}-\\d{2} +\\d{2}:\\d{2}:\\d{2}:\\d{3}|"
                                                         "Elapsed Time: +[0-9.]+"));
    std::map<QString, QByteArray> contents;
    for (const QString& name : QDir(path).entryList(QDir::Files)) {
      if (name == QLatin1String("kestx.pid")) continue;
      QFile file(path + name);
      if (file.open(QIODevice::ReadOnly))
        contents[name] = QString::fromLatin1(file.readAll()).replace(clock, QStringLiteral("<time>")).toLatin1();
    }
    return contents;
  };
  const auto expected = files(alone.Path());
  ASSERT_TRUE(expected.count(QStringLiteral("SSTATE.TAB"))) << "kestw solved nothing";

  // A folder without a deck: kestw's own code, an input file it cannot read.
  SectionWorkFolder refused(Root(root), QStringLiteral("REFUSED"), 1);
  EXPECT_EQ(RunSteadyStateEngine(ProgramFolder(), refused.Path()).statusCode, 21009);
  for (int run = 1; run <= 2; ++run) {
    SectionWorkFolder served(Root(root), QStringLiteral("SERVED"), run);
    writeDeck(served.Path());
    const EngineOutcome outcome = RunSteadyStateEngine(ProgramFolder(), served.Path());
    EXPECT_EQ(outcome.statusCode, 0) << outcome.consoleLines.join(QLatin1Char('\n')).toStdString();
    const auto got = files(served.Path());
    EXPECT_EQ(got.size(), expected.size());
    for (const auto& [name, bytes] : expected) EXPECT_EQ(got.count(name) ? got.at(name) : QByteArray(), bytes) << name.toStdString();
    // The engine process ended (a crash, a kill): the next run starts another.
    if (run == 1) {
      ASSERT_EQ(std::system(("pkill -KILL -x -P " + std::to_string(::getpid()) + " netsolver-kestw").c_str()), 0);
    }
  }
}

// An engine process that ends before it takes the run (killed or crashed since
// its last run, while the solver still saw it running) leaves the run to
// another one; one that never takes a run fails the run, said so.
TEST(SteadyStateEngineRun, AnEngineProcessThatEndsBeforeTakingTheRunLeavesItToAnother) {
  velcor::testing::TempFolder root("netsolver-work");
  // A program folder whose engine process is the shell script `script`.
  const auto programFolder = [&](const QString& name, const std::string& script) {
    const QString programs = Root(root) + name + QLatin1Char('/');
    QDir().mkpath(programs);
    WriteFile(programs + QStringLiteral("netsolver-kestw"), "#!/bin/sh\n" + script);
    QFile::setPermissions(programs + QStringLiteral("netsolver-kestw"), QFile::ReadOwner | QFile::ExeOwner);
    return programs;
  };
  // The first process started ends without reading; the second is the engine.
  const std::string started = (Root(root) + QStringLiteral("started")).toStdString();
  const QString endsOnce = programFolder(
      QStringLiteral("ends-once"), "if [ -e '" + started + "' ]; then exec '" + ProgramFolder().toStdString() +
                                       "/netsolver-kestw'; fi\n: > '" + started + "'\nsleep 0.2\n");
  kestw_test::RatingCase oneCable;
  oneCable.cables.push_back({});
  SectionWorkFolder folder(Root(root), QStringLiteral("N01"), 1);
  for (const auto& [name, bytes] : kestw_test::RatingDeck({oneCable}))
    WriteFile(folder.Path() + QString::fromStdString(name), bytes);
  const EngineOutcome outcome = RunSteadyStateEngine(endsOnce, folder.Path());
  EXPECT_EQ(outcome.statusCode, 0) << outcome.consoleLines.join(QLatin1Char('\n')).toStdString();

  const QString neverReads = programFolder(QStringLiteral("never-reads"), "sleep 0.2\n");
  SectionWorkFolder never(Root(root), QStringLiteral("N01"), 2);
  const EngineOutcome failed = RunSteadyStateEngine(neverReads, never.Path());
  EXPECT_EQ(failed.statusCode, kNoStatus);
  EXPECT_EQ(failed.consoleLines.join(QLatin1Char('|')).toStdString(),
            QStringLiteral("kestw could not be started in %1").arg(never.Path()).toStdString());
}

// A network-study case of one cable (number 7, network field 3) in the run's folder.
EngineOutcome RunNetworkStudy(const SectionWorkFolder& folder, int study, int mode, double limit) {
  kestw_test::RatingCase c;
  c.mode = mode;
  c.controlItems = {{17, study}, {18, 5}, {19, 9}};
  kestw_test::RatingCable cable{1, 'A', 0.0, 1.0, limit};
  cable.id = 7;
  cable.tag = 3;
  cable.designTemperature = 90.0;
  cable.extra = 1.0;
  c.cables = {cable};
  for (const auto& [name, bytes] : kestw_test::RatingDeck({c}))
    WriteFile(folder.Path() + QString::fromStdString(name), bytes);
  return RunSteadyStateEngine(ProgramFolder(), folder.Path());
}

// A run the engine refuses: kestw's own code (it was -1, "no status", for the
// message on its console) and what its console says of the failure, without
// the progress and closing lines every network-study run prints.
TEST(SteadyStateEngineRun, ARefusedRunIsNamedByItsCodeAndFailureNotByTheProgressLines) {
  velcor::testing::TempFolder root("netsolver-work");
  SectionWorkFolder folder(Root(root), QStringLiteral("N01"), 1);
  ASSERT_EQ(RunNetworkStudy(folder, 2, 1, 90.0).statusCode, 0);
  WriteFile(folder.Path() + QStringLiteral("SETTINGS.ASC"), "M,COLOR,VGA,5000\r\n");
  const EngineOutcome refused = RunSteadyStateEngine(ProgramFolder(), folder.Path());
  EXPECT_EQ(refused.statusCode, 21002);
  ASSERT_FALSE(refused.consoleLines.isEmpty());
  for (const QString& line : refused.consoleLines) {
    EXPECT_FALSE(line.contains(QLatin1String("CALCULATION IN PROGRESS")) || line.contains(QLatin1String("Elapsed Time")) ||
                 line.contains(QLatin1String("Ending calculation")))
        << line.toStdString();
  }
  EXPECT_TRUE(refused.consoleLines.join(QLatin1Char(' ')).contains(QLatin1String("SYSTEM FREQUENCY 5000")))
      << refused.consoleLines.join(QLatin1Char('|')).toStdString();
}

// A refused run's folder goes with it, as the solver's run folders do: the
// engine process it leaves solves the next run, of its section or another
// (a run that ended with its code left the process in the folder that went).
TEST(SteadyStateEngineRun, ARunAfterARefusedOneWhoseFolderIsGoneIsSolved) {
  velcor::testing::TempFolder root("netsolver-work");
  {
    SectionWorkFolder refused(Root(root), QStringLiteral("N01"), 1);
    ASSERT_EQ(RunNetworkStudy(refused, 2, 1, 90.0).statusCode, 0);
    // One circuit of two fractions: kestw refuses it (21000).
    kestw_test::RatingCase c;
    c.mode = 2;
    c.cables = {{1, 'A', 0.0, 1.0, 90.0, 1.0}, {1, 'B', 0.3, 1.0, 90.0, -1.0}};
    for (const auto& [name, bytes] : kestw_test::RatingDeck({c}))
      WriteFile(refused.Path() + QString::fromStdString(name), bytes);
    const EngineOutcome outcome = RunSteadyStateEngine(ProgramFolder(), refused.Path());
    ASSERT_EQ(outcome.statusCode, 21000) << outcome.consoleLines.join(QLatin1Char('|')).toStdString();
  }
  for (const int section : {1, 2}) {
    SectionWorkFolder next(Root(root), QStringLiteral("N01"), section);
    const EngineOutcome outcome = RunNetworkStudy(next, 2, 1, 90.0);
    EXPECT_EQ(outcome.statusCode, 0) << section << ": " << outcome.consoleLines.join(QLatin1Char('|')).toStdString();
  }
}

QVariant Column(const ColumnValues& row, const char* column) {
  for (const auto& [name, value] : row)
    if (name == QLatin1String(column)) return value;
  ADD_FAILURE() << "no column " << column;
  return {};
}

TEST(CableResultRecords, TheEnginesRecordsOfBothRunsBecomeCableRows) {
  velcor::testing::TempFolder root("netsolver-work");
  struct Case {
    RunKind run;
    int study, mode;
    double limit;
  };
  for (const Case& c : {Case{RunKind::Temperature, 1, 3, 500.0}, Case{RunKind::Design, 2, 1, 90.0}}) {
    SectionWorkFolder folder(Root(root), QStringLiteral("N01"), c.study);
    const EngineOutcome outcome = RunNetworkStudy(folder, c.study, c.mode, c.limit);
    ASSERT_EQ(outcome.statusCode, 0) << outcome.consoleLines.join(QLatin1Char('|')).toStdString();
    const std::vector<ColumnValues> rows = ReadCableResultRecords(folder.Path(), c.run);
    ASSERT_EQ(rows.size(), 1u) << c.study;
    const ColumnValues& row = rows[0];
    EXPECT_EQ(Column(row, "CABINDEX").toInt(), 7);
    EXPECT_EQ(Column(row, "PHASEID").toString(), QStringLiteral("A"));
    const double conductor = Column(row, "CONDTEMP").toDouble();
    EXPECT_GE(conductor, Column(row, "XDUCTTEMP").toDouble()) << "the surface is cooler than the conductor";
    if (c.run == RunKind::Temperature) {
      EXPECT_EQ(Column(row, "AMPACITY").toDouble(), 500.0);
      EXPECT_GT(conductor, 30.0);
      EXPECT_LT(conductor, 90.0);
    } else {
      EXPECT_NEAR(conductor, 90.0, 2.0);
      EXPECT_GT(Column(row, "AMPACITY").toDouble(), 100.0);
    }
    const double skin = Column(row, "YCS").toDouble(), proximity = Column(row, "YCP").toDouble();
    EXPECT_GT(Column(row, "DCRESIS").toDouble(), 0.0000754);
    // Four significant digits each.
    EXPECT_NEAR(Column(row, "ACDC_RATIO").toDouble(), 1.0 + skin + proximity, 0.0006);
    EXPECT_EQ(Column(row, "YS").toDouble(), 0.0) << "no sheath";
  }
}

TEST(CableResultRecords, BondedCablesGiveTheirStandingVoltagesInBothRuns) {
  velcor::testing::TempFolder root("netsolver-work");
  for (const auto& [run, study] : {std::pair{RunKind::Temperature, 1}, std::pair{RunKind::Design, 2}}) {
    // A flat circuit of lead-sheathed cables bonded at one point, numbered 11 to 13.
    kestw_test::RatingCase c;
    c.leadSheath = true;
    c.designFlags = {{13, 4}};
    c.controlItems = {{17, study}, {18, 5}, {19, 9}};
    for (int i = 0; i < 3; ++i) {
      kestw_test::RatingCable cable{1, static_cast<char>('A' + i), -0.2 + 0.2 * i, 1.0, 90.0};
      cable.id = 11 + i;
      cable.tag = 21 + i;
      cable.designTemperature = 90.0;
      c.cables.push_back(cable);
    }
    SectionWorkFolder folder(Root(root), QStringLiteral("N01"), study);
    for (const auto& [name, bytes] : kestw_test::RatingDeck({c}))
      WriteFile(folder.Path() + QString::fromStdString(name), bytes);
    ASSERT_EQ(RunSteadyStateEngine(ProgramFolder(), folder.Path()).statusCode, 0);
    const std::vector<ColumnValues> rows = ReadStandingVoltageRecords(folder.Path(), run);
    ASSERT_EQ(rows.size(), 3u) << study;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Column(rows[i], "CABINDEX").toInt(), 11 + i);
      EXPECT_EQ(Column(rows[i], "PHASEID").toString(), QString(QLatin1Char('A' + i)));
      EXPECT_GT(Column(rows[i], "SHTHNEUTVOLT").toDouble(), 0.0);
      EXPECT_TRUE(Column(rows[i], "VOLTANGLE").isValid());
    }
  }
}

TEST(CableResultRecords, CommasInTheCaseTagsAndOverflowedFieldsAreReadSafely) {
  velcor::testing::TempFolder folder("netsolver-records");
  // A case title with a comma, and a current too wide for its field.
  folder.Write("SRA_TEMP.DAT",
               "      9,      5,NORTH, FEEDER                 ,BASE      ,      1,      7,B  , 95.2, 80.1, 70.0, 60.5,*****,"
               "  90.,   6.,0.7540E-04,0.1000E-01,0.2000E-02,0.1012E+01,0.0000E+00,0.0000E+00\r\n");
  const std::vector<ColumnValues> rows =
      ReadCableResultRecords(QString::fromStdString(folder.Path().string()) + QLatin1Char('/'), RunKind::Temperature);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(Column(rows[0], "CABINDEX").toInt(), 7);
  EXPECT_EQ(Column(rows[0], "PHASEID").toString(), QStringLiteral("B"));
  EXPECT_EQ(Column(rows[0], "CONDTEMP").toDouble(), 95.2);
  EXPECT_FALSE(Column(rows[0], "AMPACITY").isValid());
  EXPECT_EQ(Column(rows[0], "ACDC_RATIO").toDouble(), 1.012);
  EXPECT_TRUE(ReadCableResultRecords(QStringLiteral("/nonexistent/"), RunKind::Design).empty());
}

TEST(CableResultRecords, TheLossesOfTheReportAreTheLastRecordsPairedWithTheStudysCables) {
  velcor::testing::TempFolder folder("netsolver-losses");
  const QString path = Root(folder);
  const std::vector<ColumnValues> cables = {
      {{"CABINDEX", 7}, {"PHASEID", "A"}, {"DCRESIS", 1.0e-4}, {"YCS", 0.0004}, {"YCP", 0.03}, {"ACDC_RATIO", 1.03}},
      {{"CABINDEX", 9}, {"PHASEID", "B"}, {"DCRESIS", QVariant()}, {"YCS", 0.02}, {"YCP", 0.0}, {"ACDC_RATIO", 1.0}}};
  // A dry-out pass printed the table twice; the second total overflowed its field.
  WriteFile(path + QStringLiteral("Report2.dat"),
            "     1.000000,     2.000000,     3.000000,        4.000000,         10.000000\r\n"
            "     1.000000,     2.000000,     3.000000,        4.000000,         10.000000\r\n"
            "    21.500000,     0.250000,     1.125000,        0.062500,         22.937500\r\n"
            "    31.500000,     0.000000,     0.000000,        0.000000,*****************\r\n");
  const std::vector<ColumnValues> rows = ReadLossRecords(path, cables);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(Column(rows[0], "CABINDEX").toInt(), 7);
  EXPECT_EQ(Column(rows[0], "PHASEID").toString(), "A");
  // From the factors, not the ratio's four digits.
  EXPECT_DOUBLE_EQ(Column(rows[0], "SKINEFFECT").toDouble(), 1.0004e-4);
  EXPECT_DOUBLE_EQ(Column(rows[0], "TOTALACRES").toDouble(), 1.0304e-4);
  const std::pair<const char*, double> first[] = {
      {"CONDLOSSES", 21.5}, {"SHTHLOSSES", 0.25}, {"ARMOLOSSES", 1.125}, {"DIELLOSSES", 0.0625}, {"TOTLOSSES", 22.9375}};
  for (const auto& [column, value] : first) EXPECT_DOUBLE_EQ(Column(rows[0], column).toDouble(), value) << column;
  EXPECT_EQ(Column(rows[1], "CABINDEX").toInt(), 9);
  EXPECT_DOUBLE_EQ(Column(rows[1], "CONDLOSSES").toDouble(), 31.5);
  EXPECT_TRUE(Column(rows[1], "TOTLOSSES").isNull());
  EXPECT_TRUE(Column(rows[1], "SKINEFFECT").isNull()) << "no resistance in the study's record";

  // A report of fewer cables than the study, or none, gives no losses.
  const std::vector<ColumnValues> three = {cables[0], cables[1], cables[0]};
  WriteFile(path + QStringLiteral("Report2.dat"), "1.0,2.0,3.0,4.0,10.0\r\n1.0,2.0,3.0,4.0,10.0\r\n");
  EXPECT_TRUE(ReadLossRecords(path, three).empty());
  EXPECT_TRUE(ReadLossRecords(path + QStringLiteral("none/"), cables).empty());
}

// The section runner: the deck written by the given writer, the engine run
// and the rows read; the work folder gone afterwards.
// The transient engine's network-study rows as it writes them: a row, then an
// empty line (an exposure row: its message line); a contingency tag with a comma.
TEST(TransientResultRecords, OptionRowsFailuresAndExposureIntervalsAreRead) {
  velcor::testing::TempFolder folder("netsolver-transient");
  const QString path = Root(folder);
  const std::string lead = "0,0,#N09,F1,N09,1,";
  WriteFile(path + QStringLiteral("TrnsReport.csv"),
            "CASEID,LOADTYPEID,CONTINGID,IDSTUDY,EXECUNO,TR_OPTION,STATUS,ERRCODE,USERID,CABINDEX\r\n\r\n" + lead +
                "1,SOLVED,0,U1,1,ABC,105.00,2.668565,,,667.1413,104.9752,,1,1,3,\r\n\r\n" + lead +
                "1,SOLVED(W),25004,U1,2,A,105.00,1.500000,,,375.0000,99.10000,,1,1,25,\r\n\r\n" + lead +
                "1,ERROR,30009,U1,,,,,,,,,,,,,Failure in Transient Analysis\r\n\r\n");
  const TransientRecords option1 = ReadTransientRecords(path, 1);
  ASSERT_EQ(option1.cables.size(), 2u);
  const ColumnValues& solved = option1.cables.at(0);
  EXPECT_EQ(ColumnOf(solved, "SEGMENTNO").toInt(), 1);
  EXPECT_EQ(ColumnOf(solved, "CIRCUITNO").toInt(), 1);
  EXPECT_EQ(ColumnOf(solved, "ITERNO").toInt(), 3);
  EXPECT_EQ(ColumnOf(solved, "PHASEID").toString(), "ABC");
  EXPECT_DOUBLE_EQ(ColumnOf(solved, "MAXFACT").toDouble(), 2.668565);
  EXPECT_DOUBLE_EQ(ColumnOf(solved, "AMPACITY").toDouble(), 667.1413);
  EXPECT_DOUBLE_EQ(ColumnOf(solved, "MAXETEMP").toDouble(), 105.0);
  EXPECT_DOUBLE_EQ(ColumnOf(solved, "ATTAINEDTEMP").toDouble(), 104.9752);
  EXPECT_TRUE(ColumnOf(solved, "ERRMSG").toString().isEmpty());
  // An unconverged cable carries a message the error queries select (it ends
  // in "!"), and no rating: its figures are the search's last trial.
  const ColumnValues& unrated = option1.cables.at(1);
  EXPECT_TRUE(ColumnOf(unrated, "ERRMSG").toString().endsWith('!'));
  EXPECT_TRUE(ColumnOf(unrated, "ERRMSG").toString().contains("25004"));
  for (const char* figure : {"MAXFACT", "AMPACITY", "ATTAINEDTEMP"})
    EXPECT_FALSE(ColumnOf(unrated, figure).isValid()) << figure;
  EXPECT_DOUBLE_EQ(ColumnOf(unrated, "MAXETEMP").toDouble(), 105.0);
  EXPECT_EQ(option1.failures, QStringList{"Failure in Transient Analysis"});

  WriteFile(path + QStringLiteral("TrnsReport.csv"),
            lead + "6,SOLVED,0,U1,1,ABC,105.00,,,5.00,,112.3000,6.952381\r\n\r\n");
  WriteFile(path + QStringLiteral("TrnsEmergencyExposureReport.csv"),
            lead + "6,SOLVED,0,U1,1,ABC,105.00\r\n,   3.50,   6,   1.50,   3.00,   1.50,   4.00,   6.00,   2.00\r\n");
  const TransientRecords option6 = ReadTransientRecords(path, 6);
  ASSERT_EQ(option6.cables.size(), 1u);
  EXPECT_DOUBLE_EQ(ColumnOf(option6.cables.at(0), "MAXTIME").toDouble(), 5.0);
  EXPECT_DOUBLE_EQ(ColumnOf(option6.cables.at(0), "MAXTEMP").toDouble(), 112.3);
  EXPECT_DOUBLE_EQ(ColumnOf(option6.cables.at(0), "MAXETEMP").toDouble(), 105.0);
  EXPECT_DOUBLE_EQ(ColumnOf(option6.cables.at(0), "PCTOVER_MAXETEMP").toDouble(), 6.952381);
  ASSERT_EQ(option6.exposureTotals.size(), 1u);
  EXPECT_DOUBLE_EQ(ColumnOf(option6.exposureTotals.at(0), "EMERGENCY_TEMP").toDouble(), 105.0);
  EXPECT_DOUBLE_EQ(ColumnOf(option6.exposureTotals.at(0), "EXPOSURE_TIME").toDouble(), 3.5);
  ASSERT_EQ(option6.exposureIntervals.size(), 2u);
  EXPECT_EQ(ColumnOf(option6.exposureIntervals.at(1), "INTERVAL").toInt(), 2);
  EXPECT_DOUBLE_EQ(ColumnOf(option6.exposureIntervals.at(1), "START_TIME").toDouble(), 4.0);
  EXPECT_DOUBLE_EQ(ColumnOf(option6.exposureIntervals.at(1), "END_TIME").toDouble(), 6.0);
  EXPECT_DOUBLE_EQ(ColumnOf(option6.exposureIntervals.at(1), "TOTAL_TIME").toDouble(), 2.0);

  // A run that left no files has no rows.
  EXPECT_TRUE(ReadTransientRecords(path + QStringLiteral("none/"), 6).cables.empty());
}

// lornw's option-6 output outside a network study: the curves of "TRANS.DAT"
// (an option-2 row of cable 6 is no option header) and the fixed columns of
// "TOPT6.TXT" (a blank phase, an overflowed maximum).
TEST(OptionSixCurves, TheCurvesAndMaximaOfEachCableAreReadInTheCFormat) {
  velcor::testing::TempFolder folder("netsolver-opt6");
  const QString root = Root(folder);
  WriteFile(root + "TRANS.DAT",
            " 2,           1\n  6,   85.\n 6,           2\n           1\n*,    0.000,    47.51,*,*\n"
            "*,    0.500,    50.00,*,*\n*,    1.000,    52.25,*,*\n           2\n*,    0.000,    40.00,*,*\n"
            "*,    2.000,    44.00,*,*\n");
  WriteFile(root + "TOPT6.TXT",
            "     TRANSIENT OPTION - 6 - TEMPERATURE vs. TIME\n"
            "       1   ABC         52.25       1.00        105.00      -50.2381\n"
            "       2               *********   2.00        90.00       -51.1111\n");
  const std::map<int, TemperatureCurve> curves = ReadOptionSixCurves(root + "TRANS.DAT");
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_EQ(curves.at(1), (TemperatureCurve{{0.0, 47.51}, {0.5, 50.0}, {1.0, 52.25}}));
  // A whole hour between two rows lies on the line between them; outside the curve there is none.
  const struct {
    int cable;
    double hour;
    QVariant temperature;
  } hours[] = {{1, 1.0, 52.25}, {1, 0.0, 47.51}, {2, 1.0, 42.0}, {2, 3.0, QVariant()}, {1, -1.0, QVariant()}};
  for (const auto& h : hours) EXPECT_EQ(TemperatureAtHour(curves.at(h.cable), h.hour), h.temperature) << h.hour;

  const std::vector<OptionSixMaximum> maxima = ReadOptionSixMaxima(root + "TOPT6.TXT");
  ASSERT_EQ(maxima.size(), 2u);
  EXPECT_EQ(maxima[0].cableNumber, 1);
  EXPECT_EQ(maxima[0].phaseId, "ABC");
  EXPECT_EQ(maxima[0].maxTemperature, 52.25);
  EXPECT_EQ(maxima[0].maxTime, 1.0);
  EXPECT_EQ(maxima[0].emergencyTemperature, 105.0);
  EXPECT_EQ(maxima[0].percentOver, -50.2381);
  EXPECT_EQ(maxima[1].phaseId, "");
  EXPECT_FALSE(maxima[1].maxTemperature.isValid());
  EXPECT_EQ(maxima[1].emergencyTemperature, 90.0);
  EXPECT_TRUE(ReadOptionSixCurves(root + "MISSING.DAT").empty());
}

// The method each set of flags names, as the program posts them per method,
// and the window's input text of an event run.
TEST(EventAnalysisPlan, TheCommandsFlagsNameItsMethodAndTheRunsInputIsTheWindows) {
  const struct {
    EventCommandFlags flags;
    int method;
  } cases[] = {
      {{1, 1, 0, 0, 0, 0, 0, 0}, 999},  {{1, 1, 1, 0, 0, 0, 0, 0}, 1000}, {{0, 0, 0, 1, 0, 0, 0, 0}, 1001},
      {{0, 0, 0, 0, 1, 1, 0, 0}, 1001}, {{0, 0, 0, 0, 1, 1, 1, 0}, 1002}, {{1, 1, 0, 0, 0, 0, 0, 1}, 1003},
      {{0, 1, 1, 0, 0, 0, 0, 0}, 1004}, {{0, 0, 0, 0, 0, 0, 0, 0}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(MethodOfFlags(c.flags), c.method) << c.method;
  EXPECT_EQ(EventRunParameters({1, 0.0, 24.0, 0.5}, 7, 1.25), "1,0.0,24.0,0.5,7,1.25,07h00");

  // The stored column an event starts from: the history's of its hour, its parent's
  // of the hours since the parent's event (a day on when the parent's hour is later).
  const struct {
    EventStart start;
    int hour;
    int parentHour;
    int column;
  } columns[] = {{EventStart::ThermalHistory, 14, 20, 15}, {EventStart::ThermalHistory, 23, 0, 24},
                 {EventStart::ParentEventHours, 14, 14, 1}, {EventStart::ParentEventHours, 16, 14, 3},
                 {EventStart::ParentEventHours, 3, 22, 6}};
  for (const auto& c : columns) {
    EventPlan plan;
    plan.start = c.start;
    plan.eventHour = c.hour;
    plan.parentEventHour = c.parentHour;
    EXPECT_EQ(StartingHourColumn(plan), c.column) << c.hour << " " << c.parentHour;
  }
}

TEST(EngineSectionRunner, ASectionsRunGivesItsRowsAndLeavesNoFolder) {
  velcor::testing::TempFolder root("netsolver-work");
  QString usedFolder;
  const auto writer = [&](const SectionRun& run, const QString& folder) {
    usedFolder = folder;
    WrittenDeck written;
    if (run.sectionId == 99) {
      written.errorCode = 26099;
      written.errorText = QStringLiteral("no cables");
      return written;
    }
    kestw_test::RatingCase c;
    c.mode = 3;
    c.controlItems = {{17, 1}, {18, 5}, {19, 9}};
    kestw_test::RatingCable cable{1, 'A', 0.0, 1.0, 500.0};
    cable.id = 7;
    cable.designTemperature = 90.0;
    cable.extra = 1.0;
    c.cables = {cable};
    for (const auto& [name, bytes] : kestw_test::RatingDeck({c}))
      WriteFile(folder + QString::fromStdString(name), bytes);
    // The same deck outside a network study, as the window writes it.
    c.controlItems[17] = 0;
    const QString report = folder + QLatin1String(kReportDeckFolder);
    QDir().mkpath(report);
    for (const auto& [name, bytes] : kestw_test::RatingDeck({c}))
      WriteFile(report + QString::fromStdString(name), bytes);
    written.limits[7] = {50.0, 600.0};
    return written;
  };
  const SectionRunner runner = EngineSectionRunner(Root(root), ProgramFolder(), writer);
  SectionRun run;
  run.sectionId = 11;
  run.key.studyId = QStringLiteral("N01");
  run.key.executionNumber = 1;

  const SectionOutcome solved = runner(run);
  EXPECT_EQ(solved.errorCode, 0) << solved.errorText.toStdString();
  ASSERT_EQ(solved.results.cables.size(), 1u);
  const ColumnValues& cable = solved.results.cables[0];
  const double conductor = Column(cable, "CONDTEMP").toDouble();
  // The limits are the library's, not the deck's design temperature.
  EXPECT_EQ(Column(cable, "MAXDTEMP").toDouble(), 50.0);
  EXPECT_DOUBLE_EQ(Column(cable, "PCTOVER_MAXDTEMP").toDouble(), 100.0 * (conductor - 50.0) / 50.0);
  EXPECT_EQ(Column(cable, "SECONDARY").toInt(), 1);
  // The losses of the window's run of the same deck: 500 A in the conductor's a.c. resistance.
  ASSERT_EQ(solved.results.losses.size(), 1u);
  const ColumnValues& losses = solved.results.losses[0];
  EXPECT_EQ(Column(losses, "CABINDEX").toInt(), 7);
  EXPECT_EQ(Column(losses, "PHASEID").toString(), QStringLiteral("A"));
  const double acResistance = Column(losses, "TOTALACRES").toDouble();
  EXPECT_NEAR(acResistance, Column(cable, "DCRESIS").toDouble() * Column(cable, "ACDC_RATIO").toDouble(),
              0.001 * acResistance);
  EXPECT_GE(acResistance, Column(losses, "SKINEFFECT").toDouble());
  EXPECT_GT(Column(losses, "SKINEFFECT").toDouble(), Column(cable, "DCRESIS").toDouble());
  EXPECT_NEAR(Column(losses, "CONDLOSSES").toDouble(), 500.0 * 500.0 * acResistance, 0.001 * 500.0 * 500.0 * acResistance);
  EXPECT_GE(Column(losses, "TOTLOSSES").toDouble(), Column(losses, "CONDLOSSES").toDouble());
  EXPECT_FALSE(usedFolder.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(usedFolder));

  run.sectionId = 99;
  const SectionOutcome refused = runner(run);
  EXPECT_EQ(refused.errorCode, 26099);
  EXPECT_EQ(refused.errorText, QStringLiteral("no cables"));
  EXPECT_TRUE(refused.results.cables.empty());
  EXPECT_TRUE(QDir(Root(root)).isEmpty());
}

// A run whose work folder's device is full says so, whatever broke first.
// The device: a tmpfs of one page, mounted over the work root in a user and
// mount namespace of a child process of its own (skipped where the system
// allows no user namespace).
TEST(EngineSectionRunner, ARunOnAFullDeviceSaysSo) {
  velcor::testing::TempFolder root("netsolver-work");
  const QString rootPath = Root(root);
  int answer[2];
  ASSERT_EQ(pipe(answer), 0);
  const uid_t uid = getuid();
  const gid_t gid = getgid();
  const pid_t child = fork();
  if (child == 0) {
    close(answer[0]);
    const auto writeTo = [](const char* path, const std::string& text) {
      const int file = open(path, O_WRONLY);
      const bool written = file >= 0 && write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
      if (file >= 0) close(file);
      return written;
    };
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !writeTo("/proc/self/setgroups", "deny") ||
        !writeTo("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !writeTo("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1") ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", root.Path().c_str(), "tmpfs", 0, "size=4k") != 0)
      _exit(77);
    const auto writer = [](const SectionRun&, const QString& folder) {
      kestw_test::RatingCase c;
      c.mode = 3;
      c.cables = {kestw_test::RatingCable{1, 'A', 0.0, 1.0, 500.0}};
      // As far as the device lets it.
      for (const auto& [name, bytes] : kestw_test::RatingDeck({c})) {
        QFile file(folder + QString::fromStdString(name));
        if (file.open(QIODevice::WriteOnly)) file.write(bytes.data(), static_cast<qint64>(bytes.size()));
      }
      return WrittenDeck{};
    };
    SectionRun run;
    run.key.studyId = QStringLiteral("N01");
    run.key.executionNumber = 1;
    const SectionOutcome outcome = EngineSectionRunner(rootPath, ProgramFolder(), writer)(run);
    const std::string text = std::to_string(outcome.errorCode) + '|' + outcome.errorText.toStdString();
    _exit(write(answer[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 1);
  }
  close(answer[1]);
  std::string text;
  char buffer[512];
  for (ssize_t got; (got = read(answer[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
  close(answer[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "no user namespace for a small device";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
  EXPECT_EQ(QString::fromStdString(text),
            QStringLiteral("%1|no space left on the device in %2").arg(kNoStatus).arg(QDir::cleanPath(rootPath + "N01 1")));
}

}  // namespace
}  // namespace netsolver
