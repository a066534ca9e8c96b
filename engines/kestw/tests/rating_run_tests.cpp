#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <sstream>
#include <vector>

#include "engines/kestw/tests/rating_run.h"
#include "engines/kestw/tests/report_tables.h"
#include "testing/program_run.h"

using namespace velcor::testing;
using kestw_test::RatingCable;
using kestw_test::RatingCase;
using kestw_test::RunRating;
using kestw_test::TableRows;

namespace {



struct CableFigures {
  double temperature, ampacity, acResistance, T1, T2, T3, T4;
};

std::vector<CableFigures> FiguresOf(const std::string& report) {
  const auto ratings = TableRows(report, "(DEG C)     (A)");
  const auto resistances = TableRows(report, "------------------          ------------------");
  const auto thermal = TableRows(report, "NO      T1      T2      T3      T4      T4P");
  std::vector<CableFigures> figures;
  for (size_t i = 0; i < ratings.size() && i < resistances.size() && i < thermal.size(); ++i)
    figures.push_back({ratings[i][1], ratings[i][2], resistances[i][2], thermal[i][1], thermal[i][2],
                       thermal[i][3], thermal[i][4]});
  return figures;
}

double GroundTerm(double depth, double diameter) {
  const double u = 2 * depth / diameter;
  return std::log(u + std::sqrt(u * u - 1));
}

constexpr double kDiameter = 0.045;

// The largest current (A) at which `exceeds` still holds false, by bisection.
double LargestCurrentWithin(const std::function<bool(double)>& exceeds) {
  double low = 0, high = 5000;
  for (int step = 0; step < 60; ++step) (exceeds((low + high) / 2) ? high : low) = (low + high) / 2;
  return low;
}

struct IterationLine {
  double current, conductorTemperature;
};

// A cable's line in the last iteration printed at print level 7.
IterationLine LastIterationLine(const std::string& report, int cable) {
  const size_t last = report.rfind("ITERATION NUMBER =");
  std::istringstream lines(report.substr(last == std::string::npos ? report.size() : last));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    int number = 0;
    double current = 0, limit = 0, conductor = 0;
    if (fields >> number >> current >> limit >> conductor && number == cable) return {current, conductor};
  }
  ADD_FAILURE() << "no iteration line of cable " << cable << " in\n" << report;
  return {0, 0};
}

// Three touching cables of one circuit, centred at x, the two lower ones at depth y.
std::vector<RatingCable> TouchingTrefoil(int circuit, double x, double y, double fraction) {
  const double h = kDiameter * std::sqrt(3.0) / 2;
  return {{circuit, 'A', x - kDiameter / 2, y, 90, fraction},
          {circuit, 'B', x + kDiameter / 2, y, 90, fraction},
          {circuit, 'C', x, y - h, 90, fraction}};
}

}  // namespace

TEST(KestwRating, BuriedFormationsAreRatedAtTheirConductorLimit) {
  // By hand: T4 of each cable = rho / 2 pi (ln(u + sqrt(u^2 - 1)) + ln F), F the
  // product of image distance over distance to the other cables; the ampacity
  // of all cables is the one that brings the cable of the largest T4 to 90 deg C,
  // I = sqrt(70 / (R (T1 + T2 + T3 + T4))).
  const double h = kDiameter * std::sqrt(3.0) / 2;
  struct {
    const char* name;
    std::vector<RatingCable> cables;
  } cases[] = {
      {"single cable", {{1, 'A', 0.0, 1.0}}},
      {"touching trefoil", {{1, 'A', -0.0225, 1.0}, {1, 'B', 0.0225, 1.0}, {1, 'C', 0.0, 1.0 - h}}},
      {"flat formation", {{1, 'A', -0.2, 1.2}, {1, 'B', 0.0, 1.2}, {1, 'C', 0.2, 1.2}}},
  };
  for (const auto& c : cases) {
    RatingCase deck;
    deck.cables = c.cables;
    auto run = RunRating({deck});
    ASSERT_EQ(run.exitStatus, 0) << c.name << run.standardError;
    EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n") << c.name;
    const std::string& report = run.File("SSTATE.TAB");
    const auto figures = FiguresOf(report);
    ASSERT_EQ(figures.size(), c.cables.size()) << c.name << report;
    double largestT4 = 0;
    size_t hottest = 0;
    for (size_t i = 0; i < c.cables.size(); ++i) {
      double logF = 0;
      for (size_t k = 0; k < c.cables.size(); ++k) {
        if (k == i) continue;
        const double dx = c.cables[i].x - c.cables[k].x;
        logF += std::log(std::hypot(dx, c.cables[i].y + c.cables[k].y) / std::hypot(dx, c.cables[i].y - c.cables[k].y));
      }
      const double T4 = (GroundTerm(c.cables[i].y, kDiameter) + logF) / (2 * M_PI);
      EXPECT_NEAR(figures[i].T4, T4, 0.0006) << c.name << " cable " << i + 1;
      if (T4 > largestT4) {
        largestT4 = T4;
        hottest = i;
      }
    }
    const CableFigures& f = figures[hottest];
    const double current = std::sqrt(70.0 / (f.acResistance * (f.T1 + f.T2 + f.T3 + largestT4)));
    for (const CableFigures& cable : figures) EXPECT_NEAR(cable.ampacity, current, 0.005 * current) << c.name;
    EXPECT_NEAR(f.temperature, 90.0, 0.05) << c.name;
  }
}

