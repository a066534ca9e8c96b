/*
 * Converts stored metres and construction codes to the texts and list positions shown, and back;
 * diameters follow the unit setting at each call, so read a text back under the units that wrote
 * it.
 */
#include "velcor/dialogs/general_data_format.h"

#include "velcor/core/units.h"

namespace velcor::dialogs {

QString ShownNumber(double value, int decimals) { return QString::number(value, 'f', decimals); }

QString ShownDuctDiameter(double metres) {
  if (core::IsMetricUnits()) return ShownNumber(metres * core::MeterToMillimeterFactor(), 3);
  return ShownNumber(metres * core::MeterToInchFactor(), 5);
}

double DuctDiameterInMetres(double shown) {
  return shown * (core::IsMetricUnits() ? core::MillimeterToMeterFactor() : core::InchToMeterFactor());
}

double SolarFactor() { return core::FootToMeterFactor() * core::FootToMeterFactor(); }

int DuctConstructionIndex(int code) {
  if (code < 0) return 0;
  switch (code) {
    case 1: return 1;
    case 21: return 2;
    case 3: return 3;
    case 5: return 4;
    case 7: return 5;
    case 9: return 6;
    // Both codes share entry 7, which DuctConstructionCode turns back into 13.
    case 13:
    case 14: return 7;
    default: return -1;
  }
}

int DuctConstructionCode(int index) {
  constexpr int kCodes[] = {0, 1, 21, 3, 5, 7, 9, 13};
  return index >= 0 && index < 8 ? kCodes[index] : 0;
}

// Codes -1 to -5 become 2c + 1, so -4 gives -7, while -21 stays as it is.
int UserDuctConstructionCode(int c) {
  switch (c) {
    case -1: return -1;
    case -2: return -3;
    case -3: return -5;
    case -4: return -7;
    case -5: return -9;
    case -21: return -21;
    default: return 0;
  }
}

}  // namespace velcor::dialogs
