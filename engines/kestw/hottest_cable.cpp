#include "engines/kestw/circuit_phases.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/installation.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {


namespace {

// Touching single cores share a duct: the cables of p's own duct add nothing,
// and another shared duct counts once, by the first of its cables in order.
bool SkippedInProductOf(SteadyStateRun& run, int p, int k) {
  if (!SharesOneDuct(run, run.CABLE_TYPE[static_cast<size_t>(p)])) return false;
  const int ductOfK = run.DUCT_NO[static_cast<size_t>(k)];
  return ductOfK == run.DUCT_NO[static_cast<size_t>(p)] || ductOfK == run.DUCT_NO[static_cast<size_t>(k - 1)];
}

}  // namespace

void HOTTEST_CABLE(SteadyStateRun& run) {
  const int ncab = run.CaseGeneralData.NCAB;
  double largest = 0.0;
  run.HOTTEST = 1;
  for (int p = 1; p <= ncab; ++p) {
    const auto cable = static_cast<size_t>(p);
    double product = 1.0;
    for (int k = 1; k <= ncab; ++k) {
      if (k == p || SkippedInProductOf(run, p, k)) continue;
      double ratio = 1.0;
      DISTANCE_RATIO(run.XL[cable], run.YL[cable], run.XL[static_cast<size_t>(k)], run.YL[static_cast<size_t>(k)], ratio);
      product *= ratio;
    }
    run.DISTANCE_PRODUCT[cable] = product;
    double value = run.YL[cable] * product;
    if (value > largest) {
      largest = value;
      run.HOTTEST = p;
    }
  }
  run.HOTTEST_PRODUCT = ncab > 0 ? run.DISTANCE_PRODUCT[static_cast<size_t>(run.HOTTEST)] : 1.0;
}

}  // namespace engines::kestw
