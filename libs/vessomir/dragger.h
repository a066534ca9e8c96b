#pragma once
// Rubber-band feedback: a shape between a fixed anchor and the point under
// the mouse, drawn with an inverting pen so that drawing it again removes
// it. Points are client points of the window; a null context draws nothing.

#include "libs/vessomir/device_context.h"
#include "libs/vessomir/window_input.h"

namespace vessomir {

class Dragger {
 public:
  enum Flags : int { kVisible = 1, kOrtho = 2, kCursorPos = 4 };

  explicit Dragger(int ortho = 0, CursorHandle cursor = nullptr, int cursorPos = 0);
  Dragger(const Dragger&) = default;
  Dragger& operator=(const Dragger&) = default;
  // A shape left visible stays on the canvas; the cursor is the caller's.
  virtual ~Dragger();

  virtual void setOrthoOrigin(const POINT& p);
  virtual POINT getOrthoOrigin();
  virtual void setMode(int ortho);
  virtual int isModeOrtho() const;
  virtual void setCursorPosMode(int on);
  virtual void erase(HDC dc);
  virtual void anchor(const POINT& p, HDC dc);
  virtual void drag(HDC dc, POINT p);
  virtual int isVisible() const;
  virtual void getPoints(POINT& a, POINT& b);

  void setCursor(CursorHandle c) { cursor = c; }
  CursorHandle getCursor() const { return cursor; }
  int getCursorPosMode() const { return flags & kCursorPos; }

 protected:
  // Keeps the point horizontal or vertical from the ortho origin in
  // orthogonal mode (a tie goes horizontal), and in cursor-position mode
  // puts the mouse cursor on it while a window holds the capture.
  virtual void modifyDraggedPoint(POINT& p);
  virtual void drawVisible(HDC dc, const POINT& a, const POINT& b) = 0;
  virtual void drawInvisible(HDC dc, const POINT& a, const POINT& b) = 0;
  virtual void anchorOnly(const POINT& p, HDC dc);

  // The anchor of the shapes whose anchor setDims presets: it stays, and with
  // a context the shape is drawn from it to p at once.
  void anchorPreset(const POINT& p, HDC dc);
  // Runs `draw` with the dashed blue not-XOR pen and no brush.
  template <typename Draw>
  static void drawInverting(HDC dc, Draw draw);

  POINT orthoOrigin;
  POINT anchorPoint;
  POINT dragPoint;
  int flags = 0;
  CursorHandle cursor = nullptr;
};

template <typename Draw>
void Dragger::drawInverting(HDC dc, Draw draw) {
  if (!dc) return;
  SaveDC(dc);
  SetROP2(dc, R2_NOTXORPEN);
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  HGDIOBJ pen = CreatePen(PS_DASH, 1, RGB(0, 0, 255));
  SelectObject(dc, pen);
  draw();
  RestoreDC(dc, -1);
  DeleteObject(pen);
}

}  // namespace vessomir
