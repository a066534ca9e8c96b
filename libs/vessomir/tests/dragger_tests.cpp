#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "libs/vessomir/dragger_shapes.h"
#include "libs/vessomir/mouse_dragger.h"
#include "libs/vessomir/window_messages.h"
#include "libs/vessomir/window_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_widget.h"

namespace vessomir {
namespace {

POINT Dragged(Dragger& dragger) {
  POINT a;
  POINT b;
  dragger.getPoints(a, b);
  return b;
}

TEST(DraggerTest, OrthogonalModeKeepsTheDraggedPointOnAnAxisThroughTheOrigin) {
  struct Case {
    POINT mouse;
    POINT kept;
  };
  VectDragger dragger(1);
  dragger.setOrthoOrigin({0, 0});
  for (const Case& c : {Case{{5, 5}, {5, 0}}, Case{{4, 5}, {0, 5}}, Case{{-7, 2}, {-7, 0}}, Case{{1, -3}, {0, -3}}}) {
    dragger.drag(nullptr, c.mouse);
    EXPECT_EQ(Dragged(dragger), c.kept) << c.mouse.x << "," << c.mouse.y;
  }
  dragger.setMode(0);
  dragger.drag(nullptr, {4, 5});
  EXPECT_EQ(Dragged(dragger), (POINT{4, 5}));
}

TEST(DraggerTest, TheEllipseDraggerKeepsThePointOnItsEllipseAndItsCentre) {
  ThetaDragger dragger;
  dragger.setDims({100, 100}, 50, 50);
  dragger.anchor({10, 10}, nullptr);
  dragger.drag(nullptr, {130, 140});
  EXPECT_EQ(Dragged(dragger), (POINT{130, 60}));
  dragger.drag(nullptr, {100, 100});
  EXPECT_EQ(Dragged(dragger), (POINT{100, 100}));
  EXPECT_EQ(dragger.getOrthoOrigin(), (POINT{100, 100}));
  // Radii of different length: x by rx, y by ry.
  dragger.setDims({0, 0}, 20, 10);
  dragger.drag(nullptr, {0, -3});
  EXPECT_EQ(Dragged(dragger), (POINT{0, 10}));
}

TEST(DraggerTest, ModesThatAShapeDoesNotHaveStayOff) {
  RectDragger rect;
  rect.setMode(1);
  rect.setCursorPosMode(1);
  EXPECT_EQ(rect.isModeOrtho(), 0);
  EXPECT_EQ(rect.getMode(), 0);
  EXPECT_EQ(rect.getCursorPosMode(), 0);
  ThetaDragger theta(1);
  theta.setCursorPosMode(1);
  EXPECT_EQ(theta.getCursorPosMode(), 0);
  EXPECT_NE(theta.isModeOrtho(), 0);
  VectDragger vect(0, nullptr, 1);
  EXPECT_NE(vect.getCursorPosMode(), 0);
}

TEST(DraggerTest, APresetStartStaysTheAnchor) {
  VectIniDragger dragger(1);
  dragger.setDims({10, 10});
  dragger.anchor({50, 70}, nullptr);
  POINT a;
  POINT b;
  dragger.getPoints(a, b);
  EXPECT_EQ(a, (POINT{10, 10}));
  EXPECT_EQ(b, (POINT{10, 10}));
  EXPECT_EQ(dragger.isVisible(), 0);

  platform::ui::Canvas canvas(100, 100);
  DeviceContext dc(&canvas);
  dragger.anchor({50, 70}, &dc);
  dragger.getPoints(a, b);
  EXPECT_EQ(a, (POINT{10, 10}));
  EXPECT_EQ(b, (POINT{10, 70}));
  EXPECT_NE(dragger.isVisible(), 0);
}

// Every shape that draws, anchored at (20, 20) and dragged to (120, 90).
TEST(DraggerTest, AShapeDrawnAndErasedLeavesTheCanvasAsItWas) {
  auto triangle = [] {
    auto d = std::make_unique<TriangleIniDragger>();
    d->setDims({20, 20}, {150, 20});
    return std::unique_ptr<Dragger>(std::move(d));
  };
  auto stick = [] {
    auto d = std::make_unique<StickDragger>();
    d->setDims({0, 0}, {30, -15});
    return std::unique_ptr<Dragger>(std::move(d));
  };
  auto theta = [] {
    auto d = std::make_unique<ThetaIniDragger>();
    d->setDims({80, 80}, 40, 30, {20, 20});
    return std::unique_ptr<Dragger>(std::move(d));
  };
  const std::vector<std::pair<const char*, std::function<std::unique_ptr<Dragger>()>>> shapes = {
      {"rectangle", [] { return std::unique_ptr<Dragger>(new RectDragger); }},
      {"segment", [] { return std::unique_ptr<Dragger>(new VectDragger); }},
      {"triangle", triangle},
      {"stick", stick},
      {"ellipse", theta},
  };
  for (const auto& [name, make] : shapes) {
    SCOPED_TRACE(name);
    platform::ui::Canvas canvas(200, 200);
    canvas.Pen().color = Qt::red;
    canvas.MoveTo(0, 50);
    canvas.LineTo(200, 50);  // something under the band
    const QImage before = canvas.Image();
    DeviceContext dc(&canvas);
    std::unique_ptr<Dragger> dragger = make();

    dragger->anchor({20, 20}, &dc);
    dragger->drag(&dc, {120, 90});
    EXPECT_NE(canvas.Image(), before);
    const QImage shown = canvas.Image();
    dragger->drag(&dc, {120, 90});
    EXPECT_EQ(canvas.Image(), shown);  // the same point draws nothing
    dragger->drag(&dc, {60, 150});
    dragger->erase(&dc);
    EXPECT_EQ(canvas.Image(), before);
    EXPECT_EQ(dragger->isVisible(), 0);
    // The context's own pen is back, and the dragger's pen is gone.
    EXPECT_EQ(dc.Current().pen, GetStockObject(BLACK_PEN));
  }
}

TEST(DraggerTest, TheBandIsDrawnInBlueOnWhite) {
  platform::ui::Canvas canvas(100, 100);
  DeviceContext dc(&canvas);
  VectDragger dragger;
  dragger.anchor({10, 40}, &dc);
  dragger.drag(&dc, {90, 40});
  EXPECT_EQ(canvas.Pixel(11, 40), QColor(0, 0, 255));
  EXPECT_EQ(canvas.Pixel(11, 41), QColor(Qt::white));
}

// A window of a class with a canvas, recording the commands it gets.
std::vector<unsigned>& Commands() {
  static std::vector<unsigned> commands;
  return commands;
}

long DragProbeProc(WindowHandle window, unsigned msg, unsigned wParam, long lParam) {
  if (msg == WM_COMMAND) Commands().push_back(wParam);
  return DefWindowProc(window, msg, wParam, lParam);
}

class MouseDraggerTest : public ::testing::Test {
 protected:
  MouseDraggerTest() {
    WindowClass probe;
    probe.name = "DragProbe";
    probe.procedure = &DragProbeProc;
    probe.make = [](QWidget* parent) { return new platform::ui::CanvasWidget(parent); };
    RegisterClass(probe);
    window_ = CreateWindowEx(0, "DragProbe", "Drag", WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr, nullptr, nullptr);
    QTest::qWait(20);
    blank_ = Canvas().Image();
    Commands().clear();
  }
  ~MouseDraggerTest() override {
    ReleaseCapture();
    DestroyWindow(window_);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  platform::ui::Canvas& Canvas() { return static_cast<platform::ui::CanvasWidget*>(window_)->GetCanvas(); }

  MouseDragger::State Feed(MouseDragger& mouse, unsigned msg, unsigned keys, int x, int y, int* handled = nullptr) {
    QuomMess message(window_, msg, keys, MakeLong(x, y), 0);
    const MouseDragger::State state = mouse.drag(message, a_, b_);
    if (handled) *handled = message.handled;
    return state;
  }

  WindowHandle window_ = nullptr;
  QImage blank_;
  POINT a_;
  POINT b_;
};

TEST_F(MouseDraggerTest, ALeftButtonDragRunsFromPressToRelease) {
  VectDragger band;
  MouseDragger mouse(band);
  int handled = 0;
  EXPECT_EQ(Feed(mouse, WM_LBUTTONDOWN, MK_LBUTTON, 10, 20, &handled), MouseDragger::MD_DRAGGING);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(GetCapture(), window_);
  EXPECT_EQ(a_, (POINT{10, 20}));
  EXPECT_EQ(b_, (POINT{10, 20}));
  EXPECT_EQ(Feed(mouse, WM_MOUSEMOVE, MK_LBUTTON, 90, 30, &handled), MouseDragger::MD_DRAGGING);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(b_, (POINT{90, 30}));
  EXPECT_NE(Canvas().Image(), blank_);
  // Client points come as signed words.
  Feed(mouse, WM_MOUSEMOVE, MK_LBUTTON, -5, 30);
  EXPECT_EQ(b_, (POINT{-5, 30}));

  EXPECT_EQ(Feed(mouse, WM_LBUTTONUP, 0, 60, 70, &handled), MouseDragger::MD_DONE);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(a_, (POINT{10, 20}));
  EXPECT_EQ(b_, (POINT{-5, 30}));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Canvas().Image(), blank_);
  EXPECT_EQ(Feed(mouse, WM_MOUSEMOVE, 0, 1, 1, &handled), MouseDragger::MD_IDLE);
  EXPECT_EQ(handled, 0);
}

TEST_F(MouseDraggerTest, TheOtherButtonOrCancelEndsADragAndBlocksAStart) {
  VectDragger band;
  MouseDragger mouse(band);
  int handled = 0;
  Feed(mouse, WM_LBUTTONDOWN, MK_LBUTTON, 10, 20);
  Feed(mouse, WM_MOUSEMOVE, MK_LBUTTON, 90, 30);
  EXPECT_EQ(Feed(mouse, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, 90, 30, &handled), MouseDragger::MD_CANCELLED);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Canvas().Image(), blank_);
  EXPECT_EQ(band.isVisible(), 0);
  // The next message first returns to idle; a press with the other button held starts nothing.
  EXPECT_EQ(Feed(mouse, WM_LBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, 5, 5, &handled), MouseDragger::MD_IDLE);
  EXPECT_EQ(handled, 0);
  EXPECT_EQ(GetCapture(), nullptr);
  // The other button alone cancels only a running drag; IDCANCEL cancels when idle too.
  EXPECT_EQ(Feed(mouse, WM_RBUTTONDOWN, MK_RBUTTON, 5, 5), MouseDragger::MD_IDLE);
  EXPECT_EQ(Feed(mouse, WM_COMMAND, 2, 0, 0, &handled), MouseDragger::MD_CANCELLED);
  EXPECT_EQ(handled, 0);

