#pragma once
// "Ductbank Optimizer ": what the optimiser looks for (GeneralData item 8,
// types 10 to 13) and, for the two specific-circuit types, which circuit
// (item 9). The execution is marked modified only when either changes.

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace velcor::execwindow {

class TExecutionForm;

class TDuctbankOptimizerForm : public QDialog {
  Q_OBJECT

 public:
  // okCaption: "&Go" before a run, "&Ok" from the menu.
  TDuctbankOptimizerForm(TExecutionForm& window, const QString& okCaption, QWidget* parent = nullptr);

  // The radio-group item of a type (10 to 13); empty for another number.
  static QString TypeText(int type);

  void FormShow();
  void FillCircuitNumbers();
  void ConfigurationRGClick();
  void OKButtonClick();

  QGroupBox* ConfigurationRG;
  QButtonGroup* ConfigurationButtons;
  QLabel* SelectCircuitumberLabel;
  QComboBox* SelectCircuitNumberCB;
  QPushButton* OKButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TExecutionForm& window_;
};

}  // namespace velcor::execwindow
