#pragma once
// A list of the drawing operations asked of a surface, each with its
// coordinates and the pen, brush and font in force, so that a test can read
// what a painter drew (and with which font name and size) without relying on
// the fonts installed here. The surface still draws as usual.

#include <vector>

#include <QImage>
#include <QPoint>
#include <QString>

#include "platform/ui/canvas_types.h"

namespace platform::ui {

class PaintSurface;

enum class DrawKind {
  LineTo,       // points: from (the pen position), to
  Polyline,     // points as given
  Polygon,      // points as given
  Rectangle,    // points: (left, top), (right, bottom)
  RoundRect,    // points: (left, top), (right, bottom), (corner width, corner height)
  Ellipse,      // points: (left, top), (right, bottom)
  Arc,          // points: (left, top), (right, bottom), start, end
  FillRect,     // points: (left, top), (right, bottom)
  FrameRect,    // points: (left, top), (right, bottom)
  TextOut,      // points: (x, y); text
  Draw,         // points: (x, y); image
  StretchDraw,  // points: (left, top), (right, bottom); image
  SetPixel,     // points: (x, y); color
  SetClipRect,  // points: (left, top), (right, bottom)
  ClearClipRect,
};

struct DrawnOperation {
  DrawKind kind = DrawKind::LineTo;
  std::vector<QPoint> points;
  QString text;
  QImage image;
  QColor color;
  CanvasPen pen;
  CanvasBrush brush;
  CanvasFont font;

  // The coordinates of a box-shaped operation as given (first two points).
  int Left() const { return points.at(0).x(); }
  int Top() const { return points.at(0).y(); }
  int Right() const { return points.at(1).x(); }
  int Bottom() const { return points.at(1).y(); }
  // One line of text for failure messages.
  QString Describe() const;
};

// Records every operation asked of `surface` while it lives. A copy of the
// surface is not recorded.
class DrawingRecorder {
 public:
  explicit DrawingRecorder(PaintSurface& surface);
  ~DrawingRecorder();
  DrawingRecorder(const DrawingRecorder&) = delete;
  DrawingRecorder& operator=(const DrawingRecorder&) = delete;

  const std::vector<DrawnOperation>& Operations() const { return operations_; }
  std::vector<DrawnOperation> OfKind(DrawKind kind) const;
  // The texts written, in order.
  std::vector<QString> Texts() const;
  // The first TextOut of exactly this text; null when there is none.
  const DrawnOperation* FindText(const QString& text) const;
  void Clear() { operations_.clear(); }
  // Every operation, one a line.
  QString Describe() const;

 private:
  friend class PaintSurface;
  void Note(const PaintSurface& surface, DrawKind kind, std::vector<QPoint> points, const QString& text = {},
            const QImage& image = {}, const QColor& color = {});

  PaintSurface& surface_;
  std::vector<DrawnOperation> operations_;
};

}  // namespace platform::ui
