#include "platform/ui/caption_fit.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

namespace platform::ui {

namespace {
// The title bar's icon, its three buttons and the margins between them.
constexpr int kTitleBarFurniture = 120;
}  // namespace

int CaptionWidth(const QPushButton& button, int designWidth) {
  return std::max(designWidth, button.sizeHint().width());
}

void FitButtonCaptions(QWidget& window) {
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    const int needed = CaptionWidth(*button, 0);
    if (button->width() >= needed || button->text().isEmpty()) continue;
    if (button->minimumWidth() == button->maximumWidth()) {
      button->setFixedWidth(needed);
      continue;
    }
    if (button->maximumWidth() < needed) continue;
    int left = button->x();
    if (const QWidget* parent = button->parentWidget(); parent && left + needed > parent->width())
      left = std::max(0, parent->width() - needed);
    button->setGeometry(left, button->y(), needed, button->height());
  }
}

int TitleBarWidth(const QWidget& window) {
  const QString title = window.windowTitle();
  if (title.isEmpty()) return 0;
  QFont font = window.font();
  font.setBold(true);  // title bars show it in bold
  return QFontMetrics(font).horizontalAdvance(title) + kTitleBarFurniture;
}

void FitTitle(QWidget& window) {
  const int needed = std::min(TitleBarWidth(window), window.maximumWidth());
  if (window.width() < needed) window.resize(needed, window.height());
}

}  // namespace platform::ui
