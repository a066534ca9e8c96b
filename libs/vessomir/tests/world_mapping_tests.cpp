#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "libs/vessomir/trans_matrix_2d.h"
#include "libs/vessomir/win_win_2d_gen.h"
#include "libs/vessomir/window_messages.h"
#include "platform/ui/canvas_widget.h"

namespace vessomir {
namespace {

using V = VectorXY<double>;
using R = RectXY<double>;

void ExpectRect(const R& actual, const R& expected) {
  EXPECT_DOUBLE_EQ(actual.x1, expected.x1);
  EXPECT_DOUBLE_EQ(actual.y1, expected.y1);
  EXPECT_DOUBLE_EQ(actual.x2, expected.x2);
  EXPECT_DOUBLE_EQ(actual.y2, expected.y2);
}

// The mapping of a 200 x 100 window with a canvas.
class WindowMappingTest : public ::testing::Test {
 protected:
  WindowMappingTest() {
    window_.resize(200, 100);
    map_.setWindow(&window_);
  }

  platform::ui::CanvasWidget window_;
  WinWin2DGen<double> map_;
};

TEST_F(WindowMappingTest, TheFirstConversionReadsTheClientAreaAndTheWiderAxisKeepsItsExtent) {
  const POINT lowerLeft = map_.toWindow(V(0, 25), 1);
  EXPECT_DOUBLE_EQ(map_.getScaleX(), 2.0);
  EXPECT_DOUBLE_EQ(map_.getScaleY(), 2.0);
  ExpectRect(map_.getExtents(), R(0, 25, 100, 75));
  // y up: the logical window rectangle has its top above its bottom.
  EXPECT_EQ(map_.getWindowRect(), (RECT{0, 0, 200, -100}));
  // (x1, y1) lands on (left, bottom), but for the cut toward zero of a
  // negative logical y: -99.5 gives -99.
  EXPECT_EQ(lowerLeft, (POINT{0, -99}));
  EXPECT_EQ(map_.toWindow(V(0, 25), 0), (POINT{0, 99}));
  EXPECT_EQ(map_.toWindow(V(100, 75), 0), (POINT{200, 0}));
  EXPECT_DOUBLE_EQ(map_.getDeviceScaleY(), -2.0);
  // Nothing stays attached after a conversion.
  EXPECT_EQ(map_.getHDC(), nullptr);
}

TEST_F(WindowMappingTest, WindowPointsAreCutTowardZero) {
  struct Case {
    double worldX;
    int windowX;
  };
  // 0.5 + 2 x: 0.7 -> 0, -0.7 -> 0, -1.7 -> -1, 2.9 -> 2.
  for (const Case c : {Case{0.1, 0}, Case{-0.6, 0}, Case{-1.1, -1}, Case{1.2, 2}}) {
    EXPECT_EQ(map_.xToWindow(c.worldX, 1), c.windowX) << c.worldX;
    EXPECT_EQ(map_.toWindow(V(c.worldX, 25), 1).x, c.windowX) << c.worldX;
  }
}

TEST_F(WindowMappingTest, AWindowRectangleMapsToANormalisedWorldRectangleAndBack) {
  const RECT window{20, -10, 181, -91};
  const R world = map_.toWorld(window, 1);
  EXPECT_LT(world.y1, world.y2);
  EXPECT_DOUBLE_EQ(world.x1, 10.0);
  EXPECT_DOUBLE_EQ(world.y2, 70.0);
  const RECT back = map_.toWindow(world, 1);
  EXPECT_NEAR(back.left, window.left, 1);
  EXPECT_NEAR(back.top, window.top, 1);
  EXPECT_NEAR(back.right, window.right, 1);
  EXPECT_NEAR(back.bottom, window.bottom, 1);
  // Device points go through the context's mapping.
  const V device = map_.toWorld(POINT{20, 10}, 0);
  EXPECT_DOUBLE_EQ(device.x(), 10.0);
  EXPECT_DOUBLE_EQ(device.y(), 70.0);
}

TEST_F(WindowMappingTest, DegenerateOrTooSmallExtentsAreRefusedAndChangeNothing) {
  map_.toWindow(V(0, 0), 1);
  EXPECT_EQ(map_.setExtents(R(5, 0, 5, 10)), 0);
  EXPECT_EQ(map_.setExtents(V(0, 3), V(10, 3)), 0);
  ExpectRect(map_.getExtents(), R(0, 25, 100, 75));
  EXPECT_DOUBLE_EQ(map_.getScaleX(), 2.0);

  map_.setMinimumSize(50, 0);
  EXPECT_EQ(map_.zoom(4.0), 0);
  ExpectRect(map_.getExtents(), R(0, 25, 100, 75));
  EXPECT_EQ(map_.zoom(0.5), 1);
}

TEST_F(WindowMappingTest, AnAutoSizedMappingFollowsTheWindowOnlyWhenToldOfItsSize) {
  WinWin2DGen<double> map(1);
  map.setWindow(&window_);
  map.onSize(SIZE_RESTORED, MakeLong(200, 100));
  ExpectRect(map.getExtents(), R(0, 25, 100, 75));

  window_.resize(400, 100);
  EXPECT_EQ(map.toWindow(V(100, 75), 1), (POINT{200, 0}));
  map.onSize(SIZE_MINIMIZED, 0);
  EXPECT_DOUBLE_EQ(map.getScaleX(), 2.0);
  // x changed more: it keeps its new scale and y follows.
  map.onSize(SIZE_RESTORED, MakeLong(400, 100));
  EXPECT_DOUBLE_EQ(map.getScaleX(), 4.0);
  EXPECT_DOUBLE_EQ(map.getScaleY(), 4.0);
  ExpectRect(map.getExtents(), R(0, 37.5, 100, 62.5));
}

TEST_F(WindowMappingTest, NavigationWithoutAspectRatioMovesAndScalesTheExtents) {
  struct Case {
    const char* name;
    void (*step)(WinWin2DGen<double>&);
    R expected;
  };
  const Case cases[] = {
      {"zoom in", [](WinWin2DGen<double>& m) { EXPECT_EQ(m.zoom(2.0), 1); }, R(25, 25, 75, 75)},
      {"zoom out", [](WinWin2DGen<double>& m) { EXPECT_EQ(m.zoom(0.5), 1); }, R(-50, -50, 150, 150)},
      {"zoom 0", [](WinWin2DGen<double>& m) { EXPECT_EQ(m.zoom(0), 0); }, R(0, 0, 100, 100)},
      {"half right", [](WinWin2DGen<double>& m) { m.scroll(2, 0); }, R(-50, 0, 50, 100)},
      {"full up", [](WinWin2DGen<double>& m) { m.scroll(0, 1); }, R(0, -100, 100, 0)},
      {"unknown", [](WinWin2DGen<double>& m) { m.scroll(7, 1); }, R(0, 0, 100, 100)},
      {"centre", [](WinWin2DGen<double>& m) { m.centerOn(V(10, 20)); }, R(-40, -30, 60, 70)},
      {"pan still", [](WinWin2DGen<double>& m) { m.pan(POINT{30, 40}, POINT{30, 40}, 0); }, R(0, 0, 100, 100)},
      // 20 pixels right is 10 world units at 2 pixels a unit; 10 pixels down 10 units.
      {"pan", [](WinWin2DGen<double>& m) { m.pan(POINT{30, 40}, POINT{50, 50}, 0); }, R(-10, 10, 90, 110)},
      {"zoom to", [](WinWin2DGen<double>& m) { EXPECT_EQ(m.zoomTo(V(1, 2), V(3, 4)), 1); }, R(1, 2, 3, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WinWin2DGen<double> map;
    map.setWindow(&window_);
    map.setAspectRatio(0.0f);
    c.step(map);
    ExpectRect(map.getExtents(), c.expected);
  }
}

TEST_F(WindowMappingTest, DrawsInWorldUnitsOnTheWindowCanvasOnlyWhileAttached) {
  platform::ui::Canvas& canvas = window_.GetCanvas();
  canvas.Resize(200, 100);
  canvas.Clear(Qt::white);
  const QImage blank = canvas.Image();

  map_.setAspectRatio(0.0f);
  EXPECT_EQ(map_.lineTo(100.0, 50.0), 0);  // no context attached
  const V none[1] = {V(1, 1)};
  map_.lockDC();
  EXPECT_EQ(map_.polygon(none, 0), 0);
  EXPECT_EQ(canvas.Image(), blank);

  EXPECT_EQ(map_.moveTo(0.0, 50.0), 1);
  EXPECT_EQ(map_.lineTo(100.0, 50.0), 1);
  map_.unlockDC();
  // World y 50 is logical -49.5 cut to -49, device row 49.
  EXPECT_EQ(canvas.Pixel(100, 49), QColor(Qt::black));
  EXPECT_EQ(canvas.Pixel(100, 48), QColor(Qt::white));
}

TEST_F(WindowMappingTest, APaintHandlerDrawsWithThePaintContextThroughNestedLocks) {
  HDC painted = nullptr;
  bool keptWhileLocked = false;
  QObject::connect(&window_, &platform::ui::CanvasWidget::Paint, [&] {
    painted = map_.beginPaint();
    map_.lockDC();
    keptWhileLocked = map_.getHDC() == painted;
    map_.unlockDC();
    keptWhileLocked = keptWhileLocked && map_.getHDC() == painted;
    map_.moveTo(0.0, 30.0);
    map_.lineTo(100.0, 30.0);
    map_.endPaint();
  });
  window_.Repaint();
  EXPECT_NE(painted, nullptr);
  EXPECT_TRUE(keptWhileLocked);
  EXPECT_EQ(map_.getHDC(), nullptr);
  ExpectRect(map_.getExtents(), R(0, 25, 100, 75));
  // World y 30 is logical -89.5 cut to -89.
  EXPECT_EQ(window_.GetCanvas().Pixel(50, 89), QColor(Qt::black));
}

TEST_F(WindowMappingTest, TextSizesComeFromTheFontInWorldUnits) {
  EXPECT_EQ(map_.getTextExtent(nullptr), R());
  EXPECT_EQ(map_.textOut(V(0, 0), nullptr), 0);
  map_.lockDC();
  const SIZE size = map_.getTextSize("Cable");
  const R extent = map_.getTextExtent("Cable");
  map_.unlockDC();
  EXPECT_GT(size.cx, 0);
  EXPECT_GT(size.cy, 0);
  EXPECT_DOUBLE_EQ(extent.x2, size.cx / 2.0);
  EXPECT_DOUBLE_EQ(extent.y2, size.cy / 2.0);
}

TEST(DeviceContextTest, IsotropicMappingKeepsUnitsSquare) {
  DeviceContext dc(nullptr);
  SetMapMode(&dc, MM_ISOTROPIC);
  SetWindowExtEx(&dc, 100, 100, nullptr);
  SetViewportExtEx(&dc, 200, -100, nullptr);
  SIZE viewport;
  GetViewportExtEx(&dc, &viewport);
  EXPECT_EQ(viewport, (SIZE{100, -100}));
  POINT p{30, 40};
  LPtoDP(&dc, &p, 1);
  EXPECT_EQ(p, (POINT{30, -40}));
  DPtoLP(&dc, &p, 1);
  EXPECT_EQ(p, (POINT{30, 40}));
}

TEST(DeviceContextTest, APenSelectedIntoAContextIsNotDeletedUntilItLeaves) {
  DeviceContext dc(nullptr);
  HGDIOBJ pen = CreatePen(PS_DASH, 1, RGB(0, 0, 255));
  const int level = SaveDC(&dc);
  EXPECT_EQ(SelectObject(&dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(DeleteObject(pen), 0);
  EXPECT_EQ(RestoreDC(&dc, -1), 1);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(RestoreDC(&dc, -1), 0);
  EXPECT_EQ(DeleteObject(pen), 1);
  EXPECT_EQ(DeleteObject(GetStockObject(NULL_BRUSH)), 1);  // stock objects stay
  EXPECT_NE(GetStockObject(NULL_BRUSH), nullptr);
}

TEST(TransformTest, TransformsApplyInTheOrderAdded) {
  auto map = [](const TransMatrix2D& m, double x, double y) {
    HomoVector<2> v;
    v[0] = x;
    v[1] = y;
    v[2] = 1;
    return m * v;
  };
  TransMatrix2D turn;
  turn.translate(1, 0).rotate(std::numbers::pi / 2);
  const HomoVector<2> turned = map(turn, 1, 0);
  EXPECT_NEAR(turned[0], 0, 1e-12);
  EXPECT_NEAR(turned[1], 2, 1e-12);
  EXPECT_DOUBLE_EQ(turned[2], 1);

  SmallVector<double, 2> factors;
  factors[0] = 2;
  factors[1] = 3;
  SmallVector<int, 2> steps;
  steps[0] = 2;
  steps[1] = 3;
  const HomoVector<2> scaled = map(TransMatrix2D(factors, TM_SCALE), 5, 7);
  EXPECT_DOUBLE_EQ(scaled[0], 10);
  EXPECT_DOUBLE_EQ(scaled[1], 21);
  const HomoVector<2> moved = map(TransMatrix2D(steps, TM_TRANSLATE), 5, 7);
  EXPECT_DOUBLE_EQ(moved[0], 7);
  EXPECT_DOUBLE_EQ(moved[1], 10);

  EXPECT_DOUBLE_EQ(map(TransMatrix2D().scale(2, 2).translate(1, 0), 1, 0)[0], 3);
  EXPECT_DOUBLE_EQ(map(TransMatrix2D().translate(1, 0).scale(2, 2), 1, 0)[0], 4);
}

TEST(VectorTest, ProjectionOntoAVectorsLine) {
  struct Case {
    V onto;
    V expected;
  };
  for (const Case& c : {Case{V(1, 0), V(3, 0)}, Case{V(0, 1), V(0, 4)}, Case{V(2, 2), V(3.5, 3.5)}}) {
    const V p = c.onto.project(V(3, 4));
    EXPECT_DOUBLE_EQ(p.x(), c.expected.x());
    EXPECT_DOUBLE_EQ(p.y(), c.expected.y());
  }
  EXPECT_DOUBLE_EQ(V(2, 4).xForY(8), 4);
  EXPECT_DOUBLE_EQ(V(2, 4).yForX(1), 2);
}

TEST(VectorTest, RectanglesKeepTheirCornersAsGiven) {
  R r(0, 0, 10, 5);
  EXPECT_TRUE(r.contains(V(10, 5)));
  EXPECT_FALSE(r.contains(V(10.5, 5)));
  EXPECT_EQ(r.isEmpty(), 0);
  EXPECT_EQ(R(10, 0, 0, 5).isEmpty(), 1);
  r.inflate(1, 2);
  EXPECT_EQ(r, R(-1, -2, 11, 7));
  EXPECT_EQ(r.upperLeft(), V(-1, 7));
}

}  // namespace
}  // namespace vessomir
