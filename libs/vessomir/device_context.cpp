#include "libs/vessomir/device_context.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "libs/vessomir/window_input.h"
#include "platform/ui/canvas_widget.h"

namespace vessomir {
namespace {

using platform::ui::BrushStyle;
using platform::ui::PenMode;
using platform::ui::PenStyle;

// v * num / den rounded half away from zero, as the mapping rounds.
int Scale(int v, int num, int den) {
  return static_cast<int>(std::lround(static_cast<double>(v) * num / den));
}

std::array<GdiObject, SYSTEM_FONT + 1>& StockObjects() {
  static std::array<GdiObject, SYSTEM_FONT + 1> objects = [] {
    std::array<GdiObject, SYSTEM_FONT + 1> made;
    for (GdiObject& object : made) object.stock = true;
    auto brush = [&](int which, QColor color, BrushStyle style) {
      made[which].kind = GdiObject::Kind::Brush;
      made[which].brush.color = color;
      made[which].brush.style = style;
    };
    auto pen = [&](int which, QColor color, PenStyle style) {
      made[which].kind = GdiObject::Kind::Pen;
      made[which].pen.color = color;
      made[which].pen.style = style;
    };
    brush(WHITE_BRUSH, Qt::white, BrushStyle::Solid);
    brush(GRAY_BRUSH, QColor(128, 128, 128), BrushStyle::Solid);
    brush(BLACK_BRUSH, Qt::black, BrushStyle::Solid);
    brush(NULL_BRUSH, Qt::white, BrushStyle::Clear);
    pen(WHITE_PEN, Qt::white, PenStyle::Solid);
    pen(BLACK_PEN, Qt::black, PenStyle::Solid);
    pen(NULL_PEN, Qt::black, PenStyle::Clear);
    made[SYSTEM_FONT].kind = GdiObject::Kind::Font;
    return made;
  }();
  return objects;
}

PenMode ModeOf(int rop2) {
  switch (rop2) {
    case R2_NOT: return PenMode::Not;
    case R2_XORPEN: return PenMode::Xor;
    case R2_NOTXORPEN: return PenMode::NotXor;
    default: return PenMode::Copy;
  }
}

// The context's pen, brush, font and raster operation on its surface for
// one drawing call; the surface's own settings come back afterwards.
class Drawing {
 public:
  explicit Drawing(HDC dc, bool filled = true) : dc_(dc), surface_(dc ? dc->Surface() : nullptr) {
    if (!surface_) return;
    pen_ = surface_->Pen();
    brush_ = surface_->Brush();
    font_ = surface_->Font();
    const DeviceContext::State& state = dc->Current();
    surface_->Pen() = state.pen->pen;
    surface_->Pen().mode = ModeOf(state.rop2);
    surface_->Brush() = state.brush->brush;
    if (!filled) surface_->Brush().style = BrushStyle::Clear;
    surface_->Font() = state.font->font;
  }
  ~Drawing() {
    if (!surface_) return;
    surface_->Pen() = pen_;
    surface_->Brush() = brush_;
    surface_->Font() = font_;
  }
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

  platform::ui::PaintSurface* operator->() const { return surface_; }
  explicit operator bool() const { return surface_ != nullptr; }
  QPoint At(int x, int y) const {
    const POINT p = dc_->ToDevice({x, y});
    return QPoint(p.x, p.y);
  }

 private:
  HDC dc_;
  platform::ui::PaintSurface* surface_;
  platform::ui::CanvasPen pen_;
  platform::ui::CanvasBrush brush_;
  platform::ui::CanvasFont font_;
};

std::vector<QPoint> DevicePoints(const Drawing& drawing, const POINT* points, int count) {
  std::vector<QPoint> mapped;
  mapped.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) mapped.push_back(drawing.At(points[i].x, points[i].y));
  return mapped;
}

QString TextOf(const char* text, int length) {
  return QString::fromUtf8(text, length < 0 ? static_cast<int>(std::strlen(text)) : length);
}

// In isotropic mode a logical unit is as long in x as in y: the viewport
// extent of the axis with more pixels per unit shrinks.
void KeepIsotropic(DeviceContext::State& state) {
  if (state.mapMode != MM_ISOTROPIC) return;
  SIZE& vp = state.viewportExt;
  const SIZE& win = state.windowExt;
  const double rx = std::abs(static_cast<double>(vp.cx) / win.cx);
  const double ry = std::abs(static_cast<double>(vp.cy) / win.cy);
  if (rx > ry) {
    vp.cx = (vp.cx < 0 ? -1 : 1) * static_cast<int>(std::lround(std::abs(win.cx) * ry));
  } else if (ry > rx) {
    vp.cy = (vp.cy < 0 ? -1 : 1) * static_cast<int>(std::lround(std::abs(win.cy) * rx));
  }
}

}  // namespace

