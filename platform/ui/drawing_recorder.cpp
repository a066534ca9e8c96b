/*
 * Keeps a list of drawing operations, each with the pen, brush and font its surface had at that
 * moment, and offers searches and a text form over the list. A recorder attaches by storing its
 * address in the surface and detaches in its destructor, so the surface must outlive it.
 * Operations arrive through Note, which PaintSurface can call as a friend.
 */
#include "platform/ui/drawing_recorder.h"

#include "platform/ui/paint_surface.h"

namespace platform::ui {
namespace {

const char* KindName(DrawKind kind) {
  switch (kind) {
    case DrawKind::LineTo: return "LineTo";
    case DrawKind::Polyline: return "Polyline";
    case DrawKind::Polygon: return "Polygon";
    case DrawKind::Rectangle: return "Rectangle";
    case DrawKind::RoundRect: return "RoundRect";
    case DrawKind::Ellipse: return "Ellipse";
    case DrawKind::Arc: return "Arc";
    case DrawKind::FillRect: return "FillRect";
    case DrawKind::FrameRect: return "FrameRect";
    case DrawKind::TextOut: return "TextOut";
    case DrawKind::Draw: return "Draw";
    case DrawKind::StretchDraw: return "StretchDraw";
    case DrawKind::SetPixel: return "SetPixel";
    case DrawKind::SetClipRect: return "SetClipRect";
    case DrawKind::ClearClipRect: return "ClearClipRect";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

}  // namespace

// Text, image and colour appear only where they apply, while pen, brush and font close every line.
// A FillRect with points (0,0) and (10,5) starts "FillRect (0,0) (10,5)".
QString DrawnOperation::Describe() const {
  QString line = QString::fromLatin1(KindName(kind));
  for (const QPoint& p : points) line += QStringLiteral(" (%1,%2)").arg(p.x()).arg(p.y());
  if (kind == DrawKind::TextOut) line += QStringLiteral(" \"%1\"").arg(text);
  if (!image.isNull()) line += QStringLiteral(" image %1x%2").arg(image.width()).arg(image.height());
  if (color.isValid()) line += QStringLiteral(" colour %1").arg(color.name());
  line += QStringLiteral(" pen %1/%2 brush %3%4 font %5 %6 %7")
              .arg(pen.color.name())
              .arg(pen.width)
              .arg(brush.color.name())
              .arg(brush.style == BrushStyle::Clear ? QStringLiteral(" clear") : QString())
              .arg(font.name)
              .arg(font.size)
              .arg(font.style);
  return line;
}

DrawingRecorder::DrawingRecorder(PaintSurface& surface) : surface_(surface) {
  // The surface has room for one recorder: a later one takes the place of an earlier one, which
  // then receives nothing more.
  surface_.recorder_.recorder = this;
}

DrawingRecorder::~DrawingRecorder() {
  // The test keeps an earlier recorder, destroyed late, from detaching the one that replaced it.
  if (surface_.recorder_.recorder == this) surface_.recorder_.recorder = nullptr;
}

std::vector<DrawnOperation> DrawingRecorder::OfKind(DrawKind kind) const {
  std::vector<DrawnOperation> found;
  for (const DrawnOperation& op : operations_)
    if (op.kind == kind) found.push_back(op);
  return found;
}

std::vector<QString> DrawingRecorder::Texts() const {
  std::vector<QString> texts;
  for (const DrawnOperation& op : operations_)
    if (op.kind == DrawKind::TextOut) texts.push_back(op.text);
  return texts;
}

const DrawnOperation* DrawingRecorder::FindText(const QString& text) const {
  // The result points into operations_, so it is valid only until the next operation is recorded
  // or the list is cleared.
  for (const DrawnOperation& op : operations_)
    if (op.kind == DrawKind::TextOut && op.text == text) return &op;
  return nullptr;
}

QString DrawingRecorder::Describe() const {
  QString all;
  for (const DrawnOperation& op : operations_) all += op.Describe() + QLatin1Char('\n');
  return all;
}

void DrawingRecorder::Note(const PaintSurface& surface, DrawKind kind, std::vector<QPoint> points,
                           const QString& text, const QImage& image, const QColor& color) {
  DrawnOperation op;
  op.kind = kind;
  op.points = std::move(points);
  op.text = text;
  op.image = image;
  op.color = color;
  // Copied now, because the painter may change them before the list is read.
  op.pen = surface.Pen();
  op.brush = surface.Brush();
  op.font = surface.Font();
  operations_.push_back(std::move(op));
}

}  // namespace platform::ui
