// The deck of an open window equals the deck written for the same stored
// execution through the deck writer's stand-in window.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTextBlock>
#include <QTextEdit>

#include <cmath>
#include <map>
#include <optional>

#include "platform/ui/message_answerer.h"
#include "testing/program_run.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/tests/fake_record_neighbours.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/editions.h"
#include "velcor/core/data/tests/start_folders.h"
#include "velcor/core/ui/tests/main_window_run.h"
#include "velcor/execwindow/program_solve_neighbours.h"
#include "velcor/execwindow/tests/network_page_stub.h"
#include "velcor/core/units.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/engine_console_output.h"
#include "velcor/execution/installation_data.h"
#include "velcor/execution/simulation.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execution/tests/fake_execution_tables.h"
#include "velcor/execution/tests/shipped_library.h"
#include "velcor/execution/ui/calculation_form.h"
#include "velcor/execution/ui/error_report_form.h"
#include "velcor/execwindow/execution_form_solve.h"
#include "velcor/historical/batch_solver.h"
#include "velcor/execwindow/work_folder.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/execwindow/tests/memory_load_library.h"
#include "platform/xbase/table.h"

namespace velcor::execwindow {
namespace {

using execution::testing::FakeExecutionTables;
using execution::testing::FakeRow;
using execution::testing::TestExecutionWindow;
using execution::testing::TestProgramState;
using execution::testing::WiredDeckNeighbours;

constexpr int kXBaseEngine = 1;

// The closing slash is needed because callers join file names straight onto this text.
QString FolderText(const velcor::testing::TempFolder& folder) {
  return QString::fromStdString(folder.Path().string()) + "/";
}

// Writes the deck of `window` into `folder` and reads its files back.
std::map<std::string, std::string> WriteDeck(execution::DeckExecutionWindow& window, execution::DeckProgramState& program,
                                             const velcor::testing::TempFolder& folder) {
  // The deck goes to the program folder, so that folder is set before anything is written. It
  // stays set after the return, and each call should be given a folder of its own, since every
  // file found there is read back.
  core::SetProgramFolder(FolderText(folder));
  WiredDeckNeighbours wired(&window, program);
  execution::TSimulation simulation;
  simulation.SetParameterSetIndex(-1);
  simulation.WriteInputDeck(6, {});
  // A status of zero or less means the deck was not written properly; checked here so that a
  // failed write is not mistaken for a difference between decks.
  EXPECT_GT(simulation.GetDeckStatus(), 0);
  std::map<std::string, std::string> deck;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    // These two tables lie beside the deck but are left out of the result, so comparing two decks
    // does not compare them.
    if (entry.path().filename() != "CABLES.DBF" && entry.path().filename() != "CABLE.NTX") {
      deck[entry.path().filename().string()] = velcor::testing::ReadFileBytes(entry.path());
    }
  }
  return deck;
}

// A buried execution 4 of study "ST1" of two library designs, as the study tables hold it.
void StoreBuriedExecution(FakeExecutionTables& tables, execution::testing::ShippedLibrary& library) {
  // Study and execution number together form the key, so the window must be opened with exactly
  // ST1 and 4 to find this row.
  tables.study[FakeExecutionTables::Key("ST1", 4)] =
      FakeRow{{"MODECALC", 1}, {"TRANSIENT", "N"}, {"INSTTYPE", 3}, {"DUCT", "N"}, {"CABINAIR", "N"},
              {"AMBIENT", 20.0}, {"RHOS", 1.0},      {"RHDX", 2.5},   {"ISOT", "N"}, {"FRACT", 0.0}};
  struct {
    int circuit;
    const char* id;
    const char* phase;
    double x;
    const char* layout;
  } cables[] = {{1, "MV240AL", "A", -0.1, "s"},
                {1, "MV240AL", "B", 0.0, "s"},
                {1, "MV240AL", "C", 0.1, "s"},
                {2, "3C150CU", "ABC", 1.0, "3"}};
  FakeRow calc;
  int n = 1;
  for (const auto& c : cables) {
    // The calculation record is one flat row with numbered columns, counted from 1: the four
    // cables fill CIRCUIT1 to CIRCUIT4 and likewise for the other fields.
    const QString number = QString::number(n++);
    calc.Set("CIRCUIT" + number, c.circuit).Set("IDCAB" + number, c.id).Set("LAYOUT" + number, c.layout);
    calc.Set("PHASEID" + number, c.phase).Set("XL" + number, c.x).Set("YL" + number, 1.0);
    calc.Set("AMPTEMP" + number, 90.0).Set("REFFRAC" + number, 1.0).Set("LOADFAC" + number, 1.0);
    // The library tables are keyed by the ID padded to the key width, the study tables by the bare
    // ID. MV240AL comes up three times and simply writes the same entries again, so two designs
    // result from four cables.
    const QString padded = core::LeftJustify(c.id, core::KeyWidth);
    const QVariantList design = library.Design(c.id);
    tables.studyCables[c.id] = FakeRow{{"NUMCON", 1}, {"BONDING", 1}, {"LOSFACT", 1}, {"DUCTBANK", 0}};
    tables.studyRecords[c.id] = design;
    tables.library[padded] = FakeRow{};
    tables.libraryRecords[padded] = design;
  }
  tables.calc[FakeExecutionTables::Key("ST1", 4)] = calc;
}

// The stand-in window holding the stored execution 4 in its directly buried view.
void TakeBuriedExecution(TestExecutionWindow& window, FakeExecutionTables& tables) {
  // The record is loaded from the same tables the real window reads, so both windows start from
  // one stored execution. View and number are set by hand because this window has no opening step
  // of its own.
  execution::TInstallationData record("ST1", 4, 0, QString(), QString(), false, false);
  record.Load(tables);
  window.record.TakeRecord(record);
  window.button = TestExecutionWindow::Button::DirectlyBuried;
  window.executionNumber = 4;
}

TEST(WindowDeck, OpenWindowWritesTheDeckOfItsStoredExecution) {
  core::SetMetricUnits(true);
  // Two deck folders keep the files of one run from being taken for the other's.
  velcor::testing::TempFolder standInFolder, windowFolder, libraryFolder;
  execution::testing::ShippedLibrary library(libraryFolder.Path());
  platform::ui::MessageAnswerer messages;

  FakeExecutionTables tables(kXBaseEngine);
  StoreBuriedExecution(tables, library);

  TestProgramState program;
  program.frequency = 50;
  program.dataFolder = FolderText(libraryFolder);

  TestExecutionWindow standIn;
  TakeBuriedExecution(standIn, tables);
  // Code and title are given by hand here; the open window works them out itself, the title from
  // its caption: "Exec. 4 - Base case" gives "Base case".
  standIn.installationCode = 2;
  standIn.executionTitle = "Base case";
  const auto expected = WriteDeck(standIn, program, standInFolder);

  testing::TestNeighbours neighbours;
  neighbours.memoryTables = &tables;
  TExecutionFormArguments arguments;
  arguments.StudyId = "ST1";
  arguments.ExecutionNumber = 4;
  TExecutionForm form(nullptr, arguments);
  form.OpenExecution();
  form.setWindowTitle("Exec. 4 - Base case");
  ASSERT_TRUE(form.DirectlyBuriedSpeedButton->isChecked());
  const auto written = WriteDeck(form, program, windowFolder);

  // Two empty decks would also be equal, so the main files must be there before the comparison
  // means anything.
  ASSERT_TRUE(expected.count("D1PC.TXT") && expected.count("D2PC.TXT") && expected.count("D8P.TXT"));
  EXPECT_EQ(written, expected);
}



// In the dynamic-rating editions the program's deck state takes D1PC items
// 18 and 19 from the network page: its mode of analysis and loaded event.
TEST(WindowDeck, TheProgramsDeckStateWritesTheNetworkPagesModeAndEvent) {
  core::SetMetricUnits(true);
  core::StartFolders folders;
  core::MainWindowRun run;
  velcor::testing::TempFolder deckFolder, libraryFolder;
  execution::testing::ShippedLibrary library(libraryFolder.Path());
  platform::ui::MessageAnswerer messages;
  FakeExecutionTables tables(kXBaseEngine);
  StoreBuriedExecution(tables, library);
  TestExecutionWindow window;
  TakeBuriedExecution(window, tables);
  run.data->DataFolder = FolderText(libraryFolder);
  ProgramSolveNeighbours program(*run.data, *run.form);
  // Only the mode and the loaded case matter to this test; the remaining calls are answered with
  // nothing so that the page can be created.
  struct NetworkPage : testing::TestNetworkPage {
    QVariantList NetworkDefaults() override { return {}; }
    bool FindNetworkFactors(const QString&, double&) override { return false; }
    void SectionSaved(const SavedSection&) override {}
  } page;
  page.analysisMode = 1;
  page.caseId = 7;
  deckFolder.Write("TAVORO.OK", "");
  // The edition is a global switch, on only while the deck is written. It is turned off before the
  // assertions because a failing `ASSERT` leaves the test at once and would skip a later reset.
  core::SetNetworkEdition(true);
  const auto deck = WriteDeck(window, program, deckFolder);
  core::SetNetworkEdition(false);
  ASSERT_TRUE(deck.count("D1PC.TXT"));
  const std::string d1pc = deck.at("D1PC.TXT");
  // The first line holds the control items separated by commas. Counting from zero, items 18 and
  // 19 are at indexes 17 and 18.
  const QStringList control = QString::fromStdString(d1pc.substr(0, d1pc.find('\n'))).trimmed().split(',');
  ASSERT_EQ(control.size(), 19) << d1pc;
  EXPECT_EQ(control[17].trimmed(), "1");
  EXPECT_EQ(control[18].trimmed(), "7");
}

// Enters itself as the solve service for its lifetime and takes itself out again, so there may be
// only one at a time. The tests set its public fields to steer a solve and read them to see what
// the solve asked for.
class TestSolveNeighbours : public SolveNeighbours {
 public:
  TestSolveNeighbours() { SolveNeighboursService().Wire(this); }
  ~TestSolveNeighbours() override { SolveNeighboursService().Wire(nullptr); }
  // A solve can be ended where it reaches the load curves.
  struct ReachedLoadCurves {};
  // Throwing ends a solve at the moment it first asks for the load library, so a test can check
  // what happened before that point without running an engine.
  LoadLibrary& Library() override {
    if (stopAtLoadCurves) throw ReachedLoadCurves();
    return library;
  }
  execution::TCalculationForm& CalculationForm() override { return calculation; }
  bool IsServerDatabase() override { return server; }
  int RankingReportMode() override { return rankingMode; }
  // Only notes the mode, so the list shows whether, how often and with which ranking mode an
  // extraction was asked for.
  void ExtractHistoricalLoadPeriod(TExecutionForm&, int mode) override { extractedModes.append(mode); }

