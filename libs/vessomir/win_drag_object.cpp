/*
 * Lays a child window over a world rectangle and lets the user drag it. worldRect is the lasting
 * position in world units; left, top, width and height are its pixel form, set by placeOnMapping
 * and overwritten by WM_MOVE and WM_SIZE. A press goes through the hit test to startDrag, moves go
 * to followDrag, and the release ends the drag. The next paint calls notify, which turns the new
 * pixels back into worldRect unless fitPending marks a move made by the program.
 */
#include "libs/vessomir/win_drag_object.h"

#include <QApplication>
#include <QStyle>
#include <cmath>
#include <cstdint>

#include "libs/vessomir/window_messages.h"
#include "platform/ui/canvas_widget.h"

namespace vessomir {

namespace {

constexpr unsigned kDragObjectCursorId = 10101;
constexpr unsigned kDragObjectDoubleClicks = 0x0008;
// WM_PAINT sent from the canvas's paint handler, where drawing shows.
constexpr unsigned kDragObjectCanvasPaint = 1;

// A negative value means that no metric was set, so 0 is a valid frame size and does not fall back
// to the style.
int dragFrameX = -1;
int dragFrameY = -1;

int DragObjectStyleFrame() {
  QStyle* style = QApplication::style();
  return style ? style->pixelMetric(QStyle::PM_DefaultFrameWidth) : 1;
}

platform::ui::CanvasWidget* DragObjectCanvas(WindowHandle window) {
  return IsWindow(window) ? qobject_cast<platform::ui::CanvasWidget*>(window) : nullptr;
}

QColor DragObjectBrushColor(HGDIOBJ brush) {
  return brush && brush->kind == GdiObject::Kind::Brush ? brush->brush.color : QColor(Qt::white);
}

}  // namespace

WinDragObject::WinDragObject() {
  if (hinst) moveCursor = hinst->FindCursor(kDragObjectCursorId);
}

void WinDragObject::setFrameMetrics(int x, int y) {
  dragFrameX = x;
  dragFrameY = y;
}

int WinDragObject::getBorderX() { return dragFrameX >= 0 ? dragFrameX : DragObjectStyleFrame(); }

int WinDragObject::getBorderY() { return dragFrameY >= 0 ? dragFrameY : DragObjectStyleFrame(); }

void WinDragObject::screenToClientRect(WindowHandle window, RECT* rect) {
  if (!IsWindow(window) || !rect) return;
  const QPoint a = window->mapFromGlobal(QPoint(rect->left, rect->top));
  const QPoint b = window->mapFromGlobal(QPoint(rect->right, rect->bottom));
  *rect = RECT{a.x(), a.y(), b.x(), b.y()};
}

void WinDragObject::showWin(WindowHandle parent, Win2DGen<double>& map, R rect) {
  if (!backgroundBrush) backgroundBrush = GetStockObject(WHITE_BRUSH);
  // The class is shared. Its make function holds the colour by value, so the backgroundBrush of
  // the object that registers it also colours windows made from the class later.
  if (!FindWindowClass("WinDragObject")) {
    WindowClass windowClass;
    windowClass.name = "WinDragObject";
    windowClass.style = CS_HREDRAW | CS_VREDRAW | kDragObjectDoubleClicks;
    windowClass.procedure = &WindowObject::StdWinProc;
    windowClass.module = hinst;
    const QColor background = DragObjectBrushColor(backgroundBrush);
    windowClass.make = [background](QWidget* owner) {
      auto* canvas = new platform::ui::CanvasWidget(owner);
      canvas->SetBackgroundColor(background);
      return canvas;
    };
    RegisterClass(windowClass);
  }
  worldRect = rect;
  mapping = &map;
  placeOnMapping();
  create("WinDragObject", "", WS_CHILD | WS_VISIBLE, left, top, width, height, parent, nullptr, nullptr);
}

// World y grows upwards and window y downwards, so the upper-right corner b gives top. With a at
// (20, 160) and b at (60, 80) the window gets left 20, top 80, width 40 and height 80. mapping
// must be set before the call.
void WinDragObject::placeOnMapping() {
  const POINT a = mapping->toWindow(worldRect.lowerLeft(), 0);
  const POINT b = mapping->toWindow(V(worldRect.x2, worldRect.y2), 0);
  left = a.x;
  top = b.y;
  width = std::abs(b.x - a.x);
  height = std::abs(b.y - a.y);
}

void WinDragObject::fit() {
  if (!mapping) return;
  placeOnMapping();
  if (IsWindow(hwnd)) hwnd->setGeometry(left, top, width, height);
}

// Converts the present pixels, so after a WM_MOVE or WM_SIZE it is ahead of worldRect until the
// next paint.
WinDragObject::R WinDragObject::getRectExtents() {
  if (!mapping) return worldRect;
  return mapping->toWorld(RECT{left, top, left + width, top + height}, 0);
}

void WinDragObject::recalc() {
  if (!mapping) return;
  const R extents = mapping->getExtents();
  // Unchanged extents leave the window alone, so a place the user has just dragged it to is not
  // reset from a worldRect that no paint has updated yet.
  if (extents == lastExtents) return;
  lastExtents = extents;
  placeOnMapping();
  // A fit that lands where the window already is brings no paint to clear
  // the mark, and the user's next move would then be lost.
  fitPending = RECT{left, top, left + width, top + height} == lastWindowRect ? 0 : 1;
  fit();
}

// After a fit the pixels are only a rounded form of worldRect, so fitPending skips the conversion
// once; otherwise repeated zooming would pile up rounding errors. It starts at 1, which protects
// the rectangle given to showWin.
void WinDragObject::notify() {
  const RECT r{left, top, left + width, top + height};
  if (r == lastWindowRect) return;
  lastWindowRect = r;
  if (!fitPending && mapping) worldRect = mapping->toWorld(r, 0);
  fitPending = 0;
}

void WinDragObject::repaint(const R*) {
  recalc();
  // The canvas is redrawn whole, whatever part was asked for.
  if (auto* canvas = DragObjectCanvas(hwnd)) {
    canvas->Invalidate();
    canvas->repaint();
  }
}

// Works in screen coordinates, as the hit test does. With bx = by = 4 and a window of 80 by 60 at
// (100, 200), the left handle spans x 100 to 105 and y 228 to 233, gx is (80 - 12) / 2 + 1 = 35,
// and the top bands span x 104 to 139 and 142 to 177.
void WinDragObject::figureHandleSizes(WindowHandle window) {
  if (!IsWindow(window)) return;
  const int bx = getBorderX();
  const int by = getBorderY();
  const QPoint origin = window->mapToGlobal(QPoint(0, 0));
  const int L = origin.x();
  const int T = origin.y();
  const int R = L + window->width();
  const int B = T + window->height();
  const int gx = (R - L - 3 * bx) / 2 + 1;
  const int gy = (B - T - 3 * by) / 2 + 1;
  const int mx = (L + R) / 2;
  const int my = (T + B) / 2;
  const int hy = my - by / 2;
  const int hx = mx - bx / 2;
  sizeHandles = {{
      {{L, hy, L + bx + 1, hy + by + 1}, HTLEFT},
      {{R - bx, hy, R + 1, hy + by + 1}, HTRIGHT},
      {{hx, T, hx + bx + 1, T + by + 1}, HTTOP},
      {{L, T, L + bx + 1, T + by + 1}, HTTOPLEFT},
      {{R - bx, T, R + 1, T + by + 1}, HTTOPRIGHT},
      {{hx, B - by, hx + bx + 1, B + 1}, HTBOTTOM},
      {{L, B - by, L + bx + 1, B + 1}, HTBOTTOMLEFT},
      {{R - bx, B - by, R + 1, B + 1}, HTBOTTOMRIGHT},
  }};
  const int ux = mx + bx / 2;
  const int uy = my + by / 2;
  moveBands = {{
      {{L, T + by, L + bx, T + by + gy}, HTCAPTION},
      {{L + bx, T, L + bx + gx, T + by}, HTCAPTION},
      {{ux, T, ux + gx, T + by}, HTCAPTION},
      {{R - bx, T + by, R, T + by + gy}, HTCAPTION},
      {{R - bx, uy, R, uy + gy}, HTCAPTION},
      {{ux, B - by, ux + gx, B}, HTCAPTION},
      {{L + bx, B - by, L + bx + gx, B}, HTCAPTION},
      {{L, uy, L + bx, uy + gy}, HTCAPTION},
  }};
}

void WinDragObject::drawHandles(HDC dc, RECT) {
  if (!focus) return;
  if (!handleBrush) handleBrush = GetStockObject(BLACK_BRUSH);
  figureHandleSizes(hwnd);
  for (HandleRect handle : sizeHandles) {
    screenToClientRect(hwnd, &handle.rect);
    FillRect(dc, &handle.rect, handleBrush);
  }
  if (!frameBrush) frameBrush = GetStockObject(GRAY_BRUSH);
  for (HandleRect band : moveBands) {
    screenToClientRect(hwnd, &band.rect);
    FillRect(dc, &band.rect, frameBrush);
  }
}

void WinDragObject::drawBorderRect(HDC dc, RECT client) {
  if (!showBorder) return;
  if (!borderPen) borderPen = GetStockObject(BLACK_PEN);
  HGDIOBJ previous = SelectObject(dc, borderPen);
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, 0, client.bottom - 1);
  LineTo(dc, client.right - 1, client.bottom - 1);
  LineTo(dc, client.right - 1, 0);
  LineTo(dc, 0, 0);
  SelectObject(dc, previous);
}

