#pragma once
// The main window, frame of the execution windows.
//
// Placeholder until the main window proper is built (issue 10 replaces this
// file): it does what start-up and shutdown need of it, no more. Creation
// sets the program's date format and caption, showing it frees the splash
// window, and closing it ends the message loop.

#include <QMainWindow>
#include <QMdiArea>

namespace velcor::core {

class TVelcorForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TVelcorForm(QWidget* parent = nullptr);

  QMdiArea* MDIClient;

 signals:
  // The window has closed; the program ends.
  void Closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
};

extern TVelcorForm* VelcorForm;

}  // namespace velcor::core
