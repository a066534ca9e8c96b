/*
 * Shows one shape as a small picture in a frameless window that stays on top. ShowShape keeps its
 * own copy of the row, and the canvas draws from that copy at each paint.
 */
#include "velcor/loads/shape_thumbnail.h"

#include "platform/ui/canvas_widget.h"

namespace velcor::loads {

namespace {
constexpr int kThumbnailWidth = 112;
constexpr int kThumbnailHeight = 115;
}  // namespace

TShapeThumNail::TShapeThumNail(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("ShapeThumNail"));
  setFixedSize(kThumbnailWidth, kThumbnailHeight);
  canvas_ = new platform::ui::CanvasWidget(this);
  canvas_->SetBackgroundColor(Qt::white);
  canvas_->setGeometry(0, 0, kThumbnailWidth, kThumbnailHeight);
  connect(canvas_, &platform::ui::CanvasWidget::Paint, this,
          [this] { LoadBitmap.DrawThumbnail(canvas_->GetCanvas(), shape_); });
}

void TShapeThumNail::ShowShape(const ShapeRow& shape, const QPoint& where) {
  // Stored before the repaint is requested, because the paint handler reads shape_.
  shape_ = shape;
  move(where);
  show();
  canvas_->Invalidate();
}

}  // namespace velcor::loads