// Equal loading with mixed limits: a 70 degC flat set beside a 90 degC one, in either row
// order and with either set hotter by place. The one current holds every cable within its own
// limit and equals the current a bisection by hand finds where the first cable meets its limit,
// each cable at 20 + I^2 R (T1 + T2 + T3 + T4) with the report's R and thermal resistances.
TEST(KestwRating, EqualLoadingHoldsEveryCableToItsOwnLimit) {
  const auto flatSet = [](int circuit, double x, double y, double limit) {
    return std::vector<RatingCable>{{circuit, 'A', x - 0.2, y, limit}, {circuit, 'B', x, y, limit}, {circuit, 'C', x + 0.2, y, limit}};
  };
  struct {
    const char* name;
    std::vector<RatingCable> cables;
  } cases[] = {
      {"70 degC set 0.6 m beside", [&] {
         auto cables = flatSet(1, 0.0, 1.0, 90);
         for (const auto& c : flatSet(2, 0.6, 1.0, 70)) cables.push_back(c);
         return cables;
       }()},
      {"70 degC set first, the 90 degC one deeper", [&] {
         auto cables = flatSet(1, 0.0, 1.0, 70);
         for (const auto& c : flatSet(2, 0.6, 1.4, 90)) cables.push_back(c);
         return cables;
       }()},
      {"70 degC set 3 m away", [&] {
         auto cables = flatSet(1, 0.0, 1.0, 90);
         for (const auto& c : flatSet(2, 3.0, 1.0, 70)) cables.push_back(c);
         return cables;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RatingCase deck;
    deck.cables = c.cables;
    auto run = RunRating({deck});
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n");
    const auto figures = FiguresOf(run.File("SSTATE.TAB"));
    ASSERT_EQ(figures.size(), c.cables.size()) << run.File("SSTATE.TAB");
    const auto exceeds = [&](double I) {
      for (size_t i = 0; i < figures.size(); ++i) {
        const CableFigures& f = figures[i];
        if (20 + I * I * f.acResistance * (f.T1 + f.T2 + f.T3 + f.T4) > c.cables[i].limit) return true;
      }
      return false;
    };
    const double low = LargestCurrentWithin(exceeds);
    double hottestMargin = 1e9;
    for (size_t i = 0; i < figures.size(); ++i) {
      EXPECT_NEAR(figures[i].ampacity, low, 0.001 * low) << "cable " << i + 1;
      EXPECT_LE(figures[i].temperature, c.cables[i].limit + 0.05) << "cable " << i + 1;
      hottestMargin = std::min(hottestMargin, c.cables[i].limit - figures[i].temperature);
    }
    EXPECT_NEAR(hottestMargin, 0.0, 0.05) << "a cable at its limit";
  }
}

TEST(KestwRating, ABackfillOrDuctBankAddsItsGeometricFactor) {
  // One cable at the centre of the rectangle: T4 = rho_b / 2 pi ln(u + sqrt(u^2 - 1))
  // + (rho_s - rho_b) Gb / 2 pi, Gb by the formula (square 0.6 m, 1.0 m deep:
  // 1.77407) or the extended values (2.0 x 0.5 m: 1.14); XB of exactly 0.001
  // is no backfill.
  struct {
    const char* name;
    double xb, yb, gb, resistivity;
  } cases[] = {
      {"square duct bank", 0.6, 0.6, 1.77407, 0.6},
      {"flat backfill", 2.0, 0.5, 1.14, 0.6},
      {"no backfill", 0.001, 0.5, 0.0, 1.2},
  };
  for (const auto& c : cases) {
    RatingCase deck;
    deck.cables = {{1, 'A', 0.0, 1.0}};
    deck.xb = c.xb;
    deck.yb = c.yb;
    deck.alb = 1.0;
    deck.rhos = 1.2;
    deck.rhob = 0.6;
    auto run = RunRating({deck});
    ASSERT_EQ(run.exitStatus, 0) << c.name << run.standardError;
    const auto figures = FiguresOf(run.File("SSTATE.TAB"));
    ASSERT_EQ(figures.size(), 1u) << c.name;
    const double T4 = (c.resistivity * GroundTerm(1.0, kDiameter) + (1.2 - 0.6) * c.gb) / 6.2832;
    EXPECT_NEAR(figures[0].T4, T4, 0.0006) << c.name;
  }
}

TEST(KestwRating, ReferenceFractionsOfTheUnequalModeAreChecked) {
  struct {
    const char* name;
    std::vector<RatingCable> cables;
    int code;
  } cases[] = {
      {"fractions differ in a circuit",
       {{1, 'A', 0.0, 1.0, 90, 0.8}, {2, 'A', 0.3, 1.0, 90, 1.0}, {1, 'B', 0.6, 1.0, 90, 0.9}},
       21000},
      {"no reference cable", {{1, 'A', 0.0, 1.0, 90, -1.0}, {2, 'A', 0.3, 1.0, 90, 0.5}}, 21001},
  };
  for (const auto& c : cases) {
    RatingCase deck;
    deck.mode = 2;
    deck.cables = c.cables;
    auto run = RunRating({deck});
    EXPECT_EQ(run.exitStatus, c.code & 0xFF) << c.name;
    EXPECT_EQ(run.File("SSTATE.WRN"), std::to_string(c.code) + "\r\n") << c.name;
  }
}

TEST(KestwRating, PrintLevelSevenShowsEveryIteration) {
  RatingCase deck;
  deck.printLevel = 7;
  deck.cables = {{1, 'A', 0.0, 1.0}};
  auto run = RunRating({deck});
  ASSERT_EQ(run.exitStatus, 0) << run.standardError;
  const std::string& report = run.File("SSTATE.TAB");
  const std::string header =
      "\r\n\r\nITERATION NUMBER =   1\r\n\r\n\r\n"
      "CABLE  AMPACITY  MAXIMUM CONDUCTOR         ACTUAL TEMPERATURE AT (C)\r\n"
      "  NO   SQ (A*A)   TEMPERATURE (C)    CONDUCTOR  SHEATH/SHIELD  ARMOUR/PIPE\r\n"
      "            --   --------   ---------------    ---------  -------------  -----------\r\n";
  EXPECT_NE(report.find(header), std::string::npos) << report;
  EXPECT_NE(report.find("ITERATION NUMBER =   2"), std::string::npos);
  // 10X, I4 cable, F10.1 current (about 782 A), F14.1 its limit of 90 deg C.
  const std::string first = report.substr(report.find(header) + header.size(), 38);
  EXPECT_EQ(first.substr(0, 20), "             1     7") << first;
  EXPECT_EQ(first[22], '.') << first;
  EXPECT_EQ(first.substr(24), "          90.0") << first;
}

namespace {

// Each cable of a solidly bonded trefoil's report: its sheath losses over its
// conductor losses are lambda1 = (Rs / R) / (1 + (Rs / X)^2), with R from the
// report and Rs = `screenResistance` at the cable's screen temperature; those
// temperatures are returned.
std::vector<double> ExpectSolidBondingLossFactors(const std::string& report, double X,
                                                  const std::function<double(double)>& screenResistance) {
  const auto losses = TableRows(report, "SHIELD    PIPE        (W/M)");
  const auto resistances = TableRows(report, "------------------          ------------------");
  const auto temperatures = TableRows(report, "PIPE OR JACKET     DUCT");
  EXPECT_EQ(losses.size(), 3u) << report;
  EXPECT_EQ(temperatures.size(), 3u) << report;
  std::vector<double> screenTemperatures;
  for (size_t i = 0; i < std::min({losses.size(), resistances.size(), temperatures.size()}); ++i) {
    const double Rs = screenResistance(temperatures[i][2]);
    const double R = resistances[i][2];
    const double lambda1 = (Rs / R) / (1 + (Rs / X) * (Rs / X));
    EXPECT_NEAR(losses[i][2] / losses[i][1], lambda1, 0.01 * lambda1) << "cable " << i + 1;
    screenTemperatures.push_back(temperatures[i][2]);
  }
  return screenTemperatures;
}

}  // namespace

TEST(KestwRating, SheathLossesFollowTheSheathTemperature) {
  // Solidly bonded lead sheaths of a touching trefoil: lambda1 = (Rs / R) / (1 + (Rs / X)^2)
  // with Rs at the cable's own sheath temperature, Rs(20) = 21.4e-8 / (pi 0.039 m 0.002 m),
  // alpha 0.004, and X = 2 omega 1e-7 ln(2 s / d) at the deck's 60 Hz, s = 0.049 m and d the
  // sheath diameter of the type, 0.041 m, as the type's reactance takes it.
  const double h = 0.049 * std::sqrt(3.0) / 2;
  RatingCase deck;
  deck.leadSheath = true;
  deck.cables = {{1, 'A', -0.0245, 1.0}, {1, 'B', 0.0245, 1.0}, {1, 'C', 0.0, 1.0 - h}};
  auto run = RunRating({deck});
  ASSERT_EQ(run.exitStatus, 0) << run.standardError;
  const double X = 2 * 2 * M_PI * 60 * 1e-7 * std::log(2 * 0.049 / 0.041);
  // The factor at 70 deg C would be 3 % higher.
  for (const double sheathTemperature : ExpectSolidBondingLossFactors(run.File("SSTATE.TAB"), X, [](double theta) {
         return 21.4e-8 * (1 + 0.004 * (theta - 20)) / (M_PI * 0.039 * 0.002);
       }))
    EXPECT_GT(sheathTemperature, 60.0) << "the factor at 70 deg C would pass unnoticed";
}

TEST(KestwRating, AWireScreenTakesTheDiameterOverItsWiresForTheLossFactor) {
  // A touching trefoil (s = 0.045 m) whose screen is 40 copper wires of 0.8 mm
  // over the 37 mm insulation screen, 38.6 mm over the wires, solidly bonded:
  // lambda1 = (Rs / R) / (1 + (Rs / X)^2), X = 2 omega 1e-7 ln(2 s / d) at the
  // deck's 60 Hz with d the diameter over the wires; the mean diameter through
  // them (37.8 mm, IEC 60287-1-1) would give a factor about 5 % higher.
  // Rs(20) = 1.7241e-8 F / (40 pi 0.0008^2 / 4), F the lay factor of 0.4 m.
  const double h = 0.045 * std::sqrt(3.0) / 2;
  RatingCase deck;
  deck.designFlags = {{11, 11}, {12, 0}};
  deck.cables = {{1, 'A', -0.0225, 1.0}, {1, 'B', 0.0225, 1.0}, {1, 'C', 0.0, 1.0 - h}};
  ProgramRequest request;
  request.program = "kestw";
  request.inputFiles = kestw_test::RatingDeck({deck});
  kestw_test::ReplaceInDeck(request.inputFiles["D3PC.TXT"], "1\r\n0.0,0.0,0.0,0\r\n", "2\r\n0.0386,0.0008,0.4,40\r\n");
  auto run = RunProgram(request);
  ASSERT_EQ(run.exitStatus, 0) << run.standardError << run.File("SSTATE.TAB");
  const double X = 2 * 2 * M_PI * 60 * 1e-7 * std::log(2 * 0.045 / 0.0386);
  const double layFactor = std::sqrt(1 + std::pow(3.1416 * (0.0386 - 0.0004) / 0.4, 2));
  const double Rs20 = 1.7241e-8 * layFactor / (40 * 3.1416 * 0.0008 * 0.0008 / 4);
  ExpectSolidBondingLossFactors(run.File("SSTATE.TAB"), X,
                                [Rs20](double theta) { return Rs20 * (1 + 0.00393 * (theta - 20)); });
}

namespace {

// The places of a flat circuit bonded at both ends: the outer cable lagging the centre one in
// phase, the centre, the outer cable leading it.
enum class FlatPlace { Lagging, Centre, Leading };

// lambda1 of a lead sheath of the decks (Rs(20) = 21.4e-8 / (pi 0.039 m 0.002 m), alpha 0.004)
// at its temperature theta, in a flat circuit bonded at both ends and not transposed, by hand
// (IEC 60287-1-1, 2.3.1 and 2.3.3 b): with Xm = 2 omega 1e-7 ln 2, X = 2 omega 1e-7 ln(2 s / d)
// at the decks' 60 Hz, P = X + Xm and Q = X - Xm / 3, the centre cable's lambda1 = (Rs / R) Q^2 /
// (Rs^2 + Q^2), the outer ones' (Rs / R) (0.75 P^2 / (Rs^2 + P^2) + 0.25 Q^2 / (Rs^2 + Q^2) +-
// 2 Rs P Q Xm / (sqrt 3 (Rs^2 + P^2)(Rs^2 + Q^2))), + for the lagging one.
double FlatLeadSheathLambda1(FlatPlace place, double theta, double R, double s) {
  const double omega = 2 * M_PI * 60;
  const double X = 2 * omega * 1e-7 * std::log(2 * s / 0.041);
  const double Xm = 2 * omega * 1e-7 * std::log(2.0);
  const double P = X + Xm;
  const double Q = X - Xm / 3;
  const double Rs = 21.4e-8 * (1 + 0.004 * (theta - 20)) / (M_PI * 0.039 * 0.002);
  const double Rs2 = Rs * Rs;
  if (place == FlatPlace::Centre) return (Rs / R) * Q * Q / (Rs2 + Q * Q);
  const double common = 0.75 * P * P / (Rs2 + P * P) + 0.25 * Q * Q / (Rs2 + Q * Q);
  const double mutual = 2 * Rs * P * Q * Xm / (std::sqrt(3.0) * (Rs2 + P * P) * (Rs2 + Q * Q));
  return (Rs / R) * (place == FlatPlace::Lagging ? common + mutual : common - mutual);
}

// A flat circuit's report: each cable's figures, Ws / Wc and sheath temperature.
struct FlatCircuitReport {
  std::vector<CableFigures> figures;
  std::vector<double> lossFactors, sheathTemperatures;
  bool Complete() const { return figures.size() == 3 && lossFactors.size() == 3 && sheathTemperatures.size() == 3; }
};

FlatCircuitReport ReadFlatCircuitReport(const std::string& report) {
  FlatCircuitReport r{FiguresOf(report), {}, {}};
  for (const auto& row : TableRows(report, "SHIELD    PIPE        (W/M)")) r.lossFactors.push_back(row[2] / row[1]);
  for (const auto& row : TableRows(report, "PIPE OR JACKET     DUCT")) r.sheathTemperatures.push_back(row[2]);
  return r;
}

// The ampacity of an equally loaded circuit whose cables take the given lambda1 and T4:
// I = sqrt(70 / (R (T1 + (1 + lambda1)(T2 + T3 + T4)))) of the cable it limits.
double EqualLossesAmpacity(const std::vector<CableFigures>& figures, const std::vector<double>& lambda1,
                           const std::vector<double>& T4) {
  double ampacity = 1e9;
  for (size_t i = 0; i < figures.size(); ++i) {
    const CableFigures& f = figures[i];
    ampacity = std::min(ampacity, std::sqrt(70.0 / (f.acResistance * (f.T1 + (1 + lambda1[i]) * (f.T2 + f.T3 + T4[i])))));
  }
  return ampacity;
}

}  // namespace

// Lead sheaths of a flat circuit 0.2 m apart, bonded at both ends, not transposed, by hand
// (`FlatLeadSheathLambda1`), each Rs at the cable's own sheath temperature. The losses go by
// place, whatever letter the centre cable carries: A-B-C, B-A-C and C-A-B give one rating.
TEST(KestwRating, AFlatCircuitBondedAtBothEndsTakesItsLossesByPlaceWhateverItsPhaseLetters) {
  std::vector<double> ratings;
  for (const char* letters : {"ABC", "BAC", "CAB"}) {
    RatingCase deck = kestw_test::FlatCircuit();
    deck.leadSheath = true;
    deck.designFlags = {{13, 2}, {14, 0}};
    for (size_t i = 0; i < 3; ++i) deck.cables[i].phase = letters[i];
    auto run = RunRating({deck});
    ASSERT_EQ(run.exitStatus, 0) << letters << run.standardError;
    const FlatCircuitReport read = ReadFlatCircuitReport(run.File("SSTATE.TAB"));
    ASSERT_TRUE(read.Complete()) << run.File("SSTATE.TAB");
    const auto& [figures, lossFactors, sheathTemperatures] = read;
    std::vector<double> lambdas, T4s;
    std::vector<double> outer;
    for (size_t i = 0; i < 3; ++i) {
      const double R = figures[i].acResistance;
      const double reported = lossFactors[i];
      double lambda1 = FlatLeadSheathLambda1(FlatPlace::Centre, sheathTemperatures[i], R, 0.2);
      if (i != 1) {
        // The outer cable leading or lagging the centre one in phase: one each.
        const double lagging = FlatLeadSheathLambda1(FlatPlace::Lagging, sheathTemperatures[i], R, 0.2);
        const double leading = FlatLeadSheathLambda1(FlatPlace::Leading, sheathTemperatures[i], R, 0.2);
        lambda1 = std::abs(reported - lagging) < std::abs(reported - leading) ? lagging : leading;
        outer.push_back(lambda1 == lagging ? 1 : 3);
      }
      // The centre cable's sheath warms most between the last two iterations: 2 %.
      EXPECT_NEAR(reported, lambda1, 0.02 * lambda1) << letters << " cable " << i + 1;
      lambdas.push_back(lambda1);
      T4s.push_back(figures[i].T4);
    }
    EXPECT_NE(outer[0], outer[1]) << letters;
    const double hand = EqualLossesAmpacity(figures, lambdas, T4s);
    EXPECT_NEAR(figures[0].ampacity, hand, 0.005 * hand) << letters;
    ratings.push_back(figures[0].ampacity);
  }
  EXPECT_NEAR(ratings[1], ratings[0], 0.001 * ratings[0]);
  EXPECT_NEAR(ratings[2], ratings[0], 0.001 * ratings[0]);
}

// A vertical and an unequally spaced flat circuit of lead sheaths bonded at both ends, in every
// labelling, against IEC by hand: in the sequence A, B, C (B lags A by 120 degrees, C lags B) the
// outer cable lagging the centre one takes the larger lambda1 wherever it lies, the spacing is
// the geometric mean of the two, and each cable's T4 is the image method's for equal losses,
// rho / 2 pi (ln(u + sqrt(u^2 - 1)) + sum ln(d' / d)). The letters alone decide: the top or the
// bottom cable takes the larger loss, and the rows in reverse order give the same figures.
TEST(KestwRating, AFlatCircuitOfAnyShapeGivesTheLargerLossToTheOuterCableLaggingTheCentre) {
  struct Place {
    double x, y;
  };
  const struct {
    const char* name;
    std::array<Place, 3> places;  // the centre in the middle
    double spacing;
  } rows[] = {
      {"vertical", {{{0.0, 0.8}, {0.0, 1.0}, {0.0, 1.2}}}, 0.2},
      {"unequally spaced", {{{-0.2, 1.0}, {0.0, 1.0}, {0.4, 1.0}}}, std::sqrt(0.2 * 0.4)},
  };
  const auto lagging = [](char phase) { return phase == 'C' ? 'A' : static_cast<char>(phase + 1); };
  for (const auto& row : rows) {
    std::vector<double> ratings;
    for (const char* letters : {"ABC", "ACB", "BAC", "BCA", "CAB", "CBA"}) {
      SCOPED_TRACE(std::string(row.name) + " " + letters);
      RatingCase deck;
      deck.leadSheath = true;
      deck.designFlags = {{13, 2}, {14, 0}};
      for (size_t i = 0; i < 3; ++i) deck.cables.push_back({1, letters[i], row.places[i].x, row.places[i].y});
      RatingCase reversed = deck;
      std::reverse(reversed.cables.begin(), reversed.cables.end());
      auto run = RunRating({deck});
      auto reversedRun = RunRating({reversed});
      ASSERT_EQ(run.exitStatus, 0) << run.standardError;
      ASSERT_EQ(reversedRun.exitStatus, 0) << reversedRun.standardError;
      const FlatCircuitReport read = ReadFlatCircuitReport(run.File("SSTATE.TAB"));
      ASSERT_TRUE(read.Complete()) << run.File("SSTATE.TAB");
      const auto& [figures, lossFactors, sheathTemperatures] = read;
      std::vector<double> lambdas, T4s;
      for (size_t i = 0; i < 3; ++i) {
        const FlatPlace place = i == 1                              ? FlatPlace::Centre
                                : letters[i] == lagging(letters[1]) ? FlatPlace::Lagging
                                                                    : FlatPlace::Leading;
        const double lambda1 = FlatLeadSheathLambda1(place, sheathTemperatures[i], figures[i].acResistance, row.spacing);
        EXPECT_NEAR(lossFactors[i], lambda1, 0.02 * lambda1) << "cable " << i + 1;
        double logF = 0;
        for (size_t k = 0; k < 3; ++k) {
          if (k == i) continue;
          const double dx = row.places[i].x - row.places[k].x;
          logF += std::log(std::hypot(dx, row.places[i].y + row.places[k].y) /
                           std::hypot(dx, row.places[i].y - row.places[k].y));
        }
        lambdas.push_back(lambda1);
        T4s.push_back((GroundTerm(row.places[i].y, 0.049) + logF) / (2 * M_PI));
      }
      const double hand = EqualLossesAmpacity(figures, lambdas, T4s);
      EXPECT_NEAR(figures[0].ampacity, hand, 0.005 * hand);
      // The same cables in reverse rows: each place keeps its figures.
      const auto reversedFigures = FiguresOf(reversedRun.File("SSTATE.TAB"));
      ASSERT_EQ(reversedFigures.size(), 3u);
      for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(reversedFigures[2 - i].temperature, figures[i].temperature) << "cable " << i + 1;
        EXPECT_EQ(reversedFigures[2 - i].ampacity, figures[i].ampacity) << "cable " << i + 1;
      }
      ratings.push_back(figures[0].ampacity);
    }
    // Top and bottom (near and far) outer cables differ: labellings that put the larger loss at
    // one place rate apart from those that put it at the other.
    EXPECT_NE(*std::min_element(ratings.begin(), ratings.end()), *std::max_element(ratings.begin(), ratings.end()))
        << row.name;
  }
}

// A vertical and an unequally spaced flat circuit bonded at both ends whose letters give no phase
// sequence (1-2-3, A-A-A), with and without the network solved, in two row orders and as its
// mirror image: each rates at the lower of its two sequences (the rating of A-B-C or A-C-B by
// place), whatever its rows or which side is left. The outer cable on the left or on top used to
// take the larger loss: the unequally spaced row and its mirror image rated apart, and the
// network gave the three phases no currents and no screen losses at all (620 A against 549 A).
TEST(KestwRating, AFlatCircuitWithoutAPhaseSequenceRatesAtTheLowerOfItsTwoSequences) {
  struct Place {
    double x, y;
  };
  const struct {
    const char* name;
    std::array<Place, 3> places;
  } rows[] = {
      {"vertical", {{{0.0, 0.8}, {0.0, 1.0}, {0.0, 1.2}}}},
      {"unequally spaced", {{{-0.2, 1.0}, {0.0, 1.0}, {0.4, 1.0}}}},
  };
  const auto rating = [](const RatingCase& deck) {
    auto run = RunRating({deck});
    EXPECT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
    const std::string& report = run.File("SSTATE.TAB");
    const auto figures = FiguresOf(report);
    EXPECT_EQ(figures.size(), 3u) << report;
    const double ampacity = figures.empty() ? 0.0 : figures[0].ampacity;
    // The circuit's current: its phase-A cable's, by place where no letter names A (it read 0 A).
    if (const size_t table = report.find("CURRENT PER CIRCUIT"); table != std::string::npos) {
      std::istringstream lines(report.substr(report.find("(AMPS)", table)));
      std::string line;
      int circuit = 0;
      double current = -1;
      std::getline(lines, line);
      while (std::getline(lines, line) && !(std::istringstream(line) >> circuit >> current)) {
      }
      EXPECT_EQ(circuit, 1) << report;
      EXPECT_NEAR(current, ampacity, 0.5) << report;
    }
    return ampacity;
  };
  for (const bool network : {false, true}) {
    for (const auto& row : rows) {
      for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(std::string(row.name) + (mirrored ? ", mirrored" : "") + (network ? ", network" : ", closed form"));
        RatingCase deck;
        deck.leadSheath = true;
        deck.designFlags = {{13, 2}, {14, 0}};
        if (network) deck.controlItems = {{13, 1}};
        const auto placed = [&](const char* letters, std::array<size_t, 3> order) {
          RatingCase d = deck;
          for (size_t i : order)
            d.cables.push_back({1, letters[i], mirrored ? -row.places[i].x : row.places[i].x, row.places[i].y});
          return d;
        };
        const double lower = std::min(rating(placed("ABC", {0, 1, 2})), rating(placed("ACB", {0, 1, 2})));
        for (const char* letters : {"123", "AAA"})
          for (const auto& order : {std::array<size_t, 3>{0, 1, 2}, std::array<size_t, 3>{2, 0, 1}})
            EXPECT_EQ(rating(placed(letters, order)), lower) << letters << " rows " << order[0] << order[1] << order[2];
      }
    }
  }
}

