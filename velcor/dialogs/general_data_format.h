#pragma once
// How the general data dialog shows and stores its values: number texts,
// the duct construction list and its codes, and the unit factors of the
// solar intensity and the duct diameters.

#include <QtCore/QString>

namespace velcor::dialogs {

// GeneralData item 64 when no air ambient temperature is given.
inline constexpr int kAirAmbientNotGiven = 999;

// A number with `decimals` decimals and no leading blanks.
QString ShownNumber(double value, int decimals);
// A duct diameter (metres) in mm with 3 decimals, or in inches with 5.
QString ShownDuctDiameter(double metres);
// The shown duct diameter text back in metres.
double DuctDiameterInMetres(double shown);
// Square metres to square feet in imperial units, else 1 (solar intensity
// is shown per square foot).
double SolarFactor();

// The list index that shows a stored duct construction code: 0 for any
// negative code, -1 for a code the list does not offer.
int DuctConstructionIndex(int code);
// The code stored for list index 1 to 7 (index 0 keeps the user's negative code).
int DuctConstructionCode(int index);
// The stored code of the custom data dialog's construction `c`; 0 when it
// has none.
int UserDuctConstructionCode(int c);

}  // namespace velcor::dialogs
