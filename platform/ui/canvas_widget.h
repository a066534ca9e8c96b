#pragma once
// A window area with a canvas. Its paint handler (the Paint signal) draws
// into the canvas, and the window shows the canvas; drawing done outside a
// paint event shows at once, without a new Paint.

#include <QWidget>

#include "platform/ui/canvas.h"

namespace platform::ui {

class CanvasWidget : public QWidget {
  Q_OBJECT

 public:
  explicit CanvasWidget(QWidget* parent = nullptr);

  Canvas& GetCanvas() { return canvas_; }
  const Canvas& GetCanvas() const { return canvas_; }

  // The colour the canvas is cleared to before each Paint.
  void SetBackgroundColor(const QColor& color) { background_ = color; }
  QColor BackgroundColor() const { return background_; }

  // The next paint clears the canvas and asks Paint again.
  void Invalidate();
  // The same, at once.
  void Repaint();

  // The client area as it stands on screen (canvas and child controls).
  QImage WindowImage();
  // The canvas alone, brought up to date: what the paint handler drew, without
  // the controls that lie over it.
  QImage CanvasImage();

 signals:
  void Paint();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void RunPaintHandler();

  Canvas canvas_;
  QColor background_ = Qt::white;
  bool paintPending_ = true;
  bool inPaintHandler_ = false;
};

}  // namespace platform::ui
