#pragma once
// The lumped thermal capacitances of a cable's ladder for the transient
// engine: the conductor, the two halves of the insulation split by Van Wormer
// factors, and the screen and outer nodes, each in J/(K.m).

#include <array>

namespace engines::kestw {

struct SteadyStateRun;

// Heat capacity (J/K.m) of an annulus of heat capacity sigma (J/m3.K).
double ANNULUS_CAPACITANCE(double inner, double outer, double sigma);
// The share of a layer's capacitance given to its inner node: form 1 the
// logarithmic form of a layer with its own losses outside, any other form the
// form used to split the insulation.
double VAN_WORMER_FACTOR(double inner, double outer, int form);

struct CableLadder {
  int conductors = 1;              // n of the record
  std::array<double, 4> C{};       // C1..C4
  double T2 = 0, T3 = 0;           // fields 7 and 8
  double outerDiameter = 0;        // field 13
};

// The ladder of installed cable `cable` at the solution of the case.
CableLadder CABLE_LADDER(SteadyStateRun& run, int cable);

}  // namespace engines::kestw
