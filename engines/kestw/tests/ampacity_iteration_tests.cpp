#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engines/kestw/ampacity_iteration.h"
#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_loss_update.h"
#include "engines/kestw/cable_parameters.h"
#include "engines/kestw/circuit_phases.h"
#include "engines/kestw/conductor_resistance.h"
#include "engines/kestw/convergence_state.h"
#include "engines/kestw/iteration_state.h"
#include "engines/kestw/metallic_resistance.h"
#include "engines/kestw/reference_cable.h"
#include "engines/kestw/tests/design_flag_setter.h"
#include "engines/kestw/tests/engine_test_folder.h"
#include "engines/kestw/steady_state_run.h"

using namespace engines::kestw;

namespace {

// A 240 mm2 copper single-core cable without metallic layers: R20 0.0754 ohm/km,
// T1 0.5, T3 0.08 K.m/W, 50 mm over the serving; soil 1.0 K.m/W, ambient 20 deg C.
constexpr double kR20 = 0.0754e-3;
constexpr double kConductorDiameter = 0.0185;

struct Placed {
  int circuit;
  double x, y;
  double fraction = 1.0;
  double limitOrCurrent = 90.0;  // COND_TEMP; in mode 3 the current
};

}  // namespace

class AmpacityIterationTest : public EngineFolderTest {
 protected:
  void SetUp() override {
    EngineFolderTest::SetUp();
    Prepare();
  }

  // The run state and open files of a fresh case; the cases of a table each start here.
  void Prepare() {
    engines::common::CloseAllChannels();
    run.Reset();
    ResetCaseStatus(run);
    ResetIterationState(run);
    OpenWarningFile();
    OpenRecreated(19, "SSTATE.TAB");
    OpenRecreated(53, "SST_TEMP.DAT");
    OpenRecreated(60, "MULTIREF.TXT");
    run.SYSTEM_FREQUENCY = 50.0;
    kestw_tests::SetFlags(run, {{kFlagConductorMaterial, 1}, {kFlagConductorConstruction, 1}, {kFlagCoreArrangement, 1}, {kFlagBonding, 1}, {kFlagInstallation, 2}});
    CableConstruction& c = run.CABLE_CONSTRUCTION[1];
    c.NUMBCON = 1;
    c.CONAREA = 240e-6;
    c.CONDIAM = kConductorDiameter;
    c.OVERDIAM = 0.05;
    CableParameters& p = run.CABLE_PARAMETERS[1];
    p.T1 = 0.5;
    p.serving = 0.08;
    CaseRecord& r = run.CaseGeneralData;
    r.NTYPES = 1;
    r.TEMTOL = 0.01;
    r.AMPTOL = 0.01;
    r.MAXNIT = 50;
    r.AMBIENT = 20.0;
    r.RHOS = 1.0;
    r.TCRIT = 200.0;
    run.NU = 1.0;
  }

  void Install(int mode, double spacing, std::initializer_list<Placed> cables) {
    run.CONTROL_FLAGS[kIcMode] = mode;
    run.TYPE_SPACING[1] = spacing;
    ConductorConstants& k = run.CONDUCTOR_CONSTANTS[1];
    k.R20 = kR20;
    k.alpha20 = 0.00393;
    k.ks = k.kp = 1.0;
    k.proximityRatio = spacing > 0 ? std::pow(kConductorDiameter / spacing, 2) : 0.0;
    size_t i = 0;
    run.NCIRC = 1;
    for (const Placed& c : cables) {
      ++i;
      run.CCT_NO[i] = c.circuit;
      run.NCIRC = std::max(run.NCIRC, c.circuit);
      run.CABLE_TYPE[i] = 1;
      run.DUCT_NO[i] = static_cast<int>(i);
      run.XL[i] = c.x;
      run.YL[i] = c.y;
      run.REF_FRACTION[i] = c.fraction;
      run.COND_TEMP[i] = mode == 3 ? 0.0 : c.limitOrCurrent;
      run.COND_CURRENT[i] = mode == 3 ? c.limitOrCurrent : 0.0;
      run.CABLE_WORK[i].givenTemperature = run.COND_TEMP[i];
      run.CABLE_WORK[i].givenCurrent = run.COND_CURRENT[i];
      if (c.fraction == 1.0) run.REFERENCE_TRIED[static_cast<size_t>(c.circuit)] = true;
    }
    run.CaseGeneralData.NCAB = static_cast<int>(i);
    if (mode == 1) HOTTEST_CABLE(run);
  }
};

