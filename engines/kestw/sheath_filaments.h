#pragma once
// Eddy currents in the sheath walls: each sheath of the solved network becomes
// a ring of 16 filaments on its mean circle whose currents sum to 0, driven by
// the fields of every element current. Transposed and cross-bonded circuits
// are solved again for their second and third minor sections (q and r), with
// the sheath currents, and for transposed cables also the ring's position,
// rotated through the circuit's group of three sheaths.

#include <array>
#include <vector>

#include "engines/kestw/network_system.h"

namespace engines::kestw {

struct SteadyStateRun;

inline constexpr int kFilamentCount = 16;
inline constexpr int kMaxSheaths = 400;
// Elements nearer than this to the ring centre are concentric with it.
inline constexpr double kConcentricDistance = 0.005;  // m

enum FilamentSection { kSectionP = 0, kSectionQ = 1, kSectionR = 2 };

using FilamentCurrents = std::array<Complex, kFilamentCount>;

struct SheathRing {
  int cable = 0;
  int element = 0;
  double filamentResistance = 0;  // ohm/m of one filament
  int following = 0, preceding = 0;  // the sheaths of the next and of the previous phase
  std::array<FilamentCurrents, 3> sections{};  // p, q, r
};

// Part of the run state (SteadyStateRun).
struct SheathFilamentState {
  std::vector<SheathRing> SHEATH_RINGS;  // sheaths 1..SHEATH_COUNT; slot 0 unused
  int SHEATH_COUNT = 0;
  std::vector<int> ELEMENT_SHEATH_NUMBER;  // by element, 0 for other elements
};

// The 17 x 17 system of one ring (16 filaments and their common voltage) and
// its coupling to every element, row f, column k.
struct FilamentSystem {
  ComplexMatrix A{17};
  std::vector<FilamentCurrents> coupling;  // by element, slot 0 unused
};

// The filament currents of every sheath from the element currents X(1..N)
// with the element resistances R(1..N) at temperature. More than 400 sheaths,
// or a transposed or cross-bonded circuit whose sheaths do not fall in whole
// groups of three, is reported with 26006; a singular ring with 26027. 1 when
// the case must stop, else 0.
int SOLVE_SHEATH_FILAMENTS(SteadyStateRun& run, const ComplexVector& X, const std::vector<double>& R);

// The ring with the filament resistance of sheath sR and the geometry of the
// design of sheath sG, centred on element eC.
void BUILD_FILAMENT_SYSTEM(const SteadyStateRun& run, int sR, int sG, int eC, FilamentSystem& system);

// The following and preceding sheath of s within its group of three: those of the
// next phase and of the one before by the circuit's letters where they name each
// phase once, else by row.
int FollowingSheath(const SteadyStateRun& run, int s);
int PrecedingSheath(const SteadyStateRun& run, int s);

}  // namespace engines::kestw
