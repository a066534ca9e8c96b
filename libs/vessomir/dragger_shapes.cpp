/*
 * Supplies the drawing and the point rules for the shapes that the base class drags. A shape that
 * draws removes itself by drawing again with the inverting pen, so both calls must see the same
 * points and dimensions. Where a shape has setDims, call it before anchor and not while the shape
 * is visible.
 */
#include "libs/vessomir/dragger_shapes.h"

#include <cmath>

namespace vessomir {

VoidDragger::VoidDragger(CursorHandle cursor) : Dragger(0, cursor, 0) {}

RectDragger::RectDragger(CursorHandle cursor) : Dragger(0, cursor, 0) {}

// Passes 0 on whatever the caller asks, so the free corner can move in both directions.
void RectDragger::setMode(int) { Dragger::setMode(0); }

void RectDragger::setCursorPosMode(int) {}

int RectDragger::getMode() const { return 0; }

void RectDragger::drawVisible(HDC dc, const POINT& a, const POINT& b) {
  drawInverting(dc, [&] { Rectangle(dc, a.x, a.y, b.x, b.y); });
}

void RectDragger::drawInvisible(HDC dc, const POINT& a, const POINT& b) { drawVisible(dc, a, b); }

VectDragger::VectDragger(int ortho, CursorHandle cursor, int cursorPos) : Dragger(ortho, cursor, cursorPos) {}

void VectDragger::drawVisible(HDC dc, const POINT& a, const POINT& b) {
  drawInverting(dc, [&] {
    MoveToEx(dc, a.x, a.y, nullptr);
    LineTo(dc, b.x, b.y);
  });
}

void VectDragger::drawInvisible(HDC dc, const POINT& a, const POINT& b) { drawVisible(dc, a, b); }

void VectIniDragger::setDims(POINT start) {
  // Origin and anchor coincide so that orthogonal mode lines the point up with the segment's
  // start.
  setOrthoOrigin(start);
  anchorPoint = start;
}

void VectIniDragger::anchor(const POINT& p, HDC dc) { anchorPreset(p, dc); }

void TriangleIniDragger::setDims(POINT start, POINT corner) {
  VectIniDragger::setDims(start);
  third = corner;
}

// The inherited drawInvisible calls this virtual method, so removal covers both sides without an
// override of its own.
void TriangleIniDragger::drawVisible(HDC dc, const POINT& a, const POINT& b) {
  drawInverting(dc, [&] {
    MoveToEx(dc, a.x, a.y, nullptr);
    LineTo(dc, b.x, b.y);
    LineTo(dc, third.x, third.y);
  });
}

StickDragger::StickDragger(int ortho, CursorHandle cursor, int cursorPos) : Dragger(ortho, cursor, cursorPos) {}

void StickDragger::setDims(POINT origin, POINT offset) {
  stick = offset;
  setOrthoOrigin(origin);
}

// The base's anchor would move the ortho origin to p; this keeps the one from setDims.
void StickDragger::anchor(const POINT& p, HDC dc) { anchorOnly(p, dc); }

void StickDragger::drawVisible(HDC dc, const POINT&, const POINT& b) {
  drawInverting(dc, [&] {
    MoveToEx(dc, b.x, b.y, nullptr);
    // With b (50, 40) and stick (10, -5) the line ends at (60, 35).
    LineTo(dc, b.x + stick.x, b.y + stick.y);
  });
}

void StickDragger::drawInvisible(HDC dc, const POINT& a, const POINT& b) { drawVisible(dc, a, b); }

ThetaDragger::ThetaDragger(int ortho, CursorHandle cursor) : Dragger(ortho, cursor, 0) {}

void ThetaDragger::setDims(POINT c, int radiusX, int radiusY) {
  centre = c;
  rx = radiusX;
  ry = radiusY;
  setOrthoOrigin(c);
}

void ThetaDragger::anchor(const POINT& p, HDC dc) { anchorOnly(p, dc); }

// The base would place the cursor before the point is moved onto the ellipse, so the mode stays
// off.
void ThetaDragger::setCursorPosMode(int) {}

void ThetaDragger::modifyDraggedPoint(POINT& p) {
  Dragger::modifyDraggedPoint(p);
  const int dx = p.x - centre.x;
  const int dy = p.y - centre.y;
  // The centre gives no direction and a zero length to divide by, so the point stays there.
  if (dx == 0 && dy == 0) return;
  // The radius length is kept in single precision.
  const float length = static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
  // With centre (100, 100), rx 50, ry 30 and p (130, 140) the length is 50, and the point becomes
  // (130, 76).
  p.x = static_cast<int>(centre.x + rx * dx / static_cast<double>(length));
  p.y = static_cast<int>(centre.y - ry * dy / static_cast<double>(length));
}

void ThetaDragger::drawVisible(HDC dc, const POINT&, const POINT& b) {
  drawInverting(dc, [&] {
    Ellipse(dc, centre.x - rx, centre.y + ry, centre.x + rx, centre.y - ry);
    MoveToEx(dc, centre.x, centre.y, nullptr);
    LineTo(dc, b.x, b.y);
  });
}

void ThetaDragger::drawInvisible(HDC dc, const POINT& a, const POINT& b) { drawVisible(dc, a, b); }

void ThetaIniDragger::setDims(POINT c, int radiusX, int radiusY, POINT start) {
  ThetaDragger::setDims(c, radiusX, radiusY);
  // Stored as given; without a context, anchor copies it to the dragged point and moves only that
  // copy onto the ellipse.
  anchorPoint = start;
}

void ThetaIniDragger::anchor(const POINT& p, HDC dc) { anchorPreset(p, dc); }

}  // namespace vessomir