TEST_F(AmpacityIterationTest, EquallyLoadedCablesAreRatedAtTheirConductorLimit) {
  // Hand calculations of the same formulas (IEC 60287-1-1 and -2-1):
  // I = sqrt(70 / (R90 (1 + ys + yp) (T1 + T3 + T4))), T4 of the hottest cable
  // with ln F of its neighbours and their images.
  const double h = 0.05 * std::sqrt(3.0) / 2;
  struct {
    const char* name;
    double spacing;
    std::initializer_list<Placed> cables;
    double current;
  } cases[] = {
      {"single cable 1 m deep", 0.0, {{kFlagConductorMaterial, 0.0, 1.0}}, 751.65},
      {"touching trefoil", 0.05, {{kFlagConductorMaterial, -0.025, 1.0}, {kFlagConductorMaterial, 0.025, 1.0}, {kFlagConductorMaterial, 0.0, 1.0 - h}}, 541.56},
  };
  for (const auto& c : cases) {
    Prepare();
    Install(1, c.spacing, c.cables);
    ASSERT_EQ(AMPACITY_ITERATION(run, 1), 0) << c.name;
    EXPECT_FALSE(run.ITERATION_SUMMARY.reachedLimit) << c.name;
    double hottest = 0;
    for (int k = 1; k <= run.CaseGeneralData.NCAB; ++k) {
      EXPECT_NEAR(run.CABLE_WORK[static_cast<size_t>(k)].I, c.current, 0.005 * c.current) << c.name << " cable " << k;
      hottest = std::max(hottest, run.COND_TEMP[static_cast<size_t>(k)]);
    }
    EXPECT_NEAR(hottest, 90.0, 0.05) << c.name;
  }
}

TEST_F(AmpacityIterationTest, GivenCurrentsGiveTheTemperaturesOfAFlatFormation) {
  // Three cables 0.2 m apart at 1 m, 500 A each: a fixed point of
  // theta_i = 20 + I^2 R(theta_i)(T1 + T3 + T4_i) + sum of the others' I^2 R rho ln(d'/d) / 2 pi.
  Install(3, 0.2, {{1, -0.2, 1.0, 1, 500.0}, {1, 0.0, 1.0, 1, 500.0}, {1, 0.2, 1.0, 1, 500.0}});
  ASSERT_EQ(AMPACITY_ITERATION(run, 3), 0);
  const double expected[] = {62.395, 64.967, 62.395};
  for (size_t k = 1; k <= 3; ++k) {
    EXPECT_NEAR(run.COND_TEMP[k], expected[k - 1], 0.05) << "cable " << k;
    EXPECT_DOUBLE_EQ(run.CABLE_WORK[k].I, 500.0);
  }
  EXPECT_LE(run.ITERATION_SUMMARY.lastTemperatureChange, run.CaseGeneralData.TEMTOL);
}

TEST_F(AmpacityIterationTest, OneIterationAllowedStillEndsWithTheFinalPass) {
  run.CaseGeneralData.MAXNIT = 1;
  Install(1, 0.0, {{1, 0.0, 1.0}});
  ASSERT_EQ(AMPACITY_ITERATION(run, 1), 0);
  EXPECT_EQ(run.ITERATION_SUMMARY.iterations, 1);
  EXPECT_TRUE(run.ITERATION_SUMMARY.reachedLimit);
  // The final pass turns I^2 into the current; the start value was 200 A.
  EXPECT_NEAR(run.CABLE_WORK[1].I, std::sqrt(run.CABLE_WORK[1].I2), 1e-9);
  EXPECT_NEAR(run.CABLE_WORK[1].I, 751.65, 0.005 * 751.65);
}

