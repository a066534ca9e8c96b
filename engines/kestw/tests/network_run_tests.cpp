#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engines/kestw/tests/description_run.h"
#include "engines/kestw/tests/rating_run.h"
#include "engines/kestw/tests/report_tables.h"
#include "testing/program_run.h"

using kestw_test::RatingCase;
using kestw_test::RunRating;
using kestw_test::TableRows;

namespace {

// Ws / Wc of each cable from the losses table of the report.
std::vector<double> SheathLossRatios(const std::string& report) {
  std::vector<double> ratios;
  for (const auto& row : TableRows(report, "SHIELD    PIPE        (W/M)")) ratios.push_back(row[2] / row[1]);
  return ratios;
}

RatingCase Trefoil() {
  const double h = 0.049 * std::sqrt(3.0) / 2;
  RatingCase deck;
  deck.leadSheath = true;
  deck.cables = {{1, 'A', -0.0245, 1.0}, {1, 'B', 0.0245, 1.0}, {1, 'C', 0.0, 1.0 - h}};
  return deck;
}

RatingCase Flat() {
  RatingCase deck;
  deck.leadSheath = true;
  deck.cables = {{1, 'A', -0.2, 1.0}, {1, 'B', 0.0, 1.0}, {1, 'C', 0.2, 1.0}};
  return deck;
}

}  // namespace

TEST(KestwNetwork, ASolidlyBondedTrefoilConvergesNearTheClosedForm) {
  RatingCase closedForm = Trefoil();
  RatingCase network = Trefoil();
  network.controlItems = {{13, 1}};
  auto closed = RunRating({closedForm});
  auto solved = RunRating({network});
  ASSERT_EQ(solved.exitStatus, 0) << solved.standardOutput << solved.standardError;
  const std::string& report = solved.File("SSTATE.TAB");
  EXPECT_NE(report.find("CONVERGED"), std::string::npos) << report;
  const auto expected = SheathLossRatios(closed.File("SSTATE.TAB"));
  const auto ratios = SheathLossRatios(report);
  ASSERT_EQ(ratios.size(), 3u) << report;
  ASSERT_EQ(expected.size(), 3u);
  // The network adds the eddy currents and a sheath loop of its own geometry:
  // 0.0547 against the closed form's 0.0419 for the outer cables.
  EXPECT_EQ(ratios[0], ratios[1]);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_GT(ratios[i], 1.1 * expected[i]) << "cable " << i + 1;
    EXPECT_LT(ratios[i], 1.5 * expected[i]) << "cable " << i + 1;
  }
}

TEST(KestwNetwork, CopperArmourWiresWithoutASheathTakeTheWholeScreenLossAsTheNetworkDoes) {
  // A solidly bonded trefoil whose only metal over the cores is 70 copper wires
  // of 2 mm: they are the screen, so all of its loss is armour loss (lambda2).
  std::vector<double> shield, armour;
  for (int network : {0, 1}) {
    kestw_test::DescribedCase c;
    c.control = {{13, network}};
    c.types.front() = kestw_test::ArmourWiredType();
    c.cables = {{1, -0.0275, 1.0, 1, 'A'}, {1, 0.0275, 1.0, 1, 'B'}, {1, 0.0, 0.95237, 1, 'C'}};
    auto run = kestw_test::RunDescribed({c});
    ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
    const auto losses = TableRows(run.File("SSTATE.TAB"), "SHIELD    PIPE        (W/M)");
    ASSERT_EQ(losses.size(), 3u) << run.File("SSTATE.TAB");
    shield.push_back(losses[0][2]);
    armour.push_back(losses[0][3]);
  }
  EXPECT_EQ(shield[0], 0.0) << "closed form";
  EXPECT_EQ(shield[1], 0.0) << "network";
  EXPECT_NEAR(armour[0], armour[1], 0.05 * armour[1]);
}