void WinDragObject::drawBrushBorderRect(HDC dc, RECT client) {
  // With the focus, drawHandles fills the frame instead. The side pieces take the corners, so the
  // top and bottom ones span only the gap between them.
  if (!showFrame || focus) return;
  if (!frameBrush) frameBrush = GetStockObject(GRAY_BRUSH);
  const int bx = getBorderX();
  const int by = getBorderY();
  const RECT pieces[] = {
      {client.left, client.top, client.left + bx, client.bottom},
      {client.right - bx, client.top, client.right, client.bottom},
      {client.left + bx, client.top, client.right - bx, client.top + by},
      {client.left + bx, client.bottom - by, client.right - bx, client.bottom},
  };
  for (const RECT& piece : pieces) FillRect(dc, &piece, frameBrush);
}

void WinDragObject::paintWindow() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT client;
  GetClientRect(hwnd, &client);
  // What paint changes in the context is undone before the frame, border and handles are drawn
  // over its output.
  SaveDC(dc);
  paint(dc, client);
  RestoreDC(dc, -1);
  drawBrushBorderRect(dc, client);
  drawBorderRect(dc, client);
  drawHandles(dc, client);
  notify();
  EndPaint(hwnd, &ps);
}

// The press is kept in screen coordinates because the client origin moves with the window during
// the drag. Without the focus the hit test answers HTCLIENT, so no drag starts and the caller
// passes the press on.
bool WinDragObject::startDrag(long lParam) {
  const QPoint screen = hwnd->mapToGlobal(QPoint(LowWord(lParam), HighWord(lParam)));
  const long code = winProc(WM_NCHITTEST, 0, MakeLong(screen.x(), screen.y()));
  if (code != HTCAPTION && (code < HTLEFT || code > HTBOTTOMRIGHT)) return false;
  dragCode_ = static_cast<int>(code);
  dragStart_ = screen;
  dragGeometry_ = hwnd->geometry();
  SetCapture(hwnd);
  return true;
}