TEST_F(AmpacityIterationTest, FractionsOfTheReferenceShareTheCurrents) {
  // Circuit 1 is the reference; circuit 2 carries half its current.
  Install(2, 0.2, {{1, -0.2, 1.0, 1.0}, {2, 0.2, 1.0, 0.5}});
  ASSERT_EQ(CHOOSE_REFERENCE_CABLE(run), 0);
  EXPECT_EQ(run.CaseGeneralData.IREF, 1);
  ASSERT_EQ(AMPACITY_ITERATION(run, 2), 0);
  EXPECT_FALSE(run.ITERATION_SUMMARY.reachedLimit);
  EXPECT_NEAR(run.CABLE_WORK[2].I, 0.5 * run.CABLE_WORK[1].I, 1e-6 * run.CABLE_WORK[1].I);
  EXPECT_NEAR(run.COND_TEMP[1], 90.0, 0.05);
  EXPECT_LT(run.COND_TEMP[2], run.COND_TEMP[1]);
}

TEST_F(AmpacityIterationTest, TheHottestCableOfTheReferenceCircuitSetsItsCurrent) {
  // A flat circuit whose middle cable lies shallower than its outer ones: the
  // outer cables are the hottest, yet the choice at the start names the middle
  // one (the second of fraction 1.0). Circuit 2, beside it, carries half the
  // reference's current.
  Install(2, 0.2, {{1, -0.2, 1.2, 1.0}, {1, 0.0, 0.7, 1.0}, {1, 0.2, 1.2, 1.0}, {2, 1.0, 1.2, 0.5}});
  ASSERT_EQ(CHOOSE_REFERENCE_CABLE(run), 0);
  EXPECT_EQ(run.CaseGeneralData.IREF, 2);
  ASSERT_EQ(AMPACITY_ITERATION(run, 2), 0);
  EXPECT_FALSE(run.ITERATION_SUMMARY.reachedLimit);
  const double hottest = std::max({run.COND_TEMP[1], run.COND_TEMP[2], run.COND_TEMP[3]});
  EXPECT_NEAR(hottest, 90.0, 0.05) << "the circuit is rated at its limit, no cable above it";
  EXPECT_LT(run.COND_TEMP[2], hottest - 1.0) << "the middle cable is not the hottest";
  EXPECT_NE(run.CaseGeneralData.IREF, 2);
  EXPECT_NEAR(run.COND_TEMP[static_cast<size_t>(run.CaseGeneralData.IREF)], 90.0, 0.05);
  for (size_t k = 2; k <= 3; ++k) EXPECT_NEAR(run.CABLE_WORK[k].I, run.CABLE_WORK[1].I, 1e-6 * run.CABLE_WORK[1].I);
  EXPECT_NEAR(run.CABLE_WORK[4].I, 0.5 * run.CABLE_WORK[1].I, 1e-6 * run.CABLE_WORK[1].I);
}

