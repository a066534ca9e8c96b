/*
 * Maps world coordinates to a GDI device context and back, and draws through that mapping. The
 * extents (the visible world rectangle) and windowRect give the scales sx and sy, and the device
 * scales follow from these; conversions then use scales and extents together. Zooming, scrolling
 * and panning all end in setExtents, which may refuse the new rectangle. Drawing calls use dc as
 * it stands, so it must be held beforehand, while point conversions between logical and device
 * units take the lock themselves.
 */
#include "libs/vessomir/win_2d_gen.h"

#include <cstring>
#include <utility>
#include <vector>

namespace vessomir {
namespace {

// Cuts toward zero: the added half rounds to nearest only for values >= 0.
int Truncate(double v) { return static_cast<int>(v); }

}  // namespace

template <typename T>
Win2DGen<T>::Win2DGen() = default;

template <typename T>
Win2DGen<T>::~Win2DGen() = default;

template <typename T>
HDC Win2DGen<T>::getHDC() const {
  return dc;
}

// The corners are taken in the order given, without sorting: a becomes (x1, y1) and b becomes (x2,
// y2).
template <typename T>
int Win2DGen<T>::setExtents(V a, V b) {
  return setExtents(R(a.x(), a.y(), b.x(), b.y()));
}

template <typename T>
int Win2DGen<T>::setExtents(R r) {
  // A rectangle without width or height would give no scale, so it is refused and the current
  // extents stay.
  if (r.x1 == r.x2 || r.y1 == r.y2) return 0;
  const R previous = extents;
  extents = r;
  // Without minimum sizes the rectangle is accepted at once. If no dc is held, the scales are not
  // recomputed here.
  if (minWidth <= 0 && minHeight <= 0) {
    if (dc) computeScales();
    return 1;
  }
  validate();
  // The minimums are tested on the extents as they stand after validate(), not on r itself. A
  // rectangle that is too small is answered with 0 and the previous one is set again.
  if (extents.width() < minWidth || extents.height() < minHeight) {
    setExtents(previous);
    return 0;
  }
  return 1;
}

// Without a dc the ratio is only stored, and the next computeScales applies it.
template <typename T>
void Win2DGen<T>::setAspectRatio(double r) {
  aspectRatio = r;
  if (dc) computeScales();
}

template <typename T>
void Win2DGen<T>::toWindow(R r, RECT& out, int logical) {
  const POINT upperLeft = toWindow(r.upperLeft(), logical);
  const POINT lowerRight = toWindow(r.lowerRight(), logical);
  out = {upperLeft.x, upperLeft.y, lowerRight.x, lowerRight.y};
}

template <typename T>
RECT Win2DGen<T>::toWindow(R r, int logical) {
  RECT out;
  toWindow(r, out, logical);
  return out;
}

template <typename T>
POINT Win2DGen<T>::toWindow(V p, int logical) {
  validate();
  // World y is measured from the window's bottom edge. With left 0, x1 0 and sx 2, x = 3.3 gives
  // 0.5 + 6.6 = 7.1, which is cut to 7.
  POINT out{Truncate(windowRect.left + 0.5 + (p.x() - extents.x1) * sx),
            Truncate(windowRect.bottom + 0.5 + (p.y() - extents.y1) * sy)};
  if (!logical) lpToDp(&out, 1);
  return out;
}

template <typename T>
int Win2DGen<T>::xToWindow(T x, int logical) {
  validate();
  // The unused coordinate is passed as 0, which relies on device x not depending on y.
  POINT out{Truncate(windowRect.left + 0.5 + (x - extents.x1) * sx), 0};
  if (!logical) lpToDp(&out, 1);
  return out.x;
}

template <typename T>
int Win2DGen<T>::yToWindow(T y, int logical) {
  validate();
  POINT out{0, Truncate(windowRect.bottom + 0.5 + (y - extents.y1) * sy)};
  if (!logical) lpToDp(&out, 1);
  return out.y;
}

template <typename T>
POINT Win2DGen<T>::lengthToWindow(V d, int logical) {
  validate();
  // A length has no origin, so scaling is enough and the device scales replace a call to lpToDp.
  // The y result carries the sign of the y scale.
  return {Truncate(d.x() * (logical ? sx : dsx) + 0.5), Truncate(d.y() * (logical ? sy : dsy) + 0.5)};
}

template <typename T>
int Win2DGen<T>::xLengthToWindow(T d, int logical) {
  validate();
  return Truncate(d * (logical ? sx : dsx) + 0.5);
}

template <typename T>
int Win2DGen<T>::yLengthToWindow(T d, int logical) {
  validate();
  return Truncate(d * (logical ? sy : dsy) + 0.5);
}

template <typename T>
void Win2DGen<T>::toWorld(RECT r, R& out, int logical) {
  const V a = toWorld(POINT{r.left, r.top}, logical);
  const V b = toWorld(POINT{r.right, r.bottom}, logical);
  // Top left supplies x1 and y2, bottom right x2 and y1, because world y runs from the lower edge
  // to the upper one.
  out = R(a.x(), b.y(), b.x(), a.y());
}

template <typename T>
typename Win2DGen<T>::R Win2DGen<T>::toWorld(RECT r, int logical) {
  R out;
  toWorld(r, out, logical);
  return out;
}

template <typename T>
typename Win2DGen<T>::V Win2DGen<T>::toWorld(POINT p, int logical) {
  validate();
  if (!logical) dpToLp(&p, 1);
  // Inverts toWindow without its rounding half, so a round trip is exact only to about one logical
  // unit. With left 0, sx 2 and x1 10, p.x = 7 gives 13.5.
  return V(static_cast<T>((p.x - windowRect.left) / sx + extents.x1),
           static_cast<T>((p.y - windowRect.bottom) / sy + extents.y1));
}

template <typename T>
T Win2DGen<T>::xToWorld(int x, int logical) {
  validate();
  POINT p{x, 0};
  if (!logical) dpToLp(&p, 1);
  return static_cast<T>((p.x - windowRect.left) / sx + extents.x1);
}

template <typename T>
T Win2DGen<T>::yToWorld(int y, int logical) {
  validate();
  POINT p{0, y};
  if (!logical) dpToLp(&p, 1);
  return static_cast<T>((p.y - windowRect.bottom) / sy + extents.y1);
}

template <typename T>
typename Win2DGen<T>::V Win2DGen<T>::lengthToWorld(POINT d, int logical) {
  validate();
  return V(static_cast<T>(d.x / (logical ? sx : dsx)), static_cast<T>(d.y / (logical ? sy : dsy)));
}

template <typename T>
T Win2DGen<T>::xLengthToWorld(int d, int logical) {
  validate();
  return static_cast<T>(d / (logical ? sx : dsx));
}

template <typename T>
T Win2DGen<T>::yLengthToWorld(int d, int logical) {
  validate();
  return static_cast<T>(d / (logical ? sy : dsy));
}

template <typename T>
void Win2DGen<T>::centerOn(POINT p, int logical) {
  centerOn(toWorld(p, logical));
}

template <typename T>
void Win2DGen<T>::centerOn(V p) {
  validate();
  const V centre = (extents.lowerLeft() + extents.upperRight()) / 2;
  // pan subtracts its argument from the extents, so centre - p puts the new centre at p: centre 50
  // and p 70 give -20, and the extents move by +20.
  pan(centre - p);
}

template <typename T>
int Win2DGen<T>::zoomTo(POINT a, POINT b, int logical) {
  return zoomTo(toWorld(a, logical), toWorld(b, logical));
}

template <typename T>
int Win2DGen<T>::zoomTo(V a, V b) {
  validate();
  return setExtents(a, b);
}

template <typename T>
int Win2DGen<T>::zoom(double factor) {
  if (factor == 0) return 0;
  validate();
  const V centre = (extents.lowerLeft() + extents.upperRight()) / 2;
  const V half = (extents.upperRight() - extents.lowerLeft()) / 2;
  // Dividing the half size keeps the centre fixed: extents 0 to 100 with factor 2 have centre 50
  // and half size 50, and become 25 to 75. A factor between 0 and 1 widens the view.
  const V scaled = half / static_cast<T>(factor);
  return setExtents(centre - scaled, centre + scaled);
}

template <typename T>
void Win2DGen<T>::scroll(int direction, int full) {
  validate();
  const V size = extents.upperRight() - extents.lowerLeft();
  V d;
  switch (direction) {
    // The drawing moves by d and the view the other way: 0 shows what lies below, 1 above, 2 to
    // the left and 3 to the right. A full step is one view size, otherwise half.
    case 0: d = V(0, size.y()); break;
    case 1: d = V(0, -size.y()); break;
    case 2: d = V(size.x(), 0); break;
    case 3: d = V(-size.x(), 0); break;
    default: break;
  }
  if (!full) d /= 2;
  pan(d);
}

// The world point under from ends up under to, as when the drawing is dragged. Both points are
// brought to logical units first, so the toWorld calls need no further conversion.
template <typename T>
void Win2DGen<T>::pan(POINT from, POINT to, int logical) {
  validate();
  if (!logical) {
    dpToLp(&from, 1);
    dpToLp(&to, 1);
  }
  pan(toWorld(to, 1) - toWorld(from, 1));
}

template <typename T>
void Win2DGen<T>::pan(V d) {
  validate();
  // The extents move against d so that the drawing moves with it: 0 to 100 panned by 10 becomes
  // -10 to 90.
  setExtents(extents.lowerLeft() - d, extents.upperRight() - d);
}

// Asks for logical units because GDI drawing functions apply the device mapping themselves; device
// units would be mapped twice.
template <typename T>
POINT Win2DGen<T>::mapped(T x, T y) {
  return toWindow(V(x, y), 1);
}

template <typename T>
int Win2DGen<T>::moveTo(T x, T y) {
  const POINT p = mapped(x, y);
  return MoveToEx(dc, p.x, p.y, nullptr);
}

template <typename T>
int Win2DGen<T>::moveTo(V p) {
  return moveTo(p.x(), p.y());
}

template <typename T>
int Win2DGen<T>::lineTo(T x, T y) {
  const POINT p = mapped(x, y);
  return LineTo(dc, p.x, p.y);
}

template <typename T>
int Win2DGen<T>::lineTo(V p) {
  return lineTo(p.x(), p.y());
}

template <typename T>
int Win2DGen<T>::rectangle(V a, V b) {
  const POINT pa = toWindow(a, 1);
  const POINT pb = toWindow(b, 1);
  return Rectangle(dc, pa.x, pa.y, pb.x, pb.y);
}

template <typename T>
int Win2DGen<T>::rectangle(T x1, T y1, T x2, T y2) {
  // The corners go over as upper left and lower right, the order in which the GDI box is then
  // filled.
  return rectangle(V(x1, y2), V(x2, y1));
}

template <typename T>
int Win2DGen<T>::rectangle(R r) {
  return rectangle(r.x1, r.y1, r.x2, r.y2);
}

template <typename T>
int Win2DGen<T>::roundRect(R r, V corner) {
  const RECT box = toWindow(r, 1);
  const POINT size = lengthToWindow(corner, 1);
  return RoundRect(dc, box.left, box.top, box.right, box.bottom, size.x, size.y);
}

template <typename T>
int Win2DGen<T>::ellipse(V a, V b) {
  const POINT pa = toWindow(a, 1);
  const POINT pb = toWindow(b, 1);
  return Ellipse(dc, pa.x, pa.y, pb.x, pb.y);
}

template <typename T>
int Win2DGen<T>::ellipse(T x1, T y1, T x2, T y2) {
  return ellipse(V(x1, y2), V(x2, y1));
}

template <typename T>
int Win2DGen<T>::ellipse(R r) {
  return ellipse(r.x1, r.y1, r.x2, r.y2);
}

// All four points are already logical and go to GDI unconverted.
template <typename T>
int Win2DGen<T>::arc(POINT a, POINT b, POINT start, POINT end) {
  return Arc(dc, a.x, a.y, b.x, b.y, start.x, start.y, end.x, end.y);
}

template <typename T>
int Win2DGen<T>::polygon(const POINT* pts, int n) {
  return Polygon(dc, pts, n);
}

template <typename T>
int Win2DGen<T>::polygon(const V* pts, int n) {
  // Stops an empty or negative count before it is cast to an unsigned size for reserve.
  if (n <= 0) return 0;
  std::vector<POINT> points;
  points.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) points.push_back(toWindow(pts[i], 1));
  return Polygon(dc, points.data(), n);
}

