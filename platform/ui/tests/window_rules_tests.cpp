#include <gtest/gtest.h>

#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QStackedWidget>
#include <QWidget>
#include <QWindow>

#include "platform/ui/caption_fit.h"
#include "platform/ui/window_rules.h"

namespace platform::ui {
namespace {

// A window asked for partly off its owner's screen, or larger than it, shows
// wholly on it; one that fits stays where and as large as it was asked.
TEST(WindowRules, AWindowShowsWhollyOnItsOwnersScreenShrunkWhenLarger) {
  ProgramWindowRules rules;
  QWidget owner;
  owner.setGeometry(20, 20, 200, 100);
  owner.show();
  const QRect area = owner.screen()->availableGeometry();
  struct Case {
    const char* name;
    QRect asked;
    bool fits;
  };
  const Case cases[] = {
      {"past the right edge", QRect(area.right() - 100, area.top() + 40, 300, 200), true},
      {"wider than the screen", QRect(area.left() + 50, area.top() + 20, area.width() + 489, 200), false},
      {"taller, above the top", QRect(area.left() + 10, area.top() - 50, 100, area.height() + 10), false},
      {"inside", QRect(area.left() + 10, area.top() + 10, 100, 80), true},
  };
  for (const Case& c : cases) {
    QWidget window(&owner, Qt::Window);
    window.setGeometry(c.asked);
    window.show();
    EXPECT_TRUE(area.contains(window.geometry())) << c.name;
    if (c.fits) {
      EXPECT_EQ(window.size(), c.asked.size()) << c.name;
    }
    if (c.asked == QRect(area.left() + 10, area.top() + 10, 100, 80)) {
      EXPECT_EQ(window.geometry(), c.asked) << c.name;
    }
  }
}

// A side window placed at an edge takes its own width, not the one a
// maximised or widened showing left, and at most half the area; a place asked
// for past the screen, or larger than it, keeps its frame on the screen, out
// of the maximised state.
TEST(WindowRules, ASideWindowTakesItsOwnWidthAndItsPlaceStaysOnTheScreen) {
  ProgramWindowRules rules;
  QWidget owner;
  owner.setGeometry(20, 20, 200, 100);
  owner.show();
  const QRect area = owner.screen()->availableGeometry();
  QWidget side(&owner, Qt::Window);
  side.setMinimumWidth(120);
  side.setGeometry(area.left() + 10, area.top() + 10, 300, 200);
  side.show();
  const int own = SideWindowFrameWidth(side, area.width());
  EXPECT_GE(own, 300);
  EXPECT_LE(own, area.width() / 2);

  side.showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return side.width() > 300; }, 2000));
  EXPECT_EQ(SideWindowFrameWidth(side, area.width()), own) << "the width before it was maximised";
  const QRect asked(area.right() - 100, area.top() - 40, own, area.height() + 300);
  PlaceWindowFrame(side, asked);
  EXPECT_FALSE(side.isMaximized());
  ASSERT_TRUE(QTest::qWaitFor([&] { return area.contains(side.frameGeometry()); }, 2000))
      << side.frameGeometry().x() << " " << side.frameGeometry().y() << " " << side.frameGeometry().width() << " "
      << side.frameGeometry().height();

  side.showNormal();
  side.resize(area.width() + 200, 200);
  EXPECT_EQ(SideWindowFrameWidth(side, area.width()), area.width() / 2) << "widened past the area";
}

