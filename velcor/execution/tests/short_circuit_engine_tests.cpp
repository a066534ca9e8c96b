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

TEST(ShortCircuitEngineTest, EveryComponentDeckIsReadByTheEngine) {
  velcor::testing::TempFolder folder;
  velcor::core::SetProgramFolder(QString::fromStdString(folder.Path().string()) + "/");
  velcor::core::SetMetricUnits(true);
  for (const char* name : {"d1pc.shc", "d2pc.shc", "d4pc.shc", "d8p.shc"})
    std::filesystem::copy_file(velcor::testing::ProgramPath(name), folder / name);
  TestProgramState program;
  WiredDeckNeighbours wired(nullptr, program);
  platform::ui::MessageAnswerer messages;
  ShippedLibrary library(folder.Path());

  for (const char* id : {"MV240AL", "HV1000CU"}) {
    for (int component : {1, 3}) {
      TSimulation simulation;
      simulation.WriteShortCircuitDeck(2, component, 1.5, 90.0, 25000.0, QVariant(library.Design(id)));
      velcor::testing::ProgramRequest request;
      request.program = "kestw";
      request.timeout = std::chrono::seconds(20);
      for (const char* name : {"SETTINGS.ASC", "d1pc.txt", "d2pc.txt", "D3PC.TXT", "d4pc.txt", "D5PC.TXT", "d8p.txt"})
        request.inputFiles[name] = folder.Read(name);
      const auto run = velcor::testing::RunProgram(request);
      EXPECT_EQ(run.exitStatus, 0) << id << " " << component << run.standardOutput << run.standardError;
      EXPECT_EQ(run.standardError, "") << id << " " << component;
      EXPECT_TRUE(run.HasFile("SSTATE.WRN")) << id << " " << component;
      if (run.HasFile("SSTATE.WRN")) {
        EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n") << id << " " << component;
      }
    }
  }
  EXPECT_EQ(messages.Count(), 0u);
}
