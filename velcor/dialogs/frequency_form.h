#pragma once
// The system frequency and the way conductor resistances are obtained,
// settings of the whole data folder. OK is only offered once either differs
// from the value the dialog was opened with.

#include <QDialog>
#include <functional>

#include "velcor/core/ui/velcor_form_services.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velcor::dialogs {

class TFrequencyForm : public QDialog {
  Q_OBJECT

 public:
  explicit TFrequencyForm(QWidget* owner = nullptr);

  void SetFrequency(int frequency);
  int GetFrequency() const;
  // 1 "IEC-228", 2 "Calculated"; 0 with nothing selected.
  void SetResistanceMethod(int method);
  int GetResistanceMethod() const;
  // In the network edition only an administrator may change these settings:
  // `isAdministrator` is asked on OK. Unset: any user may.
  void SetAdministratorCheck(std::function<bool()> isAdministrator) { isAdministrator_ = std::move(isAdministrator); }

  void OkButtonClick();
  void CancelButtonClick() { reject(); }

  QLineEdit* FrequencyEdit;
  QComboBox* ResisCB;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ValuesChanged();

  QString referenceFrequency_;
  int referenceIndex_ = -1;
  std::function<bool()> isAdministrator_;
};

// The main window's frequency panel asks through this: the dialog on the
// current settings, with the administrator check of the network edition.
class ProgramFrequencyDialog : public core::FrequencyDialogService {
 public:
  bool AskFrequency(int& frequency, int& resistanceMethod) override;
};

}  // namespace velcor::dialogs
