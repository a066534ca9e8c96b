#pragma once
// Mouse capture, the cursor and pop-up menus of the toolbox's windows, and
// the client area they measure and convert points in.

#include "libs/vessomir/device_context.h"
#include "libs/vessomir/window_classes.h"

class QCursor;

namespace vessomir {

using CursorHandle = const QCursor*;

// The part of a window its procedure draws in: a main window's central
// widget, an MDI child's content, else the window itself.
QWidget* ClientAreaOf(WindowHandle window);
// (0, 0, width, height) of the client area; 0 for no window.
int GetClientRect(WindowHandle window, RECT* rect);
int ClientToScreen(WindowHandle window, POINT* point);

// The window gets every mouse event until ReleaseCapture; the previous
// capture, if another window held it, ends.
WindowHandle SetCapture(WindowHandle window);
// Null when no live window holds the capture.
WindowHandle GetCapture();
// Also takes back the cursor SetCursor put over the program.
int ReleaseCapture();

// Shows `cursor` over the whole program until ReleaseCapture; null shows nothing new.
CursorHandle SetCursor(CursorHandle cursor);
// Moves the mouse cursor; a display server may refuse it.
int SetCursorPos(int x, int y);

// The first entry of `menu` that is a submenu at `position`; null when none.
MenuHandle GetSubMenu(MenuHandle menu, int position);
// Shows the menu at a screen point; the chosen command reaches `owner` as
// WM_COMMAND. 1 when a command was chosen.
int TrackPopupMenu(MenuHandle menu, unsigned flags, int x, int y, WindowHandle owner);

}  // namespace vessomir
