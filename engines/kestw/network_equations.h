#pragma once
// The equations that complete the metallic network after the impedances: the
// phase equations that feed each circuit's conductors, and the bonding of its
// other metallic parts (single-point, bonded without earthing, cross-bonded)
// with the shared earth of cross-bonded parts, magnetic armour and pipes. The
// unknowns are the N element currents followed by one voltage per equation.

#include <array>

#include "engines/kestw/first_touch_table.h"
#include "engines/kestw/installation.h"
#include "engines/kestw/network_system.h"

namespace engines::kestw {

struct SteadyStateRun;

// Part of the run state (SteadyStateRun).
struct NetworkEquationState {
  int EQUATION_COUNT = 0;  // the last equation; the system solved is this wide
  ComplexVector NETWORK_RIGHT_HAND_SIDE;  // by equation row, 1..n
  // The rows of each circuit's phase equations A, B, C; 0 where the phase holds
  // no conductor and no equation was opened for it.
  FirstTouchTable<std::array<int, 3>, kMaxCircuits + 1> PHASE_EQUATIONS{};
  double GROUND_COUPLING = 0.0;  // g of the shared earth
};

// Appends the equations after the element rows of A (the element table and
// the impedances built) and fills their voltage columns.
void BUILD_COUPLING_MATRIX(SteadyStateRun& run, ComplexMatrix& A);
// A(k, 1..k) and the right-hand side k set to 0.
void OPEN_EQUATION_ROW(SteadyStateRun& run, int k, ComplexMatrix& A);
// Single-point bonding: every neutral, sheath, tape and non-magnetic armour
// element of such a circuit carries no current; its voltage is its own.
void SINGLE_POINT_EQUATIONS(SteadyStateRun& run, ComplexMatrix& A);
// Bonded without earthing: the currents of a circuit's metallic parts sum to 0
// and the parts share one voltage.
void BONDED_CIRCUIT_EQUATIONS(SteadyStateRun& run, ComplexMatrix& A);
// Cross-bonded parts, magnetic armour and pipes share one earthed node.
void SHARED_EARTH_EQUATION(SteadyStateRun& run, ComplexMatrix& A);

}  // namespace engines::kestw