// A further set of the reference circuit, written as a circuit of its own
// marked 1.0 (a second flat set 0.5 m deeper): it carries the reference's
// current, so its hottest cable is held to the limit as the reference
// circuit's are, whichever set is the hotter.
TEST_F(AmpacityIterationTest, EveryCableMarkedOneIsHeldToItsLimit) {
  Install(2, 0.2, {{1, -0.2, 1.0, 1.0}, {1, 0.0, 1.0, 1.0}, {1, 0.2, 1.0, 1.0},
                   {2, -0.2, 1.5, 1.0}, {2, 0.0, 1.5, 1.0}, {2, 0.2, 1.5, 1.0}});
  ASSERT_EQ(CHOOSE_REFERENCE_CABLE(run), 0);
  ASSERT_EQ(AMPACITY_ITERATION(run, 2), 0);
  EXPECT_FALSE(run.ITERATION_SUMMARY.reachedLimit);
  double hottest = 0;
  for (size_t k = 1; k <= 6; ++k) {
    hottest = std::max(hottest, run.COND_TEMP[k]);
    EXPECT_NEAR(run.CABLE_WORK[k].I, run.CABLE_WORK[1].I, 1e-6 * run.CABLE_WORK[1].I) << "cable " << k;
  }
  EXPECT_NEAR(hottest, 90.0, 0.05);
  EXPECT_NEAR(run.COND_TEMP[static_cast<size_t>(run.CaseGeneralData.IREF)], 90.0, 0.05);
}

TEST_F(AmpacityIterationTest, ReferenceChecksOfTheUnequalMode) {
  // In a network study the codes end only the case, so the checks return here.
  run.CONTROL_FLAGS[kIcNetworkStudy] = 1;
  struct {
    const char* name;
    std::initializer_list<Placed> cables;
    int result;
    int iref;
    const char* warnings;
  } cases[] = {
      {"fractions differ in a circuit", {{kFlagConductorMaterial, 0, 1, 0.8}, {kFlagConductorConstruction, 1, 1, 1.0}, {kFlagConductorMaterial, 2, 1, 0.9}}, 1, 0, "21000\r\n"},
      {"no reference cable", {{kFlagConductorMaterial, 0, 1, -1.0}, {kFlagConductorConstruction, 1, 1, 9.0}}, 1, 0, "21001\r\n"},
      {"two references: the second", {{kFlagConductorMaterial, 0, 1, 1.0}, {kFlagConductorConstruction, 1, 1, 1.0}}, 0, 2, "    0\r\n"},
  };
  for (const auto& c : cases) {
    Prepare();
    run.CONTROL_FLAGS[kIcNetworkStudy] = 1;
    Install(2, 0.2, c.cables);
    run.CaseGeneralData.IREF = 0;
    EXPECT_EQ(CHOOSE_REFERENCE_CABLE(run), c.result) << c.name;
    if (c.iref > 0) {
      EXPECT_EQ(run.CaseGeneralData.IREF, c.iref) << c.name;
      EXPECT_EQ(run.CIRCUIT_WORK[2].limitingCable, 2) << c.name;
    }
    EXPECT_EQ(FileText("SSTATE.WRN"), c.warnings) << c.name;
  }
}

TEST_F(AmpacityIterationTest, ACollapsedReferenceMovesToTheNextCircuit) {
  // The reference cable may not pass 25 deg C, but its fixed-current
  // neighbour heats it further: its ampacity collapses to 1 A.
  run.CaseGeneralData.REASSIGN = 1;
  run.CaseGeneralData.MAXNIT = 30;
  Install(2, 0.2, {{1, 0.0, 1.0, 1.0, 25.0}, {2, 0.2, 1.0, -1.0, 90.0}, {3, 0.4, 1.0, 9.0, 800.0}});
  ASSERT_EQ(CHOOSE_REFERENCE_CABLE(run), 0);
  ASSERT_EQ(AMPACITY_ITERATION(run, 2), 0);
  // Circuit 2 became the reference and was rated; circuit 1, now limited by its
  // own 25 deg C, collapsed again, and with no circuit left untried the case
  // keeps those results.
  EXPECT_EQ(run.CaseGeneralData.IREF, 2);
  EXPECT_TRUE(run.REFERENCE_TRIED[2]);
  EXPECT_FALSE(run.REFERENCE_TRIED[3]) << "a fixed-current circuit is never the reference";
  EXPECT_GT(run.CABLE_WORK[2].I, 100.0);
  EXPECT_LE(run.CABLE_WORK[1].I2, kCollapsedI2);
  EXPECT_DOUBLE_EQ(run.REF_FRACTION[3], 9.0);
  const std::string notes = FileText("MULTIREF.TXT");
  const std::string note = "\r\n     Converged with ampacity of at least one circuit = 1A and reference cable =";
  EXPECT_EQ(notes, note + "  1\r\n" + note + "  2\r\n") << notes;
}

