#pragma once
// Win32 message-box style bits and results the toolbox reports in, and the one
// way it shows a box: through the platform message seam, owned by a window
// that is forgotten first when it no longer exists.

#include <string>

#include "libs/vessomir/window_handle.h"

namespace vessomir {

constexpr unsigned short MB_OK = 0x0000;
constexpr unsigned short MB_OKCANCEL = 0x0001;
constexpr unsigned short MB_YESNO = 0x0004;
constexpr unsigned short MB_ICONHAND = 0x0010;
constexpr unsigned short MB_ICONQUESTION = 0x0020;
constexpr unsigned short MB_ICONEXCLAMATION = 0x0030;
constexpr unsigned short MB_ICONINFORMATION = 0x0040;
constexpr unsigned MB_TASKMODAL = 0x2000;
constexpr unsigned MB_SETFOREGROUND = 0x00010000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows `text` under `caption` with the style word `style`; returns the button
// that closed the box. A stale `owner` is set to null before the box is shown.
int ShowOwnedMessageBox(WindowHandle& owner, const std::string& text, const std::string& caption, unsigned style);

}  // namespace vessomir
