#pragma once
// Circuits whose phase letters give no sequence (1-2-3, A-A-A): which outer
// cable of a flat row carries the larger screen loss, and how the network's
// phases lie, follows the sequence, so such a case is solved in every
// arrangement of their sequences and the safer figures are kept, whatever the
// rows' order or which side is left.

#include <vector>

namespace engines::kestw {

struct SteadyStateRun;

// The most circuits without a sequence whose every arrangement (2^n) is solved:
// a network solve costs a hundred closed-form ones. With more, arrangements are
// searched one circuit's change at a time (at most n^2 + 2 solves) and the
// console and report name the circuits whose phases settle the lowest.
inline constexpr int kMostCircuitsWithoutSequenceOnTheNetwork = 8;
inline constexpr int kMostCircuitsWithoutSequenceInClosedForm = 12;

// The cables whose sequence went by place: with the network solved, those of
// circuits of three single-core cables whose letters give none; else those of
// flat groups bonded at both ends marked by CHECK_CIRCUIT_PHASES.
std::vector<int> CablesWithoutSequence(const SteadyStateRun& run);

// AMPACITY_ITERATION, in every arrangement (or, past the bound, the arrangements
// searched) of sequences of the circuits that have none (each in A, B, C or A, C, B by place; a circuit's first place is A
// in every circuit): the case keeps the solution whose cables without a
// sequence carry least current (modes 1 and 2) or run hottest (mode 3), the
// first one on a tie, is solved again as the case: the others write nothing.
// 1 when the case ends.
int SolveInTheSaferSequence(SteadyStateRun& run, int mode);

}  // namespace engines::kestw
