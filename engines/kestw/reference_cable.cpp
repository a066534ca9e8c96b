/*
 * Chooses, reports on and moves the reference cable, with all state kept in the run. A case needs
 * the choice first, because it sets IREF and the limiting cable of the circuits it picks, and the
 * later steps read IREF. After the iteration, collapsed cables can be noted or can trigger a move,
 * which re-marks the load fractions, restores the given inputs and picks again by the same rule. A
 * fraction of exactly 1.0 makes a cable eligible, while -1.0 parks one that was eligible earlier.
 */
#include "engines/kestw/reference_cable.h"

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/kestw/case_record.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/iteration_state.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

bool IsCollapsed(SteadyStateRun& run, int cable) { return run.CABLE_WORK[At(cable)].I2 <= kCollapsedI2; }

// IREF: the first cable with fraction 1.0, or the second such one; each marks its circuit.
// False when there is none.
bool PickReferenceCable(SteadyStateRun& run) {
  // Stopping at two lets the second match overwrite the first: fractions 0.8, 1.0, 1.0, 1.0 give
  // IREF = 3.
  int found = 0;
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB && found < 2; ++cable) {
    if (run.REF_FRACTION[At(cable)] != 1.0) continue;
    ++found;
    run.CaseGeneralData.IREF = cable;
    run.CIRCUIT_WORK[At(run.CCT_NO[At(cable)])].limitingCable = cable;
  }
  return found > 0;
}

}  // namespace

int CHOOSE_REFERENCE_CABLE(SteadyStateRun& run) {
  const int ncab = run.CaseGeneralData.NCAB;
  for (int cable = 1; cable <= ncab; ++cable)
    for (int other = 1; other <= ncab; ++other)
      if (other != cable && run.CCT_NO[At(other)] == run.CCT_NO[At(cable)] &&
          run.REF_FRACTION[At(other)] != run.REF_FRACTION[At(cable)])
        return ReportErrorCode(run, kFractionsDifferInCircuit);
  if (!PickReferenceCable(run)) return ReportErrorCode(run, kNoReferenceCable);
  return 0;
}

void NOTE_COLLAPSED_AMPACITIES(SteadyStateRun& run) {
  if (run.TRIAL_SOLVE) return;
  int lastCircuit = 0;
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) {
    if (!IsCollapsed(run, cable)) continue;
    const int circuit = run.CCT_NO[At(cable)];
    // Only the circuit noted last is remembered, so collapsed cables in circuits 1, 1, 2 give two
    // notes.
    if (circuit == lastCircuit) continue;
    lastCircuit = circuit;
    common::WriteRecord(unit::kReferenceNotes, "");
    common::WriteRecord(unit::kReferenceNotes,
                        common::FormattedRecord()
                            .X(5)
                            .Text("Converged with ampacity of at least one circuit = 1A and reference cable =")
                            .I(run.CaseGeneralData.IREF, 3)
                            .Str());
  }
}

Reassignment REASSIGN_REFERENCE(SteadyStateRun& run, bool reachedLimit, int& reassignCount) {
  const int ncab = run.CaseGeneralData.NCAB;
  bool collapsed = false;
  for (int cable = 1; cable <= ncab; ++cable) collapsed = collapsed || IsCollapsed(run, cable);
  if (!collapsed && !reachedLimit) return Reassignment::Keep;

  // The count rises before the test, so with three circuits the fourth request only warns and
  // keeps the present reference.
  if (++reassignCount > run.NCIRC) {
    ReportWarningCode(run, kIterationLimitReached);
    return Reassignment::Keep;
  }
  const int lastReferenceCircuit = run.CaseGeneralData.IREF > 0 ? run.CCT_NO[At(run.CaseGeneralData.IREF)] : 0;
  // After the last circuit the search wraps to circuit 1 whether or not it was tried; otherwise 0
  // means no candidate yet.
  int candidate = lastReferenceCircuit == run.NCIRC ? 1 : 0;
  const bool wrapsToFirst = candidate == 1;
  bool found = wrapsToFirst;
  for (int cable = 1; cable <= ncab; ++cable) {
    double& fraction = run.REF_FRACTION[At(cable)];
    const int circuit = run.CCT_NO[At(cable)];
    // Parking each 1.0 first leaves just the chosen circuit eligible when PickReferenceCable runs
    // again.
    if (fraction == 1.0) fraction = -1.0;
    if (fraction != -1.0) continue;
    if (wrapsToFirst) {
      if (circuit == 1) fraction = 1.0;
      continue;
    }
    if (candidate == 0 && !run.REFERENCE_TRIED[At(circuit)]) {
      run.REFERENCE_TRIED[At(circuit)] = true;
      candidate = circuit;
      found = true;
    }
    if (circuit == candidate) fraction = 1.0;
  }
  if (!found) return Reassignment::Keep;

  for (int cable = 1; cable <= ncab; ++cable) {
    CableWork& w = run.CABLE_WORK[At(cable)];
    run.COND_TEMP[At(cable)] = w.givenTemperature;
    run.COND_CURRENT[At(cable)] = w.givenCurrent;
    w.lambda1 = w.sheathLambda1 = 0;
    w.lambda2 = 0;
  }
  const int circuits = CircuitWorkSlots(run);
  // PickReferenceCable marks only the circuits it picks, so the old marks must go first.
  for (int slot = 0; slot <= circuits; ++slot) run.CIRCUIT_WORK[At(slot)].limitingCable = 0;
  if (!PickReferenceCable(run)) return ReportErrorCode(run, kNoReferenceCable) != 0 ? Reassignment::CaseEnds
                                                                           : Reassignment::Keep;
  return Reassignment::Restart;
}

}  // namespace engines::kestw
