#pragma once
// The solar radiation calculator the general data dialog opens: a clear-sky
// intensity for the site, the sky, the exposed surface and the sought value.
// OK is only offered for a result computed from the inputs shown.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velcor::dialogs {

class TComputeSolarRadiationForm : public QDialog {
  Q_OBJECT

 public:
  explicit TComputeSolarRadiationForm(QWidget* owner = nullptr);

  // The result as shown, leading blanks kept.
  QString GetResultText() const;

  void ComputeButtonClick();
  void OkButtonClick();
  void CloseButtonClick() { reject(); }
  bool CheckInputs();

  QLineEdit* LattitudeDegreesEdit;
  QLineEdit* LattitudeMinutesEdit;
  QLineEdit* LattitudeSecondsEdit;
  QComboBox* LAttitudeDirectionCB;
  QLabel* AltitudeLabel;
  QLineEdit* AltitudeEdit;
  QRadioButton* HorizontalRB;
  QRadioButton* VerticalRB;
  QRadioButton* ClearDayRB;
  QRadioButton* VeryClearDayRB;
  QRadioButton* YearMaximumRB;
  QRadioButton* DayMaximumRB;
  QRadioButton* DayAtHourRB;
  QComboBox* DayMaximumMonthCB;
  QComboBox* DayMaximumDayCB;
  QComboBox* SpecificDayOnMonthCB;
  QComboBox* SpecificDayOnDayCB;
  QComboBox* SpecificDayAtHourCB;
  QLineEdit* ResultEdit;
  QLabel* IntensitySolarUnit;
  QPushButton* ComputeButton;
  QPushButton* OkButton;
  QPushButton* CloseButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void InputChanged();
  void SoughtValueChanged();
  void DegreesChanged();
  void DirectionChosen();
  bool CheckDate(QComboBox* month, QComboBox* day, const QString& option);
  double ComputeIntensity() const;
};

}  // namespace velcor::dialogs
