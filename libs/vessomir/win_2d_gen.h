#pragma once
// The mapping between a world rectangle (the extents, y up) and a window
// rectangle in the logical units of a device context, with navigation and
// drawing in world coordinates. How a context is obtained is left to a
// derived class. Window coordinates are logical when `logical` is non-zero,
// else device coordinates, converted through the attached context.

#include "libs/vessomir/device_context.h"
#include "libs/vessomir/vector_xy.h"

namespace vessomir {

template <typename T>
class Win2DGen {
 public:
  using V = VectorXY<T>;
  using R = RectXY<T>;

  Win2DGen();
  virtual ~Win2DGen();

  virtual HDC getHDC() const;
  virtual int setExtents(V a, V b);
  // 1 accepted, 0 refused (degenerate or below the minimum size).
  virtual int setExtents(R r);
  virtual void setAspectRatio(double r);

  virtual void toWindow(R r, RECT& out, int logical);
  virtual RECT toWindow(R r, int logical);
  virtual POINT toWindow(V p, int logical);
  virtual int xToWindow(T x, int logical);
  virtual int yToWindow(T y, int logical);
  virtual POINT lengthToWindow(V d, int logical);
  virtual int xLengthToWindow(T d, int logical);
  virtual int yLengthToWindow(T d, int logical);
  virtual void toWorld(RECT r, R& out, int logical);
  virtual R toWorld(RECT r, int logical);
  virtual V toWorld(POINT p, int logical);
  virtual T xToWorld(int x, int logical);
  virtual T yToWorld(int y, int logical);
  virtual V lengthToWorld(POINT d, int logical);
  virtual T xLengthToWorld(int d, int logical);
  virtual T yLengthToWorld(int d, int logical);

  virtual void centerOn(POINT p, int logical);
  virtual void centerOn(V p);
  virtual int zoomTo(POINT a, POINT b, int logical);
  // a the lower-left, b the upper-right corner.
  virtual int zoomTo(V a, V b);
  // Above 1 enlarges the drawing; 0 is refused.
  virtual int zoom(double factor);
  // Direction 0 up, 1 down, 2 right, 3 left; half an extent unless full.
  virtual void scroll(int direction, int full);
  // The world point under `from` comes to lie under `to`.
  virtual void pan(POINT from, POINT to, int logical);
  virtual void pan(V d);

  virtual int moveTo(T x, T y);
  virtual int moveTo(V p);
  virtual int lineTo(T x, T y);
  virtual int lineTo(V p);
  virtual int rectangle(V a, V b);
  virtual int rectangle(T x1, T y1, T x2, T y2);
  virtual int rectangle(R r);
  virtual int roundRect(R r, V corner);
  virtual int ellipse(V a, V b);
  virtual int ellipse(T x1, T y1, T x2, T y2);
  virtual int ellipse(R r);
  virtual int arc(POINT a, POINT b, POINT start, POINT end);
  virtual int polygon(const POINT* pts, int n);
  virtual int polygon(const V* pts, int n);
  virtual int polyline(const POINT* pts, int n);
  virtual int polyline(const V* pts, int n);
  virtual int reserved(int, int, int, int, int, int);
  virtual R getTextExtent(const char* s);
  virtual SIZE getTextSize(const char* s);
  virtual int getTextMetrics(TEXTMETRIC* tm);
  virtual HGDIOBJ selectObject(HGDIOBJ o);
  virtual int deleteObject(HGDIOBJ o);
  virtual int textOut(V p, const char* s);
  virtual int textOut(int x, int y, const char* s);
  virtual int drawText(const char* s, R r, unsigned format);
  virtual int drawText(const char* s, RECT* r, unsigned format);
  virtual int dpToLp(POINT* pts, int n);
  virtual int lpToDp(POINT* pts, int n);

  // Brings the scales up to date before a conversion.
  virtual void validate() = 0;
  virtual HDC getDC() = 0;
  virtual void releaseDC() = 0;
  virtual void computeScales();

  R getExtents();
  // Nested; only the outermost pair obtains and releases the context.
  void lockDC();
  void unlockDC();

  // The state, for the owner and for tests.
  const RECT& getWindowRect() const { return windowRect; }
  double getScaleX() const { return sx; }
  double getScaleY() const { return sy; }
  double getDeviceScaleX() const { return dsx; }
  double getDeviceScaleY() const { return dsy; }
  double getAspectRatio() const { return aspectRatio; }
  void setMinimumSize(double width, double height) {
    minWidth = width;
    minHeight = height;
  }

 protected:
  // The scales that fit the extents to the window rectangle, after widening
  // degenerate extents by 100 world units per side; false without a window area.
  struct Fit {
    int w = 0, h = 0;
    double cx = 0, cy = 0, dx = 0, dy = 0, sx = 0, sy = 0;
  };
  bool fitExtents(Fit& fit);
  // Device pixels per world unit: device pixels per world unit from the context's extents.
  void computeDeviceScales();
  void recentre(double cx, double cy, double dx, double dy);
  POINT mapped(T x, T y);

  HDC dc = nullptr;
  int dcLockCount = 0;
  R extents{0, 0, 100, 100};
  RECT windowRect;
  double sx = 0;
  double sy = 0;
  double dsx = 0;
  double dsy = 0;
  double aspectRatio = 1.0;
  double minWidth = 0;
  double minHeight = 0;
};

extern template class Win2DGen<double>;

}  // namespace vessomir
