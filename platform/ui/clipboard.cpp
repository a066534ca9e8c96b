/*
 * Passes text and images straight to and from the application's clipboard, so a QGuiApplication
 * must exist before any of these calls.
 */
#include "platform/ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform::ui {

void CopyTextToClipboard(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
}

QString ClipboardText() {
  return QGuiApplication::clipboard()->text();
}

void CopyImageToClipboard(const QImage& image) {
  QGuiApplication::clipboard()->setImage(image);
}

QImage ClipboardImage() {
  return QGuiApplication::clipboard()->image();
}

}  // namespace platform::ui
