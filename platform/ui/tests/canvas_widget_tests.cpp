#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/canvas_widget.h"

namespace platform::ui {
namespace {

TEST(CanvasWidget, PaintHandlerDrawsOnAFreshCanvasAndTheWindowShowsIt) {
  CanvasWidget window;
  window.resize(80, 60);
  int paints = 0;
  QObject::connect(&window, &CanvasWidget::Paint, [&] {
    ++paints;
    window.GetCanvas().Brush().color = Qt::blue;
    window.GetCanvas().FillRect(0, 0, 10, 10);
  });
  window.show();
  QApplication::processEvents();
  ASSERT_GE(paints, 1);
  EXPECT_EQ(window.GetCanvas().Width(), 80);
  EXPECT_EQ(window.GetCanvas().Pixel(5, 5), QColor(Qt::blue));
  EXPECT_EQ(window.WindowImage().pixelColor(5, 5), QColor(Qt::blue));

  // Drawing outside the paint handler shows without another Paint.
  const int paintsBefore = paints;
  window.GetCanvas().SetPixel(50, 40, Qt::red);
  QApplication::processEvents();
  EXPECT_EQ(paints, paintsBefore);
  EXPECT_EQ(window.WindowImage().pixelColor(50, 40), QColor(Qt::red));

  // An invalidated window is cleared and painted again: the tip is gone.
  window.Invalidate();
  QApplication::processEvents();
  EXPECT_EQ(paints, paintsBefore + 1);
  EXPECT_EQ(window.GetCanvas().Pixel(50, 40), QColor(Qt::white));
  EXPECT_EQ(window.GetCanvas().Pixel(5, 5), QColor(Qt::blue));
}

TEST(CanvasWidget, RepaintOfAHiddenWindowStillRunsThePaintHandler) {
  CanvasWidget window;
  window.resize(30, 30);
  int paints = 0;
  QObject::connect(&window, &CanvasWidget::Paint, [&] { ++paints; });
  window.Repaint();
  EXPECT_EQ(paints, 1);
}

}  // namespace
}  // namespace platform::ui
