#include "platform/ui/window_rules.h"

#include "platform/ui/caption_fit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace platform::ui {
namespace {

bool IsProgramWindow(const QWidget& widget) {
  if (!widget.isWindow()) return false;
  const Qt::WindowType type = widget.windowType();
  return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop && type != Qt::SubWindow;
}

QWidget* OwnerOf(QWidget& window) {
  QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : QApplication::activeWindow();
  return owner && owner != &window && owner->isVisible() ? owner : nullptr;
}

// A modal window must be answered: it goes above every window of the program,
// also the ones that stay on top, every time it shows. An application-modal
// window also belongs to no other window: a window manager (openbox) raises a
// modal window only with the window it belongs to and inside that window's
// layer, under a window that stays on top.
void KeepAboveEveryWindow(QWidget& window) {
  if (!window.isModal()) return;
  // Without hiding the window, which is on its way to show.
  if (!(window.windowFlags() & Qt::WindowStaysOnTopHint))
    window.overrideWindowFlags(window.windowFlags() | Qt::WindowStaysOnTopHint);
  QWindow* handle = window.windowHandle();
  if (!handle) return;
  handle->setFlags(handle->flags() | Qt::WindowStaysOnTopHint);
  // A window-modal window blocks the windows it belongs to: it keeps them.
  if (window.windowModality() == Qt::ApplicationModal) handle->setTransientParent(nullptr);
}

// The frame the window manager has put round `window`, none before it has.
QMargins FrameMarginsOnScreen(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return handle && window.isVisible() ? handle->frameMargins() : QMargins();
}

// `outer` within the available area of the screen that holds most of it (the
// window's own screen when it lies on none): a place worked out from a window
// larger than the screen, or from a stored size, never puts a frame's edge
// and the buttons along it off the screen.
QRect WithinAvailableArea(const QWidget& window, const QRect& outer) {
  const QScreen* screen = QGuiApplication::screenAt(outer.center());
  if (!screen) screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return outer;
  const QRect area = screen->availableGeometry();
  const QSize size = outer.size().boundedTo(area.size());
  const int x = std::clamp(outer.x(), area.left(), area.right() + 1 - size.width());
  const int y = std::clamp(outer.y(), area.top(), area.bottom() + 1 - size.height());
  return QRect(QPoint(x, y), size);
}

// The client area placed so that the frame fills `outer`; the position given
// is the client's, which the window manager frames where it stands.
void PlaceFramedWindow(QWidget& window, const QRect& outer, const QMargins& frame) {
  const QRect client = WithinAvailableArea(window, outer).marginsRemoved(frame);
  window.setGeometry(QRect(client.topLeft(), client.size().expandedTo(window.minimumSize())));
}

// Watches a window placed before its frame was known and places it again
// once the frame is there; it goes then.
class PlacementOnceFramed : public QObject {
 public:
  static constexpr const char* kName = "PlacementOnceFramed";

  static void Ask(QWidget& window, const QRect& outer) {
    PlacementOnceFramed* placement = Pending(window);
    if (!placement) placement = new PlacementOnceFramed(window);
    placement->outer_ = outer;
  }

