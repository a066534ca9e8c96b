#include "libs/vessomir/window_handle.h"

#include <QApplication>
#include <QWidget>

namespace vessomir {

namespace {
constexpr const char* kDestroyedProperty = "vessomirWindowDestroyed";
}

bool IsWindow(WindowHandle handle) {
  // Looked up among the live widgets, so a stale pointer is never dereferenced.
  return handle && qApp && QApplication::allWidgets().contains(handle) && !handle->property(kDestroyedProperty).toBool();
}

void MarkWindowDestroyed(QWidget* window) {
  if (window) window->setProperty(kDestroyedProperty, true);
}

bool ForgetDeadWindow(WindowHandle& handle) {
  if (IsWindow(handle)) return true;
  handle = nullptr;
  return false;
}

}  // namespace vessomir
