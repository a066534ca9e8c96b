#pragma once
// The installation of a load case: where each cable lies, its circuit, phase,
// type, loading and duct, read from D2PC.TXT (the dry-out pass reads the
// scratch copy D2TEMP), and the duct, circuit and pipe tables derived from it.
// Arrays are indexed by cable number 1..400, circuit 1..400 and duct 1..400.

#include <array>
#include <string>

#include "engines/kestw/case_record.h"

namespace engines::kestw {

inline constexpr int kMaxCircuits = 400;
inline constexpr int kMaxDucts = 400;

// Calculation modes (control item 3).
inline constexpr int kTemperatureMode = 1;  // conductor temperatures given, equally loaded
inline constexpr int kUnequalMode = 2;      // fractions of the reference cable's current
inline constexpr int kCurrentMode = 3;      // currents given, temperatures computed

// A mode outside 1..3: written to SSTATE.WRN before the run (or the case) ends.
inline constexpr int kCalculationModeInvalid = 26025;

template <typename T>
using PerCable = std::array<T, kMaxCables + 1>;

extern PerCable<int> CCT_NO;
extern PerCable<int> PHASE_CODE;          // phase field read as hexadecimal: "A" 10, "B" 11, "C" 12
extern PerCable<std::string> PHASE_ID;    // "A  ", "B  ", "C  "
extern PerCable<int> CABLE_TYPE;
extern PerCable<double> XL;               // m
extern PerCable<double> YL;               // depth, m
extern PerCable<double> COND_TEMP;        // deg C
extern PerCable<double> COND_CURRENT;     // A
extern PerCable<double> GIVEN_CURRENT;    // current as read (current mode)
extern PerCable<double> REF_FRACTION;
extern PerCable<double> LOAD_FACTOR;
extern PerCable<std::string> LOAD_CURVE_ID;  // 10 characters
extern PerCable<int> DUCT_NO;
extern PerCable<int> CABLE_ID;
extern PerCable<int> CABLE_TAG;
extern PerCable<double> MAX_DESIGN_TEMP;  // 0 = none
extern PerCable<double> EXTRA_VALUE;
extern PerCable<double> SC_START_TEMP;    // 0 = computed
extern PerCable<double> SC_VALUE;         // 0 = none
extern PerCable<double> PEAK_HOURS;
extern PerCable<double> OFFPEAK_RATIO;
extern PerCable<int> TEMP_OPTION;
extern PerCable<int> PHASE_NUMBER;        // 1 A, 2 B, 3 other; types with bonding 2 only

extern double MAX_DESIGN_TEMP_GIVEN;      // 1.0 when some cable has a maximum design temperature
extern std::array<int, kMaxDucts + 1> DUCT_CABLE_COUNT;
extern int NCIRC;
extern std::array<int, kMaxCircuits + 1> CIRCUIT_CABLE_COUNT;

struct PipeCentre {
  double x = 0.0;
  double y = 0.0;
};
// Pipes of a circuit for the metallic network: 0 none, 1 one around the circuit, 3 one per phase.
extern std::array<int, kMaxCircuits + 1> PIPE_COUNT;
extern std::array<PipeCentre, kMaxCircuits + 1> PIPE_CENTRE;
extern std::array<std::array<PipeCentre, 4>, kMaxCircuits + 1> PHASE_PIPE_CENTRE;  // phases A, B, C = 1..3

// Reads the installation of the current pass with the mode (IC3) and the
// print flag (IC1), prints the echo and derives the tables. A mode outside
// 1..3 reads nothing, is reported with its code and ends the run; in a network
// study the result is 1 and only the case ends. A record that cannot be read,
// or a circuit, duct or type number outside its table, ends the run.
int READ_INSTALLATION(int mode, int printFlag);

// The tables derived from the arrays (every pass).
void DERIVE_INSTALLATION_TABLES();

void ResetInstallation();

}  // namespace engines::kestw
