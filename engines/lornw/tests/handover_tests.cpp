// The transient engine's readers on the hand-over files that the built
// steady-state engine writes for small decks: writer and reader checked
// against each other.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engines/common/list_read.h"
#include "engines/kestw/tests/transient_decks.h"
#include "engines/lornw/case_setup.h"
#include "engines/lornw/run_failures.h"
#include "engines/lornw/load_scale_searches.h"
#include "engines/lornw/soil_base_data.h"
#include "engines/lornw/temperature_rows.h"
#include "engines/lornw/tests/transient_test_folder.h"
#include "engines/lornw/thermal_ladder.h"
#include "engines/lornw/transient_temperature.h"

using namespace engines::lornw;
using kestw_test::RatingCase;

namespace {

std::vector<double> Numbers(const std::string& record) {
  std::istringstream in(record);
  std::vector<double> values;
  for (double v; in >> v;) values.push_back(v);
  return values;
}

std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> lines;
  std::istringstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

RatingCase BuriedCables(std::vector<double> xs) {
  RatingCase c;
  int number = 0;
  for (double x : xs) c.cables.push_back({++number, 'A', x, 1.0});
  return c;
}

}  // namespace

class HandoverTest : public TransientFolderTest {
 protected:
  // Runs kestw on the case, then reads its files as the transient engine
  // does: past the case count and the leading records of the first case.
  StudiedCable ReadAfterKestw(const RatingCase& c, int k = 1) {
    auto steady = kestw_test::RunWithTransient({c});
    EXPECT_EQ(steady.exitStatus, 0) << steady.standardOutput;
    baseData_ = steady.File("BASEF.DAT");
    resistances_ = steady.File("RESTNCE.DAT");
    OpenInput(unit::kBaseData, kBaseDataFile, baseData_);
    OpenInput(unit::kResistances, kResistancesFile, resistances_);
    Open(unit::kXmlReport, kXmlReportFile, engines::common::OpenStatus::Replaced);
    int cases = 0, cables = 0;
    engines::common::ReadList(unit::kBaseData, cases);
    SKIP_INPUT_RECORDS(run, unit::kBaseData, 1);
    engines::common::ReadList(unit::kBaseData, cables);
    SKIP_INPUT_RECORDS(run, unit::kBaseData, 1 + cables);
    return READ_SOIL_AND_BACKFILL(run, k, {});
  }
  // The record of cable j among the ladder records that follow the soil records.
  std::vector<double> LadderRecord(int j) {
    const auto lines = Lines(baseData_);
    const size_t cables = static_cast<size_t>(run.NCABLES);
    return Numbers(lines.at(4 + cables + 3 + static_cast<size_t>(j) - 1));
  }

  // Runs kestw on one buried cable and sets its case up as the transient
  // engine does, with the defaults that the deck writer gives the loss passes.
  void SetUpSteadyCase() {
    auto steady = kestw_test::RunWithTransient({BuriedCables({0.0})});
    ASSERT_EQ(steady.exitStatus, 0) << steady.standardOutput;
    baseData_ = steady.File("BASEF.DAT");
    folder_.Write(kLoadCurveFile, "1         Step load lasting 2000 hours\r\n 1\r\n 1\r\n 1.0 2000.\r\n 1\r\n 1\r\n");
    OpenInput(unit::kBaseData, kBaseDataFile, baseData_);
    OpenInput(unit::kResistances, kResistancesFile, steady.File("RESTNCE.DAT"));
    OpenInput(unit::kOptions, kOptionsFile, "1\r\n 90. 10.\r\n 1.0 1\r\nDAILY\r\n");
    OpenInput(unit::kTitles, kTitlesFile, "      1Section\r\nSTUDY\r\n");
    Open(unit::kReport, kReportFile, engines::common::OpenStatus::Replaced);
    Open(unit::kXmlReport, kXmlReportFile, engines::common::OpenStatus::Replaced);
    Open(unit::kTemperatureRows, kTemperatureRowsFile, engines::common::OpenStatus::Replaced);
    run.INITIAL_SCALE = 0.0;
    run.SCALE_STEP = 1.0;
    run.TOLERANCE = 0.05;
    run.MAX_ITERATIONS = 50;
    run.TIME_OFFSET = 50000.0;
    run.LADDER_ITERATION_LIMIT = 2000;
    run.LADDER_TOLERANCE = 0.1;
    engines::common::ReadList(unit::kBaseData, run.CASE_COUNT);
    run.CASE_INDEX = 1;
    READ_CASE_TITLES(run);
    ASSERT_TRUE(READ_TRANSIENT_CASE(run));
    READ_CONTINGENCY_HEAD(run);
  }
  // The rows of the conductor from start to end by step (hours, offset included).
  std::vector<TemperatureRow> ConductorRows(double scale, double start, double end, double step) {
    engines::common::RewindChannel(unit::kTemperatureRows);
    run.CASE.CORE_ARGUMENTS.toFile = 1;
    std::array<double, 4> unused{};
    TRANSIENT_TEMPERATURE_RISE(run, scale, unused, run.CASE.CORE_ARGUMENTS, 1, start, end, step);
    run.CASE.CORE_ARGUMENTS.toFile = 0;
    return READ_TEMPERATURE_ROWS(1);
  }

