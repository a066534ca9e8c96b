#pragma once
// The integer switches of a case from D1PC.TXT: the control record of the run
// and one flag record per cable design. Every engine part reads them through
// the item names below: CONTROL_FLAGS[kIcTransientOption] is control item 14
// (IC14), DESIGN_FLAGS[d][kFlagBonding] is flag 13 of design d.

#include <array>
#include <vector>
#include "engines/kestw/first_touch_table.h"

namespace engines::kestw {

struct SteadyStateRun;

inline constexpr int kControlItems = 19;  // items read; item 20 stays 0
inline constexpr int kDesignFlags = 30;
inline constexpr int kMaxDesigns = 400;

// The control items of CONTROL_FLAGS, by item number (ICn).
enum ControlItem : int {
  kIcPrintFlag = 1,           // > 0 case and installation echo; 2 cable echo; 99 short circuit and XML report
  kIcPrintLevel = 2,          // print level P of the report; >= 10 optimiser; 7, 9 iteration print; -1 trace
  kIcMode = 3,                // 1 equally loaded, 2 unequally loaded, 3 currents given
  kIcResistanceOption = 4,    // 2: conductor resistances from the IEC 60228 tables
  kIcInAir = 5,               // 0 buried; other codes in air and riser configurations
  kIcSolarHeating = 6,        // 2: solar heating applied
  kIcAbsorptionPrint = 8,     // -1: the solar absorption coefficient is printed
  kIcHeatSource = 9,          // external heat source: 0 none, 1 surface temperature, 2 heat
  kIcRiserPole = 10,          // 1: riser-pole installation
  kIcLossLoadFactors = 11,    // 1: loss-load factors computed
  kIcCyclicRating = 12,       // 2: cyclic rating
  kIcMetallicNetwork = 13,    // 1: the metallic-parts network is solved
  kIcTransientOption = 14,    // 0 none, 1..6 a transient run follows
  kIcHeatSourceGroup = 16,    // 1: one more thermal group (the heat source) for the transient engine
  kIcNetworkStudy = 17,       // 0 none, 1 temperature study, 2 ampacity study
  kIcNetworkId18 = 18,        // network identifiers of the study records
  kIcNetworkId19 = 19,
};

// IC1 of the deck writer: the cable echo, the short-circuit element table and the XML report.
inline constexpr int kDeckWriterPrintFlag = 99;

// The flags of a DESIGN_FLAGS row, by flag number.
enum DesignFlag : int {
  kFlagConductorMaterial = 1,      // 1 copper, 2 aluminium, -1 custom
  kFlagConductorConstruction = 2,  // 1 stranded .. 10 aluminium with peripheral strands
  kFlagProximityOption = 3,        // 2: kp 1.0 instead of 0.8
  kFlagCoreArrangement = 4,        // 1 single-core, 2 three-core, 3 single-core touching
  kFlagSkinProximityGiven = 5,     // -1: ks and kp given
  kFlagInsulation = 6,             // insulation kind, -1 custom
  kFlagDielectricConstants = 7,    // sign tested by the dielectric loss
  kFlagScreenMetal = 8,            // minus 2: 3 copper, 4 aluminium; below 3 none
  kFlagScreeningOption = 9,        // 1 with a screen metal: screening factor
  kFlagReinforcingTape = 10,       // material; 0 none, negative custom
  kFlagConcentricWires = 11,       // concentric-neutral or skid-wire material; 0 none, negative custom
  kFlagSheathMaterial = 12,        // 0 none, 1 and 4 aluminium, 2 and 3 lead, other copper, negative custom
  kFlagBonding = 13,               // bonding arrangement 1..11
  kFlagTransposition = 14,         // with arrangement 2: 1 regularly transposed
  kFlagJacket = 15,                // jacket material; 0 none, -1 custom
  kFlagArmourBedding = 16,         // 0 none
  kFlagArmour = 17,                // armour wires or tapes, 0 none
  kFlagArmourMagneticData = 18,    // -1: permeability and angles given
  kFlagServing = 19,               // 0 none
  kFlagPipeCoreFormation = 20,
  kFlagPipeFactor = 21,            // skin and proximity factor of pipe-type cables
  kFlagInstallation = 22,          // 1 air, 2 buried, 3 backfill, 4 ducts, 5.. pipe-type
  kFlagDuct = 23,                  // 0 none, else the duct kind
  kFlagLossLoadOption = 24,        // -1: the design's own loss-load coefficient
  kFlagCrossBondingSections = 25,  // -1 lengths given, 1 not given, 2 equal
  kFlagSheathLossOption = 26,      // 2: circulating loss factor times 1.25
  kFlagUnused27 = 27,              // -1: one more material record, read and not used
  kFlagLoadSteps = 28,             // load steps for the transient side
  kFlagShortCircuitElement = 29,
  kFlagCyclicOption = 30,
};

// Part of the run state (SteadyStateRun).
struct CableFlagsState {
  std::array<int, 21> CONTROL_FLAGS{};                       // items 1..20
  FirstTouchTable<std::array<int, kDesignFlags + 1>, kMaxDesigns + 1> DESIGN_FLAGS{};  // designs 1..400, flags 1..30
  FirstTouchTable<int, kMaxDesigns + 1> DESIGN_EXTRA{};                           // designs 1..400
};

inline int NetworkStudyMode(const CableFlagsState& run) { return run.CONTROL_FLAGS[kIcNetworkStudy]; }
inline bool InNetworkStudy(const CableFlagsState& run) { return run.CONTROL_FLAGS[kIcNetworkStudy] > 0; }

// Reads the control record and the flags of designs 1..designCount; a pipe-type
// design declared single-point or cross bonded is reported (26000) and taken as
// bonded at both ends. A design count outside 0..400 ends the process.
void READ_CABLE_FLAGS(SteadyStateRun& run, int designCount, int& loadStepsWanted, int& largestLoadStepCount);

}  // namespace engines::kestw
