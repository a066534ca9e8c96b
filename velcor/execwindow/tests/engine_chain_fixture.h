#pragma once
// A window whose runs go through the program's own engines: the real
// engine-run window, a load library in memory, a program folder of its own
// holding the engines, and the execution stored in tables in memory.

#include <gtest/gtest.h>

#include <QtCore/QString>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>

#include "platform/ui/message_answerer.h"
#include "testing/program_run.h"
#include "testing/temp_folder.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/tests/fake_record_neighbours.h"
#include "velcor/core/units.h"
#include "velcor/drawing/installation_drawing.h"
#include "velcor/execution/engine_run_owner.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execution/tests/fake_execution_tables.h"
#include "velcor/execution/tests/shipped_library.h"
#include "velcor/execution/ui/calculation_form.h"
#include "velcor/execwindow/execution_form_solve.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/execwindow/tests/memory_load_library.h"

namespace velcor::execwindow::testing {

// The engine-run window's host: the user whose folder a common installation runs in.
class ChainRunHost : public execution::EngineRunHost {
 public:
  QString CurrentUserId() const override { return QStringLiteral("ME"); }
  bool IsDebugMode() const override { return false; }
  int CountSolvableExecutions() const override { return 1; }
};

class ChainSolveNeighbours : public SolveNeighbours {
 public:
  ChainSolveNeighbours() {
    SolveNeighboursService().Wire(this);
    calculation.SetHost(&host);
  }
  ~ChainSolveNeighbours() override { SolveNeighboursService().Wire(nullptr); }
  LoadLibrary& Library() override { return library; }
  execution::TCalculationForm& CalculationForm() override { return calculation; }
  bool IsServerDatabase() override { return false; }
  int RankingReportMode() override { return 0; }
  void ExtractHistoricalLoadPeriod(TExecutionForm&, int) override {}

  MemoryLoadLibrary library;
  ChainRunHost host;
  execution::TCalculationForm calculation;
};

// A design of the shipped library, stored as the study's and the library's with its bonding.
inline void StoreShippedDesign(execution::testing::FakeExecutionTables& tables,
                               execution::testing::ShippedLibrary& library, const QString& id, int bonding) {
  const QVariantList design = library.Design(id);
  tables.studyCables[id] = execution::testing::FakeRow{{"NUMCON", 1}, {"BONDING", bonding}, {"LOSFACT", 1}, {"DUCTBANK", 0}};
  tables.studyRecords[id] = design;
  const QString padded = core::LeftJustify(id, core::KeyWidth);
  tables.library[padded] = execution::testing::FakeRow{};
  tables.libraryRecords[padded] = design;
}

inline QString FolderText(const std::filesystem::path& folder) {
  return QString::fromStdString(folder.string()) + "/";
}

class EngineChainTest : public ::testing::Test {
 protected:
  static constexpr int kXBaseEngine = 1;

  // The program folder gets `programFiles` of the built program; the window
  // opens execution 1 of `studyId`, stored in `tables`, as the program opens
  // it (at its first paint).
  void OpenWindow(const QString& studyId, std::initializer_list<const char*> programFiles) {
    core::SetMetricUnits(true);
    drawing::InstallationFeaturesService().Wire(&drawing);
    core::SetProgramFolder(FolderText(programFolder.Path()));
    for (const char* name : programFiles)
      std::filesystem::copy_file(velcor::testing::ProgramPath(name), programFolder / name);
    neighbours.memoryTables = &tables;
    program.frequency = 50;
    program.dataFolder = FolderText(libraryFolder.Path());
    TExecutionFormArguments arguments;
    arguments.StudyId = studyId;
    arguments.ExecutionNumber = 1;
    form = std::make_unique<TExecutionForm>(nullptr, arguments);
    form->FormPaint();
    wired.emplace(form.get(), program);
    solve.calculation.SetRunTimeout(std::chrono::seconds(60));
  }
  void TearDown() override {
    drawing::InstallationFeaturesService().Wire(nullptr);
    core::SetProgramFolder(previousProgramFolder);
  }

  QString previousProgramFolder = core::ProgramFolder();
  velcor::testing::TempFolder programFolder, libraryFolder;
  execution::testing::ShippedLibrary library{libraryFolder.Path()};
  platform::ui::MessageAnswerer messages;
  core::testing::FakeRecordNeighbours records;
  execution::testing::FakeExecutionTables tables{kXBaseEngine};
  TestNeighbours neighbours;
  execution::testing::TestProgramState program;
  ChainSolveNeighbours solve;
  std::unique_ptr<TExecutionForm> form;
  std::optional<execution::testing::WiredDeckNeighbours> wired;
  drawing::InstallationDrawing drawing;
};

}  // namespace velcor::execwindow::testing
