// The day-by-day run over the seeded historical-load database and an Access
// study database, through the program's database sides, with stub engines
// that write their result files from the day's deck.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <memory>
#include <tuple>

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "testing/program_run.h"
#include "velcor/execution/engine_console_output.h"
#include "velcor/execution/historical_run_folder.h"
#include "velcor/historical/historical_run_services.h"
#include "velcor/historical/tests/historical_database.h"
#include "velcor/historical/tests/run_folder_files.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/dao_engine.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/settings_table.h"
#include "velcor/tables/column_catalogue.h"

namespace velcor::historical::testing {
namespace {

// The engines as batch files that copy results: the transient one writes a
// result line per cable of each case of "d8p.txt", the steady-state one an
// ampacity per cable.
class CannedEngines : public HistoricalEngineRunner {
 public:
  QString deck;
  QString program;
  bool failTransientOnDay2 = false;
  int transientRuns = 0;

  // (study, execution, loads) of the deck's cases, and the day.
  QList<std::tuple<QString, int, QStringList>> Cases(QString& day) const {
    QList<std::tuple<QString, int, QStringList>> cases;
    const QStringList d8p = Lines(deck + "d8p.txt");
    for (int i = 1; i + 1 < d8p.size(); i += 2) {
      const int execution = d8p[i].left(8).trimmed().toInt();
      const QString study = d8p[i + 1].mid(20, 10).trimmed();
      day = d8p[i + 1].mid(30).trimmed();
      cases.append({study, execution, Lines(execution::HistoricalRunFolder(program, study, execution) + "HistLoadId.txt")});
    }
    return cases;
  }

  Outcome Run(Engine engine, const QString&, bool) override {
    QString day;
    const auto cases = Cases(day);
    QStringList first, second;
    for (const auto& [study, execution, loads] : cases)
      for (int c = 0; c < loads.size(); ++c) {
        const QString key = QStringList{loads[c], day, study, QString::number(execution), QString::number(c + 1), "A"}.join(',');
        first << key + ",61.5,410.0,2,0";
        QStringList hours;
        for (int h = 0; h < 24; ++h) hours << QString::number(40 + h + c);
        second << key + ",70.5," + hours.join(',');
        // Ampacity per cable: 400 + 10 c.
        if (engine == Engine::SteadyState)
          first.last() = QStringList{"a", "b", "c", study, QString::number(execution), "f", "g", "h", "i", "j", "k", "l",
                                     QString::number(400 + 10 * c)}.join(',');
      }
    if (engine == Engine::Transient) {
      if (++transientRuns == 2 && failTransientOnDay2) return Outcome::Failed;
      Write(deck + "TrnsPexalExposureReport.csv", first);
      Write(deck + "TrnsReport2.csv", second);
    } else {
      Write(deck + "sra_amp.dat", first);
    }
    return Outcome::Ended;
  }
  bool LeftMinimized() const override { return false; }
};

// The program folder's shipped batch files, judged as the solve meter judges
// them: the batch file ended with 0 and each console ended well.
class ShippedEngines : public HistoricalEngineRunner {
 public:
  QString folder;
  // The run of this number (from 1) ends as a killed program leaves it.
  int killedRun = 0;
  int runs = 0;
  QString failure;  // the console lines of a failed run
  struct Killed {};