template <typename T>
int Win2DGen<T>::polyline(const POINT* pts, int n) {
  return Polyline(dc, pts, n);
}

template <typename T>
int Win2DGen<T>::polyline(const V* pts, int n) {
  if (n <= 0) return 0;
  std::vector<POINT> points;
  points.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) points.push_back(toWindow(pts[i], 1));
  return Polyline(dc, points.data(), n);
}

template <typename T>
int Win2DGen<T>::reserved(int, int, int, int, int, int) {
  return 1;
}

// The text's size as a world rectangle with one corner at the origin, in the font selected into
// dc. The signs of x2 and y2 follow sx and sy, so y2 is negative when sy is. Null or empty text
// gives R().
template <typename T>
typename Win2DGen<T>::R Win2DGen<T>::getTextExtent(const char* s) {
  if (!s || !*s) return R();
  const SIZE size = getTextSize(s);
  return R(0, 0, xLengthToWorld(size.cx, 1), yLengthToWorld(size.cy, 1));
}

template <typename T>
SIZE Win2DGen<T>::getTextSize(const char* s) {
  SIZE size;
  if (!s || !*s) return size;
  GetTextExtentPoint32(dc, s, static_cast<int>(std::strlen(s)), &size);
  return size;
}

template <typename T>
int Win2DGen<T>::getTextMetrics(TEXTMETRIC* tm) {
  return GetTextMetrics(dc, tm);
}

