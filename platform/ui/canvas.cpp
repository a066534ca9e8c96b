/*
 * Draws on an offscreen RGB32 image and reports changes to a listener. Rectangles pass through
 * BoxArea, so right and bottom lie outside them, and single pixels are checked against the image
 * before use. Methods that alter the image finish with Changed, which calls the listener if one is
 * set; reading methods do not.
 */
#include "platform/ui/canvas.h"

#include <vector>

namespace platform::ui {
namespace {

constexpr QImage::Format kCanvasFormat = QImage::Format_RGB32;

}  // namespace

Canvas::Canvas(int width, int height, const QColor& background)
    : image_(qMax(0, width), qMax(0, height), kCanvasFormat) {
  image_.fill(background);
}

Canvas& Canvas::operator=(const Canvas& other) {
  if (this == &other) return *this;
  PaintSurface::operator=(other);
  // The listener is not copied: this canvas keeps telling its own window.
  image_ = other.image_;
  Changed();
  return *this;
}

void Canvas::Resize(int width, int height, const QColor& background) {
  width = qMax(0, width);
  height = qMax(0, height);
  // An unchanged size returns early, with the drawing kept and no notice sent.
  if (width == image_.width() && height == image_.height()) return;
  QImage resized(width, height, kCanvasFormat);
  resized.fill(background);
  if (!image_.isNull() && width > 0 && height > 0) {
    QPainter painter(&resized);
    painter.drawImage(QPoint(0, 0), image_);
  }
  image_ = std::move(resized);
  Changed();
}

void Canvas::Clear(const QColor& color) {
  image_.fill(color);
  Changed();
}

QColor Canvas::Pixel(int x, int y) const {
  if (!image_.valid(x, y)) return QColor();
  return QColor::fromRgb(image_.pixel(x, y));
}

void Canvas::PutPixel(int x, int y, const QColor& color) {
  if (!image_.valid(x, y)) return;
  image_.setPixel(x, y, color.rgb());
  Changed();
}

QImage Canvas::CopyOut(int left, int top, int right, int bottom) const {
  const QRect area = BoxArea(left, top, right, bottom);
  QImage pixels(area.size(), kCanvasFormat);
  // The fill shows wherever the area reaches past the image; an empty area gives a null image.
  pixels.fill(Qt::white);
  if (area.isEmpty()) return pixels;
  QPainter painter(&pixels);
  painter.drawImage(QPoint(0, 0), image_, area);
  return pixels;
}

void Canvas::CopyIn(int x, int y, const QImage& pixels) {
  if (pixels.isNull() || image_.isNull()) return;
  {
    QPainter painter(&image_);
    // Source mode replaces the pixels instead of blending them. The block ends the painter before
    // Changed, so the listener finds the image free.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(x, y), pixels);
  }
  Changed();
}

void Canvas::CopyRect(int left, int top, int right, int bottom, const Canvas& source, int sourceLeft,
                      int sourceTop, int sourceRight, int sourceBottom) {
  const QRect target = BoxArea(left, top, right, bottom);
  const QRect from = BoxArea(sourceLeft, sourceTop, sourceRight, sourceBottom);
  if (target.isEmpty() || from.isEmpty() || image_.isNull()) return;
  // Parts of the rectangle outside the source come back as zero, which is black here, not white as
  // in CopyOut.
  const QImage copied = source.image_.copy(from);  // also safe when source is this canvas
  {
    QPainter painter(&image_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(target, copied);
  }
  Changed();
}

void Canvas::DrawFocusRect(int left, int top, int right, int bottom) {
  const QRect area = BoxArea(left, top, right, bottom);
  if (area.isEmpty()) return;
  // Every other pixel of the border, each inverted exactly once.
  std::vector<QPoint> border;
  for (int x = area.left(); x <= area.right(); ++x) {
    border.emplace_back(x, area.top());
    // In a box one pixel high both edges are the same row; adding it twice would invert it back.
    if (area.bottom() != area.top()) border.emplace_back(x, area.bottom());
  }
  for (int y = area.top() + 1; y < area.bottom(); ++y) {
    border.emplace_back(area.left(), y);
    if (area.right() != area.left()) border.emplace_back(area.right(), y);
  }
  for (const QPoint& p : border) {
    // The choice rests on canvas coordinates, so a repeat hits the same pixels. Box 0,0,4,3
    // inverts (0,0), (2,0), (0,2), (2,2) and (3,1).
    if (((p.x() + p.y()) & 1) != 0 || !image_.valid(p)) continue;
    image_.setPixel(p, image_.pixel(p) ^ 0x00FFFFFFu);
  }
  Changed();
}

void Canvas::FloodFill(int x, int y, const QColor& color, FloodFillKind kind) {
  if (!image_.valid(x, y)) return;
  const QRgb given = color.rgb() | 0xFF000000u;
  const QRgb fill = Brush().color.rgb() | 0xFF000000u;
  auto fillable = [&](int px, int py) {
    const QRgb current = image_.pixel(px, py) | 0xFF000000u;
    return kind == FloodFillKind::Surface ? current == given : current != given && current != fill;
  };
  // A surface already in the brush colour would stay fillable after painting, and the loop would
  // never end.
  if (!fillable(x, y) || (kind == FloodFillKind::Surface && given == fill)) return;
  // Span fill with an explicit stack: no recursion depth limit on large areas.
  std::vector<QPoint> stack{QPoint(x, y)};
  while (!stack.empty()) {
    const QPoint seed = stack.back();
    stack.pop_back();
    // An earlier span may have filled this seed since it was pushed.
    if (!fillable(seed.x(), seed.y())) continue;
    int spanLeft = seed.x();
    while (spanLeft > 0 && fillable(spanLeft - 1, seed.y())) --spanLeft;
    int spanRight = seed.x();
    while (spanRight + 1 < image_.width() && fillable(spanRight + 1, seed.y())) ++spanRight;
    for (int px = spanLeft; px <= spanRight; ++px) image_.setPixel(px, seed.y(), fill);
    for (int row : {seed.y() - 1, seed.y() + 1}) {
      if (row < 0 || row >= image_.height()) continue;
      bool inRun = false;
      for (int px = spanLeft; px <= spanRight; ++px) {
        const bool open = fillable(px, row);
        // One seed per open run is enough, as the span grows both ways from it: with pixels 2, 3,
        // 6 and 7 open, only 2 and 6 are pushed.
        if (open && !inRun) stack.emplace_back(px, row);
        inRun = open;
      }
    }
  }
  Changed();
}

QPainter* Canvas::BeginPaint() {
  // A canvas of zero width or height has nothing to paint on, so no painter is made.
  if (image_.isNull()) return nullptr;
  return new QPainter(&image_);
}

void Canvas::EndPaint(QPainter* painter) {
  delete painter;
}

void Canvas::Changed() {
  if (listener_) listener_();
}

QPaintDevice* Canvas::MetricsDevice() const {
  // Qt's metrics need a non-const device; painting through this pointer would bypass Changed.
  return const_cast<QImage*>(&image_);
}

}  // namespace platform::ui
