/*
 * Runs message-style windows on top of Qt widgets. CreateWindowEx looks a class up in a shared
 * table, builds the widget and attaches a WindowRoute, an event filter that turns Qt events into
 * messages for the class's procedure. SendMessage goes through the same route, and PostMessage
 * defers such a send to the event loop. When the procedure passes a translated message to
 * DefWindowProc, the route notes it and lets the widget handle the Qt event itself. DestroyWindow
 * sends the closing messages, ends the route and leaves the widget's deletion to Qt.
 */
#include "libs/vessomir/window_classes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <map>
#include <vector>

#include "libs/vessomir/window_messages.h"
#include "libs/vessomir/window_module.h"

namespace vessomir {
namespace {

constexpr const char* kRouteProperty = "vessomirWindowRoute";
constexpr const char* kClassProperty = "vessomirWindowClass";

// Entries are never erased and std::map keeps their addresses, so pointers to a WindowClass stay
// valid and can be compared to tell classes apart.
std::map<std::string, WindowClass>& ClassTable() {
  static std::map<std::string, WindowClass> table;
  return table;
}

// No class is registered under the empty name a plain widget gives.
WindowClass* ClassEntryOf(WindowHandle window) {
  if (!window) return nullptr;
  const auto found = ClassTable().find(window->property(kClassProperty).toString().toStdString());
  return found == ClassTable().end() ? nullptr : &found->second;
}

unsigned MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  unsigned keys = 0;
  if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
  if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) keys |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
  return keys;
}

// The first of the three messages (down, up, double click) of a button.
unsigned MouseButtonBase(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return WM_LBUTTONDOWN;
    case Qt::RightButton:
      return WM_RBUTTONDOWN;
    case Qt::MiddleButton:
      return WM_MBUTTONDOWN;
    default:
      return 0;
  }
}

// Qt's codes for digits and letters equal the virtual key codes, and the function keys run on from
// 0x70, so F5 gives 0x74. A key not listed here is cut to its low byte.
unsigned VirtualKey(int key) {
  if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return static_cast<unsigned>(key);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0x70u + static_cast<unsigned>(key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab: return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    default: return static_cast<unsigned>(key) & 0xFFu;
  }
}

// Hands a window's events to its class's procedure as messages, as long as
// the window lives.
class WindowRoute : public QObject {
 public:
  // The window owns the route as a QObject child, so the two die together. The pointer kept in the
  // window's property is how Of finds the route again.
  WindowRoute(QWidget* window, WindowProcedure procedure)
      : QObject(window), window_(window), area_(ClientArea(window)), procedure_(procedure) {
    window->setProperty(kRouteProperty, QVariant::fromValue(static_cast<void*>(this)));
    window->installEventFilter(this);
    if (area_ != window_) area_->installEventFilter(this);
  }

  // The part of the window its procedure sizes: a main window's central widget.
  static QWidget* ClientArea(QWidget* window) {
    auto* main = qobject_cast<QMainWindow*>(window);
    return main && main->centralWidget() ? main->centralWidget() : window;
  }
  ~WindowRoute() override {
    // The widget went without DestroyWindow (its parent took it).
    if (!ended_) {
      Send(WM_DESTROY, 0, 0);
      End();
    }
  }

  // Null for a destroyed window and also for a plain widget, whose missing property converts to a
  // null pointer.
  static WindowRoute* Of(WindowHandle window) {
    if (!IsWindow(window)) return nullptr;
    return static_cast<WindowRoute*>(window->property(kRouteProperty).value<void*>());
  }

  long Send(unsigned msg, unsigned wParam, long lParam) {
    if (ended_) return 0;
    return procedure_(window_, msg, wParam, lParam);
  }

  // The last message; nothing reaches the procedure after it.
  void End() {
    // Sent before ended_ is set, because Send drops everything afterwards.
    Send(WM_NCDESTROY, 0, 0);
    ended_ = true;
  }

  void AskDefault(unsigned msg) {
    // Only the message being translated counts. A default answer to some other message, sent from
    // inside the procedure, does not release the Qt event.
    if (msg == translating_) defaultAsked_ = true;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (ended_) return false;
    if (watched == area_ && event->type() == QEvent::Resize) {
      // The state comes from the window but the size from the client area, which differ for a main
      // window with a central widget.
      const unsigned kind = window_->isMinimized()   ? SIZE_MINIMIZED
                            : window_->isMaximized() ? SIZE_MAXIMIZED
                                                     : SIZE_RESTORED;
      Send(WM_SIZE, kind, MakeLong(area_->width(), area_->height()));
      return false;
    }
    if (watched != window_) return false;
    switch (event->type()) {
      case QEvent::Move:
        Send(WM_MOVE, 0, MakeLong(window_->x(), window_->y()));
        return false;
      case QEvent::Paint:
        return Translate(WM_PAINT, 0, 0);
      case QEvent::Close:
        // Qt must not close the widget by itself: the event is ignored and consumed, and the
        // window goes only if the procedure, or DefWindowProc on its behalf, destroys it.
        event->ignore();
        Send(WM_CLOSE, 0, 0);
        return true;
      case QEvent::MouseMove:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        return TranslateMouse(static_cast<QMouseEvent*>(event));
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return TranslateKey(static_cast<QKeyEvent*>(event));
      default:
        return false;
    }
  }

