#pragma once
// The splash window shown while start-up runs: edition name, version and a
// progress bar that the one-time database maintenance uses.

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

namespace velcor::core {

class TSplashScreenForm : public QWidget {
  Q_OBJECT

 public:
  explicit TSplashScreenForm(QWidget* parent = nullptr);

  // The edition name from the marker files of the program folder, first
  // match wins; the label keeps "Velcor" when none applies.
  void ChooseEditionName();

  QLabel* Image1;
  QLabel* NameLabel;
  QLabel* Label4;
  QLabel* Label1;
  QProgressBar* ProgressBar;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
};

// The splash window until the main window has shown itself; empty after.
extern TSplashScreenForm* SplashScreenForm;

}  // namespace velcor::core
