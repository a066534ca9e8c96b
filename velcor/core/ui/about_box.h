#pragma once
// The about box: edition name, version, memory gauges and the debug switch.
// A double click on the picture toggles debug mode; a double click on the
// credits panel followed by the Alt key alone shows the credits.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;

namespace platform::os {
struct MemoryStatus;
}

namespace velcor::core {

class TAboutForm : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutForm(QWidget* owner = nullptr);

  void FormShow();
  void Image1DblClick();
  void CreditsPanelDblClick() { CreditsPanel->setProperty("Tag", 1); }
  void FormKeyDown(int key, Qt::KeyboardModifiers shift);
  void ShowMemoryStatus();
  void ShowMemoryStatus(const platform::os::MemoryStatus& status);

  QLabel* Image1;
  QLabel* NameLabel;
  QLabel* Label4;
  QLabel* LabelML;
  QProgressBar* GaugeML;
  QLabel* LabelTPM;
  QLabel* LabelPMIU;
  QProgressBar* GaugePM;
  QLabel* LabelTPF;
  QLabel* LabelPFIU;
  QProgressBar* GaugePF;
  QLabel* LabelTVM;
  QLabel* LabelVMIU;
  QProgressBar* GaugeVM;
  QWidget* CreditsPanel;
  QLabel* LogoImage;
  QList<QLabel*> OrganisationLabels;
  QPlainTextEdit* CreditsMemo;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
};

}  // namespace velcor::core
