#pragma once
// Resistances of a design's metallic layers other than the conductor (sheath,
// reinforcing tapes, concentric-neutral or skid wires, armour wires and tapes)
// at 20 deg C and at a given temperature, and the mutual reactance between
// conductor and sheath (IEC 60287-1-1, 2.3).

#include <array>
#include <vector>

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/first_touch_table.h"

namespace engines::kestw {

struct SteadyStateRun;

// Element kinds of METALLIC_PART_RESISTANCE.
enum MetallicPartKind {
  kReinforcingTapes = 1,
  kNeutralWires = 2,
  kArmourWires = 3,
  kArmourTapes = 4,
};

// Resistance at 20 deg C (ohm/m), resistivity (ohm.m) and temperature coefficient (1/K).
struct LayerResistance {
  double R20 = 0;
  double resistivity = 0;
  double alpha = 0;
};

struct MetallicResistances {
  std::array<LayerResistance, 5> part;  // by element kind 1..4
  // Copies for the reports: reinforcing tapes, wires, armour (wires or tapes).
  LayerResistance tapesReport, wiresReport, armourReport;
  LayerResistance sheath;
  LayerResistance sheathReport;
  double sheathInductance = 0;  // 0.2 ln(2s'/d), mH/km
  double sheathReactance = 0;   // 2 pi f times the inductance
};

// Part of the run state (SteadyStateRun).
struct MetallicResistanceState {
  FirstTouchTable<MetallicResistances, kMaxDesigns + 1> METALLIC_RESISTANCES{};  // designs 1..400
};

// A metallic material of the table (index 1..6).
struct MetallicMaterial {
  double resistivity;  // ohm.m at 20 deg C
  double alpha;        // 1/K
};
MetallicMaterial MetallicMaterialOf(int index);

// mode <= 1 computes RS20 of the design; every mode returns R(theta).
void SHEATH_RESISTANCE(SteadyStateRun& run, int mode, double userResistivity, int design, double meanDiameter, double thickness,
                       double temperature, double& resistance, double userAlpha);

// mode <= 1 computes R20 of the design's element kind; every mode returns R(theta).
// D is the diameter over the element; t and w its dimensions: for reinforcing
// tapes the width and the thickness (a width of -1 takes the layer as a
// cylinder n w thick), for wires the wire diameter in both, for armour tapes
// t unused and w the cross-section. n counts tapes or wires; for armour tapes
// it is the lay code.
void METALLIC_PART_RESISTANCE(SteadyStateRun& run, int kind, int mode, int design, int material, double userResistivity,
                              double outerDiameter, double t, double w, double layLength, int count,
                              double temperature, double& resistance, double userAlpha);

// X = 2 omega 1e-7 ln(2s'/d) (ohm/m); 1e-20 for a spacing of 0.
void SHEATH_REACTANCE(SteadyStateRun& run, int design, double frequency, double spacing, double meanDiameter, double& reactance);

}  // namespace engines::kestw
