#include "platform/ui/paint_surface.h"

#include <cmath>

#include <QFontMetrics>
#include <QPaintEngine>

namespace platform::ui {

// One painter for one drawing operation, set up with the clip and without
// anti-aliasing (figures land on whole pixels, so XOR drawing undoes itself).
class PaintSurface::Scope {
 public:
  explicit Scope(PaintSurface& surface) : surface_(surface), painter_(surface.BeginPaint()) {
    if (!painter_) return;
    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
    if (surface.clip_) painter_->setClipRect(*surface.clip_);
  }
  ~Scope() {
    if (!painter_) return;
    painter_->restore();
    surface_.EndPaint(painter_);
    surface_.Changed();
  }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  QPainter* operator->() const { return painter_; }
  QPainter& operator*() const { return *painter_; }
  explicit operator bool() const { return painter_ != nullptr; }

 private:
  PaintSurface& surface_;
  QPainter* painter_;
};

namespace {

Qt::PenStyle QtPenStyle(PenStyle style) {
  switch (style) {
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    case PenStyle::Clear: return Qt::NoPen;
    case PenStyle::Solid:
    case PenStyle::InsideFrame: break;
  }
  return Qt::SolidLine;
}

Qt::BrushStyle QtBrushStyle(BrushStyle style) {
  switch (style) {
    case BrushStyle::Clear: return Qt::NoBrush;
    case BrushStyle::Horizontal: return Qt::HorPattern;
    case BrushStyle::Vertical: return Qt::VerPattern;
    case BrushStyle::ForwardDiagonal: return Qt::FDiagPattern;
    case BrushStyle::BackwardDiagonal: return Qt::BDiagPattern;
    case BrushStyle::Cross: return Qt::CrossPattern;
    case BrushStyle::DiagonalCross: return Qt::DiagCrossPattern;
    case BrushStyle::Solid: break;
  }
  return Qt::SolidPattern;
}

// Qt strokes a rectangle one pixel beyond its width and height.
QRect StrokedRect(const QRect& outline) {
  return QRect(outline.topLeft(), QSize(outline.width() - 1, outline.height() - 1));
}

double RayAngleDegrees(QPointF centre, int x, int y) {
  return std::atan2(-(y - centre.y()), x - centre.x()) * 180.0 / M_PI;
}

}  // namespace

PaintSurface::~PaintSurface() = default;

void PaintSurface::Changed() {}

void PaintSurface::Note(DrawKind kind, std::vector<QPoint> points, const QString& text, const QImage& image,
                        const QColor& color) const {
  if (recorder_.recorder) recorder_.recorder->Note(*this, kind, std::move(points), text, image, color);
}

QPen PaintSurface::MakePen() const {
  if (pen_.style == PenStyle::Clear) return QPen(Qt::NoPen);
  QPen pen(pen_.color);
  pen.setStyle(QtPenStyle(pen_.style));
  if (pen_.width <= 1) {
    pen.setWidth(1);
    pen.setCapStyle(Qt::FlatCap);  // a thin line leaves out its last pixel
  } else {
    pen.setWidth(pen_.width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  }
  return pen;
}

QBrush PaintSurface::MakeBrush() const {
  if (!brush_.bitmap.isNull()) return QBrush(brush_.bitmap);
  return QBrush(brush_.color, QtBrushStyle(brush_.style));
}

QFont PaintSurface::MakeFont() const {
  QFont font(font_.name);
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(qMax(1, font_.size));
  font.setBold((font_.style & FontBold) != 0);
  font.setItalic((font_.style & FontItalic) != 0);
  font.setUnderline((font_.style & FontUnderline) != 0);
  font.setStrikeOut((font_.style & FontStrikeOut) != 0);
  return font;
}

void PaintSurface::ApplyMode(QPainter& painter, PenMode mode) const {
  if (mode == PenMode::Copy) return;
  if (!painter.paintEngine() || !painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) return;
  switch (mode) {
    case PenMode::Xor: painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case PenMode::NotXor: painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
    case PenMode::Not: painter.setCompositionMode(QPainter::RasterOp_NotDestination); break;
    case PenMode::Copy: break;
  }
}

void PaintSurface::DrawFigure(bool filled, const std::function<void(QPainter&)>& draw) {
  Scope painter(*this);
  if (!painter) return;
  ApplyMode(*painter, pen_.mode);
  painter->setPen(MakePen());
  painter->setBrush(filled ? MakeBrush() : QBrush(Qt::NoBrush));
  draw(*painter);
}

void PaintSurface::MoveTo(int x, int y) {
  penPos_ = QPoint(x, y);
}

void PaintSurface::LineTo(int x, int y) {
  Note(DrawKind::LineTo, {penPos_, QPoint(x, y)});
  const QPoint from = penPos_;
  penPos_ = QPoint(x, y);
  if (from == penPos_) return;
  const QPoint to = penPos_;
  DrawFigure(false, [&](QPainter& painter) {
    if (pen_.width > 1) {
      painter.drawLine(from, to);
      return;
    }
    // Qt leaves out the pixel at the far end of the axis, whichever way the
    // line runs; draw both ends and clip the end point away instead.
    QPen pen = painter.pen();
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    const QRect around = QRect(from, to).normalized().adjusted(-1, -1, 1, 1);
    painter.setClipRegion(QRegion(around).subtracted(QRegion(to.x(), to.y(), 1, 1)), Qt::IntersectClip);
    painter.drawLine(from, to);
  });
}

void PaintSurface::Polyline(const std::vector<QPoint>& points) {
  Note(DrawKind::Polyline, points);
  if (points.size() < 2) return;
  DrawFigure(false, [&](QPainter& painter) { painter.drawPolyline(points.data(), static_cast<int>(points.size())); });
}

void PaintSurface::Polygon(const std::vector<QPoint>& points) {
  Note(DrawKind::Polygon, points);
  if (points.size() < 2) return;
  DrawFigure(true, [&](QPainter& painter) { painter.drawPolygon(points.data(), static_cast<int>(points.size())); });
}

void PaintSurface::Rectangle(int left, int top, int right, int bottom) {
  Note(DrawKind::Rectangle, {QPoint(left, top), QPoint(right, bottom)});
  Scope painter(*this);
  if (!painter) return;
  ApplyMode(*painter, pen_.mode);
  const QRect outline = BoxArea(left, top, right, bottom);
  const bool outlined = pen_.style != PenStyle::Clear;
  if (brush_.style != BrushStyle::Clear || !brush_.bitmap.isNull()) {
    // The fill and the outline touch no pixel twice, so an XOR rectangle
    // shows every pixel of its figure inverted once.
    const QRect interior = outlined ? outline.adjusted(1, 1, -1, -1) : outline;
    if (interior.isValid()) painter->fillRect(interior, MakeBrush());
  }
  if (outlined) {
    painter->setPen(MakePen());
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(StrokedRect(outline));
  }
}

void PaintSurface::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  Note(DrawKind::RoundRect, {QPoint(left, top), QPoint(right, bottom), QPoint(cornerWidth, cornerHeight)});
  const QRect outline = StrokedRect(BoxArea(left, top, right, bottom));
  DrawFigure(true, [&](QPainter& painter) {
    painter.drawRoundedRect(outline, cornerWidth / 2.0, cornerHeight / 2.0);
  });
}

void PaintSurface::Ellipse(int left, int top, int right, int bottom) {
  Note(DrawKind::Ellipse, {QPoint(left, top), QPoint(right, bottom)});
  const QRect outline = StrokedRect(BoxArea(left, top, right, bottom));
  DrawFigure(true, [&](QPainter& painter) { painter.drawEllipse(outline); });
}

void PaintSurface::Arc(int left, int top, int right, int bottom, int startX, int startY, int endX, int endY) {
  Note(DrawKind::Arc, {QPoint(left, top), QPoint(right, bottom), QPoint(startX, startY), QPoint(endX, endY)});
  const QRect outline = StrokedRect(BoxArea(left, top, right, bottom));
  const QPointF centre((left + right) / 2.0, (top + bottom) / 2.0);
  const double start = RayAngleDegrees(centre, startX, startY);
  double span = RayAngleDegrees(centre, endX, endY) - start;
  while (span <= 0) span += 360.0;
  DrawFigure(false, [&](QPainter& painter) { painter.drawArc(outline, qRound(start * 16), qRound(span * 16)); });
}

void PaintSurface::FillRect(int left, int top, int right, int bottom) {
  Note(DrawKind::FillRect, {QPoint(left, top), QPoint(right, bottom)});
  Scope painter(*this);
  if (!painter) return;
  ApplyMode(*painter, pen_.mode);
  painter->fillRect(BoxArea(left, top, right, bottom), MakeBrush());
}

void PaintSurface::FrameRect(int left, int top, int right, int bottom) {
  Note(DrawKind::FrameRect, {QPoint(left, top), QPoint(right, bottom)});
  const QRect area = BoxArea(left, top, right, bottom);
  if (area.isEmpty()) return;
  Scope painter(*this);
  if (!painter) return;
  ApplyMode(*painter, pen_.mode);
  const QBrush brush = MakeBrush();
  painter->fillRect(QRect(area.left(), area.top(), area.width(), 1), brush);
  if (area.height() > 1) painter->fillRect(QRect(area.left(), area.bottom(), area.width(), 1), brush);
  if (area.height() > 2) {
    painter->fillRect(QRect(area.left(), area.top() + 1, 1, area.height() - 2), brush);
    if (area.width() > 1) painter->fillRect(QRect(area.right(), area.top() + 1, 1, area.height() - 2), brush);
  }
}

void PaintSurface::TextOut(int x, int y, const QString& text) {
  Note(DrawKind::TextOut, {QPoint(x, y)}, text);
  const QFont font = MakeFont();
  const QFontMetrics metrics(font, MetricsDevice());
  const int width = metrics.horizontalAdvance(text);
  {
    Scope painter(*this);
    if (!painter) return;
    painter->setFont(font);
    if (brush_.style != BrushStyle::Clear) painter->fillRect(QRect(x, y, width, metrics.height()), brush_.color);
    painter->setPen(font_.color);
    painter->drawText(QPoint(x, y + metrics.ascent()), text);
  }
  penPos_ = QPoint(x + width, y);
}

int PaintSurface::TextWidth(const QString& text) const {
  return QFontMetrics(MakeFont(), MetricsDevice()).horizontalAdvance(text);
}

int PaintSurface::TextHeight(const QString&) const {
  return FontMetrics().height();
}

QFontMetrics PaintSurface::FontMetrics() const {
  return QFontMetrics(MakeFont(), MetricsDevice());
}

QSize PaintSurface::Size() const {
  const QPaintDevice* device = MetricsDevice();
  return device ? QSize(device->width(), device->height()) : QSize();
}

void PaintSurface::SetPixel(int x, int y, const QColor& color) {
  Note(DrawKind::SetPixel, {QPoint(x, y)}, {}, {}, color);
  PutPixel(x, y, color);
}

void PaintSurface::PutPixel(int x, int y, const QColor& color) {
  Scope painter(*this);
  if (!painter) return;
  painter->setClipping(false);
  painter->fillRect(QRect(x, y, 1, 1), color);
}

void PaintSurface::Draw(int x, int y, const QImage& image) {
  Note(DrawKind::Draw, {QPoint(x, y)}, {}, image);
  if (image.isNull()) return;
  Scope painter(*this);
  if (!painter) return;
  painter->drawImage(QPoint(x, y), image);
}

void PaintSurface::StretchDraw(int left, int top, int right, int bottom, const QImage& image) {
  Note(DrawKind::StretchDraw, {QPoint(left, top), QPoint(right, bottom)}, {}, image);
  if (image.isNull()) return;
  Scope painter(*this);
  if (!painter) return;
  painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter->drawImage(BoxArea(left, top, right, bottom), image);
}

void PaintSurface::SetClipRect(int left, int top, int right, int bottom) {
  Note(DrawKind::SetClipRect, {QPoint(left, top), QPoint(right, bottom)});
  clip_ = BoxArea(left, top, right, bottom);
}

void PaintSurface::ClearClipRect() {
  Note(DrawKind::ClearClipRect, {});
  clip_.reset();
}

}  // namespace platform::ui
