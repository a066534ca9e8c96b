/*
 * Solves the metallic network for one set of cable currents. SOLVE_METALLIC_NETWORK reduces the
 * currents to one per circuit, has SOLVE_ELEMENT_CURRENTS put resistances and sources into the
 * system and solve it, and then derives the loss factors. The steps pass their results through the
 * run state, so their order is fixed, and the element table, phase equations and system must
 * already be built. Each solution sets the diagonal of Z anew and leaves the other entries to the
 * solver.
 */
#include "engines/kestw/metallic_network_solution.h"

#include <algorithm>

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/circuit_letters.h"
#include "engines/kestw/complex_system_solver.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/first_touch_table.h"
#include "engines/kestw/network_equations.h"
#include "engines/kestw/network_loss_factors.h"
#include "engines/kestw/sheath_filaments.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

bool ThreeCoreType(const SteadyStateRun& run, int cable) {
  return FlagsOfType(run, run.CABLE_TYPE[cable])[kFlagCoreArrangement] == 2;
}

// 0, 1, 2 for phases a, b, c; 3 for a cable of all three phases; -1 otherwise.
int PhaseIndex(const SteadyStateRun& run, int cable) {
  const std::string& label = run.PHASE_ID[cable];
  if (label == "abc" || label == "ABC") return 3;
  return NetworkPhaseOf(run, cable);
}

// A g of 0 means that nothing has been taken yet, so the first value is accepted however large it
// is.
void TakeSmallest(double& g, double value) {
  if (g == 0 || value < g) g = value;
}

// Fixed temperatures, when requested, replace those of sheath and armour only; the conductor keeps
// its working temperature.
void SetMetallicTemperatures(SteadyStateRun& run, int cable) {
  const CableWork& w = run.CABLE_WORK[At(cable)];
  MetallicTemperatures& t = run.METALLIC_TEMPERATURES[cable];
  t = {w.conductorTemperature, w.sheathTemperature, w.armourTemperature};
  const FixedMetallicTemperatures& fixed = run.FIXED_METALLIC_TEMPERATURES;
  if (fixed.requested) {
    t.sheath = fixed.sheath;
    t.armour = fixed.armour;
  }
}

// Steps 1 to 4: the circuit currents; false when a circuit of single-core
// cables has a phase at no current, and nothing is to be solved.
bool SetCircuitCurrents(SteadyStateRun& run, const PerCable<double>& currents) {
  const int cables = NetworkCableCount(run);
  for (int c = 0; c <= NetworkCircuitCount(run); ++c) {
    run.CIRCUIT_PHASE_SUMS[c] = {0, 0, 0};
    run.CIRCUIT_NETWORK_CURRENT[c] = 0;
  }
  double g = 0;
  for (int cable = 1; cable <= cables; ++cable) {
    const int m = run.CCT_NO[cable];
    const int phase = PhaseIndex(run, cable);
    if (phase == 3) {
      run.CIRCUIT_NETWORK_CURRENT[m] = currents[cable];
      TakeSmallest(g, currents[cable]);
    } else if (phase >= 0) {
      // Cables of the same phase in one circuit add up: two at 300 A on phase a make a sum of 600
      // A.
      run.CIRCUIT_PHASE_SUMS[m][At(phase)] += currents[cable];
    }
    SetMetallicTemperatures(run, cable);
  }
  // A second pass is needed because a circuit's phase sums are complete only after all cables have
  // been added.
  for (int cable = 1; cable <= cables; ++cable) {
    const int m = run.CCT_NO[cable];
    std::array<double, 3>& sums = run.CIRCUIT_PHASE_SUMS[m];
    const std::array<int, 3>& rows = run.PHASE_EQUATIONS[m];
    if (!ThreeCoreType(run, cable)) {
      // Only the phases the circuit's conductors hold are fed; a lone single-core cable has one.
      for (size_t p = 0; p < 3; ++p)
        if (rows[p] != 0 && sums[p] == 0) return false;
      // Raises a fed phase to at least 1 A, so 0.4 A counts as 1 A.
      for (size_t p = 0; p < 3; ++p)
        if (rows[p] != 0) sums[p] = std::max(sums[p], 1.0);
    }
    // A current already set, by a three-phase cable or an earlier cable of the circuit, stands.
    // Otherwise the smallest held phase represents the circuit: sums of 300, 290 and 310 A give
    // 290 A.
    if (run.CIRCUIT_NETWORK_CURRENT[m] == 0) {
      double smallest = 0;
      bool found = false;
      for (size_t p : {size_t{1}, size_t{2}, size_t{0}})
        if (rows[p] != 0 && (!found || sums[p] < smallest)) {
          smallest = sums[p];
          found = true;
        }
      run.CIRCUIT_NETWORK_CURRENT[m] = smallest;
      TakeSmallest(g, smallest);
    }
  }
  // In this mode all circuits carry the smallest circuit current found: 290 A and 450 A both
  // become 290 A.
  if (run.CONTROL_FLAGS[kIcMode] == 1)
    for (int m = 1; m <= NetworkCircuitCount(run); ++m) run.CIRCUIT_NETWORK_CURRENT[m] = g;
  return true;
}

