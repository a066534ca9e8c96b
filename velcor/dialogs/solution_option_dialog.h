#pragma once
// The kind of analysis of a new study's first execution: the steady-state
// loading (0 equally loaded, 1 unequally loaded, 2 temperature) and whether
// a transient analysis follows. One dialog for the whole run; it opens on
// "Equally loaded" every time while the transient box keeps its state.

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace velcor::dialogs {

class TSolutionOptionForm : public QDialog {
  Q_OBJECT

 public:
  explicit TSolutionOptionForm(QWidget* owner = nullptr);

  // The checked item of SteadyStateRG: 0, 1 or 2.
  int SteadyStateItemIndex() const;
  void SetSteadyStateItemIndex(int index);

  void FormShow() { SetSteadyStateItemIndex(0); }
  void OkButtonClick() { accept(); }
  // No Cancel: Esc leaves the dialog open.
  void reject() override {}

  QGroupBox* SteadyStateRG;
  QButtonGroup* SteadyStateItems;
  QCheckBox* TransientCB;
  QPushButton* OkButton;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace velcor::dialogs
