#include <gtest/gtest.h>

#include <cmath>

#include "engines/common/record_format.h"
#include "engines/lornw/load_scale_searches.h"
#include "engines/lornw/step_losses.h"
#include "engines/lornw/temperature_rows.h"
#include "engines/lornw/tests/transient_core_fixture.h"

using namespace engines::lornw;
using namespace engines::common;

namespace {
// 20 W/m in soil of 1 K.m/W: the steady external rise is rho/(2 pi) ln(4L/De) W.
const double kSteadyExternal = 20.0 * std::log(4.0 * 1.0 / 0.05) / (2.0 * M_PI);
}  // namespace

TEST_F(TransientCoreTest, AConstantLoadTendsToTheSteadyState) {
  SetUpCase(1, "A");
  const std::array<double, 4> late = At(40000.0);
  EXPECT_NEAR(late[3], 20.0 + kSteadyExternal, 0.01 * kSteadyExternal) << "external";
  EXPECT_NEAR(late[0] - late[3], 20.0 * 0.7, 0.01) << "conductor over surface: W (T1 + T2 + T3)";
  EXPECT_NEAR(late[2] - late[3], 20.0 * 0.1, 0.01) << "armour over surface: W T3";
  EXPECT_GT(late[0], late[1]);
  // The studied cable's own entry holds its rises after the sum.
  EXPECT_NEAR(run.CASE.MUTUAL_RISE[0], late[0] - 20.0, 1e-9);
  const std::array<double, 4> early = At(1.0);
  EXPECT_LT(early[0], late[0]);
  EXPECT_GT(early[0], 20.0);
}

TEST_F(TransientCoreTest, TimePointsAreCountedInTruncatedThousandthsOfAnHour) {
  EXPECT_EQ(ThousandthsOfHour(0.7), 699);
  EXPECT_EQ(ThousandthsOfHour(0.0019), 1);
  EXPECT_EQ(ThousandthsOfHour(2.0), 2000);

  SetUpCase(1, "A");
  core.toFile = 1;
  std::array<double, 4> result{};
  TRANSIENT_TEMPERATURE_RISE(run, 1.0, result, core, 1, 0.0019, 0.0019, 1.0);
  std::vector<TemperatureRow> rows = READ_TEMPERATURE_ROWS(1);
  ASSERT_EQ(rows.size(), 1u) << "tStart = tEnd is one time point";
  EXPECT_DOUBLE_EQ(rows[0].hours, 0.001);

  TRANSIENT_TEMPERATURE_RISE(run, 1.0, result, core, 1, 1.0, 3.0, 0.5);
  rows = READ_TEMPERATURE_ROWS(1);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_DOUBLE_EQ(rows[4].hours, 3.0);

  core.toFile = 0;
  result = {1.0, 2.0, 3.0, 4.0};
  TRANSIENT_TEMPERATURE_RISE(run, 1.0, result, core, 1, 5.0, 3.9, 1.0);
  EXPECT_EQ(result, (std::array<double, 4>{1.0, 2.0, 3.0, 4.0})) << "no time point leaves the result alone";
}

TEST_F(TransientCoreTest, OnlyStepsStartedBeforeTheEvaluatedTimeCount) {
  // Off for 10 hours, then on: at 5 hours nothing has been switched on.
  SetUpCase(1, "LATE", " 0\r\n",
            "LATE      Late start\r\n 2\r\n 1\r\n 0.0 10.\r\n 1\r\n 1.0 100.\r\n 2\r\n 1 2\r\n");
  run.CASE.INITIAL_SCALE_FACTOR[0] = 0.0;
  EXPECT_NEAR(At(5.0)[0], 20.0, 1e-9);
  EXPECT_GT(At(15.0)[0], 21.0);
}

TEST_F(TransientCoreTest, ALoadSwitchedOffLeavesNoRiseBehind) {
  // The losses follow the conductor temperature through the table; a step
  // must switch off exactly the loss it switched on.
  SetUpCase(3, "OFF", "table");
  const std::array<double, 4> on = At(100.0, 2);
  EXPECT_GT(on[0], 30.0);
  EXPECT_NEAR(At(40000.0, 2)[0], 20.0, 0.05);
}

TEST_F(TransientCoreTest, MutualHeatingOfNeighbours) {
  SetUpCase(3, "A");
  const double middle = At(1000.0, 2)[0];
  const double edge = At(1000.0, 1)[0];
  EXPECT_GT(middle, edge) << "the middle cable has two neighbours";
  EXPECT_GT(run.CASE.MUTUAL_RISE[1], 0.0) << "neighbour 2 heats cable 1";
}

