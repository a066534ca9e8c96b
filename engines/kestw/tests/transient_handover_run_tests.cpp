#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engines/kestw/tests/description_decks.h"
#include "engines/kestw/tests/report_tables.h"
#include "engines/kestw/tests/transient_decks.h"

using kestw_test::RatingCase;
using kestw_test::RunWithTransient;

namespace {

using Record = std::vector<std::string>;

std::vector<Record> CrLfRecords(const std::string& file) {
  std::vector<Record> records;
  std::istringstream lines(file);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(!line.empty() && line.back() == '\r') << "every record ends with CR LF";
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Record record;
    // A quoted text is one field, blanks and all.
    for (size_t at = line.find_first_not_of(' '); at != std::string::npos; at = line.find_first_not_of(' ', at)) {
      const size_t end = line[at] == '"' ? line.find('"', at + 1) + 1 : line.find(' ', at);
      record.push_back(line.substr(at, end - at));
      at = end;
    }
    records.push_back(record);
  }
  return records;
}

double Real(const Record& record, size_t field) { return std::stod(record.at(field - 1)); }

RatingCase OneCable() {
  RatingCase c;
  c.cables = {{1, 'A', 0.0, 1.0}};
  return c;
}

TEST(KestwTransientBase, ABuriedSingleCoreCableGetsItsLadder) {
  auto run = RunWithTransient({OneCable()});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  const auto records = CrLfRecords(run.File("BASEF.DAT"));
  ASSERT_EQ(records.size(), 10u) << run.File("BASEF.DAT");
  EXPECT_EQ(records[0], Record{"1"});
  EXPECT_EQ(records[1].at(0), "2");
  EXPECT_DOUBLE_EQ(Real(records[1], 3), 20.0);
  EXPECT_EQ(records[2], Record{"1"}) << "one group";
  EXPECT_EQ(records[3].size(), 6u);
  const Record& cable = records[4];
  EXPECT_EQ(cable.at(1), "\"A  \"") << "quoted phase";
  EXPECT_NEAR(Real(cable, 4), 90.0, 0.05);
  EXPECT_EQ(records[5], Record{"1"});
  EXPECT_DOUBLE_EQ(Real(records[6], 1), 1.0);
  const Record& ladder = records[8];
  ASSERT_EQ(ladder.size(), 16u);
  EXPECT_EQ(ladder[0], "1");
  // By hand: 240 mm2 copper (3.45e6) and XLPE (2.4e6) from 18.5 to 37 mm split at
  // their geometric mean; the polyethylene jacket 37..45 mm (2.4e6) shares the
  // screen node by its Van Wormer factor.
  EXPECT_NEAR(Real(ladder, 9), 1131.97, 0.05);
  EXPECT_NEAR(Real(ladder, 10), 949.09, 0.05);
  EXPECT_NEAR(Real(ladder, 11), 682.32 + 578.03, 0.05);
  EXPECT_EQ(Real(ladder, 12), 0.0) << "no serving: T3 is 0, so is C4";
  EXPECT_DOUBLE_EQ(Real(ladder, 13), 0.045);
  EXPECT_DOUBLE_EQ(Real(ladder, 15), 1.0);
  EXPECT_EQ(records[9], Record{});

  // Self-contained oil-filled insulation (2.0e6): the oil channel and its spiral join C1.
  RatingCase oil = OneCable();
  oil.designFlags = {{6, 2}};
  auto oilRun = RunWithTransient({oil});
  ASSERT_EQ(oilRun.exitStatus, 0) << oilRun.standardOutput;
  EXPECT_NEAR(Real(CrLfRecords(oilRun.File("BASEF.DAT")).at(8), 9), 1474.25, 0.05) << oilRun.File("BASEF.DAT");
}

