#pragma once
// The checks of the network defaults' entries that the Defaults page and the
// Modify Selected dialog share; each shows its own message.

#include <functional>

class QCheckBox;
class QLineEdit;
class QTabWidget;
class QWidget;

namespace velcor::dialogs {
class GeneralDataRangeChecks;
}

namespace velcor::network {

// Above 0 and at most 1, else message 1346.
bool LoadFactorAccepted(QLineEdit& edit);
// A loss factor constant from 0 to 1.
bool AlosAccepted(QLineEdit& edit);

// The entries of a form that edits the network defaults, with the sheets
// they sit on.
struct DefaultsEntries {
  QTabWidget* Pages = nullptr;
  QWidget* GeneralSheet = nullptr;
  QWidget* SpecificSheet = nullptr;
  QWidget* DuctbankSheet = nullptr;
  QLineEdit* Ambient = nullptr;
  QLineEdit* NativeSoil = nullptr;
  QCheckBox* PrimaryLoadFromTable = nullptr;
  QLineEdit* PrimaryLoadFactor = nullptr;
  QLineEdit* SecondaryLoadFactor = nullptr;
  QLineEdit* DuctbankXCentre = nullptr;
  QLineEdit* DuctbankDepth = nullptr;
  QLineEdit* DuctbankResistivity = nullptr;
  QCheckBox* PrimaryLossFromTable = nullptr;
  QLineEdit* PrimaryLossFactor = nullptr;
  QLineEdit* SecondaryLossFactor = nullptr;
  // The entries to check; none given: every one.
  std::function<bool(const QLineEdit&)> Wanted = {};
};
// Checks the wanted entries in their order; the first refused one's message
// names it and its sheet, the sheet comes forward with the entry focused,
// and false is answered.
bool CheckDefaultsEntries(dialogs::GeneralDataRangeChecks& checks, const DefaultsEntries& entries);

}  // namespace velcor::network
