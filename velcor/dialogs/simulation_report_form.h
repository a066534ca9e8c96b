#pragma once
// The convergence and iteration parameters of the steady-state engine, or in
// transient mode those of the transient engine, of one execution.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace velcor::dialogs {

class TSimulationReportForm : public QDialog {
  Q_OBJECT

 public:
  explicit TSimulationReportForm(QWidget* owner = nullptr);

  void SetSteadyStateMode() { Transient = false; }
  void SetTransientMode() { Transient = true; }

  // Each setter shows the value, remembers it as the edit's starting value
  // and re-evaluates OK; each getter reads the edit.
  void SetTemperatureTolerance(float value);
  float GetTemperatureTolerance() const;
  void SetCurrentTolerance(float value);
  float GetCurrentTolerance() const;
  void SetIterationCount(int value);
  int GetIterationCount() const;
  // 7 ticks "Include iteration report"; the getter answers 7 or 6.
  void SetPrintLevel(int level);
  int GetPrintLevel() const;
  void SetTransientTolerance(float value);
  float GetTransientTolerance() const;
  void SetTransientStep(float value);
  float GetTransientStep() const;
  void SetTransientIterationCount(int value);
  int GetTransientIterationCount() const;

  void FormShow();
  void EditChange();
  void DefaultsButtonClick();
  bool CheckData();
  void OkButtonClick();

  QGroupBox* ConvergenceGroupBox;
  QGroupBox* IterationsGroupBox;
  QGroupBox* TransientSimulationParametersGroupBox;
  QLineEdit* ConvergenceTemperatureEdit;
  QLineEdit* ConvergenceAmpEdit;
  QLineEdit* IterationsNbreEdit;
  QCheckBox* IterationReportCB;
  QLineEdit* TransientToleranceEdit;
  QLineEdit* TransientStepEdit;
  QLineEdit* TransientNumberOfIterationsEdit;
  QPushButton* DefaultsButton;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SetFloat(QLineEdit& edit, float value);
  void SetInteger(QLineEdit& edit, int value);
  QList<QLineEdit*> ShownEdits() const;

  bool Transient = false;
};

}  // namespace velcor::dialogs