// Two trefoils of armoured single-core cables 0.6 m apart, mirror images of
// each other, with the network solved; the second circuit's cables at the
// given fraction. The reference, cable 2, lies nearest the other circuit.
kestw_test::DescribedCase ArmouredCircuits(int mode, double secondFraction) {
  kestw_test::DescribedCase c;
  c.control = {{1, 99}, {3, mode}, {13, 1}};  // with the XML report, for currents to 0.1 A
  c.types.front() = kestw_test::ArmourWiredType();
  c.cables.clear();
  for (int circuit = 1; circuit <= 2; ++circuit) {
    const double side = circuit == 1 ? -1.0 : 1.0, f = circuit == 1 ? 1.0 : secondFraction;
    c.cables.push_back({1, side * 0.3275, 1.0, circuit, 'A', f});
    c.cables.push_back({1, side * 0.2725, 1.0, circuit, 'B', f});
    c.cables.push_back({1, side * 0.3, 0.95237, circuit, 'C', f});
  }
  return c;
}

// Cable, conductor temperature and ampacity of every cable of the report, the
// ampacity to 0.1 A from the XML report.
std::vector<std::vector<double>> Ratings(const velcor::testing::ProgramResult& run) {
  auto ratings = TableRows(run.File("SSTATE.TAB"), "(DEG C)     (A)");
  std::istringstream xml(run.File("XMLREPORT_KEST.TXT"));
  size_t cable = 0;
  for (std::string line; std::getline(xml, line);) {
    const size_t at = line.find("<AMP_BURIED>");
    if (at != std::string::npos && cable < ratings.size()) ratings[cable++][2] = std::stod(line.substr(at + 12));
  }
  EXPECT_EQ(cable, ratings.size()) << "an ampacity in the XML report for every cable";
  return ratings;
}

TEST(KestwNetwork, UnequalLoadingRatesWithTheNetworkSolved) {
  auto equal = kestw_test::RunDescribed({ArmouredCircuits(1, 1.0)});
  auto same = kestw_test::RunDescribed({ArmouredCircuits(2, 1.0)});
  auto lighter = kestw_test::RunDescribed({ArmouredCircuits(2, 0.6)});
  for (const auto* run : {&equal, &same, &lighter}) {
    ASSERT_EQ(run->exitStatus, 0) << run->standardOutput;
    EXPECT_EQ(run->File("SSTATE.WRN"), "    0\r\n");
    EXPECT_NE(run->File("SSTATE.TAB").find("CONVERGED"), std::string::npos) << run->File("SSTATE.TAB");
    ASSERT_EQ(Ratings(*run).size(), 6u) << run->File("SSTATE.TAB");
  }
  // Two like circuits at one fraction carry what equal loading gives them.
  const auto equalRatings = Ratings(equal), sameRatings = Ratings(same);
  for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(sameRatings[i][2], equalRatings[i][2], 0.5) << "cable " << i + 1;
  // The second circuit at 0.6 of the reference's current: it heats the
  // reference less, which carries more, and itself runs cooler.
  const auto lighterRatings = Ratings(lighter);
  for (size_t i = 3; i < 6; ++i) {
    EXPECT_NEAR(lighterRatings[i][2], 0.6 * lighterRatings[0][2], 1.0) << "cable " << i + 1;
    EXPECT_LT(lighterRatings[i][1], 90.0);
  }
  EXPECT_GT(lighterRatings[0][2], equalRatings[0][2] + 1.0);
  double hottest = 0;
  for (size_t i = 0; i < 3; ++i) hottest = std::max(hottest, lighterRatings[i][1]);
  EXPECT_NEAR(hottest, 90.0, 0.1) << "the reference circuit's hottest cable is at its limit";
}

namespace {

struct PlaceFigures {
  double temperature, lossFactor;
};

// The conductor temperature and Ws / Wc of each cable of a flat row's report, by its x.
std::map<double, PlaceFigures> FiguresByPlace(const RatingCase& deck, const velcor::testing::ProgramResult& run) {
  const std::string& report = run.File("SSTATE.TAB");
  const auto ratings = TableRows(report, "(DEG C)     (A)");
  const auto ratios = SheathLossRatios(report);
  EXPECT_EQ(ratings.size(), deck.cables.size()) << report;
  EXPECT_EQ(ratios.size(), deck.cables.size()) << report;
  std::map<double, PlaceFigures> places;
  for (size_t i = 0; i < std::min({deck.cables.size(), ratings.size(), ratios.size()}); ++i)
    places[deck.cables[i].x] = {ratings[i][1], ratios[i]};
  return places;
}

RatingCase BondedFlatNetwork(std::vector<kestw_test::RatingCable> cables) {
  RatingCase deck;
  deck.leadSheath = true;
  deck.designFlags = {{13, 2}, {14, 0}};
  deck.controlItems = {{13, 1}};
  deck.cables = std::move(cables);
  return deck;
}

}  // namespace

