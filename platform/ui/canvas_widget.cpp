/*
 * Redraws the canvas only when a pending flag asks for it. Invalidate, resizing and showing set
 * the flag; the next paint event or image request then clears the canvas and emits Paint. Other
 * drawing merely schedules a copy to the window.
 */
#include "platform/ui/canvas_widget.h"

#include <QPainter>
#include <QPaintEvent>

namespace platform::ui {

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  canvas_.Resize(width(), height(), background_);
  canvas_.SetChangeListener([this] {
    // Without the check, drawing inside Paint would keep scheduling further paint events.
    if (!inPaintHandler_) update();
  });
}

void CanvasWidget::Invalidate() {
  paintPending_ = true;
  update();
}

void CanvasWidget::Repaint() {
  paintPending_ = true;
  repaint();
  // A hidden window gets no paint event; its canvas is still brought up to date.
  if (paintPending_) RunPaintHandler();
}

QImage CanvasWidget::WindowImage() {
  if (paintPending_) RunPaintHandler();
  return grab().toImage();
}

QImage CanvasWidget::CanvasImage() {
  // A hidden widget may have a new size before its resize event arrives.
  if (paintPending_ || canvas_.Image().size() != size()) RunPaintHandler();
  return canvas_.Image();
}

void CanvasWidget::RunPaintHandler() {
  // Cleared before Paint, so an Invalidate made by the handler stays pending.
  paintPending_ = false;
  inPaintHandler_ = true;
  canvas_.Resize(width(), height(), background_);
  canvas_.Clear(background_);
  emit Paint();
  inPaintHandler_ = false;
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  if (paintPending_) RunPaintHandler();
  QPainter painter(this);
  painter.drawImage(event->rect(), canvas_.Image(), event->rect());
}

void CanvasWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  canvas_.Resize(width(), height(), background_);
  Invalidate();
}

void CanvasWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Invalidate();
}

}  // namespace platform::ui