DeviceContext::DeviceContext(platform::ui::PaintSurface* surface, WindowHandle window)
    : surface_(surface), window_(window) {
  state_.pen = GetStockObject(BLACK_PEN);
  state_.brush = GetStockObject(WHITE_BRUSH);
  state_.font = GetStockObject(SYSTEM_FONT);
  Hold(state_);
}

DeviceContext::~DeviceContext() {
  Drop(state_);
  for (const State& state : saved_) Drop(state);
}

void DeviceContext::Hold(const State& state) {
  ++state.pen->selections;
  ++state.brush->selections;
  ++state.font->selections;
}

void DeviceContext::Drop(const State& state) {
  --state.pen->selections;
  --state.brush->selections;
  --state.font->selections;
}

POINT DeviceContext::ToDevice(POINT logical) const {
  return {Scale(logical.x, state_.viewportExt.cx, state_.windowExt.cx),
          Scale(logical.y, state_.viewportExt.cy, state_.windowExt.cy)};
}

POINT DeviceContext::ToLogical(POINT device) const {
  return {Scale(device.x, state_.windowExt.cx, state_.viewportExt.cx),
          Scale(device.y, state_.windowExt.cy, state_.viewportExt.cy)};
}

HGDIOBJ DeviceContext::Select(HGDIOBJ object) {
  HGDIOBJ* slot = object->kind == GdiObject::Kind::Pen     ? &state_.pen
                  : object->kind == GdiObject::Kind::Brush ? &state_.brush
                                                           : &state_.font;
  HGDIOBJ previous = *slot;
  --previous->selections;
  ++object->selections;
  *slot = object;
  return previous;
}

int DeviceContext::Save() {
  saved_.push_back(state_);
  Hold(state_);
  return static_cast<int>(saved_.size());
}

bool DeviceContext::Restore(int level) {
  if (level < 0) level = static_cast<int>(saved_.size()) + 1 + level;
  if (level <= 0 || level > static_cast<int>(saved_.size())) return false;
  while (static_cast<int>(saved_.size()) >= level) {
    Drop(state_);
    state_ = saved_.back();
    saved_.pop_back();
  }
  return true;
}

HDC GetDC(WindowHandle window) {
  if (!IsWindow(window)) return nullptr;
  auto* canvas = qobject_cast<platform::ui::CanvasWidget*>(ClientAreaOf(window));
  return new DeviceContext(canvas ? &canvas->GetCanvas() : nullptr, window);
}

int ReleaseDC(WindowHandle, HDC dc) {
  if (!dc) return 0;
  delete dc;
  return 1;
}

HDC BeginPaint(WindowHandle window, PAINTSTRUCT* ps) {
  if (!ps) return nullptr;
  ps->hdc = GetDC(window);
  ps->rcPaint = RECT();
  GetClientRect(window, &ps->rcPaint);
  return ps->hdc;
}

int EndPaint(WindowHandle window, const PAINTSTRUCT* ps) {
  if (ps) ReleaseDC(window, ps->hdc);
  return 1;
}

HGDIOBJ GetStockObject(int which) {
  switch (which) {
    case WHITE_BRUSH:
    case GRAY_BRUSH:
    case BLACK_BRUSH:
    case NULL_BRUSH:
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN:
    case SYSTEM_FONT:
      return &StockObjects()[static_cast<std::size_t>(which)];
    default:
      return nullptr;
  }
}

HGDIOBJ CreatePen(int style, int width, COLORREF color) {
  static constexpr PenStyle kStyles[] = {PenStyle::Solid,      PenStyle::Dash,  PenStyle::Dot,        PenStyle::DashDot,
                                         PenStyle::DashDotDot, PenStyle::Clear, PenStyle::InsideFrame};
  if (style < 0 || style > 6) return nullptr;
  auto* pen = new GdiObject;
  pen->kind = GdiObject::Kind::Pen;
  pen->pen.style = kStyles[style];
  pen->pen.width = std::max(1, width);
  pen->pen.color = platform::ui::ColorFromWindowsValue(color);
  return pen;
}

HGDIOBJ CreateSolidBrush(COLORREF color) {
  auto* brush = new GdiObject;
  brush->kind = GdiObject::Kind::Brush;
  brush->brush.color = platform::ui::ColorFromWindowsValue(color);
  return brush;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  if (!dc || !object) return nullptr;
  return dc->Select(object);
}

