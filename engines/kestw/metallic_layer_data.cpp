/*
 * Turns the construction record and design flags of a cable type into the element counts, geometry
 * and magnetic constants of its metallic layers, then carries bonding, transposition and pipe data
 * over to the circuits of its cables. START_METALLIC_LAYER_DATA has to run first in a pass,
 * because it clears the circuit records and the network-wide mark that the later calls only raise.
 * SET_METALLIC_LAYER_DATA then runs type by type and fills the type's record before it marks
 * circuits, since the marks read the finished sheath count. Where a circuit mixes types, the type
 * set last decides its bonding and transposition.
 */
#include "engines/kestw/metallic_layer_data.h"

#include <algorithm>
#include <cmath>

#include "engines/kestw/cable_construction.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/metallic_layer_kinds.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {


// Close to 45 degrees, so the real and imaginary parts of the complex permeabilities come out
// nearly equal in size.
constexpr double kMagneticArmourAngle = 0.7854;  // rad
constexpr int kSpecialDuctKind = 111;

int SheathCountOf(const CableConstruction& c, const DesignFlags& flags) {
  if (flags[kFlagSheathMaterial] == 0) return 0;
  if (flags[kFlagBonding] == 7) return 1;  // three conductors in one sheath
  return c.NUMBCON == 3 ? 3 : 1;
}

// Wire layers of a type that has wires: one around the cable, or one around each core.
int WireLayersOf(const CableConstruction& c, const DesignFlags& flags) {
  // This test must stay ahead of the next one, or a single-core type with bonding code 10 would
  // get three wire layers.
  if (c.NUMBCON == 1) return 1;
  if (flags[kFlagCoreArrangement] == 3 || flags[kFlagBonding] >= 10) return 3;
  return IsPipeType(flags) ? 3 : 1;
}

void SetConductorAndSheath(MetallicLayerData& m, const CableConstruction& c, const DesignFlags& flags, double typeSpacing) {
  m.coreCount = c.NUMBCON;
  m.conductorArea = c.CONAREA;
  m.conductorRadius = c.CONDIAM / 2;
  m.conductorInnerRadius = c.CONINDI / 2;
  m.coreSpacing = c.NUMBCON == 3 ? c.CONSPAC : typeSpacing;
  m.sheathCount = SheathCountOf(c, flags);
  m.sheathOuterDiameter = c.SHEATHDI;
  m.sheathThickness = c.SHETHIC;
  const double r = (c.SHEATHDI - c.SHETHIC) / 2;
  m.sheathMeanRadius = r;
  m.sheathArea = 2 * kNetworkPi * r * c.SHETHIC;
  if (m.sheathCount != 0 && r > 0) {
    // The ring of sub-conductors keeps the sheath's geometric mean radius r + t/6.
    m.sheathSubConductorCount = kSheathSubConductors;
    // Solves n a r^(n-1) = (r + t/6)^n for the sub-conductor radius a, with n = 16. For r = 24 mm
    // and a vanishing t this gives r/16 = 1.5 mm, and a thicker sheath gives more. The test r > 0
    // keeps the divisor from being zero.
    m.sheathSubConductorRadius = std::pow(r + c.SHETHIC / 6, kSheathSubConductors) / (kSheathSubConductors * std::pow(r, kSheathSubConductors - 1));
  }
}

void SetTapes(MetallicLayerData& m, const CableConstruction& c, const DesignFlags& flags) {
  if (flags[kFlagReinforcingTape] == 0) return;
  const bool threeCorePipe = flags[kFlagCoreArrangement] == 2 && IsPipeType(flags);
  m.tapeCount = threeCorePipe ? 3 * c.TAPENUM : 1;
  m.tapeDiameter = c.TAPBIND;
  m.tapeLayLength = c.LAYLENG;
  m.tapeThickness = c.TAPENUM * c.TAPBINTH;
  m.tapeArea = m.tapeCount * c.TAPBINWI * c.TAPENUM * c.TAPBINTH;
  // With a sheath the mean of the tape and sheath diameters is taken: 52 mm and 50 mm give rm =
  // 25.5 mm and a mean diameter of 51 mm. The sheath count must therefore be set before the tapes.
  const double rm = m.sheathCount == 0 ? c.TAPBIND / 2 : (c.TAPBIND + c.SHEATHDI) / 4;
  m.tapeMeanDiameter = 2 * rm;
}