TEST(ConvergenceState, TwoConsecutiveIterationsMustMeetTheTolerances) {
  const ConvergenceTests met{true, true, true, true};
  const ConvergenceTests missed{true, false, true, true};
  struct {
    const char* name;
    int mode;
    std::vector<ConvergenceTests> iterations;
    int endsAfter;  // 0: not within these iterations
  } cases[] = {
      {"met twice", 3, {met, met}, 2},
      // A miss after the first success keeps the state: the next success ends.
      {"met, missed, met", 1, {met, missed, met, met}, 3},
      {"missed, then met twice", 1, {missed, met, met}, 3},
      {"mode 2 without the reference test", 2, {{true, true, false, false}, {true, true, false, false}}, 0},
      {"mode 2 unsettled but within the reference", 2, {{true, true, true, false}, {true, true, true, false}}, 2},
      {"ampacity not converged", 1, {{false, true, true, true}, {false, true, true, true}}, 0},
  };
  for (const auto& c : cases) {
    int state = 0;
    int ended = 0;
    for (size_t k = 0; k < c.iterations.size() && ended == 0; ++k) {
      const ConvergenceStep step = NextConvergenceState(state, c.mode, c.iterations[k]);
      state = step.state;
      if (step.ends) ended = static_cast<int>(k) + 1;
    }
    EXPECT_EQ(ended, c.endsAfter) << c.name;
  }
}

TEST_F(AmpacityIterationTest, TheScreenJoinsItsMetallicPathsAsTheTypeHasThem) {
  // Resistances of 20 deg C without temperature coefficient: sheath 2, tapes 6,
  // non-magnetic armour 3, concentric wires 4 (ohm/m, for easy parallels).
  struct {
    const char* name;
    std::initializer_list<std::pair<DesignFlag, int>> flags;
    double screen;
  } cases[] = {
      {"sheath", {{kFlagSheathMaterial, 2}}, 2.0},
      {"sheath and tapes", {{kFlagSheathMaterial, 2}, {kFlagReinforcingTape, 1}}, 1.5},
      {"sheath and copper armour wires", {{kFlagSheathMaterial, 2}, {kFlagArmour, 4}}, 1.2},
      {"tapes and armour tape without a sheath: the armour alone", {{kFlagReinforcingTape, 1}, {kFlagArmour, 6}}, 3.0},
      {"sheath, tapes, armour tape and wires", {{kFlagSheathMaterial, 2}, {kFlagReinforcingTape, 1}, {kFlagArmour, 6}, {kFlagConcentricWires, 11}}, 1.0 / (1 / 1.5 + 1 / 3.0 + 1 / 4.0)},
      {"steel armour wires stay out of the screen", {{kFlagSheathMaterial, 2}, {kFlagArmour, 1}}, 2.0},
  };
  for (const auto& c : cases) {
    Prepare();
    kestw_tests::SetFlags(run, c.flags);
    MetallicResistances& m = run.METALLIC_RESISTANCES[1];
    m = MetallicResistances{};
    m.sheath.R20 = 2.0;
    m.part[kReinforcingTapes].R20 = 6.0;
    m.part[kArmourTapes].R20 = 3.0;
    m.part[kArmourWires].R20 = 3.0;
    m.part[kNeutralWires].R20 = 4.0;
    EXPECT_NEAR(SCREEN_RESISTANCE_AT(run, 1, 60.0, 50.0), c.screen, 1e-12) << c.name;
  }
}

