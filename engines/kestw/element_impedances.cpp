#include "engines/kestw/element_impedances.h"

#include <cctype>
#include <vector>

#include "engines/kestw/circuit_letters.h"
#include "engines/kestw/element_impedance_terms.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

void SelfImpedance(SteadyStateRun& run, int e, ComplexMatrix& Z, ComplexVector& V) {
  switch (ElementOf(run, e).kind) {
    case kConductorElement: CONDUCTOR_SELF_IMPEDANCE(run, e, V); break;
    case kNeutralElement: NEUTRAL_SELF_IMPEDANCE(run, e, V); break;
    case kSheathElement: SHEATH_SELF_IMPEDANCE(run, e, V); break;
    case kTapeElement: TAPE_SELF_IMPEDANCE(run, e, V); break;
    case kArmourElement: ARMOUR_SELF_IMPEDANCE(run, e, Z, V); break;
    case kPipeElement: PIPE_SELF_IMPEDANCE(run, e, Z, V); break;
  }
}

// The formula of a pair by the kind of the later element: its own kind, or the
// layer, armour or pipe that j is around i.
void MutualImpedance(const SteadyStateRun& run, int i, int j, ComplexMatrix& Z) {
  const ElementKind row = ElementOf(run, i).kind;
  const ElementKind column = ElementOf(run, j).kind;
  if (column == row) return SAME_KIND_MUTUAL(run, i, j, Z);
  switch (column) {
    case kNeutralElement: return CONDUCTOR_NEUTRAL_MUTUAL(run, i, j, Z);
    case kSheathElement: return SHEATH_MUTUAL(run, i, j, Z);
    case kTapeElement: return TAPE_MUTUAL(run, i, j, Z);
    case kArmourElement: return ARMOUR_MUTUAL(run, i, j, Z);
    case kPipeElement: return PIPE_MUTUAL(run, i, j, Z);
    case kConductorElement: return;
  }
}

// Rotations of an element over the minor sections: its circuit's
// transposition, and for a sheath its cross bonding.
int RotationCount(const SteadyStateRun& run, int e) {
  const MetallicElement& element = ElementOf(run, e);
  const CircuitMetallicData& circuit = run.CIRCUIT_METALLIC_DATA[element.circuit];
  return (circuit.transposed ? 1 : 0) + (element.kind == kSheathElement && circuit.crossBonded ? 1 : 0);
}

struct Partners {
  int first, second;
};

// The elements that take e's place in the second and third minor sections: those
// of the next phase and of the one after it, by the circuit's letters where they
// name each phase once; else by row: the next two of phase A, the neighbours of
// phase B, the two before of phase C. A partner outside the table leaves the
// element in its place.
Partners PartnersOf(const SteadyStateRun& run, int e) {
  if (RotationCount(run, e) == 0) return {e, e};
  const int next = ElementOfLaterPhase(run, e, 1);
  const int after = ElementOfLaterPhase(run, e, 2);
  if (next != 0 && after != 0) return {next, after};
  const std::string& phase = run.PHASE_ID[ElementOf(run, e).cable];
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(phase.empty() ? ' ' : phase[0])));
  Partners p = letter == 'A' ? Partners{e + 1, e + 2} : letter == 'B' ? Partners{e + 1, e - 1} : Partners{e - 2, e - 1};
  auto inTable = [&](int k) { return k >= 1 && k <= run.ELEMENT_COUNT ? k : e; };
  return {inTable(p.first), inTable(p.second)};
}

// The impedance of a pair as the pair formulas gave it (upper triangle).
const Complex& PairImpedance(const ComplexMatrix& Z, int a, int b) { return a <= b ? Z(a, b) : Z(b, a); }

}  // namespace

// Every average is taken from the pair formulas' values and written into both
// triangles: the matrix stays symmetric, as the mutual impedance of a pair is,
// so a circuit carries the same currents whatever the order of its rows. With
// the section-p values left in one triangle the rows' order moved the centre
// screen's loss of a transposed circuit by 22 %.
void SECTION_AVERAGING(const SteadyStateRun& run, ComplexMatrix& Z) {
  const int n = run.ELEMENT_COUNT;
  const auto& [fp, fq, fr] = run.SECTION_FRACTIONS;
  std::vector<Partners> partners(static_cast<size_t>(n) + 1);
  for (int k = 1; k <= n; ++k) partners[static_cast<size_t>(k)] = PartnersOf(run, k);
  // The averages go into the lower triangle first: the upper one keeps the
  // geometry that the later averages read.
  for (int k = 1; k < n; ++k) {
    for (int m = k + 1; m <= n; ++m) {
      const bool bothFixed = RotationCount(run, k) == 0 && RotationCount(run, m) == 0;
      const MetallicElement& a = ElementOf(run, k);
      const MetallicElement& b = ElementOf(run, m);
      const bool sameTransposedCable = a.cable == b.cable && run.CIRCUIT_METALLIC_DATA[a.circuit].transposed &&
                                       run.CIRCUIT_METALLIC_DATA[b.circuit].transposed;
      if (bothFixed || sameTransposedCable) {
        Z(m, k) = Z(k, m);
        continue;
      }
      const Partners& pk = partners[static_cast<size_t>(k)];
      const Partners& pm = partners[static_cast<size_t>(m)];
      Z(m, k) = fp * Z(k, m) + fq * PairImpedance(Z, pk.first, pm.first) + fr * PairImpedance(Z, pk.second, pm.second);
    }
  }
  for (int k = 1; k < n; ++k)
    for (int m = k + 1; m <= n; ++m) Z(k, m) = Z(m, k);
}

int IDENTIFY_METALLIC_ELEMENTS(SteadyStateRun& run, ComplexMatrix& Z, ComplexVector& V) {
  const int n = run.ELEMENT_COUNT;
  for (int i = 1; i <= n; ++i) {
    SelfImpedance(run, i, Z, V);
    for (int j = i + 1; j <= n; ++j) {
      const ElementKind row = ElementOf(run, i).kind;
      if (ElementOf(run, j).kind < row) return ReportErrorCodeWithPair(run, kElementPairRefused + row, i, j);
      MutualImpedance(run, i, j, Z);
    }
  }
  if (run.NETWORK_TRANSPOSED_OR_CROSS_BONDED) {
    SECTION_AVERAGING(run, Z);
    return 0;
  }
  for (int i = 1; i <= n; ++i)
    for (int j = i + 1; j <= n; ++j) Z(j, i) = Z(i, j);
  return 0;
}

}  // namespace engines::kestw