int DeleteObject(HGDIOBJ object) {
  if (!object) return 0;
  if (object->stock) return 1;
  if (object->selections > 0) return 0;
  delete object;
  return 1;
}

int SaveDC(HDC dc) { return dc ? dc->Save() : 0; }

int RestoreDC(HDC dc, int level) { return dc && dc->Restore(level) ? 1 : 0; }

int SetROP2(HDC dc, int mode) {
  if (!dc || mode < 1 || mode > 16) return 0;
  const int previous = dc->Current().rop2;
  dc->Current().rop2 = mode;
  return previous;
}

int SetMapMode(HDC dc, int mode) {
  if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  DeviceContext::State& state = dc->Current();
  const int previous = state.mapMode;
  state.mapMode = mode;
  if (mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) state.windowExt = state.viewportExt = SIZE{1, 1};
  KeepIsotropic(state);
  return previous;
}

namespace {

int SetExtent(HDC dc, int x, int y, SIZE* old, SIZE DeviceContext::State::*extent) {
  if (!dc) return 0;
  DeviceContext::State& state = dc->Current();
  if (old) *old = state.*extent;
  if (state.mapMode != MM_ISOTROPIC && state.mapMode != MM_ANISOTROPIC) return 1;
  if (x == 0 || y == 0) return 0;
  state.*extent = SIZE{x, y};
  KeepIsotropic(state);
  return 1;
}

}  // namespace

int SetWindowExtEx(HDC dc, int x, int y, SIZE* old) { return SetExtent(dc, x, y, old, &DeviceContext::State::windowExt); }

int SetViewportExtEx(HDC dc, int x, int y, SIZE* old) {
  return SetExtent(dc, x, y, old, &DeviceContext::State::viewportExt);
}

int GetWindowExtEx(HDC dc, SIZE* size) {
  if (!dc || !size) return 0;
  *size = dc->Current().windowExt;
  return 1;
}

int GetViewportExtEx(HDC dc, SIZE* size) {
  if (!dc || !size) return 0;
  *size = dc->Current().viewportExt;
  return 1;
}

int LPtoDP(HDC dc, POINT* points, int count) {
  if (!dc || !points) return 0;
  for (int i = 0; i < count; ++i) points[i] = dc->ToDevice(points[i]);
  return 1;
}

int DPtoLP(HDC dc, POINT* points, int count) {
  if (!dc || !points) return 0;
  for (int i = 0; i < count; ++i) points[i] = dc->ToLogical(points[i]);
  return 1;
}

int MoveToEx(HDC dc, int x, int y, POINT* old) {
  if (!dc) return 0;
  if (old) *old = dc->Current().penPosition;
  dc->Current().penPosition = {x, y};
  return 1;
}

int LineTo(HDC dc, int x, int y) {
  if (!dc) return 0;
  const POINT from = dc->Current().penPosition;
  dc->Current().penPosition = {x, y};
  Drawing drawing(dc);
  if (!drawing) return 1;
  const QPoint start = drawing.At(from.x, from.y);
  const QPoint end = drawing.At(x, y);
  drawing->MoveTo(start.x(), start.y());
  drawing->LineTo(end.x(), end.y());
  return 1;
}

int Rectangle(HDC dc, int left, int top, int right, int bottom) {
  Drawing drawing(dc);
  if (!dc) return 0;
  if (!drawing) return 1;
  const QPoint a = drawing.At(left, top);
  const QPoint b = drawing.At(right, bottom);
  drawing->Rectangle(a.x(), a.y(), b.x(), b.y());
  return 1;
}

int FillRect(HDC dc, const RECT* rect, HGDIOBJ brush) {
  if (!dc || !rect || !brush || brush->kind != GdiObject::Kind::Brush) return 0;
  Drawing drawing(dc);
  if (!drawing) return 1;
  drawing->Brush() = brush->brush;
  const QPoint a = drawing.At(rect->left, rect->top);
  const QPoint b = drawing.At(rect->right, rect->bottom);
  drawing->FillRect(a.x(), a.y(), b.x(), b.y());
  return 1;
}

int RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
  Drawing drawing(dc);
  if (!dc) return 0;
  if (!drawing) return 1;
  const QPoint a = drawing.At(left, top);
  const QPoint b = drawing.At(right, bottom);
  const POINT corner = dc->ToDevice({width, height});
  drawing->RoundRect(a.x(), a.y(), b.x(), b.y(), std::abs(corner.x), std::abs(corner.y));
  return 1;
}

int Ellipse(HDC dc, int left, int top, int right, int bottom) {
  Drawing drawing(dc);
  if (!dc) return 0;
  if (!drawing) return 1;
  const QPoint a = drawing.At(left, top);
  const QPoint b = drawing.At(right, bottom);
  drawing->Ellipse(a.x(), a.y(), b.x(), b.y());
  return 1;
}

