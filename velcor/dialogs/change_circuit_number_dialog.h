#pragma once
// The dialog that gives the cables selected in the installation data window
// a new circuit number, phase id and feeder id, each only when its box is
// ticked. Made for one use, shown modally; on OK the execution window's
// cable table has been written.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace velcor::execwindow {
class TExecutionForm;
}

namespace velcor::dialogs {

class TChangeCircuitNbrForm : public QDialog {
  Q_OBJECT

 public:
  TChangeCircuitNbrForm(execwindow::TExecutionForm& window, QWidget* owner = nullptr);

  void FormShow();
  void OkButtonClick();

  QCheckBox* NewCircuitNumberCH;
  QLineEdit* CircuitNbrEdit;
  QCheckBox* NewFeederIdCH;
  QComboBox* NewFeederCB;
  QCheckBox* NewPhaseIdCH;
  QComboBox* PhaseCb;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  execwindow::TExecutionForm& Window;
};

}  // namespace velcor::dialogs