// Two flat circuits bonded at both ends, mirror images A-B-C | C-B-A, with the network solved:
// each conductor carries the current of its letter, so mirrored places take equal losses and
// temperatures, and the rows in another order give the same figures at each place.
TEST(KestwNetwork, MirroredFlatCircuitsTakeMirroredTemperaturesWhateverTheirRows) {
  const RatingCase inOrder = BondedFlatNetwork({{1, 'A', -0.5, 1.0}, {1, 'B', -0.3, 1.0}, {1, 'C', -0.1, 1.0},
                                                {2, 'C', 0.1, 1.0}, {2, 'B', 0.3, 1.0}, {2, 'A', 0.5, 1.0}});
  const RatingCase shuffled = BondedFlatNetwork({{2, 'B', 0.3, 1.0}, {1, 'C', -0.1, 1.0}, {2, 'A', 0.5, 1.0},
                                                 {1, 'A', -0.5, 1.0}, {2, 'C', 0.1, 1.0}, {1, 'B', -0.3, 1.0}});
  std::vector<std::map<double, PlaceFigures>> runs;
  for (const RatingCase& deck : {inOrder, shuffled}) {
    auto run = RunRating({deck});
    ASSERT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
    EXPECT_NE(run.File("SSTATE.TAB").find("CONVERGED"), std::string::npos) << run.File("SSTATE.TAB");
    runs.push_back(FiguresByPlace(deck, run));
  }
  for (const auto& places : runs) {
    ASSERT_EQ(places.size(), 6u);
    for (double x : {0.1, 0.3, 0.5}) {
      EXPECT_NEAR(places.at(x).temperature, places.at(-x).temperature, 0.1) << "x = " << x;
      EXPECT_NEAR(places.at(x).lossFactor, places.at(-x).lossFactor, 0.01 * places.at(-x).lossFactor) << "x = " << x;
    }
  }
  for (const auto& [x, figures] : runs[0]) {
    EXPECT_NEAR(runs[1].at(x).temperature, figures.temperature, 0.1) << "reordered rows, x = " << x;
    EXPECT_NEAR(runs[1].at(x).lossFactor, figures.lossFactor, 0.01 * figures.lossFactor) << "reordered rows, x = " << x;
  }
}

// One flat circuit bonded at both ends: the network (A at 0, B at -120, C at +120 degrees) and
// the closed form give the larger screen loss to the same outer cable, the one lagging the
// centre in phase: C beside a centre B, B beside a centre A.
TEST(KestwNetwork, TheNetworkAndTheClosedFormLoadTheOuterCableLaggingTheCentre) {
  const struct {
    const char* letters;
    double laggingX;
  } labellings[] = {{"ABC", 0.2}, {"BAC", -0.2}};
  for (const auto& labelling : labellings) {
    RatingCase network = BondedFlatNetwork({});
    for (size_t i = 0; i < 3; ++i) network.cables.push_back({1, labelling.letters[i], -0.2 + 0.2 * i, 1.0});
    RatingCase closedForm = network;
    closedForm.controlItems.clear();
    for (const RatingCase& deck : {network, closedForm}) {
      const bool solved = !deck.controlItems.empty();
      auto run = RunRating({deck});
      ASSERT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
      const auto places = FiguresByPlace(deck, run);
      ASSERT_EQ(places.size(), 3u);
      EXPECT_GT(places.at(labelling.laggingX).lossFactor, 1.05 * places.at(-labelling.laggingX).lossFactor)
          << labelling.letters << (solved ? " network" : " closed form");
    }
  }
}

