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
  // The character the edit receives for `key`; a null character drops it.
  QChar GeneralEditKeyPress(QChar key);
  void GeneralEditChange();
  void OkButtonClick();
  void CancelButtonClick() { reject(); }

  QLineEdit* SCTEdit;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace velcor::core