TEST(KestwRating, UnequalLoadingOfATrefoilReferenceConverges) {
  // A 132 kV trefoil as the reference beside a flat circuit at half its current:
  // the steady state of the equations holds the reference cable at 778.3 A, 90 deg C.
  ProgramRequest request;
  request.program = "kestw";
  for (const auto& file : std::filesystem::directory_iterator(KESTW_TEST_DATA "/unequal_loading_reference"))
    request.copyFiles.push_back(file.path());
  auto run = RunProgram(request);
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n");
  const IterationLine reference = LastIterationLine(run.File("SSTATE.TAB"), 2);
  EXPECT_NEAR(reference.current, 778.3, 0.5);
  EXPECT_NEAR(reference.conductorTemperature, 90.0, 0.05);
}

TEST(KestwRating, UnequalLoadingOfTouchingTrefoilsConverges) {
  // The reference trefoil beside a second one at a clear distance, following the
  // reference at a fraction or taking its own limit (-1); a lone trefoil of
  // fraction 1.0 carries what it carries equally loaded.
  struct {
    const char* name;
    double gap, fraction;  // m between the trefoils; of the second one (0: none)
  } cases[] = {
      {"lone trefoil", 0, 0},
      {"0.10 m apart, half the current", 0.10, 0.5},
      {"0.10 m apart, own limit", 0.10, -1.0},
      {"0.15 m apart, half the current", 0.15, 0.5},
      {"0.25 m apart, own limit", 0.25, -1.0},
  };
  for (const auto& c : cases) {
    RatingCase deck;
    deck.mode = 2;
    deck.printLevel = 7;
    deck.rhos = 2.0;
    deck.cables = TouchingTrefoil(1, 0.0, 1.0, 1.0);
    if (c.fraction != 0) {
      const auto second = TouchingTrefoil(2, 2 * kDiameter + c.gap, 1.0, c.fraction);
      deck.cables.insert(deck.cables.end(), second.begin(), second.end());
    }
    auto run = RunRating({deck});
    ASSERT_EQ(run.exitStatus, 0) << c.name << run.standardOutput;
    EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n") << c.name;
    const std::string& report = run.File("SSTATE.TAB");
    EXPECT_NE(report.find("SOLUTION CONVERGED"), std::string::npos) << c.name;
    const IterationLine reference = LastIterationLine(report, 2);
    EXPECT_NEAR(reference.conductorTemperature, 90.0, 0.05) << c.name;
    if (c.fraction > 0) {
      EXPECT_NEAR(LastIterationLine(report, 4).current, c.fraction * reference.current, 0.2) << c.name;
    } else if (c.fraction < 0) {
      EXPECT_NEAR(LastIterationLine(report, 4).conductorTemperature, 90.0, 0.05) << c.name;
    } else {
      deck.mode = 1;
      auto equal = RunRating({deck});
      ASSERT_EQ(equal.exitStatus, 0) << c.name;
      EXPECT_NEAR(reference.current, LastIterationLine(equal.File("SSTATE.TAB"), 2).current, 0.5) << c.name;
    }
  }
}

