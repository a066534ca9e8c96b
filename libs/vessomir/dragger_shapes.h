#pragma once
// The shapes of the rubber band.

#include "libs/vessomir/dragger.h"

namespace vessomir {

// Follows the mouse without drawing.
class VoidDragger : public Dragger {
 public:
  explicit VoidDragger(CursorHandle cursor = nullptr);

 protected:
  void drawVisible(HDC, const POINT&, const POINT&) override {}
  void drawInvisible(HDC, const POINT&, const POINT&) override {}
};

// An unfilled rectangle between the two points; never orthogonal.
class RectDragger : public Dragger {
 public:
  explicit RectDragger(CursorHandle cursor = nullptr);
  void setMode(int ortho) override;
  void setCursorPosMode(int on) override;
  virtual int getMode() const;

 protected:
  void drawVisible(HDC dc, const POINT& a, const POINT& b) override;
  void drawInvisible(HDC dc, const POINT& a, const POINT& b) override;
};

// The segment from the anchor to the dragged point.
class VectDragger : public Dragger {
 public:
  explicit VectDragger(int ortho = 0, CursorHandle cursor = nullptr, int cursorPos = 0);

 protected:
  void drawVisible(HDC dc, const POINT& a, const POINT& b) override;
  void drawInvisible(HDC dc, const POINT& a, const POINT& b) override;
};

// A segment from a start that setDims presets.
class VectIniDragger : public VectDragger {
 public:
  using VectDragger::VectDragger;
  void setDims(POINT start);
  void anchor(const POINT& p, HDC dc) override;
};

// Two sides of a triangle: anchor, dragged point, fixed third corner.
class TriangleIniDragger : public VectIniDragger {
 public:
  using VectIniDragger::VectIniDragger;
  void setDims(POINT start, POINT third);

 protected:
  void drawVisible(HDC dc, const POINT& a, const POINT& b) override;

  POINT third;
};

// A stick of fixed offset carried by the dragged point; the anchor is not drawn.
class StickDragger : public Dragger {
 public:
  explicit StickDragger(int ortho = 0, CursorHandle cursor = nullptr, int cursorPos = 0);
  void setDims(POINT origin, POINT stick);
  void anchor(const POINT& p, HDC dc) override;

 protected:
  void drawVisible(HDC dc, const POINT& a, const POINT& b) override;
  void drawInvisible(HDC dc, const POINT& a, const POINT& b) override;

  POINT stick;
};

// An ellipse round a centre with the radius to the dragged point, which
// stays on the ellipse: its x side follows the mouse, its y side is
// mirrored through the centre's row.
class ThetaDragger : public Dragger {
 public:
  explicit ThetaDragger(int ortho = 0, CursorHandle cursor = nullptr);
  void setDims(POINT centre, int rx, int ry);
  void anchor(const POINT& p, HDC dc) override;
  void setCursorPosMode(int on) override;

 protected:
  void modifyDraggedPoint(POINT& p) override;
  void drawVisible(HDC dc, const POINT& a, const POINT& b) override;
  void drawInvisible(HDC dc, const POINT& a, const POINT& b) override;

  POINT centre;
  int rx = 0;
  int ry = 0;
};

// The ellipse dragger with a start that setDims presets.
class ThetaIniDragger : public ThetaDragger {
 public:
  using ThetaDragger::ThetaDragger;
  void setDims(POINT centre, int rx, int ry, POINT start);
  void anchor(const POINT& p, HDC dc) override;
};

}  // namespace vessomir
