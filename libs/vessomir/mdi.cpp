/*
 * Runs the main frame window and routes what reaches it. The MDI object must exist before its
 * window, because the static window procedure finds it through theMDI. initMainWindow creates the
 * frame, whose WM_CREATE makes the client, and then sets the menu. frameWndProc offers a command
 * to the frame, then to the application, then to the active child. Keys arrive separately, through
 * an event filter on the whole application. Once exitInstance has run, app is null, so every later
 * use of it has to be tested.
 */
#include "libs/vessomir/mdi.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <algorithm>
#include <cstring>

#include "libs/vessomir/mdi_client.h"
#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/window_messages.h"

namespace vessomir {
namespace {

constexpr unsigned kFrameStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr unsigned kClientStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL;
constexpr unsigned kFirstDdeMessage = 0x03E0;
constexpr unsigned kLastDdeMessage = 0x03E8;
constexpr int kStartErrorRoom = 81;

enum FrameCommand : unsigned {
  kExit = 1,
  kCloseChild = 6,
  kTileVertically = 7,
  kCascade = 8,
  kArrangeIcons = 9,
  kTileHorizontally = 10,
};

// True only while the event loop runs, so destroying the frame at another time does not tell a
// loop to quit.
bool InRun = false;

// The plain central widget is where the client lives, and its rectangle is what WM_SIZE fits the
// client to.
QMainWindow* FrameWindow(QWidget* parent) {
  auto* frame = new QMainWindow(parent);
  frame->setCentralWidget(new QWidget);
  return frame;
}

bool Within(const QWidget* widget, const QWidget* window) {
  for (; widget; widget = widget->parentWidget()) {
    if (widget == window) return true;
  }
  return false;
}

// The application's keys pass the frame's loop before they reach a widget.
class FrameKeyFilter : public QObject {
 public:
  // As a child of the frame, the filter is deleted with it, and Qt then stops calling it.
  explicit FrameKeyFilter(QWidget* frame) : QObject(frame) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (event->type() != QEvent::KeyPress || !widget || !MDI::theMDI) return false;
    // A key travelling up from the widget it was sent to is seen once.
    const bool travelling =
        event == lastEvent_ && lastReceiver_ && lastReceiver_ != widget && Within(lastReceiver_, widget);
    // The address alone does not identify an event, since a later one can be placed at the same
    // spot; the new receiver must also enclose the last one. A key ignored by a text field comes
    // again for the panel around it, with the same address, and is passed over.
    lastEvent_ = event;
    lastReceiver_ = widget;
    if (travelling) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    MSG msg;
    msg.hwnd = widget;
    msg.message = WM_KEYDOWN;
    msg.key = key->keyCombination();
    return MDI::theMDI->filterKeyMessage(msg);
  }

 private:
  const QEvent* lastEvent_ = nullptr;
  // Becomes null when the widget is deleted, so Within never starts from a dead widget.
  QPointer<QWidget> lastReceiver_;
};

}  // namespace

MDI* MDI::theMDI = nullptr;
MDI* MDIApplication::pmdi = nullptr;
UDManager* MDI::poUDMan = nullptr;

MDI::MDI(const ResourceModule* instance, const ResourceModule* previousInstance, const ConstructInfo& construct,
         MDIApplication* application)
    : info(construct), app(application), firstInstance(previousInstance == nullptr ? 1 : 0), hInstance(instance) {
  MDIApplication::pmdi = this;
  theMDI = this;
  // Ends the copied title even if the caller filled all 28 characters; the last one is then lost.
  info.title[sizeof info.title - 1] = '\0';
  if (instance) {
    if (info.menuId) hMenuFrame = instance->LoadMenu(info.menuId);
    if (info.accelId) hAccelFrame = instance->LoadAccelerators(info.accelId);
    if (info.iconId) hIcon = instance->LoadIcon(info.iconId);
  }
}

MDI::~MDI() {
  // The menu bar shows the menu's entries but does not own them.
  delete hMenuFrame;
  // Both pointers are cleared only if they still name this object, so one constructed later keeps
  // its place.
  if (theMDI == this) theMDI = nullptr;
  if (MDIApplication::pmdi == this) MDIApplication::pmdi = nullptr;
}

int MDI::registerFrameClass() {
  WindowClass frame;
  frame.style = CS_HREDRAW | CS_VREDRAW;
  frame.procedure = &MDI::WinFrameWndProc;
  frame.module = hInstance;
  frame.icon = hIcon;
  frame.name = getClassFrame();
  frame.make = [](QWidget* parent) -> QWidget* { return FrameWindow(parent); };
  return RegisterClass(frame);
}

