#include "engines/kestw/sheath_filaments.h"

#include <cmath>

#include "engines/kestw/circuit_letters.h"
#include "engines/kestw/complex_system_solver.h"
#include "engines/kestw/element_impedance_terms.h"
#include "engines/kestw/element_impedances.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

constexpr int kVoltageRow = 17;

int SheathOf(const SteadyStateRun& run, int e) { return run.ELEMENT_SHEATH_NUMBER[static_cast<size_t>(e)]; }
SheathRing& Ring(SteadyStateRun& run, int s) { return run.SHEATH_RINGS[static_cast<size_t>(s)]; }
const SheathRing& Ring(const SteadyStateRun& run, int s) { return run.SHEATH_RINGS[static_cast<size_t>(s)]; }

bool Rotated(const SteadyStateRun& run, int cable) {
  const CircuitMetallicData& circuit = run.CIRCUIT_METALLIC_DATA[run.CCT_NO[cable]];
  return circuit.transposed || circuit.crossBonded;
}

// Sheath numbers follow the element table; a circuit whose sheath currents
// rotate must hold whole groups of three, or the rotation would mix circuits.
bool BuildSheathTable(SteadyStateRun& run, const std::vector<double>& R) {
  run.SHEATH_RINGS.assign(1, SheathRing{});
  run.ELEMENT_SHEATH_NUMBER.assign(static_cast<size_t>(run.ELEMENT_COUNT) + 1, 0);
  int s = 0;
  for (int cable = 1; cable <= NetworkCableCount(run); ++cable) {
    const ElementGroup& sheaths = run.CABLE_ELEMENTS[cable].sheaths;
    for (int e = sheaths.first; e < sheaths.first + sheaths.count; ++e) {
      if (++s > kMaxSheaths) return false;
      SheathRing ring;
      ring.cable = cable;
      ring.element = e;
      ring.filamentResistance = R[static_cast<size_t>(e)] * kFilamentCount;
      run.SHEATH_RINGS.push_back(ring);
      run.ELEMENT_SHEATH_NUMBER[static_cast<size_t>(e)] = s;
    }
  }
  run.SHEATH_COUNT = s;
  // The rotation by letter, where a circuit's letters name each phase once, else by row.
  for (int k = 1; k <= s; ++k) {
    SheathRing& ring = Ring(run, k);
    const int next = ElementOfLaterPhase(run, ring.element, 1);
    const int previous = ElementOfLaterPhase(run, ring.element, 2);
    ring.following = next != 0 ? SheathOf(run, next) : (k - 1) % 3 == 2 ? k - 2 : k + 1;
    ring.preceding = previous != 0 ? SheathOf(run, previous) : (k - 1) % 3 == 0 ? k + 2 : k - 1;
  }
  for (int k = 1; k <= s; ++k) {
    const int cable = Ring(run, k).cable;
    if (!Rotated(run, cable)) continue;
    const int groupStart = k - (k - 1) % 3;
    if (groupStart + 2 > s) return false;
    for (int member = groupStart; member < groupStart + 3; ++member)
      if (run.CCT_NO[Ring(run, member).cable] != run.CCT_NO[cable]) return false;
  }
  return true;
}

// b(f) = -sum over k of C(f, k) I(k), with the current of each element chosen.
template <typename CurrentOf>
ComplexVector RightHandSide(const SteadyStateRun& run, const FilamentSystem& system, CurrentOf current) {
  ComplexVector b(kVoltageRow);
  for (int k = 1; k <= run.ELEMENT_COUNT; ++k) {
    const Complex I = current(k);
    const FilamentCurrents& c = system.coupling[static_cast<size_t>(k)];
    for (int f = 0; f < kFilamentCount; ++f) b(f + 1) -= c[static_cast<size_t>(f)] * I;
  }
  return b;
}

int SolveSection(SteadyStateRun& run, const FilamentSystem& system, const ComplexVector& b, int s, FilamentSection section) {
  ComplexVector x(kVoltageRow);
  if (SOLVE_COMPLEX_SYSTEM(run, system.A, b, x, kVoltageRow) != 0) return 1;
  for (int f = 0; f < kFilamentCount; ++f) Ring(run, s).sections[section][static_cast<size_t>(f)] = x(f + 1);
  return 0;
}

// The element currents of a section in which every sheath of a rotating
// circuit carries the current of the sheath `shift` gives it; other elements
// keep their own.
auto SectionCurrents(const SteadyStateRun& run, const ComplexVector& X, int (*shift)(const SteadyStateRun&, int)) {
  return [&run, &X, shift](int k) {
    const int s = SheathOf(run, k);
    if (s == 0 || !Rotated(run, Ring(run, s).cable)) return X(k);
    return X(Ring(run, shift(run, s)).element);
  };
}

int FirstConductorOfSheath(const SteadyStateRun& run, int s) { return run.CABLE_ELEMENTS[Ring(run, s).cable].conductors.first; }