template <typename T>
HGDIOBJ Win2DGen<T>::selectObject(HGDIOBJ o) {
  return SelectObject(dc, o);
}

template <typename T>
int Win2DGen<T>::deleteObject(HGDIOBJ o) {
  return DeleteObject(o);
}

template <typename T>
int Win2DGen<T>::textOut(V p, const char* s) {
  if (!s) return 0;
  const POINT at = toWindow(p, 1);
  return textOut(at.x, at.y, s);
}

template <typename T>
int Win2DGen<T>::textOut(int x, int y, const char* s) {
  if (!s) return 0;
  return TextOut(dc, x, y, s, static_cast<int>(std::strlen(s)));
}

template <typename T>
int Win2DGen<T>::drawText(const char* s, R r, unsigned format) {
  if (!s) return 0;
  // With DT_CALCRECT the computed rectangle lands in this local box, so the caller sees only the
  // return value. The RECT overload writes into the caller's rectangle.
  RECT box = toWindow(r, 1);
  return drawText(s, &box, format);
}

template <typename T>
int Win2DGen<T>::drawText(const char* s, RECT* r, unsigned format) {
  if (!s) return 0;
  // The length -1 tells GDI that s is null-terminated.
  return DrawText(dc, s, -1, r, format);
}

template <typename T>
int Win2DGen<T>::dpToLp(POINT* pts, int n) {
  // The conversion needs a valid dc. Inside an outer lock this only raises the count and keeps the
  // same dc.
  lockDC();
  const int done = DPtoLP(dc, pts, n);
  unlockDC();
  return done;
}