int MDI::initMainWindow(int showCmd) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Skipped when the constructor was given a previous instance, and initApplication is then not
  // called either.
  if (firstInstance) {
    registerFrameClass();
    if (app) app->initApplication(hInstance);
  }
  RegisterMdiClientClass();
  hwndFrame = CreateWindowEx(0, getClassFrame(), info.title, kFrameStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, nullptr, nullptr, hInstance, nullptr);
  if (!hwndFrame) {
    QApplication::restoreOverrideCursor();
    return 0;
  }
  new FrameKeyFilter(hwndFrame);
  // Has to follow the creation of the frame: the client is made in WM_CREATE, and MdiSetMenu does
  // nothing without one.
  setMDIMenu(hMenuFrame, info.windowMenuItemId);
  setMDIAccel(hAccelFrame);
  QApplication::restoreOverrideCursor();
  switch (showCmd) {
    case 0:  // hidden
      break;
    case 2:
    case 6:
    case 7:
      hwndFrame->showMinimized();
      break;
    case 3:
      hwndFrame->showMaximized();
      break;
    default:
      hwndFrame->show();
      break;
  }
  // A null app counts as acceptance. On refusal the frame is destroyed only after the message box,
  // which it owns, has been answered.
  if (app && app->initInstance(hwndFrame, hInstance) == 0) {
    char text[kStartErrorRoom] = "";
    LoadModuleString(hInstance, 2, text, kStartErrorRoom);
    WindowHandle owner = hwndFrame;
    ShowOwnedMessageBox(owner, text, info.title, MB_OK | MB_ICONHAND);
    DestroyWindow(hwndFrame);
    hwndFrame = nullptr;
    return 0;
  }
  return 1;
}

int MDI::run(int) {
  InRun = true;
  const int code = QApplication::exec();
  InRun = false;
  return code;
}

WindowHandle MDI::createMDIChild(const char* className, const char* title, unsigned style, short x, short y,
                                 short width, short height, long lParam) {
  const MdiCreateStruct create{className, title, hInstance, x, y, width, height, style, lParam};
  return MdiCreateChild(hwndClient, create);
}

void MDI::destroyMDIChild(WindowHandle child) { MdiDestroyChild(hwndClient, child); }

WindowHandle MDI::getActiveMDIChild() const { return MdiActiveChild(hwndClient); }

// The menu being replaced is not deleted: hMenuFrame belongs to this object until its destructor,
// and other menus stay with whoever passed them. If there is no frame menu to fall back on, the
// bar ends up empty.
int MDI::setMDIMenu(MenuHandle menu, unsigned short windowItemId) {
  if (!menu) {
    setMDIAccel(hAccelFrame);
    menu = hMenuFrame;
    windowItemId = info.windowMenuItemId;
  }
  MenuHandle windowMenu = nullptr;
  if (menu) {
    const QList<QAction*> entries = menu->actions();
    for (auto entry = entries.rbegin(); entry != entries.rend() && !windowMenu; ++entry) {
      QMenu* submenu = (*entry)->menu();
      if (!submenu) continue;
      for (const QAction* item : submenu->actions()) {
        if (!item->menu() && item->data().isValid() && item->data().toUInt() == windowItemId) windowMenu = submenu;
      }
    }
  }
  MdiSetMenu(hwndClient, menu, windowMenu);
  hMenuCurrent = menu;
  return 1;
}

int MDI::setMDIAccel(AcceleratorHandle accel) {
  hAccelCurrent = accel;
  return 1;
}

// Puts the frame's own menu and accelerators back once no child is active; while another child is
// active, the current ones stay. After exitApplication has cleared app nothing happens, so the bar
// is not rebuilt during shutdown.
void MDI::notifyMDIChildDestruction(WindowHandle) {
  if (!app || !IsWindow(hwndClient) || getActiveMDIChild()) return;
  setMDIMenu(hMenuFrame, info.windowMenuItemId);
  setMDIAccel(hAccelFrame);
}

int MDI::registerModeless(WindowHandle dialog) { return dialog ? modeless.add(dialog) : 0; }

int MDI::unregisterModeless(WindowHandle dialog) { return dialog ? modeless.remove(dialog) : 0; }

