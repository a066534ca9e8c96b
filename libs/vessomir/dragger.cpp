/*
 * Keeps a rubber-band shape in step with the mouse. Anchoring sets the start, and each drag
 * constrains the new point, removes the shape at the old point and draws it at the new one. The
 * visible flag and the two stored points tell drag and erase what has to be removed.
 */
#include "libs/vessomir/dragger.h"

#include <cstdlib>

namespace vessomir {

Dragger::Dragger(int ortho, CursorHandle c, int cursorPos)
    : flags((ortho ? kOrtho : 0) | (cursorPos ? kCursorPos : 0)), cursor(c) {}

Dragger::~Dragger() = default;

void Dragger::setOrthoOrigin(const POINT& p) { orthoOrigin = p; }

POINT Dragger::getOrthoOrigin() { return orthoOrigin; }

void Dragger::setMode(int ortho) { flags = ortho ? (flags | kOrtho) : (flags & ~kOrtho); }

int Dragger::isModeOrtho() const { return flags & kOrtho; }

void Dragger::setCursorPosMode(int on) { flags = on ? (flags | kCursorPos) : (flags & ~kCursorPos); }

int Dragger::isVisible() const { return flags & kVisible; }

void Dragger::getPoints(POINT& a, POINT& b) {
  a = anchorPoint;
  b = dragPoint;
}

void Dragger::erase(HDC dc) {
  if (flags & kVisible) drawInvisible(dc, anchorPoint, dragPoint);
  flags &= ~kVisible;
}

void Dragger::anchor(const POINT& p, HDC dc) {
  setOrthoOrigin(p);
  anchorOnly(p, dc);
}

void Dragger::anchorOnly(const POINT& p, HDC dc) {
  // Removal redraws the shape from the stored anchor, so it must happen before the anchor changes.
  if ((flags & kVisible) && dc) erase(dc);
  anchorPoint = p;
  if (!dc) {
    dragPoint = anchorPoint;
  } else {
    drag(dc, p);
  }
}

void Dragger::anchorPreset(const POINT& p, HDC dc) {
  if ((flags & kVisible) && dc) erase(dc);
  if (!dc) {
    // Without a context p is not used: the dragged point starts at the preset anchor.
    dragPoint = anchorPoint;
    modifyDraggedPoint(dragPoint);
  } else {
    drag(dc, p);
  }
}

void Dragger::drag(HDC dc, POINT p) {
  modifyDraggedPoint(p);
  if (dc && cursor) SetCursor(cursor);
  // Compared after the constraint, so a mouse move that leaves the constrained point unchanged
  // draws nothing.
  if ((flags & kVisible) && p == dragPoint) return;
  if (flags & kVisible) drawInvisible(dc, anchorPoint, dragPoint);
  drawVisible(dc, anchorPoint, p);
  flags |= kVisible;
  dragPoint = p;
}

void Dragger::modifyDraggedPoint(POINT& p) {
  // Leaving here also skips the cursor placement below.
  if (!(flags & kOrtho)) return;
  const int dx = std::abs(p.x - orthoOrigin.x);
  const int dy = std::abs(p.y - orthoOrigin.y);
  // With the origin at (10, 10), p (30, 15) gives dx 20 and dy 5, so p becomes (30, 10).
  if (dx >= dy) {
    p.y = orthoOrigin.y;
  } else {
    p.x = orthoOrigin.x;
  }
  WindowHandle captured = GetCapture();
  if ((flags & kCursorPos) && captured) {
    POINT screen = p;
    ClientToScreen(captured, &screen);
    SetCursorPos(screen.x, screen.y);
  }
}

}  // namespace vessomir
