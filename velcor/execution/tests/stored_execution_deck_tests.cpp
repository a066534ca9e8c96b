// A stored execution becomes a whole deck that the steady-state engine reads
// and computes: designs of the shipped cable library, loaded through the
// execution record, written by TSimulation and run by kestw.

#include <gtest/gtest.h>

#include <optional>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <map>
#include <string>

#include "platform/os/process.h"
#include "platform/ui/message_answerer.h"
#include "testing/program_run.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/units.h"
#include "velcor/execution/installation_data.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/engine_console_output.h"
#include "velcor/execution/engine_start.h"
#include "velcor/execution/simulation.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execution/tests/fake_execution_tables.h"
#include "velcor/execution/tests/shipped_library.h"

using namespace velcor::execution;
using velcor::execution::testing::FakeExecutionTables;
using velcor::execution::testing::FakeRow;
using velcor::execution::testing::ShippedLibrary;
using velcor::execution::testing::TestExecutionWindow;
using velcor::execution::testing::TestProgramState;
using velcor::execution::testing::WiredDeckNeighbours;

namespace {

const QString kStudy = QStringLiteral("ST1");
constexpr int kExecution = 4;
constexpr int kXBaseEngine = 1;

QString FolderText(const std::filesystem::path& folder) { return QString::fromStdString(folder.string()) + "/"; }

}  // namespace

namespace {

struct StoredCable {
  int circuit;
  const char* id;
  const char* phase;
  double x, y;
  const char* layout = "s";
};

// The text without its last CR LF line.
std::string WithoutLastLine(const std::string& text) {
  const size_t end = text.rfind("\r\n", text.size() - 3);
  return end == std::string::npos ? std::string() : text.substr(0, end + 2);
}

// The first two fields of each CR LF line (circuit and phase), run together.
std::string CircuitsAndPhases(const std::string& text) {
  std::string fields;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find("\r\n", start);
    const std::string line = text.substr(start, end - start);
    const size_t first = line.find(',');
    fields += line.substr(0, first) + line.substr(first + 1, line.find(',', first + 1) - first - 1) + " ";
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return fields;
}

}  // namespace

class StoredExecutionDeck : public ::testing::Test {
 protected:
  void SetUp() override {
    velcor::core::SetProgramFolder(FolderText(folder_.Path()));
    velcor::core::SetMetricUnits(true);
    program_.dataFolder = FolderText(folder_.Path());
    program_.frequency = 50;
    program_.shortCircuitDuration = 0.5;
    wired_.emplace(&window_, program_);
  }
  void TearDown() override {
    wired_.reset();
  }

  // Stores the execution in the study tables, loads it as the execution
  // window does and hands the record to the window.
  void LoadStoredExecution(const FakeRow& study, std::initializer_list<StoredCable> cables,
                           const std::optional<FakeRow>& transient = std::nullopt) {
    FakeExecutionTables tables(kXBaseEngine);
    if (transient) {
      tables.transient[FakeExecutionTables::Key(kStudy, kExecution)] = *transient;
      for (const QString& load : {QStringLiteral("DAILY"), QStringLiteral("FLAT")})
        tables.loads[velcor::core::LeftJustify(load, velcor::core::KeyWidth)] = FakeRow{};
    }
    tables.study[FakeExecutionTables::Key(kStudy, kExecution)] = study;
    FakeRow calc;
    int n = 1;
    for (const StoredCable& c : cables) {
      const QString number = QString::number(n++);
      calc.Set("CIRCUIT" + number, c.circuit).Set("IDCAB" + number, c.id).Set("LAYOUT" + number, c.layout);
      calc.Set("PHASEID" + number, c.phase);
      calc.Set("XL" + number, c.x).Set("YL" + number, c.y).Set("AMPTEMP" + number, 90.0);
      calc.Set("REFFRAC" + number, 1.0).Set("LOADFAC" + number, 1.0);
      const QString padded = velcor::core::LeftJustify(c.id, velcor::core::KeyWidth);
      if (!tables.studyRecords.contains(c.id)) {
        const QVariantList design = library_.Design(c.id);
        tables.studyCables[c.id] = FakeRow{{"NUMCON", 1}, {"BONDING", 1}, {"LOSFACT", 1}, {"DUCTBANK", 0}};
        tables.studyRecords[c.id] = design;
        tables.library[padded] = FakeRow{};
        tables.libraryRecords[padded] = design;
      }
    }
    tables.calc[FakeExecutionTables::Key(kStudy, kExecution)] = calc;
    TInstallationData record(kStudy, kExecution, 0, QString(), QString(), false, false);
    record.Load(tables);
    window_.record.TakeRecord(record);
  }

