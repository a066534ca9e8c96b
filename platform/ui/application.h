#pragma once
// The program's application object. An exception that leaves an event
// handler is the general error handler's: its text is shown in an error box
// and the program goes on, the window that raised it still open.

#include <QApplication>

namespace platform::ui {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

// What the general error handler does with an exception's text.
void ReportUnhandledError(const QString& text);

}  // namespace platform::ui
