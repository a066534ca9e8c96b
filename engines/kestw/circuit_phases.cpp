#include "engines/kestw/circuit_phases.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/installation.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {


namespace {

struct PhaseMember {
  double x, y;
};

double PhaseMemberDistance(const PhaseMember& a, const PhaseMember& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Three phases lie in a flat row when their largest distance is above 0.8 of the other two together.
bool IsFlatRow(double a, double b, double c) {
  const double largest = std::max({a, b, c});
  return largest > 0.8 * (a + b + c - largest);
}

// Mean spacing of a group of two or three phases. Three in a flat row take the
// geometric mean of the two shorter distances, others the mean of all three.
double GroupSpacing(const std::vector<PhaseMember>& members) {
  if (members.size() == 2) return PhaseMemberDistance(members[0], members[1]);
  double a = PhaseMemberDistance(members[0], members[1]);
  double b = PhaseMemberDistance(members[0], members[2]);
  double c = PhaseMemberDistance(members[1], members[2]);
  if (IsFlatRow(a, b, c)) return std::sqrt(a * b * c / std::max({a, b, c}));
  return std::cbrt(a * b * c);
}

// A flat group bonded at both ends: its screen loss factors are those of the centre
// cable and of the two outer ones, so each cable's element follows its place in
// the row (horizontal, vertical or unequally spaced), whatever letter it carries or
// row it takes. The centre takes 2; of the outer ones, the cable lagging the centre in
// the sequence A, B, C (the network's A at 0, B at -120, C at +120 degrees: C beside a
// centre B) takes 1, the larger loss, and the other 3. Letters that do not tell the two
// apart (repeated, or not A, B, C) give no sequence: the outer cable on the left, or the
// upper one of a vertical row, takes 1, and the group is marked so that the case is
// solved in the other sequence too (SolveInTheSaferSequence).
void NumberFlatPhasesByPosition(SteadyStateRun& run, const std::vector<int>& cables,
                                const std::vector<PhaseMember>& members) {
  if (cables.size() != 3 || FlagsOfType(run, run.CABLE_TYPE[static_cast<size_t>(cables[0])])[kFlagBonding] != 2) return;
  const double d01 = PhaseMemberDistance(members[0], members[1]);
  const double d02 = PhaseMemberDistance(members[0], members[2]);
  const double d12 = PhaseMemberDistance(members[1], members[2]);
  if (!IsFlatRow(d01, d02, d12)) return;
  // The centre is the cable off the longest distance.
  const size_t centre = d12 >= d01 && d12 >= d02 ? 0 : d02 >= d01 ? 1 : 2;
  const size_t outer1 = centre == 0 ? 1 : 0;
  const size_t outer2 = centre == 2 ? 1 : 2;
  auto& phase = run.PHASE_NUMBER;
  const int centrePhase = phase[static_cast<size_t>(cables[centre])];
  const auto stepsAfterCentre = [&](size_t member) {
    return (phase[static_cast<size_t>(cables[member])] - centrePhase + 3) % 3;
  };
  const auto lags = [&](size_t member) { return stepsAfterCentre(member) == 1; };
  const auto leads = [&](size_t member) { return stepsAfterCentre(member) == 2; };
  bool firstLags;
  if (lags(outer1) != lags(outer2)) {
    firstLags = lags(outer1);
  } else if (leads(outer1) != leads(outer2)) {
    firstLags = leads(outer2);
  } else {
    const PhaseMember& a = members[outer1];
    const PhaseMember& b = members[outer2];
    firstLags = a.x != b.x ? a.x < b.x : a.y < b.y;
    for (int cable : cables) run.SEQUENCE_BY_PLACE[static_cast<size_t>(cable)] = true;
  }
  phase[static_cast<size_t>(cables[centre])] = 2;
  phase[static_cast<size_t>(cables[outer1])] = firstLags ? 1 : 3;
  phase[static_cast<size_t>(cables[outer2])] = firstLags ? 3 : 1;
}

void ListSpacingsForDiagnosis(SteadyStateRun& run, int ntypes) {
  common::WriteRecord(unit::kDiagnosticPrint,
                      "     THIS IS SPACING BETWEEN THE CABLES FOR EACH CABLE TYPE ");
  common::FormattedRecord line;
  for (int t = 1; t <= ntypes; ++t) {
    line.F(run.TYPE_SPACING[static_cast<size_t>(t)], 8, 4);
    if (t % 4 == 0 || t == ntypes) {
      common::WriteRecord(unit::kDiagnosticPrint, line.Str());
      line = common::FormattedRecord();
    }
  }
}

}  // namespace

void DISTANCE_RATIO(double xp, double yp, double xk, double yk, double& ratio) {
  double d = std::sqrt((xp - xk) * (xp - xk) + (yp - yk) * (yp - yk));
  double image = std::sqrt((xp - xk) * (xp - xk) + (yp + yk) * (yp + yk));
  ratio = image / d;
}

int CHECK_CIRCUIT_PHASES(SteadyStateRun& run) {
  const int ncab = run.CaseGeneralData.NCAB;
  const int ntypes = run.CaseGeneralData.NTYPES;
  // Every type is cleared: types of an earlier case must not add to this one.
  run.TYPE_SPACING.Reset();
  run.TYPE_GROUP_COUNT.Reset();
  run.SEQUENCE_BY_PLACE.Reset();
  run.SEQUENCE_REVERSED.Reset();
  std::vector<bool> grouped(static_cast<size_t>(ncab) + 1, false);

  for (int i = 1; i <= ncab; ++i) {
    const auto first = static_cast<size_t>(i);
    if (grouped[first]) continue;
    std::vector<PhaseMember> members{{run.XL[first], run.YL[first]}};
    std::vector<int> cables{i};
    for (int j = i + 1; j <= ncab; ++j) {
      const auto other = static_cast<size_t>(j);
      if (grouped[other] || run.CCT_NO[other] != run.CCT_NO[first] || run.CABLE_TYPE[other] != run.CABLE_TYPE[first]) continue;
      if (members.size() == 3) return ReportErrorCode(run, kTooManyPhases);
      grouped[other] = true;
      members.push_back({run.XL[other], run.YL[other]});
      cables.push_back(j);
    }
    grouped[first] = true;
    NumberFlatPhasesByPosition(run, cables, members);
    const auto type = static_cast<size_t>(run.CABLE_TYPE[first]);
    ++run.TYPE_GROUP_COUNT[type];
    if (members.size() >= 2) run.TYPE_SPACING[type] += GroupSpacing(members);
  }

  for (int t = 1; t <= ntypes; ++t) {
    const auto type = static_cast<size_t>(t);
    if (IsTouchingSingleCore(run, t)) {
      run.TYPE_GROUP_COUNT[type] = 3;
      run.TYPE_SPACING[type] = 0.0;
    } else if (run.TYPE_GROUP_COUNT[type] > 0) {  // a type without cables keeps spacing 0
      run.TYPE_SPACING[type] /= run.TYPE_GROUP_COUNT[type];
    }
  }

  if (run.CONTROL_FLAGS[kIcPrintLevel] == -1) ListSpacingsForDiagnosis(run, ntypes);
  return 0;
}

}  // namespace engines::kestw
