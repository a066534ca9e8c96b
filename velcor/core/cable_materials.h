#pragma once
// Electrical constants of the metals of a cable by their material code, and
// the corrugated shield and sheath formulas that use them.

namespace velcor::core {

// Ohm-metres: 1 aluminium 2.84e-8, 2 lead 2.14e-7, 4 copper 1.72e-8, other codes 0.
double MaterialResistivity(int material);
// Per kelvin: aluminium and lead 0.004, copper 0.00393, other codes 1.
double MaterialTemperatureCoefficient(int material);
// DC resistance (ohm/m) of a longitudinally corrugated shield of tape
// thickness t, overlap b and corrugation height h over diameter D (metres),
// with accumulation factor F; 0 when h, b or t is 0.
double CorrugatedShieldDcResistance(int material, float accumulationFactor, float corrugationHeight,
                                    float tapeOverlap, float tapeThickness, float diameterUnderShield);
// The jacket thickness over a corrugated sheath, measured to the mean of its corrugations.
double CorrugatedSheathJacketThickness(double jacketThickness, double outerCorrugationDiameter,
                                       double innerCorrugationDiameter, double sheathThickness);

}  // namespace velcor::core
