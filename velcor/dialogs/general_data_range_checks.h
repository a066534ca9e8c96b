#pragma once
// The range checks of the general data dialog's fields. Each takes an edit
// (the dialog's own or another window's), converts its text and answers
// true when the value is accepted; a refusal shows its message and a text
// that is no number says "Invalid value entered!" first. The depth, solar
// and critical-temperature checks also read the dialog's installation type,
// height, shaded box and ambient temperature.

#include <QtCore/QString>

class QCheckBox;
class QLineEdit;

namespace velcor::dialogs {

class GeneralDataRangeChecks {
 public:
  bool CheckAirAmbientTemperature(QLineEdit& edit);
  bool CheckAmbientTemperature(QLineEdit& edit);
  bool CheckNativeSoilResistivity(QLineEdit& edit);
  bool CheckDrySoilResistivity(QLineEdit& edit);
  bool CheckDuctbankHeight(QLineEdit& edit);
  bool CheckDuctbankWidth(QLineEdit& edit);
  bool CheckDuctbankXCentre(QLineEdit& edit);
  bool CheckDuctbankDepth(QLineEdit& edit);
  bool CheckDuctbankResistivity(QLineEdit& edit);
  bool CheckSolarRadiation(QLineEdit& edit);
  bool CheckAbsorptionCoefficient(QLineEdit& edit);
  bool CheckCriticalSoilTemperature(QLineEdit& edit);

  // "m", or "feet" in imperial units; set at every showing of the dialog
  // (empty before the first).
  QString LengthUnitText() const { return lengthUnit_; }
  void SetLengthUnitText();

 protected:
  GeneralDataRangeChecks() = default;
  ~GeneralDataRangeChecks() = default;
  // The dialog's controls the checks read.
  void SetCheckedControls(QLineEdit* height, QLineEdit* ambient, QCheckBox* shaded);

  // 1 duct bank, 2 backfill, 3 directly buried, 4 buried ducts, 5 buried
  // pipes, 6 cables in air, 7 one layer of a multiple-layer installation.
  int installationType_ = 1;

 private:
  QString lengthUnit_;
  QLineEdit* height_ = nullptr;
  QLineEdit* ambient_ = nullptr;
  QCheckBox* shaded_ = nullptr;
};

}  // namespace velcor::dialogs
