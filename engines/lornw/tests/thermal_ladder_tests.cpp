/*
 * Checks the thermal ladder of a cable: the root finder, the poles and residues NETW derives from
 * conductances and capacities, the step response built from them, and the printed listing. The
 * reference is independent of the poles, as the node equations are integrated numerically and the
 * steady state is summed from the resistances. A LadderStepState carries rises from one step to
 * the next, so tests share one to superpose steps and take a fresh one for a single response.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engines/lornw/tests/transient_test_folder.h"
#include "engines/lornw/thermal_ladder.h"

using namespace engines::lornw;

namespace {

// Sorted because the order in which the roots are returned is not part of what is tested.
std::vector<double> SortedRealParts(const std::vector<std::complex<double>>& roots) {
  std::vector<double> parts;
  for (const auto& root : roots) parts.push_back(root.real());
  std::sort(parts.begin(), parts.end());
  return parts;
}

// Residues summed over the poles give the final rise per W/m, when the exponentials have died out.
double Sum(const std::array<double, 4>& values) { return values[0] + values[1] + values[2] + values[3]; }

// The ladder's node rises after the conductor loss W has been on for t
// seconds, integrated step by step (RK4) from the node equations themselves.
std::array<double, 4> IntegratedRises(int nodes, const std::array<double, 4>& G, const std::array<double, 4>& C,
                                      double W, double t) {
  auto g = [&](int i) { return i >= 0 && i < nodes ? G[static_cast<size_t>(i)] : 0.0; };
  auto slope = [&](const std::array<double, 4>& theta) {
    std::array<double, 4> rate{};
    for (int i = 0; i < nodes; ++i) {
      // The first node takes the whole loss; each later one takes what flows through the section
      // before it.
      const double in = i == 0 ? W : g(i - 1) * (theta[static_cast<size_t>(i - 1)] - theta[static_cast<size_t>(i)]);
      // Past the last node lies the surface, whose rise is 0.
      const double next = i + 1 < nodes ? theta[static_cast<size_t>(i + 1)] : 0.0;
      // Every node in use needs a capacity above 0 here, so a ladder with a massless node cannot
      // be checked this way.
      rate[static_cast<size_t>(i)] = (in - g(i) * (theta[static_cast<size_t>(i)] - next)) / C[static_cast<size_t>(i)];
    }
    return rate;
  };
  // Takes a by value, so the intermediate RK4 points leave theta as it was.
  auto plus = [](std::array<double, 4> a, const std::array<double, 4>& b, double h) {
    for (size_t i = 0; i < 4; ++i) a[i] += h * b[i];
    return a;
  };
  std::array<double, 4> theta{};
  // The quickest node of the ladders below changes at about (9.17 + 14) / 700 = 0.033 per second,
  // so a step of 0.25 s is far inside the stable range of RK4.
  const double dt = 0.25;
  // 60 s takes 240 steps; a t that is not a multiple of dt would be overshot by the last one.
  for (double time = 0.0; time < t - 1e-9; time += dt) {
    const auto k1 = slope(theta);
    const auto k2 = slope(plus(theta, k1, dt / 2));
    const auto k3 = slope(plus(theta, k2, dt / 2));
    const auto k4 = slope(plus(theta, k3, dt));
    for (size_t i = 0; i < 4; ++i) theta[i] += dt / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
  }
  return theta;
}

// The rise of node i from the poles and residues.
double LadderRise(const ThermalLadder& ladder, const std::array<double, 4>& residues, double W, double t) {
  double rise = 0.0;
  for (size_t j = 0; j < static_cast<size_t>(ladder.NDEG); ++j) rise += W * residues[j] * (1.0 - std::exp(ladder.P[j] * t));
  return rise;
}

struct LadderCase {
  const char* name;
  std::array<double, 4> G, C;
  int NDEG;
};

// A 240 mm2 single-core XLPE cable (T1 0.386, no bedding, a jacket), and
// ladders of two and four nodes around it.
const LadderCase kLadders[] = {
    {"two nodes", {5.18, 5.18, 0.0, 0.0}, {1132.0, 949.0, 0.0, 0.0}, 2},
    {"three nodes", {5.18, 5.18, 9.17, 0.0}, {1132.0, 949.0, 1260.0, 0.0}, 3},
    {"four nodes", {5.18, 5.18, 9.17, 14.0}, {1132.0, 949.0, 1260.0, 700.0}, 4},
};

}  // namespace

// Coefficients run from the constant term upwards: {-3, 1.5} is 1.5 s - 3 = 0, with the root 2.
TEST(PolynomialRoots, AllRootsOfLowDegrees) {
  const struct {
    std::vector<double> coefficients;
    std::vector<double> realParts;
  } cases[] = {
      {{-3.0, 1.5}, {2.0}},
      {{2.0, 3.0, 1.0}, {-2.0, -1.0}},
      // A ladder's spread: from 1e-4 to 0.7 per second, leading coefficient 1e12.
      {{1e12 * 1e-4 * 3e-3 * 0.05 * 0.7, 1e12 * (3e-3 * 0.05 * 0.7 + 1e-4 * 0.05 * 0.7 + 1e-4 * 3e-3 * 0.7 + 1e-4 * 3e-3 * 0.05),
        1e12 * (1e-4 * 3e-3 + 1e-4 * 0.05 + 1e-4 * 0.7 + 3e-3 * 0.05 + 3e-3 * 0.7 + 0.05 * 0.7),
        1e12 * (1e-4 + 3e-3 + 0.05 + 0.7), 1e12},
       {-0.7, -0.05, -3e-3, -1e-4}},
  };
  for (const auto& c : cases) {
    const auto parts = SortedRealParts(POLYNOMIAL_ROOTS(c.coefficients));
    ASSERT_EQ(parts.size(), c.realParts.size());
    // The tolerance is relative, because the roots span nearly four decades; the one at -1e-4 is
    // held to 1e-14.
    for (size_t i = 0; i < parts.size(); ++i) EXPECT_NEAR(parts[i], c.realParts[i], 1e-10 * std::fabs(c.realParts[i]));
  }
  // Complex pairs too: s^2 + 2s + 5 = 0 at -1 +- 2i.
  const auto pair = POLYNOMIAL_ROOTS(std::vector<double>{5.0, 2.0, 1.0});
  ASSERT_EQ(pair.size(), 2u);
  for (const auto& root : pair) {
    EXPECT_NEAR(root.real(), -1.0, 1e-12);
    EXPECT_NEAR(std::fabs(root.imag()), 2.0, 1e-12);
  }
}

using ThermalLadderTest = TransientFolderTest;

TEST_F(ThermalLadderTest, PolesAndResiduesGiveTheLaddersOwnResponse) {
  for (const LadderCase& c : kLadders) {
    SCOPED_TRACE(c.name);
    const ThermalLadder ladder = NETW(run, c.G, c.C, false);
    ASSERT_EQ(ladder.NDEG, c.NDEG);
    for (int j = 0; j < ladder.NDEG; ++j) EXPECT_LT(ladder.P[static_cast<size_t>(j)], 0.0);

    // The steady state: each node's resistance to the surface.
    double fromConductor = 0.0;
    // Four nodes give 2 / 5.18 + 1 / 9.17 + 1 / 14 = 0.567 K.m/W.
    for (int i = 0; i < c.NDEG; ++i) fromConductor += 1.0 / c.G[static_cast<size_t>(i)];
    EXPECT_NEAR(Sum(ladder.Tcond), fromConductor, 1e-9 * fromConductor);
    // Conductor heat raises the sheath by just the resistance outside it: none with two nodes, 1 /
    // 9.17 + 1 / 14 = 0.180 with four.
    const double fromSheath = c.NDEG == 2 ? 0.0 : 1.0 / c.G[2] + (c.NDEG == 4 ? 1.0 / c.G[3] : 0.0);
    EXPECT_NEAR(Sum(ladder.Tsheath), fromSheath, 1e-9);
    EXPECT_NEAR(Sum(ladder.Tarmour), c.NDEG == 4 ? 1.0 / c.G[3] : 0.0, 1e-9);
    for (int j = ladder.NDEG; j < 4; ++j) EXPECT_EQ(ladder.Tcond[static_cast<size_t>(j)], 0.0);

    // On the way there, the node equations integrated step by step.
    for (double t : {60.0, 600.0, 3600.0}) {
      const auto theta = IntegratedRises(c.NDEG, c.G, c.C, 10.0, t);
      EXPECT_NEAR(LadderRise(ladder, ladder.Tcond, 10.0, t), theta[0], 1e-6 * theta[0]) << t;
      if (c.NDEG >= 3) {
        // The margin is taken from the conductor's rise, since the outer nodes have hardly warmed
        // at 60 s and a margin relative to their own rise would be too strict.
        EXPECT_NEAR(LadderRise(ladder, ladder.Tsheath, 10.0, t), theta[2], 1e-6 * theta[0]) << t;
      }
      if (c.NDEG == 4) {
        EXPECT_NEAR(LadderRise(ladder, ladder.Tarmour, 10.0, t), theta[3], 1e-6 * theta[0]) << t;
      }
    }
  }
}

TEST_F(ThermalLadderTest, ATwoNodeLadderHasOnlyConductorResidues) {
  const LadderCase& c = kLadders[0];
  const ThermalLadder ladder = NETW(run, c.G, c.C, false);
  // D(s) = C1C2 s^2 + (C1(G1 + G2) + C2 G1) s + G1G2.
  const double a = c.C[0] * c.C[1], b = c.C[0] * (c.G[0] + c.G[1]) + c.C[1] * c.G[0], d = c.G[0] * c.G[1];
  // A pole is a root of D, so the three terms must cancel; the margin is scaled by the constant
  // term d.
  for (int j = 0; j < 2; ++j) {
    const double p = ladder.P[static_cast<size_t>(j)];
    EXPECT_NEAR(a * p * p + b * p + d, 0.0, 1e-9 * d);
  }
  EXPECT_EQ(ladder.Tsheath, (std::array<double, 4>{}));
  EXPECT_EQ(ladder.Tarmour, (std::array<double, 4>{}));
}

TEST_F(ThermalLadderTest, ANodeWithoutHeatCapacityLosesItsPoleNotTheSteadyState) {
  // A jacket so thin that its capacitance was written as 0.
  const std::array<double, 4> G = {5.18, 5.18, 9.17, 2.0e4}, C = {1132.0, 949.0, 1260.0, 0.0};
  const ThermalLadder ladder = NETW(run, G, C, false);
  EXPECT_EQ(ladder.NDEG, 4);
  // A pole of 0 stands for no pole: 1 - exp(0) is 0, so it adds nothing at any time, and the other
  // residues must carry the full steady state.
  EXPECT_EQ(ladder.P[3], 0.0);
  EXPECT_EQ(ladder.Tcond[3], 0.0);
  const double resistances = 1 / G[0] + 1 / G[1] + 1 / G[2] + 1 / G[3];
  EXPECT_NEAR(Sum(ladder.Tcond), resistances, 1e-9 * resistances);
  EXPECT_NEAR(Sum(ladder.Tarmour), 1 / G[3], 1e-12);
  // Within the three capacities, the response of the ladder with both outer
  // sections joined into one.
  const ThermalLadder joined = NETW(run, {G[0], G[1], 1 / (1 / G[2] + 1 / G[3]), 0.0}, {C[0], C[1], C[2], 0.0}, false);
  // A node that stores no heat passes on what it receives, so its two sections act as one in
  // series, of about 9.166 here.
  LadderStepState withNode, withoutNode;
  LADDER_STEP_RESPONSE(run, 600.0, ladder, 0.0, 1.0, withNode);
  LADDER_STEP_RESPONSE(run, 600.0, joined, 0.0, 1.0, withoutNode);
  EXPECT_NEAR(withNode.conductor, withoutNode.conductor, 1e-9);
}

TEST_F(ThermalLadderTest, StepResponsesAddUpAndTheAttainmentFactorTendsToOne) {
  const LadderCase& c = kLadders[2];
  const ThermalLadder ladder = NETW(run, c.G, c.C, false);
  LadderStepState state;
  double previous = 0.0;
  for (double t : {10.0, 100.0, 1000.0, 10000.0, 1.0e6}) {
    // A response is added to what the state already holds, so each time needs a fresh one.
    LadderStepState fresh;
    const double alpha = LADDER_STEP_RESPONSE(run, t, ladder, 0.0, 1.0, fresh);
    EXPECT_GT(alpha, previous) << t;
    // The returned factor is the conductor's rise over its steady rise for the same loss.
    EXPECT_NEAR(fresh.conductor, alpha * Sum(ladder.Tcond), 1e-12);
    previous = alpha;
  }
  EXPECT_NEAR(previous, 1.0, 1e-9);

  // A loss of 20 W/m from 0, then a step down to 5 W/m at the same time: 5 W/m remains.
  const double t = 2000.0;
  LADDER_STEP_RESPONSE(run, t, ladder, 0.0, 20.0, state);
  // The step adds the change of loss alone: 20 f(t) - 15 f(t) leaves 5 f(t).
  LADDER_STEP_RESPONSE(run, t, ladder, 20.0, 5.0, state);
  EXPECT_NEAR(state.conductor, LadderRise(ladder, ladder.Tcond, 5.0, t), 1e-9);
  EXPECT_NEAR(state.sheath, LadderRise(ladder, ladder.Tsheath, 5.0, t), 1e-9);
  EXPECT_NEAR(state.armour, LadderRise(ladder, ladder.Tarmour, 5.0, t), 1e-9);
  // The pair is in the ratio of the losses before and after the step, 20 / 5 = 4.
  EXPECT_EQ(state.current, (std::array<double, 2>{state.current[1] * 4.0, state.current[1]}));
}

TEST_F(ThermalLadderTest, APoleFarPastItsTimeConstantGivesItsWholeResidue) {
  ThermalLadder ladder;
  ladder.NDEG = 2;
  ladder.P = {-1.0, -1.0e-6, 0.0, 0.0};
  ladder.Tcond = {2.0, 3.0, 0.0, 0.0};
  LadderStepState state;
  // exp(-10000) is 0 in double precision, so the first pole gives its whole 2.0; the second has
  // reached 1 - exp(-0.01), about 0.00995, and adds 0.030. The factor is 2.030 / 5, about 0.406.
  const double alpha = LADDER_STEP_RESPONSE(run, 10000.0, ladder, 0.0, 1.0, state);
  EXPECT_DOUBLE_EQ(state.conductor, 2.0 + 3.0 * (1.0 - std::exp(-0.01)));
  EXPECT_DOUBLE_EQ(alpha, state.conductor / 5.0);
}

TEST_F(ThermalLadderTest, AnArmedCheckAddsOnlyAPassThatRepeatsTheLastOne) {
  const ThermalLadder ladder = NETW(run, kLadders[1].G, kLadders[1].C, false);
  run.LADDER_TOLERANCE = 0.01;
  run.LADDER_ITERATION_LIMIT = 2;
  LadderStepState state;
  state.armed = true;
  LADDER_STEP_RESPONSE(run, 500.0, ladder, 0.0, 10.0, state);
  EXPECT_EQ(state.count, 1);
  EXPECT_EQ(state.conductor, 0.0) << "the first pass only sets the comparison";
  // The same loss again matches the stored comparison, so the check settles, the count returns to
  // 0 and the rise is added once, not twice.
  LADDER_STEP_RESPONSE(run, 500.0, ladder, 0.0, 10.0, state);
  EXPECT_EQ(state.count, 0);
  EXPECT_NEAR(state.conductor, LadderRise(ladder, ladder.Tcond, 10.0, 500.0), 1e-12);
}

using ThermalLadderDeathTest = TransientFolderTest;

TEST_F(ThermalLadderDeathTest, AnArmedCheckThatNeverSettlesEndsTheRunWith20100) {
  const ThermalLadder ladder = NETW(run, kLadders[1].G, kLadders[1].C, false);
  run.LADDER_TOLERANCE = 0.01;
  run.LADDER_ITERATION_LIMIT = 2;
  LadderStepState state;
  state.armed = true;
  EXPECT_EXIT(
      {
        for (double loss = 10.0;; loss += 10.0) LADDER_STEP_RESPONSE(run, 500.0, ladder, 0.0, loss, state);
      },
      ::testing::ExitedWithCode(20100 % 256), "");
  EXPECT_EQ(FileText(kWarningFile), "20100\r\n");
}

TEST(LadderListing, NumbersInTwelveColumnsWithFiveSignificantDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{0.35, " 0.35000    "},   {12.5, "  12.500    "},   {-0.00123, "-1.23000E-03"},
               {0.0, " 0.00000E+00"},   {12345.0, "  12345.    "},  {123456.0, " 1.23456E+05"},
               {-2.5e-4, "-2.50000E-04"}, {0.099999, " 9.99990E-02"}, {0.0999996, " 0.10000    "}, {1.0e-9, " 1.00000E-09"}};
  // Fixed notation covers values from 0.1 to below 1e5 and pads with four blanks; the rest take an
  // exponent. Rounding to five digits comes first: 0.0999996 becomes 0.10000 and is printed fixed,
  // while 0.099999 keeps its exponent.
  for (const auto& c : cases) EXPECT_EQ(LadderNumber(c.value), c.text) << c.value;
}

TEST_F(ThermalLadderTest, AnInteractiveRunListsThePolesAndResidues) {
  ThermalLadder ladder;
  ladder.NDEG = 2;
  ladder.P = {-0.00123, -12.5, 0.0, 0.0};
  ladder.Tcond = {0.35, 0.0, 0.0, 0.0};
  const auto lines = LadderListing(ladder);
  // The 2 is one row per pole, which start at index 1 + 9 + 7 = 17.
  ASSERT_EQ(lines.size(), 1u + 9u + 7u + 2u + 6u + 30u);
  EXPECT_EQ(lines[0], "1");
  EXPECT_EQ(lines[10], " " + std::string(80, '-'));
  EXPECT_EQ(lines[12], " TIME CONSTANTS Pj [sec]       COEFFICIENTS Tij  [oC/W]");
  EXPECT_EQ(lines[14], " INDEX j     POLES             NODE i :     1             3             4");
  // The three columns are the conductor, sheath and armour residues, under nodes 1, 3 and 4.
  EXPECT_EQ(lines[17], "  1       -1.23000E-03                 0.35000       0.00000E+00   0.00000E+00");
  EXPECT_EQ(lines[18], "  2        -12.500                     0.00000E+00   0.00000E+00   0.00000E+00");
  EXPECT_EQ(lines[22], "        Temp. i = WC * SUM { Tij * (1-exp(Pj * t)) }     j = 1,..,NLOOP");

  // NETW shows it only outside batch mode.
  ::testing::internal::CaptureStdout();
  NETW(run, kLadders[0].G, kLadders[0].C, true);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  run.BATCH = false;
  ::testing::internal::CaptureStdout();
  NETW(run, kLadders[0].G, kLadders[0].C, true);
  std::string listed;
  // Standard output is still being captured here, so NETW is called with false: a second listing
  // would be added to the text under comparison.
  for (const auto& line : LadderListing(NETW(run, kLadders[0].G, kLadders[0].C, false))) listed += line + "\r\n";
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), listed);
}
