#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_parameters.h"
#include "engines/kestw/circuit_phases.h"
#include "engines/kestw/conductor_resistance.h"
#include "engines/kestw/steady_state_report.h"
#include "engines/kestw/tests/engine_test_folder.h"
#include "engines/kestw/steady_state_run.h"

using namespace engines::kestw;

namespace {

struct ReportFiles {
  std::string tab, list1, list2, list3, summaryPrint, warnings;
};

std::string ExpectedFile(const std::string& name) {
  std::ifstream in(std::string(KESTW_TEST_DATA) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// One circuit of three single-core cables in flat formation, with the results
// an iteration would leave.
class SteadyStateReportTest : public EngineFolderTest {
 protected:
  void SetUp() override {
    EngineFolderTest::SetUp();
    const char* phases[] = {"A  ", "B  ", "C  "};
    for (size_t k = 1; k <= 3; ++k) {
      run.CCT_NO[k] = 1;
      run.CABLE_TYPE[k] = 1;
      run.PHASE_ID[k] = phases[k - 1];
      run.XL[k] = -0.2 + 0.2 * static_cast<double>(k - 1);
      run.YL[k] = 1.0;
      run.CABLE_TAG[k] = 80;
    }
    run.TYPE_SPACING[1] = 0.2;
    run.CABLE_CONSTRUCTION[1].OVERDIAM = 0.1;
    auto& conductor = run.CONDUCTOR_CONSTANTS[1];
    conductor.R20 = 1.76e-5;
    conductor.alpha20 = 0.00393;
    conductor.ks = 1.0;
    conductor.kp = 1.0;
    conductor.proximityRatio = std::pow(0.0378 / 0.2, 2);
    auto& type = run.CABLE_PARAMETERS[1];
    type.dielectricLoss = 0.35;
    type.T1 = 0.42;
    type.serving = 0.05;

    rc_.passFlag = 0;
    rc_.mode = kTemperatureMode;
    rc_.cableCount = 3;
    rc_.frequency = 50;
    rc_.iterationCount = 7;
    rc_.maxIterations = 20;
    rc_.runTitle = "RUN TITLE";
    rc_.caseTitle = "CASE TITLE";
    rc_.circuitCount = 1;
    rc_.cyclicFactor = 0.9;

    const double temperature[] = {88.04, 90.0, 87.96};
    for (size_t k = 1; k <= 3; ++k) {
      auto& r = cables_[k];
      const double step = static_cast<double>(k);
      r.conductorTemperature = temperature[k - 1];
      r.sheathTemperature = r.conductorTemperature - 12.3;
      r.armourTemperature = r.sheathTemperature - 0.4;
      r.exteriorTemperature = r.armourTemperature - 1.1;
      r.current = 1204.6 - 3.5 * step;
      r.lambda1 = 0.081 + 0.01 * step;
      r.lambda2 = 0.0;
      r.Wc = 32.154 + step;
      r.Ws = r.Wc * r.lambda1;
      r.Wt = r.Wc + r.Ws + 0.35;
      r.T2 = 0.031;
      r.T4 = 1.105 + 0.01 * step;
      r.T4P = 0.874 + 0.01 * step;
      r.capacitance = {1234.5, 456.7, 89.1, 2345.6};
      r.interferenceTemperature = 1.26 * step;
    }
    run.CONTROL_FLAGS[kIcHeatSource] = 2;  // an external heat source
  }

  // One report into fresh files.
  ReportFiles Run(int printLevel, int metric) {
    run.REPORT_XML_VALUES.fill(ReportXmlValues{});
    run.CIRCUIT_CURRENT.fill(0.0);
    run.CIRCUIT_CURRENT[1] = 1204.6;
    OpenWarningFile();
    OpenRecreated(19, "SSTATE.TAB");
    OpenRecreated(7, "D7PC");
    for (int unit = 31; unit <= 33; ++unit) OpenRecreated(unit, "REPORT" + std::to_string(unit - 30) + ".DAT");
    rc_.printLevel = printLevel;
    run.METRIC_FLAG = metric;
    WRITE_STEADY_STATE_REPORT(run, rc_, cables_);
    ReportFiles files;
    files.tab = FileText("SSTATE.TAB");
    files.list1 = folder_.Read("REPORT1.DAT");
    files.list2 = folder_.Read("REPORT2.DAT");
    files.list3 = folder_.Read("REPORT3.DAT");
    files.summaryPrint = folder_.Read("D7PC");
    files.warnings = folder_.Read("SSTATE.WRN");
    return files;
  }

  SteadyStateReportCase rc_;
  PerCable<CableResult> cables_{};
};

TEST_F(SteadyStateReportTest, PrintLevelOneGivesTheSummaryAndCircuitTablesOnly) {
  struct {
    int metric;
    const char* expected;
  } cases[] = {{1, "report_level1_metric.tab"}, {0, "report_level1_imperial.tab"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    const auto files = Run(1, c.metric);
    EXPECT_EQ(files.tab, ExpectedFile(c.expected));
    EXPECT_EQ(files.list1 + files.list2 + files.list3, "");
    EXPECT_EQ(run.REPORT_XML_VALUES[1].R, 0.0);
  }
}

TEST_F(SteadyStateReportTest, PrintLevelSixGivesEverySection) {
  const auto metric = Run(6, 1);
  EXPECT_EQ(metric.tab, ExpectedFile("report_level6_metric.tab"));
  EXPECT_EQ(metric.list1, ExpectedFile("report_level6.report1"));
  EXPECT_EQ(metric.list2, ExpectedFile("report_level6.report2"));
  EXPECT_EQ(metric.list3, ExpectedFile("report_level6.report3"));
  EXPECT_EQ(metric.summaryPrint, ExpectedFile("report_level6.d7pc"));
  EXPECT_EQ(metric.warnings, "    0\r\n");
  EXPECT_NEAR(run.REPORT_XML_VALUES[2].T4P, 0.894, 1e-12);
  EXPECT_NEAR(run.REPORT_XML_VALUES[3].exteriorTemperature, 87.96 - 13.8, 1e-12);

  const auto imperial = Run(6, 0);
  EXPECT_EQ(imperial.tab, ExpectedFile("report_level6_imperial.tab"));
  // The companion files stay metric.
  EXPECT_EQ(imperial.list1, metric.list1);
  EXPECT_EQ(imperial.list2, metric.list2);
  EXPECT_EQ(imperial.list3, metric.list3);
}

TEST_F(SteadyStateReportTest, UnconvergedDryOutPassPrintsTheLastChangesAndWarns) {
  rc_.passFlag = 1;
  rc_.iterationCount = rc_.maxIterations;
  rc_.mode = kCurrentMode;
  rc_.loadStepsWanted = 1;  // no percentage line in the current mode
  rc_.backfillFactor = 1.234;
  rc_.lastTemperatureChange = 0.12345;
  rc_.lastAmpacityChange = 2.5;
  const auto files = Run(1, 1);
  const std::string title = "     RUN TITLE" + std::string(51, ' ') + "\r\n     CASE TITLE" + std::string(50, ' ');
  const std::string expected = "\r\n\r\n" + title +
                               "\r\n\r\n\r\n"
                               "     FINAL CONVERGENCE VALUES ARE:\r\n"
                               "     TEMPERATURE CONVERGENCE =  0.12345\r\n"
                               "     AMPACITY CONVERGENCE =  2.50000\r\n"
                               "1\r\n\r\n"
                               "     SOLUTION DID NOT CONVERGE. RESULTS FROM LAST ITERATION PRINTED\r\n\r\n"
                               "          GEOMETRIC FACTOR:      1.23\r\n\r\n\r\n"
                               "     CABLE NO  PHASE  X LOCATION  Y LOCATION    AMPACITY     COND. TEMP.\r\n";
  EXPECT_EQ(files.tab.substr(0, expected.size()), expected);
  EXPECT_EQ(files.warnings, "26031\r\n");
}

TEST_F(SteadyStateReportTest, DesignTemperaturesAndCircuitCurrentsOfTheNetwork) {
  rc_.mode = kUnequalMode;
  rc_.loadStepsWanted = 1;
  for (size_t k = 1; k <= 3; ++k) run.MAX_DESIGN_TEMP[k] = 90.0;
  run.CONTROL_FLAGS[kIcMetallicNetwork] = 1;
  const auto files = Run(2, 1);
  for (const char* line : {
           "          PERCENTAGE OF TEMPERATURE:  80%\r\n",
           "  CABLE       CONDUCTOR      MAX. DESIGN %OVER DESIGN     DC                    AC/DC               PHASE\r\n",
           "   1      88.0      1201.       90.          -2.      0.2231E-04  0.146  0.015  1.161  0.091  0.000   A  \r\n",
           "   2      90.0      1198.       90.           0.      0.2244E-04  0.144  0.015  1.159  0.101  0.000   B  \r\n",
           // Only the phase-A single core counts for its circuit.
           "         1                       1201.\r\n",
       })
    EXPECT_NE(files.tab.find(line), std::string::npos) << line;
  EXPECT_EQ(files.list2 + files.list3, "");
}

TEST_F(SteadyStateReportTest, OneCableOfThreeSingleCoresInADuctReportsTheirTotalLoss) {
  run.DESIGN_FLAGS[1][kFlagCoreArrangement] = 3;
  run.DESIGN_FLAGS[1][kFlagDuct] = 1;
  const auto closedForm = Run(3, 1);
  EXPECT_NE(closedForm.list2.find(",       109.563042\r\n"), std::string::npos);
  EXPECT_NE(closedForm.tab.find("       109.56\r\n"), std::string::npos);
  run.CONTROL_FLAGS[kIcMetallicNetwork] = 1;  // the network gives each cable its own losses
  EXPECT_NE(Run(3, 1).list2.find(",        36.521014\r\n"), std::string::npos);
}