TEST_F(AmpacityIterationTest, ARepeatedArmourStepSplitsTheSheathFactorOnce) {
  // Copper armour wires beside a lead sheath share its current: lambda1 of the
  // sheath step splits into lambda1 RA / (Rs + RA) and lambda2 Rs / (Rs + RA).
  kestw_tests::SetFlags(run, {{kFlagSheathMaterial, 2}, {kFlagArmour, 4}});
  Install(1, 0.1, {{1, 0.0, 1.0}});
  MetallicResistances& m = run.METALLIC_RESISTANCES[1];
  m = MetallicResistances{};
  m.sheath.R20 = 2.0e-4;
  m.part[kArmourWires].R20 = 6.0e-4;
  CableWork& w = run.CABLE_WORK[1];
  w.R = 1e-4;
  w.sheathLambda1 = 0.3;
  ASSERT_EQ(UPDATE_ARMOUR_LOSS_FACTOR(run, 1), 0);
  const double first = w.lambda1;
  // Rs is the sheath's alone: the armour is not in parallel with itself.
  EXPECT_NEAR(first, 0.3 * 6.0e-4 / (2.0e-4 + 6.0e-4), 1e-9);
  EXPECT_NEAR(w.lambda2, 0.3 * 2.0e-4 / (2.0e-4 + 6.0e-4), 1e-9);
  // Only the armour temperature moved: the step runs again on the same sheath factor.
  ASSERT_EQ(UPDATE_ARMOUR_LOSS_FACTOR(run, 1), 0);
  EXPECT_DOUBLE_EQ(w.lambda1, first);
}

TEST(ResetIterationState, ClearsTheWorkOfEveryCableTheCasesBeforeUsed) {
  auto state = std::make_unique<SteadyStateRun>();
  SteadyStateRun& run = *state;
  struct Step {
    int cables;          // NCAB of the case
    int writtenUpTo;     // the case then works on cables 0..writtenUpTo
  };
  // A large case before a small one, then a small one before a smaller one.
  for (const Step& step : {Step{45, 45}, Step{3, 3}, Step{2, 2}, Step{0, 0}}) {
    run.CaseGeneralData.NCAB = step.cables;
    ResetIterationState(run);
    for (int k = 0; k <= kMaxCables; ++k) {
      const CableWork& w = run.CABLE_WORK[static_cast<size_t>(k)];
      ASSERT_EQ(w.I, 0.0) << "cable " << k << " of a case of " << step.cables;
      ASSERT_EQ(w.conductorTemperature, CableWork{}.conductorTemperature) << "cable " << k;
    }
    for (int k = 0; k <= step.writtenUpTo; ++k) {
      run.CABLE_WORK[static_cast<size_t>(k)].I = 100.0 + k;
      run.CABLE_WORK[static_cast<size_t>(k)].conductorTemperature = 5.0;
    }
  }
}

namespace engines::kestw {
namespace {

// A case resets the circuit records that the case before it reached (by its
// circuit numbers or NCIRC), whichever the new case's circuits are.
TEST(IterationStateReset, EveryCircuitRecordTheLastCaseReachedStartsAgain) {
  auto run = std::make_unique<SteadyStateRun>();
  run->CaseGeneralData.NCAB = 2;
  run->CCT_NO[1] = 2;
  run->CCT_NO[2] = 7;  // NCIRC not derived: the cables' own circuits still count
  run->NCIRC = 4;
  for (int circuit : {2, 4, 7}) run->CIRCUIT_WORK[static_cast<size_t>(circuit)] = {5.0, 1, 3.0, 2.0};
  ResetIterationState(*run);
  for (int circuit = 0; circuit <= 8; ++circuit) {
    const CircuitWork& w = run->CIRCUIT_WORK[static_cast<size_t>(circuit)];
    EXPECT_TRUE(w.limitI2 == 1e10 && w.limitingCable == 0 && w.sum == 0 && w.fixedCurrent == 0) << circuit;
  }
}

}  // namespace
}  // namespace engines::kestw