namespace {

// A 132 kV 630 mm2 copper cable with an aluminium sheath (CIGRE TB 880 case 0-1).
kestw_test::DescribedType HighVoltageType() {
  kestw_test::DescribedType type;
  const int flags[] = {1, 1, 2, 3, 1, 12, -3, 2, 0, 0, 0, 1, 1, 0, 4, 0, 0, 1, 0, 0, 0, 2, 0, 1, 0, 1, 0, 0, 0, 1};
  for (int flag = 1; flag <= 30; ++flag) type.flags[flag] = flags[flag - 1];
  type.voltage = "132000.0";
  type.conductor = "1,0.00063,0.0303,0.0333,0.0,0.0,0.0,0.0,0.0,1,1,0.05";
  type.insulation = "0.0643,0.0669,0.0155,0.0013,0.0013,0.0026";
  type.sheath = "0.0685,0.0008,0.0,0.0,0.0,0.0,0,0.0,0.0";
  type.coverings = "0.0755,0.0035,0.0,0.0";
  type.overall = "0.0755,0.0,0.0";
  type.materials = "0.001,2.5\r\n";
  return type;
}

// The conductor temperature and the ampacity (to 0.1 A) of each cable, by its x.
std::map<double, std::vector<double>> RatingsByPlace(const kestw_test::DescribedCase& c,
                                                     const velcor::testing::ProgramResult& run) {
  const auto ratings = Ratings(run);
  std::map<double, std::vector<double>> places;
  for (size_t i = 0; i < std::min(c.cables.size(), ratings.size()); ++i)
    places[c.cables[i].x] = {ratings[i][1], ratings[i][2]};
  return places;
}

}  // namespace

// Transposed and cross-bonded flat circuits with the network solved, a 33 kV lead-sheathed and a
// 132 kV aluminium-sheathed one, the letters A-B-C fixed at their places and the rows in all six
// orders: one rating and the same temperature at each place; a pair of them mirror images of
// each other takes mirrored temperatures. The section averages go into both triangles of the network's matrix; in one
// they were read with the rows' order, and the 132 kV transposed circuit rated 538.0 to 577.4 A.
TEST(KestwNetwork, RotatingCircuitsGiveTheSameFiguresWhateverTheirRows) {
  const struct {
    const char* name;
    kestw_test::DescribedType type;
    std::map<int, int> flags;
    double spacing, depth;
  } circuits[] = {
      {"33 kV transposed", {}, {{13, 2}, {14, 1}}, 0.2, 1.0},
      {"33 kV cross-bonded", {}, {{13, 6}}, 0.2, 1.0},
      {"132 kV transposed", HighVoltageType(), {{13, 2}, {14, 1}}, 0.25, 1.2},
      {"132 kV cross-bonded", HighVoltageType(), {{13, 6}}, 0.25, 1.2},
  };
  for (const auto& circuit : circuits) {
    SCOPED_TRACE(circuit.name);
    kestw_test::DescribedCase c;
    c.control = {{1, 99}, {13, 1}};
    c.types = {circuit.type};
    for (auto [flag, value] : circuit.flags) c.types.front().flags[flag] = value;
    const std::vector<kestw_test::DescribedCable> places = {{1, -circuit.spacing, circuit.depth, 1, 'A'},
                                                            {1, 0.0, circuit.depth, 1, 'B'},
                                                            {1, circuit.spacing, circuit.depth, 1, 'C'}};
    std::array<size_t, 3> order{0, 1, 2};
    std::vector<std::map<double, std::vector<double>>> runs;
    do {
      c.cables = {places[order[0]], places[order[1]], places[order[2]]};
      auto run = kestw_test::RunDescribed({c});
      ASSERT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
      EXPECT_NE(run.File("SSTATE.TAB").find("CONVERGED"), std::string::npos) << run.File("SSTATE.TAB");
      runs.push_back(RatingsByPlace(c, run));
      ASSERT_EQ(runs.back().size(), 3u);
    } while (std::next_permutation(order.begin(), order.end()));
    const auto& first = runs.front();
    for (const auto& places : runs) {
      for (const auto& [x, figures] : first) {
        EXPECT_NEAR(places.at(x)[1], figures[1], 0.001 * figures[1]) << "x = " << x;
        EXPECT_NEAR(places.at(x)[0], figures[0], 0.1) << "x = " << x;
      }
    }
    // A pair of them 1 m apart, the second the mirror image of the first (C-B-A): mirrored places
    // take mirrored temperatures.
    c.cables = places;
    for (size_t i = 0; i < 3; ++i) {
      kestw_test::DescribedCable mirrored = places[2 - i];
      mirrored.x = 1.0 + places[i].x;
      mirrored.circuit = 2;
      c.cables.push_back(mirrored);
    }
    auto pair = kestw_test::RunDescribed({c});
    ASSERT_EQ(pair.exitStatus, 0) << pair.standardOutput << pair.standardError;
    const auto pairPlaces = RatingsByPlace(c, pair);
    ASSERT_EQ(pairPlaces.size(), 6u);
    for (const auto& place : places)
      EXPECT_NEAR(pairPlaces.at(place.x)[0], pairPlaces.at(1.0 - place.x)[0], 0.1) << "mirrored pair, x = " << place.x;
  }
}

