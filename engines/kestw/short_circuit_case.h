#pragma once
// The short-circuit step of a case, after its steady-state results: the run
// asked for by SCKIND prints the rating of each cable's chosen element, and
// with IC1 = 99 the element table rates conductor, screen and armour of every
// cable and keeps the results for the XML report.

#include "engines/kestw/installation.h"
#include "engines/kestw/short_circuit_rating.h"

namespace engines::kestw {

struct SteadyStateRun;

// What the element table keeps of a cable; 0 for a part that was not rated,
// none for a part whose current cannot be computed (it is already above the
// final temperature it may reach).
struct ShortCircuitTableEntry {
  ShortCircuitFigure conductorCurrent = 0.0;  // permissible current, A
  ShortCircuitFigure screenCurrent = 0.0;     // of the neutral, sheath or tapes
  ShortCircuitFigure armourCurrent = 0.0;
  // Of the last metallic part rated (the armour when the cable has one), deg C.
  double initialTemperature = 0, finalTemperature = 0;
};

// Part of the run state (SteadyStateRun).
struct ShortCircuitCaseState {
  PerCable<ShortCircuitTableEntry> SHORT_CIRCUIT_TABLE{};
  int SHORT_CIRCUIT_TABLE_IN_USE = 0;  // cable count of the last case that filled it
  double SHORT_CIRCUIT_TABLE_TIME = 0;  // s, the duration of the element table
};

// Both blocks, in this order, for the cables 1..NCAB of the case. Returns 1
// when the case is to end (the element rating never asks it).
int RATE_CASE_SHORT_CIRCUITS(SteadyStateRun& run);

}  // namespace engines::kestw
