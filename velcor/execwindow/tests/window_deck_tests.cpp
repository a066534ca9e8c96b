// The deck of an open window equals the deck written for the same stored
// execution through the deck writer's stand-in window.

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "platform/ui/message_answerer.h"
#include "testing/program_run.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/units.h"
#include "velcor/execution/installation_data.h"
#include "velcor/execution/simulation.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execution/tests/fake_execution_tables.h"
#include "velcor/execution/tests/shipped_library.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"

namespace velcor::execwindow {
namespace {

using execution::testing::FakeExecutionTables;
using execution::testing::FakeRow;
using execution::testing::TestExecutionWindow;
using execution::testing::TestProgramState;
using execution::testing::WiredDeckNeighbours;

constexpr int kXBaseEngine = 1;

QString FolderText(const velcor::testing::TempFolder& folder) {
  return QString::fromStdString(folder.Path().string()) + "/";
}

// Writes the deck of `window` into `folder` and reads its files back.
std::map<std::string, std::string> WriteDeck(execution::DeckExecutionWindow& window, TestProgramState& program,
                                             const velcor::testing::TempFolder& folder) {
  core::SetProgramFolder(FolderText(folder));
  WiredDeckNeighbours wired(&window, program);
  execution::TSimulation simulation;
  simulation.SetParameterSetIndex(-1);
  simulation.WriteInputDeck(6, {});
  EXPECT_GT(simulation.GetDeckStatus(), 0);
  std::map<std::string, std::string> deck;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    if (entry.path().filename() != "CABLES.DBF" && entry.path().filename() != "CABLE.NTX") {
      deck[entry.path().filename().string()] = velcor::testing::ReadFileBytes(entry.path());
    }
  }
  return deck;
}

TEST(WindowDeck, OpenWindowWritesTheDeckOfItsStoredExecution) {
  core::SetMetricUnits(true);
  velcor::testing::TempFolder standInFolder, windowFolder, libraryFolder;
  execution::testing::ShippedLibrary library(libraryFolder.Path());
  platform::ui::MessageAnswerer messages;

  // A buried execution of two library designs, as the study tables hold it.
  FakeExecutionTables tables(kXBaseEngine);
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
    const QString number = QString::number(n++);
    calc.Set("CIRCUIT" + number, c.circuit).Set("IDCAB" + number, c.id).Set("LAYOUT" + number, c.layout);
    calc.Set("PHASEID" + number, c.phase).Set("XL" + number, c.x).Set("YL" + number, 1.0);
    calc.Set("AMPTEMP" + number, 90.0).Set("REFFRAC" + number, 1.0).Set("LOADFAC" + number, 1.0);
    const QString padded = core::LeftJustify(c.id, core::KeyWidth);
    const QVariantList design = library.Design(c.id);
    tables.studyCables[c.id] = FakeRow{{"NUMCON", 1}, {"BONDING", 1}, {"LOSFACT", 1}, {"DUCTBANK", 0}};
    tables.studyRecords[c.id] = design;
    tables.library[padded] = FakeRow{};
    tables.libraryRecords[padded] = design;
  }
  tables.calc[FakeExecutionTables::Key("ST1", 4)] = calc;

  TestProgramState program;
  program.frequency = 50;
  program.dataFolder = FolderText(libraryFolder);

  TestExecutionWindow standIn;
  execution::TInstallationData record("ST1", 4, 0, QString(), QString(), false, false);
  record.Load(tables);
  standIn.record.TakeRecord(record);
  standIn.button = TestExecutionWindow::Button::DirectlyBuried;
  standIn.installationCode = 2;
  standIn.executionNumber = 4;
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

  ASSERT_TRUE(expected.count("D1PC.TXT") && expected.count("D2PC.TXT") && expected.count("D8P.TXT"));
  EXPECT_EQ(written, expected);
}

}  // namespace
}  // namespace velcor::execwindow
