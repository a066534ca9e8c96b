#pragma once
// A stored execution of designs from the shipped cable library, loaded
// through the execution record as the execution window loads it, written as
// a deck by TSimulation and run by kestw.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QMap>

#include "platform/os/process.h"
#include "platform/ui/message_answerer.h"
#include "testing/program_run.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/units.h"
#include "velcor/execution/engine_start.h"
#include "velcor/execution/installation_data.h"
#include "velcor/execution/simulation.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execution/tests/fake_execution_tables.h"
#include "velcor/execution/tests/shipped_library.h"

namespace velcor::execution::testing {

inline const QString kStudy = QStringLiteral("ST1");
constexpr int kExecution = 4;
constexpr int kXBaseEngine = 1;

inline QString FolderText(const std::filesystem::path& folder) {
  return QString::fromStdString(folder.string()) + "/";
}

// One cable's line of "REPORT1.DAT" ("*, 283., 90.0,*,*"): its current and
// conductor temperature.
struct CableResult {
  double amperes, celsius;
};

// The cables of a "REPORT1.DAT", up to the first unused line of 0 A.
inline std::vector<CableResult> CableResults(const std::string& report) {
  std::vector<CableResult> results;
  for (const std::string& line : velcor::testing::CrLfLines(report)) {
    const std::vector<std::string> fields = velcor::testing::CommaFields(line);
    if (fields.size() < 3) continue;
    const double current = std::stod(fields[1]);
    if (current <= 0.0) break;
    results.push_back({current, std::stod(fields[2])});
  }
  return results;
}

struct StoredCable {
  int circuit;
  const char* id;
  const char* phase;
  double x, y;
  const char* layout = "s";
  int duct = -1;  // in a library duct bank: the duct it lies in
};

// A directly buried installation rated at its cables' temperatures: ambient
// 20 °C, soil 1.0 K.m/W.
inline FakeRow BuriedStudy() {
  return FakeRow{{"MODECALC", 1},   {"TRANSIENT", "N"}, {"INSTTYPE", 3}, {"DUCT", "N"}, {"CABINAIR", "N"},
                 {"AMBIENT", 20.0}, {"RHOS", 1.0},      {"RHDX", 2.5},   {"ISOT", "N"}, {"FRACT", 0.0}};
}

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
  void LoadStoredExecution(const FakeRow& study, const std::vector<StoredCable>& cables,
                           const std::optional<FakeRow>& transient = std::nullopt) {
    FakeExecutionTables tables(kXBaseEngine);
    if (transient) {
      tables.transient[FakeExecutionTables::Key(kStudy, kExecution)] = *transient;
      // The library holds every load the transient row names.
      for (int n = 1; n <= 48; ++n) {
        const QString load = transient->Text(QStringLiteral("IDLOAD") + QString::number(n)).trimmed();
        if (!load.isEmpty()) tables.loads[velcor::core::LeftJustify(load, velcor::core::KeyWidth)] = FakeRow{};
      }
    }
    tables.study[FakeExecutionTables::Key(kStudy, kExecution)] = study;
    tables.ductbanks = ductbanks_;
    FakeRow calc;
    int n = 1;
    for (const StoredCable& c : cables) {
      const QString number = QString::number(n++);
      calc.Set("CIRCUIT" + number, c.circuit).Set("IDCAB" + number, c.id).Set("LAYOUT" + number, c.layout);
      calc.Set("PHASEID" + number, c.phase);
      calc.Set("XL" + number, c.x).Set("YL" + number, c.y).Set("AMPTEMP" + number, 90.0);
      calc.Set("REFFRAC" + number, 1.0).Set("LOADFAC" + number, 1.0);
      if (c.duct >= 0) calc.Set("DUCTNO" + number, c.duct);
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

  // Runs both engines in the deck folder through the built program folder's
  // transient batch file, as the engine-run window starts a transient run.
  void RunTransientEngines() {
    velcor::core::SetProgramFolder(FolderText(velcor::testing::ProgramPath("lornw.bat").parent_path()));
    EngineRunChoice choice;
    choice.transient = true;
    const platform::os::ProcessStart start = BuildEngineCommand(choice).ProcessStart(FolderText(folder_.Path()));
    platform::os::Process process;
    EXPECT_TRUE(process.Start(start));
    EXPECT_TRUE(process.Wait(std::chrono::seconds(60)));
    velcor::core::SetProgramFolder(FolderText(folder_.Path()));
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
  QMap<QString, FakeRow> ductbanks_;  // the duct-bank library, by padded id
  TestExecutionWindow window_;
  TestProgramState program_;
  std::optional<WiredDeckNeighbours> wired_;
  platform::ui::MessageAnswerer messages_;
};

}  // namespace velcor::execution::testing
