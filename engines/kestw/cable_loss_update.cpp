/*
 * Refreshes what the iteration needs of a cable's metal parts: the conductor resistance R, the
 * screen factor lambda1 and the armour factor lambda2, stored in the cable's CABLE_WORK entry. The
 * geometry and materials come from the cable's type, the temperatures from the caller or from
 * CABLE_WORK. Order matters in the closed-form route: both loss factors read w.R, and the armour
 * step starts from the sheathLambda1 that the sheath step left. The network route solves the
 * cables together from their squared currents and overwrites both factors instead.
 */
#include "engines/kestw/cable_loss_update.h"

#include <algorithm>
#include <cmath>

#include "engines/kestw/armour_loss_factor.h"
#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_parameters.h"
#include "engines/kestw/circuit_phases.h"
#include "engines/kestw/conductor_resistance.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/iteration_state.h"
#include "engines/kestw/loss_inputs.h"
#include "engines/kestw/metallic_layer_kinds.h"
#include "engines/kestw/metallic_network_solution.h"
#include "engines/kestw/metallic_resistance.h"
#include "engines/kestw/parallel_resistance.h"
#include "engines/kestw/run_control.h"
#include "engines/kestw/sheath_loss_factor.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

// The type derivation passes 1 in this place to the same routines.
constexpr int kRepeatEvaluation = 2;  // the per-design constants are kept from the type's first evaluation

const CableConstruction& ConstructionOf(SteadyStateRun& run, int type) { return run.CABLE_CONSTRUCTION[static_cast<size_t>(type)]; }

// Zero means that a part is absent, not that it conducts perfectly, so it must stay out of the
// parallel formula. With no screen yet, a part of 0.4 becomes the screen at 0.4; a part of 0
// leaves a screen of 0.4 as it is.
double JoinScreen(double screen, double part) {
  if (part <= 0) return screen;
  return screen > 0 ? ParallelResistance(screen, part) : part;
}

}  // namespace

void UPDATE_CONDUCTOR_RESISTANCE(SteadyStateRun& run, int cable, double temperature) {
  CableWork& w = run.CABLE_WORK[static_cast<size_t>(cable)];
  const int type = run.CABLE_TYPE[static_cast<size_t>(cable)];
  const CableConstruction& c = ConstructionOf(run, type);
  double factorSum = 0;
  SET_CONDUCTOR_CONSTANTS(run, kRepeatEvaluation, type, run.SYSTEM_FREQUENCY, c.CONAREA, c.CONDIAM, temperature, c.CONINDI,
                          run.TYPE_SPACING[static_cast<size_t>(type)], w.Rdc, c.materials.AKS, c.materials.AKP,
                          c.materials.PIPFAC, w.ys, w.yp, factorSum, c.materials.RHC, c.materials.ALFAC);
  // An Rdc of 2.0e-5 ohm/m with a factor sum of 0.05 gives an R of 2.1e-5 ohm/m.
  w.R = w.Rdc * (1.0 + factorSum);
}