void SetWiresAndArmour(MetallicLayerData& m, const CableConstruction& c, const DesignFlags& flags) {
  const int layers = c.METLAYERS;
  // The range tests here and for the armour depend on the numeric order of the layer kinds; a kind
  // inside both ranges gets neutrals and armour together.
  const bool wires = layers >= kWiresOnly && layers <= kWiresAndArmourTape;
  m.neutralCount = wires ? WireLayersOf(c, flags) : 0;
  m.armour = layers >= kWiresAndArmourWires && layers <= kArmourTapeOnly;
  m.armourIsTape = layers == kWiresAndArmourTape || layers == kArmourTapeOnly;
  if (m.neutralCount != 0) {
    m.wireLayerDiameter = c.SKINEUDI;
    m.wireDiameter = c.SKNEWIDI;
    m.wireLayLength = c.SKNEWILE;
    m.wiresPerLayer = c.SKNEWINU;
  }
  if (!m.armour) return;
  if (m.armourIsTape) {
    m.armourTapeDiameter = c.TAPARMDI;
    m.armourTapeArea = c.TAPARMAR;
    m.armourTapeLayLength = ArmourTapeLayLength(c.TAPE_LAY_CODE, c.TAPARMDI);
  } else {
    m.armourLayerDiameter = c.WIARMDIA;
    m.armourWireDiameter = c.ARMWIRDI;
    m.armourLayLength = c.ARMWIRLE;
    m.armourWireCount = c.ARMWIRNU;
  }
}

void SetArmourMagneticConstants(MetallicLayerData& m, const CableConstruction& c, const DesignFlags& flags) {
  const int armour = flags[kFlagArmour];
  double angle = 0;
  // Flag -1 takes the type's own material data ahead of any armour code. Codes not listed below
  // end with permeability 1 at angle 0, so both complex values are the real number 1.
  if (flags[kFlagArmourMagneticData] == -1) {
    m.mue = c.materials.AME;
    m.mut = c.materials.AMT;
    angle = c.materials.GAMMA;
  } else if (armour == 1 || armour == 2 || armour == -2 || armour == -3) {
    m.mue = 400;
    m.mut = 10;
    angle = kMagneticArmourAngle;
  } else if (armour == 3) {
    m.mue = 300;
    m.mut = 10;
    angle = kMagneticArmourAngle;
  } else {
    m.mue = 1;
    m.mut = 1;
  }
  m.gamma = m.theta = angle;
  // The loss angle enters with a negative imaginary part: 400 at 0.7854 rad becomes about 283 -
  // j283.
  m.mueComplex = m.mue * Complex(std::cos(m.theta), -std::sin(m.theta));
  m.mutComplex = m.mut * Complex(std::cos(m.gamma), -std::sin(m.gamma));
}

PipeMetallicData PipeOf(const CableConstruction& c, const DesignFlags& flags) {
  PipeMetallicData pipe;
  pipe.innerDiameter = c.DUPIINDI;
  pipe.outerDiameter = c.DUPIOTDI;
  const int material = flags[kFlagPipeFactor];
  if (material == 1) {  // stainless steel
    pipe.resistivity = 1.0e-7;
  } else if (material == 2 || material == 3 || flags[kFlagDuct] == kSpecialDuctKind) {  // steel, iron
    pipe.resistivity = 1.38e-7;
    pipe.alpha = 0.0045;
    pipe.mu = 300;
    pipe.phi = 45;
  } else {
    pipe.resistivity = 2.84e-8;
    pipe.alpha = 0.00403;
  }
  // Unlike the armour angles, phi is kept in degrees and converted here; 300 at 45 degrees gives
  // about 212 - j212.
  const double phi = kNetworkPi * pipe.phi / 180;
  pipe.muComplex = pipe.mu * Complex(std::cos(phi), -std::sin(phi));
  return pipe;
}

// MarkCircuits tests codes 5 and 6 again for its cross-bonded mark, so a change to that case must
// be made in both places.
int BondingClassOf(int bonding) {
  switch (bonding) {
    case 1: case 2: case 10: return kBothEnds;
    case 3: case 4: case 9: case 11: return kSinglePoint;
    case 5: case 6: return kCrossBonded;
    default: return kBondingOther;
  }
}

void SetSectionFractions(SteadyStateRun& run, const CableConstruction& c, const DesignFlags& flags) {
  double q = 1, p = 1;
  if (flags[kFlagCrossBondingSections] == -1) {
    q = c.materials.RATIOLONGEST;
    p = c.materials.RATIOLONGER;
  }
  // The sections are in the ratio q : p : 1 and the fractions sum to 1. With q = 1.5 and p = 1.25
  // the whole is 3.75, giving 0.4, 0.333 and 0.267.
  const double whole = q + p + 1;
  run.SECTION_FRACTIONS = {q / whole, p / whole, 1 / whole};
}

