#include "libs/vessomir/tests/drag_object_host.h"

#include <QCoreApplication>
#include <QTest>

#include "libs/vessomir/win_drag_object.h"
#include "libs/vessomir/window_dict.h"

namespace vessomir::testing {

DragObjectHost::DragObjectHost() {
  host_.SetCursor(10101, QCursor(Qt::SizeAllCursor));
  WindowObject::setInstance(&host_);
  WinDragObject::setFrameMetrics(4, 4);
  parent_ = new platform::ui::CanvasWidget;
  parent_->resize(200, 100);
  parent_->move(30, 50);
  parent_->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(parent_));
  map_.setWindow(parent_);
  EXPECT_EQ(map_.setExtents(WinWin2DGen<double>::R(0, 0, 100, 50)), 1);
}

DragObjectHost::~DragObjectHost() {
  delete parent_;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  WindowObject::setInstance(nullptr);
}

void DragObjectHost::Settle() { QTest::qWait(20); }

}  // namespace vessomir::testing
