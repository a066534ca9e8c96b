#pragma once
// The canvas of a drawing window: an offscreen image that every drawing goes
// to, in or out of a paint event. The window shows the image when it paints,
// so pixels read back are the ones drawn and XOR figures undo themselves.

#include <functional>

#include <QImage>

#include "platform/ui/paint_surface.h"

namespace platform::ui {

enum class FloodFillKind {
  Surface,  // fill every pixel of the given colour connected to the start
  Border,   // fill outwards from the start up to pixels of the given colour
};

class Canvas : public PaintSurface {
 public:
  explicit Canvas(int width = 0, int height = 0, const QColor& background = Qt::white);
  // A copy draws on its own image and tells no window of its changes.
  Canvas(const Canvas& other) : PaintSurface(other), image_(other.image_) {}
  Canvas& operator=(const Canvas& other);

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  const QImage& Image() const { return image_; }

  // New size; what was drawn stays where it was and new parts take `background`.
  void Resize(int width, int height, const QColor& background = Qt::white);
  void Clear(const QColor& color);

  // The colour of a pixel; an invalid colour outside the canvas.
  QColor Pixel(int x, int y) const;

  // The pixels of a rectangle, to be put back later with CopyIn (the pixels
  // saved under a tip). Parts outside the canvas come back white.
  QImage CopyOut(int left, int top, int right, int bottom) const;
  void CopyIn(int x, int y, const QImage& pixels);
  // Copies a rectangle of `source` (this canvas too) onto a rectangle here,
  // stretched when the sizes differ.
  void CopyRect(int left, int top, int right, int bottom, const Canvas& source, int sourceLeft, int sourceTop,
                int sourceRight, int sourceBottom);

  // A dotted rectangle that inverts what it covers: drawn again, it is gone.
  void DrawFocusRect(int left, int top, int right, int bottom);
  void FloodFill(int x, int y, const QColor& color, FloodFillKind kind);

  // Called after every change, so that a window can show drawing done
  // outside its paint event.
  void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

 protected:
  QPainter* BeginPaint() override;
  void EndPaint(QPainter* painter) override;
  void Changed() override;
  QPaintDevice* MetricsDevice() const override;
  void PutPixel(int x, int y, const QColor& color) override;

 private:
  QImage image_;
  std::function<void()> listener_;
};

}  // namespace platform::ui