// Each move is measured from the press and applied to the geometry saved then, so missed mouse
// moves do not add up to an error.
void WinDragObject::followDrag(long lParam) {
  const QPoint d = hwnd->mapToGlobal(QPoint(LowWord(lParam), HighWord(lParam))) - dragStart_;
  int l = dragGeometry_.left();
  int t = dragGeometry_.top();
  int r = l + dragGeometry_.width();
  int b = t + dragGeometry_.height();
  if (dragCode_ == HTCAPTION) {
    hwnd->move(l + d.x(), t + d.y());
    return;
  }
  // A dragged edge stops at the opposite one, so the size cannot go below zero. With l = 50 and r
  // = 90, a left handle dragged by -10 gives l = 40 and width 50; dragged by 60 it stops at 90
  // with width 0. A corner code passes one horizontal and one vertical test.
  if (dragCode_ == HTLEFT || dragCode_ == HTTOPLEFT || dragCode_ == HTBOTTOMLEFT) l = std::min(l + d.x(), r);
  if (dragCode_ == HTRIGHT || dragCode_ == HTTOPRIGHT || dragCode_ == HTBOTTOMRIGHT) r = std::max(r + d.x(), l);
  if (dragCode_ == HTTOP || dragCode_ == HTTOPLEFT || dragCode_ == HTTOPRIGHT) t = std::min(t + d.y(), b);
  if (dragCode_ == HTBOTTOM || dragCode_ == HTBOTTOMLEFT || dragCode_ == HTBOTTOMRIGHT) b = std::max(b + d.y(), t);
  hwnd->setGeometry(l, t, r - l, b - t);
}

