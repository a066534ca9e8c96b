/*
 * Passes the creation, destruction and end of an MDI child on to the frame object in
 * MDIApplication::pmdi, and asks it for its window handles; without that object nothing is made or
 * destroyed and the handles are null.
 */
#include "libs/vessomir/mdi_window_object.h"

#include "libs/vessomir/mdi.h"

namespace vessomir {

MDIWindowObject::~MDIWindowObject() {
  if (hwnd && MDIApplication::pmdi) MDIApplication::pmdi->notifyMDIChildDestruction(hwnd);
}

void MDIWindowObject::destroy() {
  if (MDIApplication::pmdi) MDIApplication::pmdi->destroyMDIChild(hwnd);
}

void MDIWindowObject::create(const char* className, const char* title, unsigned style, int x, int y, int width,
                             int height, long lParam) {
  pWindowCreation = this;
  if (MDIApplication::pmdi) {
    // Position and size are narrowed to short, so a value outside -32768 to 32767 does not arrive
    // as given.
    MDIApplication::pmdi->createMDIChild(className, title, style, static_cast<short>(x), static_cast<short>(y),
                                         static_cast<short>(width), static_cast<short>(height), lParam);
  }
}

WindowHandle MDIWindowObject::getFrame() const {
  return MDIApplication::pmdi ? MDIApplication::pmdi->getFrame() : nullptr;
}

WindowHandle MDIWindowObject::getClient() const {
  return MDIApplication::pmdi ? MDIApplication::pmdi->getClient() : nullptr;
}

}  // namespace vessomir
