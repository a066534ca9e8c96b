#pragma once
// "Configure optimizer": per cable, the ducts the optimiser may give it
// (cable field 18): "All", "Fixed" with one duct, or "Allowed" with several.
// The ducts are picked on the drawing by the window's mouse code, which
// reads and drives this window through OptimizerPositionWindow. Closing
// without Apply puts back every constraint as it was when it opened.

#include <QDialog>

#include "velcor/execwindow/optimizer_position_window.h"

class QListWidget;
class QPushButton;
class QRadioButton;

namespace velcor::execwindow {

class TExecutionForm;

class TOptimizeCablesPositionsForm : public QDialog, public OptimizerPositionWindow {
  Q_OBJECT

 public:
  explicit TOptimizeCablesPositionsForm(TExecutionForm& window, QWidget* parent = nullptr);
  ~TOptimizeCablesPositionsForm() override;

  // A cable row's list line.
  static QString CableLine(const QVariantList& table, int offset, bool unequallyLoaded);

  void FillCableList(bool rebuild);
  void FixedPositionRBClick();
  void PreferredPositionsRBClick();
  // False, with 1383 or 1384, while a cable's constraint has no duct.
  bool CheckConstraints();
  void ApplyButtonClick();
  void CloseButtonClick();
  void DeselectAll();

  // OptimizerPositionWindow.
  bool IsShown() override { return isVisible(); }
  void Close() override { close(); }
  int CurrentRow() override;
  QString RowText(int row) override;
  bool IsRowSelected(int row) override;
  int RowCount() override;
  int ListTag() override;
  void SetListTag(int tag) override;
  void ClearSelection() override { DeselectAll(); }
  void SelectRow(int row) override;
  void ListBoxClick() override;
  void AllPositionsRBClick() override;

  QListWidget* ListBox;
  QRadioButton* FixedPositionRB;
  QRadioButton* PreferredPositionsRB;
  QRadioButton* AllPositionsRB;
  QPushButton* ApplyButton;
  QPushButton* CloseButton;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void SetSelectedConstraints(const QString& constraint);
  TExecutionForm& window_;
  QVariantList original_;
  bool applied_ = false;
  bool showingSelection_ = false;
};

}  // namespace velcor::execwindow
