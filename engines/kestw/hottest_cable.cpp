#include "engines/kestw/circuit_phases.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/installation.h"

namespace engines::kestw {

std::array<double, kMaxCables + 1> DISTANCE_PRODUCT{};
int HOTTEST = 1;
double HOTTEST_PRODUCT = 1.0;

namespace {

// Touching single cores share a duct: the cables of p's own duct add nothing,
// and another shared duct counts once, by the first of its cables in order.
bool SkippedInProductOf(int p, int k) {
  if (!SharesOneDuct(CABLE_TYPE[static_cast<size_t>(p)])) return false;
  const int ductOfK = DUCT_NO[static_cast<size_t>(k)];
  return ductOfK == DUCT_NO[static_cast<size_t>(p)] || ductOfK == DUCT_NO[static_cast<size_t>(k - 1)];
}

}  // namespace

void HOTTEST_CABLE() {
  const int ncab = CaseGeneralData.NCAB;
  double largest = 0.0;
  HOTTEST = 1;
  for (int p = 1; p <= ncab; ++p) {
    const auto cable = static_cast<size_t>(p);
    double product = 1.0;
    for (int k = 1; k <= ncab; ++k) {
      if (k == p || SkippedInProductOf(p, k)) continue;
      double ratio = 1.0;
      DISTANCE_RATIO(XL[cable], YL[cable], XL[static_cast<size_t>(k)], YL[static_cast<size_t>(k)], ratio);
      product *= ratio;
    }
    DISTANCE_PRODUCT[cable] = product;
    double value = YL[cable] * product;
    if (value > largest) {
      largest = value;
      HOTTEST = p;
    }
  }
  HOTTEST_PRODUCT = ncab > 0 ? DISTANCE_PRODUCT[static_cast<size_t>(HOTTEST)] : 1.0;
}

}  // namespace engines::kestw
