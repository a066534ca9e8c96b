#pragma once
// One solution of the metallic network of a case: the cable currents become
// one balanced current per circuit, every element's resistance is brought to
// its part's temperature, the system built by BuildMetallicNetwork is solved
// for the element currents and equation voltages, and the sheath filaments
// and the loss factors follow from them. The system is built once and solved
// as often as the case needs.

#include <array>
#include <vector>

#include "engines/kestw/installation.h"
#include "engines/kestw/metallic_network_system.h"

namespace engines::kestw {

struct SteadyStateRun;

// The temperatures (deg C) a solution takes for the parts of one cable.
struct MetallicTemperatures {
  double conductor = 0, sheath = 0, armour = 0;  // sheath also neutrals and tapes; armour also pipes
};

// Part of the run state (SteadyStateRun).
struct MetallicSolutionState {
  MetallicNetworkSystem NETWORK_SYSTEM;  // built once per case that solves the network
  FirstTouchTable<std::array<double, 3>, kMaxCircuits + 1> CIRCUIT_PHASE_SUMS{};  // a, b, c
  FirstTouchTable<double, kMaxCircuits + 1> CIRCUIT_NETWORK_CURRENT{};            // I_m, A
  PerCable<MetallicTemperatures> METALLIC_TEMPERATURES{};
  std::vector<double> ELEMENT_RESISTANCE;  // R(k) at temperature, ohm/m; slot 0 unused
  std::vector<double> ELEMENT_LOSS;        // W/m, sheath elements
  ComplexVector NETWORK_SOLUTION;          // X: element currents, then equation voltages
  bool NETWORK_SOLVED = false;             // the last call solved the system
};

// Solves the network built in run.NETWORK_SYSTEM for the given cable currents
// (A, by cable) and writes each cable's lambda1 and lambda2 when it solved.
// A circuit of single-core cables with a phase at no current leaves the
// factors as they were. 1 when the case must stop, else 0.
int SOLVE_METALLIC_NETWORK(SteadyStateRun& run, const PerCable<double>& currents, PerCable<double>& lambda1,
                           PerCable<double>& lambda2);

// Element currents of the system for the circuit currents already set; 1 when the case must stop.
int SOLVE_ELEMENT_CURRENTS(SteadyStateRun& run, MetallicNetworkSystem& system);

// R(k) = R20 (1 + alpha (T - 20)) with T the temperature of the element's part.
void UPDATE_ELEMENT_RESISTANCES(SteadyStateRun& run);

}  // namespace engines::kestw
