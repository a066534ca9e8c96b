#pragma once
// The phase letters of a circuit of the metallic network: which of its cables
// carries phase A, B or C, so that the phase currents and the rotation of a
// transposed or cross-bonded circuit follow the letters, not the rows.

#include <array>
#include <vector>

namespace engines::kestw {

struct SteadyStateRun;

// The installed cables of a circuit, in cable order.
std::vector<int> CablesOfCircuit(const SteadyStateRun& run, int circuit);

// The cables of phases A, B and C of a circuit of three cables whose letters name
// each phase once; all 0 for any other circuit.
std::array<int, 3> CablesByLetter(const SteadyStateRun& run, const std::vector<int>& cables);

// The element of e's kind and place in the cable of e's circuit that carries the
// phase `steps` (1 or 2) after e's single-core cable's in the sequence A, B, C; 0
// for a three-core cable or when the circuit's letters do not name each phase once.
int ElementOfLaterPhase(const SteadyStateRun& run, int e, int steps);

}  // namespace engines::kestw
