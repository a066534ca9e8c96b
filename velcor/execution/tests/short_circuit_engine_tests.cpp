// The short-circuit deck of a shipped library design, run by the steady-state engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/ui/message_answerer.h"
#include "testing/program_run.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/units.h"
#include "velcor/execution/simulation.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execution/tests/shipped_library.h"

using namespace velcor::execution;
using velcor::execution::testing::ShippedLibrary;
using velcor::execution::testing::TestProgramState;
using velcor::execution::testing::WiredDeckNeighbours;

TEST(ShortCircuitEngineTest, ComponentDecksRunToTheirEndAndPrintTheFinalTemperature) {
  velcor::testing::TempFolder folder;
  velcor::core::SetProgramFolder(QString::fromStdString(folder.Path().string()) + "/");
  velcor::core::SetMetricUnits(true);
  for (const char* name : {"d1pc.shc", "d2pc.shc", "d4pc.shc", "d8p.shc"})
    std::filesystem::copy_file(velcor::testing::ProgramPath(name), folder / name);
  TestProgramState program;
  WiredDeckNeighbours wired(nullptr, program);
  platform::ui::MessageAnswerer messages;
  ShippedLibrary library(folder.Path());

  // Final temperatures by IEC 60949 from 90 deg C in 1.5 s, worked by hand:
  // theta_f = (90 + beta) exp((I / (eps n))^2 t / (K S)^2) - beta.
  struct {
    const char* id;
    int component;
    double current;
    double finalTemperature;  // 0: the design has no such component, nothing is rated
  } cases[] = {
      // 240 mm2 aluminium in XLPE: K = 148.11, eps = 1.02283.
      {"MV240AL", 1, 25000.0, 418.30},
      // 40 copper wires of 0.9 mm under a PE jacket: S = 0.6362 mm2 each, eps = 1.13592.
      {"MV240AL", 2, 3000.0, 211.16},
      {"MV240AL", 3, 25000.0, 0.0},
      // 1000 mm2 copper: K = 225.67, eps = 1.00807.
      {"HV1000CU", 1, 25000.0, 95.93},
      // Aluminium sheath 90.5 mm x 2 mm: S = 556.06 mm2, eps = 1.08523.
      {"HV1000CU", 3, 25000.0, 129.60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.id << " component " << c.component);
    TSimulation simulation;
    simulation.WriteShortCircuitDeck(2, c.component, 1.5, 90.0, c.current, QVariant(library.Design(c.id)));
    velcor::testing::ProgramRequest request;
    request.program = "kestw";
    request.timeout = std::chrono::seconds(20);
    for (const char* name : {"SETTINGS.ASC", "d1pc.txt", "d2pc.txt", "D3PC.TXT", "d4pc.txt", "D5PC.TXT", "d8p.txt"})
      request.inputFiles[name] = folder.Read(name);
    const auto run = velcor::testing::RunProgram(request);
    EXPECT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
    EXPECT_EQ(run.standardError, "");
    ASSERT_TRUE(run.HasFile("SSTATE.WRN"));
    EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n");
    const std::string report = run.File("SSTATE.TAB");
    const size_t section = report.find("RESULTS OF SHORT CIRCUIT CALCULATIONS");
    ASSERT_NE(section, std::string::npos);
    const std::string finalLabel = "   FINAL SHORT CIRCUIT TEMPERATURE";
    const size_t line = report.find(finalLabel, section);
    if (c.finalTemperature == 0) {
      EXPECT_EQ(line, std::string::npos);
      continue;
    }
    ASSERT_NE(line, std::string::npos);
    EXPECT_EQ(report.substr(line + 68, 5), " C \r\n");
    EXPECT_NEAR(std::stod(report.substr(line + 60, 8)), c.finalTemperature, 0.5);
  }
  EXPECT_EQ(messages.Count(), 0u);
}