// Only the outermost pair touches the dialogs. For off, off, on, on the counter goes 1, 2, 1, 0:
// the first call disables them and the last enables them again.
void MDI::setModelessDispatch(int on) {
  if (!on) {
    if (++modelessOff != 1) return;
    // Holds the dialogs found disabled at the first off, so that the last on can pass them over.
    keptDisabled.init();
    for (int i = 0; i < modeless.nItem(); ++i) {
      WindowHandle dialog = modeless[i];
      if (!IsWindow(dialog)) continue;
      if (!dialog->isEnabled()) {
        keptDisabled.add(dialog);
      } else {
        dialog->setEnabled(false);
      }
    }
    return;
  }
  // The test for zero comes first, so an on without an earlier off is ignored and cannot push the
  // counter below zero.
  if (modelessOff == 0 || --modelessOff != 0) return;
  for (int i = 0; i < modeless.nItem(); ++i) {
    WindowHandle dialog = modeless[i];
    if (IsWindow(dialog) && !keptDisabled.isInSet(dialog)) dialog->setEnabled(true);
  }
  keptDisabled.init();
}

// The first entry with the pressed key wins. The 1 packed next to the command marks an accelerator
// as its source, where the menu entries of the client code send 0. While frozen, the key is
// reported as not taken and goes on to its widget.
int MDI::translateAccelerator(WindowHandle frame, AcceleratorHandle accel, MSG* msg) {
  if (accelFrozen || !accel || !msg) return 0;
  const QKeySequence pressed(msg->key);
  for (const ResourceModule::Accelerator& entry : *accel) {
    if (entry.key == pressed) {
      SendMessage(frame, WM_COMMAND, MakeCommand(entry.command, 1), 0);
      return 1;
    }
  }
  return 0;
}

// Sends nothing on. A 1 only says that the key belongs to a registered dialog or a widget inside
// it, and filterKeyMessage then tries the MDI keys and accelerators for it as well.
int MDI::dispatchModeless(MSG& msg) {
  // A registered dialog takes its own keys: Qt hands them to it as they are.
  for (int i = 0; i < modeless.nItem(); ++i) {
    if (IsWindow(modeless[i]) && Within(msg.hwnd, modeless[i])) return 1;
  }
  return 0;
}

bool MDI::filterKeyMessage(MSG& msg) {
  if (!IsWindow(hwndFrame)) return false;
  // Within climbs through parent widgets across window borders, so a dialog whose parent is the
  // frame already counts as ours. The registered set matters for dialogs outside that chain.
  const bool ours = Within(msg.hwnd, hwndFrame);
  if (!ours && !dispatchModeless(msg)) return false;
  // The MDI keys: Ctrl+F4 closes the active child, Ctrl+F6 moves to the next.
  const WindowHandle active = getActiveMDIChild();
  // The modifiers must match exactly: Ctrl+Shift+F4 goes on to the accelerators, and so does
  // Ctrl+F4 when no child is active.
  if (active && msg.key.keyboardModifiers() == Qt::ControlModifier) {
    if (msg.key.key() == Qt::Key_F4) {
      SendMessage(active, WM_CLOSE, 0, 0);
      return true;
    }
    if (msg.key.key() == Qt::Key_F6) {
      // The cast cannot give null here: an active child is only reported when the client is a
      // QMdiArea.
      qobject_cast<QMdiArea*>(hwndClient)->activateNextSubWindow();
      return true;
    }
  }
  if (hAccelCurrent && translateAccelerator(hwndFrame, hAccelCurrent, &msg)) return true;
  return false;
}

int MDI::createFramePane(WindowHandle) {
  if (!hwndPane) return 0;
  hwndPane->hide();
  if (modeless.isInSet(hwndPane) || registerModeless(hwndPane)) return 1;
  // An unregistered pane is given up. Its deletion waits for the event loop, so the pointer is
  // cleared at once to keep WM_SIZE from using it.
  hwndPane->deleteLater();
  hwndPane = nullptr;
  return 0;
}

// Static because a window class holds a plain function pointer. Messages that come when no MDI
// object exists get the default handling.
long MDI::WinFrameWndProc(WindowHandle window, unsigned msg, unsigned wParam, long lParam) {
  QuomMess mess(window, msg, wParam, lParam, 0);
  return theMDI ? theMDI->frameWndProc(mess) : DefWindowProc(window, msg, wParam, lParam);
}

long MDI::DefFrameProc(WindowHandle frame, WindowHandle client, unsigned msg, unsigned wParam, long lParam) {
  switch (msg) {
    case WM_COMMAND:
      MdiActivateEntry(client, wParam & 0xFFFFu);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command are used by Windows itself and must be masked off
      // before comparing.
      switch (wParam & 0xFFF0u) {
        case SC_MINIMIZE:
          frame->showMinimized();
          return 0;
        case SC_MAXIMIZE:
          frame->showMaximized();
          return 0;
        case SC_RESTORE:
          frame->showNormal();
          return 0;
        case SC_CLOSE:
          SendMessage(frame, WM_CLOSE, 0, 0);
          return 0;
        default:
          return 0;
      }
    default:
      return DefWindowProc(frame, msg, wParam, lParam);
  }
}