 private:
  // True (the event is taken) unless the procedure asked for the default handling.
  bool Translate(unsigned msg, unsigned wParam, long lParam) {
    // The procedure may cause another event to be translated before it returns, for instance by
    // running a nested event loop. Saving and restoring both fields keeps the inner answer from
    // overwriting the outer one.
    const unsigned outer = translating_;
    const bool outerAsked = defaultAsked_;
    translating_ = msg;
    defaultAsked_ = false;
    Send(msg, wParam, lParam);
    const bool taken = !defaultAsked_;
    translating_ = outer;
    defaultAsked_ = outerAsked;
    return taken;
  }

  bool TranslateMouse(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const long where = MakeLong(at.x(), at.y());
    const unsigned keys = MouseKeys(event->buttons(), event->modifiers());
    if (event->type() == QEvent::MouseMove) return Translate(WM_MOUSEMOVE, keys, where);
    const unsigned base = MouseButtonBase(event->button());
    if (base == 0) return false;
    // The three messages of a button are consecutive: for the left button 0x201 is down, 0x202 up
    // and 0x203 double click.
    const unsigned offset = event->type() == QEvent::MouseButtonPress     ? 0
                            : event->type() == QEvent::MouseButtonRelease ? 1
                                                                          : 2;
    return Translate(base + offset, keys, where);
  }

  bool TranslateKey(QKeyEvent* event) {
    const unsigned key = VirtualKey(event->key());
    if (event->type() == QEvent::KeyRelease) return Translate(WM_KEYUP, key, 1);
    // A press can give two messages: the A key sends WM_KEYDOWN with 0x41, then WM_CHAR with 0x61
    // for a lower-case a. Control characters below 0x20 send no WM_CHAR. The widget gets the event
    // if the procedure asked for the default on either message.
    bool taken = Translate(WM_KEYDOWN, key, 1);
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).unicode() >= 0x20) taken = Translate(WM_CHAR, text.at(0).unicode(), 1) && taken;
    return taken;
  }

  QWidget* window_;
  QWidget* area_;
  WindowProcedure procedure_;
  bool ended_ = false;
  unsigned translating_ = 0;
  bool defaultAsked_ = false;
};

// A destroyed window is no window any more and leaves its parent's list at
// once, though Qt deletes it later: its own event may still be on the stack.
void Detach(QWidget* window) {
  // Losing the parent also keeps the widget from being deleted along with it before its own
  // deleteLater runs.
  MarkWindowDestroyed(window);
  window->hide();
  window->setParent(nullptr);
}

// A child of an MDI client lives in a subwindow of the client; the class's
// widget, when it makes one, is the subwindow's content.
QWidget* MakeWindow(const WindowClass& windowClass, QWidget* parent) {
  if (auto* client = qobject_cast<QMdiArea*>(parent)) {
    auto* child = new QMdiSubWindow;
    // Closing the subwindow must not delete it, since DestroyWindow decides when the widget goes.
    child->setAttribute(Qt::WA_DeleteOnClose, false);
    // The content is built without a parent because setWidget reparents it to the subwindow.
    if (windowClass.make) child->setWidget(windowClass.make(nullptr));
    client->addSubWindow(child);
    return child;
  }
  return windowClass.make ? windowClass.make(parent) : new QWidget(parent);
}

// The nearest windows of a class inside `window`, however deep in plain widgets.
std::vector<QWidget*> ChildWindows(QWidget* window) {
  std::vector<QWidget*> found;
  for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (WindowRoute::Of(child)) {
      // The search stops at a window of a class; its own children are found when DestroyWindow
      // recurses into it.
      found.push_back(child);
    } else {
      const std::vector<QWidget*> deeper = ChildWindows(child);
      found.insert(found.end(), deeper.begin(), deeper.end());
    }
  }
  return found;
}

}  // namespace

unsigned short RegisterClass(const WindowClass& windowClass) {
  if (!windowClass.procedure || windowClass.name.empty()) return 0;
  auto [entry, added] = ClassTable().emplace(windowClass.name, windowClass);
  if (!added) return 0;
  // The size is read after the insertion, so the first class gets 0xC001 and the second 0xC002,
  // and 0 stays free to mean failure.
  return static_cast<unsigned short>(0xC000u + ClassTable().size());
}

const WindowClass* FindWindowClass(const std::string& name) {
  const auto found = ClassTable().find(name);
  return found == ClassTable().end() ? nullptr : &found->second;
}

