#pragma once
// The toolbox's plain windows: a window class is a name with the procedure
// that every window of the class reports to, registered once per name. A
// window is a widget the class builds; its Qt events reach the procedure as
// messages, and what the procedure hands to DefWindowProc keeps the widget's
// own handling. A send calls the procedure directly, a post queues the call.

#include <functional>
#include <string>

#include "libs/vessomir/resource_module.h"
#include "libs/vessomir/window_handle.h"

class QMenu;

namespace vessomir {

// A menu: its actions are the entries (submenus or commands carrying their ids).
using MenuHandle = QMenu*;
using WindowProcedure = long (*)(WindowHandle window, unsigned msg, unsigned wParam, long lParam);

constexpr unsigned WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr unsigned WS_HSCROLL = 0x00100000;
constexpr unsigned WS_VSCROLL = 0x00200000;
constexpr unsigned WS_CLIPCHILDREN = 0x02000000;
constexpr unsigned WS_CLIPSIBLINGS = 0x04000000;
constexpr unsigned WS_VISIBLE = 0x10000000;
constexpr unsigned WS_CHILD = 0x40000000;
constexpr unsigned CS_VREDRAW = 0x0001;
constexpr unsigned CS_HREDRAW = 0x0002;
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

struct WindowClass {
  unsigned style = 0;
  WindowProcedure procedure = nullptr;
  const ResourceModule* module = nullptr;
  std::string name;
  QIcon icon;
  // Builds a window's widget under `parent` (null: a top-level window); a plain widget when unset.
  std::function<QWidget*(QWidget* parent)> make;
};

// What WM_NCCREATE and WM_CREATE carry in lParam.
struct CreateStruct {
  void* createParams;
  const ResourceModule* instance;
  MenuHandle menu;
  WindowHandle parent;
  int cy, cx, y, x;
  unsigned style;
  const char* name;
  const char* className;
  unsigned exStyle;
};

// The class's atom; 0 when the name is taken or the class has no procedure.
unsigned short RegisterClass(const WindowClass& windowClass);
// Null when no class has that name.
const WindowClass* FindWindowClass(const std::string& name);

// The class of a window CreateWindowEx made; null for any other widget.
const WindowClass* WindowClassOf(WindowHandle window);
// Sets (`on` not 0) or clears `bits` of the style of the window's class,
// which every window of the class shares.
void SetWindowStyle(WindowHandle window, int bits, int on);
// Gives the window's class `icon`; the class's windows take it at once.
void SetWindowIcon(WindowHandle window, const QIcon& icon);

// A window of class `className` owned by `parent` (its child with WS_CHILD);
// null for an unknown class or when WM_NCCREATE gives 0 or WM_CREATE -1.
WindowHandle CreateWindowEx(unsigned exStyle, const char* className, const char* title, unsigned style, int x, int y,
                            int width, int height, WindowHandle parent, MenuHandle menu, const ResourceModule* module,
                            void* createParam);
// WM_DESTROY, the child windows' destruction, WM_NCDESTROY; the widget then
// goes. 0 for a handle that is no window of a class.
int DestroyWindow(WindowHandle window);

// 0 for a handle that is no window of a class.
long SendMessage(WindowHandle window, unsigned msg, unsigned wParam, long lParam);
int PostMessage(WindowHandle window, unsigned msg, unsigned wParam, long lParam);
// The default answers (1 to WM_NCCREATE; WM_CLOSE destroys the window); the
// Qt event the message came from gets the widget's own handling.
long DefWindowProc(WindowHandle window, unsigned msg, unsigned wParam, long lParam);

}  // namespace vessomir
