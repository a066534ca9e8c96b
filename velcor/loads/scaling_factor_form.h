#pragma once
// The scaling factor of the selected portion of the curve edited in the
// load manager, or of all its portions.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace velcor::loads {

class TLoadManager;

class TSkalingFactor : public QDialog {
  Q_OBJECT

 public:
  explicit TSkalingFactor(TLoadManager& manager);
  void FormActivate();
  // Checks and applies the factor; false when it was refused.
  bool OkButtonClick();

  QLineEdit* SkalingFactorEdit;
  QCheckBox* SFApplyAllCkeck;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TLoadManager& manager_;
};

}  // namespace velcor::loads