const WindowClass* WindowClassOf(WindowHandle window) { return ClassEntryOf(window); }

void SetWindowStyle(WindowHandle window, int bits, int on) {
  WindowClass* windowClass = ClassEntryOf(window);
  if (!windowClass) return;
  if (on)
    windowClass->style |= static_cast<unsigned>(bits);
  else
    windowClass->style &= ~static_cast<unsigned>(bits);
}

void SetWindowIcon(WindowHandle window, const QIcon& icon) {
  WindowClass* windowClass = ClassEntryOf(window);
  if (!windowClass) return;
  windowClass->icon = icon;
  // Windows made later take the icon from the class entry in CreateWindowEx.
  for (QWidget* widget : QApplication::allWidgets())
    if (ClassEntryOf(widget) == windowClass) widget->setWindowIcon(icon);
}

WindowHandle CreateWindowEx(unsigned exStyle, const char* className, const char* title, unsigned style, int x, int y,
                            int width, int height, WindowHandle parent, MenuHandle menu, const ResourceModule* module,
                            void* createParam) {
  const WindowClass* windowClass = className ? FindWindowClass(className) : nullptr;
  if (!windowClass) return nullptr;
  if (!IsWindow(parent)) parent = nullptr;
  QWidget* window = MakeWindow(*windowClass, parent);
  if (!window) return nullptr;
  // An owned window that is no child becomes top-level yet still has its Qt parent, so it goes
  // when the parent does. An MDI subwindow is left out because it has to stay embedded in its
  // client.
  if (parent && !(style & WS_CHILD) && !qobject_cast<QMdiSubWindow*>(window)) window->setWindowFlag(Qt::Window);
  window->setProperty(kClassProperty, QString::fromStdString(windowClass->name));
  if (!windowClass->icon.isNull()) window->setWindowIcon(windowClass->icon);
  window->setWindowTitle(QString::fromUtf8(title ? title : ""));
  // One CW_USEDEFAULT coordinate is enough to leave the whole position to Qt; the size below works
  // the same way.
  if (x != CW_USEDEFAULT && y != CW_USEDEFAULT) window->move(x, y);
  if (width != CW_USEDEFAULT && height != CW_USEDEFAULT) window->resize(width, height);
  SetWindowModule(window, module);
  // The route is attached only after the widget is set up, so WM_NCCREATE is the first message the
  // procedure sees.
  new WindowRoute(window, windowClass->procedure);

  // Lives on the stack, so the procedure may use the pointer only during the two sends below and
  // must copy what it wants to keep. The order follows CreateStruct, height before width and y
  // before x.
  CreateStruct create{createParam, module, menu,  parent,    height, width, y, x,
                      style,       title,  className, exStyle};
  const long lParam = reinterpret_cast<long>(&create);
  // A 0 from WM_NCCREATE skips WM_CREATE. After either refusal the procedure still gets WM_DESTROY
  // and WM_NCDESTROY, so its cleanup must cope with a half-created window.
  if (SendMessage(window, WM_NCCREATE, 0, lParam) == 0 || SendMessage(window, WM_CREATE, 0, lParam) == -1) {
    DestroyWindow(window);
    return nullptr;
  }
  if (style & WS_VISIBLE) window->show();
  return window;
}

int DestroyWindow(WindowHandle window) {
  WindowRoute* route = WindowRoute::Of(window);
  if (!route) return 0;
  route->Send(WM_DESTROY, 0, 0);
  // ChildWindows returns a finished list, so detaching each child does not disturb the loop.
  for (QWidget* child : ChildWindows(window)) DestroyWindow(child);
  Detach(window);
  // Uses the route fetched at the start, as Of no longer finds it once Detach has marked the
  // window destroyed.
  route->End();
  window->deleteLater();
  return 1;
}

long SendMessage(WindowHandle window, unsigned msg, unsigned wParam, long lParam) {
  WindowRoute* route = WindowRoute::Of(window);
  return route ? route->Send(msg, wParam, lParam) : 0;
}

int PostMessage(WindowHandle window, unsigned msg, unsigned wParam, long lParam) {
  if (!WindowRoute::Of(window)) return 0;
  QPointer<QWidget> target(window);
  // With the window as the timer's context, the call is dropped if the widget is deleted first. If
  // it is destroyed but not yet deleted, SendMessage finds no route and does nothing.
  QTimer::singleShot(0, window, [target, msg, wParam, lParam] { SendMessage(target.data(), msg, wParam, lParam); });
  return 1;
}

long DefWindowProc(WindowHandle window, unsigned msg, unsigned, long) {
  WindowRoute* route = WindowRoute::Of(window);
  if (!route) return 0;
  // Has an effect only when the message came from a Qt event now being translated; for one sent
  // directly just the return value below matters.
  route->AskDefault(msg);
  switch (msg) {
    case WM_NCCREATE:
      return 1;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    default:
      return 0;
  }
}

}  // namespace vessomir
