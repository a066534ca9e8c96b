/*
 * Chooses one armour loss formula from a design's flags and writes lambda2 through the caller's
 * reference. Pipe designs are tried first, then single-core cables with magnetic wires, three-core
 * cables with magnetic wires or tape, and last non-magnetic armour. Wire resistance is worked out
 * before the loss, which takes it as input.
 */
#include "engines/kestw/armour_loss_factor.h"
#include "engines/kestw/design_kinds.h"

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/metallic_resistance.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

constexpr int kCopper = 1;
constexpr int kStainlessSteel = 4;
constexpr int kSteel = 5;
constexpr int kAluminium = 6;

// Every non-zero code from -3 up meets exactly one of these three tests; a new code must keep it
// so, or the order of the branches decides.
bool IsMagneticWireArmour(int armour) { return armour == -3 || armour == 1 || armour == 2; }
bool IsMagneticTapeArmour(int armour) { return armour == 3 || armour == -2; }
bool IsNonMagneticArmour(int armour) { return armour == -1 || armour > 3; }

// Material of non-magnetic armour: copper wires, stainless wires, the custom
// material, and aluminium for interlocked tape, as the construction uses.
int NonMagneticArmourMaterial(int armour) {
  if (armour == 4) return kCopper;
  if (armour == 5) return kStainlessSteel;
  // Of the negative codes only -1 gets here, and it goes on as the material number itself.
  if (armour < 0) return armour;
  return kAluminium;
}

double ArmourWireResistance(SteadyStateRun& run, int mode, int design, int material, const ArmourGeometry& g,
                            const ArmourLossInputs& in) {
  double resistance = 0;
  // The mean diameter plus one wire is the diameter over the wires: 0.060 m with 4 mm wires gives
  // 0.064 m.
  METALLIC_PART_RESISTANCE(run, kArmourWires, mode, design, material, in.userResistivity,
                           g.meanDiameter + g.wireDiameter, g.wireDiameter, g.wireDiameter, g.layLength,
                           g.wireCount, in.temperature, resistance, in.userAlpha);
  return resistance;
}

}  // namespace

int ARMOUR_LOSS_FACTOR(SteadyStateRun& run, int mode, int design, const ArmourGeometry& g, const ArmourLossInputs& in,
                       int& cablesPerPhase, double& screenLossFactor, double& lambda2, double& armourResistance) {
  if (cablesPerPhase < 1) cablesPerPhase = 1;
  const auto& flag = run.DESIGN_FLAGS[design];
  const int armour = flag[kFlagArmour];
  const bool singleCore = IsSingleCore(flag);
  const bool threeCore = flag[kFlagCoreArrangement] == 2;
  const double R = in.conductorResistance;

  if (IsPipeType(flag)) {
    lambda2 = PIPE_LOSS_FACTOR(run, mode, design, in.frequency, R, g.spacing, g.pipeInnerDiameter, g.pipeOuterDiameter);
    return 0;
  }
  if (singleCore && IsMagneticWireArmour(armour)) {
    // MAGNETIC_ARMOUR_LOSS returns without writing lambda1 when there is no sheath, and this zero
    // then stands.
    screenLossFactor = 0;
    armourResistance = ArmourWireResistance(run, mode, design, kSteel, g, in);
    MAGNETIC_ARMOUR_LOSS(run, mode, design, armourResistance, g, in, cablesPerPhase, screenLossFactor, lambda2);
    return 0;
  }
  if (threeCore && (IsMagneticWireArmour(armour) || IsMagneticTapeArmour(armour))) {
    if (IsMagneticWireArmour(armour)) {
      armourResistance = ArmourWireResistance(run, mode, design, kSteel, g, in);
      // Construction 6 must be told apart here and in WIRE_ARMOUR_LOSS alike: its factor 0.358
      // belongs with the sector radius.
      const double c = flag[kFlagConductorConstruction] == 6 ? g.sectorRadius : g.coreToCentre;
      lambda2 = WIRE_ARMOUR_LOSS(run, mode, design, in.frequency, R, armourResistance, c, g.meanDiameter);
    } else {
      lambda2 = TAPE_ARMOUR_LOSS(run, mode, design, g.tapeArea, g.meanDiameter, g.spacing, R, in.frequency,
                                 in.userLongitudinalPermeability);
    }
    // The core sheaths of an SL-type cable screen the armour.
    if (flag[kFlagBonding] == 10) lambda2 *= 1 - in.slSheathLoss;
    return 0;
  }
  if (IsNonMagneticArmour(armour)) {
    armourResistance = ArmourWireResistance(run, mode, design, NonMagneticArmourMaterial(armour), g, in);
    // lambda1 must still hold the screen step's loss factor here, because it is split between
    // screen and armour.
    SHARED_ARMOUR_LOSS(armourResistance, in.sheathResistance, g.spacing, in.currentRatio, screenLossFactor,
                       lambda2);
  }
  return 0;
}

}  // namespace engines::kestw
