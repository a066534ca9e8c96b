#include "platform/ui/caption_fit.h"

#include <QFontMetrics>
#include <QLayout>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

namespace platform::ui {

namespace {
// The title bar's icon, its three buttons and the margins between them.
constexpr int kTitleBarFurniture = 120;

// Whether `button` at `place` would stand over a shown control beside it that
// it leaves free where it is: such a button waits for its window to make room.
bool CoversAnotherControl(const QPushButton& button, const QRect& place) {
  const QWidget* parent = button.parentWidget();
  if (!parent) return false;
  for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (other == &button || !other->isVisibleTo(parent) || other->isWindow()) continue;
    if (other->geometry().intersects(place) && !other->geometry().intersects(button.geometry())) return true;
  }
  return false;
}

}  // namespace

int CaptionWidth(const QPushButton& button, int designWidth) {
  return std::max(designWidth, button.sizeHint().width());
}

void FitButtonCaptions(QWidget& window) {
  // Parents are measured at their real sizes, which pending layouts have not given them yet.
  for (QLayout* layout : window.findChildren<QLayout*>()) layout->activate();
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
    const QRect place(left, button->y(), needed, button->height());
    if (!CoversAnotherControl(*button, place)) button->setGeometry(place);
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