TEST_F(TransientCoreTest, WithLoadScaleWeightZeroEveryCableUsesTheStepCurve) {
  SetUpCase(2, "NOWHERE");
  run.LOAD_SCALE_WEIGHT = 0.0;
  run.CASE.CORE_OPTION = 0;
  const double half = At(2000.0, 1, 0.5)[0];
  const double full = At(2000.0, 1, 1.0)[0];
  EXPECT_NEAR(full - 20.0, 4.0 * (half - 20.0), 1e-6) << "losses grow with the square of the scale";
}

TEST_F(TransientCoreTest, AZeroScaleFactorCarriesNoLoad) {
  SetUpCase(2, "A");
  run.CASE.LOAD_CURVE_ID[1] = "ZERO      ";
  const double alone = At(1000.0, 1)[0];
  SetUpCase(1, "A");
  EXPECT_NEAR(alone, At(1000.0, 1)[0], 1e-9);
}

using TransientCoreDeathTest = TransientCoreTest;

TEST_F(TransientCoreDeathTest, MissingCurvesEndTheRun) {
  SetUpCase(1, "NOWHERE");
  EXPECT_EXIT(At(1.0), ::testing::ExitedWithCode(20007 % 256), "");
  EXPECT_EQ(FileText(kWarningFile), "20007\r\n           1 NOWHERE   \r\n") << "the cable and its identifier";

  Open(unit::kWarnings, kWarningFile, OpenStatus::Recreated);
  SetUpCase(1, "A", " 0\r\n", "A         Constant\r\n 1\r\n 1\r\n 1.0 24.\r\n 1\r\n 1\r\n");
  run.LOAD_SCALE_WEIGHT = 0.0;
  EXPECT_EXIT(At(1.0), ::testing::ExitedWithCode(20006 % 256), "");
}

TEST_F(TransientCoreDeathTest, CallsTheCoreCannotAnswerEndTheRun) {
  SetUpCase(1, "A");
  std::array<double, 4> result{};
  EXPECT_EXIT(TRANSIENT_TEMPERATURE_RISE(run, 1.0, result, core, 1, 1.0, 2.0, 0.0009),
              ::testing::ExitedWithCode(20106 % 256), "");
  // Checked before it is converted: -1e16 h has no thousandths a long long holds.
  EXPECT_EXIT(TRANSIENT_TEMPERATURE_RISE(run, 1.0, result, core, 1, 1.0, 2.0, -1e16),
              ::testing::ExitedWithCode(20106 % 256), "");
  // A curve without a day after its preload day cannot be repeated.
  SetUpCase(1, "SHORT", " 0\r\n", "SHORT     No days\r\n 1\r\n 1\r\n 1.0 2.\r\n 0\r\n");
  EXPECT_EXIT(At(5.0), ::testing::ExitedWithCode(20107 % 256), "");
}

// Below the table its first row holds; above it the last two rows' line
// continues, whatever the search flags, so that a loss rises smoothly with its
// temperature. The passes read the same figures row by row from the last.
TEST_F(TransientCoreTest, AboveTheTableItsLastRowsLineContinues) {
  SetUpCase(1, "A", "table");
  At(1.0);
  struct Case {
    double theta;
    bool flags;
    double resistance;
  };
  for (const Case& c : {Case{10.0, false, 2.0e-5}, Case{70.0, false, 2.2e-5}, Case{120.0, false, 2.4e-5},
                        Case{170.0, false, 2.6e-5}, Case{170.0, true, 2.6e-5}}) {
    run.CASE.FIXED_CABLES_PRESENT = run.CASE.REPORTING_PASS = c.flags;
    EntryLoss loss;
    CONDUCTOR_PROPERTIES(run, 1, c.theta, loss);
    EXPECT_NEAR(loss.resistance, c.resistance, 1e-12) << c.theta;
  }
  // A falling factor stops at 0; rows of one temperature end the line.
  std::vector<ResistanceRow>& rows = run.RESISTANCE_TABLE[0];
  rows = {{20.0, 2.0e-5, 0.10, 0.0}, {60.0, 2.2e-5, 0.08, 0.0}, {120.0, 2.4e-5, 0.05, 0.0}};
  EntryLoss loss;
  CONDUCTOR_PROPERTIES(run, 1, 400.0, loss);
  EXPECT_EQ(loss.lambda1, 0.0);
  EXPECT_NEAR(loss.resistance, 2.4e-5 + 280.0 * 0.2e-5 / 60.0, 1e-12);

  for (const bool rising : {true, false}) {
    if (!rising) rows = {{20.0, 2.0e-5, 0.1, 0.0}, {120.0, 2.4e-5, 0.05, 0.0}, {70.0, 2.3e-5, 0.02, 0.0}};
    EntryLossAtTemperature lossAt(run, 1, 0.8, 1000.0, RisingTable(run, 1));
    EXPECT_EQ(RisingTable(run, 1) != nullptr, rising);
    for (const double theta : {90.0, 15.0, 20.0, 59.9, 60.0, 119.0, 120.0, 700.0, 61.0, 20.5}) {
      const EntryLoss expected = ENTRY_LOSS(run, 1, 0.8, 1000.0, theta), read = lossAt(theta);
      EXPECT_EQ(read.total, expected.total) << theta;
      EXPECT_EQ(read.resistance, expected.resistance) << theta;
    }
  }
}

