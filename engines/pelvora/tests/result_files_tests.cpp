#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engines/pelvora/result_files.h"
#include "engines/pelvora/solver_sequence.h"
#include "engines/pelvora/tests/solver_folder.h"
#include "engines/pelvora/tests/test_mesh.h"

using namespace engines::pelvora;

TEST(FreeFormatReal, FixedWithSevenDigitsBetweenATenthAndTenMillionElseExponent) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{100.0, "   100.0000    "},     {0.1, "  0.1000000    "},   {-2.5, "  -2.500000    "},
                        {1234567.0, "   1234567.    "}, {0.0, "  0.0000000E+00"}, {0.05, "  0.5000000E-01"},
                        {1.5e7, "  0.1500000E+08"},     {-0.02, " -0.2000000E-01"}};
  for (const Case& c : cases) EXPECT_EQ(FreeFormatReal(c.value), c.text) << c.value;
}

using ResultFiles = SolverFolderTest;

TEST_F(ResultFiles, TempsFourToALineWithAsterisksForWhatDoesNotFit) {
  struct Case {
    std::vector<double> temperatures;
    std::string text;
  };
  const Case cases[] = {
      {{20.0, 21.5, 22.25, 23.126, 30.0}, "     20.00     21.50     22.25     23.13\r\n     30.00\r\n"},
      {{1.0, 2.0, 3.0, 4.0}, "      1.00      2.00      3.00      4.00\r\n"},
      {{99999.99, 100000.0, -9999.99, -10000.0}, "  99999.99  ********  -9999.99  ********\r\n"}};
  for (const Case& c : cases) {
    engines::common::OpenChannel(kTempsUnit, "TEMPS", engines::common::OpenStatus::Created);
    std::vector<double> byNode{0.0};
    byNode.insert(byNode.end(), c.temperatures.begin(), c.temperatures.end());
    WriteTemps(static_cast<int>(c.temperatures.size()), byNode);
    engines::common::CloseAllChannels();
    EXPECT_EQ(folder_.Read("TEMPS"), c.text);
  }
}

TEST_F(ResultFiles, FinalTableRowsAndPlotFileReplacingALongerOne) {
  const FeModel model = pelvora_test::UnitTriangle().ToModel();
  const std::vector<double> temperatures{0.0, 25.0, -3.5, 123456.0};
  folder_.Write("rova.grd", std::string(1000, 'x'));
  WRITE_FINAL_TEMPERATURES(model, temperatures);
  WritePlotFile(model, temperatures);
  EXPECT_EQ(folder_.Read("rova.grd"),
            "rova\r\nisothermal contours\r\nsteady-state temperature\r\n0.,0.,0.,0.,     3\r\n"
            "            1  0.0000000E+00  0.0000000E+00   25.00000    \r\n"
            "            2   1.000000      0.0000000E+00  -3.500000    \r\n"
            "            3  0.0000000E+00   1.000000       123456.0    \r\n");
  const std::string log = RunLog();
  EXPECT_EQ(log.substr(0, 3), "1\r\n");
  EXPECT_NE(log.find("          FINAL STEADY STATE TEMPERATURE DISTRIBUTION\r\n"), std::string::npos);
  EXPECT_NE(log.find("          ----   ------------   ------------   -----------\r\n\r\n"
                     "            1        0.000          0.000         25.000\r\n"
                     "            2        1.000          0.000         -3.500\r\n"
                     "            3        0.000          1.000     123456.000\r\n\r\n"),
            std::string::npos)
      << log;
}

// A model file far larger than any model is refused before it is read: no
// file of the run is opened, and the status tells of a failure.
TEST_F(ResultFiles, AModelFileFarLargerThanAnyModelIsRefusedBeforeItIsRead) {
  engines::common::CloseAllChannels();
  folder_.Write("FLAGS", "0 0 0 0\r\n0\r\n");
  folder_.Write("GRID", "");
  std::filesystem::resize_file(folder_ / "GRID", (std::uintmax_t{1} << 30) + 1);  // sparse
  auto run = std::make_unique<engines::pelvora::FeSolverRun>();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(engines::pelvora::FE_SOLVER_MAIN(*run), 2);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("GRID holds 1073741825 bytes, far more than any model"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "TEMPS"));
}
