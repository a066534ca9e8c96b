#pragma once
// The floating tool bar: one window for the whole program that stands in
// for the data buttons of the active execution window's ribbon.

#include <QToolButton>
#include <QWidget>

namespace velcor::execwindow {

class TExecutionForm;

class TToolbarForm : public QWidget {
  Q_OBJECT

 public:
  explicit TToolbarForm(QWidget* owner = nullptr);

  // Mirrors the button states of the active execution window; also run by
  // that window whenever its buttons change while the tool bar is visible.
  void FormShow();
  // The caption emptied. It is one blank: a window manager shows the
  // program's name on a window whose caption is empty.
  void ClearCaption() { setWindowTitle(QStringLiteral(" ")); }
  void MultipleInstallationSpeedButtonClick();
  void InstallationSpeedButtonClick();
  void SpecificSpeedButtonClick();
  void SensitivitySpeedButtonClick();
  void TransientSpeedButtonClick();
  void CableDesignSpeedButtonClick();

  QToolButton* MultipleInstallationSpeedButton;
  QToolButton* InstallationSpeedButton;
  QToolButton* SpecificSpeedButton;
  QToolButton* SensitivitySpeedButton;
  QToolButton* TransientSpeedButton;
  QToolButton* CableDesignSpeedButton;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The active execution window; none when no execution window is open.
  static TExecutionForm* ActiveForm();
};

// The program's tool bar, created at its first use.
TToolbarForm& ToolbarForm();
// The tool bar when it was created, else nullptr.
TToolbarForm* ExistingToolbarForm();
// Hidden while a window permutes its cables; shown again only when the
// active window has View > Toolbar checked.
void SetToolbarFormShown(bool shown);
// The show handler again when the tool bar is visible.
void RefreshToolbarForm();

}  // namespace velcor::execwindow
