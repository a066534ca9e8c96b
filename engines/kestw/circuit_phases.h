#pragma once
// Phase groups of the installation: the cables of one circuit and type form a
// group of at most three phases, which gives each cable type its mean phase
// spacing; and the hottest cable of an equally loaded installation, from the
// mutual heating of all the others through their images in the earth surface.

#include <array>

#include "engines/kestw/case_record.h"
#include "engines/kestw/first_touch_table.h"
#include "engines/kestw/installation.h"

namespace engines::kestw {

struct SteadyStateRun;

inline constexpr int kTooManyPhases = 26024;

// Part of the run state (SteadyStateRun).
struct CircuitPhasesState {
  FirstTouchTable<double, kMaxCableTypes + 1> TYPE_SPACING{};  // m; 0 for touching single cores
  FirstTouchTable<int, kMaxCableTypes + 1> TYPE_GROUP_COUNT{};
  FirstTouchTable<double, kMaxCables + 1> DISTANCE_PRODUCT{};  // product over the others of d'/d
  int HOTTEST = 1;
  double HOTTEST_PRODUCT = 1.0;
  // The cables of flat groups bonded at both ends whose letters give no phase
  // sequence (1-2-3, A-A-A): their outer cables' losses went by place.
  FirstTouchTable<bool, kMaxCables + 1> SEQUENCE_BY_PLACE{};
  // The circuits solved in the other sequence: the place rule's outer cables
  // swapped, and a network circuit without one takes A, C, B by place.
  FirstTouchTable<bool, kMaxCircuits + 1> SEQUENCE_REVERSED{};
};

// d'/d: distance from cable p to the image of cable k in the earth surface over the distance to k.
void DISTANCE_RATIO(double xp, double yp, double xk, double yk, double& ratio);

// Groups the cables and sets TYPE_SPACING, TYPE_GROUP_COUNT and SEQUENCE_BY_PLACE
// (SEQUENCE_REVERSED cleared). A fourth cable of
// one circuit and type is reported (26024): the run ends, or in a network study
// the result is 1 and only the case ends.
int CHECK_CIRCUIT_PHASES(SteadyStateRun& run);

// Fills DISTANCE_PRODUCT and chooses HOTTEST: the cable of the largest depth
// times product (the earlier on a tie; cable 1 when no value is positive).
void HOTTEST_CABLE(SteadyStateRun& run);

}  // namespace engines::kestw