// Counts the cables of every circuit and marks the circuits of the type's cables.
void MarkCircuits(SteadyStateRun& run, int type) {
  const int ncab = std::clamp(run.CaseGeneralData.NCAB, 0, kMaxCables);
  // Each call recounts the cables of all types, so the counts restart at zero; otherwise a case
  // with two types would count every cable twice.
  for (int circuit = 1; circuit <= run.CIRCUIT_METALLIC_IN_USE; ++circuit) run.CIRCUIT_METALLIC_DATA[circuit].cableCount = 0;
  const DesignFlags& flags = FlagsOfType(run, type);
  const CableConstruction& c = run.CABLE_CONSTRUCTION[type];
  const bool sheathed = run.METALLIC_LAYER_DATA[type].sheathCount > 0;
  for (int k = 1; k <= ncab; ++k) {
    CircuitMetallicData& circuit = run.CIRCUIT_METALLIC_DATA[run.CCT_NO[k]];
    ++circuit.cableCount;
    run.NETWORK_CABLE_TYPE[k] = run.CABLE_TYPE[k];
    if (run.CABLE_TYPE[k] != type) continue;
    circuit.transposed = false;
    circuit.crossBonded = false;
    run.NETWORK_SHEATH[k] = sheathed;
    const int bonding = flags[kFlagBonding];
    circuit.bondingClass = BondingClassOf(bonding);
    if (bonding == 5 || bonding == 6) {
      circuit.crossBonded = true;
      run.NETWORK_TRANSPOSED_OR_CROSS_BONDED = true;
      SetSectionFractions(run, c, flags);
    }
    if (flags[kFlagTransposition] != 0) {
      circuit.transposed = true;
      run.NETWORK_TRANSPOSED_OR_CROSS_BONDED = true;
    }
  }
}

}  // namespace

void SetCaseNetworkConstants(SteadyStateRun& run) {
  const NetworkConstants& k = run.NETWORK_CONSTANTS;
  const double omega = k.TWO_PI * run.SYSTEM_FREQUENCY;
  run.J_OMEGA = Complex(0, omega);
  run.J_OMEGA_MU0_2PI = Complex(0, omega * k.MU0 / k.TWO_PI);
  // P divides by the square root of omega, so the system frequency must not be zero.
  run.SHEATH_P = 2.0 / std::sqrt(Complex(0, omega * k.MU0 / 1.0e6));
}

double ArmourTapeLayLength(int layCode, double tapeDiameter) {
  constexpr double kDegree = kNetworkPi / 180;
  switch (layCode) {
    // The lay length follows from the lay angle as pi d / tan(angle). A diameter of 0.1 m gives
    // about 0.228 m at 54 degrees and 0.863 m at 20 degrees.
    case 1: return kNetworkPi * tapeDiameter / std::tan(54 * kDegree);
    case 2: case 3: return kNetworkPi * tapeDiameter / std::tan(20 * kDegree);
    default: return 10.0;
  }
}

void START_METALLIC_LAYER_DATA(SteadyStateRun& run) {
  run.NETWORK_TRANSPOSED_OR_CROSS_BONDED = false;
  run.SECTION_FRACTIONS = {1.0 / 3, 1.0 / 3, 1.0 / 3};
  int top = run.CIRCUIT_METALLIC_IN_USE;
  const int ncab = std::clamp(run.CaseGeneralData.NCAB, 0, kMaxCables);
  // Starting from the previous mark also clears circuits that only an earlier case used: with 5 in
  // use before and 2 now, slots 0 to 5 are reset.
  for (int k = 1; k <= ncab; ++k) top = std::max(top, run.CCT_NO[k]);
  top = std::clamp(top, 0, kMaxCircuits);
  for (int circuit = 0; circuit <= top; ++circuit) run.CIRCUIT_METALLIC_DATA[circuit] = CircuitMetallicData{};
  run.CIRCUIT_METALLIC_IN_USE = top;
}

void SET_METALLIC_LAYER_DATA(SteadyStateRun& run, int type) {
  const CableConstruction& c = run.CABLE_CONSTRUCTION[type];
  const DesignFlags& flags = FlagsOfType(run, type);
  MetallicLayerData& m = run.METALLIC_LAYER_DATA[type];
  // The setters skip the fields of absent layers, so without this reset values of an earlier pass
  // would remain.
  m = MetallicLayerData{};
  SetConductorAndSheath(m, c, flags, run.TYPE_SPACING[type]);
  SetTapes(m, c, flags);
  SetWiresAndArmour(m, c, flags);
  SetArmourMagneticConstants(m, c, flags);
  // An inner diameter of 0 means the type has no pipe, and the circuits keep the pipe data they
  // have.
  if (c.DUPIINDI != 0) {
    const PipeMetallicData pipe = PipeOf(c, flags);
    const int ncab = std::clamp(run.CaseGeneralData.NCAB, 0, kMaxCables);
    for (int k = 1; k <= ncab; ++k)
      if (run.CABLE_TYPE[k] == type) run.CIRCUIT_METALLIC_DATA[run.CCT_NO[k]].pipe = pipe;
  }
  SetCaseNetworkConstants(run);
  MarkCircuits(run, type);
}

}  // namespace engines::kestw