TEST(KestwTransientBase, AnArmouredCablesOuterNodeTakesTheJacketsOuterShareTheWiresAndTheServing) {
  kestw_test::DescribedCase c;
  c.control = {{14, 2}};
  c.types.front() = kestw_test::ArmourWiredType();
  velcor::testing::ProgramRequest request;
  request.program = "kestw";
  request.inputFiles = kestw_test::DescribedDeck({c});
  request.inputFiles["D10P.TXT"] = "2\r\n2.0\r\n0.0,0.0\r\nDAILY     \r\n";
  auto run = velcor::testing::RunProgram(request);
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  const auto records = CrLfRecords(run.File("BASEF.DAT"));
  ASSERT_EQ(records.size(), 10u) << run.File("BASEF.DAT");
  const Record& ladder = records[8];
  const double F1 = 1.0 + Real(ladder, 3), F2 = F1 + Real(ladder, 4);
  EXPECT_GT(Real(ladder, 8), 1e-4) << "the serving's T3";
  // By hand: the jacket's outer Van Wormer share 658.51 of 1236.53 J/(K.m) stays
  // under the armour; the wires (2.19911e-4 m2 of copper, 3.45e6) and the serving
  // (49..55 mm, 2.4e6) lie outside it.
  EXPECT_NEAR(Real(ladder, 12), 658.51 / F1 + (758.69 + 1176.21) / F2, 0.05) << run.File("BASEF.DAT");
  EXPECT_DOUBLE_EQ(Real(ladder, 13), 0.055);
}

TEST(KestwTransientBase, ThreeCablesTouchingInOneDuctShareTheDuctAir) {
  RatingCase c;
  c.cables = {{1, 'A', 0.0, 1.0}, {1, 'B', 0.045, 1.0}, {1, 'C', 0.0225, 1.039}};
  c.designFlags = {{4, 3}, {22, 2}, {23, 7}};
  c.ductInner = 0.15, c.ductOuter = 0.16;
  auto ducted = RunWithTransient({c, OneCable()});
  ASSERT_EQ(ducted.exitStatus, 0) << ducted.standardOutput;
  const auto records = CrLfRecords(ducted.File("BASEF.DAT"));
  ASSERT_EQ(records.size(), 1u + 3u + 3u + 3u + 3u + 1u + (6u + 3u)) << ducted.File("BASEF.DAT");
  const Record& ladder = records[10];
  const Record& single = records[records.size() - 2];
  EXPECT_EQ(ladder[0], "3");
  EXPECT_NEAR(Real(ladder, 7), Real(single, 7) / 3.0, 1e-6) << "T2 shared by the three";
  EXPECT_GT(Real(ladder, 8), 0.0) << "the duct air resistance";
  // Half the air round three touching cables (4.6225 De^2), the PVC duct wall's
  // inner share and the three jackets' outer shares.
  EXPECT_NEAR(Real(ladder, 12), 6.708 + 2025.015 + 1975.510, 0.05);
  EXPECT_DOUBLE_EQ(Real(ladder, 13), 0.15) << "the ladder closes at the duct";
}

TEST(KestwTransientBase, CasesInAirAndDryOutPassesWriteTheirMarkersOnly) {
  RatingCase air = OneCable();
  air.controlItems = {{5, 1}, {6, 1}};
  air.designFlags = {{22, 1}};
  auto inAir = RunWithTransient({air});
  ASSERT_EQ(inAir.exitStatus, 0) << inAir.standardOutput;
  const auto records = CrLfRecords(inAir.File("BASEF.DAT"));
  ASSERT_EQ(records.size(), 4u) << inAir.File("BASEF.DAT");
  EXPECT_EQ(records[2], Record{"-2"});
  EXPECT_DOUBLE_EQ(Real(records[3], 1), -2.0);

  RatingCase drying = OneCable();
  drying.migration = 1;
  drying.criticalTemperature = 50.0;
  auto dried = RunWithTransient({drying});
  ASSERT_EQ(dried.exitStatus, 0) << dried.standardOutput;
  EXPECT_EQ(CrLfRecords(dried.File("BASEF.DAT")).size(), 1u) << dried.File("BASEF.DAT");

  // The cyclic rating needs the ladder whatever the pass.
  drying.controlItems = {{12, 2}};
  auto driedCyclic = RunWithTransient({drying});
  ASSERT_EQ(driedCyclic.exitStatus, 0) << driedCyclic.standardOutput;
  const auto cyclicRecords = CrLfRecords(driedCyclic.File("BASEF.DAT"));
  ASSERT_GE(cyclicRecords.size(), 10u) << driedCyclic.File("BASEF.DAT");
  EXPECT_EQ(cyclicRecords[8].size(), 16u) << "the cable's ladder";
}

