#include "libs/vessomir/window_handle.h"

#include <QApplication>
#include <QWidget>

namespace vessomir {

bool IsWindow(WindowHandle handle) {
  // Looked up among the live widgets, so a stale pointer is never dereferenced.
  return handle && qApp && QApplication::allWidgets().contains(handle);
}

bool ForgetDeadWindow(WindowHandle& handle) {
  if (IsWindow(handle)) return true;
  handle = nullptr;
  return false;
}

}  // namespace vessomir