// A caption shows whole whatever the font: a button placed by hand narrower
// than its caption is widened (kept inside its parent), one of fixed width
// gets the width it needs, one wide enough keeps its place; a window narrower
// than its title grows so that the title bar shows it.
TEST(WindowRules, ButtonCaptionsAndTheTitleShowWhole) {
  ProgramWindowRules rules;
  QWidget window;
  window.setWindowTitle(QStringLiteral("Change study/execution title's and comments"));
  window.resize(60, 120);
  auto* placed = new QPushButton(QStringLiteral("Change &duct dimensions"), &window);
  placed->setGeometry(10, 10, 40, 25);
  auto* nearTheEdge = new QPushButton(QStringLiteral("&Assign load to heat source..."), &window);
  nearTheEdge->setGeometry(30, 40, 40, 25);
  auto* fixed = new QPushButton(QStringLiteral("&Assign load to cable..."), &window);
  fixed->setGeometry(10, 70, 20, 25);
  fixed->setFixedWidth(20);
  auto* wide = new QPushButton(QStringLiteral("&Ok"), &window);
  wide->setGeometry(5, 95, 200, 25);
  window.show();

  EXPECT_GE(window.width(), TitleBarWidth(window));
  EXPECT_GT(TitleBarWidth(window), QFontMetrics(window.font()).horizontalAdvance(window.windowTitle()));
  for (QPushButton* button : {placed, nearTheEdge, fixed}) {
    EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    EXPECT_LE(button->geometry().right(), window.width() - 1) << button->text().toStdString();
  }
  EXPECT_EQ(placed->pos(), QPoint(10, 10));
  EXPECT_EQ(wide->geometry(), QRect(5, 95, 200, 25));
  EXPECT_EQ(CaptionWidth(*wide, 200), 200);
  EXPECT_EQ(CaptionWidth(*wide, 0), wide->sizeHint().width());
}

// A button widened to its caption never covers the controls beside it; one
// with free room on its left moves there to stay inside its page.
TEST(WindowRules, AWidenedButtonCoversNoOtherControlAndStaysInItsLaidOutParent) {
  ProgramWindowRules rules;
  QWidget window;
  window.resize(420, 120);
  auto* pages = new QStackedWidget(&window);
  pages->setGeometry(0, 0, 400, 100);
  auto* page = new QWidget;
  pages->addWidget(page);
  auto* edit = new QLineEdit(page);
  edit->setGeometry(200, 10, 70, 21);
  auto* hemmed = new QPushButton(QStringLiteral("Change &duct dimensions"), page);
  hemmed->setGeometry(278, 10, 40, 25);
  auto* free = new QPushButton(QStringLiteral("Change &duct dimensions"), page);
  free->setGeometry(380, 50, 10, 25);
  window.show();

  EXPECT_FALSE(hemmed->geometry().intersects(edit->geometry()));
  EXPECT_EQ(hemmed->pos(), QPoint(278, 10));
  EXPECT_GE(free->width(), free->sizeHint().width());
  EXPECT_EQ(free->geometry().right(), page->width() - 1);
}

// A modal dialog opened under a window that stays on top would be out of the
// person's reach: it is raised to the same layer, every time it shows, and
// belongs to no window that a window manager would raise in its place (a
// window-modal one keeps the windows it blocks).
TEST(WindowRules, AModalWindowStaysAboveWindowsThatStayOnTop) {
  ProgramWindowRules rules;
  QWidget main;
  main.show();
  QWidget onTop(&main, Qt::Tool | Qt::WindowStaysOnTopHint);
  onTop.show();
  QDialog modal(&main);
  modal.setModal(true);
  for (int time = 0; time < 2; ++time) {
    modal.show();
    ASSERT_NE(modal.windowHandle(), nullptr);
    EXPECT_TRUE(modal.windowHandle()->flags() & Qt::WindowStaysOnTopHint) << time;
    EXPECT_EQ(modal.windowHandle()->transientParent(), nullptr) << time;
    EXPECT_TRUE(modal.isVisible()) << time;
    modal.hide();
  }
  QDialog sheet(&main);
  sheet.setWindowModality(Qt::WindowModal);
  sheet.show();
  EXPECT_TRUE(sheet.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(sheet.windowHandle()->transientParent(), main.windowHandle());
  QDialog modeless(&main);
  modeless.show();
  EXPECT_FALSE(modeless.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(modeless.windowHandle()->transientParent(), main.windowHandle());
}

}  // namespace
}  // namespace platform::ui
