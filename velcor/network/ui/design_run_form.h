#pragma once
// "Define all percentages temperatures for Design run": the percentages of
// the cables' maximum design temperature at which a design run is solved.
// One window lives from start-up to the end; closing it without "&Apply"
// puts the list back as it was shown.

#include <QDialog>

#include "velcor/network/ui/section_dialogs.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velcor::core {
class NumericKeyFilter;
}

namespace velcor::network {

class TDesignRunForm : public QDialog {
  Q_OBJECT
 public:
  explicit TDesignRunForm(QWidget* parent = nullptr);

  // The percentages as texts, in list order.
  QStringList Temperatures() const;
  void SetTemperatures(const QStringList& temperatures);

  void EntryMethodTempRGClick();
  void AddButtonClick();
  void RemoveButtonClick();
  void ResetButtonClick();
  void ApplyButtonClick();
  void CancelButtonClick();

  QListWidget* TempListBox = nullptr;
  QListWidget* StoringTempListBox = nullptr;
  TRadioGroup EntryMethodTempRG;
  QLineEdit* MinTemperatureEdit = nullptr;
  QLineEdit* MaxTemperatureEdit = nullptr;
  QLineEdit* StepEdit = nullptr;
  QLineEdit* SingleTemperatureEdit = nullptr;
  QPushButton* AddButton = nullptr;
  QPushButton* RemoveButton = nullptr;
  QPushButton* ResetButton = nullptr;
  QPushButton* ApplyButton = nullptr;
  QPushButton* CancelButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  QList<QLabel*> stepLabels_;
  QList<QLabel*> singleLabels_;
  core::NumericKeyFilter* keys_ = nullptr;
  bool applied_ = false;
};

// The window made at start-up, nullptr before and after.
extern TDesignRunForm* DesignRunForm;
void CreateDesignRunForm();
void FreeDesignRunForm();

}  // namespace velcor::network