TEST(KestwNetwork, ACrossBondedFlatCircuitConverges) {
  RatingCase network = Flat();
  network.controlItems = {{13, 1}};
  network.designFlags = {{13, 5}};
  auto solved = RunRating({network});
  ASSERT_EQ(solved.exitStatus, 0) << solved.standardOutput << solved.standardError;
  const std::string& report = solved.File("SSTATE.TAB");
  EXPECT_NE(report.find("CONVERGED"), std::string::npos) << report;
  // Equal minor sections cancel the circulating currents: eddies remain, most
  // in the middle cable between the two others.
  const auto ratios = SheathLossRatios(report);
  ASSERT_EQ(ratios.size(), 3u) << report;
  for (double r : ratios) {
    EXPECT_GT(r, 0.0);
    EXPECT_LT(r, 0.005);
  }
  EXPECT_GT(ratios[1], ratios[0]);
}

namespace {

velcor::testing::ProgramResult RunWithUnits(const RatingCase& deck, const std::string& units) {
  velcor::testing::ProgramRequest request;
  request.program = "kestw";
  request.inputFiles = kestw_test::RatingDeck({deck});
  request.inputFiles["SETTINGS.ASC"] = units + ",COLOR,VGA,60\r\n";
  request.timeout = std::chrono::seconds(20);
  return velcor::testing::RunProgram(request);
}

// The standing-voltage rows of the report: cable, magnitude, angle.
std::vector<std::vector<double>> VoltageRows(const std::string& report) {
  const size_t at = report.find("SINGLE-POINT BONDED SHEATHS/CONCENTRIC NEUTRALS");
  if (at == std::string::npos) return {};
  return TableRows(report.substr(at), "            --             -");
}

}  // namespace

TEST(KestwNetwork, SinglePointBondedSheathsPrintTheirStandingVoltages) {
  RatingCase deck = Flat();
  deck.designFlags = {{13, 4}};
  auto metric = RunWithUnits(deck, "M");
  ASSERT_EQ(metric.exitStatus, 0) << metric.standardOutput;
  const std::string& report = metric.File("SSTATE.TAB");
  EXPECT_NE(report.find("            NO             VOLTS/M          ANGLE\r\n"), std::string::npos) << report;
  const auto rows = VoltageRows(report);
  ASSERT_EQ(rows.size(), 3u) << report;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[i][0], i + 1.0);
    EXPECT_GT(rows[i][1], 0.01);  // V/m at several hundred amperes
  }
  // Outer cables alike in magnitude, the middle one lower.
  EXPECT_NEAR(rows[0][1], rows[2][1], 0.02 * rows[0][1]);
  EXPECT_LT(rows[1][1], rows[0][1]);

  auto feet = RunWithUnits(deck, "E");
  const auto feetRows = VoltageRows(feet.File("SSTATE.TAB"));
  ASSERT_EQ(feetRows.size(), 3u) << feet.File("SSTATE.TAB");
  EXPECT_NE(feet.File("SSTATE.TAB").find("VOLTS/1000 Ft     ANGLE"), std::string::npos);
  EXPECT_NEAR(feetRows[0][1], 304.8 * rows[0][1], 304.8 * 0.005);  // the metric row has two decimals
  EXPECT_NEAR(feetRows[0][2], rows[0][2], 0.1);
}

