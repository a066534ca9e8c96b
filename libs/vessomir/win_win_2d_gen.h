#pragma once
// The world-to-window mapping of one window: it draws on the window's
// context, maps its client area isotropically with y up (logical units are
// pixels) and follows the window's size.

#include "libs/vessomir/win_2d_gen.h"

namespace vessomir {

enum WinWin2DGenFlags : int {
  W2D_AUTOSIZE = 1,     // the mapping is recomputed only when marked dirty
  W2D_PAINTING = 2,     // between beginPaint and endPaint
  W2D_DIRTY = 4,        // the mapping must be recomputed
  W2D_FROZEN = 8,       // validate never recomputes
  W2D_KEEPMAPPING = 16  // setupDC neither maps the context nor reads the client area
};

template <typename T>
class WinWin2DGen : public Win2DGen<T> {
 public:
  using typename Win2DGen<T>::V;
  using typename Win2DGen<T>::R;

  explicit WinWin2DGen(int autoSize = 0);

  int setExtents(V a, V b) override;
  int setExtents(R r) override;
  void validate() override;
  HDC getDC() override;
  void releaseDC() override;

  virtual void setAspectRatio(float r);
  // Follows a WM_SIZE of the window.
  virtual void onSize(unsigned type, long lParam);
  virtual HDC beginPaint();
  virtual void endPaint();
  // Maps the context and brings the scales up to date; always 1.
  virtual int setupDC();
  // After the window's size changed: the axis whose scale changed more keeps it.
  virtual void adjustToWindow();

  void invalidateMapping();

  // The owner's settings.
  void setWindow(WindowHandle window) { hwnd = window; }
  WindowHandle getWindow() const { return hwnd; }
  int getFlags() const { return flags; }
  void setFlag(int flag, bool on) { flags = on ? (flags | flag) : (flags & ~flag); }

 protected:
  using Win2DGen<T>::dc;
  using Win2DGen<T>::extents;
  using Win2DGen<T>::windowRect;
  using Win2DGen<T>::sx;
  using Win2DGen<T>::sy;
  using Win2DGen<T>::aspectRatio;

  WindowHandle hwnd = nullptr;
  int flags = 0;
  PAINTSTRUCT ps;
};

extern template class WinWin2DGen<double>;

}  // namespace vessomir
