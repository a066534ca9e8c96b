/*
 * Keeps a window's logical mapping and world scales in step with its client area. In autosize mode
 * the setters mark the mapping dirty; getDC, beginPaint and, while a context is held,
 * invalidateMapping run setupDC, which maps the context and calls adjustToWindow when the mapped
 * client area has changed. Between beginPaint and endPaint, getDC hands back the paint's own
 * context and releaseDC leaves it alone.
 */
#include "libs/vessomir/win_win_2d_gen.h"

#include <cmath>

#include "libs/vessomir/window_input.h"
#include "libs/vessomir/window_messages.h"

namespace vessomir {

template <typename T>
WinWin2DGen<T>::WinWin2DGen(int autoSize) : flags(autoSize ? W2D_AUTOSIZE : 0) {}

template <typename T>
int WinWin2DGen<T>::setExtents(V a, V b) {
  return setExtents(R(a.x(), a.y(), b.x(), b.y()));
}

template <typename T>
int WinWin2DGen<T>::setExtents(R r) {
  if (flags & W2D_AUTOSIZE) flags |= W2D_DIRTY;
  return Win2DGen<T>::setExtents(r);
}

template <typename T>
void WinWin2DGen<T>::setAspectRatio(float r) {
  if (flags & W2D_AUTOSIZE) flags |= W2D_DIRTY;
  Win2DGen<T>::setAspectRatio(static_cast<double>(r));
}

template <typename T>
void WinWin2DGen<T>::onSize(unsigned type, long) {
  if ((flags & W2D_AUTOSIZE) && (type == SIZE_RESTORED || type == SIZE_MAXIMIZED)) invalidateMapping();
}

template <typename T>
void WinWin2DGen<T>::validate() {
  // Without autosize and with no context held, a clean mapping is recomputed too, unless frozen.
  if ((dc || (flags & W2D_AUTOSIZE)) && !(flags & W2D_DIRTY)) return;
  if (flags & W2D_FROZEN) return;
  invalidateMapping();
}

template <typename T>
void WinWin2DGen<T>::invalidateMapping() {
  flags |= W2D_DIRTY;
  if (!dc) {
    this->lockDC();
    this->unlockDC();
  } else {
    setupDC();
  }
}

template <typename T>
HDC WinWin2DGen<T>::getDC() {
  if (flags & W2D_PAINTING) return dc;
  if (!hwnd) return nullptr;
  dc = GetDC(hwnd);
  setupDC();
  return dc;
}

template <typename T>
void WinWin2DGen<T>::releaseDC() {
  if ((flags & W2D_PAINTING) || !hwnd) return;
  ReleaseDC(hwnd, dc);
  dc = nullptr;
}

template <typename T>
HDC WinWin2DGen<T>::beginPaint() {
  dc = BeginPaint(hwnd, &ps);
  flags |= W2D_PAINTING;
  setupDC();
  return dc;
}

template <typename T>
void WinWin2DGen<T>::endPaint() {
  EndPaint(hwnd, &ps);
  flags &= ~W2D_PAINTING;
  dc = nullptr;
}

template <typename T>
int WinWin2DGen<T>::setupDC() {
  if (!(flags & W2D_KEEPMAPPING)) {
    RECT cr;
    GetClientRect(hwnd, &cr);
    SetMapMode(dc, MM_ISOTROPIC);
    // MM_ISOTROPIC needs the window extent set before the viewport extent. The negative height
    // turns y up: a 400 by 300 client area has its bottom right corner at (400, -300).
    SetWindowExtEx(dc, cr.right, cr.bottom, nullptr);
    SetViewportExtEx(dc, cr.right, -cr.bottom, nullptr);
    // An empty client area leaves W2D_DIRTY as it was, so a pending recomputation waits for a
    // usable size.
    if (((flags & W2D_AUTOSIZE) && !(flags & W2D_DIRTY)) || cr.right <= cr.left || cr.bottom <= cr.top) return 1;
    POINT corners[2] = {{cr.left, cr.top}, {cr.right, cr.bottom}};
    DPtoLP(dc, corners, 2);
    const RECT mapped{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    const bool changed = !(mapped == windowRect);
    windowRect = mapped;
    if (changed) adjustToWindow();
  }
  this->computeScales();
  flags &= ~W2D_DIRTY;
  return 1;
}

template <typename T>
void WinWin2DGen<T>::adjustToWindow() {
  typename Win2DGen<T>::Fit fit;
  if (!this->fitExtents(fit)) return;
  if (aspectRatio != 0) {
    // With ratio 1 and both old scales 1, a fit of sx 1.2 and sy 1.5 changes sy more, so sx
    // becomes 1.5 and dx follows from it.
    if (std::abs(fit.sy - sy) < std::abs(fit.sx - sx)) {
      fit.sy = fit.sx * aspectRatio;
      fit.dy = fit.h / fit.sy;
    } else {
      fit.sx = fit.sy / aspectRatio;
      fit.dx = fit.w / fit.sx;
    }
    sx = fit.sx;
    sy = fit.sy;
    this->recentre(fit.cx, fit.cy, fit.dx, fit.dy);
  }
  this->computeDeviceScales();
}

template class WinWin2DGen<double>;

}  // namespace vessomir
