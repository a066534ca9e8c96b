#pragma once
// The external heat source of an installation: a round object at a centre
// position, given by its surface temperature or the heat it gives off per
// metre, optionally insulated. OK writes the window's GeneralData items 47
// to 58 in one assignment; the window itself sets item 46.

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velcor::execwindow {
class TExecutionForm;
}

namespace velcor::dialogs {

class THeatSourceForm : public QDialog {
  Q_OBJECT

 public:
  explicit THeatSourceForm(QWidget* owner = nullptr);

  void SetExecutionForm(execwindow::TExecutionForm* form) { form_ = form; }
  // Modal; in imperial units the length labels read feet and inches meanwhile.
  int ShowModalForWindow();

  void FormShow();
  void FormClose();
  void HeatTempRadioGroupClick();
  void HeatSourceInsulationCheckBoxClick();
  void GeneralEditChange();
  void OkButtonClick();
  bool ValidateEntries();
  // 0 temperature, 1 heat.
  int HeatTempIndex() const;
  void SetHeatTempIndex(int index);

  QGroupBox* HeatTempRadioGroup;
  QRadioButton* TemperatureRadio;
  QRadioButton* HeatRadio;
  int HeatTempRadioGroupTag = 0;  // the mode when the dialog was shown
  QLabel* HeatTempLabel;
  QLineEdit* HeatTempEdit;
  QLabel* XHeatLabel2;
  QLineEdit* XEdit;
  QLabel* YHeatLabel2;
  QLineEdit* YEdit;
  QLabel* DiamHeatLabel;
  QLineEdit* DiamEdit;
  QCheckBox* HeatSourceInsulationCheckBox;
  QLabel* DiamInsulationLabel;
  QLineEdit* DiamInsulationEdit;
  QLabel* ThermalResisInsulationLabel;
  QLineEdit* ThermalResisInsulationEdit;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void Fill(QLineEdit* edit, double value, int decimals);
  bool Differs(QLineEdit* edit) const;
  QList<QLabel*> ImperialLabels() const;

  execwindow::TExecutionForm* form_ = nullptr;
  bool filling_ = false;
};

}  // namespace velcor::dialogs
