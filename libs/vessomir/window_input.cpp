/*
 * Gives toolbox windows their client-area geometry, mouse capture, cursor and pop-up menus on top
 * of Qt widgets. Two process-wide statics carry the state: the widget holding the capture and a
 * flag for the override cursor. SetCapture and SetCursor set them separately, and ReleaseCapture
 * clears both, so a drag ends with that one call.
 */
#include "libs/vessomir/window_input.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "libs/vessomir/window_messages.h"

namespace vessomir {
namespace {

// A QPointer turns null when Qt deletes the widget, so a dead capture holder is not followed.
QPointer<QWidget>& CaptureHolder() {
  static QPointer<QWidget> holder;
  return holder;
}

bool& DragCursorShown() {
  static bool shown = false;
  return shown;
}

}  // namespace

QWidget* ClientAreaOf(WindowHandle window) {
  if (auto* main = qobject_cast<QMainWindow*>(window)) return main->centralWidget() ? main->centralWidget() : window;
  if (auto* child = qobject_cast<QMdiSubWindow*>(window)) return child->widget() ? child->widget() : window;
  return window;
}

int GetClientRect(WindowHandle window, RECT* rect) {
  if (!IsWindow(window) || !rect) return 0;
  const QWidget* area = ClientAreaOf(window);
  *rect = {0, 0, area->width(), area->height()};
  return 1;
}

int ClientToScreen(WindowHandle window, POINT* point) {
  if (!IsWindow(window) || !point) return 0;
  const QPoint screen = ClientAreaOf(window)->mapToGlobal(QPoint(point->x, point->y));
  *point = {screen.x(), screen.y()};
  return 1;
}

WindowHandle SetCapture(WindowHandle window) {
  QPointer<QWidget>& holder = CaptureHolder();
  WindowHandle previous = GetCapture();
  if (previous && previous != window) previous->releaseMouse();
  holder = IsWindow(window) ? window : nullptr;
  if (holder) holder->grabMouse();
  return previous;
}

WindowHandle GetCapture() {
  QWidget* held = CaptureHolder().data();
  return IsWindow(held) ? held : nullptr;
}

int ReleaseCapture() {
  QPointer<QWidget>& holder = CaptureHolder();
  if (holder) holder->releaseMouse();
  holder = nullptr;
  if (DragCursorShown()) {
    DragCursorShown() = false;
    QGuiApplication::restoreOverrideCursor();
  }
  return 1;
}

CursorHandle SetCursor(CursorHandle cursor) {
  if (!cursor) return nullptr;
  if (DragCursorShown()) {
    // Replaces the top of Qt's override stack instead of pushing again, so the single restore in
    // ReleaseCapture is enough.
    QGuiApplication::changeOverrideCursor(*cursor);
  } else {
    QGuiApplication::setOverrideCursor(*cursor);
    DragCursorShown() = true;
  }
  return cursor;
}

int SetCursorPos(int x, int y) {
  QCursor::setPos(x, y);
  return 1;
}

MenuHandle GetSubMenu(MenuHandle menu, int position) {
  if (!menu || position < 0 || position >= menu->actions().size()) return nullptr;
  return menu->actions().at(position)->menu();
}

int TrackPopupMenu(MenuHandle menu, unsigned, int x, int y, WindowHandle owner) {
  if (!menu) return 0;
  // exec runs its own event loop, in which the owner may be deleted; the QPointer then yields null
  // rather than a stale pointer.
  QPointer<QWidget> window(owner);
  const QAction* chosen = menu->exec(QPoint(x, y));
  // Dismissal, an entry that opens a submenu, or one without a command id in its data counts as no
  // choice.
  if (!chosen || chosen->menu() || !chosen->data().isValid()) return 0;
  SendMessage(window.data(), WM_COMMAND, chosen->data().toUInt(), 0);
  return 1;
}

}  // namespace vessomir
