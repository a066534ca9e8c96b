#pragma once
// The reference cable of the unequally loaded mode: its choice and checks at
// the start of a case, the note on collapsed ampacities, and its move to
// another circuit when the iteration collapsed or did not converge.

namespace engines::kestw {

struct SteadyStateRun;

inline constexpr int kFractionsDifferInCircuit = 21000;
inline constexpr int kNoReferenceCable = 21001;
inline constexpr double kCollapsedI2 = 1.1;  // A^2: at most this counts as a collapsed ampacity

// Every cable of a circuit carries one fraction (else 21000); IREF becomes the
// first cable with fraction 1.0, or the second such one, each marking its
// circuit's limiting cable (none: 21001). 0, or 1 when the case ends.
int CHOOSE_REFERENCE_CABLE(SteadyStateRun& run);

// One note in MULTIREF.TXT per collapsed circuit met in cable order.
void NOTE_COLLAPSED_AMPACITIES(SteadyStateRun& run);

// What the re-assignment left to do.
enum class Reassignment { Keep, Restart, CaseEnds };

// After the loop (mode 2, REASSIGN = 1, not the optimiser): when a cable
// collapsed or the iteration reached its limit, the reference moves to a
// circuit that has not been reference yet; the given temperatures and currents
// are restored for a new start. reassignCount counts the moves of the case.
Reassignment REASSIGN_REFERENCE(SteadyStateRun& run, bool reachedLimit, int& reassignCount);

}  // namespace engines::kestw