  testing::MemoryLoadLibrary library;
  bool stopAtLoadCurves = false;
  bool server = false;
  int rankingMode = 0;
  QList<int> extractedModes;
  execution::TCalculationForm calculation;
};

// A window that counts the result reads of its runs.
class CountingForm : public TExecutionForm {
 public:
  using TExecutionForm::TExecutionForm;
  // Counts instead of reading, so a test can tell whether a solve got as far as its results
  // without depending on what the result files hold.
  void ReadCalculationResults(int) override { ++resultReads; }
  // Replaces the window's own answer, which lets a test choose the connected path with a flag.
  bool IsConnectedToHistoricalLoad() const override { return connected; }
  int resultReads = 0;
  bool connected = false;
};

// The stored buried execution, open in a window, with a deck folder of its own.
class Solver : public ::testing::Test {
 protected:
  // The order matters: the program folder and the stored rows must be in place before the window
  // opens, and the deck neighbours need the finished window. Tests then change this valid
  // execution in one respect at a time.
  void SetUp() override {
    core::SetMetricUnits(true);
    core::SetProgramFolder(FolderText(programFolder));
    StoreBuriedExecution(tables, library);
    neighbours.memoryTables = &tables;
    program.frequency = 50;
    program.dataFolder = FolderText(libraryFolder);
    TExecutionFormArguments arguments;
    arguments.StudyId = "ST1";
    arguments.ExecutionNumber = 4;
    form = std::make_unique<CountingForm>(nullptr, arguments);
    form->OpenExecution();
    wired.emplace(form.get(), program);
    // The flat circuit with the bonding of a flat formation.
    QVariantList specific = form->SpecificData.value(form->FindSpecificData("MV240AL")).toList();
    // With 2 the flat circuit passes the data check and can be solved; the value 1 makes the
    // preparation stop, as a test below shows. The inner list is a copy, so it has to be put back.
    specific[specific::Bonding] = 2;
    form->SpecificData[form->FindSpecificData("MV240AL")] = specific;

  }
  void TearDown() override { core::SetProgramFolder(previousProgramFolder); }