// Unequal loading with a circuit following the reference at a fraction of its own:
// the current that holds every cable within its own limit, the fractions kept,
// equals the one a bisection by hand finds, each cable at 20 + W (T1 + T2 + T3 + T4)
// plus sum W' rho / 2 pi ln(d'/d) from the others (W = I^2 R with the report's R).
// Where the follower lies within its limit at the reference's current the reference
// is rated at its limit, as ever; a follower of a much smaller conductor, or at more
// than the reference's current, ran above its own limit (128 degC, 104 degC) and now
// rates all, the reference then below its limit.
TEST(KestwRating, UnequalLoadingHoldsAFollowingCircuitToItsOwnLimit) {
  struct {
    const char* name;
    double fraction, area;  // of the following circuit; area 0: the reference's conductor
    bool followerLimits;
  } cases[] = {
      {"the same conductor at half the current", 0.5, 0, false},
      {"a 25 mm2 conductor at half the current", 0.5, 0.000025, true},
      {"the same conductor at 1.2 times the current", 1.2, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RatingCase deck;
    deck.mode = 2;
    deck.printLevel = 7;  // currents to 0.1 A
    deck.secondTypeArea = c.area;
    for (int i = 0; i < 3; ++i) {
      deck.cables.push_back({1, static_cast<char>('A' + i), -0.2 + 0.2 * i, 1.0});
      RatingCable follower{2, static_cast<char>('A' + i), 0.5 + 0.2 * i, 1.0, 90.0, c.fraction};
      follower.type = c.area > 0 ? 2 : 1;
      deck.cables.push_back(follower);
    }
    auto run = RunRating({deck});
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n");
    const auto figures = FiguresOf(run.File("SSTATE.TAB"));
    ASSERT_EQ(figures.size(), deck.cables.size()) << run.File("SSTATE.TAB");
    const auto temperatures = [&](double I) {
      std::vector<double> theta;
      for (size_t i = 0; i < figures.size(); ++i) {
        const auto loss = [&](size_t k) { return std::pow(deck.cables[k].fraction * I, 2) * figures[k].acResistance; };
        const CableFigures& f = figures[i];
        double t = 20 + loss(i) * (f.T1 + f.T2 + f.T3 + f.T4);
        for (size_t k = 0; k < figures.size(); ++k) {
          if (k == i) continue;
          const double dx = deck.cables[i].x - deck.cables[k].x;
          const double yi = deck.cables[i].y, yk = deck.cables[k].y;
          t += loss(k) * deck.rhos / (2 * M_PI) * std::log(std::hypot(dx, yi + yk) / std::hypot(dx, yi - yk));
        }
        theta.push_back(t);
      }
      return theta;
    };
    const auto exceeds = [&](double I) {
      const auto theta = temperatures(I);
      for (size_t i = 0; i < theta.size(); ++i)
        if (theta[i] > deck.cables[i].limit) return true;
      return false;
    };
    const double low = LargestCurrentWithin(exceeds);
    for (size_t i = 0; i < figures.size(); ++i) {
      const double current = LastIterationLine(run.File("SSTATE.TAB"), static_cast<int>(i) + 1).current;
      EXPECT_NEAR(current, deck.cables[i].fraction * low, 0.001 * low) << "cable " << i + 1;
      EXPECT_LE(figures[i].temperature, deck.cables[i].limit + 0.05) << "cable " << i + 1;
    }
    double hottest[2] = {0, 0};  // of the reference circuit and of the following one
    for (size_t i = 0; i < figures.size(); ++i) {
      double& circuit = hottest[deck.cables[i].circuit - 1];
      circuit = std::max(circuit, figures[i].temperature);
    }
    EXPECT_NEAR(hottest[c.followerLimits ? 1 : 0], 90.0, 0.05) << "the limiting circuit at its limit";
    EXPECT_LT(hottest[c.followerLimits ? 0 : 1], 89.0) << "the other within it";
  }
}

// A given current beside the reference: where it leaves the reference room the
// reference is rated at its limit; where it heats the reference above its limit
// on its own, no current holds the reference within it and the case is no rating
// (26031, as a case whose iteration found none), where it ended as a success with
// the reference at 1 A and 5 degC above its limit.
TEST(KestwRating, AGivenCurrentThatLeavesACableNoRoomIsNoRating) {
  struct {
    double current;  // A, in a 2400 mm2 conductor 0.25 m beside the reference
    bool room;       // for the reference
  } cases[] = {{1000, true}, {3300, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    RatingCase deck = kestw_test::FlatCircuit();
    deck.mode = 2;
    deck.printLevel = 7;
    deck.secondTypeArea = 0.0024;
    RatingCable given{2, 'A', 0.45, 1.0, c.current, 9.0};
    given.type = 2;
    deck.cables.push_back(given);
    auto run = RunRating({deck});
    ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
    // Without room, the next record names the cable (3, nearest the given current) and the cause (1).
    EXPECT_EQ(run.File("SSTATE.WRN"), c.room ? "    0\r\n" : "26031\r\n    3    1\r\n");
    const std::string& report = run.File("SSTATE.TAB");
    EXPECT_NEAR(LastIterationLine(report, 4).current, c.current, 0.05);
    double hottest = 0;
    for (int cable = 1; cable <= 3; ++cable) hottest = std::max(hottest, LastIterationLine(report, cable).conductorTemperature);
    if (c.room) EXPECT_NEAR(hottest, 90.0, 0.05) << "the reference at its limit";
    else EXPECT_GT(hottest, 92.0) << "the reference above its limit at any current";
  }
}

// Screens of two designs limited to one temperature: three flat sets of the 240 mm2 design deep
// beside a shallow set of a smaller conductor, whose larger conductor-to-screen drop puts its
// conductor the hottest while a 240 mm2 screen is the one at its limit. Taken as one limit for
// every cable, the hottest conductor rated all, the 240 mm2 screens ran at 68.9 degC and the case
// ended in 26031 ("no room") though it converged; every screen now keeps its limit and one
// meets it. The sets all of one design keep that one limit.
TEST(KestwRating, EqualScreenLimitsOnCablesOfTwoDesignsHoldEveryScreen) {
  for (const bool twoDesigns : {true, false}) {
    SCOPED_TRACE(twoDesigns ? "two designs" : "one design");
    RatingCase deck;
    deck.leadSheath = true;
    deck.secondTypeArea = 0.000095;
    for (int set = 0; set < 4; ++set)
      for (int i = 0; i < 3; ++i) {
        const bool shallow = set == 3;
        RatingCable cable{set + 1, static_cast<char>('A' + i), (shallow ? 2.0 : 0.25 * set) + 0.1 * i, shallow ? 0.5 : 1.5, 65.0};
        cable.outerLayer = 1;
        cable.type = shallow && twoDesigns ? 2 : 1;
        deck.cables.push_back(cable);
      }
    auto run = RunRating({deck});
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n");
    const std::string& report = run.File("SSTATE.TAB");
    EXPECT_NE(report.find("SOLUTION CONVERGED"), std::string::npos);
    const auto temperatures = TableRows(report, "PIPE OR JACKET     DUCT");
    ASSERT_EQ(temperatures.size(), deck.cables.size()) << report;
    double hottestScreen = 0;
    for (size_t i = 0; i < temperatures.size(); ++i) {
      EXPECT_LE(temperatures[i][2], 65.05) << "screen of cable " << i + 1;
      hottestScreen = std::max(hottestScreen, temperatures[i][2]);
    }
    EXPECT_NEAR(hottestScreen, 65.0, 0.05) << "a screen at its limit";
  }
}

namespace {

// A case rated without a code, every cable at or below its own limit: the first cable's
// ampacity and what the console said.
struct RatedCase {
  double ampacity;
  std::string console;
};
RatedCase RatedWithinEveryLimit(const RatingCase& deck) {
  auto run = RunRating({deck});
  EXPECT_EQ(run.exitStatus, 0) << run.standardOutput;
  EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n");
  const auto figures = FiguresOf(run.File("SSTATE.TAB"));
  EXPECT_EQ(figures.size(), deck.cables.size()) << run.File("SSTATE.TAB");
  for (size_t i = 0; i < figures.size() && i < deck.cables.size(); ++i)
    EXPECT_LE(figures[i].temperature, deck.cables[i].limit + 0.05) << "cable " << i + 1;
  return {figures.empty() ? 0.0 : figures[0].ampacity, run.standardOutput};
}

}  // namespace

// Three flat circuits bonded at both ends whose letters give no sequence (1-2-3), with and
// without the network solved, at one limit and at 90/80/70 degC: the rating is that of the
// lowest arrangement of named sequences (each circuit A-B-C or A-C-B by place, A on its left),
// each run on its own deck. Only "every circuit A-B-C" and "every circuit A-C-B" were solved:
// on the network the three sets rated 423 A where A-B-C / A-C-B / A-B-C gives 412 A.
TEST(KestwRating, SeveralCircuitsWithoutASequenceRateAtTheirLowestArrangement) {
  const auto rating = [](const RatingCase& deck) { return RatedWithinEveryLimit(deck).ampacity; };
  for (const bool network : {false, true}) {
    for (const std::array<double, 3> limits : {std::array<double, 3>{90, 90, 90}, std::array<double, 3>{90, 80, 70}}) {
      SCOPED_TRACE(std::string(network ? "network" : "closed form") + (limits[1] == 90 ? ", one limit" : ", 90/80/70"));
      const auto placed = [&](std::array<const char*, 3> letters) {
        RatingCase deck;
        deck.leadSheath = true;
        deck.designFlags = {{13, 2}, {14, 0}};
        if (network) deck.controlItems = {{13, 1}};
        for (int set = 0; set < 3; ++set)
          for (int i = 0; i < 3; ++i)
            deck.cables.push_back({set + 1, letters[set][i], 0.5 * set + 0.15 * i, 1.0, limits[set]});
        return deck;
      };
      double lowest = 1e9;
      for (unsigned arrangement = 0; arrangement < 8; ++arrangement) {
        std::array<const char*, 3> letters{};
        for (unsigned set = 0; set < 3; ++set) letters[set] = arrangement & (1u << set) ? "ACB" : "ABC";
        lowest = std::min(lowest, rating(placed(letters)));
      }
      EXPECT_EQ(rating(placed({"123", "123", "123"})), lowest);
    }
  }
}

// The arrangements of three unnamed circuits on the network, the reference of unequal loading,
// beside a heat source that leaves cable 9 no room: the report prints the iterations of one
// solve and SSTATE.WRN holds one 26031 naming the cable, where each arrangement tried wrote its
// own (eight of each).
TEST(KestwRating, OnlyTheArrangementKeptWritesItsIterationsAndWarnings) {
  RatingCase deck;
  deck.mode = 2;
  deck.leadSheath = true;
  deck.printLevel = 7;
  deck.designFlags = {{13, 2}, {14, 0}};
  deck.controlItems = {{13, 1}, {9, 1}};
  deck.heatSource = "1.45,1.0,0.3,400.0";
  for (int set = 0; set < 3; ++set)
    for (int i = 0; i < 3; ++i) deck.cables.push_back({set + 1, "123"[i], 0.5 * set + 0.15 * i, 1.0});
  auto run = RunRating({deck});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  EXPECT_EQ(run.File("SSTATE.WRN"), "26031\r\n    9    2\r\n");
  const std::string& report = run.File("SSTATE.TAB");
  size_t firstIterations = 0;
  for (size_t at = report.find("ITERATION NUMBER =   1\r\n"); at != std::string::npos;
       at = report.find("ITERATION NUMBER =   1\r\n", at + 1))
    ++firstIterations;
  EXPECT_EQ(firstIterations, 1u) << report;
}

// Arrangements double with each circuit without a sequence: beyond eight on the network they
// are searched one circuit's change at a time from the safer uniform one, and the console names
// the circuits whose phases settle the lowest. Nine such circuits were refused: an earlier
// release rated them, so the case is rated, at no more than either uniform arrangement, each
// run on its own deck with named letters.
TEST(KestwRating, ManyCircuitsWithoutASequenceAreRatedAtTheSafestArrangementFoundAndNamed) {
  const auto placed = [](const char* letters) {
    RatingCase deck;
    deck.leadSheath = true;
    deck.designFlags = {{13, 2}, {14, 0}};
    deck.controlItems = {{13, 1}};
    for (int set = 0; set < 9; ++set)
      for (int i = 0; i < 3; ++i) deck.cables.push_back({set + 1, letters[i], 0.5 * set + 0.15 * i, 1.0});
    return deck;
  };
  const auto [unnamed, console] = RatedWithinEveryLimit(placed("123"));
  EXPECT_GT(unnamed, 0.0);
  EXPECT_LE(unnamed, RatedWithinEveryLimit(placed("ABC")).ampacity);
  EXPECT_LE(unnamed, RatedWithinEveryLimit(placed("ACB")).ampacity);
  EXPECT_NE(console.find("9 CIRCUITS WITHOUT A PHASE SEQUENCE (1, 2, 3, 4, 5, 6, 7, 8, 9): RATED AT THE SAFEST "
                         "ARRANGEMENT FOUND; NAME THE PHASES A, B, C OF ALL BUT 8 OF THEM FOR THE LOWEST"),
            std::string::npos)
      << console;
}

// A heat source that leaves the cable nearest it no room: 26031, and the next record names that
// cable and the heat source (cause 2); with the source cooler the circuit is rated at its limit.
TEST(KestwRating, ACableLeftNoRoomByAHeatSourceIsNamedWithItsCause) {
  for (const double surface : {40.0, 400.0}) {
    SCOPED_TRACE(surface);
    RatingCase deck = kestw_test::FlatCircuit();
    deck.controlItems = {{9, 1}};
    deck.heatSource = "0.45,1.0,0.3," + kestw_test::DeckNumber(surface);
    auto run = RunRating({deck});
    ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
    EXPECT_EQ(run.File("SSTATE.WRN"), surface < 100 ? "    0\r\n" : "26031\r\n    3    2\r\n");
  }
}
