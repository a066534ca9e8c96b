#include "engines/kestw/reference_cable.h"

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/kestw/case_record.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/iteration_state.h"
#include "engines/kestw/status_records.h"

namespace engines::kestw {

namespace {

size_t At(int index) { return static_cast<size_t>(index); }

bool IsCollapsed(int cable) { return CABLE_WORK[At(cable)].I2 <= kCollapsedI2; }

// IREF: the first cable with fraction 1.0, or the second such one; each marks its circuit.
// False when there is none.
bool PickReferenceCable() {
  int found = 0;
  for (int cable = 1; cable <= CaseGeneralData.NCAB && found < 2; ++cable) {
    if (REF_FRACTION[At(cable)] != 1.0) continue;
    ++found;
    CaseGeneralData.IREF = cable;
    CIRCUIT_WORK[At(CCT_NO[At(cable)])].limitingCable = cable;
  }
  return found > 0;
}

}  // namespace

int CHOOSE_REFERENCE_CABLE() {
  const int ncab = CaseGeneralData.NCAB;
  for (int cable = 1; cable <= ncab; ++cable)
    for (int other = 1; other <= ncab; ++other)
      if (other != cable && CCT_NO[At(other)] == CCT_NO[At(cable)] &&
          REF_FRACTION[At(other)] != REF_FRACTION[At(cable)])
        return ReportErrorCode(kFractionsDifferInCircuit);
  if (!PickReferenceCable()) return ReportErrorCode(kNoReferenceCable);
  return 0;
}

void NOTE_COLLAPSED_AMPACITIES() {
  int lastCircuit = 0;
  for (int cable = 1; cable <= CaseGeneralData.NCAB; ++cable) {
    if (!IsCollapsed(cable)) continue;
    const int circuit = CCT_NO[At(cable)];
    if (circuit == lastCircuit) continue;
    lastCircuit = circuit;
    common::WriteRecord(unit::kReferenceNotes, "");
    common::WriteRecord(unit::kReferenceNotes,
                        common::FormattedRecord()
                            .X(5)
                            .Text("Converged with ampacity of at least one circuit = 1A and reference cable =")
                            .I(CaseGeneralData.IREF, 3)
                            .Str());
  }
}

Reassignment REASSIGN_REFERENCE(bool reachedLimit, int& reassignCount) {
  const int ncab = CaseGeneralData.NCAB;
  bool collapsed = false;
  for (int cable = 1; cable <= ncab; ++cable) collapsed = collapsed || IsCollapsed(cable);
  if (!collapsed && !reachedLimit) return Reassignment::Keep;

  if (++reassignCount > NCIRC) {
    ReportWarningCode(kIterationLimitReached);
    return Reassignment::Keep;
  }
  const int lastReferenceCircuit = CaseGeneralData.IREF > 0 ? CCT_NO[At(CaseGeneralData.IREF)] : 0;
  int candidate = lastReferenceCircuit == NCIRC ? 1 : 0;
  const bool wrapsToFirst = candidate == 1;
  bool found = wrapsToFirst;
  for (int cable = 1; cable <= ncab; ++cable) {
    double& fraction = REF_FRACTION[At(cable)];
    const int circuit = CCT_NO[At(cable)];
    if (fraction == 1.0) fraction = -1.0;
    if (fraction != -1.0) continue;
    if (wrapsToFirst) {
      if (circuit == 1) fraction = 1.0;
      continue;
    }
    if (candidate == 0 && !REFERENCE_TRIED[At(circuit)]) {
      REFERENCE_TRIED[At(circuit)] = true;
      candidate = circuit;
      found = true;
    }
    if (circuit == candidate) fraction = 1.0;
  }
  if (!found) return Reassignment::Keep;

  for (int cable = 1; cable <= ncab; ++cable) {
    CableWork& w = CABLE_WORK[At(cable)];
    COND_TEMP[At(cable)] = w.givenTemperature;
    COND_CURRENT[At(cable)] = w.givenCurrent;
    w.lambda1 = w.sheathLambda1 = 0;
    w.lambda2 = 0;
  }
  for (auto& circuit : CIRCUIT_WORK) circuit.limitingCable = 0;
  if (!PickReferenceCable()) return ReportErrorCode(kNoReferenceCable) != 0 ? Reassignment::CaseEnds
                                                                           : Reassignment::Keep;
  return Reassignment::Restart;
}

}  // namespace engines::kestw
