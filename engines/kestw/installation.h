#pragma once
// The installation of a load case: where each cable lies, its circuit, phase,
// type, loading and duct, read from D2PC.TXT (the dry-out pass reads the
// scratch copy D2TEMP), and the duct, circuit and pipe tables derived from it.
// Arrays are indexed by cable number 1..400, circuit 1..400 and duct 1..400.

#include <array>
#include <string>

#include "engines/kestw/case_record.h"
#include "engines/kestw/first_touch_table.h"

namespace engines::kestw {

struct SteadyStateRun;

inline constexpr int kMaxCircuits = 400;
inline constexpr int kMaxDucts = 400;

// Calculation modes (control item 3).
inline constexpr int kTemperatureMode = 1;  // conductor temperatures given, equally loaded
inline constexpr int kUnequalMode = 2;      // fractions of the reference cable's current
inline constexpr int kCurrentMode = 3;      // currents given, temperatures computed
// In the unequal mode, the reference fraction that marks a cable of fixed
// current: its temperature field holds that current (A).
inline constexpr double kFixedCurrentMark = 9.0;

// A mode outside 1..3: written to SSTATE.WRN before the run (or the case) ends.
inline constexpr int kCalculationModeInvalid = 26025;

template <typename T>
using PerCable = FirstTouchTable<T, kMaxCables + 1>;



struct PipeCentre {
  double x = 0.0;
  double y = 0.0;
};

// Part of the run state (SteadyStateRun).
struct InstallationState {
  PerCable<int> CCT_NO{};
  PerCable<int> PHASE_CODE{};          // phase field read as hexadecimal: "A" 10, "B" 11, "C" 12
  PerCable<std::string> PHASE_ID{};    // "A  ", "B  ", "C  "
  PerCable<int> CABLE_TYPE{};
  PerCable<double> XL{};               // m
  PerCable<double> YL{};               // depth, m
  PerCable<double> COND_TEMP{};        // deg C
  PerCable<double> COND_CURRENT{};     // A
  PerCable<double> GIVEN_CURRENT{};    // current as read (current mode)
  PerCable<double> REF_FRACTION{};
  PerCable<double> LOAD_FACTOR{};
  PerCable<std::string> LOAD_CURVE_ID{};  // 10 characters
  PerCable<int> DUCT_NO{};
  PerCable<int> CABLE_ID{};
  PerCable<int> CABLE_TAG{};
  PerCable<double> MAX_DESIGN_TEMP{};  // 0 = none
  PerCable<double> EXTRA_VALUE{};
  PerCable<double> SC_START_TEMP{};    // 0 = computed
  PerCable<double> SC_VALUE{};         // 0 = none
  PerCable<double> PEAK_HOURS{};
  PerCable<double> OFFPEAK_RATIO{};
  PerCable<int> TEMP_OPTION{};
  PerCable<int> PHASE_NUMBER{};        // 1 A, 2 B, 3 other; types with bonding 2 only; a flat
                                       // group of three renumbered by place (CHECK_CIRCUIT_PHASES)
  double MAX_DESIGN_TEMP_GIVEN = 0.0;      // 1.0 when some cable has a maximum design temperature
  FirstTouchTable<int, kMaxDucts + 1> DUCT_CABLE_COUNT{};
  int NCIRC = 1;
  FirstTouchTable<int, kMaxCircuits + 1> CIRCUIT_CABLE_COUNT{};
  // Pipes of a circuit for the metallic network: 0 none, 1 one around the circuit, 3 one per phase.
  FirstTouchTable<int, kMaxCircuits + 1> PIPE_COUNT{};
  FirstTouchTable<PipeCentre, kMaxCircuits + 1> PIPE_CENTRE{};
  FirstTouchTable<std::array<PipeCentre, 4>, kMaxCircuits + 1> PHASE_PIPE_CENTRE{};  // phases A, B, C = 1..3
};

// Reads the installation of the current pass with the mode (IC3) and the
// print flag (IC1), prints the echo and derives the tables. A mode outside
// 1..3 reads nothing, is reported with its code and ends the run; in a network
// study the result is 1 and only the case ends. A record that cannot be read,
// or a circuit, duct or type number outside its table, ends the run.
int READ_INSTALLATION(SteadyStateRun& run, int mode, int printFlag);

// The tables derived from the arrays (every pass).
void DERIVE_INSTALLATION_TABLES(SteadyStateRun& run);

}  // namespace engines::kestw
