#pragma once
// The MDI client of the frame: a QMdiArea whose subwindows are the MDI child
// windows. The frame works it through these calls, the client's answers to
// the MDI messages.

#include "libs/vessomir/window_classes.h"

namespace vessomir {

constexpr unsigned WM_MDICREATE = 0x0220;
constexpr unsigned WM_MDIDESTROY = 0x0221;
constexpr unsigned WM_MDIGETACTIVE = 0x0229;
constexpr unsigned WM_MDISETMENU = 0x0230;
constexpr unsigned SC_MINIMIZE = 0xF020;
constexpr unsigned SC_MAXIMIZE = 0xF030;
constexpr unsigned SC_NEXTWINDOW = 0xF040;
constexpr unsigned SC_PREVWINDOW = 0xF050;
constexpr unsigned SC_CLOSE = 0xF060;
constexpr unsigned SC_RESTORE = 0xF120;
constexpr unsigned SC_DEFAULT = 0xF160;

struct ClientCreateStruct {
  MenuHandle windowMenu;
  unsigned firstChildId;
};

struct MdiCreateStruct {
  const char* className;
  const char* title;
  const ResourceModule* owner;
  int x, y, cx, cy;
  unsigned style;
  long lParam;
};

// Registers "MDIClient" once.
void RegisterMdiClientClass();

WindowHandle MdiCreateChild(WindowHandle client, const MdiCreateStruct& create);
void MdiDestroyChild(WindowHandle client, WindowHandle child);
// Null when no child is active.
WindowHandle MdiActiveChild(WindowHandle client);
// The children without owner, topmost first.
std::vector<WindowHandle> MdiChildren(WindowHandle client);
// The frame's menu bar shows `menu`'s entries.
void MdiSetMenu(WindowHandle client, MenuHandle menu, MenuHandle windowMenu);
void MdiTile(WindowHandle client);
void MdiCascade(WindowHandle client);
void MdiArrangeIcons(WindowHandle client);
void MdiActivateEntry(WindowHandle client, unsigned commandId);

}  // namespace vessomir
