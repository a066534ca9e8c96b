#pragma once
// The system clipboard: text and pictures.

#include <QImage>
#include <QString>

namespace platform::ui {

void CopyTextToClipboard(const QString& text);
QString ClipboardText();
void CopyImageToClipboard(const QImage& image);
QImage ClipboardImage();

}  // namespace platform::ui
