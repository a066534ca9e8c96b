/*
 * Pins the steps of SOIL_DIFFUSIVITY close to their edges: 0.8 still gives 6e-7 but 0.81 gives
 * 5e-7, and 2.49 gives 3e-7 but 2.5 gives 2e-7.
 */
#include <gtest/gtest.h>

#include "engines/common/soil_diffusivity.h"

using engines::common::SOIL_DIFFUSIVITY;

TEST(SoilDiffusivity, ByResistivityBand) {
  const struct {
    double rhos, diffusivity;
  } bands[] = {{0.5, 8e-7}, {0.6, 7e-7}, {0.7, 6e-7},  {0.8, 6e-7}, {0.81, 5e-7}, {0.9, 5e-7}, {1.0, 5e-7},
               {1.5, 4e-7}, {1.6, 3e-7}, {2.49, 3e-7}, {2.5, 2e-7}, {3.0, 2e-7}};
  for (const auto& band : bands) EXPECT_DOUBLE_EQ(SOIL_DIFFUSIVITY(band.rhos), band.diffusivity) << band.rhos;
}
