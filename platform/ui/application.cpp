/*
 * Catches exceptions leaving event handlers and shows their text in an error box, so they never
 * reach Qt's event loop.
 */
#include "platform/ui/application.h"

#include "platform/os/number_locale.h"
#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"

namespace platform::ui {

void ReportUnhandledError(const QString& text) {
  // The failed handler may have left another cursor set.
  SetScreenCursor(CursorDefault);
  ShowMessageText(MessageKind::Error, MessageButtons::Ok, text);
}

void ReportUnhandledError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& known) {
    ReportUnhandledError(QString::fromUtf8(known.what()));
  } catch (...) {
    ReportUnhandledError(QStringLiteral("An unexpected error occurred."));
  }
}

// Runs after QApplication's constructor, which on Unix adopts the user's locale.
Application::Application(int& argc, char** argv) : QApplication(argc, argv) { platform::os::KeepCNumbers(); }

bool Application::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  // If the handler throws, handled stays false.
  RunReportingErrors([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

}  // namespace platform::ui