  static PlacementOnceFramed* Pending(QWidget& window) {
    return window.findChild<PlacementOnceFramed*>(QLatin1String(kName), Qt::FindDirectChildrenOnly);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Paint:
      case QEvent::WindowActivate:
        break;
      default:
        return QObject::eventFilter(watched, event);
    }
    if (!FrameMarginsOnScreen(window_).isNull()) {
      window_.removeEventFilter(this);
      // Not from inside the event that told it.
      QTimer::singleShot(0, this, [this] {
        PlaceFramedWindow(window_, outer_, FrameMarginsOnScreen(window_));
        deleteLater();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  explicit PlacementOnceFramed(QWidget& window) : QObject(&window), window_(window) {
    setObjectName(QLatin1String(kName));
    window.installEventFilter(this);
  }

  QWidget& window_;
  QRect outer_;
};

}  // namespace

QMargins WindowFrameMargins(const QWidget& window) {
  const auto marginsOf = [](const QWidget& shown) {
    const QRect outer = shown.frameGeometry(), inner = shown.geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
  };
  // The frame is not known before the window manager has framed the window once.
  if (const QMargins own = marginsOf(window); !own.isNull()) return own;
  QWidget* owner = OwnerOf(const_cast<QWidget&>(window));
  return owner ? marginsOf(*owner) : QMargins();
}

int WindowFrameWidth(const QWidget& window) {
  const QMargins border = WindowFrameMargins(window);
  return std::max(window.width(), window.minimumSizeHint().width()) + border.left() + border.right();
}

int SideWindowFrameWidth(const QWidget& window, int areaWidth) {
  const QMargins border = WindowFrameMargins(window);
  const bool stretched = window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
  const int own = stretched ? window.normalGeometry().width() : window.width();
  const int needed = window.minimumSizeHint().width() + border.left() + border.right();
  const int width = std::max(own + border.left() + border.right(), needed);
  return std::min(width, std::max(areaWidth / 2, needed));
}

void PlaceWindowFrame(QWidget& window, const QRect& outer) {
  ShowInNormalState(window);
  const QMargins frame = WindowFrameMargins(window);
  const QRect placed = WithinAvailableArea(window, outer);
  window.resize(placed.marginsRemoved(frame).size().expandedTo(window.minimumSize()));
  window.move(placed.topLeft());  // a window's position is its frame's
}

void PlaceWindowFrameOnceFramed(QWidget& window, const QRect& outer) {
  ShowInNormalState(window);
  if (const QMargins frame = FrameMarginsOnScreen(window); !frame.isNull()) {
    delete PlacementOnceFramed::Pending(window);  // this place is the newer one
    PlaceFramedWindow(window, outer, frame);
    return;
  }
  PlaceWindowFrame(window, outer);
  PlacementOnceFramed::Ask(window, outer);
}

void ShowInNormalState(QWidget& window) {
  window.setWindowState(window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

namespace {

QScreen* ScreenOfOwner(QWidget& window) {
  QWidget* owner = OwnerOf(window);
  QScreen* screen = owner ? owner->screen() : QGuiApplication::screenAt(window.geometry().center());
  return screen ? screen : QGuiApplication::primaryScreen();
}

}  // namespace

void CentreWindowOnScreen(QWidget& window) {
  QScreen* screen = ScreenOfOwner(window);
  if (!screen) return;
  const QMargins frame = WindowFrameMargins(window);
  const QSize outer = window.size().grownBy(frame);
  const QRect area = screen->availableGeometry();
  window.move(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
}

void FitWindowOnScreen(QWidget& window) {
  QScreen* screen = ScreenOfOwner(window);
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QMargins frame = WindowFrameMargins(window);
  const QRect room = area.marginsRemoved(frame);
  const QRect now = window.geometry();
  const QSize size = now.size().boundedTo(room.size()).expandedTo(window.minimumSize());
  if (size != now.size()) window.resize(size);
  if (!window.testAttribute(Qt::WA_Moved) && size == now.size()) return;  // the window manager places it
  const int x = std::max(room.left(), std::min(now.x(), room.right() + 1 - size.width()));
  const int y = std::max(room.top(), std::min(now.y(), room.bottom() + 1 - size.height()));
  if (QPoint(x, y) != now.topLeft()) window.move(x - frame.left(), y - frame.top());
}

ProgramWindowRules::ProgramWindowRules() { qApp->installEventFilter(this); }

ProgramWindowRules::~ProgramWindowRules() { qApp->removeEventFilter(this); }

bool ProgramWindowRules::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto& widget = static_cast<QWidget&>(*watched);
    if (IsProgramWindow(widget)) {
      FitTitle(widget);
      FitButtonCaptions(widget);
      FitWindowOnScreen(widget);
      KeepAboveEveryWindow(widget);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace platform::ui