// Two ducts of three lead-sheathed single cores touching (cables 1-3 and 4-6).
RatingCase TwoDuctedCircuits() {
  RatingCase c;
  c.leadSheath = true;
  c.cables = {{1, 'A', 0.0, 1.0}, {1, 'B', 0.049, 1.0}, {1, 'C', 0.0245, 1.0424},
              {2, 'A', 0.5, 1.0}, {2, 'B', 0.549, 1.0}, {2, 'C', 0.5245, 1.0424}};
  c.designFlags = {{4, 3}, {22, 2}, {23, 7}};
  c.ductInner = 0.15, c.ductOuter = 0.16;
  return c;
}

TEST(KestwTransientBase, WithTheNetworkSolvedAGroupInADuctIsWrittenOnceByItsFirstCable) {
  const struct {
    int network;
    std::vector<double> x;  // of the cables written, in order
  } variants[] = {{0, {0.0, 0.049, 0.0245, 0.5, 0.549, 0.5245}}, {1, {0.0, 0.5}}};
  for (const auto& v : variants) {
    SCOPED_TRACE(v.network);
    RatingCase c = TwoDuctedCircuits();
    c.controlItems = {{13, v.network}};
    auto run = RunWithTransient({c});
    ASSERT_EQ(run.exitStatus, 0) << run.standardOutput << run.File("SSTATE.TAB");
    const auto records = CrLfRecords(run.File("BASEF.DAT"));
    const size_t n = v.x.size();
    ASSERT_EQ(records.size(), 1u + 3u + n + 3u + n + 1u) << run.File("BASEF.DAT");
    EXPECT_EQ(records[2], Record{"6"}) << "the groups are still those of all cables";
    for (size_t k = 0; k < n; ++k) {
      EXPECT_EQ(records[4 + k].at(7), v.x[k] < 0.25 ? "1" : "2") << "circuit of record " << k;
      EXPECT_DOUBLE_EQ(Real(records[4 + n + 3 + k], 14), v.x[k]) << "ladder " << k;
    }
    const auto table = CrLfRecords(run.File("RESTNCE.DAT"));
    EXPECT_EQ(table.size(), 1u + 50u * n);
  }
}

