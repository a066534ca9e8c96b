/*
 * Looks up metal constants by material code and works out corrugated shield and sheath values from
 * plain numbers, without shared state. An unknown code gives resistivity 0, and so a shield
 * resistance of 0.
 */
#include "velcor/core/cable_materials.h"

namespace velcor::core {

double MaterialResistivity(int material) {
  switch (material) {
    case 1: return 2.84e-8;
    case 2: return 2.14e-7;
    case 4: return 1.72e-8;
    default: return 0.0;
  }
}

double MaterialTemperatureCoefficient(int material) {
  switch (material) {
    case 1:
    case 2: return 0.004;
    case 4: return 0.00393;
    default: return 1.0;
  }
}

double CorrugatedShieldDcResistance(int material, float accumulationFactor, float corrugationHeight,
                                    float tapeOverlap, float tapeThickness, float diameterUnderShield) {
  // A zero thickness would make the divisor below 0.
  if (corrugationHeight == 0 || tapeOverlap == 0 || tapeThickness == 0) return 0.0;
  constexpr double kPi = 3.1416;
  return MaterialResistivity(material) * accumulationFactor /
         (tapeThickness * (kPi * (diameterUnderShield + corrugationHeight) + tapeOverlap));
}

double CorrugatedSheathJacketThickness(double jacketThickness, double outerCorrugationDiameter,
                                       double innerCorrugationDiameter, double sheathThickness) {
  // Jacket 3, corrugations 60 and 50, sheath 1: (12 + 60 - 50 - 2) / 4 = 5.
  return (4 * jacketThickness + outerCorrugationDiameter - innerCorrugationDiameter - 2 * sheathThickness) / 4;
}

}  // namespace velcor::core
