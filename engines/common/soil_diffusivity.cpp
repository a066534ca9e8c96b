/*
 * Looks up a soil's diffusivity in falling steps of its resistivity.
 */
#include "engines/common/soil_diffusivity.h"

namespace engines::common {

double SOIL_DIFFUSIVITY(double resistivity) {
  if (resistivity < 0.6) return 8e-7;
  // 0.7 itself falls to the next band, 6e-7.
  if (resistivity < 0.7) return 7e-7;
  if (resistivity <= 0.8) return 6e-7;
  if (resistivity <= 1.0) return 5e-7;
  if (resistivity <= 1.5) return 4e-7;
  if (resistivity < 2.5) return 3e-7;
  return 2e-7;
}

}  // namespace engines::common