TEST_F(TransientCoreTest, AHeatSourceDeliversItsLossOrWhatItsTemperatureDrives) {
  SetUpCase(1, "A");
  run.CASE.SizeEntries(2);
  run.THETA_AMB_BASE = 20.0;
  struct Case {
    int kind;
    double value, scaled, expected;
  };
  for (const Case& c : {Case{2, 30.0, 0.5, 15.0}, Case{1, 50.0, 1.0, 15.0}, Case{1, 50.0, 0.2, 0.0}}) {
    run.CASE.HEAT_SOURCE = {c.value, c.kind, 0.3, 2.0, 0.0, 1.0};
    const EntryLoss loss = ENTRY_LOSS(run, 2, c.scaled, 0.0, 60.0);
    EXPECT_DOUBLE_EQ(loss.total, c.expected) << c.kind << " " << c.scaled;
    EXPECT_EQ(loss.total, loss.conductor);
  }
}

TEST_F(TransientCoreTest, LaterCallsReportEveryTimePointInTheXmlReport) {
  SetUpCase(1, "A", "table");
  Open(unit::kXmlReport, kXmlReportFile, OpenStatus::Replaced);
  run.XML_FLAG = 1;
  At(10.0);
  const std::array<double, 4> second = At(10.0);
  const std::string xml = FileText(kXmlReportFile);
  EXPECT_NE(xml.find(" <THETA_COND> " + FormatFixed(second[0], 8, 2) + "  </THETA_COND>"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("<THETA_COND>"), xml.rfind("<THETA_COND>")) << "not on the first call";
  EXPECT_NE(xml.find(" <ITER_NUM>    1  </ITER_NUM>"), std::string::npos) << "the time step after the preload";
}

// The first pass takes every loss at its cable's target temperature; the
// passes after it settle on the temperatures the losses themselves give, so
// the answer no longer depends on that first guess, the neighbour's included.
TEST_F(TransientCoreTest, LossesSettleOnEachCablesOwnTemperatureWhateverTheFirstGuess) {
  SetUpCase(2, "A", "table");
  auto conductorAt1000 = [this](double neighbourTarget) {
    run.CASE.TARGET_TEMPERATURE[1] = neighbourTarget;
    const double conductor = At(1000.0)[0];
    EXPECT_TRUE(run.CASE.CORE_SETTLED);
    return conductor;
  };
  // A limit of 0 leaves the first pass alone: the neighbour's guess shows.
  const double firstPassCold = conductorAt1000(20.0), firstPassHot = conductorAt1000(100.0);
  EXPECT_GT(firstPassHot - firstPassCold, 0.1);

  run.LADDER_ITERATION_LIMIT = 50;
  run.LADDER_TOLERANCE = 1e-4;
  const double cold = conductorAt1000(20.0), hot = conductorAt1000(100.0);
  EXPECT_NEAR(cold, hot, 1e-3);
  run.CASE.TARGET_TEMPERATURE[0] = 100.0;
  EXPECT_NEAR(conductorAt1000(100.0), cold, 1e-3) << "nor the studied cable's own guess";
  // The settled losses follow the temperatures, which lie between the guesses.
  EXPECT_GT(cold, firstPassCold);
  EXPECT_LT(cold, firstPassHot + 1.0);
}

// A load that heats the conductor across the table's last row, where the
// first row's resistance used to take over and the passes swung for good,
// settles on the continued line: the answer of its own losses, whatever the
// first guess.
TEST_F(TransientCoreTest, ALoadAcrossTheTablesLastRowSettlesOnItsContinuedLine) {
  SetUpCase(1, "A", "table");
  run.CASE.TARGET_TEMPERATURE[0] = 20.0;
  const double riseAtFirstRow = At(1000.0)[0] - 20.0;
  const double scale = std::sqrt((110.0 - 20.0) / riseAtFirstRow);  // 110 degC at the first row's resistance
  run.LADDER_ITERATION_LIMIT = 50;
  run.LADDER_TOLERANCE = 1e-4;
  const double cold = At(1000.0, 1, scale)[0];
  EXPECT_TRUE(run.CASE.CORE_SETTLED);
  EXPECT_GT(cold, 125.0) << "the resistance rises with the temperature, beyond the table too";
  run.CASE.TARGET_TEMPERATURE[0] = 200.0;
  EXPECT_NEAR(At(1000.0, 1, scale)[0], cold, 1e-3);
}

// Losses that fall with the temperature steeply enough make the passes swing
// further each time: the secant through two passes settles them.
TEST_F(TransientCoreTest, PassesThatSwingAreSettledOnTheirSecant) {
  SetUpCase(1, "A", " 2\r\n 20. 2.0E-4 0.0 0.0\r\n 120. 2.0E-5 0.0 0.0\r\n");
  run.LADDER_ITERATION_LIMIT = 200;
  run.LADDER_TOLERANCE = 1e-4;
  const double cold = At(1000.0)[0];
  EXPECT_TRUE(run.CASE.CORE_SETTLED);
  run.CASE.TARGET_TEMPERATURE[0] = 20.0;
  EXPECT_NEAR(At(1000.0)[0], cold, 1e-3) << "the losses' own answer";
  // Without a second pass the first guess shows.
  run.LADDER_ITERATION_LIMIT = 0;
  EXPECT_GT(std::fabs(At(1000.0)[0] - cold), 1.0);
}

// Losses that rise faster with the temperature than the soil carries them
// away settle nowhere: the passes stop early with their last figure, which a
// search trial takes as it is and a reported figure refuses.
TEST_F(TransientCoreDeathTest, LossesThatRunAwaySettleNowhereAndAReportedFigureEndsTheRun) {
  SetUpCase(1, "A", " 2\r\n 20. 2.0E-5 0.0 0.0\r\n 120. 2.0E-4 0.0 0.0\r\n");
  run.LADDER_ITERATION_LIMIT = 2000;
  run.LADDER_TOLERANCE = 0.1;
  const double trial = At(1000.0)[0];
  EXPECT_FALSE(run.CASE.CORE_SETTLED);
  EXPECT_TRUE(std::isfinite(trial));
  EXPECT_GT(trial, 120.0);
  double asked = 1.0;
  EXPECT_EXIT(TABULATE_TEMPERATURE_BY_SCALE(run, asked, 1000.0, 1, 1.0, 0.0, 1),
              ::testing::ExitedWithCode(20109 % 256), "");
  EXPECT_EQ(FileText(kWarningFile), "20109\r\n");
}

// Passes that run out before they settle end a reported figure too.
TEST_F(TransientCoreDeathTest, PassesThatRunOutEndAReportedFigure) {
  SetUpCase(1, "A", "table");
  run.LADDER_ITERATION_LIMIT = 1;
  run.LADDER_TOLERANCE = 1e-9;
  At(1000.0);
  EXPECT_FALSE(run.CASE.CORE_SETTLED);
  double asked = 1.0;
  EXPECT_EXIT(TABULATE_TEMPERATURE_BY_SCALE(run, asked, 1000.0, 1, 1.0, 0.0, 1),
              ::testing::ExitedWithCode(20109 % 256), "");
}

// What the core keeps for a case (responses, histories, temperature sums and
// settled time points) gives every time point the answer it gets alone: in a
// history, for another studied cable of the same loads, and for other loads.
TEST_F(TransientCoreTest, KeptWorkGivesEachTimePointItsAnswerAlone) {
  run.LADDER_ITERATION_LIMIT = 2000;
  run.LADDER_TOLERANCE = 0.1;
  const auto alone = [this](double hours, int k, double scale) {
    SetUpCase(2, "OFF", "table");
    return At(hours, k, scale);
  };
  const std::array<double, 4> first = alone(150.0, 2, 1.0);
  SetUpCase(2, "OFF", "table");
  At(150.0, 1, 1.0);
  EXPECT_EQ(At(150.0, 2, 1.0), first) << "the neighbour's call settled the same losses";
  const std::array<double, 4> hotter = At(150.0, 2, 1.2);
  EXPECT_GT(hotter[0], first[0] + 1.0);
  EXPECT_EQ(hotter, alone(150.0, 2, 1.2));

  SetUpCase(2, "OFF", "table");
  core.toFile = 1;
  std::array<double, 4> unused{};
  TRANSIENT_TEMPERATURE_RISE(run, 1.0, unused, core, 1, 10.0, 130.0, 20.0);
  const std::vector<TemperatureRow> rows = READ_TEMPERATURE_ROWS(1);
  ASSERT_EQ(rows.size(), 7u);
  core.toFile = 0;
  for (const TemperatureRow& row : rows) EXPECT_NEAR(row.temperature, alone(row.hours, 1, 1.0)[0], 0.0005) << row.hours;
}
