#pragma once
// The window that converts an xBase data folder into the Access database
// "VelcorData.mdb" of the same folder, once: Start copies every table and
// marks the folder, so that the next start opens the Access database; Close
// (the default button) declines. Start is refused, naming them, while other
// users' programs work in the folder.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace velcor::core {

class TConvertDBFToMDBForm : public QDialog {
  Q_OBJECT

 public:
  // The window's result after Start when the conversion failed (the xBase
  // engine stays current); Accepted after a conversion, Rejected on Close.
  static constexpr int ConversionFailed = 2;

  explicit TConvertDBFToMDBForm(QWidget* parent = nullptr);

  void FormShow();
  void StartButtonClick();
  void CloseButtonClick() { done(QDialog::Rejected); }
  // The conversion; true when the folder now is an Access data folder.
  bool ConvertDatabase();

  QLabel* Label1;
  QLineEdit* WorkingDirEdit;
  QLabel* ProgressLabel;
  QProgressBar* ProgressBar;
  QCheckBox* CheckBox2;
  QLabel* WaitLabel;
  QLabel* WaitLabel2;
  QPushButton* StartButton;
  QPushButton* CloseButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void HideWaitLabels();
  // Back to the xBase engine after a failure, the Access objects closed.
  void ReturnToXBase();
};

}  // namespace velcor::core
