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

// Whether the cables are three single-core cables whose letters give no phase
// sequence (1-2-3, A-A-A, A-B-B).
bool SequenceByPlace(const SteadyStateRun& run, const std::vector<int>& cables);

// The cables of phases A, B and C: by letter where the letters name each phase
// once; three single-core cables whose letters give no sequence by place, left to
// right and top to bottom, as A, B, C or, its circuit SEQUENCE_REVERSED, A, C, B, never by
// row; all 0 for any other circuit.
std::array<int, 3> CablesByPhase(const SteadyStateRun& run, const std::vector<int>& cables);

// The phase (0, 1, 2 for A, B, C) a cable carries on the network: in a circuit of
// three cables CablesByPhase gives, its place there, else its label's; -1 for none.
int NetworkPhaseOf(const SteadyStateRun& run, int cable);

// The element of e's kind and place in the cable of e's circuit that carries the
// phase `steps` (1 or 2) after e's single-core cable's in the sequence A, B, C; 0
// for a three-core cable or a circuit CablesByPhase gives no phases for.
int ElementOfLaterPhase(const SteadyStateRun& run, int e, int steps);

}  // namespace engines::kestw