  // The deck files by name, as TSimulation wrote them.
  std::map<std::string, std::string> WriteDeck() {
    TSimulation simulation;
    simulation.SetParameterSetIndex(-1);
    simulation.WriteInputDeck(6, {});
    EXPECT_GT(simulation.GetDeckStatus(), 0);
    std::map<std::string, std::string> deck;
    for (const char* name : {"SETTINGS.ASC", "D1PC.TXT", "D2PC.TXT", "D3PC.TXT", "D4PC.TXT", "D5PC.TXT", "D6PC.TXT",
                             "D8P.TXT", "D9P.TXT", "D10P.TXT"})
      deck[name] = velcor::testing::ReadFileBytes(folder_.Path() / name);
    return deck;
  }

  static velcor::testing::ProgramResult RunEngine(const std::map<std::string, std::string>& deck) {
    velcor::testing::ProgramRequest request;
    request.program = "kestw";
    request.timeout = std::chrono::seconds(20);
    request.inputFiles = deck;
    return velcor::testing::RunProgram(request);
  }

  velcor::testing::TempFolder folder_;
  ShippedLibrary library_{folder_.Path()};
  TestExecutionWindow window_;
  TestProgramState program_;
  std::optional<WiredDeckNeighbours> wired_;
  platform::ui::MessageAnswerer messages_;
};

namespace {

FakeRow BuriedStudy() {
  return FakeRow{{"MODECALC", 1},   {"TRANSIENT", "N"}, {"INSTTYPE", 3}, {"DUCT", "N"}, {"CABINAIR", "N"},
                 {"AMBIENT", 20.0}, {"RHOS", 1.0},      {"RHDX", 2.5},   {"ISOT", "N"}, {"FRACT", 0.0}};
}

}  // namespace

TEST_F(StoredExecutionDeck, LibraryDesignsDirectlyBuriedAreReadByTheEngineToTheEndOfEachFile) {
  LoadStoredExecution(BuriedStudy(), {{1, "MV240AL", "A", -0.1, 1.0},
                                      {1, "MV240AL", "B", 0.0, 1.0},
                                      {1, "MV240AL", "C", 0.1, 1.0},
                                      {2, "3C150CU", "ABC", 1.0, 1.0, "3"},
                                      {3, "HV1000CU", "A", 2.0, 1.2},
                                      {3, "HV1000CU", "B", 2.3, 1.2},
                                      {3, "HV1000CU", "C", 2.6, 1.2},
                                      {4, "URD1-0AL", "A", 4.0, 0.9},
                                      {4, "URD1-0AL", "B", 4.2, 0.9},
                                      {4, "URD1-0AL", "C", 4.4, 0.9}});
  ASSERT_EQ(window_.record.CableDesigns.size(), 4);
  window_.button = TestExecutionWindow::Button::DirectlyBuried;
  window_.installationCode = 2;

  const auto deck = WriteDeck();
  // Each single-core cable of a circuit keeps its own phase.
  EXPECT_EQ(CircuitsAndPhases(deck.at("D2PC.TXT")), "1A 1B 1C 2ABC 3A 3B 3C 4A 4B 4C ");
  const auto run = RunEngine(deck);
  EXPECT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
  EXPECT_EQ(run.standardError, "");
  EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n");

  // The engine reads each file to its last line: without it the run stops.
  for (const char* name : {"D3PC.TXT", "D4PC.TXT"}) {
    auto shortened = deck;
    shortened[name] = WithoutLastLine(deck.at(name));
    const auto broken = RunEngine(shortened);
    EXPECT_NE(broken.exitStatus, 0) << name;
    EXPECT_NE(broken.standardError.find(name), std::string::npos) << name << ": " << broken.standardError;
  }
}