  Outcome Run(Engine engine, const QString&, bool) override {
    if (++runs == killedRun) throw Killed();
    const bool transient = engine == Engine::Transient;
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(folder + (transient ? "lornw.bat" : "kestw.bat"), {});
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
      failure = QStringLiteral("the batch file ended with %1: ").arg(process.exitCode()) +
                Lines(folder + (transient ? execution::kTransientConsoleFile : execution::kSteadyStateConsoleFile)).join(u'\n');
      return Outcome::Failed;
    }
    for (const char* console : {execution::kSteadyStateConsoleFile, execution::kTransientConsoleFile}) {
      const execution::ConsoleOutputCheck check = execution::CheckConsoleOutput(folder + QLatin1String(console));
      if (!check.succeeded && !check.succeededAsNetworkStudy) {
        failure = QLatin1String(console) + ": " + check.reportedLines.join(u'\n');
        return Outcome::Failed;
      }
      if (!transient) break;
    }
    return Outcome::Ended;
  }
  bool LeftMinimized() const override { return false; }
};

class HistoricalRun : public HistoricalDatabase {
 protected:
  void SetUp() override {
    HistoricalDatabase::SetUp();
    if (IsSkipped()) return;
    OpenStudyDatabases(data, FolderText(),
                       {&tables::StudyCatalogue(), &tables::CablesInstallationCatalogue(), &tables::StudCabCatalogue()});
    Access(data.ADOSystemConnection, tables::AccessCreateTableStatement(tables::SettingsCatalogue()));
    AttachStudyCableTables(data, study);
    study.Study->SetADOTableConnect(&data.ADOStudyTable);
    study.Study->Open();
    study.Settings->SetADOTableConnect(&data.ADOSettingsTable);
    study.Settings->Open();
    study.Settings->Append();
    study.Settings->SetCableResis(1);
    ASSERT_TRUE(study.Settings->Post());
    study.Settings->Close();
    study.Settings->Open();
    module->StudyEngine = [this] { return &study; };
    AddExecution("ST1", 1, "Plant one", {"L1"});
    AddExecution("ST2", 2, "Plant two", {"L1", "L2"});
    solverData = std::make_unique<ProgramBatchSolverData>(study, *engine, *module);
    store = std::make_unique<ProgramHistoricalRunStore>(study, *engine, *module);
    engines.deck = FolderText();
    engines.program = FolderText();
  }
  static void Access(platform::sql::AccessConnection& connection, const QString& statement) {
    platform::sql::AccessCommand command(connection);
    command.SetText(statement);
    command.Execute();
  }
  void AddExecution(const QString& id, int n, const QString& title, const QStringList& loads) {
    tables::TDBBaseTableStudy& t = *study.Study;
    t.Append();
    t.SetIdStudy(id.leftJustified(10));
    t.SetExecuNo(n);
    t.SetExecuTitle(title);
    t.SetPexalCompatible("Y");
    t.SetTag2(true);
    ASSERT_TRUE(t.Post());
    WriteConnectedRunFolder(execution::HistoricalRunFolder(FolderText(), id, n), id, loads);
  }
  QString TimelineOf(const QString& id, int n) {
    return study.Study->Locate(id.leftJustified(10), n) ? study.Study->GetPexalTimelineDate() : "<none>";
  }
  HistoricalRunResult SolveForAllLoads(HistoricalEngineRunner& runner, bool allLoads = true) {
    TBatchSolver solver(*solverData, FolderText(), FolderText());
    QStringList runList, messages;
    study.Study->FillPexalCompatibleList(runList);
    const int refused = solver.CheckExecutionInputFiles(runList, messages);
    THistoricalDayRun run(solver, runner, *store, FolderText());
    HistoricalRunOptions options;
    options.allLoads = allLoads;
    return run.Run(options, runList, messages, refused);
  }
  HistoricalRunResult SolveForAllLoads() { return SolveForAllLoads(engines); }
  void ConnectCapturedExecution();

