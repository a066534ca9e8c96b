#pragma once
// A child window standing for a world rectangle of its parent's drawing: it
// places itself through the parent's mapping, follows zooming and panning,
// and while it has the focus shows sizing handles and move bands so that the
// user can move and resize it. Each move or resize made by the user becomes
// the new world rectangle at the next paint. Derived classes draw the inside.

#include <QPoint>
#include <QRect>
#include <array>

#include "libs/vessomir/win_2d_gen.h"
#include "libs/vessomir/window_input.h"
#include "libs/vessomir/window_object.h"

namespace vessomir {

constexpr unsigned WM_SETCURSOR = 0x0020;
constexpr unsigned WM_NCHITTEST = 0x0084;
constexpr unsigned WM_NCRBUTTONDOWN = 0x00A4;

constexpr int HTCLIENT = 1;
constexpr int HTCAPTION = 2;
constexpr int HTLEFT = 10;
constexpr int HTRIGHT = 11;
constexpr int HTTOP = 12;
constexpr int HTTOPLEFT = 13;
constexpr int HTTOPRIGHT = 14;
constexpr int HTBOTTOM = 15;
constexpr int HTBOTTOMLEFT = 16;
constexpr int HTBOTTOMRIGHT = 17;

// A handle or band in screen coordinates with the hit-test code it answers.
struct HandleRect {
  RECT rect;
  int hitCode = HTCLIENT;
};

class WinDragObject : public WindowObject {
 public:
  using R = RectXY<double>;
  using V = VectorXY<double>;

  WinDragObject();
  WinDragObject(const WinDragObject& other) = default;
  WinDragObject& operator=(const WinDragObject& other) = default;
  ~WinDragObject() override = default;

  long winProc(unsigned msg, unsigned wParam, long lParam) override;
  virtual void paint(HDC dc, RECT client) = 0;

  // Creates the child window on `rect` of `map`; the mapping is not owned.
  void showWin(WindowHandle parent, Win2DGen<double>& map, R rect);
  void fit();
  R getRectExtents();
  // Refits when the mapping changed, then repaints `area` (null: all).
  void repaint(const R* area);
  int isInRect(const V& p) const { return worldRect.contains(p) ? 1 : 0; }
  int isFocus() const { return focus; }
  void setFocus(int on) { focus = on; }

  const R& getWorldRect() const { return worldRect; }
  const std::array<HandleRect, 8>& getSizeHandles() const { return sizeHandles; }
  const std::array<HandleRect, 8>& getMoveBands() const { return moveBands; }

  // The sizing-frame width and height of every drag object; the style's
  // frame width until set.
  static void setFrameMetrics(int x, int y);

 protected:
  static void screenToClientRect(WindowHandle window, RECT* rect);
  static int getBorderX();
  static int getBorderY();
  void figureHandleSizes(WindowHandle window);

  HGDIOBJ borderPen = nullptr;
  HGDIOBJ handleBrush = nullptr;
  HGDIOBJ frameBrush = nullptr;
  HGDIOBJ backgroundBrush = nullptr;
  int showBorder = 1;
  int showFrame = 1;
  CursorHandle moveCursor = nullptr;
  R worldRect;
  R lastExtents;
  Win2DGen<double>* mapping = nullptr;
  std::array<HandleRect, 8> sizeHandles{};
  std::array<HandleRect, 8> moveBands{};
  int fitPending = 1;
  int focus = 0;
  RECT lastWindowRect;
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;

 private:
  void notify();
  void recalc();
  void placeOnMapping();
  void drawHandles(HDC dc, RECT client);
  void drawBorderRect(HDC dc, RECT client);
  void drawBrushBorderRect(HDC dc, RECT client);
  void paintWindow();
  // The user's move or resize, started by a press on the body or a handle.
  bool startDrag(long lParam);
  void followDrag(long lParam);

  int dragCode_ = 0;
  QPoint dragStart_;
  QRect dragGeometry_;
};

}  // namespace vessomir