TEST_F(StoredExecutionDeck, TransientDeckIsReadByTheEngineWithItsOptionRecords) {
  FakeRow study = BuriedStudy();
  study.Set("TRANSIENT", "Y");
  FakeRow transient{{"TRANSELCT", 2}, {"COMTYP", 0}, {"TIMEREQ", 8.0}};
  transient.Set("IDLOAD1", "DAILY").Set("IDLOAD2", "DAILY").Set("IDLOAD3", "DAILY").Set("IDLOAD4", "FLAT");
  transient.Set("FACT1", 1.0).Set("FACT2", 1.0).Set("FACT3", 1.0).Set("FACT4", 0.8);
  LoadStoredExecution(study,
                      {{1, "MV240AL", "A", -0.1, 1.0},
                       {1, "MV240AL", "B", 0.0, 1.0},
                       {1, "MV240AL", "C", 0.1, 1.0},
                       {2, "3C150CU", "ABC", 1.0, 1.0, "3"}},
                      transient);
  window_.button = TestExecutionWindow::Button::DirectlyBuried;
  window_.installationCode = 2;
  // The curves and shapes the solve takes from the load library.
  auto shape = [](const char* key, QVariantList points) { return QVariant(QVariantList{key, points.size(), points}); };
  window_.record.Shapes = {shape("DAY", {QVariantList{8.0, 0.6}, QVariantList{0.5, 1.0}, QVariantList{15.5, 0.8}}),
                           shape("FLAT", {QVariantList{24.0, 1.0}})};
  window_.record.LoadCurves = {
      QVariantList{"DAILY", "Daily cycle", 1, 1, "1 ", QVariantList{"DAY`1.000"}, QVariantList{"1.000"}},
      QVariantList{"FLAT", "Flat", 1, 1, "1 ", QVariantList{"FLAT`1.000"}, QVariantList{"1.000"}}};

  const auto deck = WriteDeck();
  EXPECT_EQ(deck.at("D10P.TXT"),
            "0\r\n8.0\r\n1.0,0,1.0,0,1.0,0,0.8,0\r\nDAILY\r\nDAILY\r\nDAILY\r\nFLAT\r\n");
  const auto run = RunEngine(deck);
  EXPECT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
  EXPECT_EQ(run.standardError, "");
  EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n");

  // Without its last load id the engine stops reading the options.
  auto shortened = deck;
  shortened["D10P.TXT"] = WithoutLastLine(deck.at("D10P.TXT"));
  const auto broken = RunEngine(shortened);
  EXPECT_NE(broken.exitStatus, 0);
  EXPECT_NE(broken.standardError.find("D10P.TXT"), std::string::npos) << broken.standardError;
}

namespace {

// A transient study of two three-core cables of two circuits, side by side,
// both on the constant curve "FLAT".
FakeRow TransientStudy(int option, double hours, int desiredTemperature = 0) {
  FakeRow transient{{"TRANSELCT", option}, {"COMTYP", 0}, {"TIMEREQ", hours}};
  // Option 1: both circuits in one search, each to the desired temperature.
  transient.Set("TEMP", desiredTemperature).Set("SOLVTYPOP1", 1);
  transient.Set("IDLOAD1", "FLAT").Set("IDLOAD2", "FLAT").Set("FACT1", 1.0).Set("FACT2", 1.0);
  return transient;
}


// The conductor temperatures of the cable records of "BASEF.DAT": the second
// number after the quoted phase.
std::vector<double> SteadyConductorTemperatures(const std::string& baseData) {
  std::vector<double> temperatures;
  for (const std::string& line : velcor::testing::CrLfLines(baseData)) {
    const size_t close = line.rfind('"');
    if (close == std::string::npos || close == line.find('"')) continue;
    std::istringstream numbers(line.substr(close + 1));
    double current = 0.0, conductor = 0.0;
    numbers >> current >> conductor;
    temperatures.push_back(conductor);
  }
  return temperatures;
}

}  // namespace