  std::string baseData_, resistances_;
};

TEST_F(HandoverTest, TheReaderTakesEveryFieldTheWriterWrites) {
  RatingCase c = BuriedCables({0.0, 0.2});
  c.rhos = 0.8;
  ReadAfterKestw(c, 2);
  ASSERT_EQ(run.NCABLES, 2);
  EXPECT_DOUBLE_EQ(run.RO_SOIL, 0.8);
  EXPECT_DOUBLE_EQ(run.THETA_AMB_BASE, 20.0);
  EXPECT_EQ(run.GEOM_FACT_BACK, 0.0) << "no backfill: 2 ALB with ALB 0";
  EXPECT_FALSE(run.BACKFILL_PRESENT);
  EXPECT_EQ(run.DIFFUSIVITY_SOIL, 6.0e-7);
  EXPECT_EQ(run.DIFFUSIVITY_BACK, 6.0e-7);
  for (int j = 1; j <= 2; ++j) {
    const std::vector<double> written = LadderRecord(j);
    ASSERT_EQ(written.size(), 16u);
    const CableBaseRecord& read = run.BaseCable(j);
    const std::vector<double> fields = {double(read.conductors), read.resistance, read.lambda1, read.lambda2,
                                        read.dielectricLoss, read.T[0], read.T[1], read.T[2], read.C[0], read.C[1],
                                        read.C[2], read.C[3], read.diameter, read.x, read.y, read.extraValue};
    for (size_t field = 0; field < 16; ++field)
      EXPECT_NEAR(fields[field], written[field], 1e-6 * std::fabs(written[field])) << "cable " << j << " field " << field + 1;
  }
  EXPECT_DOUBLE_EQ(run.BaseCable(2).x, 0.2);
  EXPECT_DOUBLE_EQ(run.BaseCable(2).diameter, 0.045);

  // RESTNCE.DAT: 50 rows of each cable, 5 degC apart from the ambient.
  EXPECT_EQ(run.RESISTANCE_ROWS, 50);
  EXPECT_DOUBLE_EQ(run.RESISTANCE_TEMPERATURE_STEP, 5.0);
  ASSERT_EQ(run.RESISTANCE_TABLE.size(), 2u);
  EXPECT_DOUBLE_EQ(run.RESISTANCE_TABLE[1][0].temperature, 20.0);
  EXPECT_DOUBLE_EQ(run.RESISTANCE_TABLE[1][49].temperature, 265.0);
  const auto lastRow = Numbers(Lines(resistances_).back());
  EXPECT_NEAR(run.RESISTANCE_TABLE[1][49].resistance, lastRow.at(1), 1e-12);
}

TEST_F(HandoverTest, ABackfillIsReadAsTheRadiusTheWriterGives) {
  RatingCase c = BuriedCables({0.0});
  c.xb = 0.6, c.yb = 0.4, c.alb = 1.1;
  c.rhob = 1.2;
  ReadAfterKestw(c);
  EXPECT_TRUE(run.BACKFILL_PRESENT);
  EXPECT_DOUBLE_EQ(run.RO_BACK, 1.2);
  EXPECT_DOUBLE_EQ(run.DEPTHCENTR_BACK, 1.1);
  EXPECT_DOUBLE_EQ(run.WIDTH_BACK * run.HEIGHT_BACK, 0.6 * 0.4) << "the sides in the order the writer keeps them";
  // 2 Lb / e^G: the equivalent radius of a 0.6 x 0.4 m block lies between half
  // its height and half its width.
  EXPECT_GT(run.GEOM_FACT_BACK, 0.2);
  EXPECT_LT(run.GEOM_FACT_BACK, 0.3);
  EXPECT_EQ(run.DIFFUSIVITY_SOIL, 5.0e-7);
  EXPECT_EQ(run.DIFFUSIVITY_BACK, 4.0e-7);
}

