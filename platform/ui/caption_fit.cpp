#include "platform/ui/caption_fit.h"

#include <QFontMetrics>
#include <QLayout>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <vector>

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
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    const int needed = CaptionWidth(*button, 0);
    if (button->width() >= needed || button->text().isEmpty()) continue;
    // Its parent is measured at its real size, which a pending layout may not
    // have given it yet: the layouts from the window down to it are applied
    // (those of this button's parents only, so that no other part of the
    // window is laid out anew).
    std::vector<QLayout*> pending;
    for (QWidget* above = button->parentWidget(); above; above = above->isWindow() ? nullptr : above->parentWidget())
      if (above->layout()) pending.push_back(above->layout());
    for (auto layout = pending.rbegin(); layout != pending.rend(); ++layout) (*layout)->activate();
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
