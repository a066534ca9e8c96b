#pragma once
// Turns the window messages of one mouse button into the anchor, drag and
// release steps of a Dragger, with the mouse captured during the drag, an
// optional orthogonal constraint and cancellation (IDCANCEL, or the other
// button pressed during the drag). All messages of one drag must reach the
// same object in order.

#include <cstdint>

#include "libs/vessomir/dragger.h"
#include "libs/vessomir/quom_mess.h"

namespace vessomir {

class MouseDragger {
 public:
  enum State { MD_IDLE = 0, MD_DRAGGING = 1, MD_DONE = 2, MD_CANCELLED = 3 };
  enum AnchorEvent { MD_ON_PRESS = 0, MD_ON_DOUBLECLICK = 1 };
  enum Button { MD_LEFT = 0, MD_RIGHT = 1 };
  enum DragMode { MD_ORTHO = 1, MD_ORTHO_SHIFT = 2, MD_CURSORPOS = 8 };

  struct ParametricButton {
    int button = MD_LEFT;
    std::uint16_t anchorMessage = 0;
    std::uint16_t downMessage = 0;
    std::uint16_t upMessage = 0;
    std::uint16_t doubleClickMessage = 0;
    std::uint16_t otherDownMessage = 0;
    std::uint16_t otherUpMessage = 0;
    std::uint16_t otherDoubleClickMessage = 0;
    std::uint16_t keyFlag = 0;
    std::uint16_t otherKeyFlag = 0;
  };

  // Drives `d` (not owned) with the left button's press, orthogonal while
  // Shift is held at the anchor.
  explicit MouseDragger(Dragger& d);
  MouseDragger(const MouseDragger&) = default;
  MouseDragger& operator=(const MouseDragger&) = default;
  virtual ~MouseDragger();

  void setAnchorEvent(AnchorEvent e, Button b, DragMode m);
  void getAnchorEvent(AnchorEvent& e, Button& b, DragMode& m) const;
  // Feeds one message; a and b receive the dragger's points after every step that moved them.
  State drag(QuomMess& msg, POINT& a, POINT& b);
  State getState() { return state; }
  // Shows submenu 0 of the host's menu "M_WTAGOBJECT" at client point p of
  // the window; the chosen command reaches the window as WM_COMMAND.
  void handlePopupMenu(WindowHandle hwnd, POINT p);

 protected:
  // 0 for an unknown button, leaving pb as it was.
  int setParametricButton(Button b, AnchorEvent e, ParametricButton& pb);

 private:
  Dragger* dragger;
  State state = MD_IDLE;
  int dragMode = MD_ORTHO_SHIFT;
  ParametricButton button;
  WindowHandle captureWindow = nullptr;
};

constexpr MouseDragger::DragMode operator|(MouseDragger::DragMode a, MouseDragger::DragMode b) {
  return static_cast<MouseDragger::DragMode>(static_cast<int>(a) | static_cast<int>(b));
}

}  // namespace vessomir
