/*
 * Checks that the tests share one QApplication on the offscreen platform and that a widget shown
 * there can be drawn and read back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>

TEST(QtMain, OneApplicationOnTheOffscreenPlatform) {
  ASSERT_NE(qApp, nullptr);
  EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
  EXPECT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
}

TEST(QtMain, WidgetsAreRealAndRender) {
  QLabel label("Velcor");
  label.resize(120, 40);
  label.setStyleSheet("background: rgb(255,0,0)");
  label.show();
  QApplication::processEvents();
  EXPECT_TRUE(label.isVisible());
  QImage image = label.grab().toImage();
  // The grabbed image counts device pixels, so this size holds at a pixel ratio of 1.
  EXPECT_EQ(image.size(), QSize(120, 40));
  EXPECT_EQ(QColor(image.pixel(1, 1)), QColor(255, 0, 0));
}