template <typename T>
int Win2DGen<T>::lpToDp(POINT* pts, int n) {
  lockDC();
  const int done = LPtoDP(dc, pts, n);
  unlockDC();
  return done;
}

template <typename T>
void Win2DGen<T>::recentre(double cx, double cy, double dx, double dy) {
  extents.x1 = static_cast<T>(cx - dx / 2);
  extents.x2 = static_cast<T>(cx + dx / 2);
  extents.y1 = static_cast<T>(cy - dy / 2);
  extents.y2 = static_cast<T>(cy + dy / 2);
}

template <typename T>
bool Win2DGen<T>::fitExtents(Fit& fit) {
  // A zero span would divide by zero below, so it is widened around its position: x1 = x2 = 5
  // becomes -95 to 105.
  if (extents.x2 - extents.x1 == 0) {
    extents.x1 -= 100;
    extents.x2 += 100;
  }
  if (extents.y2 - extents.y1 == 0) {
    extents.y1 -= 100;
    extents.y2 += 100;
  }
  fit.w = windowRect.right - windowRect.left;
  // Signed on purpose of the mapping: when window y grows downward h is negative, and so is sy for
  // upright extents. With bottom 100, top 0 and y from 0 to 50, sy is -2 and y = 50 lands at the
  // top, 0.
  fit.h = windowRect.top - windowRect.bottom;
  // Without a window area there is nothing to scale to: the scales stay.
  if (fit.w == 0 || fit.h == 0) return false;
  fit.cx = (extents.x2 + extents.x1) / 2.0;
  fit.cy = (extents.y2 + extents.y1) / 2.0;
  fit.dx = extents.x2 - extents.x1;
  fit.dy = extents.y2 - extents.y1;
  fit.sx = fit.w / fit.dx;
  fit.sy = fit.h / fit.dy;
  return true;
}

