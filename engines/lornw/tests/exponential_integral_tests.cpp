#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engines/lornw/exponential_integral.h"
#include "engines/lornw/tests/transient_test_folder.h"

using namespace engines::lornw;
using namespace engines::common;

using ExponentialIntegralTest = TransientFolderTest;

TEST_F(ExponentialIntegralTest, MatchesE1ToDoublePrecisionOnBothSidesOfTheSeriesLimit) {
  const struct {
    double x;
    double e1;
  } cases[] = {{1e-6, 13.238295893062491244}, {0.1, 1.8229239584193906661},  {0.4, 0.70238011886566247858},
               {0.45, 0.62533131632326916121}, {0.999, 0.21975218202294454081}, {1.0, 0.21938393439552027368},
               {1.001, 0.21901642252746885568}, {2.0, 0.048900510708061119567}, {3.95, 0.0040156101421499971922},
               {5.0, 0.0011482955912753257973}, {10.0, 4.1569689296853242774e-6}, {40.0, 1.0367732614516569722e-19}};
  for (const auto& c : cases) EXPECT_NEAR(EXPINT(run, c.x), c.e1, 4e-15 * c.e1) << c.x;
}

TEST_F(ExponentialIntegralTest, FallsSteadilyWithoutStepsOrACutOff) {
  // A response read from E1 must grow smoothly with time: E1 may never rise
  // with x nor stand still where a table would hold one value.
  double previous = EXPINT(run, 0.01);
  for (double x = 0.011; x < 12.0; x += 0.001) {
    const double e1 = EXPINT(run, x);
    ASSERT_LT(e1, previous) << x;
    ASSERT_GT(e1, 0.0) << x;
    previous = e1;
  }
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
