/*
 * Reads the run options and the points of interest, and checks the point count before it sizes an
 * array by it.
 */
#include "engines/pelvora/fe_flags.h"

#include <span>
#include <string>
#include <vector>

#include "engines/common/list_read.h"
#include "engines/pelvora/solver_stop.h"

namespace engines::pelvora {

void READ_FE_FLAGS(FeRunOptions& options) {
  common::ReadList(kFlagsUnit, options.IDTA, options.IRSL, options.structureMode, options.pointCount);
  common::ReadList(kFlagsUnit, options.numberingOption);
  // The program has room for 20 points; more would be stored past it.
  if (options.pointCount < 0 || options.pointCount > kMaxPointsOfInterest)
    throw UnusableModel("FLAGS: point count " + std::to_string(options.pointCount) + " is outside 0 to 20");
  // Both arrays are sized before the early return, so slot 0 exists even without points; in that
  // case no coordinate record is read.
  options.pointX.assign(static_cast<size_t>(options.pointCount) + 1, 0.0);
  options.pointY.assign(static_cast<size_t>(options.pointCount) + 1, 0.0);
  if (options.pointCount == 0) return;
  std::vector<double> pairs(2 * static_cast<size_t>(options.pointCount));
  common::ReadList(kFlagsUnit, std::span<double>(pairs));
  for (int p = 1; p <= options.pointCount; ++p) {
    // Coordinates come as x1, y1, x2, y2, so point 2 takes pairs[2] and pairs[3].
    options.pointX[static_cast<size_t>(p)] = pairs[2 * static_cast<size_t>(p) - 2];
    options.pointY[static_cast<size_t>(p)] = pairs[2 * static_cast<size_t>(p) - 1];
  }
}

}  // namespace engines::pelvora