// Builds the screen up part by part. Each resistance starts at 0 and stays there when the type's
// flags do not ask for the part, which is how the joins below recognise a missing part.
double SCREEN_RESISTANCE_AT(SteadyStateRun& run, int type, double screenTemperature, double armourTemperature,
                            ScreenArmour armourPart) {
  const CableConstruction& c = ConstructionOf(run, type);
  const CustomMaterials& m = c.materials;
  const auto& flags = FlagsOfType(run, type);
  double tapes = 0;
  // Sheath material 3 brings reinforcing tapes with it even when the tape flag is 0.
  if (flags[kFlagReinforcingTape] != 0 || flags[kFlagSheathMaterial] == 3)
    METALLIC_PART_RESISTANCE(run, kReinforcingTapes, kRepeatEvaluation, type, flags[kFlagReinforcingTape], m.RHT, c.TAPBIND, c.TAPBINWI,
                             c.TAPBINTH, c.LAYLENG, c.TAPENUM, screenTemperature, tapes, m.ALFAT);
  double sheath = 0;
  if (flags[kFlagSheathMaterial] != 0)
    SHEATH_RESISTANCE(run, kRepeatEvaluation, m.RHS, type, c.SheathMeanDiameter(), c.SHETHIC, screenTemperature, sheath,
                      m.ALFAS);
  double screen = JoinScreen(sheath, tapes);
  // Non-magnetic armour joins a sheath in parallel; without a sheath it is the screen.
  const int armour = flags[kFlagArmour];
  double nonMagneticArmour = 0;
  const bool armourJoins = armourPart == ScreenArmour::joined;
  // The armour takes its own temperature; the tapes, the sheath and the concentric wires share the
  // screen temperature.
  if (armourJoins && IsNonMagneticArmourTape(armour))
    METALLIC_PART_RESISTANCE(run, kArmourTapes, kRepeatEvaluation, type, ArmourTapeMaterial(armour), m.RHA,
                             c.ArmourMeanDiameter(), 0.0, c.TAPARMAR, 1.0, c.TAPE_LAY_CODE, armourTemperature,
                             nonMagneticArmour, m.ALFAA);
  else if (armourJoins && IsNonMagneticArmourWires(armour))
    METALLIC_PART_RESISTANCE(run, kArmourWires, kRepeatEvaluation, type, ArmourWireMaterial(armour), m.RHA, c.WIARMDIA,
                             c.ARMWIRDI, c.ARMWIRDI, c.ARMWIRLE, c.ARMWIRNU, armourTemperature, nonMagneticArmour,
                             m.ALFAA);
  // The choice hangs on the sheath, as in JoinArmourToScreen of the type derivation, so that the
  // first evaluation and the repeated ones build the same screen.
  if (nonMagneticArmour > 0) screen = sheath > 0 ? ParallelResistance(nonMagneticArmour, screen) : nonMagneticArmour;
  // The wires join last, in parallel with whatever the steps above have gathered, or stand alone
  // as the screen when that is 0.
  if (flags[kFlagConcentricWires] != 0) {
    double wires = 0;
    METALLIC_PART_RESISTANCE(run, kNeutralWires, kRepeatEvaluation, type, WireMaterial(flags[kFlagConcentricWires]), m.RHK, c.SKINEUDI,
                             c.SKNEWIDI, c.SKNEWIDI, c.SKNEWILE, c.SKNEWINU, screenTemperature, wires, m.ALFAK);
    screen = JoinScreen(screen, wires);
  }
  return screen;
}

bool TakesSheathLossFactor(SteadyStateRun& run, int type) {
  const auto& flags = FlagsOfType(run, type);
  const bool steelArmour = flags[kFlagArmour] == 1 || flags[kFlagArmour] == 2 || flags[kFlagArmour] == 3;
  // Wires over steel armour without tapes leave the losses to the armour step, even if a sheath is
  // present. Wire flag 1, tape flag 0 and armour 2 give false; the same type with tape flag 1 goes
  // on to the next test and gives true.
  if (flags[kFlagConcentricWires] != 0 && flags[kFlagReinforcingTape] == 0 && steelArmour) return false;
  return flags[kFlagSheathMaterial] != 0 || flags[kFlagReinforcingTape] != 0 || flags[kFlagConcentricWires] != 0 || IsNonMagneticArmourTape(flags[kFlagArmour]) ||
         IsNonMagneticArmourWires(flags[kFlagArmour]);
}

bool TakesArmourLossFactor(SteadyStateRun& run, int type) {
  const auto& flags = FlagsOfType(run, type);
  // Non-magnetic tape armour already counts as part of the screen, so its losses lie in lambda1
  // and it must not get a lambda2 as well.
  if (IsNonMagneticArmourTape(flags[kFlagArmour])) return false;
  return ArmourTakesLosses(flags);
}

