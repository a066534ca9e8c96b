/*
 * Ties heap objects to the windows they create and passes window messages to them. The constructor
 * or createWindow announces an object in pWindowCreation; the first message of an unbound window
 * makes StdWinProc claim it, store it in winDict and set its hwnd. Later messages find it in the
 * table, until WM_NCDESTROY removes and deletes it. The table must exist first, since without it
 * StdWinProc answers 0.
 */
#include "libs/vessomir/window_object.h"

#include <QRect>
#include <QWidget>

#include "libs/vessomir/window_messages.h"

namespace vessomir {

const ResourceModule* WindowObject::hinst = nullptr;
WindowObject* WindowObject::pWindowCreation = nullptr;

WindowObject::WindowObject() { pWindowCreation = this; }

void WindowObject::destroy() { DestroyWindow(hwnd); }

void WindowObject::create(const char* className, const char* title, unsigned style, int x, int y, int width,
                          int height, WindowHandle parent, MenuHandle menu, void* createParam) {
  createWindow(0, className, title, style, x, y, width, height, parent, menu, createParam);
}

void WindowObject::createWindow(unsigned exStyle, const char* className, const char* title, unsigned style, int x,
                                int y, int width, int height, WindowHandle parent, MenuHandle menu,
                                void* createParam) {
  // Announced again because another object constructed since this one would have taken the slot.
  pWindowCreation = this;
  CreateWindowEx(exStyle, className, title, style, x, y, width, height, parent, menu, hinst, createParam);
}

void WindowObject::refresh(const QRect* rect, int) {
  if (!IsWindow(hwnd)) return;
  if (rect) {
    hwnd->repaint(*rect);
  } else {
    hwnd->repaint();
  }
}

long WindowObject::StdWinProc(WindowHandle window, unsigned msg, unsigned wParam, long lParam) {
  if (!winDict) return 0;
  void** bound = winDict->find(window);
  WindowObject* object = bound ? static_cast<WindowObject*>(*bound) : pWindowCreation;
  if (!bound) {
    if (!object) return 0;  // a window made without a window object
    // Bound before winProc runs, so messages raised inside it find this object; the cleared slot
    // keeps the next unbound window from claiming it too.
    winDict->insert(window, object);
    pWindowCreation = nullptr;
    object->hwnd = window;
  }
  const long result = object->winProc(msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    winDict->remove(window);
    delete object;
  }
  return result;
}

void WindowObjectEx::create(unsigned exStyle, const char* className, const char* title, unsigned style, int x, int y,
                            int width, int height, WindowHandle parent, MenuHandle menu, void* createParam) {
  createWindow(exStyle, className, title, style, x, y, width, height, parent, menu, createParam);
}

}  // namespace vessomir
