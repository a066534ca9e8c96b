#include "platform/ui/application.h"

#include <exception>

#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"

namespace platform::ui {

void ReportUnhandledError(const QString& text) {
  SetScreenCursor(CursorDefault);
  ShowMessageText(MessageKind::Error, MessageButtons::Ok, text);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ReportUnhandledError(QString::fromUtf8(error.what()));
  } catch (...) {
    ReportUnhandledError(QStringLiteral("An unexpected error occurred."));
  }
  return false;
}

}  // namespace platform::ui
