#pragma once
// The program's application object. An exception that leaves an event
// handler is the general error handler's: its text is shown in an error box
// and the program goes on, the window that raised it still open. Numbers keep
// the C format under the user's locale (platform::os::KeepCNumbers).

#include <QApplication>
#include <exception>
#include <utility>

namespace platform::ui {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// What the general error handler does with an exception's text.
void ReportUnhandledError(const QString& text);
void ReportUnhandledError(const std::exception_ptr& error);

// Runs an event handler's work; an exception that leaves it goes to the general
// error handler. False when the work failed. A window that a program under a
// plain QApplication may host runs its handlers through it: Qt's event loop
// does not survive an exception crossing it.
template <class Work>
bool RunReportingErrors(Work&& work) {
  try {
    std::forward<Work>(work)();
    return true;
  } catch (...) {
    ReportUnhandledError(std::current_exception());
    return false;
  }
}

}  // namespace platform::ui
