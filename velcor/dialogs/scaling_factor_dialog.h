#pragma once
// One real number: the scaling factor of a load or heat-source curve,
// accepted from 0.01 to 99.99.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace velcor::dialogs {

class TScalingFactorForm : public QDialog {
  Q_OBJECT

 public:
  explicit TScalingFactorForm(QWidget* owner = nullptr);

  void FormShow();
  void OkButtonClick();
  void CancelButtonClick() { reject(); }

  QLineEdit* ScaleFactorEdit;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace velcor::dialogs
