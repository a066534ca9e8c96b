#pragma once
// A window object that lives as an MDI child of the application's frame: it
// is created and destroyed through the frame, and its end gives the frame
// the chance to put its own menu back.

#include "libs/vessomir/window_object.h"

namespace vessomir {

class MDIWindowObject : public WindowObject {
 public:
  MDIWindowObject() = default;
  MDIWindowObject(const MDIWindowObject& other) = default;
  MDIWindowObject& operator=(const MDIWindowObject& other) = default;
  // Tells the frame the child has gone.
  ~MDIWindowObject() override;

  void destroy() override;
  using WindowObject::create;
  virtual void create(const char* className, const char* title, unsigned style, int x, int y, int width, int height,
                      long lParam);

  WindowHandle getFrame() const;
  WindowHandle getClient() const;
};

}  // namespace vessomir
