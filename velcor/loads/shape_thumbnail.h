#pragma once
// The borderless window in which the load manager shows a small picture of
// a library shape while its display mode is on.

#include <QWidget>

#include "velcor/loads/load_bitmap.h"

namespace platform::ui {
class CanvasWidget;
}

namespace velcor::loads {

class TShapeThumNail : public QWidget {
  Q_OBJECT

 public:
  explicit TShapeThumNail(QWidget* owner);
  // Draws the shape and shows the window with its top-left corner at `where` (screen).
  void ShowShape(const ShapeRow& shape, const QPoint& where);
  const ShapeRow& Shown() const { return shape_; }

 private:
  platform::ui::CanvasWidget* canvas_;
  ShapeRow shape_;
};

}  // namespace velcor::loads