int Arc(HDC dc, int left, int top, int right, int bottom, int startX, int startY, int endX, int endY) {
  Drawing drawing(dc, false);
  if (!dc) return 0;
  if (!drawing) return 1;
  const QPoint a = drawing.At(left, top);
  const QPoint b = drawing.At(right, bottom);
  const QPoint start = drawing.At(startX, startY);
  const QPoint end = drawing.At(endX, endY);
  drawing->Arc(a.x(), a.y(), b.x(), b.y(), start.x(), start.y(), end.x(), end.y());
  return 1;
}

int Polygon(HDC dc, const POINT* points, int count) {
  Drawing drawing(dc);
  if (!dc || !points || count < 2) return 0;
  if (drawing) drawing->Polygon(DevicePoints(drawing, points, count));
  return 1;
}

int Polyline(HDC dc, const POINT* points, int count) {
  Drawing drawing(dc);
  if (!dc || !points || count < 2) return 0;
  if (drawing) drawing->Polyline(DevicePoints(drawing, points, count));
  return 1;
}

int TextOut(HDC dc, int x, int y, const char* text, int length) {
  if (!dc || !text) return 0;
  Drawing drawing(dc, false);
  if (drawing) {
    const QPoint at = drawing.At(x, y);
    drawing->TextOut(at.x(), at.y(), TextOf(text, length));
  }
  return 1;
}

int GetTextExtentPoint32(HDC dc, const char* text, int length, SIZE* size) {
  if (!dc || !text || !size) return 0;
  Drawing drawing(dc);
  if (!drawing) return 0;
  const QFontMetrics metrics = drawing->FontMetrics();
  const POINT logical = dc->ToLogical({metrics.horizontalAdvance(TextOf(text, length)), metrics.height()});
  *size = {std::abs(logical.x), std::abs(logical.y)};
  return 1;
}

int GetTextMetrics(HDC dc, TEXTMETRIC* tm) {
  if (!dc || !tm) return 0;
  Drawing drawing(dc);
  if (!drawing) return 0;
  const QFontMetrics metrics = drawing->FontMetrics();
  tm->tmHeight = metrics.height();
  tm->tmAscent = metrics.ascent();
  tm->tmDescent = metrics.descent();
  tm->tmInternalLeading = metrics.height() - metrics.capHeight() - metrics.descent();
  tm->tmExternalLeading = std::max(0, metrics.leading());
  tm->tmAveCharWidth = metrics.averageCharWidth();
  tm->tmMaxCharWidth = metrics.maxWidth();
  return 1;
}

int DrawText(HDC dc, const char* text, int length, RECT* rect, unsigned format) {
  if (!dc || !text || !rect) return 0;
  Drawing drawing(dc, false);
  if (!drawing) return 0;
  const QFontMetrics metrics = drawing->FontMetrics();
  const QPoint a = drawing.At(rect->left, rect->top);
  const QPoint b = drawing.At(rect->right, rect->bottom);
  const QRect box = platform::ui::BoxArea(a.x(), a.y(), b.x(), b.y());
  const QString all = TextOf(text, length);
  const QStringList lines = (format & DT_SINGLELINE) ? QStringList{QString(all).replace('\n', ' ')} : all.split('\n');
  const int lineHeight = metrics.height();
  const int height = lineHeight * static_cast<int>(lines.size());

  if (format & DT_CALCRECT) {
    int width = 0;
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    const POINT size = dc->ToLogical({width, height});
    const int sign = dc->Current().viewportExt.cy / dc->Current().windowExt.cy < 0 ? -1 : 1;
    rect->right = rect->left + std::abs(size.x);
    rect->bottom = rect->top + sign * std::abs(size.y);
    return std::abs(size.y);
  }

  int y = box.top();
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) y = box.top() + (box.height() - lineHeight) / 2;
    if (format & DT_BOTTOM) y = box.top() + box.height() - lineHeight;
  }
  if (!(format & DT_NOCLIP)) drawing->SetClipRect(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
  for (const QString& line : lines) {
    const int width = metrics.horizontalAdvance(line);
    int x = box.left();
    if (format & DT_CENTER) x = box.left() + (box.width() - width) / 2;
    if (format & DT_RIGHT) x = box.left() + box.width() - width;
    drawing->TextOut(x, y, line);
    y += lineHeight;
  }
  if (!(format & DT_NOCLIP)) drawing->ClearClipRect();
  return std::abs(dc->ToLogical({0, height}).y);
}

}  // namespace vessomir
