#pragma once
// Thermal diffusivity of a soil (m2/s) by the band of its thermal resistivity
// (K.m/W), as both engines take it for the soil's transient response.

namespace engines::common {

double SOIL_DIFFUSIVITY(double resistivity);

}  // namespace engines::common
