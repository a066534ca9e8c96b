#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>

#include "platform/ui/clipboard.h"
#include "platform/ui/cursors.h"
#include "platform/ui/tests/qstring_printer.h"

namespace platform::ui {
namespace {

Qt::CursorShape OverrideShape() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor ? cursor->shape() : Qt::BlankCursor;
}

TEST(Cursors, ScreenCursorOverridesUntilDefaultAndHourglassRestoresWhatItFound) {
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  RegisterCursor(3, CursorResource("HANDGRAB"));
  SetScreenCursor(3);
  EXPECT_EQ(OverrideShape(), Qt::ClosedHandCursor);
  {
    HourglassCursor busy;
    EXPECT_EQ(ScreenCursor(), CursorHourGlass);
    EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
  }
  EXPECT_EQ(ScreenCursor(), 3);
  EXPECT_EQ(OverrideShape(), Qt::ClosedHandCursor);
  SetScreenCursor(CursorNoDrop);
  SetScreenCursor(CursorDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // one level held, one released
}

TEST(Cursors, NumbersAndResourcesGiveTheirShapes) {
  RegisterCursor(1, CursorResource("HANDPNT_1"));
  RegisterCursor(4, CursorResource("help_1"));
  EXPECT_EQ(CursorFor(1).shape(), Qt::PointingHandCursor);
  EXPECT_EQ(CursorFor(4).shape(), Qt::WhatsThisCursor);
  EXPECT_EQ(CursorFor(77).shape(), Qt::ArrowCursor);
  EXPECT_EQ(CursorFor(CursorHourGlass).shape(), Qt::WaitCursor);
  QWidget window;
  SetWindowCursor(&window, 1);
  EXPECT_EQ(window.cursor().shape(), Qt::PointingHandCursor);
  SetWindowCursor(&window, CursorDefault);
  EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
}

TEST(Clipboard, TextAndPicturesRoundTrip) {
  CopyTextToClipboard("Ampacity 512 A");
  EXPECT_EQ(ClipboardText(), "Ampacity 512 A");
  QImage picture(16, 8, QImage::Format_RGB32);
  picture.fill(QColor(0, 255, 255));
  CopyImageToClipboard(picture);
  const QImage back = ClipboardImage();
  ASSERT_EQ(back.size(), picture.size());
  EXPECT_EQ(back.pixelColor(3, 3), QColor(0, 255, 255));
}

}  // namespace
}  // namespace platform::ui