long MDI::frameWndProc(QuomMess& mess) {
  const WindowHandle frame = mess.hwnd;
  const WindowHandle active = IsWindow(hwndClient) ? getActiveMDIChild() : nullptr;
  const auto byDefault = [&] { return DefFrameProc(frame, hwndClient, mess.message, mess.wParam, mess.lParam); };
  switch (mess.message) {
    case WM_CREATE: {
      QMenu* currentMenu = hMenuCurrent;
      QMenu* firstSubmenu = nullptr;
      if (currentMenu && !currentMenu->actions().isEmpty()) firstSubmenu = currentMenu->actions().first()->menu();
      ClientCreateStruct client{firstSubmenu, info.firstChildId};
      // MdiClientProc copies the first child id during this call, so the structure may be a local.
      hwndClient = CreateWindowEx(0, "MDIClient", "", kClientStyle, 0, 0, 0, 0, frame, nullptr, hInstance, &client);
      return 0;
    }
    case WM_DESTROY:
      // endSession may already have run exitInstance; app is then null and only the loop is ended.
      exitApplication();
      if (InRun) QApplication::exit(0);
      return 0;
    case WM_MOVE:
      if (app) app->frameMoved(0);
      return byDefault();
    case WM_SIZE: {
      auto* main = qobject_cast<QMainWindow*>(frame);
      if (!main || !IsWindow(hwndClient)) return 0;
      QRect area = main->centralWidget()->rect();
      // A visible pane takes the top strip: with a pane 30 pixels high in an area of 600, the
      // client starts at 30 and is 570 high.
      if (IsWindow(hwndPane) && hwndPane->isVisible()) area.setTop(area.top() + hwndPane->height());
      hwndClient->setGeometry(area);
      return 0;
    }
    case WM_CLOSE:
      // The order matters: the application agrees, then every child, and only then does
      // WM_ENDSESSION make the end final. A refusal at either question leaves the frame open with
      // the application still running.
      if (app && app->canClose() == 1 && SendMessage(frame, WM_QUERYENDSESSION, 1, 0) != 0) {
        SendMessage(frame, WM_ENDSESSION, 1, 0);
        return byDefault();
      }
      return 0;
    case WM_QUERYENDSESSION:
      return queryEndSession(mess.wParam);
    case WM_ENDSESSION:
      endSession(mess.wParam);
      return 0;
    case WM_COMMAND:
      // Ids from firstChildId up are taken as entries of the window list, so the application's own
      // command ids must lie below it.
      if ((mess.wParam & 0xFFFFu) >= info.firstChildId) return byDefault();
      if (doFrameCommand(active, mess.wParam, mess.lParam) == 0 &&
          !(app && app->doCommand(active, mess.wParam, mess.lParam) != 0) && active) {
        SendMessage(active, WM_COMMAND, mess.wParam, mess.lParam);
      }
      return 0;
    case WM_SYSCOMMAND: {
      frame->setFocus();
      // The application hears of a minimize before it happens, and of the other system commands
      // after they have been carried out.
      const bool minimize = (mess.wParam & 0xFFF0u) == SC_MINIMIZE;
      if (!minimize) byDefault();
      // Tested only now because SC_CLOSE can run the whole shutdown inside byDefault and clear
      // app.
      if (app) app->doSysCommand(frame, mess.wParam, mess.lParam);
      if (minimize) byDefault();
      return 0;
    }
    default:
      if (mess.message >= kFirstDdeMessage && mess.message <= kLastDdeMessage) {
        // The application may decline by returning 0; the message then goes to the active child,
        // or to the default handling if there is none.
        if (app && app->doDDE(active, mess.message, mess.wParam, mess.lParam) != 0) return 0;
        return active ? SendMessage(active, mess.message, mess.wParam, mess.lParam) : byDefault();
      }
      return byDefault();
  }
}

long MDI::queryEndSession(unsigned wParam) {
  const std::vector<WindowHandle> children = MdiChildren(hwndClient);
  long answer = 1;
  for (std::size_t i = 0; i < children.size(); ++i) {
    answer = SendMessage(children[i], WM_QUERYENDSESSION, wParam, 0);
    if (answer == 0) {
      // Children that had agreed are told that the session goes on. If the third of three refuses,
      // the first two get WM_ENDSESSION with 0 and the third gets nothing. Without children the
      // answer stays 1.
      for (std::size_t k = 0; k < i; ++k) SendMessage(children[k], WM_ENDSESSION, 0, 0);
      break;
    }
  }
  return answer;
}

