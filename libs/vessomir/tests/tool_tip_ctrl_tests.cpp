#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

#include "libs/vessomir/tool_tip_ctrl.h"

namespace vessomir::testing {
namespace {

// A parent with two labels side by side, shown, with a tooltip control over it.
class ToolTipTest : public ::testing::Test {
 protected:
  ToolTipTest() {
    parent_.setGeometry(100, 100, 300, 120);
    first_ = new QLabel("first", &parent_);
    first_->setGeometry(10, 10, 100, 30);
    second_ = new QLabel("second", &parent_);
    second_->setGeometry(150, 10, 100, 30);
    parent_.show();
    EXPECT_EQ(tip_.Create(&parent_), 1);
  }

  // The mouse rests at `point` of `widget`; the parent relays the move.
  void MoveTo(QWidget* widget, QPoint point) {
    const QPoint global = widget->mapToGlobal(point);
    QCursor::setPos(global);
    QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(global), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    tip_.RelayEvent(&move);
  }
  // The mouse rests on `widget` until the initial delay has passed.
  void ShowOver(QWidget* widget) {
    MoveTo(widget, QPoint(5, 5));
    tip_.OnTimer(1);
  }

  QWidget parent_;
  QLabel* first_;
  QLabel* second_;
  COXToolTipCtrl tip_;
};

TEST_F(ToolTipTest, ANewControlHasTheDefaultTimingAndMargins) {
  COXToolTipCtrl fresh;
  EXPECT_EQ(fresh.GetDelayTime(3), 400);
  EXPECT_EQ(fresh.GetCheckIntervaleTime(), 50);
  EXPECT_EQ(fresh.GetDelayTime(2), 5000);
  for (std::uint32_t kind : {0u, 1u, 4u}) EXPECT_EQ(fresh.GetDelayTime(kind), 0) << kind;
  QRect margin;
  fresh.GetMargin(&margin);
  EXPECT_EQ((std::array{margin.left(), margin.top(), margin.right(), margin.bottom()}), (std::array{2, 2, 3, 3}));
  EXPECT_EQ(fresh.SetDelayTime(250u), 400u);
  EXPECT_EQ(fresh.GetDelayTime(3), 250);
}

TEST_F(ToolTipTest, ANewDefaultColourReachesOnlyToolsStillOnTheOldDefault) {
  ASSERT_EQ(tip_.AddTool(first_, "first"), 1);
  ASSERT_EQ(tip_.AddTool(second_, "second"), 1);
  OXTOOLINFO info;
  ASSERT_EQ(tip_.GetToolInfo(info, second_), 1);
  info.clrBackColor = 0x0000FF;
  tip_.SetToolInfo(&info);

  tip_.SetTipBkColor(0x00FF00);
  ASSERT_EQ(tip_.GetToolInfo(info, first_), 1);
  EXPECT_EQ(info.clrBackColor, 0x00FF00u);
  ASSERT_EQ(tip_.GetToolInfo(info, second_), 1);
  EXPECT_EQ(info.clrBackColor, 0x0000FFu);
  EXPECT_EQ(tip_.GetTipBkColor(), 0x00FF00u);
  EXPECT_EQ(tip_.GetToolInfo(info, &parent_), 0);
  EXPECT_EQ(tip_.AddTool(nullptr, "none"), 0);
}

TEST_F(ToolTipTest, ATextWithACarriageReturnShowsItsFirstPartBesideAnArrow) {
  tip_.AddTool(first_, "Ampacity\rdetails");
  std::string text;
  tip_.GetText(text, first_);
  EXPECT_EQ(text, "Ampacity  ");

  tip_.setWindowPos(parent_.mapToGlobal(QPoint(10, 60)));
  ShowOver(first_);
  ASSERT_TRUE(tip_.IsVisible());
  const QImage image = tip_.tipWindow()->grab().toImage();
  QRect margin;
  tip_.GetMargin(&margin);
  const int textRight = image.width() - 1 - margin.right();
  const int middle = margin.top() + QFontMetrics(tip_.GetFont()).height() / 2;
  // The arrow points at the text area's right edge from the blanks before it.
  EXPECT_EQ(image.pixelColor(textRight - 3, middle), QColor(Qt::black));
  // The border is black too; the text area just inside it at the bottom is not.
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
  EXPECT_NE(image.pixelColor(textRight - 3, image.height() - 1 - margin.bottom()), QColor(Qt::black));
}

TEST_F(ToolTipTest, AKeyOrAClickInTheParentHidesTheTipAtOnce) {
  tip_.AddTool(first_, "first");
  ShowOver(first_);
  ASSERT_TRUE(tip_.IsVisible());
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  tip_.RelayEvent(&key);
  EXPECT_FALSE(tip_.IsVisible());

  ShowOver(first_);
  ASSERT_TRUE(tip_.IsVisible());
  const QPoint global = first_->mapToGlobal(QPoint(5, 5));
  QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(global), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  tip_.RelayEvent(&click);
  EXPECT_FALSE(tip_.IsVisible());
}

TEST_F(ToolTipTest, TheTipFollowsTheToolUnderTheCursor) {
  tip_.AddTool(first_, "first");
  tip_.AddTool(second_, "second");
  ShowOver(first_);
  ASSERT_TRUE(tip_.IsVisible());
  // Onto the other tool: a new tool starts, hidden until its own delay.
  MoveTo(second_, QPoint(5, 5));
  EXPECT_FALSE(tip_.IsVisible());
  EXPECT_TRUE(tip_.timer(1).isActive());
  tip_.OnTimer(1);
  EXPECT_TRUE(tip_.IsVisible());
  // Off every tool: the next check hides it.
  QCursor::setPos(parent_.mapToGlobal(QPoint(290, 110)));
  tip_.OnTimer(2);
  EXPECT_FALSE(tip_.IsVisible());
  EXPECT_FALSE(tip_.timer(2).isActive());
}

TEST_F(ToolTipTest, AnEmptyTextNeverShows) {
  tip_.AddTool(first_, "");
  tip_.AddTool(second_, LPSTR_TEXTCALLBACK);  // nobody answers
  ShowOver(first_);
  EXPECT_FALSE(tip_.IsVisible());
  ShowOver(second_);
  EXPECT_FALSE(tip_.IsVisible());
}

TEST_F(ToolTipTest, WithAutoHideAMoveWithinTheToolHidesTheTipForAnotherInitialDelay) {
  tip_.AddTool(first_, "first");
  EXPECT_EQ(tip_.SetAutoHide(1), 0);
  ShowOver(first_);
  ASSERT_TRUE(tip_.IsVisible());
  MoveTo(first_, QPoint(20, 8));
  EXPECT_FALSE(tip_.IsVisible());
  EXPECT_TRUE(tip_.timer(1).isActive());
  EXPECT_EQ(tip_.timer(1).interval(), 400);
  EXPECT_FALSE(tip_.timer(2).isActive());
  tip_.OnTimer(1);
  EXPECT_TRUE(tip_.IsVisible());
}

TEST_F(ToolTipTest, TheTipIsSizedToItsTextAndMargins) {
  const QFontMetrics metrics(tip_.GetFont());
  const QRect oneLine = tip_.GetBoundsRect("Ampacity", 0);
  EXPECT_EQ(oneLine.width(), metrics.horizontalAdvance("Ampacity  ") + 5);
  EXPECT_GE(tip_.GetBoundsRect("Ampacity\nof the cable", 0).height(), 2 * metrics.height() + 5);
  EXPECT_EQ(COXToolTipCtrl::GetFieldFromString("a\rb\rc", 2, '\r'), "c");
  EXPECT_EQ(COXToolTipCtrl::GetFieldFromString("a\rb", 2, '\r'), "");
}

}  // namespace
}  // namespace vessomir::testing