class TransientEngineRun : public StoredExecutionDeck {
 protected:
  // Writes the deck of the study and runs both engines on it in the deck
  // folder through the shipped batch file, as the engine-run window starts a
  // transient run; returns the files of the folder by name.
  std::map<std::string, std::string> Run(const FakeRow& transient) {
    FakeRow study = BuriedStudy();
    study.Set("TRANSIENT", "Y");
    LoadStoredExecution(study, {{1, "3C150CU", "ABC", 0.0, 1.0, "3"}, {2, "3C150CU", "ABC", 0.4, 1.0, "3"}},
                        transient);
    window_.button = TestExecutionWindow::Button::DirectlyBuried;
    window_.installationCode = 2;
    auto shape = [](const char* key, QVariantList points) { return QVariant(QVariantList{key, points.size(), points}); };
    window_.record.Shapes = {shape("FLAT", {QVariantList{24.0, 1.0}})};
    window_.record.LoadCurves = {
        QVariantList{"FLAT", "Flat", 1, 1, "1 ", QVariantList{"FLAT`1.000"}, QVariantList{"1.000"}}};
    WriteDeck();

    // The engines and the batch file are those of the built program folder.
    velcor::core::SetProgramFolder(FolderText(velcor::testing::ProgramPath("lornw.bat").parent_path()));
    EngineRunChoice choice;
    choice.transient = true;
    const platform::os::ProcessStart start = BuildEngineCommand(choice).ProcessStart(FolderText(folder_.Path()));
    platform::os::Process process;
    EXPECT_TRUE(process.Start(start));
    EXPECT_TRUE(process.Wait(std::chrono::seconds(60)));
    velcor::core::SetProgramFolder(FolderText(folder_.Path()));

    std::map<std::string, std::string> files;
    for (const char* name : {"SSTATE.WRN", "BASEF.DAT", "TRANS.WRN", "TRANS.DAT", "TRANS.TAB", "LornWrt.err"})
      if (std::filesystem::exists(folder_.Path() / name))
        files[name] = velcor::testing::ReadFileBytes(folder_.Path() / name);
    const ConsoleOutputCheck console =
        CheckConsoleOutput(QString::fromStdString((folder_.Path() / kTransientConsoleFile).string()));
    EXPECT_TRUE(console.succeeded) << files["LornWrt.err"];
    EXPECT_EQ(velcor::testing::CrLfLines(files["LornWrt.err"]).size(), 10u) << files["LornWrt.err"];
    EXPECT_EQ(files["SSTATE.WRN"], "    0\r\n");
    const std::string warnings = files["TRANS.WRN"];
    EXPECT_TRUE(warnings.size() >= 7 && warnings.substr(warnings.size() - 7) == "    0\r\n") << warnings;
    return files;
  }
};

TEST_F(TransientEngineRun, TheEmergencyCurrentRisesAsTheDesiredTimeShortens) {
  std::map<int, double> currentAt;  // hours -> the first cable's emergency current
  for (int hours : {2, 8, 48}) {
    auto files = Run(TransientStudy(1, hours, 105));
    const auto rows = velcor::testing::CrLfLines(files["TRANS.DAT"]);
    ASSERT_EQ(rows.size(), 3u) << files["TRANS.DAT"] << files["TRANS.TAB"];
    EXPECT_EQ(velcor::testing::CommaFields(rows[0]), (std::vector<std::string>{"1", "2"}));
    const auto first = velcor::testing::CommaFields(rows[1]);
    ASSERT_EQ(first.size(), 3u) << rows[1];
    EXPECT_GT(std::stod(first[1]), 1.0) << "105 degC lies above the steady temperature";
    currentAt[hours] = std::stod(first[2]);
  }
  EXPECT_GT(currentAt[2], currentAt[8]);
  EXPECT_GT(currentAt[8], currentAt[48]);
}

TEST_F(TransientEngineRun, AConstantLoadKeepsTheSteadyStateTemperature) {
  auto files = Run(TransientStudy(2, 24.0));
  const std::vector<double> steady = SteadyConductorTemperatures(files["BASEF.DAT"]);
  ASSERT_EQ(steady.size(), 2u) << files["BASEF.DAT"];
  const auto rows = velcor::testing::CrLfLines(files["TRANS.DAT"]);
  ASSERT_EQ(rows.size(), 3u) << files["TRANS.DAT"];
  for (size_t cable = 0; cable < 2; ++cable) {
    const auto fields = velcor::testing::CommaFields(rows[cable + 1]);
    ASSERT_EQ(fields.size(), 2u);
    // Whole degrees in TRANS.DAT. Each load level's loss follows its cable's
    // temperature, so the history holds the steady state.
    EXPECT_NEAR(std::stod(fields[1]), steady[cable], 0.6) << files["TRANS.TAB"];
  }
}
