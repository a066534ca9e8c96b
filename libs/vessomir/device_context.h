#pragma once
// A device context: the library's drawing state over a paint target (the
// canvas of a window, or any canvas), with its pen, brush and font, its
// raster operation and the mapping between logical and device points.
// Drawing calls take logical points; a context without a target draws
// nothing but still maps.

#include <cstdint>
#include <vector>

#include "libs/vessomir/window_handle.h"
#include "platform/ui/canvas_types.h"

namespace platform::ui {
class PaintSurface;
}

namespace vessomir {

struct POINT {
  int x = 0;
  int y = 0;
  bool operator==(const POINT&) const = default;
};
struct SIZE {
  int cx = 0;
  int cy = 0;
  bool operator==(const SIZE&) const = default;
};
struct RECT {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const RECT&) const = default;
};
struct TEXTMETRIC {
  int tmHeight = 0;
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
};

using COLORREF = std::uint32_t;
constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// A pen, a brush or a font. Stock objects live for the program; others
// until DeleteObject, which refuses one selected into a context.
struct GdiObject {
  enum class Kind { Pen, Brush, Font };
  Kind kind = Kind::Pen;
  platform::ui::CanvasPen pen;
  platform::ui::CanvasBrush brush;
  platform::ui::CanvasFont font;
  bool stock = false;
  int selections = 0;  // contexts it is selected into now
};
using HGDIOBJ = GdiObject*;

constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;

constexpr int WHITE_BRUSH = 0;
constexpr int GRAY_BRUSH = 2;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;

constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_COPYPEN = 13;

constexpr int MM_TEXT = 1;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

constexpr unsigned DT_TOP = 0x00;
constexpr unsigned DT_LEFT = 0x00;
constexpr unsigned DT_CENTER = 0x01;
constexpr unsigned DT_RIGHT = 0x02;
constexpr unsigned DT_VCENTER = 0x04;
constexpr unsigned DT_BOTTOM = 0x08;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_NOCLIP = 0x100;
constexpr unsigned DT_CALCRECT = 0x400;

class DeviceContext {
 public:
  // Draws on `surface` (null: nowhere); `window` is the window it belongs to, if any.
  explicit DeviceContext(platform::ui::PaintSurface* surface, WindowHandle window = nullptr);
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  platform::ui::PaintSurface* Surface() const { return surface_; }
  WindowHandle Window() const { return window_; }

  POINT ToDevice(POINT logical) const;
  POINT ToLogical(POINT device) const;

  struct State {
    HGDIOBJ pen;
    HGDIOBJ brush;
    HGDIOBJ font;
    int rop2 = R2_COPYPEN;
    int mapMode = MM_TEXT;
    SIZE windowExt{1, 1};
    SIZE viewportExt{1, 1};
    POINT penPosition;  // logical
  };
  State& Current() { return state_; }
  const State& Current() const { return state_; }
  // The object of its kind selected before.
  HGDIOBJ Select(HGDIOBJ object);
  int Save();
  bool Restore(int level);

 private:
  void Hold(const State& state);
  void Drop(const State& state);

  platform::ui::PaintSurface* surface_;
  WindowHandle window_;
  State state_;
  std::vector<State> saved_;
};
using HDC = DeviceContext*;

// What BeginPaint hands out.
struct PAINTSTRUCT {
  HDC hdc = nullptr;
  RECT rcPaint;
};

// A context over the canvas of the window's client area; null for no window.
HDC GetDC(WindowHandle window);
int ReleaseDC(WindowHandle window, HDC dc);
HDC BeginPaint(WindowHandle window, PAINTSTRUCT* ps);
int EndPaint(WindowHandle window, const PAINTSTRUCT* ps);

HGDIOBJ GetStockObject(int which);
HGDIOBJ CreatePen(int style, int width, COLORREF color);
HGDIOBJ CreateSolidBrush(COLORREF color);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
int DeleteObject(HGDIOBJ object);
int SaveDC(HDC dc);
// A negative level counts back from the latest save.
int RestoreDC(HDC dc, int level);
int SetROP2(HDC dc, int mode);

int SetMapMode(HDC dc, int mode);
int SetWindowExtEx(HDC dc, int x, int y, SIZE* old);
int SetViewportExtEx(HDC dc, int x, int y, SIZE* old);
int GetWindowExtEx(HDC dc, SIZE* size);
int GetViewportExtEx(HDC dc, SIZE* size);
int LPtoDP(HDC dc, POINT* points, int count);
int DPtoLP(HDC dc, POINT* points, int count);

int MoveToEx(HDC dc, int x, int y, POINT* old);
int LineTo(HDC dc, int x, int y);
int Rectangle(HDC dc, int left, int top, int right, int bottom);
// Fills the rectangle, right and bottom edges excluded, with `brush`; no outline.
int FillRect(HDC dc, const RECT* rect, HGDIOBJ brush);
int RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
int Ellipse(HDC dc, int left, int top, int right, int bottom);
int Arc(HDC dc, int left, int top, int right, int bottom, int startX, int startY, int endX, int endY);
int Polygon(HDC dc, const POINT* points, int count);
int Polyline(HDC dc, const POINT* points, int count);

int TextOut(HDC dc, int x, int y, const char* text, int length);
int GetTextExtentPoint32(HDC dc, const char* text, int length, SIZE* size);
int GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
// A length of -1 takes the text up to its NUL. The height of the text drawn.
int DrawText(HDC dc, const char* text, int length, RECT* rect, unsigned format);

}  // namespace vessomir
