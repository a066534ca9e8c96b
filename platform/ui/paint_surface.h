#pragma once
// The drawing operations a canvas offers, over any paint device (an image,
// a printer page). Rectangles are given as left, top, right and bottom with
// the right and bottom edges outside the figure, and LineTo stops one pixel
// short of its end point, as the drawing code expects.

#include <functional>
#include <optional>
#include <vector>

#include <QFontMetrics>
#include <QPainter>
#include <QPoint>
#include <QRect>

#include "platform/ui/canvas_types.h"
#include "platform/ui/drawing_recorder.h"

namespace platform::ui {

class PaintSurface {
 public:
  virtual ~PaintSurface();

  CanvasPen& Pen() { return pen_; }
  CanvasBrush& Brush() { return brush_; }
  CanvasFont& Font() { return font_; }
  const CanvasPen& Pen() const { return pen_; }
  const CanvasBrush& Brush() const { return brush_; }
  const CanvasFont& Font() const { return font_; }

  QPoint PenPos() const { return penPos_; }
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Polyline(const std::vector<QPoint>& points);
  void Polygon(const std::vector<QPoint>& points);
  void Rectangle(int left, int top, int right, int bottom);
  void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
  void Ellipse(int left, int top, int right, int bottom);
  // The part of the ellipse in the box that runs anticlockwise from the ray
  // through (startX, startY) to the ray through (endX, endY).
  void Arc(int left, int top, int right, int bottom, int startX, int startY, int endX, int endY);
  void FillRect(int left, int top, int right, int bottom);
  void FrameRect(int left, int top, int right, int bottom);

  // Text with its top-left corner at (x, y), on the brush colour unless the
  // brush is clear; the pen position moves to the end of the text.
  void TextOut(int x, int y, const QString& text);
  int TextWidth(const QString& text) const;
  int TextHeight(const QString& text) const;
  // The metrics of the current font on this surface.
  QFontMetrics FontMetrics() const;
  // The device's size in pixels: drawing far outside it shows nothing.
  QSize Size() const;

  // One pixel in the given colour, whatever the pen mode and clip.
  void SetPixel(int x, int y, const QColor& color);

  void Draw(int x, int y, const QImage& image);
  void StretchDraw(int left, int top, int right, int bottom, const QImage& image);

  // Drawing stays inside the rectangle until the clip is cleared.
  void SetClipRect(int left, int top, int right, int bottom);
  void ClearClipRect();

 protected:
  // Hands out a painter on the device; subclasses open one per operation or
  // keep one open for a printed page.
  virtual QPainter* BeginPaint() = 0;
  virtual void EndPaint(QPainter* painter) = 0;
  virtual void Changed();
  virtual QPaintDevice* MetricsDevice() const = 0;
  // A device with faster pixel access sets the pixel itself.
  virtual void PutPixel(int x, int y, const QColor& color);

  QPen MakePen() const;
  QBrush MakeBrush() const;
  QFont MakeFont() const;

 private:
  class Scope;
  friend class DrawingRecorder;
  // The recorder listening to this surface; a copy of the surface has none.
  struct RecorderLink {
    DrawingRecorder* recorder = nullptr;
    RecorderLink() = default;
    RecorderLink(const RecorderLink&) {}
    RecorderLink& operator=(const RecorderLink&) { return *this; }
  };
  void Note(DrawKind kind, std::vector<QPoint> points, const QString& text = {}, const QImage& image = {},
            const QColor& color = {}) const;
  void ApplyMode(QPainter& painter, PenMode mode) const;
  // One figure with the pen, filled with the brush when `filled`.
  void DrawFigure(bool filled, const std::function<void(QPainter&)>& draw);

  CanvasPen pen_;
  CanvasBrush brush_;
  CanvasFont font_;
  QPoint penPos_;
  std::optional<QRect> clip_;
  RecorderLink recorder_;
};

}  // namespace platform::ui
