#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engines/lornw/exponential_integral.h"
#include "engines/lornw/tests/transient_test_folder.h"

using namespace engines::lornw;
using namespace engines::common;

using ExponentialIntegralTest = TransientFolderTest;

TEST_F(ExponentialIntegralTest, SeriesTableAndZeroByTheBandOfX) {
  const struct {
    double x;
    double e1;
  } cases[] = {{0.4, 0.702},   {0.449, 0.702}, {0.45, 0.702},    {0.451, 0.559},  {1.0, 0.219},
               {1.04, 0.219},  {1.06, 0.186},  {3.949, 0.0042}, {3.95, 0.0},     {10.0, 0.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(EXPINT(run, c.x), c.e1) << c.x;

  // Below 0.4 the series, which meets the table at its first entry.
  const double x = 0.3999;
  EXPECT_DOUBLE_EQ(EXPINT(run, x), -0.5772 - std::log(x) + x - 0.25 * x * x + x * x * x / 18.0);
  EXPECT_NEAR(EXPINT(run, x), 0.702, 0.001);
  EXPECT_NEAR(EXPINT(run, 1e-6), 13.2383, 1e-4) << "E1 ~ -gamma - ln x near 0";
}

using ExponentialIntegralDeathTest = TransientFolderTest;

TEST_F(ExponentialIntegralDeathTest, ANonPositiveArgumentEndsTheRunWith20101) {
  EXPECT_EXIT(EXPINT(run, 0.0), ::testing::ExitedWithCode(20101 % 256), "");
  EXPECT_EQ(FileText(kWarningFile), "20101\r\n");

  // In a network study the failure goes to the case report as well.
  Open(unit::kWarnings, kWarningFile, OpenStatus::Recreated);
  Open(unit::kCaseReport, "TrnsReport.csv", OpenStatus::Replaced);
  run.NETWORK_LEVEL = 3;
  run.STUDY_CODE = 12;
  run.OPTION = 2;
  EXPECT_EXIT(EXPINT(run, -1.0), ::testing::ExitedWithCode(20101 % 256), "");
  EXPECT_NE(FileText("TrnsReport.csv").find("12,0,,,0,2,ERROR,20101,"), std::string::npos);

  // An interactive run shows where it stopped.
  Open(unit::kWarnings, kWarningFile, OpenStatus::Recreated);
  run.NETWORK_LEVEL = 0;
  run.BATCH = false;
  EXPECT_EXIT(
      {
        std::freopen("console.txt", "w", stdout);
        EXPINT(run, -0.5);
      },
      ::testing::ExitedWithCode(20101 % 256), "");
  EXPECT_EQ(FileText("console.txt"), "          ERROR   X.LE.0 IN \"EXPINT\" !\r\n");
  EXPECT_EQ(FileText(kWarningFile), "20101\r\n");
}
