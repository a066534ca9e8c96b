#pragma once
// The base of the toolbox's plain windows: an object on the heap bound to the
// window it creates. The shared procedure StdWinProc binds them at the
// window's first message, hands every message to winProc and deletes the
// object after WM_NCDESTROY, so the object lives exactly as long as its window.

#include "libs/vessomir/window_classes.h"
#include "libs/vessomir/window_dict.h"

class QRect;

namespace vessomir {

class WindowObject : public WindowDict {
 public:
  WindowObject();
  // A copy has the source's handle; the table keeps the source.
  WindowObject(const WindowObject& other) = default;
  WindowObject& operator=(const WindowObject& other) = default;
  // Leaves the window as it is.
  virtual ~WindowObject() = default;

  virtual void destroy();
  // The window is bound by StdWinProc, not here; one that could not be made
  // leaves hwnd null and this object announced as the one being created.
  virtual void create(const char* className, const char* title, unsigned style, int x, int y, int width, int height,
                      WindowHandle parent, MenuHandle menu, void* createParam);
  virtual long winProc(unsigned msg, unsigned wParam, long lParam) = 0;

  static void setInstance(const ResourceModule* module) { hinst = module; }
  static const ResourceModule* getInstance() { return hinst; }
  operator WindowHandle() const { return hwnd; }
  // Repaints `rect` (null: all of it) at once; the erase flag is the widget's own.
  void refresh(const QRect* rect, int erase);

  // The procedure of the classes whose windows are window objects.
  static long StdWinProc(WindowHandle window, unsigned msg, unsigned wParam, long lParam);

 protected:
  WindowHandle hwnd = nullptr;
  static const ResourceModule* hinst;
  static WindowObject* pWindowCreation;

  void createWindow(unsigned exStyle, const char* className, const char* title, unsigned style, int x, int y,
                    int width, int height, WindowHandle parent, MenuHandle menu, void* createParam);
};

class WindowObjectEx : public WindowObject {
 public:
  using WindowObject::create;
  virtual void create(unsigned exStyle, const char* className, const char* title, unsigned style, int x, int y,
                      int width, int height, WindowHandle parent, MenuHandle menu, void* createParam);
};

}  // namespace vessomir
