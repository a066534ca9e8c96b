#pragma once
// The dialog that edits the global short-circuit time in seconds. OK is
// enabled only when the value differs from the one it was opened with (kept
// in the edit's hint); a negative value is refused.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace velcor::core {

class TGlobalShortCircuitTimeForm : public QDialog {
  Q_OBJECT

 public:
  explicit TGlobalShortCircuitTimeForm(QWidget* owner = nullptr);

  void SetShortCircuitTime(double seconds);
  double GetShortCircuitTime() const;

  void FormShow();
  void GeneralEditChange();
  void OkButtonClick();
  void CancelButtonClick() { reject(); }

  QLineEdit* SCTEdit;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace velcor::core
