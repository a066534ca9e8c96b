#pragma once
// One window message as the toolbox hands it to its clients.

#include "libs/vessomir/window_handle.h"

namespace vessomir {

struct QuomMess {
  QuomMess() = default;
  QuomMess(WindowHandle window, unsigned msg, unsigned w, long l, int done)
      : hwnd(window), message(msg), wParam(w), lParam(l), handled(done) {}

  WindowHandle hwnd = nullptr;
  unsigned message = 0;
  unsigned wParam = 0;
  long lParam = 0;
  int handled = 0;  // set by a client that consumed the message
};

}  // namespace vessomir
