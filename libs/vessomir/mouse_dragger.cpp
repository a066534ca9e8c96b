/*
 * Runs a drag as a small state machine over window messages. The anchor message captures the mouse
 * and anchors the dragger, moves drag it, and the button's release or a cancel erases it and lets
 * the capture go. The message numbers to compare with are worked out when the button is chosen, so
 * the drag step has no left and right cases. Done and cancelled last for one call: the next
 * message first turns them back into idle.
 */
#include "libs/vessomir/mouse_dragger.h"

#include <QMenu>

#include "libs/vessomir/window_messages.h"
#include "libs/vessomir/window_object.h"

namespace vessomir {
namespace {

constexpr unsigned kCancelCommand = 2;  // IDCANCEL

// Runs `use` with a context of the window, released afterwards.
template <typename Use>
void WithDC(WindowHandle window, Use use) {
  HDC dc = GetDC(window);
  use(dc);
  ReleaseDC(window, dc);
}

POINT PointOf(long lParam) { return {LowWord(lParam), HighWord(lParam)}; }

}  // namespace

MouseDragger::MouseDragger(Dragger& d) : dragger(&d) { setParametricButton(MD_LEFT, MD_ON_PRESS, button); }

MouseDragger::~MouseDragger() = default;

int MouseDragger::setParametricButton(Button b, AnchorEvent e, ParametricButton& pb) {
  if (b != MD_LEFT && b != MD_RIGHT) return 0;
  const bool left = b == MD_LEFT;
  const unsigned own = left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
  const unsigned other = left ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
  pb.button = b;
  pb.downMessage = static_cast<std::uint16_t>(own);
  // Windows numbers press, release and double-click in a row, 0x0201 to 0x0203 for the left button
  // and 0x0204 to 0x0206 for the right, so both follow from the press.
  pb.upMessage = static_cast<std::uint16_t>(own + 1);
  pb.doubleClickMessage = static_cast<std::uint16_t>(own + 2);
  pb.otherDownMessage = static_cast<std::uint16_t>(other);
  pb.otherUpMessage = static_cast<std::uint16_t>(other + 1);
  pb.otherDoubleClickMessage = static_cast<std::uint16_t>(other + 2);
  pb.keyFlag = static_cast<std::uint16_t>(left ? MK_LBUTTON : MK_RBUTTON);
  pb.otherKeyFlag = static_cast<std::uint16_t>(left ? MK_RBUTTON : MK_LBUTTON);
  pb.anchorMessage = e ? pb.doubleClickMessage : pb.downMessage;
  return 1;
}

void MouseDragger::setAnchorEvent(AnchorEvent e, Button b, DragMode m) {
  setParametricButton(b, e, button);
  // The mode is split: the cursor bit lives in the dragger, the rest in dragMode. Mode 10 passes 8
  // on and keeps 2; getAnchorEvent joins the two again.
  dragger->setCursorPosMode(m & MD_CURSORPOS);
  dragMode = m & ~MD_CURSORPOS;
}

void MouseDragger::getAnchorEvent(AnchorEvent& e, Button& b, DragMode& m) const {
  b = static_cast<Button>(button.button);
  if (button.anchorMessage == WM_LBUTTONDOWN || button.anchorMessage == WM_RBUTTONDOWN) e = MD_ON_PRESS;
  if (button.anchorMessage == WM_LBUTTONDBLCLK || button.anchorMessage == WM_RBUTTONDBLCLK) e = MD_ON_DOUBLECLICK;
  m = static_cast<DragMode>(dragMode | (dragger->getCursorPosMode() ? MD_CURSORPOS : 0));
}

MouseDragger::State MouseDragger::drag(QuomMess& msg, POINT& a, POINT& b) {
  if (state == MD_DONE || state == MD_CANCELLED) state = MD_IDLE;

  // The cancel command counts in every state, even idle, while the other button cancels only a
  // running drag. Capture and drawing are touched only when a drag was running.
  const bool cancels = (msg.message == WM_COMMAND && msg.wParam == kCancelCommand) ||
                       (state == MD_DRAGGING && msg.message == button.otherDownMessage);
  if (cancels) {
    if (state == MD_DRAGGING) {
      ReleaseCapture();
      WithDC(captureWindow, [&](HDC dc) { dragger->erase(dc); });
      if (msg.message != WM_COMMAND) msg.handled = 1;
    }
    captureWindow = nullptr;
    state = MD_CANCELLED;
    return state;
  }

  if (msg.message == WM_MOUSEMOVE && state == MD_DRAGGING) {
    WithDC(msg.hwnd, [&](HDC dc) { dragger->drag(dc, PointOf(msg.lParam)); });
    dragger->getPoints(a, b);
    msg.handled = 1;
  } else if (msg.message == button.anchorMessage && !(msg.wParam & button.otherKeyFlag)) {
    // The constraint is settled here, at the anchor; pressing or releasing Shift during the moves
    // does not change it.
    const bool ortho = (dragMode & MD_ORTHO) || ((dragMode & MD_ORTHO_SHIFT) && (msg.wParam & MK_SHIFT));
    dragger->setMode(ortho ? 1 : 0);
    captureWindow = msg.hwnd;
    SetCapture(captureWindow);
    WithDC(captureWindow, [&](HDC dc) { dragger->anchor(PointOf(msg.lParam), dc); });
    dragger->getPoints(a, b);
    state = MD_DRAGGING;
    msg.handled = 1;
  } else if (msg.message == button.upMessage && state == MD_DRAGGING) {
    ReleaseCapture();
    WithDC(captureWindow, [&](HDC dc) { dragger->erase(dc); });
    dragger->getPoints(a, b);
    state = MD_DONE;
    msg.handled = 1;
    // Cleared last, because the erase above still draws in this window.
    captureWindow = nullptr;
  }
  return state;
}

void MouseDragger::handlePopupMenu(WindowHandle hwnd, POINT p) {
  const ResourceModule* module = WindowObject::getInstance();
  QMenu* menu = module ? module->LoadMenu(std::string("M_WTAGOBJECT")) : nullptr;
  if (!menu) return;
  // TrackPopupMenu takes screen coordinates, so the client point is converted first.
  ClientToScreen(hwnd, &p);
  TrackPopupMenu(GetSubMenu(menu, 0), 0, p.x, p.y, hwnd);
  delete menu;
}

}  // namespace vessomir