int SolveTransposedSections(SteadyStateRun& run, const ComplexVector& X, int s) {
  FilamentSystem system;
  const int following = FollowingSheath(run, s);
  BUILD_FILAMENT_SYSTEM(run, s, following, FirstConductorOfSheath(run, following), system);
  if (SolveSection(run, system, RightHandSide(run, system, SectionCurrents(run, X, PrecedingSheath)), s, kSectionQ) != 0)
    return 1;
  const int preceding = PrecedingSheath(run, s);
  BUILD_FILAMENT_SYSTEM(run, s, preceding, FirstConductorOfSheath(run, preceding), system);
  return SolveSection(run, system, RightHandSide(run, system, SectionCurrents(run, X, FollowingSheath)), s, kSectionR);
}

int SolveCrossBondedSections(SteadyStateRun& run, const ComplexVector& X, const FilamentSystem& system, int s) {
  if (SolveSection(run, system, RightHandSide(run, system, SectionCurrents(run, X, PrecedingSheath)), s, kSectionQ) != 0)
    return 1;
  return SolveSection(run, system, RightHandSide(run, system, SectionCurrents(run, X, FollowingSheath)), s, kSectionR);
}

}  // namespace

int FollowingSheath(const SteadyStateRun& run, int s) { return Ring(run, s).following; }
int PrecedingSheath(const SteadyStateRun& run, int s) { return Ring(run, s).preceding; }

void BUILD_FILAMENT_SYSTEM(const SteadyStateRun& run, int sR, int sG, int eC, FilamentSystem& system) {
  const MetallicLayerData& m = LayersOf(run, Ring(run, sG).element);
  const MetallicElement& centre = ElementOf(run, eC);
  const Complex K = run.J_OMEGA_MU0_2PI;
  const Complex P = run.SHEATH_P;
  std::array<double, kFilamentCount> x{}, y{};
  for (int f = 0; f < kFilamentCount; ++f) {
    const double phi = kNetworkTwoPi * f / kFilamentCount;
    x[static_cast<size_t>(f)] = centre.x + m.sheathMeanRadius * std::cos(phi);
    y[static_cast<size_t>(f)] = centre.y + m.sheathMeanRadius * std::sin(phi);
  }
  ComplexMatrix& A = system.A;
  A = ComplexMatrix(kVoltageRow);
  const double Rf = Ring(run, sR).filamentResistance;
  for (int f = 0; f < kFilamentCount; ++f) {
    const size_t i = static_cast<size_t>(f);
    A(f + 1, f + 1) = K * std::log((P - 2.0 * y[i]) / m.sheathSubConductorRadius) + Rf;
    for (int h = f + 1; h < kFilamentCount; ++h) {
      const size_t j = static_cast<size_t>(h);
      const Complex depth = P - y[i] - y[j];
      const Complex W = std::sqrt((x[i] - x[j]) * (x[i] - x[j]) + depth * depth);
      const double d = std::hypot(x[i] - x[j], y[i] - y[j]);
      A(f + 1, h + 1) = A(h + 1, f + 1) = K * std::log(W / d);
    }
    A(kVoltageRow, f + 1) = 1.0;
    A(f + 1, kVoltageRow) = -1.0;
  }
  system.coupling.assign(static_cast<size_t>(run.ELEMENT_COUNT) + 1, FilamentCurrents{});
  for (int k = 1; k <= run.ELEMENT_COUNT; ++k) {
    const MetallicElement& element = ElementOf(run, k);
    if (std::hypot(element.x - centre.x, element.y - centre.y) < kConcentricDistance) continue;
    FilamentCurrents& c = system.coupling[static_cast<size_t>(k)];
    for (int f = 0; f < kFilamentCount; ++f) {
      const size_t i = static_cast<size_t>(f);
      const Complex depth = P - y[i] - element.y;
      const Complex W = std::sqrt((x[i] - element.x) * (x[i] - element.x) + depth * depth);
      c[i] = K * std::log(W / std::hypot(x[i] - element.x, y[i] - element.y));
    }
  }
}

int SOLVE_SHEATH_FILAMENTS(SteadyStateRun& run, const ComplexVector& X, const std::vector<double>& R) {
  if (!BuildSheathTable(run, R)) return ReportErrorCode(run, kElementCountDoesNotTally);
  for (int s = 1; s <= run.SHEATH_COUNT; ++s) {
    const int cable = Ring(run, s).cable;
    const ElementGroup& conductors = run.CABLE_ELEMENTS[cable].conductors;
    // The k-th sheath of a cable surrounds its k-th core.
    const int core = conductors.first + (Ring(run, s).element - run.CABLE_ELEMENTS[cable].sheaths.first);
    FilamentSystem system;
    BUILD_FILAMENT_SYSTEM(run, s, s, core, system);
    if (SolveSection(run, system, RightHandSide(run, system, [&X](int k) { return X(k); }), s, kSectionP) != 0) return 1;
    const CircuitMetallicData& circuit = run.CIRCUIT_METALLIC_DATA[run.CCT_NO[cable]];
    if (circuit.transposed) {
      if (SolveTransposedSections(run, X, s) != 0) return 1;
    } else if (circuit.crossBonded) {
      if (SolveCrossBondedSections(run, X, system, s) != 0) return 1;
    }
  }
  return 0;
}

}  // namespace engines::kestw