  QStringList LogTexts() const {
    QStringList texts;
    for (const auto& line : form->CalculationLog) texts.append(line.text);
    return texts;
  }

  // Read while the fixture is being constructed, before `SetUp` points the global at the test's
  // own folder, so `TearDown` can restore the earlier one.
  QString previousProgramFolder = core::ProgramFolder();
  velcor::testing::TempFolder programFolder, libraryFolder;
  execution::testing::ShippedLibrary library{libraryFolder.Path()};
  platform::ui::MessageAnswerer messages;
  FakeExecutionTables tables{kXBaseEngine};
  testing::TestNeighbours neighbours;
  TestProgramState program;
  TestSolveNeighbours solve;
  std::unique_ptr<CountingForm> form;
  // Holds a pointer to the window, so it is declared after it and destroyed before it. It is
  // optional because it can only be made once the window exists.
  std::optional<WiredDeckNeighbours> wired;
};

TEST_F(Solver, AnUnsupportedOversheathStopsBeforeAnyLogLine) {
  // Nothing is found in the stored designs, so the message further down must come from the changed
  // design alone.
  EXPECT_FALSE(form->CheckOversheathDesigns());
  QVariantList design = form->CableDesigns.last().toList();
  design[design::OverSheath] = 5;
  // `toList()` gave a copy; without this line the window would still hold the valid design.
  form->CableDesigns.last() = design;
  form->Modified = false;
  form->ResultSpeedButtonClick(form->ResultSpeedButton);
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_TRUE(messages.Last().text.startsWith("Invalid data detected! Cable \"(" + design[design::IdCab].toString() +
                                              ")\" contains OVERSHEATH material"));
  EXPECT_TRUE(form->Modified);
  EXPECT_TRUE(form->CalculationLog.isEmpty());
  // No deck either: the check comes before anything is written, not just before the engine starts.
  EXPECT_FALSE(std::filesystem::exists(programFolder / "D1PC.TXT"));
}

TEST_F(Solver, SeveralCablesInAirOfASingleCableConfigurationAreRefused) {
  form->CabInAirSpeedButton->setChecked(true);
  QVariantList inAir = form->GeneralData.value(general::InAirSettings).toList();
  while (inAir.size() <= inair::Configuration) inAir.append(QVariant());
  // Configuration 3 does not admit the four stored cables, so the solve has to refuse them.
  inAir[inair::Configuration] = 3;
  form->GeneralData[general::InAirSettings] = inAir;
  form->BatchMode = true;
  form->SolveExecution(false);
  const QStringList log = LogTexts();
  // Two heading lines plus the seven lines of the refusal. The headings are skipped in the
  // comparison below.
  ASSERT_EQ(log.size(), 9);
  EXPECT_EQ(log.mid(2), (QStringList{"--> Data preparation abort...", "",
                                     "Warning: Multiple cables in a \"Cables in Air\" installation are only",
                                     "permitted for drawing purposes.", "", "For installation with multiple cables",
                                     "please use \"Group Cables (IEC 1042)\"."}));
  // A refusal ends batch mode as well, though the solve never reached an engine.
  EXPECT_FALSE(form->BatchMode);
  EXPECT_FALSE(std::filesystem::exists(programFolder / "D1PC.TXT"));
}

TEST_F(Solver, TheLogGoesToTheErrorReportInItsColoursAndEachSolveStartsTheReportAfresh) {
  execution::CreateErrorReportForm();
  QTextEdit& report = *execution::ErrorReportForm->Memo;
  report.setPlainText(QStringLiteral("an earlier run"));
  execution::ErrorReportForm->EnableAllExecutions();
  // Before any run the window has no log: its Calculation Information opens no empty report.
  EXPECT_FALSE(form->SB_InfoCalculation->isEnabled());
  form->CabInAirSpeedButton->setChecked(true);
  QVariantList inAir = form->GeneralData.value(general::InAirSettings).toList();
  while (inAir.size() <= inair::Configuration) inAir.append(QVariant());
  // The refused configuration is used again because it fills the log, in more than one style,
  // without needing an engine.
  inAir[inair::Configuration] = 3;
  form->GeneralData[general::InAirSettings] = inAir;

  form->ResultSpeedButtonClick(nullptr);
  // One paragraph for each log line. The loop below relies on this when it uses the log index as
  // the paragraph number.
  ASSERT_EQ(report.toPlainText().split(u'\n'), LogTexts());
  // The all-executions setting switched on above must not survive a new solve.
  EXPECT_FALSE(execution::ErrorReportForm->AllExecutions());
  for (int line = 0; line < form->CalculationLog.size(); ++line) {
    const TExecutionForm::CalculationLogLine& logged = form->CalculationLog.at(line);
    // An empty paragraph has no fragment to take a format from.
    if (logged.text.isEmpty()) continue;
    const QTextCharFormat format = report.document()->findBlockByNumber(line).begin().fragment().charFormat();
    EXPECT_EQ(format.foreground().color() == QColor(255, 0, 0), logged.colour == TExecutionForm::LogColour::Red)
        << logged.text.toStdString();
    EXPECT_EQ(format.fontItalic(), (logged.style & TExecutionForm::LogItalic) != 0) << logged.text.toStdString();
  }

  // The window's Calculation Information puts its own log back into the report.
  EXPECT_TRUE(form->SB_InfoCalculation->isEnabled());
  // Text from elsewhere is put in first, so that finding the log again proves it was rewritten and
  // not just left standing.
  report.setPlainText(QStringLiteral("another window's run"));
  form->SB_InfoCalculationClick();
  EXPECT_EQ(report.toPlainText().split(u'\n'), LogTexts());
  execution::FreeErrorReportForm();
}

TEST_F(Solver, AFailedDataCheckClearsBatchMode) {
  // Triangular bonding on a flat circuit.
  QVariantList specific = form->SpecificData.value(form->FindSpecificData("MV240AL")).toList();
  // The opposite of the value given in `SetUp`; this alone makes the data check fail.
  specific[specific::Bonding] = 1;
  form->SpecificData[form->FindSpecificData("MV240AL")] = specific;
  form->BatchMode = true;
  form->SolveExecution(false);
  EXPECT_EQ(LogTexts().last(), "    --> Data preparation aborted due to incomplete data. ");
  EXPECT_FALSE(form->BatchMode);
  // The solve stopped during preparation, so there were no results to read.
  EXPECT_EQ(form->resultReads, 0);
}

TEST_F(Solver, ASteadyStateSolveRunsTheEngineInTheDeckFolder) {
  for (const char* name : {"kestw", "kestw.bat"})
    std::filesystem::copy_file(velcor::testing::ProgramPath(name), programFolder / name);
  // A recognisable old result. If the run did not replace it, the last check would find this text
  // again.
  velcor::testing::WriteFileBytes(programFolder / "SSTATE.TAB", "stale");
  solve.calculation.SetRunTimeout(std::chrono::seconds(60));
  form->SolveExecution(true);
  // `value()` gives an empty string for a missing line, so a short log fails the comparison
  // instead of stopping the program.
  EXPECT_EQ(LogTexts().value(2), "    --> Data preparation successful !!!");
  // A run without the transient switch is recorded as option 0, and its results are read exactly
  // once.
  EXPECT_EQ(form->RunTransientOption, 0);
  EXPECT_EQ(form->resultReads, 1);
  EXPECT_TRUE(velcor::testing::ReadFileBytes(programFolder / "SSTATE.WRN").starts_with("    0"));
  EXPECT_NE(velcor::testing::ReadFileBytes(programFolder / "SSTATE.TAB"), "stale");
}

// A report run of a network section: the engine-run window names the
// network and the section under the report caption, and gets its own labels
// back after the run (an engine that only waits a second).
TEST_F(Solver, AReportRunOnTheServerRelabelsTheEngineRunWindowForItsDuration) {
  std::filesystem::copy_file(velcor::testing::ProgramPath("kestw.bat"), programFolder / "kestw.bat");
  // The engine is a script that only waits a second, which keeps the run window open long enough
  // for its labels to be read.
  velcor::testing::WriteFileBytes(programFolder / "kestw", "#!/bin/sh\nsleep 1\n");
  // A newly written file is not executable, and the batch file could not start it.
  std::filesystem::permissions(programFolder / "kestw", std::filesystem::perms::owner_all);
  solve.server = true;
  form->setToolTip("North");
  form->BatchMode = true;
  form->ReportBatch = true;
  form->BatchItem = 2;
  QString caption, studyLabel, executionLabel;
  // Set up before the solve because the run window is modal: the solve does not return until that
  // window has closed. The texts are copied out while it shows, since they are changed back
  // afterwards.
  dialogs::testing::WhenModalShows<execution::TCalculationForm>(
      [&](execution::TCalculationForm& shown) {
        caption = shown.windowTitle();
        studyLabel = shown.Label1->text();
        executionLabel = shown.Label2->text();
      },
      10000);
  form->SolveExecution(false);
  EXPECT_EQ(LogTexts().value(0), "Network 'North'");
  // The text is compared exactly, including the two spaces after "report".
  EXPECT_EQ(caption, "Preparing report  for \"Temperature run\" option...");
  EXPECT_EQ(studyLabel, "Network:");
  EXPECT_EQ(executionLabel, "Section:");
  // The run window belongs to the neighbours and is used again by later solves, so a network run
  // must not leave its own labels behind.
  EXPECT_EQ(solve.calculation.Label1->text(), "Study title:");
  EXPECT_EQ(solve.calculation.Label2->text(), "Execution:");
}

TEST_F(Solver, AConnectedExecutionBecomesATemperatureRunCopiedIntoItsRunFolder) {
  form->connected = true;
  program.cableResistanceMethod = 1;
  form->GeneralData[general::AutoRefCircuitFlag] = 0;
  form->SolveExecution(false);
  // The connected solve prepares files for a later historical run and reads no results itself.
  EXPECT_EQ(form->resultReads, 0);
  EXPECT_EQ(Read(form->GeneralData, general::ModeCalc), kTemperatureMode);
  // The change of mode must not switch this flag on by itself; it was set to 0 beforehand.
  EXPECT_EQ(Read(form->GeneralData, general::AutoRefCircuitFlag), 0);
  EXPECT_TRUE(form->Temperature->isChecked());
  const QVariantList cables = form->GeneralData.value(general::CableTable).toList();
  // The stored value was 90.0 for each cable, so 200.0 shows that the solve replaced it throughout
  // the table.
  for (const int offset : execution::CableOffsets(cables)) EXPECT_EQ(cables.at(offset + cable::AmpTemp), 200.0);
  const auto run = programFolder / "PexalSystem" / "ST1" / "Exec 4";
  // The eighth character of the first line is where the two saved decks are told apart: 2 in one,
  // 1 in the other. The deck left in the program folder holds 2, like the first.
  EXPECT_EQ(velcor::testing::ReadFileBytes(run / "d1pcIEC228.txt").at(7), '2');
  EXPECT_EQ(velcor::testing::ReadFileBytes(run / "d1pcCALCULATED.txt").at(7), '1');
  EXPECT_EQ(velcor::testing::ReadFileBytes(programFolder / "D1PC.TXT").at(7), '2');
}

// The first day of the historical-load simulation on the run folder the
// connected solve writes, through the batch deck and the shipped engines:
// both consoles end as the day run accepts them, both result files hold every
// cable's row as the day's imports read it (named by the recorded load, the
// peak temperature the hottest hour, the hottest hour after the load's peak),
// and the intermediate ampacity run gives each cable an ampacity.
class HistoricalDayData : public historical::BatchSolverData {
 public:
  // One value for each hour of the day. The day counts as full only with exactly 24 of them, and
  // the same list is handed out for whichever load is asked.
  QList<double> readings;
  int CableResistanceMethod() override { return 1; }
  int SystemFrequency() override { return 0; }
  QString ExecutionTitle(const QString&, int) override { return QStringLiteral("Buried"); }
  void MarkExecutionModified(const QString&, int) override {}
  void SetExecutionTimeline(const QString&, int, const QString&) override {}
  bool HasFullDay(const QString&, const QString&) override { return readings.size() == 24; }
  QList<double> DayReadings(const QString&, const QString&) override { return readings; }
  std::optional<QString> LoadStatus(const QString&) override { return QStringLiteral("S"); }
  void ClearSimulationResults(const QString&, const QString&, int) override {}
};

// Drops blank lines and trims the rest, so line ends do not matter. A file that cannot be opened
// gives one marker row instead of none, so that its absence shows up in the row checks rather than
// passing as an empty report.
QStringList ResultRows(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("<missing>")};
  QStringList rows;
  for (const QString& line : QString::fromLatin1(file.readAll()).split(u'\n'))
    if (!line.trimmed().isEmpty()) rows << line.trimmed();
  return rows;
}

