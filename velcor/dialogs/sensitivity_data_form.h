#pragma once
// The peak-ratings sensitivity analysis of one execution: the temperature
// range, the title template of the executions the next save creates, and
// how many that will be.

#include <QDialog>
#include <QVariantList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velcor::execwindow {
class TExecutionForm;
}

namespace velcor::dialogs {

class TSensitivityDataForm : public QDialog {
  Q_OBJECT

 public:
  explicit TSensitivityDataForm(QWidget* owner = nullptr);

  // The window whose peak-rating range is edited and whose circuits are counted.
  void SetExecutionForm(execwindow::TExecutionForm& window);

  void FormShow();
  void StepCBClick(bool byUser);
  void CreateNewExecutionsCBClick(bool byUser);
  void EditChange();
  // The temperatures of the range as the edits give it; 0 for a range that makes none.
  int TemperatureCount();
  bool CheckData();
  void OkButtonClick();

  QCheckBox* CreateNewExecutionsCB;
  QLabel* InitialTempLabel;
  QLabel* FinalTempLabel;
  QLineEdit* InitialTempEdit;
  QLineEdit* FinalTempEdit;
  QCheckBox* StepCB;
  QLineEdit* StepEdit;
  QLabel* StepUnitLabel;
  QLineEdit* TitleEdit;
  QLabel* StatusLabel;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ApplyStepBox();
  void EnableEdits();
  void RefreshCount();
  int Circuits() const;

  execwindow::TExecutionForm* Window = nullptr;
  QVariantList PeakRatingsData;
  QString StartInitial, StartFinal, StartStep, StartTitle;
  bool StartStepChecked = false;
};

}  // namespace velcor::dialogs