  tables::TDAOData data;
  tables::TDAOEngine study{data};
  CannedEngines engines;
  // Made once the module and its engine are.
  std::unique_ptr<ProgramBatchSolverData> solverData;
  std::unique_ptr<ProgramHistoricalRunStore> store;
};

TEST_F(HistoricalRun, SolveForAllLoadsCalculatesEachDayAndDropsTheExecutionOfAnIncompleteLoad) {
  ASSERT_EQ(solverData->CableResistanceMethod(), 1);
  const HistoricalRunResult result = SolveForAllLoads();

  EXPECT_EQ(result.errorCount, 0) << Lines(result.logFile).join("\n").toStdString();
  EXPECT_EQ(result.daysCalculated, 3);
  // L2 has 23 readings on the 16th: the execution using it stops at that day.
  EXPECT_EQ(TimelineOf("ST1", 1), "01/18/1996");
  EXPECT_EQ(TimelineOf("ST2", 2), "01/16/1996");
  EXPECT_EQ(Rows("SELECT TO_CHAR(LAST_SIMULATION_DATE, 'MM/DD/YYYY') FROM SIMULATION"), QStringList{"01/17/1996"});
  EXPECT_EQ(Rows("SELECT LOAD_ID || STATUS FROM HISTLOAD_INFO ORDER BY LOAD_ID"), (QStringList{"L1S", "L2S", "L3I"}));
  // The first day of a load in the initiation run stores no hourly rows.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM PEXAL_24HR_RESULTS WHERE IDSTUDY = 'ST1'"), QStringList{"2"});
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM PEXAL_24HR_RESULTS WHERE IDSTUDY = 'ST2'"), QStringList{"0"});
  EXPECT_EQ(Lines(execution::HistoricalRunFolder(FolderText(), "ST2", 2) + "sra_amp_run.txt"), (QStringList{"400", "410"}));
  // A run without a stop leaves no execution marked modified.
  EXPECT_EQ(study.Study->CountTaggedPexalCompatible(), 0);
  const QStringList log = Lines(result.logFile);
  EXPECT_TRUE(log.contains("Load \"Feeder one\" start to be \"In service\" on 01/15/1996"));
  EXPECT_EQ(log.filter("Incomplete data found! Historical load \"(L2) L2        Feeder L2\" of day 01/16/1996").size(), 1);
  EXPECT_TRUE(log.contains("Total of day(s) calculated through Historical Load Data: 3"));
}

TEST_F(HistoricalRun, AFailedEngineLeavesTheDayUnstored) {
  engines.failTransientOnDay2 = true;
  const HistoricalRunResult result = SolveForAllLoads();
  EXPECT_EQ(result.errorCount, 1);
  EXPECT_EQ(result.daysCalculated, 1);
  EXPECT_EQ(TimelineOf("ST1", 1), "01/16/1996");
  EXPECT_EQ(Rows("SELECT TO_CHAR(LAST_SIMULATION_DATE, 'MM/DD/YYYY') FROM SIMULATION"), QStringList{"01/15/1996"});
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM PEXAL_RESULTS_PER_DAY WHERE READ_DATE >= DATE '1996-01-16'"), QStringList{"0"});
}

// Three days of L1 through the shipped engines, on the run folder the
// execution window's connected solve wrote for execution ST1/4 (four cables
// on L1; captured by Solver.AConnectedRunFolderMakesAHistoricalDayTheShippedEnginesCalculate):
// every day is stored for every cable, and the hottest stored hour falls in
// the day of the heaviest load.
// The execution ST1/4 connected as the window's connected solve left it at
// 50 Hz (the only execution of the run), the shipped engines in the program
// folder, and three times the load on the 17th.
void HistoricalRun::ConnectCapturedExecution() {
  // Only this execution takes part: the others' run folders are no decks.
  Access(data.ADOVelcorConnection, "UPDATE STUDYHED SET PEXAL_COMPATIBLE = 'N'");
  AddExecution("ST1", 4, "Buried", {});
  const QString runFolder = execution::HistoricalRunFolder(FolderText(), "ST1", 4);
  QDir(runFolder).removeRecursively();
  QDir().mkpath(runFolder);
  // What the window's connected solve left: the run folder, and the engine
  // defaults of the last deck written into the program folder.
  for (const auto& [from, to] : {std::pair{"/connected_solve/run", runFolder}, std::pair{"/connected_solve/program", FolderText()}}) {
    const QDir captured(QStringLiteral(VELCOR_HISTORICAL_TEST_DIR) + QLatin1String(from));
    for (const QString& name : captured.entryList(QDir::Files)) ASSERT_TRUE(QFile::copy(captured.filePath(name), to + name));
  }
  for (const char* name : {"kestw", "lornw", "kestw.bat", "lornw.bat"})
    ASSERT_TRUE(QFile::copy(QString::fromStdString(velcor::testing::ProgramPath(name).string()), FolderText() + name));
  owner->Run(QStringLiteral("UPDATE HISTLOAD_DATA SET AMPS = AMPS * 3 WHERE LOAD_ID = 'L1' AND READ_DATE >= DATE '1996-01-17'"));
}

TEST_F(HistoricalRun, TheShippedEnginesCalculateEachDayOfTheConnectedRunFolder) {
  ConnectCapturedExecution();
  if (HasFatalFailure()) return;

  ShippedEngines shipped;
  shipped.folder = FolderText();
  const HistoricalRunResult result = SolveForAllLoads(shipped);
  EXPECT_EQ(result.errorCount, 0) << shipped.failure.toStdString();
  EXPECT_EQ(result.daysCalculated, 3) << Lines(result.logFile).join("\n").toStdString();
  // The first day of a "Solve for all loads" is the loads' initiation run: no hourly rows.
  const QStringList perDay = QStringList{"01/16/1996 4", "01/17/1996 4"};
  const QString stored = QStringLiteral("SELECT TO_CHAR(READ_DATE, 'MM/DD/YYYY') || ' ' || COUNT(*) FROM PEXAL_24HR_RESULTS "
                                        "WHERE IDSTUDY = 'ST1' AND EXECUNO = 4 GROUP BY READ_DATE ORDER BY READ_DATE");
  EXPECT_EQ(Rows(stored), perDay);
  EXPECT_EQ(Rows("SELECT TO_CHAR(READ_DATE, 'MM/DD/YYYY') FROM PEXAL_24HR_RESULTS ORDER BY PEAK_TEMP DESC LIMIT 1"),
            QStringList{"01/17/1996"});
  EXPECT_EQ(Rows("SELECT TO_CHAR(LAST_SIMULATION_DATE, 'MM/DD/YYYY') FROM SIMULATION"), QStringList{"01/17/1996"});

  // Killed in the middle of the second day, after its results were stored,
  // and run again for what is not solved: each day is stored once.
  ShippedEngines killed;
  killed.folder = FolderText();
  killed.killedRun = 4;
  EXPECT_THROW(SolveForAllLoads(killed), ShippedEngines::Killed);
  EXPECT_EQ(Rows(stored), QStringList{"01/16/1996 4"});
  const HistoricalRunResult again = SolveForAllLoads(shipped, false);
  EXPECT_EQ(again.errorCount, 0) << Lines(again.logFile).join("\n").toStdString();
  EXPECT_EQ(again.daysCalculated, 2) << Lines(again.logFile).join("\n").toStdString();
  EXPECT_EQ(Rows(stored), perDay);
  EXPECT_EQ(Rows("SELECT TO_CHAR(LAST_SIMULATION_DATE, 'MM/DD/YYYY') FROM SIMULATION"), QStringList{"01/17/1996"});
}

// The frequency changed from 50 to 60 Hz since the execution was connected
// at 50 Hz: the days are calculated at 60 Hz, as the engines calculate them
// on a deck whose settings say 60 Hz (a connection made at 60 Hz), not as at 50 Hz.
TEST_F(HistoricalRun, AFrequencyChangedSinceTheConnectionIsTheOneTheDaysAreCalculatedAt) {
  ConnectCapturedExecution();
  if (HasFatalFailure()) return;
  ShippedEngines shipped;
  shipped.folder = FolderText();
  const auto peaksAt = [&](int settings, const char* left) {
    ASSERT_TRUE(tables::WriteEngineSettings(study, {"M", settings, 1, 0, 0.0}, false));
    Write(FolderText() + "SETTINGS.ASC", {left});
    const HistoricalRunResult result = SolveForAllLoads(shipped);
    EXPECT_EQ(result.errorCount, 0) << shipped.failure.toStdString();
    EXPECT_EQ(result.daysCalculated, 3) << Lines(result.logFile).join("\n").toStdString();
  };
  const QString peaks = QStringLiteral("SELECT PEAK_TEMP FROM PEXAL_24HR_RESULTS WHERE READ_DATE = DATE '1996-01-17' "
                                       "ORDER BY CABINDEX, PHASEID");
  peaksAt(50, "M,COLOR,VGA,50");
  const QStringList at50 = Rows(peaks);
  peaksAt(0, "M,COLOR,VGA,60");
  const QStringList at60 = Rows(peaks);
  ASSERT_EQ(at60.size(), 4);
  EXPECT_NE(at60.join(' ').toStdString(), at50.join(' ').toStdString());
  peaksAt(60, "M,COLOR,VGA,50");
  EXPECT_EQ(Rows(peaks).join(' ').toStdString(), at60.join(' ').toStdString()) << "50 Hz: " << at50.join(' ').toStdString();
}

}  // namespace
}  // namespace velcor::historical::testing
