#pragma once
// The thermal ladder of a cable's inside: two to four nodes (conductor, mid
// insulation, sheath, armour) joined by conductances and closed at the cable
// surface, reduced to poles Pj and residues Tij so that the rise of node i
// under a conductor loss W switched on at t = 0 is W * sum_j Tij (1 - exp(Pj t)).

#include <array>
#include <complex>
#include <span>
#include <string>
#include <vector>

#include "engines/lornw/transient_run.h"

namespace engines::lornw {

struct ThermalLadder {
  int NDEG = 0;                  // nodes and poles
  std::array<double, 4> P{};     // poles, 1/s (negative)
  std::array<double, 4> Tcond{};   // residues of the conductor node, K.m/W
  std::array<double, 4> Tsheath{}; // of the sheath node (node 3 of 3 and 4 nodes)
  std::array<double, 4> Tarmour{}; // of the armour node (node 4 of 4 nodes)
};

// Reduces the ladder G1..G4, C1..C4; with print outside batch mode the poles
// and residues go to the console.
ThermalLadder NETW(const TransientRun& run, const std::array<double, 4>& G, const std::array<double, 4>& C, bool print);

// All n roots of c0 + c1 s + ... + cn s^n (n from 1 to 4, cn not 0).
std::vector<std::complex<double>> POLYNOMIAL_ROOTS(std::span<const double> coefficients);

// The rises of the three nodes, summed over the load steps, and the check
// between repeated passes of a step (armed: compare with the previous pass).
struct LadderStepState {
  double conductor = 0.0;
  double sheath = 0.0;
  double armour = 0.0;
  std::array<double, 2> current{};   // conductor response to the old and the new loss
  std::array<double, 2> previous{};
  bool armed = false;
  int count = 0;
};

// Adds the response at the time t (s) to a step of the conductor loss from
// Wold to Wnew and returns the conductor's attainment factor. An armed check
// that fails more than the run's ladder iteration limit ends the run (20100).
double LADDER_STEP_RESPONSE(TransientRun& run, double t, const ThermalLadder& ladder, double Wold, double Wnew,
                            LadderStepState& state);

// The console listing of the poles and residues.
std::vector<std::string> LadderListing(const ThermalLadder& ladder);
// A value in 12 columns with 5 significant digits: fixed from 0.1 up to
// 100000 (8 columns and 4 blanks), else "d.ddddddE+ee".
std::string LadderNumber(double value);

}  // namespace engines::lornw
