/*
 * Provides the child windows of the frame on top of QMdiArea. The client's procedure stores the
 * first child id as a property at WM_CREATE, and MdiActivateEntry reads it later to turn a command
 * id into a child. Functions that work on children check the client through Area, so a missing or
 * different window makes them do nothing or return an empty result. Menu entries become WM_COMMAND
 * messages to the frame.
 */
#include "libs/vessomir/mdi_client.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "libs/vessomir/window_messages.h"

namespace vessomir {
namespace {

constexpr const char* kFirstChildProperty = "vessomirFirstChildId";

constexpr const char* kMenuBindingName = "vessomirMenuCommands";

// Entries without data, such as separators, send nothing. Each connection uses binding as its
// context, so deleting that one object disconnects them all while the actions themselves live on
// in their menu.
void BindCommands(const QMenu* menu, QWidget* frame, QObject* binding) {
  for (QAction* entry : menu->actions()) {
    if (entry->menu()) {
      BindCommands(entry->menu(), frame, binding);
    } else if (entry->data().isValid()) {
      const unsigned id = entry->data().toUInt();
      QObject::connect(entry, &QAction::triggered, binding,
                       [frame, id] { SendMessage(frame, WM_COMMAND, MakeCommand(id, 0), 0); });
    }
  }
}

QMdiArea* Area(WindowHandle client) { return IsWindow(client) ? qobject_cast<QMdiArea*>(client) : nullptr; }

long MdiClientProc(WindowHandle client, unsigned msg, unsigned wParam, long lParam) {
  if (msg == WM_CREATE) {
    const auto* create = reinterpret_cast<const CreateStruct*>(lParam);
    if (const auto* clientCreate = static_cast<const ClientCreateStruct*>(create->createParams)) {
      client->setProperty(kFirstChildProperty, clientCreate->firstChildId);
    }
    return 0;
  }
  return DefWindowProc(client, msg, wParam, lParam);
}

}  // namespace

void RegisterMdiClientClass() {
  if (FindWindowClass("MDIClient")) return;
  WindowClass client;
  client.name = "MDIClient";
  client.procedure = &MdiClientProc;
  client.make = [](QWidget* parent) -> QWidget* {
    auto* frame = qobject_cast<QMainWindow*>(parent);
    auto* area = new QMdiArea(frame && frame->centralWidget() ? frame->centralWidget() : parent);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return area;
  };
  RegisterClass(client);
}

WindowHandle MdiCreateChild(WindowHandle client, const MdiCreateStruct& create) {
  if (!Area(client)) return nullptr;
  // Both sizes must be positive: 300 by 0 gives the default for width and height alike.
  const bool sized = create.cx > 0 && create.cy > 0;
  // The child receives the address of the caller's structure, which MDI::createMDIChild keeps on
  // its stack, so it must not be kept beyond this call.
  WindowHandle child = CreateWindowEx(0, create.className, create.title, create.style | WS_CHILD, create.x, create.y,
                                      sized ? create.cx : CW_USEDEFAULT, sized ? create.cy : CW_USEDEFAULT, client,
                                      nullptr, create.owner, const_cast<MdiCreateStruct*>(&create));
  if (auto* window = qobject_cast<QMdiSubWindow*>(child)) {
    window->show();
    Area(client)->setActiveSubWindow(window);
  }
  return child;
}

void MdiDestroyChild(WindowHandle client, WindowHandle child) {
  // A child's parent is the area's viewport, and the viewport's parent is the area, hence the two
  // steps up. Windows of another client are left alone.
  if (Area(client) && IsWindow(child) && child->parentWidget() && child->parentWidget()->parentWidget() == client) {
    DestroyWindow(child);
  }
}

WindowHandle MdiActiveChild(WindowHandle client) {
  QMdiArea* area = Area(client);
  QMdiSubWindow* active = area ? area->activeSubWindow() : nullptr;
  return IsWindow(active) ? active : nullptr;
}

std::vector<WindowHandle> MdiChildren(WindowHandle client) {
  std::vector<WindowHandle> children;
  QMdiArea* area = Area(client);
  if (!area) return children;
  for (QMdiSubWindow* child : area->subWindowList(QMdiArea::StackingOrder)) {
    if (IsWindow(child)) children.push_back(child);
  }
  // Qt lists the stack with the topmost window last; reversed, it comes first, an order the next
  // and previous commands depend on.
  std::reverse(children.begin(), children.end());
  return children;
}

void MdiSetMenu(WindowHandle client, MenuHandle menu, MenuHandle) {
  auto* frame = IsWindow(client) ? qobject_cast<QMainWindow*>(client->window()) : nullptr;
  if (!frame) return;
  QMenuBar* bar = frame->menuBar();
  // Only takes the entries off the bar; they still belong to their menu.
  bar->clear();
  // The commands of the menu shown: each entry is the frame's WM_COMMAND.
  delete frame->findChild<QObject*>(kMenuBindingName, Qt::FindDirectChildrenOnly);
  if (!menu) return;
  bar->addActions(menu->actions());
  // A fresh binding for each menu; if the old one stayed, a menu set twice would send each command
  // twice.
  auto* binding = new QObject(frame);
  binding->setObjectName(kMenuBindingName);
  BindCommands(menu, frame, binding);
}

void MdiTile(WindowHandle client) {
  if (QMdiArea* area = Area(client)) area->tileSubWindows();
}

void MdiCascade(WindowHandle client) {
  if (QMdiArea* area = Area(client)) area->cascadeSubWindows();
}

void MdiArrangeIcons(WindowHandle client) {
  QMdiArea* area = Area(client);
  if (!area) return;
  // Minimized children line up along the bottom edge.
  int x = 0;
  for (QMdiSubWindow* child : area->subWindowList(QMdiArea::CreationOrder)) {
    if (!child->isMinimized()) continue;
    // One row without wrapping: three icons 160 wide stand at 0, 160 and 320.
    child->move(x, area->viewport()->height() - child->height());
    x += child->width();
  }
}

void MdiActivateEntry(WindowHandle client, unsigned commandId) {
  QMdiArea* area = Area(client);
  if (!area) return;
  const unsigned first = client->property(kFirstChildProperty).toUInt();
  const QList<QMdiSubWindow*> children = area->subWindowList(QMdiArea::CreationOrder);
  // Children are numbered in creation order: with a first id of 1000, command 1002 gives index 2,
  // the third child. An id below the first would wrap to a huge unsigned number, so the next line
  // tests for that too.
  const unsigned index = commandId - first;
  if (commandId >= first && index < static_cast<unsigned>(children.size())) {
    QMdiSubWindow* child = children.at(static_cast<int>(index));
    if (child->isMinimized()) child->showNormal();
    area->setActiveSubWindow(child);
  }
}

}  // namespace vessomir
