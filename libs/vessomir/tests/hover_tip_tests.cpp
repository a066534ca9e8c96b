#include "libs/vessomir/hover_tip_controls.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <functional>

namespace vessomir::testing {
namespace {

// Records the areas a widget repaints.
class PaintLog : public QObject {
 public:
  explicit PaintLog(QWidget* widget) { widget->installEventFilter(this); }
  QRegion painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

class HoverTipTest : public ::testing::Test {
 protected:
  HoverTipTest() {
    background_.resize(500, 300);
    parent_.setGeometry(20, 30, 400, 200);
    background_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&background_));
  }

  // Gives `control` the width of its text plus `slack` and moves the mouse over it.
  template <class C>
  void HoverWithSlack(C& control, int slack) {
    const QString text = "Three-core 240 mm² XLPE cable";
    if constexpr (std::is_same_v<C, CQZComboBox>) {
      control.addItem(text);
    } else {
      control.setText(text);
    }
    control.setGeometry(10, 10, control.fontMetrics().horizontalAdvance(text) + slack, 24);
    control.show();
    QCursor::setPos(control.mapToGlobal(QPoint(5, 5)));
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), control.mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&control, &move);
  }

  QWidget background_;
  QWidget parent_{&background_};
};

TEST_F(HoverTipTest, TheWidthTestLeavesRoomForTheComboBoxButtonOnly) {
  CQZComboBox combo(&parent_);
  HoverWithSlack(combo, 20);
  ASSERT_NE(combo.toolTip(), nullptr);
  EXPECT_TRUE(combo.toolTip()->isShown());
  QWidget* box = combo.toolTip()->boxWidget();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->parentWidget(), &parent_);
  EXPECT_EQ(box->pos(), combo.pos());  // over the control
  EXPECT_EQ(parent_.children().last(), box);  // raised above the controls
  EXPECT_TRUE(box->testAttribute(Qt::WA_TransparentForMouseEvents));

  CQZEdit edit(&parent_);
  HoverWithSlack(edit, 20);
  EXPECT_EQ(edit.toolTip(), nullptr);
  CQZStatic label(&parent_);
  HoverWithSlack(label, 0);
  EXPECT_NE(label.toolTip(), nullptr);

  // The text fits after all: the box goes at the next move.
  combo.setFixedWidth(combo.width() + 10);
  combo.OnMouseMove(0, QPoint(5, 5));
  EXPECT_EQ(combo.toolTip(), nullptr);
}

TEST_F(HoverTipTest, AnEmptyTextNeverShowsABox) {
  CQZEdit edit(&parent_);
  CQZStatic label(&parent_);
  CQZComboBox combo(&parent_);
  for (QWidget* control : std::initializer_list<QWidget*>{&edit, &label, &combo}) control->setGeometry(0, 0, 1, 20);
  edit.OnMouseMove(0, {});
  label.OnMouseMove(0, {});
  combo.OnMouseMove(0, {});
  EXPECT_EQ(edit.toolTip(), nullptr);
  EXPECT_EQ(label.toolTip(), nullptr);
  EXPECT_EQ(combo.toolTip(), nullptr);
}

TEST_F(HoverTipTest, LeavingTheControlErasesTheBoxAtTheNextTick) {
  CQZStatic label(&parent_);
  label.setBackgroundWindow(&background_);
  HoverWithSlack(label, -30);
  ASSERT_NE(label.toolTip(), nullptr);
  const QRect box = label.toolTip()->boxWidget()->geometry();

  label.OnTimer(1);  // still over it
  ASSERT_NE(label.toolTip(), nullptr);

  PaintLog parentPaints(&parent_);
  PaintLog backgroundPaints(&background_);
  QCursor::setPos(background_.mapToGlobal(QPoint(490, 290)));
  EXPECT_TRUE(QTest::qWaitFor([&label] { return label.toolTip() == nullptr; }, 1000));
  EXPECT_TRUE(parentPaints.painted.contains(box));
  EXPECT_TRUE(backgroundPaints.painted.contains(box.translated(parent_.pos())));
}

TEST_F(HoverTipTest, ABoxIsTwoInsetsAndItsLinesHigh) {
  CQZToolTip tip;
  tip.Create(&parent_, nullptr);
  EXPECT_EQ(tip.ShowToolTip(QPoint(5, 6)), nullptr);  // no lines yet
  tip.AddStringInfo(CStringArray{"Phase", "Sheath bonding", "Duct"}, Qt::red, Qt::blue);
  const QRect* rect = tip.ShowToolTip(QPoint(5, 6));
  ASSERT_NE(rect, nullptr);
  const QFontMetrics metrics(QToolTip::font());
  const int leading = CQZToolTip::InternalLeading(metrics);
  EXPECT_EQ(rect->height(), 2 * CQZToolTip::Inset(metrics) + 3 * metrics.height() + 3 * leading);
  EXPECT_EQ(rect->width(), metrics.averageCharWidth() + metrics.horizontalAdvance("Sheath bonding"));
  EXPECT_EQ(rect->topLeft(), QPoint(5, 6));
  EXPECT_EQ(tip.boxWidget()->geometry(), *rect);

  // The system's colours, whatever was asked.
  const QImage shot = tip.boxWidget()->grab().toImage();
  EXPECT_EQ(shot.pixelColor(rect->width() / 2, 3), QToolTip::palette().color(QPalette::ToolTipBase));

  tip.ErasePreviousToolTipDisplay();
  EXPECT_FALSE(tip.isShown());
  EXPECT_EQ(tip.boxWidget(), nullptr);
}

}  // namespace
}  // namespace vessomir::testing
