#include "engines/kestw/network_equations.h"

#include <vector>

#include "engines/kestw/circuit_letters.h"
#include "engines/kestw/metallic_element_table.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

void PutIntoEquation(SteadyStateRun& run, int e, int k, ComplexMatrix& A) {
  A(k, e) = 1.0;
  run.METALLIC_ELEMENTS[static_cast<size_t>(e)].equation = k;
}

int OpenNextEquation(SteadyStateRun& run, ComplexMatrix& A) {
  OPEN_EQUATION_ROW(run, ++run.EQUATION_COUNT, A);
  return run.EQUATION_COUNT;
}

void AddGroup(std::vector<int>& elements, const ElementGroup& group) {
  for (int e = group.first; e < group.first + group.count; ++e) elements.push_back(e);
}

bool NonMagneticArmour(const MetallicLayerData& m) { return m.armour && m.mue == 1.0; }

// The neutral, sheath, tape and non-magnetic armour elements of a cable: the
// parts that its circuit's bonding ties.
std::vector<int> BondedElementsOf(const SteadyStateRun& run, int cable) {
  const CableElements& groups = run.CABLE_ELEMENTS[cable];
  std::vector<int> elements;
  AddGroup(elements, groups.neutrals);
  AddGroup(elements, groups.sheaths);
  AddGroup(elements, groups.tapes);
  if (NonMagneticArmour(run.METALLIC_LAYER_DATA[run.CABLE_TYPE[cable]])) AddGroup(elements, groups.armour);
  return elements;
}

// The conductors of a circuit by phase A, B, C: the three cores of a three-core
// cable; three single-core cables by their letters when these name each phase once,
// so a relabelled or reordered circuit carries the currents its letters say, else by
// place (`CablesByPhase`); any other circuit by phase label.
std::array<std::vector<int>, 3> ConductorsByPhase(const SteadyStateRun& run, const std::vector<int>& cables) {
  std::array<std::vector<int>, 3> phases;
  if (cables.empty()) return phases;
  const ElementGroup& first = run.CABLE_ELEMENTS[cables.front()].conductors;
  const int count = static_cast<int>(cables.size());
  const bool threeCores = first.count == 3;
  const std::array<int, 3> byPhase = CablesByPhase(run, cables);
  if (!threeCores && byPhase[0] != 0) {
    for (size_t p = 0; p < 3; ++p) phases[p].push_back(run.CABLE_ELEMENTS[byPhase[p]].conductors.first);
    return phases;
  }
  // One single-core cable has no three conductors: it goes by its label.
  if ((count == 1 && threeCores) || count / 3 == 1) {
    for (int p = 0; p < 3; ++p)
      phases[static_cast<size_t>(p)].push_back(threeCores ? first.first + p
                                                           : run.CABLE_ELEMENTS[cables[static_cast<size_t>(p)]].conductors.first);
    return phases;
  }
  for (int cable : cables)
    if (const int p = PhaseOfLabel(run.PHASE_ID[cable]); p >= 0)
      phases[static_cast<size_t>(p)].push_back(run.CABLE_ELEMENTS[cable].conductors.first);
  return phases;
}

void PhaseEquations(SteadyStateRun& run, ComplexMatrix& A) {
  for (int c = 1; c <= NetworkCircuitCount(run); ++c) {
    const auto phases = ConductorsByPhase(run, CablesOfCircuit(run, c));
    std::array<int, 3>& rows = run.PHASE_EQUATIONS[c];
    rows = {0, 0, 0};
    for (size_t p = 0; p < 3; ++p) {
      // A phase without a conductor would be an empty, singular row.
      if (phases[p].empty()) continue;
      rows[p] = OpenNextEquation(run, A);
      for (int e : phases[p]) PutIntoEquation(run, e, rows[p], A);
    }
  }
}

}  // namespace

int PhaseOfLabel(const std::string& label) {
  if (label == "A  " || label == "a  ") return 0;
  if (label == "B  " || label == "b  ") return 1;
  if (label == "C  " || label == "c  ") return 2;
  return -1;
}

void OPEN_EQUATION_ROW(SteadyStateRun& run, int k, ComplexMatrix& A) {
  for (int column = 1; column <= k; ++column) A(k, column) = 0.0;
  run.NETWORK_RIGHT_HAND_SIDE(k) = 0.0;
}

void SINGLE_POINT_EQUATIONS(SteadyStateRun& run, ComplexMatrix& A) {
  for (int c = 1; c <= NetworkCircuitCount(run); ++c) {
    if (run.CIRCUIT_METALLIC_DATA[c].bondingClass != kSinglePoint) continue;
    for (int cable : CablesOfCircuit(run, c))
      for (int e : BondedElementsOf(run, cable)) PutIntoEquation(run, e, OpenNextEquation(run, A), A);
  }
}

void BONDED_CIRCUIT_EQUATIONS(SteadyStateRun& run, ComplexMatrix& A) {
  for (int c = 1; c <= NetworkCircuitCount(run); ++c) {
    if (run.CIRCUIT_METALLIC_DATA[c].bondingClass != kBothEnds) continue;
    int k = 0;
    for (int cable : CablesOfCircuit(run, c))
      for (int e : BondedElementsOf(run, cable)) {
        if (k == 0) k = OpenNextEquation(run, A);
        PutIntoEquation(run, e, k, A);
      }
  }
}

void SHARED_EARTH_EQUATION(SteadyStateRun& run, ComplexMatrix& A) {
  std::vector<int> joining;
  for (int c = 1; c <= NetworkCircuitCount(run); ++c) {
    const std::vector<int> cables = CablesOfCircuit(run, c);
    if (run.CIRCUIT_METALLIC_DATA[c].bondingClass == kCrossBonded)
      for (int cable : cables) {
        const std::vector<int> bonded = BondedElementsOf(run, cable);
        joining.insert(joining.end(), bonded.begin(), bonded.end());
      }
    // Magnetic armour is earthed whatever its circuit's bonding, by its own cable's type.
    for (int cable : cables) {
      const MetallicLayerData& m = run.METALLIC_LAYER_DATA[run.CABLE_TYPE[cable]];
      if (m.armour && m.mue != 1.0) AddGroup(joining, run.CABLE_ELEMENTS[cable].armour);
    }
    AddGroup(joining, run.CIRCUIT_PIPE_ELEMENTS[c]);
  }
  if (joining.empty()) return;
  const int k = OpenNextEquation(run, A);
  A(k, k) = 1.0;
  for (int e : joining) {
    A(e, k) = -1.0;
    A(k, e) = run.GROUND_COUPLING;
    run.METALLIC_ELEMENTS[static_cast<size_t>(e)].equation = k;
  }
}

void BUILD_COUPLING_MATRIX(SteadyStateRun& run, ComplexMatrix& A) {
  const int n = A.Size();
  run.NETWORK_RIGHT_HAND_SIDE = ComplexVector(n);
  run.GROUND_COUPLING = 0.0;
  const int elements = run.ELEMENT_COUNT;
  run.EQUATION_COUNT = elements;
  PhaseEquations(run, A);
  SINGLE_POINT_EQUATIONS(run, A);
  BONDED_CIRCUIT_EQUATIONS(run, A);
  // Each element in an equation drops that equation's voltage along it.
  for (int e = 1; e <= elements; ++e)
    for (int k = elements + 1; k <= run.EQUATION_COUNT; ++k) A(e, k) = -A(k, e);
  SHARED_EARTH_EQUATION(run, A);
}

}  // namespace engines::kestw