TEST_F(HandoverTest, TheLadderOfAWrittenCableReachesItsSteadyState) {
  for (bool leadSheath : {false, true}) {
    SCOPED_TRACE(leadSheath ? "lead sheath" : "no metallic layer");
    engines::common::CloseAllChannels();
    run.BASE_DATA_READ = false;
    RatingCase c = BuriedCables({0.0, 0.3});
    c.leadSheath = leadSheath;
    const StudiedCable cable = ReadAfterKestw(c);
    const CableBaseRecord& record = run.BaseCable(1);
    const ThermalLadder ladder = NETW(run, cable.G, cable.C, false);
    EXPECT_GE(ladder.NDEG, 2);
    // Per W/m of conductor loss: the insulation, then bedding and jacket
    // carrying the sheath and armour losses as well.
    const double internal = record.T[0] / record.conductors + (1.0 + record.lambda1) * record.T[1] +
                            (1.0 + record.lambda1 + record.lambda2) * record.T[2];
    double sum = 0.0;
    for (double residue : ladder.Tcond) sum += residue;
    EXPECT_NEAR(sum, internal, 1e-9 * internal);
    if (leadSheath) {
      EXPECT_GT(record.lambda1, 0.0);
    }
    LadderStepState state;
    EXPECT_NEAR(LADDER_STEP_RESPONSE(run, 1.0e7, ladder, 0.0, 1.0, state), 1.0, 1e-9);
  }
}

// The case set-up on what kestw writes: one buried cable whose step curve
// gives back, after the pre-load time, the temperature kestw computed.
TEST_F(HandoverTest, TheInitialSearchGivesBackTheSteadyStateTemperature) {
  SetUpSteadyCase();
  const double steadyConductor = run.CASE.CABLES[0].initialTemperatures[0];
  EXPECT_GT(steadyConductor, 40.0);
  FIND_INITIAL_LOAD_SCALES(run);
  EXPECT_EQ(FileText(kWarningFile), "") << "converged";

  // The temperature at the scale found, evaluated as the search did.
  OpenInput(unit::kBaseData, kBaseDataFile, baseData_);
  run.LOAD_SCALE_WEIGHT = 0.0;
  run.CASE.CORE_OPTION = 0;
  std::array<double, 4> result{};
  TRANSIENT_TEMPERATURE_RISE(run, run.CASE.INITIAL_SCALE_FACTOR[0], result, run.CASE.CORE_ARGUMENTS, 1,
                             run.TIME_OFFSET, run.TIME_OFFSET, 1.0);
  EXPECT_NEAR(result[0], steadyConductor, run.TOLERANCE);
  EXPECT_NEAR(run.CASE.INITIAL_SCALE_FACTOR[0], 1.0, 0.05) << "the current kestw rated";
}

// The cable stepped from cold to the current kestw rated: its resistance
// follows its temperature, so it levels off at kestw's conductor temperature,
// and under the constant load no temperature ever falls.
TEST_F(HandoverTest, ACableSteppedToItsRatingReachesTheSteadyStateTemperature) {
  SetUpSteadyCase();
  const double steadyConductor = run.CASE.CABLES[0].initialTemperatures[0];
  run.TIME_OFFSET = 0.0;  // no preload: the step comes on a cold cable
  run.LOAD_SCALE_WEIGHT = 0.0;
  run.CASE.CORE_OPTION = 0;
  const std::vector<TemperatureRow> rows = ConductorRows(1.0, 100.0, 20000.0, 100.0);
  ASSERT_EQ(rows.size(), 200u);
  EXPECT_NEAR(rows.back().temperature, steadyConductor, 1.0) << "the steady state kestw computed";
  // By the end of the first 2000-hour step most of the rise has come, and no
  // repeat of the step takes any of it back.
  EXPECT_GT(rows[19].temperature - run.AMBIENT_TEMPERATURE, 0.9 * (rows.back().temperature - run.AMBIENT_TEMPERATURE));
  for (size_t i = 1; i < rows.size(); ++i)
    ASSERT_GE(rows[i].temperature, rows[i - 1].temperature) << "at " << rows[i].hours << " h";
}

// An emergency current from a preload of 300 A: the scale the search finds
// puts the conductor at its target when the same history is evaluated again.
TEST_F(HandoverTest, AnEmergencyCurrentReachesItsTargetWhenItsHistoryIsRunAgain) {
  SetUpSteadyCase();
  TransientCaseState& c = run.CASE;
  const double baseCurrent = c.CABLES[0].baseCurrent;
  c.CORE_OPTION = 1;
  c.AFTER_SEARCH = true;
  c.INITIAL_SCALE_FACTOR[0] = 300.0 / baseCurrent;
  c.LOAD_CURVE_ID[0] = "1         ";
  const double time = run.TIME_OFFSET + 6.0;
  double scale = 0.0, attained = 0.0;
  ASSERT_EQ(SEARCH_TARGET_TEMPERATURE(run, scale, 1.0, 1, time, 80.0, run.MAX_ITERATIONS, run.TOLERANCE,
                                      run.SCALE_STEP, 1, attained),
            search_status::kConverged);
  EXPECT_NEAR(attained, 80.0, run.TOLERANCE);
  EXPECT_GT(scale, 1.0) << "six hours at more than the steady rating";
  const std::vector<TemperatureRow> rows = ConductorRows(scale, run.TIME_OFFSET, time, 1.0);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_NEAR(rows.back().temperature, 80.0, 0.2);
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_GT(rows[i].temperature, rows[i - 1].temperature);
}