  Feed(mouse, WM_LBUTTONDOWN, MK_LBUTTON, 10, 20);
  Feed(mouse, WM_MOUSEMOVE, MK_LBUTTON, 50, 60);
  EXPECT_EQ(Feed(mouse, WM_COMMAND, 2, 0, 0, &handled), MouseDragger::MD_CANCELLED);
  EXPECT_EQ(handled, 0);  // a command is never marked handled
  EXPECT_EQ(Canvas().Image(), blank_);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MouseDraggerTest, ShiftAtTheAnchorDecidesTheWholeDrag) {
  struct Case {
    unsigned keysAtAnchor;
    POINT dragged;
  };
  for (const Case& c : {Case{MK_LBUTTON | MK_SHIFT, {50, 20}}, Case{MK_LBUTTON, {50, 35}}}) {
    VectDragger band;
    MouseDragger mouse(band);
    Feed(mouse, WM_LBUTTONDOWN, c.keysAtAnchor, 10, 20);
    Feed(mouse, WM_MOUSEMOVE, MK_LBUTTON, 50, 35);  // Shift released
    EXPECT_EQ(b_, c.dragged);
    Feed(mouse, WM_LBUTTONUP, 0, 50, 35);
  }
}

TEST_F(MouseDraggerTest, TheRightButtonOnDoubleClickWithAConstantConstraint) {
  VectDragger band;
  MouseDragger mouse(band);
  mouse.setAnchorEvent(MouseDragger::MD_ON_DOUBLECLICK, MouseDragger::MD_RIGHT,
                       MouseDragger::MD_ORTHO | MouseDragger::MD_CURSORPOS);
  MouseDragger::AnchorEvent event = MouseDragger::MD_ON_PRESS;
  MouseDragger::Button button = MouseDragger::MD_LEFT;
  MouseDragger::DragMode mode = MouseDragger::MD_ORTHO_SHIFT;
  mouse.getAnchorEvent(event, button, mode);
  EXPECT_EQ(event, MouseDragger::MD_ON_DOUBLECLICK);
  EXPECT_EQ(button, MouseDragger::MD_RIGHT);
  EXPECT_EQ(mode, MouseDragger::MD_ORTHO | MouseDragger::MD_CURSORPOS);
  EXPECT_NE(band.getCursorPosMode(), 0);

  EXPECT_EQ(Feed(mouse, WM_RBUTTONDOWN, MK_RBUTTON, 10, 20), MouseDragger::MD_IDLE);
  EXPECT_EQ(Feed(mouse, WM_RBUTTONDBLCLK, MK_RBUTTON, 10, 20), MouseDragger::MD_DRAGGING);
  Feed(mouse, WM_MOUSEMOVE, MK_RBUTTON, 12, 60);
  EXPECT_EQ(b_, (POINT{10, 60}));
  EXPECT_EQ(Feed(mouse, WM_RBUTTONUP, 0, 12, 60), MouseDragger::MD_DONE);
}

TEST_F(MouseDraggerTest, ThePopupMenuSendsTheChosenCommandToTheWindow) {
  ResourceModule host;
  host.SetMenu(std::string("M_WTAGOBJECT"), [] {
    auto* menu = new QMenu;
    QMenu* tag = menu->addMenu("Tag");
    tag->addAction("Edit")->setData(4101);
    tag->addAction("Delete")->setData(4102);
    return menu;
  });
  const ResourceModule* previous = WindowObject::getInstance();
  WindowObject::setInstance(&host);
  QTimer::singleShot(0, [] {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    popup->setActiveAction(popup->actions().at(1));
    QTest::keyClick(popup, Qt::Key_Return);
  });
  VectDragger band;
  MouseDragger(band).handlePopupMenu(window_, {30, 40});
  WindowObject::setInstance(previous);
  EXPECT_EQ(Commands(), std::vector<unsigned>{4102});
}

}  // namespace
}  // namespace vessomir