long WinDragObject::winProc(unsigned msg, unsigned wParam, long lParam) {
  switch (msg) {
    case WM_CREATE:
      if (auto* canvas = DragObjectCanvas(hwnd)) {
        WindowHandle window = hwnd;
        QObject::connect(canvas, &platform::ui::CanvasWidget::Paint, canvas,
                         [window] { SendMessage(window, WM_PAINT, kDragObjectCanvasPaint, 0); });
      }
      return 1;
    case WM_MOVE:
      left = LowWord(lParam);
      top = HighWord(lParam);
      if (auto* canvas = DragObjectCanvas(hwnd)) canvas->Invalidate();
      return 1;
    case WM_SIZE:
      // The mask reads a size as 0 to 65535, so a large one cannot come out negative. WM_MOVE has
      // no mask because a child may lie left of or above its parent's origin.
      width = LowWord(lParam) & 0xFFFF;
      height = HighWord(lParam) & 0xFFFF;
      if (auto* canvas = DragObjectCanvas(hwnd)) canvas->Invalidate();
      return 1;
    case WM_PAINT:
      // The canvas shows what its paint handler draws; that handler comes back here.
      if (wParam != kDragObjectCanvasPaint) return DefWindowProc(hwnd, msg, wParam, lParam);
      paintWindow();
      return 1;
    case WM_SETCURSOR:
      if (LowWord(lParam) == HTCAPTION && moveCursor) {
        hwnd->setCursor(*moveCursor);
        return 1;
      }
      hwnd->unsetCursor();
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_NCHITTEST: {
      if (!focus) return HTCLIENT;
      figureHandleSizes(hwnd);
      const int x = LowWord(lParam);
      const int y = HighWord(lParam);
      // Handles are tried before the body that contains them, and the first match wins where they
      // overlap in a small window. The rest of the window is the move area, not just the bands
      // that are drawn.
      for (const HandleRect& handle : sizeHandles) {
        const RECT& r = handle.rect;
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return handle.hitCode;
      }
      const QPoint p = hwnd->mapFromGlobal(QPoint(x, y));
      return p.x() >= 0 && p.x() <= hwnd->width() && p.y() >= 0 && p.y() <= hwnd->height() ? HTCAPTION : HTCLIENT;
    }
    case WM_LBUTTONDOWN:
      if (startDrag(lParam)) return 1;
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_MOUSEMOVE:
      if (dragCode_) {
        followDrag(lParam);
        return 1;
      } else {
        // Between drags each move hands the hit code on as WM_SETCURSOR, so the cursor follows the
        // place under the mouse. Both calls use the virtual winProc, so a derived class can answer
        // them.
        const QPoint screen = hwnd->mapToGlobal(QPoint(LowWord(lParam), HighWord(lParam)));
        const long code = winProc(WM_NCHITTEST, 0, MakeLong(screen.x(), screen.y()));
        winProc(WM_SETCURSOR, 0, MakeLong(static_cast<int>(code), static_cast<int>(msg)));
      }
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_RBUTTONDOWN: {
      // A right press on the frame or the body of a focused object is a
      // non-client one, as the hit test names it.
      const QPoint screen = hwnd->mapToGlobal(QPoint(LowWord(lParam), HighWord(lParam)));
      const long where = MakeLong(screen.x(), screen.y());
      const long code = winProc(WM_NCHITTEST, 0, where);
      if (code != HTCLIENT) return winProc(WM_NCRBUTTONDOWN, static_cast<unsigned>(code), where);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    case WM_LBUTTONUP:
      if (dragCode_) {
        // Zero stands for no drag. It is stored before the capture is released, so a message
        // caused by the release finds the drag already over.
        dragCode_ = 0;
        ReleaseCapture();
        return 1;
      }
      return DefWindowProc(hwnd, msg, wParam, lParam);
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace vessomir
