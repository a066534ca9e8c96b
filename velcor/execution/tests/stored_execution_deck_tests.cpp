// A stored execution becomes a whole deck that the steady-state engine reads
// and computes: designs of the shipped cable library, loaded through the
// execution record, written by TSimulation and run by kestw.

#include <gtest/gtest.h>

#include <optional>

#include <chrono>
#include <functional>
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
#include "velcor/execution/tests/stored_execution_fixture.h"

using namespace velcor::execution;
using velcor::execution::testing::FakeExecutionTables;
using velcor::execution::testing::FakeRow;
using velcor::execution::testing::ShippedLibrary;
using velcor::execution::testing::TestExecutionWindow;
using velcor::execution::testing::TestProgramState;
using velcor::execution::testing::WiredDeckNeighbours;
using velcor::execution::testing::BuriedStudy;
using velcor::execution::testing::FolderText;
using velcor::execution::testing::StoredExecutionDeck;

namespace {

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

// Two three-core circuits side by side.
const std::vector<velcor::execution::testing::StoredCable> kTwoCircuits = {{1, "3C150CU", "ABC", 0.0, 1.0, "3"},
                                                                           {2, "3C150CU", "ABC", 0.4, 1.0, "3"}};

}  // namespace

class TransientEngineRun : public StoredExecutionDeck {
 protected:
  // Writes the deck of the study (kTwoCircuits, or the cables given) and
  // runs both engines on it in the deck folder through the shipped batch
  // file, as the engine-run window starts a transient run; returns the files
  // of the folder by name. `edit` changes the loaded record first, as the
  // window's dialogs do.
  std::map<std::string, std::string> Run(const FakeRow& transient,
                                         const std::vector<velcor::execution::testing::StoredCable>& cables = kTwoCircuits,
                                         const std::function<void(QVariantList& general)>& edit = {}) {
    FakeRow study = BuriedStudy();
    study.Set("TRANSIENT", "Y");
    LoadStoredExecution(study, cables, transient);
    if (edit) edit(window_.record.GeneralData);
    window_.button = TestExecutionWindow::Button::DirectlyBuried;
    window_.installationCode = 2;
    auto shape = [](const char* key, QVariantList points) { return QVariant(QVariantList{key, points.size(), points}); };
    window_.record.Shapes = {shape("FLAT", {QVariant(QVariantList{24.0, 1.0})})};
    window_.record.LoadCurves = {
        QVariant(QVariantList{"FLAT", "Flat", 1, 1, "1 ", QVariantList{"FLAT`1.000"}, QVariantList{"1.000"}})};
    WriteDeck();

    RunTransientEngines();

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

namespace {

// Item `item` of the option array of transient option `option`, set.
void SetOptionItem(QVariantList& general, int option, int item, const QVariant& value) {
  QVariantList data = general.value(velcor::general::TransientOptionData(option)).toList();
  while (data.size() <= item) data.append(QVariant());
  data[item] = value;
  general[velcor::general::TransientOptionData(option)] = data;
}

// The currents of TRANS.DAT's option-1 rows ("cable, scale, current"), in the engine's order.
std::vector<double> OptionOneCurrents(const std::string& results) {
  std::vector<double> currents;
  const auto rows = velcor::testing::CrLfLines(results);
  for (size_t row = 1; row < rows.size(); ++row) {
    const auto fields = velcor::testing::CommaFields(rows[row]);
    if (fields.size() == 3) currents.push_back(std::stod(fields[2]));
  }
  return currents;
}

}  // namespace

// Both circuits rated together once the transient data dialog stored the
// option: it keeps the number of chosen circuits (2) in item 9, which the
// deck used to give lornw as its segment count over the one set it wrote
// (lornw then ran past the end of D10P.TXT). One set is one segment, and the
// figures are those of the option as reopened (item 9 back at 0).
TEST_F(TransientEngineRun, CircuitsRatedTogetherAreOneSegmentWhateverTheDialogCounted) {
  const auto reopened = Run(TransientStudy(1, 8, 105));
  const std::vector<double> expected = OptionOneCurrents(reopened.at("TRANS.DAT"));
  ASSERT_EQ(expected.size(), 2u) << reopened.at("TRANS.DAT");
  const auto stored = Run(TransientStudy(1, 8, 105), kTwoCircuits, [](QVariantList& general) {
    SetOptionItem(general, 1, velcor::transient::CircuitNumber, 2);
  });
  EXPECT_EQ(OptionOneCurrents(stored.at("TRANS.DAT")), expected) << stored.at("TRANS.TAB");
}

// One circuit at a time, a segment each: circuits numbered 1 and 3 are
// rated as the same cables numbered 1 and 2 (circuit 3 had no desired
// temperature and no set of its own).
TEST_F(TransientEngineRun, CircuitsNumberedOneAndThreeAreRatedAsOneAndTwo) {
  FakeRow oneAtATime = TransientStudy(1, 8, 105);
  oneAtATime.Set("SOLVTYPOP1", 0);
  const auto numbered12 = Run(oneAtATime);
  const auto numbered13 =
      Run(oneAtATime, {{1, "3C150CU", "ABC", 0.0, 1.0, "3"}, {3, "3C150CU", "ABC", 0.4, 1.0, "3"}});
  // Each segment reports both cables: the one it rates, and the other at its own load.
  const std::vector<double> currents = OptionOneCurrents(numbered12.at("TRANS.DAT"));
  ASSERT_EQ(currents.size(), 4u) << numbered12.at("TRANS.DAT");
  EXPECT_GT(currents[0], currents[2]) << "the rating of circuit 1 above its load in circuit 2's segment";
  EXPECT_EQ(numbered13.at("TRANS.DAT"), numbered12.at("TRANS.DAT")) << numbered13.at("TRANS.TAB");
}

// The continuous approach's change of loads on every kind of row: a buried
// trefoil (three cables of one row), a three-core cable and a flat circuit
// of three single cables, each row's new scale factor given to each of its
// cables. lornw reads one per cable: the run ends cleanly, every cable has
// its curve, and the trefoil, raised to 1.5 times its load at 12 h, ends
// hotter than it was then.
TEST_F(TransientEngineRun, EveryKindOfRowTakesItsNewScaleFactorAtTheChange) {
  FakeRow option6{{"TRANSELCT", 6}, {"COMTYP", 0}, {"RANGT1", 0.0}, {"RANGT2", 24.0}, {"REST1", 1.0}};
  for (int n = 1; n <= 5; ++n)
    option6.Set(QStringLiteral("IDLOAD%1").arg(n), "FLAT").Set(QStringLiteral("FACT%1").arg(n), 1.0);
  const std::vector<velcor::execution::testing::StoredCable> cables = {
      {1, "MV240AL", "ABC", 0.0, 1.0, "t"},  {2, "3C150CU", "ABC", 0.6, 1.0, "3"}, {3, "HV1000CU", "A", 1.4, 1.2},
      {3, "HV1000CU", "B", 1.7, 1.2},        {3, "HV1000CU", "C", 2.0, 1.2}};
  const double newScales[] = {1.5, 1.0, 1.2, 1.2, 1.2};
  const auto files = Run(option6, cables, [&](QVariantList& general) {
    SetOptionItem(general, 6, velcor::transient::OptionSixMark, 12.0);
    QVariantList table = general.value(velcor::general::CableTable).toList();
    for (int row = 0; row < 5; ++row) {
      const int o = row * velcor::kCableFieldCount;
      QVariantList assignment = table.value(o + velcor::cable::LoadAssignment).toList();
      while (assignment.size() < velcor::load::Size) assignment.append(QVariant());
      assignment[velcor::load::SecondFactor] = newScales[row];
      table[o + velcor::cable::LoadAssignment] = assignment;
    }
    general[velcor::general::CableTable] = table;
  });
  // TRANS.DAT: "6, n", then per cable its line and its rows "*, hours, temperature,*,*".
  const auto rows = velcor::testing::CrLfLines(files.at("TRANS.DAT"));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(velcor::testing::CommaFields(rows[0]), (std::vector<std::string>{"6", "7"})) << files.at("TRANS.DAT");
  std::map<int, std::map<double, double>> curves;
  int cable = 0;
  for (size_t row = 1; row < rows.size(); ++row) {
    const auto fields = velcor::testing::CommaFields(rows[row]);
    if (fields.size() >= 3 && fields[0] == "*") curves[cable][std::stod(fields[1])] = std::stod(fields[2]);
    else if (!fields.empty()) cable = std::stoi(fields[0]);
  }
  EXPECT_EQ(curves.size(), 7u) << files.at("TRANS.DAT");
  for (int trefoil = 1; trefoil <= 3; ++trefoil) {
    ASSERT_TRUE(curves[trefoil].count(12.0) && curves[trefoil].count(24.0)) << trefoil;
    EXPECT_GT(curves[trefoil][24.0], curves[trefoil][12.0] + 5.0) << trefoil;
  }
}