void MDI::endSession(unsigned wParam) {
  for (WindowHandle child : MdiChildren(hwndClient)) SendMessage(child, WM_ENDSESSION, wParam, 0);
  // Zero means the end was called off, so the application keeps running.
  if (wParam) exitApplication();
}

void MDI::exitApplication() {
  if (!app) return;
  app->exitInstance();
  // Cleared after the call, so messages sent while exitInstance runs still find the application,
  // and a later call does nothing. The object itself is not deleted here.
  app = nullptr;
}

// Returns 1 for each command it knows, even when there is no child to act on, so such a command
// never travels on to the application or the child.
int MDI::doFrameCommand(WindowHandle activeChild, unsigned wParam, long) {
  const unsigned command = wParam & 0xFFFFu;
  auto* child = qobject_cast<QMdiSubWindow*>(activeChild);
  switch (command) {
    case kExit:
      SendMessage(hwndFrame, WM_CLOSE, 0, 0);
      return 1;
    case kCloseChild:
    case SC_CLOSE:
    case SC_DEFAULT:
      if (child) {
        child->showNormal();
        // The child can answer 0 to stay open; it has been restored to normal size by then.
        if (SendMessage(child, WM_QUERYENDSESSION, command, 0) != 0) destroyMDIChild(child);
      }
      return 1;
    case kTileVertically:
    case kTileHorizontally:
      MdiTile(hwndClient);
      return 1;
    case kCascade:
      MdiCascade(hwndClient);
      return 1;
    case kArrangeIcons:
      MdiArrangeIcons(hwndClient);
      return 1;
    case SC_MINIMIZE:
      if (child) child->showMinimized();
      return 1;
    case SC_MAXIMIZE:
      if (child) child->showMaximized();
      return 1;
    case SC_RESTORE:
      if (child) child->showNormal();
      return 1;
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW: {
      const std::vector<WindowHandle> children = MdiChildren(hwndClient);
      // The list runs from the topmost window down and does not wrap: at either end the command is
      // taken but nothing changes. A null active child is not found and ends here.
      const auto at = std::find(children.begin(), children.end(), activeChild);
      if (at == children.end()) return 1;
      if (command == SC_NEXTWINDOW && at + 1 != children.end()) (*(at + 1))->showNormal();
      if (command == SC_PREVWINDOW && at != children.begin()) (*(at - 1))->showNormal();
      return 1;
    }
    default:
      return 0;
  }
}

void MDI::tileVertically(WindowHandle client) {
  auto* area = qobject_cast<QMdiArea*>(client);
  if (!area) return;
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Icons are lined up first, so that the positions read below are their final ones.
  MdiArrangeIcons(client);
  std::vector<QWidget*> windows;
  int iconTop = -1;
  for (WindowHandle child : MdiChildren(client)) {
    if (child->isMinimized()) {
      iconTop = std::max(iconTop, child->y());
    } else {
      windows.push_back(child);
    }
  }
  if (windows.empty()) return;
  QRect rect = area->viewport()->rect();
  // Rows end just above the icons: with icons at 570, the usable height is 570.
  if (iconTop >= 0) rect.setBottom(iconTop - 1);
  if (QMdiSubWindow* active = area->activeSubWindow(); active && active->isMaximized()) active->showNormal();
  const int count = static_cast<int>(windows.size());
  const int caption = std::max(1, area->style()->pixelMetric(QStyle::PM_TitleBarHeight));
  // A row is at least five captions high where possible. With a height of 570, a caption of 24 and
  // 6 windows, 570 / 120 gives 4 rows. Keeping rows between 1 and count leaves at least one window
  // per row, so the width division below never divides by zero.
  const int rows = std::clamp(rect.height() / (5 * caption), 1, count);
  const int rowHeight = rect.height() / rows;
  std::size_t next = 0;
  for (int row = 0; row < rows; ++row) {
    // The last rows take one extra window each. For 6 windows in 4 rows the remainder is 2, and
    // the rows get 1, 1, 2 and 2.
    const int inRow = count / rows + ((count % rows) > rows - (row + 1) ? 1 : 0);
    const int width = rect.width() / inRow;
    for (int column = 0; column < inRow; ++column) {
      windows[next++]->setGeometry(column * width, row * rowHeight, width, rowHeight);
    }
  }
}

}  // namespace vessomir