double TemperatureOf(const SteadyStateRun& run, const MetallicElement& e) {
  const MetallicTemperatures& t = run.METALLIC_TEMPERATURES[e.cable];
  switch (e.kind) {
    case kConductorElement: return t.conductor;
    case kNeutralElement:
    case kSheathElement:
    case kTapeElement: return t.sheath;
    case kArmourElement:
    case kPipeElement: return t.armour;
  }
  return t.conductor;
}

}  // namespace

void UPDATE_ELEMENT_RESISTANCES(SteadyStateRun& run) {
  run.ELEMENT_RESISTANCE.assign(At(run.ELEMENT_COUNT) + 1, 0.0);
  for (int k = 1; k <= run.ELEMENT_COUNT; ++k) {
    const MetallicElement& e = run.METALLIC_ELEMENTS[At(k)];
    // With alpha = 0.004 and a part at 70 deg C the factor is 1.2; at 20 deg C the resistance is
    // R20 itself.
    run.ELEMENT_RESISTANCE[At(k)] = e.R20 * (1 + e.alpha * (TemperatureOf(run, e) - 20));
  }
}

int SOLVE_ELEMENT_CURRENTS(SteadyStateRun& run, MetallicNetworkSystem& system) {
  UPDATE_ELEMENT_RESISTANCES(run);
  // Assigned from V(k) rather than added to the old diagonal, so resistances of earlier solutions
  // do not pile up.
  for (int k = 1; k <= run.ELEMENT_COUNT; ++k) system.Z(k, k) = system.V(k) + run.ELEMENT_RESISTANCE[At(k)];
  // Phases a, b and c at 0, -120 and +120 degrees: 100 A in phase b becomes about -50 - j86.6.
  const Complex phaseTurn[3] = {{1.0, 0.0}, {-0.5, -kRootThreeHalf}, {-0.5, kRootThreeHalf}};
  for (int m = 1; m <= NetworkCircuitCount(run); ++m)
    for (size_t p = 0; p < 3; ++p)
      if (const int row = run.PHASE_EQUATIONS[m][p]; row != 0)
        run.NETWORK_RIGHT_HAND_SIDE(row) = run.CIRCUIT_NETWORK_CURRENT[m] * phaseTurn[p];
  run.NETWORK_SOLUTION = ComplexVector(system.Z.Size());
  if (SOLVE_COMPLEX_SYSTEM(run, system.Z, run.NETWORK_RIGHT_HAND_SIDE, run.NETWORK_SOLUTION, run.EQUATION_COUNT) != 0)
    return 1;
  // Elements other than sheaths keep a loss of 0. std::norm is the squared magnitude, so a current
  // of 3 + j4 A counts as 25.
  run.ELEMENT_LOSS.assign(At(run.ELEMENT_COUNT) + 1, 0.0);
  for (int cable = 1; cable <= NetworkCableCount(run); ++cable) {
    const ElementGroup& sheaths = run.CABLE_ELEMENTS[cable].sheaths;
    for (int k = sheaths.first; k < sheaths.first + sheaths.count; ++k)
      run.ELEMENT_LOSS[At(k)] = std::norm(run.NETWORK_SOLUTION(k)) * run.ELEMENT_RESISTANCE[At(k)];
  }
  return SOLVE_SHEATH_FILAMENTS(run, run.NETWORK_SOLUTION, run.ELEMENT_RESISTANCE);
}

int SOLVE_METALLIC_NETWORK(SteadyStateRun& run, const PerCable<double>& currents, PerCable<double>& lambda1,
                           PerCable<double>& lambda2) {
  // Cleared first so that both early returns leave it false. A return of 0 alone does not mean the
  // factors are new; this mark tells the two cases apart.
  run.NETWORK_SOLVED = false;
  if (!SetCircuitCurrents(run, currents)) return 0;
  if (SOLVE_ELEMENT_CURRENTS(run, run.NETWORK_SYSTEM) != 0) return 1;
  NETWORK_LOSS_FACTORS(run, lambda1, lambda2);
  run.NETWORK_SOLVED = true;
  return 0;
}

}  // namespace engines::kestw
