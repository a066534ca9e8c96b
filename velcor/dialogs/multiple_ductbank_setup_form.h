#pragma once
// The set-up of a multiple-layer installation: how many standard and
// non-standard duct banks and backfills it gets. OK writes them into the
// execution's layer table as new layers named "<none>", replacing the
// layers or, in adding mode, numbered on after them. At most 3 duct banks
// and 11 layers in all.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velcor::execwindow {
class TExecutionForm;
}

namespace velcor::dialogs {

inline constexpr int kMaxDuctbankLayers = 3;
inline constexpr int kMaxLayers = 11;

class TMultipleDuctbankSetupFrm : public QDialog {
  Q_OBJECT

 public:
  explicit TMultipleDuctbankSetupFrm(execwindow::TExecutionForm& window, QWidget* owner = nullptr);

  // Adding mode, with the duct banks the installation has already.
  void SetExistingDuctbanks(int n);
  // The "Total of existing layers:" value.
  void SetExistingLayers(int n);
  void SetCounts(int standard, int nonStandard, int backfills);
  void SetStandardDuctbanks(int n) { InitNewLayers(1, n); }
  void SetNonStandardDuctbanks(int n) { InitNewLayers(2, n); }
  void SetBackfills(int n) { InitNewLayers(3, n); }
  // Turns the first n layers numbered 0 into new layers of `type`,
  // numbered by their place in the table.
  void InitNewLayers(int type, int n);

  // Handlers.
  void FormShow();
  void CountChange();
  // What keeps OK disabled, said beside it.
  QString WhyOkIsDisabled() const;
  bool CheckCounts();
  void OkButtonClick();

  QLineEdit* NbStandardDuctbankEdit;
  QLineEdit* NbNonStandardDuctbankEdit;
  QLineEdit* NbSoilLayerEdit;
  QLabel* ExistingLayersValue;
  QLabel* NewLayersValue;
  QLabel* TotalLabel;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int ExistingLayers() const { return ExistingLayersValue->text().toInt(); }
  void ShowTotal(int newLayers);

  execwindow::TExecutionForm& Window;
  int ExistingDuctbanks = 0;
  bool AddingMode = false;
  bool SettingCounts = false;
};

}  // namespace velcor::dialogs
