/*
 * Computes the resistance of a cable design's sheath, tapes, wires and armour, and the reactance
 * between conductor and sheath. In both resistance routines a mode of 1 or less picks the
 * material, works out the value at 20 degrees and stores it in the design's METALLIC_RESISTANCES
 * entry; every call then scales the stored value to the temperature asked for. A higher mode
 * therefore depends on an earlier call with mode 1 or less for the same design and layer.
 */
#include "engines/kestw/metallic_resistance.h"

#include <algorithm>
#include <cmath>

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/effective_spacing.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {


namespace {

// Resistivity in 1e-8 ohm.m and coefficient in 1e-3 per K, by material index.
constexpr MetallicMaterial kMetallicMaterials[] = {
    {1.7241, 3.93},  // copper
    {3.5, 3.0},      // brass or bronze
    {6.11, 4.0},     // zinc
    {70.0, 0.0},     // stainless steel
    {13.8, 4.5},     // steel
    {2.84, 4.03},    // aluminium
};

// Sheaths take these constants, already in ohm.m and 1/K, and not the table above, so a change to
// one set does not reach the other: copper is 1.72e-8 here and 1.7241e-8 there.
constexpr MetallicMaterial kLeadSheath{2.14e-7, 0.004};
constexpr MetallicMaterial kAluminiumSheath{2.84e-8, 0.00403};
constexpr MetallicMaterial kCopperSheath{1.72e-8, 0.00393};

constexpr double kOpenLayer = 1.0e6;  // ohm/m: a layer that carries no current

using Flags = std::array<int, kDesignFlags + 1>;


// A negative design flag selects the caller's own resistivity and coefficient; a kind other than
// tapes or neutral wires is judged by the armour flag.
bool CustomMaterialFor(int kind, const Flags& flags) {
  switch (kind) {
    case kReinforcingTapes: return flags[kFlagReinforcingTape] < 0;
    case kNeutralWires: return flags[kFlagConcentricWires] < 0;
    default: return flags[kFlagArmour] < 0;
  }
}

// Length of a helical wire per metre of cable: a mean diameter of 0.05 m and a lay of 0.5 m give
// sqrt(1 + 0.314^2), about 1.048.
double LayFactor(double meanDiameter, double layLength) {
  return std::sqrt(1.0 + std::pow(3.1416 * meanDiameter / layLength, 2));
}

// Steel armour wires of a single-core cable: 1.2 for 2 mm wires rising to 1.4 for 5 mm.
double ArmourWireFactor(double wireDiameter) {
  return std::clamp(1.2 + 0.2 * (wireDiameter - 0.002) / 0.003, 1.2, 1.4);
}

double TwentyDegreeResistance(int kind, const Flags& flags, double rho, double d, double t, double w, double lay,
                              int n) {
  if (kind == kArmourTapes) {
    double r = rho / w;
    if (n == 2) return kOpenLayer;
    if (n > 0) r *= 2.0;
    return r;
  }
  if (kind == kReinforcingTapes && t == -1) {
    // Tapes treated as a cylinder of thickness n w.
    double r = rho / (3.1416 * (d - n * w) * n * w);
    // In the cylinder case the lay length works as a code: above 9 gives the plain cylinder, below
    // -1 with a single tape an open layer, and anything else twice the resistance.
    if (lay > 9) return r;
    if (lay < -1 && n == 1) return kOpenLayer;
    return 2.0 * r;
  }
  double area = 0, meanDiameter = 0;
  if (kind == kReinforcingTapes) {
    area = n * w * t;
    meanDiameter = d - n * w;
  } else {
    area = n * 3.1416 * t * t / 4.0;
    if (kind == kNeutralWires && IsPipeType(flags)) area /= 2.0;
    meanDiameter = kind == kNeutralWires ? d - t / 2.0 : d - t;
  }
  double r = rho * LayFactor(meanDiameter, lay) / area;
  bool singleCore = flags[kFlagCoreArrangement] != 2;
  if (kind == kArmourWires && singleCore && flags[kFlagArmour] <= 2 && flags[kFlagArmour] != -1 && flags[kFlagArmour] != -2)
    r *= ArmourWireFactor(t);
  return r;
}

double AtTemperature(const LayerResistance& layer, double temperature) {
  // A layer without a current path stays open at every temperature.
  if (layer.R20 == kOpenLayer) return kOpenLayer;
  return layer.R20 * (1.0 + layer.alpha * (temperature - 20.0));
}

}  // namespace

MetallicMaterial MetallicMaterialOf(int index) {
  // The caller picks the index from a design flag; one outside the table takes copper.
  const MetallicMaterial& row = kMetallicMaterials[index >= 1 && index <= 6 ? index - 1 : 0];
  return {row.resistivity * 1.0e-8, row.alpha * 1.0e-3};
}

void SHEATH_RESISTANCE(SteadyStateRun& run, int mode, double userResistivity, int design, double meanDiameter, double thickness,
                       double temperature, double& resistance, double userAlpha) {
  MetallicResistances& m = run.METALLIC_RESISTANCES[static_cast<size_t>(design)];
  if (mode <= 1) {
    const Flags& flags = FlagsOfType(run, design);
    MetallicMaterial material = kCopperSheath;
    // The order decides: a negative flag wins, then lead, then aluminium, which the screen metal
    // can also select; whatever is left stays copper.
    if (flags[kFlagSheathMaterial] < 0) material = {userResistivity, userAlpha};
    else if (flags[kFlagSheathMaterial] == 2 || flags[kFlagSheathMaterial] == 3) material = kLeadSheath;
    else if (flags[kFlagSheathMaterial] == 1 || flags[kFlagSheathMaterial] == 4 || flags[kFlagScreenMetal] == 4) material = kAluminiumSheath;
    m.sheath.resistivity = material.resistivity;
    m.sheath.alpha = material.alpha;
    m.sheath.R20 = material.resistivity / (meanDiameter * 3.1416 * thickness);
  }
  resistance = AtTemperature(m.sheath, temperature);
  m.sheathReport = m.sheath;
}

void METALLIC_PART_RESISTANCE(SteadyStateRun& run, int kind, int mode, int design, int material, double userResistivity,
                              double outerDiameter, double t, double w, double layLength, int count,
                              double temperature, double& resistance, double userAlpha) {
  MetallicResistances& m = run.METALLIC_RESISTANCES[static_cast<size_t>(design)];
  LayerResistance& layer = m.part[static_cast<size_t>(std::clamp(kind, 1, 4))];
  if (mode <= 1) {
    const Flags& flags = FlagsOfType(run, design);
    MetallicMaterial constants = CustomMaterialFor(kind, flags) ? MetallicMaterial{userResistivity, userAlpha}
                                                                : MetallicMaterialOf(material);
    layer.resistivity = constants.resistivity;
    layer.alpha = constants.alpha;
    layer.R20 = TwentyDegreeResistance(kind, flags, constants.resistivity, outerDiameter, t, w, layLength, count);
  }
  resistance = AtTemperature(layer, temperature);
  // Armour wires and armour tapes keep separate entries in part but share one report copy, so the
  // later call's value is the one reported.
  if (kind == kReinforcingTapes) m.tapesReport = layer;
  else if (kind == kNeutralWires) m.wiresReport = layer;
  else m.armourReport = layer;
}

void SHEATH_REACTANCE(SteadyStateRun& run, int design, double frequency, double spacing, double meanDiameter, double& reactance) {
  // A zero spacing returns before the design's stored inductance and reactance are touched.
  if (spacing == 0) {
    reactance = 1.0e-20;
    return;
  }
  MetallicResistances& m = run.METALLIC_RESISTANCES[static_cast<size_t>(design)];
  // An effective spacing of 0.2 m and a diameter of 0.05 m give ln 8 = 2.079, so at 50 Hz 1.31e-4
  // ohm/m and 0.416 mH/km.
  double logRatio = std::log(2.0 * EffectiveSpacing(run, design, spacing) / meanDiameter);
  reactance = 12.5664e-7 * frequency * logRatio;
  m.sheathInductance = 0.2 * logRatio;
  m.sheathReactance = 6.2832 * frequency * m.sheathInductance;
}

}  // namespace engines::kestw
