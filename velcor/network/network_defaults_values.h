#pragma once
// The values of the navigator's Defaults page and where they go in the
// 43-item network defaults array: the duct constructions of its combo, the
// loss-factor flags and the writing of the page into the array.

#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace velcor::network {

// The duct construction combo: index 0 "User supplies RHD" (any code below
// 0), then one construction per index.
inline constexpr int kUserSuppliedRhdIndex = 0;
inline constexpr int kDuctConstructionCount = 8;
const char* DuctConstructionName(int index);
// The index showing the code; a code of 0 or above not in the list keeps
// `current` (the combo as it stood).
int DuctConstructionIndexOfCode(int code, int current);
// The code stored for the index; index 0 or none selected (-1) keeps
// `storedCode` (the user-supplied code set by its dialog).
int DuctConstructionCodeOfIndex(int index, int storedCode);
// The stored code of a construction chosen in the "User supplies RHD"
// dialog (its negative code); any other code keeps `storedCode`.
int UserSuppliedDuctConstructionCode(int dialogCode, int storedCode);

// 1 when the loss factor constant is the standard 0.3, else -1.
int LossFactorFlag(double alos);

// What the page shows, as the user left it; X and depth in the window's
// unit system.
struct TNetworkDefaultsPageValues {
  double Ambient = 0.0;
  double NativeSoil = 0.0;
  bool PrimaryLoadFromTable = false;
  double PrimaryLoad = 0.0;
  double SecondaryLoad = 0.0;
  double XCentre = 0.0;
  double Depth = 0.0;
  double DuctbankResistivity = 0.0;
  int DuctConstructionIndex = -1;  // -1: none selected
  bool PrimaryLossFromTable = false;
  double PrimaryAlos = 0.0;
  double SecondaryAlos = 0.0;
  bool PrimaryTwoPointBonded = false;
  bool SecondaryTwoPointBonded = false;
  int OptimiserConfigurationIndex = 0;
  bool UpperDuctsReserved = false;
};

// Writes the page into the array: X and depth times `footToMeter`, so the
// array holds metres; RHD 0 whenever a construction code above 0 is stored.
void WriteNetworkDefaultsPage(const TNetworkDefaultsPageValues& page, double footToMeter, QVariantList& defaults);
// The page of an array (X and depth times `meterToFoot`); the combo index
// starts from `currentDuctIndex`.
TNetworkDefaultsPageValues ReadNetworkDefaultsPage(const QVariantList& defaults, double meterToFoot,
                                                   int currentDuctIndex);

}  // namespace velcor::network
