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

// Mean spacing of a group of two or three phases. Three in a flat row (the
// largest distance above 0.8 of the other two together) take the geometric mean
// of the two shorter distances, others the mean of all three.
double GroupSpacing(const std::vector<PhaseMember>& members) {
  if (members.size() == 2) return PhaseMemberDistance(members[0], members[1]);
  double a = PhaseMemberDistance(members[0], members[1]);
  double b = PhaseMemberDistance(members[0], members[2]);
  double c = PhaseMemberDistance(members[1], members[2]);
  double largest = std::max({a, b, c});
  double others = a + b + c - largest;
  if (largest > 0.8 * others) return std::sqrt(a * b * c / largest);
  return std::cbrt(a * b * c);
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
  std::vector<bool> grouped(static_cast<size_t>(ncab) + 1, false);

  for (int i = 1; i <= ncab; ++i) {
    const auto first = static_cast<size_t>(i);
    if (grouped[first]) continue;
    std::vector<PhaseMember> members{{run.XL[first], run.YL[first]}};
    for (int j = i + 1; j <= ncab; ++j) {
      const auto other = static_cast<size_t>(j);
      if (grouped[other] || run.CCT_NO[other] != run.CCT_NO[first] || run.CABLE_TYPE[other] != run.CABLE_TYPE[first]) continue;
      if (members.size() == 3) return ReportErrorCode(run, kTooManyPhases);
      grouped[other] = true;
      members.push_back({run.XL[other], run.YL[other]});
    }
    grouped[first] = true;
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