// The XML report carries the voltages the table prints, per km.
TEST(KestwNetwork, TheXmlReportCarriesTheStandingVoltagesOfSinglePointBondedSheaths) {
  RatingCase deck = Flat();
  deck.designFlags = {{13, 4}};
  deck.controlItems = {{1, 99}};
  auto run = RunWithUnits(deck, "M");
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  const auto rows = VoltageRows(run.File("SSTATE.TAB"));
  ASSERT_EQ(rows.size(), 3u) << run.File("SSTATE.TAB");
  std::vector<double> induced;
  std::istringstream xml(run.File("XMLREPORT_KEST.TXT"));
  for (std::string line; std::getline(xml, line);) {
    const size_t at = line.find("<VOLT_INDUCED>");
    if (at != std::string::npos) induced.push_back(std::stod(line.substr(at + 14)));
  }
  ASSERT_EQ(induced.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(induced[i], 1000 * rows[i][1], 5.0) << "cable " << i + 1;
}

TEST(KestwNetwork, NoStandingVoltagesAreWrittenWhenTheIterationSolvesTheNetworkOrNoSheathIsSinglePointBonded) {
  RatingCase solved = Flat();
  solved.designFlags = {{13, 4}};
  solved.controlItems = {{13, 1}};
  RatingCase bonded = Flat();
  for (const RatingCase& deck : {solved, bonded}) {
    auto run = RunRating({deck});
    ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
    EXPECT_NE(run.File("SSTATE.TAB").find("CONVERGED"), std::string::npos);
    EXPECT_EQ(run.File("SSTATE.TAB").find("STANDING VOLTAGES"), std::string::npos);
  }
}

TEST(KestwNetwork, ALoneSinglePointBondedCablePrintsItsVoltage) {
  RatingCase deck;
  deck.leadSheath = true;
  deck.designFlags = {{13, 3}};
  deck.cables = {{1, 'A', 0.0, 1.0}};
  auto run = RunRating({deck});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n");
  const auto rows = VoltageRows(run.File("SSTATE.TAB"));
  ASSERT_EQ(rows.size(), 1u) << run.File("SSTATE.TAB");
  EXPECT_GT(rows[0][1], 0.0);
}

TEST(KestwNetwork, AnEntryOfThreeTouchingCablesInADuctGivesThreeVoltagesInTrefoil) {
  RatingCase lone;
  lone.leadSheath = true;
  lone.designFlags = {{13, 3}};
  lone.cables = {{1, 'A', 0.0, 1.0}};
  RatingCase touching = lone;
  touching.designFlags = {{13, 3}, {4, 3}, {23, 1}};
  touching.ductInner = 0.15;
  touching.ductOuter = 0.16;
  auto loneRun = RunRating({lone});
  auto run = RunRating({touching});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  const std::string& report = run.File("SSTATE.TAB");
  const auto rows = VoltageRows(report);
  ASSERT_EQ(rows.size(), 3u) << report;
  const auto loneRows = VoltageRows(loneRun.File("SSTATE.TAB"));
  ASSERT_EQ(loneRows.size(), 1u);
  // Three balanced phases close together nearly cancel the earth loop of a lone cable.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[i][0], i + 1.0);
    EXPECT_GT(rows[i][1], 0.0);
    EXPECT_LT(rows[i][1], 0.2 * loneRows[0][1]);
  }
  EXPECT_NEAR(rows[1][2] - rows[0][2], -120.0, 1.0);
  // The case's own results stay those of its one entry.
  EXPECT_EQ(TableRows(report, "PIPE OR JACKET     DUCT").size(), 1u) << report;
}