TEST(KestwTransientBase, TheHeatSourceGroupCarriesTheSourcesCodeAndHeat) {
  // Surface temperature 50 deg C (kinds 1, 3, 5) over T = ln(u + sqrt(u^2 - 1)) / 2 pi,
  // u = 2 x 1.5 / 0.2, in soil of 1 K.m/W at 20 deg C; or a heat of 50 W/m (kinds 2, 4, 6).
  const double fromTemperature = 30.0 / (std::log(15.0 + std::sqrt(224.0)) / 6.2832);
  const struct {
    int kind, code;
    double heat;
  } kinds[] = {{0, 0, 0.0},  {1, 1, fromTemperature}, {2, 2, 50.0},
               {3, 1, fromTemperature}, {4, 2, 50.0}, {5, 1, fromTemperature}, {6, 2, 50.0}};
  std::vector<RatingCase> cases;
  for (const auto& k : kinds) {
    RatingCase c = OneCable();
    c.controlItems = {{1, 1}, {9, k.kind}, {16, 1}};
    c.heatSource = "1.0,1.5,0.2,50.0";
    cases.push_back(c);
  }
  auto run = RunWithTransient(cases);
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  const auto records = CrLfRecords(run.File("BASEF.DAT"));
  const size_t block = 9;  // records of a case with one cable
  ASSERT_EQ(records.size(), 1u + block * std::size(kinds)) << run.File("BASEF.DAT");
  for (size_t k = 0; k < std::size(kinds); ++k) {
    SCOPED_TRACE(kinds[k].kind);
    const Record& source = records[1 + block * k + 2];
    ASSERT_EQ(source.size(), 6u);
    EXPECT_DOUBLE_EQ(Real(source, 1), 50.0) << "SPT as given";
    EXPECT_EQ(source[1], std::to_string(kinds[k].code));
    EXPECT_DOUBLE_EQ(Real(source, 3), 0.2);
    EXPECT_NEAR(Real(source, 4), kinds[k].heat, 0.01);
    EXPECT_DOUBLE_EQ(Real(source, 5), 1.0);
    EXPECT_DOUBLE_EQ(Real(source, 6), 1.5);
  }
  // The echo names what SPT is only for kinds 1 and 2.
  const std::string& report = run.File("SSTATE.TAB");
  const auto count = [&report](const std::string& text) {
    size_t n = 0;
    for (size_t at = report.find(text); at != std::string::npos; at = report.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("EXTERNAL HEAT SOURCE DATA"), 6u) << report;
  EXPECT_EQ(count("SURFACE TEMPERATURE OF HEAT SOURCE   (DEG C),SPT   =         50.0"), 1u);
  EXPECT_EQ(count("HEAT GENERATED BY HEAT SOURCE        (W/M)  ,SPT  =         50.0"), 1u);
}

TEST(KestwTransientBase, WithoutATransientRunTheFilesStayEmpty) {
  RatingCase c = OneCable();
  velcor::testing::ProgramRequest request;
  request.program = "kestw";
  request.inputFiles = kestw_test::RatingDeck({c});
  auto run = velcor::testing::RunProgram(request);
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  EXPECT_EQ(run.File("BASEF.DAT"), "");
  EXPECT_EQ(run.File("RESTNCE.DAT"), "");
}

TEST(KestwResistanceTable, EveryCableGetsOneRowPerStepFromTheAmbient) {
  RatingCase plain = OneCable();
  RatingCase sheathed = OneCable();
  sheathed.leadSheath = true;
  sheathed.cables.push_back({1, 'B', 0.2, 1.0});
  RatingCase coarse = OneCable();
  coarse.temperatureStep = 30.0;
  auto run = RunWithTransient({plain, sheathed, coarse});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  const auto records = CrLfRecords(run.File("RESTNCE.DAT"));
  ASSERT_EQ(records.size(), (1u + 50u) + (1u + 2u * 50u) + (1u + 10u)) << run.File("RESTNCE.DAT");
  EXPECT_EQ(records[0], Record{"50"});
  EXPECT_DOUBLE_EQ(Real(records[1], 1), 20.0);
  EXPECT_DOUBLE_EQ(Real(records[50], 1), 265.0);
  for (size_t row = 1; row <= 50; ++row) {
    EXPECT_EQ(Real(records[row], 3), 0.0) << "no screen, no lambda1";
    EXPECT_EQ(Real(records[row], 4), 0.0);
    if (row > 1) {
      EXPECT_GT(Real(records[row], 2), Real(records[row - 1], 2)) << "R rises with the temperature";
    }
  }
  const size_t second = 51;
  EXPECT_EQ(records[second], Record{"50"});
  EXPECT_GT(Real(records[second + 1], 3), 0.0) << "the lead sheath's lambda1";
  EXPECT_NE(Real(records[second + 1], 3), Real(records[second + 50], 3)) << "lambda1 follows the temperature";
  const size_t third = second + 1 + 100;
  EXPECT_EQ(records[third], Record{"10"});
  EXPECT_DOUBLE_EQ(Real(records[third + 10], 1), 20.0 + 9 * 30.0);
}

// The transient engine takes at most 500 rows. A conductor computed at 1e36
// degC made the row count overflow an int; a finer step wrote rows until the
// disk was full. Such a table is refused before any of it is written.
TEST(KestwResistanceTable, ATableOfMoreRowsThanTheTransientEngineTakesIsRefusedBeforeItIsWritten) {
  RatingCase fineStep = OneCable();
  fineStep.cables[0].limit = 2000.0;
  fineStep.temperatureStep = 1.0;
  RatingCase runaway = OneCable();  // 3000 A heats the conductor without bound
  runaway.mode = 3;
  runaway.cables[0].limit = 3000.0;
  const struct {
    const char* what;
    RatingCase deck;
    const char* message;
  } cases[] = {
      {"2000 rows", fineStep, "RESTNCE.DAT: STEPS OF 1 DEG C TO THE HOTTEST CONDUCTOR'S "},
      {"a conductor beyond any count", runaway, "RESTNCE.DAT: STEPS OF 5 DEG C TO THE HOTTEST CONDUCTOR'S "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto run = RunWithTransient({c.deck});
    EXPECT_EQ(run.exitStatus, 21002 & 0xFF) << run.standardOutput;
    EXPECT_NE(run.standardOutput.find(std::string("ERROR! ") + c.message), std::string::npos) << run.standardOutput;
    EXPECT_NE(run.standardOutput.find(" DEG C ARE MORE THAN 500 ROWS"), std::string::npos) << run.standardOutput;
    EXPECT_EQ(run.HasFile("RESTNCE.DAT") ? run.File("RESTNCE.DAT") : "", "");
  }
}

TEST(KestwResistanceTable, WithTheNetworkSolvedEveryRowTakesTheNetworksFactors) {
  RatingCase c = TwoDuctedCircuits();
  c.controlItems = {{13, 1}};
  auto run = RunWithTransient({c});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  const auto losses = kestw_test::TableRows(run.File("SSTATE.TAB"), "SHIELD    PIPE        (W/M)");
  ASSERT_EQ(losses.size(), 6u) << run.File("SSTATE.TAB");
  const auto table = CrLfRecords(run.File("RESTNCE.DAT"));
  ASSERT_EQ(table.size(), 1u + 2u * 50u);
  // The row at the solution's 90 deg C has the solution's temperatures, so the
  // network's factor there is the solution's Ws/Wc (0.053; closed form 0.042).
  const size_t at90 = 1 + (90 - 20) / 5;
  for (size_t written = 0; written < 2; ++written) {
    SCOPED_TRACE(written);
    const auto& cable = losses[3 * written];
    const Record& row = table[at90 + 50 * written];
    ASSERT_DOUBLE_EQ(Real(row, 1), 90.0);
    EXPECT_NEAR(Real(row, 3), cable[2] / cable[1], 0.02 * cable[2] / cable[1]);
    EXPECT_GT(Real(table[1 + 50 * written], 3), Real(row, 3)) << "the cooler sheath conducts better";
  }
}

TEST(KestwResistanceTable, TheCasesLaterResultsAreThoseOfTheSolution) {
  // Single-point bonded: the XML report carries the network's standing voltages.
  const double h = 0.049 * std::sqrt(3.0) / 2;
  for (int network : {0, 1}) {
    SCOPED_TRACE(network);
    RatingCase c;
    c.leadSheath = true;
    c.cables = {{1, 'A', -0.0245, 1.0}, {1, 'B', 0.0245, 1.0}, {1, 'C', 0.0, 1.0 - h}};
    c.controlItems = {{1, 99}, {13, network}};
    c.designFlags = {{13, 3}};
    auto withTable = RunWithTransient({c});
    auto withoutTable = RunWithTransient({c}, 0);
    ASSERT_EQ(withTable.exitStatus, 0) << withTable.standardOutput;
    ASSERT_EQ(withoutTable.exitStatus, 0) << withoutTable.standardOutput;
    ASSERT_EQ(CrLfRecords(withTable.File("RESTNCE.DAT")).size(), 1u + 3u * 50u);
    EXPECT_NE(withTable.File("XMLREPORT_KEST.TXT").find("VOLT_INDUCED"), std::string::npos);
    EXPECT_EQ(withTable.File("XMLREPORT_KEST.TXT"), withoutTable.File("XMLREPORT_KEST.TXT"));
    EXPECT_EQ(withTable.File("SSTATE.TAB"), withoutTable.File("SSTATE.TAB"));
  }
}

// The report's value after a label, read as a number.
double ValueAfter(const std::string& report, const std::string& label) {
  const size_t at = report.find(label);
  return at == std::string::npos ? -1.0 : std::stod(report.substr(at + label.size()));
}

TEST(KestwCyclicRating, TheHottestCableGetsItsFactorAndCyclicCurrent) {
  RatingCase c = OneCable();
  c.controlItems = {{12, 2}};
  c.designFlags = {{30, 2}};
  const std::string curves =
      "DAILY     Daily curve\r\n1\r\n4\r\n0.5,8.0\r\n1.0,2.0\r\n0.8,6.0\r\n0.6,8.0\r\n0\r\n\r\n";
  auto run = RunWithTransient({c}, 2, curves);
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  const std::string& report = run.File("SSTATE.TAB");
  const double M = ValueAfter(report, "  FACTOR M FOR CYCLIC LOADING= ");
  EXPECT_GT(M, 1.05) << report;
  EXPECT_LT(M, 1.4);
  const double cyclic = ValueAfter(report, "  CORRESPONDING CYCLIC CURRENT= ");
  const auto ladder = CrLfRecords(run.File("BASEF.DAT"))[4];
  // M is printed to two decimals.
  EXPECT_NEAR(cyclic, M * Real(ladder, 3), 0.005 * Real(ladder, 3) + 1.0) << "M times the steady ampacity";
  EXPECT_GT(ValueAfter(report, "  FACTOR M FOR CYCLIC LOADING WITH DRYING OUT= "), 0.0) << "the deck's dry soil";
  EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n");
}

// Equal loading with mixed limits on one daily curve: a deep 90 degC cable (the hottest by its
// place) beside a shallow 70 degC one, which is at its limit and rates both. Its factor (its
// depth, its thermal resistances) multiplies its rating, whichever row it takes; the factor took
// the first row's values, and the rows in the other order moved the cyclic current. With one
// limit the deep cable rates both and takes a factor of its own.
TEST(KestwCyclicRating, WithMixedLimitsTheCableAtItsLimitTakesTheFactor) {
  const std::string curves =
      "DAILY     Daily curve\r\n1\r\n4\r\n0.5,8.0\r\n1.0,2.0\r\n0.8,6.0\r\n0.6,8.0\r\n0\r\n\r\n";
  std::map<double, double> factors;  // M by the shallow cable's limit
  for (const double shallowLimit : {70.0, 90.0}) {
    std::vector<double> cyclicCurrents;
    for (const bool shallowFirst : {false, true}) {
      SCOPED_TRACE(std::to_string(shallowLimit) + (shallowFirst ? ", shallow cable first" : ", deep cable first"));
      RatingCase c;
      c.cables = {{1, 'A', -0.3, 1.6, 90.0}, {2, 'A', 0.3, 0.8, shallowLimit}};
      if (shallowFirst) std::swap(c.cables[0], c.cables[1]);
      const size_t shallow = shallowFirst ? 0 : 1;
      c.controlItems = {{12, 2}};
      c.designFlags = {{30, 2}};
      auto run = RunWithTransient({c}, 2, curves, {"DAILY", "DAILY"});
      ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
      const std::string& report = run.File("SSTATE.TAB");
      const double M = ValueAfter(report, "  FACTOR M FOR CYCLIC LOADING= ");
      const double cyclic = ValueAfter(report, "  CORRESPONDING CYCLIC CURRENT= ");
      const auto ratings = kestw_test::TableRows(report, "(DEG C)     (A)");
      ASSERT_EQ(ratings.size(), 2u) << report;
      const size_t limiting = shallowLimit == 70.0 ? shallow : 1 - shallow;
      EXPECT_NEAR(ratings[limiting][1], c.cables[limiting].limit, 0.05) << "the rating cable at its limit";
      EXPECT_GT(M, 1.05) << report;
      EXPECT_NEAR(cyclic, M * ratings[limiting][2], 0.005 * cyclic + 1.0) << report;
      factors[shallowLimit] = M;
      cyclicCurrents.push_back(cyclic);
    }
    EXPECT_EQ(cyclicCurrents[0], cyclicCurrents[1]) << "the rows in either order";
  }
  EXPECT_NE(factors[70.0], factors[90.0]) << "each rating cable's own factor";
}

// A cable on a daily curve beside one under a flat load: the factor is that of identical cables
// loaded alike, and M = 1.18 gave the cycling cable the gain of both cycling, 5 % above IEC
// 60853-1 with its neighbour's heat held steady. Such a group is refused as cables of several
// types are, with the report's line; on one curve both are rated.
TEST(KestwCyclicRating, CablesOnDifferentLoadCurvesAreRefusedAsNotIdentical) {
  const std::string curves =
      "DAILY     Daily curve\r\n1\r\n4\r\n0.5,8.0\r\n1.0,2.0\r\n0.8,6.0\r\n0.6,8.0\r\n0\r\n"
      "FLAT      Flat curve\r\n1\r\n1\r\n1.0,24.0\r\n0\r\n\r\n";
  for (const char* second : {"FLAT", "DAILY"}) {
    SCOPED_TRACE(second);
    RatingCase c;
    c.cables = {{1, 'A', -0.3, 1.6, 90.0}, {2, 'A', 0.3, 0.8, 70.0}};
    c.controlItems = {{12, 2}};
    c.designFlags = {{30, 2}};
    auto run = RunWithTransient({c}, 2, curves, {"DAILY", second});
    ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
    const std::string& report = run.File("SSTATE.TAB");
    const bool refused = std::string(second) == "FLAT";
    EXPECT_EQ(report.find("CYCLIC LOADING FOR IDENTICAL CABLES ONLY") != std::string::npos, refused) << report;
    EXPECT_EQ(report.find("FACTOR M FOR CYCLIC LOADING") == std::string::npos, refused) << report;
  }
}

// Moisture migration off, a dry soil resistivity and a critical temperature
// of 30 degC on 20 degC soil: the cycle dries the soil, and the rating with
// drying out, against the moist soil's steady ampacity, is below the plain one.
TEST(KestwCyclicRating, DryingOutNeverRaisesTheCyclicCurrent) {
  RatingCase c = OneCable();
  c.controlItems = {{12, 2}};
  c.designFlags = {{30, 2}};
  c.criticalTemperature = 30.0;
  const std::string curves =
      "DAILY     Daily curve\r\n1\r\n4\r\n0.5,8.0\r\n1.0,2.0\r\n0.8,6.0\r\n0.6,8.0\r\n0\r\n\r\n";
  auto run = RunWithTransient({c}, 2, curves);
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  const std::string& report = run.File("SSTATE.TAB");
  const std::string currentLabel = "  CORRESPONDING CYCLIC CURRENT= ";
  const double cyclic = ValueAfter(report, currentLabel);
  const size_t dryLine = report.find("  FACTOR M FOR CYCLIC LOADING WITH DRYING OUT= ");
  ASSERT_NE(dryLine, std::string::npos) << report;
  const double dried = ValueAfter(report.substr(dryLine), currentLabel);
  EXPECT_GT(dried, 0.0) << report;
  EXPECT_LT(dried, cyclic) << report;
}

TEST(KestwCyclicRating, AMissingLoadCurveIsReportedAndMStaysOne) {
  RatingCase c = OneCable();
  c.controlItems = {{12, 2}};
  c.designFlags = {{30, 2}};
  auto run = RunWithTransient({c}, 2, "OTHER     Other curve\r\n1\r\n1\r\n1.0,24.0\r\n0\r\n\r\n");
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  const std::string& report = run.File("SSTATE.TAB");
  EXPECT_NE(report.find("LOAD CURVE DAILY NOT FOUND IN D9P.TXT"), std::string::npos) << report;
  EXPECT_DOUBLE_EQ(ValueAfter(report, "  FACTOR M FOR CYCLIC LOADING= "), 1.0);
  EXPECT_EQ(run.standardOutput.find("M-FACTOR"), std::string::npos);
  EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n");
}

TEST(KestwCyclicRating, AGroupWithoutADailyCurveReportsThatMCannotBeComputed) {
  RatingCase c;
  c.cables = {{1, 'A', -0.3, 1.0}, {2, 'A', 0.3, 1.0}};
  c.controlItems = {{12, 2}};
  auto run = RunWithTransient({c});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  const std::string& report = run.File("SSTATE.TAB");
  EXPECT_NE(report.find("\r\n   M-FACTOR CANNOT BE COMPUTED\r\n"), std::string::npos) << report;
  EXPECT_LT(report.find("M-FACTOR CANNOT"), report.find("FACTOR M FOR CYCLIC LOADING="));
  EXPECT_DOUBLE_EQ(ValueAfter(report, "  FACTOR M FOR CYCLIC LOADING= "), 1.0);
  EXPECT_EQ(run.standardOutput.find("M-FACTOR"), std::string::npos) << "the console keeps its ten lines";
  EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n");
}

TEST(KestwCyclicRating, TheRatedCablesTemperaturesAreThoseOfTheSolution) {
  // Two cables heating each other: a mode that lost the mutual heating or the
  // losses in the cyclic step's recomputation would report a cooler cable.
  for (int mode : {1, 2, 3}) {
    SCOPED_TRACE(mode);
    RatingCase plain;
    plain.mode = mode;
    plain.cables = {{1, 'A', -0.2, 1.0, mode == 3 ? 700.0 : 90.0}, {2, 'A', 0.2, 1.0, mode == 3 ? 800.0 : 90.0}};
    RatingCase cyclic = plain;
    cyclic.controlItems = {{12, 2}};
    cyclic.designFlags = {{30, 1}};
    auto steady = RunWithTransient({plain});
    auto rated = RunWithTransient({cyclic});
    ASSERT_EQ(rated.exitStatus, 0) << rated.standardOutput;
    const std::string& report = rated.File("SSTATE.TAB");
    ASSERT_NE(report.find("  FACTOR M FOR CYCLIC LOADING= "), std::string::npos) << report;
    const char* const temperatures = "SHIELD    PIPE OR JACKET     DUCT";
    const auto rows = kestw_test::TableRows(report, temperatures);
    ASSERT_EQ(rows.size(), 2u) << report;
    EXPECT_EQ(rows, kestw_test::TableRows(steady.File("SSTATE.TAB"), temperatures));
    EXPECT_GT(rows[1][1], rows[1][2]) << "conductor above sheath";
    EXPECT_EQ(rated.File("RESTNCE.DAT"), steady.File("RESTNCE.DAT"));
  }
}

TEST(KestwCaseEcho, TheInputEchoGivesTheCaseSettingsInTheRunsUnits) {
  RatingCase buried = OneCable();
  buried.controlItems = {{1, 1}};
  buried.migration = 1;
  buried.criticalTemperature = 60.0;
  buried.xb = 0.6, buried.yb = 0.5, buried.alb = 1.0;
  buried.designFlags = {{22, 3}};
  RatingCase air = OneCable();
  air.controlItems = {{1, 1}, {5, 1}, {6, 2}, {8, -1}};
  air.designFlags = {{22, 1}};
  const struct {
    const char* units;
    const char* solar;
    const char* depth;
  } variants[] = {
      {"M", "INTENSITY OF SOLAR RADIATION..........(W/M2) ,       500.00",
       "DEPTH OF CENTRE OF BACKFILL/DUCT BANK,  (M)     ,ALB   =         1.00"},
      {"I", "INTENSITY OF SOLAR RADIATION..........(W/FT2) ,        46.45",
       "DEPTH OF CENTRE OF BACKFILL/DUCT BANK,  (Ft)    ,ALB   =         3.28"},
  };
  for (const auto& v : variants) {
    SCOPED_TRACE(v.units);
    velcor::testing::ProgramRequest request;
    request.program = "kestw";
    request.inputFiles = kestw_test::RatingDeck({buried, air});
    request.inputFiles["SETTINGS.ASC"] = std::string(v.units) + ",COLOR,VGA,60\r\n";
    auto run = velcor::testing::RunProgram(request);
    ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
    const std::string& report = run.File("SSTATE.TAB");
    EXPECT_NE(report.find("\r\n\r\n\r\n          GENERAL INPUT DATA\r\n\r\n\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("          SELF CONTAINED CABLES IN THERMAL BACKFILL\r\n"), std::string::npos);
    EXPECT_NE(report.find("          MOISTURE MIGRATION (SOIL DRYOUT) CONSIDERED\r\n"), std::string::npos);
    EXPECT_NE(report.find(v.depth), std::string::npos) << report;
    EXPECT_NE(report.find(v.solar), std::string::npos) << report;
    EXPECT_NE(report.find("JACKET(CONDUIT) ABSORPTION COEFFICIENT..(PU) "), std::string::npos);
    EXPECT_EQ(report.find("GENERAL INPUT DATA", report.find("GENERAL INPUT DATA") + 1),
              report.rfind("GENERAL INPUT DATA")) << "once per case, not again on the dry-out pass";
  }
}


}  // namespace
