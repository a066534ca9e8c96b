/*
 * Drives a WinDragObject through real mouse events and repaints, and checks that its window's
 * pixels and its world rectangle stay in step. Show places a box on the parent and waits for its
 * first paint; Drag and HitTest then act on it, and the tests compare geometry, hit codes and
 * drawn pixels. Focus decides the behaviour: without it a box is plain client area, with it the
 * box can be moved and resized. Expected world values are often obtained by mapping the window's
 * pixels back, because whole pixels cannot hold each world coordinate exactly.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "libs/vessomir/tests/drag_object_host.h"
#include "libs/vessomir/win_drag_object.h"
#include "libs/vessomir/window_messages.h"

namespace vessomir {
namespace {

using R = RectXY<double>;

void ExpectRect(const R& actual, const R& expected) {
  EXPECT_DOUBLE_EQ(actual.x1, expected.x1);
  EXPECT_DOUBLE_EQ(actual.y1, expected.y1);
  EXPECT_DOUBLE_EQ(actual.x2, expected.x2);
  EXPECT_DOUBLE_EQ(actual.y2, expected.y2);
}

// A drag object that draws nothing of its own and counts its paints.
class BoxObject : public WinDragObject {
 public:
  void paint(HDC, RECT) override { ++paints; }
  int paints = 0;
};

class DragObjectTest : public testing::DragObjectHost {
 protected:
  BoxObject* Show(R rect) {
    auto* box = new BoxObject;
    box->showWin(parent_, map_, rect);
    // The first paint has to be over before a test looks at the rectangle or the pixels.
    Settle();
    return box;
  }
  static QWidget* Window(BoxObject* box) { return *box; }
  // WM_NCHITTEST carries screen coordinates packed into one value, so the local point is converted
  // first.
  static long HitTest(BoxObject* box, QPoint local) {
    const QPoint screen = Window(box)->mapToGlobal(local);
    return box->winProc(WM_NCHITTEST, 0, MakeLong(screen.x(), screen.y()));
  }
  static void Drag(BoxObject* box, QPoint from, QPoint by) {
    QWidget* window = Window(box);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(window, from + by);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, window->mapFromGlobal(window->mapToGlobal(from) + by));
    Settle();
  }
  static QColor PixelAt(BoxObject* box, int x, int y) {
    // The static cast relies on the box's window being a CanvasWidget; it is not checked at run
    // time.
    return static_cast<platform::ui::CanvasWidget*>(Window(box))->GetCanvas().Pixel(x, y);
  }
};

TEST_F(DragObjectTest, ShowWinPlacesTheWindowAndTheFirstPaintKeepsTheWorldRectangle) {
  BoxObject* box = Show(R(10, 10, 20, 30));
  ASSERT_NE(Window(box), nullptr);
  // The mapping cuts the negative logical y of the top edge toward zero: 40 - 0.5 gives 39.
  EXPECT_EQ(Window(box)->geometry(), QRect(20, 39, 20, 40));
  EXPECT_GT(box->paints, 0);
  ExpectRect(box->getWorldRect(), R(10, 10, 20, 30));
  // The edges belong to the rectangle: (20, 30) is its upper right corner and counts as inside,
  // while half a unit further right does not.
  EXPECT_EQ(box->isInRect(VectorXY<double>(20, 30)), 1);
  EXPECT_EQ(box->isInRect(VectorXY<double>(20.5, 30)), 0);
}

TEST_F(DragObjectTest, AUserMoveShiftsTheWorldRectangleAndAZoomRefitsWithoutChangingIt) {
  BoxObject* box = Show(R(10, 10, 20, 30));
  box->setFocus(1);
  // The press lands in the middle of the 20 x 40 window, away from the sizing handles, so it moves
  // the box. The 5 pixels are 2.5 world units, taking x1 from 10 to 12.5.
  Drag(box, QPoint(10, 20), QPoint(5, 0));
  EXPECT_EQ(Window(box)->geometry(), QRect(25, 39, 20, 40));
  // 5 pixels at 2 pixels a unit; y comes back through the window's pixels.
  const R moved = box->getWorldRect();
  EXPECT_DOUBLE_EQ(moved.x1, 12.5);
  EXPECT_DOUBLE_EQ(moved.x2, 22.5);
  ExpectRect(moved, map_.toWorld(RECT{25, 39, 45, 79}, 0));
  ExpectRect(box->getRectExtents(), moved);

  // Zooming changes the mapping alone; the window is refitted at the repaint. The 10 units of
  // width now take 4 pixels each, hence 40.
  ASSERT_EQ(map_.zoom(2.0), 1);
  box->repaint(nullptr);
  Settle();
  const POINT a = map_.toWindow(moved.lowerLeft(), 0);
  const POINT b = map_.toWindow(VectorXY<double>(moved.x2, moved.y2), 0);
  // Window y grows downwards and world y upwards, so the upper right corner supplies the top and
  // the lower left one the bottom.
  const QRect placed(a.x, b.y, b.x - a.x, a.y - b.y);
  EXPECT_EQ(placed.width(), 40);
  EXPECT_EQ(Window(box)->geometry(), placed);
  ExpectRect(box->getWorldRect(), moved);
  // A second repaint without a change of the mapping leaves it where it is.
  box->repaint(nullptr);
  Settle();
  EXPECT_EQ(Window(box)->geometry(), placed);
  ExpectRect(box->getWorldRect(), moved);
}

TEST_F(DragObjectTest, HitTestsAndHandlesFollowTheFocus) {
  BoxObject* box = Show(R(10, 10, 30, 30));  // 40 x 40 pixels
  ASSERT_EQ(Window(box)->size(), QSize(40, 40));
  // Without focus even the corners answer HTCLIENT, so a press there starts neither a move nor a
  // resize.
  for (const QPoint p : {QPoint(0, 0), QPoint(20, 20), QPoint(39, 39)}) EXPECT_EQ(HitTest(box, p), HTCLIENT);
  // Unfocused: the gray frame, no black handle.
  EXPECT_EQ(PixelAt(box, 1, 1), QColor(128, 128, 128));

  box->setFocus(1);
  // The black handles appear in the pixels after a repaint, so one is made before looking.
  box->repaint(nullptr);
  Settle();
  EXPECT_EQ(PixelAt(box, 1, 1), QColor(Qt::black));
  EXPECT_EQ(HitTest(box, QPoint(0, 0)), HTTOPLEFT);
  EXPECT_EQ(HitTest(box, QPoint(20, 20)), HTCAPTION);
  EXPECT_EQ(HitTest(box, QPoint(39, 20)), HTRIGHT);
  EXPECT_EQ(HitTest(box, QPoint(20, 39)), HTBOTTOM);
  EXPECT_EQ(HitTest(box, QPoint(2, 10)), HTCAPTION);  // a move band

  // With the window's top-left corner at screen (X, Y), the left handle and
  // the left upper band.
  const QPoint o = Window(box)->mapToGlobal(QPoint(0, 0));
  const HandleRect& leftHandle = box->getSizeHandles()[0];
  // The rectangles are in screen coordinates. A handle is 5 pixels square, and 18 to 23 is the
  // middle of the 40-pixel side.
  EXPECT_EQ(leftHandle.rect, (RECT{o.x(), o.y() + 18, o.x() + 5, o.y() + 23}));
  EXPECT_EQ(leftHandle.hitCode, HTLEFT);
  // The band is 4 pixels wide and ends at 19, one pixel into the left handle. The hit test above
  // at (2, 10) falls inside it.
  EXPECT_EQ(box->getMoveBands()[0].rect, (RECT{o.x(), o.y() + 4, o.x() + 4, o.y() + 19}));
  // The lower right handle starts at 36 and reaches 41, one pixel beyond the 40-pixel window.
  EXPECT_EQ(box->getSizeHandles()[7].rect, (RECT{o.x() + 36, o.y() + 36, o.x() + 41, o.y() + 41}));
}

TEST_F(DragObjectTest, PressesMoveOrResizeOnlyAFocusedObject) {
  BoxObject* box = Show(R(10, 10, 30, 30));
  // The box has no focus yet, so the drag leaves it where it was.
  Drag(box, QPoint(20, 20), QPoint(6, 4));
  EXPECT_EQ(Window(box)->geometry(), QRect(20, 39, 40, 40));

  box->setFocus(1);
  // (38, 38) lies on the lower right handle: the origin stays and the size grows by the drag, 40 +
  // 10 by 40 + 6.
  Drag(box, QPoint(38, 38), QPoint(10, 6));
  EXPECT_EQ(Window(box)->geometry(), QRect(20, 39, 50, 46));
  ExpectRect(box->getWorldRect(), map_.toWorld(RECT{20, 39, 70, 85}, 0));
  // (1, 1) lies on the upper left handle: the origin moves by (4, 2) and the size shrinks by the
  // same, so the lower right corner stays at (70, 85).
  Drag(box, QPoint(1, 1), QPoint(4, 2));
  EXPECT_EQ(Window(box)->geometry(), QRect(24, 41, 46, 44));
}

TEST_F(DragObjectTest, APositionLeftOfOrAboveTheParentIsKeptSigned) {
  BoxObject* box = Show(R(-5, 10, 5, 60));
  const QRect shown = Window(box)->geometry();
  // The top edge at world y 60 lies 10 units above the parent's 50, which makes -20 pixels. Read
  // as an unsigned 16-bit word, that would become 65516.
  EXPECT_EQ(shown.topLeft(), QPoint(-9, -20));
  box->setFocus(1);
  Drag(box, QPoint(12, 12), QPoint(2, 0));
  const QRect moved = shown.translated(2, 0);
  EXPECT_EQ(Window(box)->geometry(), moved);
  ExpectRect(box->getWorldRect(),
             map_.toWorld(RECT{moved.left(), moved.top(), moved.left() + moved.width(), moved.top() + moved.height()}, 0));
  // After the move the left edge is at pixel -7, still outside the parent, so its world x has to
  // stay negative.
  EXPECT_LT(box->getWorldRect().x1, 0);
}

}  // namespace
}  // namespace vessomir