// Derives sx and sy from window and extents, then bends one of them to the aspect ratio; a ratio
// of 0 leaves both independent. The fit overwrites the extents, so the rectangle originally asked
// for is not kept.
template <typename T>
void Win2DGen<T>::computeScales() {
  Fit fit;
  if (!fitExtents(fit)) return;
  sx = fit.sx;
  sy = fit.sy;
  if (aspectRatio != 0) {
    // One scale is replaced so that sy / sx equals the ratio, and that axis's span is recomputed
    // to fill the window. With w 100, h 200, spans of 100 and ratio 1, sy drops from 2 to 1 and dy
    // becomes 200.
    if (sy / sx > aspectRatio) {
      sy = sx * aspectRatio;
      fit.dy = fit.h / sy;
    } else {
      sx = sy / aspectRatio;
      fit.dx = fit.w / sx;
    }
    // Restores the old centre, so the fit changes the span on both sides equally.
    recentre(fit.cx, fit.cy, fit.dx, fit.dy);
  }
  computeDeviceScales();
}

template <typename T>
void Win2DGen<T>::computeDeviceScales() {
  // With no dc these stay 1 and the device scales equal sx and sy. Otherwise a viewport extent of
  // 2 over a window extent of 1 turns sx 3 into dsx 6.
  SIZE windowExt{1, 1};
  SIZE viewportExt{1, 1};
  if (dc) {
    GetWindowExtEx(dc, &windowExt);
    GetViewportExtEx(dc, &viewportExt);
  }
  dsx = viewportExt.cx * sx / windowExt.cx;
  dsy = viewportExt.cy * sy / windowExt.cy;
}

// Validates first because fitting can change the extents, so the result may differ from the
// rectangle last set.
template <typename T>
typename Win2DGen<T>::R Win2DGen<T>::getExtents() {
  validate();
  return extents;
}

// Locks nest: only the first fetches the dc and only the matching last unlockDC releases it, so
// each lockDC needs exactly one unlockDC.
template <typename T>
void Win2DGen<T>::lockDC() {
  if (dcLockCount++ == 0) dc = getDC();
}

template <typename T>
void Win2DGen<T>::unlockDC() {
  if (--dcLockCount == 0) releaseDC();
}

// The member bodies live in this source file, so only types instantiated here can be linked from
// elsewhere; another T needs its own line.
template class Win2DGen<double>;

}  // namespace vessomir
