#pragma once
// The metallic layers of every cable type and the bonding of every circuit as
// the metallic-parts network and the short-circuit ratings take them: element
// counts, geometry and magnetic constants per type, bonding class, marks and
// pipe per circuit, and the values the network of a case shares. Built by the
// construction reader type by type on every pass. Lengths in m, areas in m2.

#include <array>

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/case_record.h"
#include "engines/kestw/first_touch_table.h"
#include "engines/kestw/installation.h"
#include "engines/kestw/network_shared_values.h"

namespace engines::kestw {

struct SteadyStateRun;

inline constexpr int kSheathSubConductors = 16;

struct MetallicLayerData {
  int coreCount = 0;  // NUMBCON
  double conductorArea = 0, conductorRadius = 0, conductorInnerRadius = 0;
  double coreSpacing = 0;  // CONSPAC of a three-core cable, else the type's spacing

  int sheathCount = 0;  // 0 none, 1 one sheath (also three cores in one), 3 one per core
  double sheathOuterDiameter = 0, sheathThickness = 0;
  double sheathMeanRadius = 0, sheathArea = 0;
  int sheathSubConductorCount = 0;
  double sheathSubConductorRadius = 0;

  int tapeCount = 0;
  double tapeDiameter = 0, tapeLayLength = 0, tapeThickness = 0, tapeArea = 0, tapeMeanDiameter = 0;

  int neutralCount = 0;  // wire layers: 0, 1 around the cable, 3 one around each core
  double wireLayerDiameter = 0, wireDiameter = 0, wireLayLength = 0;
  int wiresPerLayer = 0;

  bool armour = false;
  bool armourIsTape = false;
  double armourLayerDiameter = 0, armourWireDiameter = 0, armourLayLength = 0;
  int armourWireCount = 0;
  double armourTapeDiameter = 0, armourTapeArea = 0, armourTapeLayLength = 0;

  double mue = 0, mut = 0;     // longitudinal and transverse relative permeability
  double gamma = 0, theta = 0; // rad: angular time delay, and the angle of mue
  Complex mueComplex{}, mutComplex{};
};

// Bonding classes of a circuit.
enum BondingClass { kBondingOther = 0, kSinglePoint = 1, kBothEnds = 2, kCrossBonded = 3 };

struct PipeMetallicData {
  double innerDiameter = 0, outerDiameter = 0;
  double resistivity = 0;  // ohm.m
  double alpha = 0;        // 1/K
  double mu = 0;           // relative permeability
  double phi = 0;          // deg
  Complex muComplex{};
};

struct CircuitMetallicData {
  int cableCount = 0;
  int bondingClass = kBondingOther;
  bool transposed = false;
  bool crossBonded = false;
  PipeMetallicData pipe;
};

// Part of the run state (SteadyStateRun).
struct MetallicLayerState {
  FirstTouchTable<MetallicLayerData, kMaxCableTypes + 1> METALLIC_LAYER_DATA{};  // types 1..400
  FirstTouchTable<CircuitMetallicData, kMaxCircuits + 1> CIRCUIT_METALLIC_DATA{};  // circuits 1..400
  int CIRCUIT_METALLIC_IN_USE = 0;  // highest circuit slot written since its last clear
  // Some circuit of the case is transposed or cross bonded.
  bool NETWORK_TRANSPOSED_OR_CROSS_BONDED = false;
  // Minor-section lengths of a cross-bonded major section, as fractions of it.
  std::array<double, 3> SECTION_FRACTIONS{1.0 / 3, 1.0 / 3, 1.0 / 3};
  PerCable<int> NETWORK_CABLE_TYPE{};
  PerCable<bool> NETWORK_SHEATH{};  // the cable's type has a sheath
  // The case's constants: j omega, j omega mu0 / 2 pi and P = 2 / sqrt(j omega mu0 / 1e6).
  Complex J_OMEGA{}, J_OMEGA_MU0_2PI{}, SHEATH_P{};
};

// On entry to the construction reader: clears the network-wide mark and the
// circuits the last pass may have written.
void START_METALLIC_LAYER_DATA(SteadyStateRun& run);

// Builds the metallic-layer data of type t and marks the circuits of its cables.
void SET_METALLIC_LAYER_DATA(SteadyStateRun& run, int type);

// j omega, j omega mu0 / 2 pi and P of the case's system frequency.
void SetCaseNetworkConstants(SteadyStateRun& run);

// The armour lay length of a tape armour by its lay code; codes outside 0..3 count as 0.
double ArmourTapeLayLength(int layCode, double tapeDiameter);

}  // namespace engines::kestw
