#pragma once
// The buttons of a window that were given a picture which draws nothing (an
// empty square on the screen).

#include <QAbstractButton>
#include <QImage>
#include <QStringList>
#include <QWidget>

namespace velcor::libraries::testing {

inline QStringList ButtonsWithAnEmptyPicture(const QWidget& window) {
  QStringList empty;
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (button->icon().isNull()) continue;
    const QImage picture = button->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    bool drawn = false;
    for (int y = 0; y < picture.height() && !drawn; ++y)
      for (int x = 0; x < picture.width() && !drawn; ++x) drawn = qAlpha(picture.pixel(x, y)) != 0;
    if (!drawn) empty << button->objectName();
  }
  return empty;
}

}  // namespace velcor::libraries::testing
