#include <gtest/gtest.h>

#include <QDialog>
#include <QScreen>
#include <QWidget>
#include <QWindow>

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