// Needs an up-to-date w.R, so the conductor resistance has to be refreshed first.
void UPDATE_SHEATH_LOSS_FACTOR(SteadyStateRun& run, int cable) {
  CableWork& w = run.CABLE_WORK[static_cast<size_t>(cable)];
  const int type = run.CABLE_TYPE[static_cast<size_t>(cable)];
  const CableConstruction& c = ConstructionOf(run, type);
  const CableParameters& p = run.CABLE_PARAMETERS[static_cast<size_t>(type)];
  ScreenResistances resistances;
  resistances.sheath = SCREEN_RESISTANCE_AT(run, type, w.sheathTemperature, w.armourTemperature);
  ScreenGeometry geometry =
      ScreenGeometryOf(c, p.screenMeanDiameter, c.SHETHIC, run.TYPE_SPACING[static_cast<size_t>(type)]);
  SheathLossInputs inputs = SheathLossInputsOf(run, c, w.R, p.reactance);
  // The type derivation knows no installed cable and keeps the phase that SheathLossInputsOf
  // gives; here the cable's own phase replaces it.
  inputs.phase = run.PHASE_NUMBER[static_cast<size_t>(cable)];
  double pipeFactor = c.materials.PIPFAC;
  const SheathLossFactors factors = SHEATH_LOSS_FACTOR(run, kRepeatEvaluation, type, resistances, geometry, inputs, pipeFactor);
  // sheathLambda1 keeps the plain result of this step, while lambda1 is the working value that the
  // armour step may change.
  w.sheathLambda1 = factors.lambda1;
  w.lambda1 = w.sheathLambda1;
  // The circulating and eddy tables are read at slots 1 to 3. A phase number of 0 reads slot 1 and
  // one of 5 reads slot 3, so the index stays in that range.
  const size_t phase = static_cast<size_t>(std::clamp(inputs.phase, 1, 3));
  w.circulatingLambda1 = factors.circulating[phase];
  w.eddyLambda1 = factors.eddy[phase];
}

int UPDATE_ARMOUR_LOSS_FACTOR(SteadyStateRun& run, int cable) {
  CableWork& w = run.CABLE_WORK[static_cast<size_t>(cable)];
  const int type = run.CABLE_TYPE[static_cast<size_t>(cable)];
  const CableConstruction& c = ConstructionOf(run, type);
  const CableParameters& p = run.CABLE_PARAMETERS[static_cast<size_t>(type)];
  const ArmourGeometry geometry = ArmourGeometryOf(c, run.TYPE_SPACING[static_cast<size_t>(type)]);
  const ArmourLossInputs inputs =
      ArmourLossInputsOf(run, c, w.R, w.armourTemperature,
                         SCREEN_RESISTANCE_AT(run, type, w.sheathTemperature, w.armourTemperature, ScreenArmour::leftOut),
                         p.reactance, w.sheathLambda1);
  // The value cancels out of the armour factors, as the type derivation notes for the same number.
  int cablesPerPhase = 500;
  double armourResistance = 0;
  // Armour sharing the screen current splits the sheath step's lambda1; starting
  // from it each time keeps a repeated armour step from splitting it twice.
  w.lambda1 = w.sheathLambda1;
  return ARMOUR_LOSS_FACTOR(run, kRepeatEvaluation, type, geometry, inputs, cablesPerPhase, w.lambda1, w.lambda2,
                            armourResistance);
}

// Only reads the cables' work entries, so a caller can try a solution and drop it. The squared
// currents must not be negative, since the square root would then be NaN.
int NETWORK_LOSS_FACTORS_AT_PRESENT(SteadyStateRun& run, PerCable<double>& lambda1, PerCable<double>& lambda2) {
  PerCable<double> currents{};
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) {
    const CableWork& w = run.CABLE_WORK[static_cast<size_t>(cable)];
    currents[cable] = std::sqrt(w.I2);
    lambda1[cable] = w.lambda1;
    lambda2[cable] = w.lambda2;
  }
  return SOLVE_METALLIC_NETWORK(run, currents, lambda1, lambda2);
}

int UPDATE_NETWORK_LOSS_FACTORS(SteadyStateRun& run) {
  const int ncab = run.CaseGeneralData.NCAB;
  for (int cable = 1; cable <= ncab; ++cable) {
    CableWork& w = run.CABLE_WORK[static_cast<size_t>(cable)];
    // The plain current is brought into line with I2 before the solution and stays updated even if
    // the solution fails.
    w.I = std::sqrt(w.I2);
  }
  PerCable<double> lambda1{}, lambda2{};
  // The factors are solved into local arrays, so a stop here leaves each cable with its former
  // lambda1 and lambda2.
  if (NETWORK_LOSS_FACTORS_AT_PRESENT(run, lambda1, lambda2) != 0) return 1;
  for (int cable = 1; cable <= ncab; ++cable) {
    CableWork& w = run.CABLE_WORK[static_cast<size_t>(cable)];
    // sheathLambda1 moves along with lambda1; otherwise a later armour step would start again from
    // an outdated closed-form value.
    w.lambda1 = w.sheathLambda1 = lambda1[cable];
    w.lambda2 = lambda2[cable];
  }
  return 0;
}

}  // namespace engines::kestw