// True only when the process ended within two minutes, did not crash and returned 0. The working
// directory is set because the batch files work on the deck lying beside them.
bool RunBatchFile(const std::filesystem::path& folder, const char* name) {
  QProcess process;
  process.setWorkingDirectory(QString::fromStdString(folder.string()));
  process.start(QString::fromStdString((folder / name).string()), {});
  return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

TEST_F(Solver, AConnectedRunFolderMakesAHistoricalDayTheShippedEnginesCalculate) {
  // Recorded load L1 on every cable: a library load of one day portion.
  solve.library.AddFlatLoad("L1", "Feeder one");
  QVariantList cables = form->GeneralData.value(general::CableTable).toList();
  for (const int offset : execution::CableOffsets(cables)) cables[offset + cable::LoadAssignment] = QVariantList{"L1", 1, 1.0};
  // The list was changed as a copy, so the window sees the assignments only after this.
  form->GeneralData[general::CableTable] = cables;
  // A connectable execution: a transient run of option 6, temperatures in time.
  form->GeneralData[general::TransientOption] = 6;
  // The click toggles the switch, and the assertion after it makes sure that it went on and not
  // off.
  form->TransientAnalysisClick();
  ASSERT_TRUE(form->TransientAnalysis->isChecked());
  form->connected = true;
  program.cableResistanceMethod = 1;
  // Writes the run folder that the batch solver gathers its input from below; without it the input
  // check would report missing files.
  form->SolveExecution(false);
  for (const char* name : {"kestw", "lornw", "kestw.bat", "lornw.bat"})
    std::filesystem::copy_file(velcor::testing::ProgramPath(name), programFolder / name,
                               std::filesystem::copy_options::overwrite_existing);

  // A day whose load peaks at 14:00.
  HistoricalDayData data;
  // Falls by 30 for each hour away from 14: 900 at 14:00, 480 at midnight and 630 at 23:00. A
  // single peak gives the later check on the hottest hour one clear time to compare with.
  for (int h = 0; h < 24; ++h) data.readings << 900.0 - 30.0 * std::abs(h - 14);
  const QString folder = FolderText(programFolder);
  historical::TBatchSolver solver(data, folder, folder);
  // Fields are parted by bars: the study padded to ten characters, the execution number, the title
  // and a last field.
  QStringList runList{QStringLiteral("ST1       |4|Buried|-")}, messages;
  ASSERT_EQ(solver.CheckExecutionInputFiles(runList, messages), 0) << messages.join('\n').toStdString();
  QStringList dayList = runList, excluded, log, peakAmps, owners, lastHour, ampacities;
  QString message;
  const QString day = QStringLiteral("01/03/2000");
  ASSERT_TRUE(solver.WriteHistoricalLoadCurves(dayList, excluded, message, log, day, peakAmps, owners))
      << message.toStdString();
  // Turns the run folder's decks and the day's curves into the batch deck, so it has to follow
  // both the input check and the curve writing.
  solver.GatherBatchInputFiles(dayList, lastHour, true, ampacities);

  ASSERT_TRUE(RunBatchFile(programFolder.Path(), "lornw.bat"))
      << programFolder.Read("KestWrt.err") << programFolder.Read("LornWrt.err");
  for (const char* console : {execution::kSteadyStateConsoleFile, execution::kTransientConsoleFile}) {
    // A run may end in either of two accepted ways. The process's exit code alone does not show
    // this, so the console files are examined too.
    const execution::ConsoleOutputCheck check = execution::CheckConsoleOutput(folder + QLatin1String(console));
    EXPECT_TRUE(check.succeeded || check.succeededAsNetworkStudy)
        << console << ": " << check.reportedLines.join('\n').toStdString();
  }
  const int cableCount = static_cast<int>(execution::CableOffsets(cables).size());
  const QStringList hourly = ResultRows(solver.DeckFile(QStringLiteral("TrnsReport2.csv")));
  ASSERT_EQ(hourly.size(), cableCount) << hourly.join('\n').toStdString();
  for (const QString& row : hourly) {
    // The row starts with load, day, study and execution; field 6 is the peak and fields 7 to 30
    // are the 24 hours. The last hour is 7 + 23 = 30, hence at least 31 fields.
    const QStringList fields = row.split(u',');
    // Each hour is followed by a comma: the import reads the first 31 fields.
    ASSERT_GE(fields.size(), 31) << row.toStdString();
    EXPECT_EQ(fields[0].trimmed(), "L1") << row.toStdString();
    EXPECT_EQ(fields[1].trimmed(), day) << row.toStdString();
    EXPECT_EQ(fields[2].trimmed(), "ST1") << row.toStdString();
    EXPECT_EQ(fields[3].trimmed(), "4") << row.toStdString();
    // The peak temperature is the hottest hour, which falls after the load's peak.
    double hottest = 0.0;
    // Stays at -1 if no hour is above zero, which then fails the comparison with 14.
    int hottestHour = -1;
    for (int h = 0; h < 24; ++h)
      if (fields[7 + h].toDouble() > hottest) {
        hottest = fields[7 + h].toDouble();
        hottestHour = h;
      }
    // The tolerance allows for the rounding of the written figures.
    EXPECT_NEAR(fields[6].toDouble(), hottest, 0.05) << row.toStdString();
    // The ground and cable warm up with a delay, so the hottest hour cannot come before the load's
    // peak at 14.
    EXPECT_GE(hottestHour, 14) << row.toStdString();
    // 20.0 is the stored ambient temperature; a loaded cable must be warmer than its surroundings.
    EXPECT_GT(hottest, 20.0) << row.toStdString();
  }
  // Exposures, when the day has any, are one line of ten fields.
  for (const QString& row : ResultRows(solver.DeckFile(QStringLiteral("TrnsPexalExposureReport.csv")))) {
    const QStringList fields = row.split(u',');
    // Also catches a file that is not there: its marker row has one field, not ten.
    ASSERT_EQ(fields.size(), 10) << row.toStdString();
    EXPECT_EQ(fields[0].trimmed(), "L1") << row.toStdString();
  }

  // The intermediate ampacity run at the last hour's temperatures, from the
  // hourly rows as the day's import hands them on.
  for (const QString& row : hourly) {
    const QStringList fields = row.split(u',');
    // Keeps the first six fields and adds the temperature of the last hour, field 30, between two
    // marker fields. That is the state from which the ampacity run has to continue.
    lastHour << QStringList(fields.mid(0, 6)).join(u',') + ",p," + fields[30].trimmed() + ",s";
  }
  // Prepares the deck for the second run, so it must come after the first run's results have been
  // read.
  solver.PrepareIntermediateCalculation(lastHour);
  ASSERT_TRUE(RunBatchFile(programFolder.Path(), "kestw.bat")) << programFolder.Read("KestWrt.err");
  const execution::ConsoleOutputCheck check =
      execution::CheckConsoleOutput(folder + QLatin1String(execution::kSteadyStateConsoleFile));
  EXPECT_TRUE(check.succeeded || check.succeededAsNetworkStudy) << check.reportedLines.join('\n').toStdString();
  // Fills the list with one ampacity for each cable, which is why its size is compared with the
  // cable count first.
  solver.SplitBatchAmpacityResults(ampacities);
  ASSERT_EQ(ampacities.size(), cableCount) << ampacities.join(' ').toStdString();
  for (const QString& amps : ampacities) EXPECT_GT(amps.toDouble(), 100.0) << amps.toStdString();
}

TEST_F(Solver, InHistoricalLoadModeARankedPeriodIsExtractedBeforeTheLoadCurves) {
  // Each solve below ends by an exception at the load library, so the cases need no engine and
  // cost little time.
  solve.stopAtLoadCurves = true;
  // Extraction needs all four conditions: historical mode, a ranking mode other than 0, the
  // transient button enabled and no connection. The first two rows meet them with modes 1 and 2;
  // each of the others breaks exactly one.
  struct {
    bool historicalMode;
    int rankingMode;
    bool transientButton;
    bool connected;
    bool extracted;
  } cases[] = {{true, 1, true, false, true},   {true, 2, true, false, true},   {false, 1, true, false, false},
               {true, 0, true, false, false},  {true, 1, false, false, false}, {true, 1, true, true, false}};
  for (const auto& c : cases) {
    neighbours.pexalSystem = c.historicalMode;
    solve.rankingMode = c.rankingMode;
    form->TransientSpeedButton->setEnabled(c.transientButton);
    form->connected = c.connected;
    // The neighbours live through the whole loop, so an extraction from the row before would
    // otherwise be counted again.
    solve.extractedModes.clear();
    // Every row must still get to the load curves. Together with the list below this shows that
    // the extraction came earlier, not that the solve went another way.
    EXPECT_THROW(form->SolveExecution(false), TestSolveNeighbours::ReachedLoadCurves);
    // Compared only when one is wanted: QList's == hands memcmp a null pointer for two empty lists.
    if (c.extracted)
      EXPECT_EQ(solve.extractedModes, QList<int>{c.rankingMode}) << c.rankingMode;
    else
      EXPECT_TRUE(solve.extractedModes.isEmpty())
          << c.historicalMode << c.rankingMode << c.transientButton << c.connected;
  }
}

// Load curve L1 of 100 portions of a 20-point shape, each at its own factor:
// the deck holds 1 + 100 * 20 = 2001 load-curve time intervals.
void GiveEveryCableALongLoadCurve(TExecutionForm& form, testing::MemoryLoadLibrary& library) {
  // Only the first 20 points are set; they are what each day portion contributes to the interval
  // count.
  LibraryShape shape;
  for (int n = 0; n < 20; ++n) {
    shape.hours[n] = 1.0f;
    shape.values[n] = 1.0f;
  }
  library.shapes["S1"] = shape;
  LibraryCurve curve{"Long", {}};
  // The factors run from 0.01 to 1.00, so no two portions are alike although they share one shape.
  for (int portion = 1; portion <= 100; ++portion) curve.dayPortions.append({"S1", portion / 100.0});
  library.loads["L1"] = curve;
  QVariantList cables = form.GeneralData.value(general::CableTable).toList();
  for (const int offset : execution::CableOffsets(cables))
    cables[offset + cable::LoadAssignment] = QVariantList{"L1", 1, 1.0};
  form.GeneralData[general::CableTable] = cables;
  form.GeneralData[general::TransientOption] = 2;
  // A buried execution supports transient analysis only while this flag is no, and the test needs
  // the solve to get past that check.
  form.GeneralData[general::MigFlag] = kFlagNo;
}

TEST_F(Solver, MoreThanTwoThousandLoadIntervalsRefuseATransientRunButNotASteadyStateOne) {
  GiveEveryCableALongLoadCurve(*form, solve.library);
  // The switch has to be off here, because the click that follows only toggles it.
  ASSERT_FALSE(form->TransientAnalysis->isChecked());
  form->TransientAnalysisClick();
  ASSERT_TRUE(form->IsTransientSupported());
  // Set on purpose, so that finding it off afterwards shows that the refusal cleared it.
  form->SetShowResults(true);
  form->SolveExecution(true);
  EXPECT_FALSE(form->ShowResults);
  // The three lines before it are the usual heading and preparation lines, so the refusal comes
  // after the data check has passed.
  EXPECT_EQ(LogTexts().mid(3), (QStringList{"", "Maximum number of time intervals exceeded for LOAD CURVES.", "",
                                            "Call Quom International please..."}));
  EXPECT_EQ(form->resultReads, 0);

  for (const char* name : {"kestw", "kestw.bat"})
    std::filesystem::copy_file(velcor::testing::ProgramPath(name), programFolder / name);
  solve.calculation.SetRunTimeout(std::chrono::seconds(60));
  // Switches transient analysis off again. The same 2001 intervals remain in the execution, but a
  // steady-state run does not count them.
  form->TransientAnalysisClick();
  form->SolveExecution(true);
  EXPECT_FALSE(LogTexts().contains("Maximum number of time intervals exceeded for LOAD CURVES."));
  EXPECT_EQ(form->RunTransientOption, 0);
  EXPECT_EQ(form->resultReads, 1);
}

// The rows of a study-cable table, as the finite-element library reads them.
QStringList StudyCableRows(const std::filesystem::path& path) {
  platform::xbase::Table table;
  // Opened shared, since the table is only looked at here and other users of it need not be shut
  // out.
  table.Open(path.string(), platform::xbase::OpenMode::Shared, true);
  QStringList rows;
  for (table.First(); !table.Eof(); table.Skip(1)) {
    // Deleting in this table format only marks a record, which stays in the file. Counting marked
    // ones would show rows that are no longer valid.
    if (table.IsDeleted()) continue;
    rows.append(QString::fromStdString(table.GetFieldAsString("IDSTUDY")).trimmed() + "|" +
                QString::number(table.GetFieldAsInteger("EXECUNO")) + "|" +
                QString::fromStdString(table.GetFieldAsString("IDCAB")).trimmed() + "|" +
                QString::fromStdString(table.GetFieldAsString("CABTITLE")).trimmed());
  }
  return rows;
}

TEST_F(Solver, MultipleDuctbanksGiveTheFiniteElementLibraryThisExecutionsDesignsOnly) {
  core::testing::FakeRecordNeighbours records;
  const auto table = programFolder / "STUDCAB.DBF";
  const auto templateFile = programFolder / "STUDCAB.TMPCAP";
  // Takes the title from the window's own designs and trims it, because the rows are trimmed as
  // well.
  const auto title = [this](const char* id) {
    return Read(form->CableDesigns.value(form->FindCableDesign(id)).toList(), design::CabTitle).trimmed();
  };
  // Two rows for four cables: a design is listed once, however many cables use it, and in the
  // order of its first use.
  const QStringList expected{"ST1|4|MV240AL|" + title("MV240AL"), "ST1|4|3C150CU|" + title("3C150CU")};

  // Without the template the table is made with its columns, and no template appears.
  form->WriteFiniteElementStudyCables();
  EXPECT_EQ(StudyCableRows(table), expected);
  EXPECT_FALSE(std::filesystem::exists(templateFile));

  // With it, a table grown by earlier runs starts again from the template, which is only read.
  std::filesystem::copy_file(velcor::testing::ProgramPath("STUDCAB.TMPCAP"), templateFile);
  const std::string shipped = velcor::testing::ReadFileBytes(templateFile);
  form->WriteFiniteElementStudyCables();
  // The second call finds a table that already has its rows. If the table were not started again,
  // the list would hold four rows.
  form->WriteFiniteElementStudyCables();
  EXPECT_EQ(StudyCableRows(table), expected);
  // Compared byte by byte, since working on the template in place would spoil every later start.
  EXPECT_EQ(velcor::testing::ReadFileBytes(templateFile), shipped);

  // In a common installation the user's work folder gets the same table.
  velcor::testing::WriteFileBytes(programFolder / "COMMONEX.SRV", "");
  // Makes the folder for user ME, which has to exist before the table can be put there.
  PrepareWorkFolder("ME");
  form->WriteFiniteElementStudyCables();
  EXPECT_EQ(StudyCableRows(programFolder / "ME" / "STUDCAB.DBF"), expected);
}

TEST_F(Solver, AProgramFolderThatIsTheDataFolderKeepsItsStudyCables) {
  std::filesystem::copy_file(velcor::testing::ProgramPath("STUDCAB.TMPCAP"), programFolder / "STUDCAB.TMPCAP");
  // From here the program folder is also the data folder, where a table of the same name holds
  // stored data that must not be replaced.
  neighbours.dataFolder = FolderText(programFolder);
  // Not a real table, so even opening and rewriting it would change the text and be noticed.
  velcor::testing::WriteFileBytes(programFolder / "STUDCAB.DBF", "the stored study cables");
  form->WriteFiniteElementStudyCables();
  EXPECT_EQ(velcor::testing::ReadFileBytes(programFolder / "STUDCAB.DBF"), "the stored study cables");
}

// The layout decides: T, t, P and c give 3, the layout 3 gives 2 and s gives 1. A wrong stored
// value is always replaced, but only T and s report it: T with 1 becomes 3 with a warning, while P
// with 1 becomes 3 silently. The modified flag goes with the warning, not with the replacement.
TEST(CablesTouching, TheLayoutGivesTheValueAndAWrongStoredOneIsReported) {
  testing::TestNeighbours neighbours;
  const auto form = testing::OpenNewExecution();
  struct {
    const char* layout;
    int stored;
    int expected;
    bool warned;
  } cases[] = {{"T", 1, 3, true}, {"t", 3, 3, false}, {"3", 1, 2, false}, {"P", 1, 3, false},
               {"c", 2, 3, false}, {"s", 3, 1, true},  {"s", 1, 1, false}};
  for (const auto& c : cases) {
    // Warnings gather in the window, so both the list and the flag are reset to judge each row by
    // itself.
    form->PendingWarnings.clear();
    form->Modified = false;
    EXPECT_EQ(form->CorrectCablesTouching(c.layout, "C9", c.stored), c.expected) << c.layout << c.stored;
    EXPECT_EQ(form->PendingWarnings.size(), c.warned ? 1 : 0) << c.layout << c.stored;
    EXPECT_EQ(form->Modified, c.warned);
  }
  form->CorrectCablesTouching("T", "C9", 1);
  EXPECT_TRUE(form->PendingWarnings.first().contains("cable ID 'C9' has been corrected"));
}

}  // namespace
}  // namespace velcor::execwindow
