#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "platform/ui/help_key.h"
#include "platform/ui/help_window.h"
#include "testing/temp_folder.h"

namespace platform::ui {
namespace {

using velcor::testing::TempFolder;

// A help book as shipped: the folder named after the help file.
class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Write("VELCOR42/index.htm", "<html><body><h1>Contents</h1></body></html>");
    folder_.Write("VELCOR42/Ductbank.htm", "<html><body>Duct banks</body></html>");
    folder_.Write("VELCOR42/topics/transient.html", "<html><body>Transient analysis</body></html>");
    folder_.Write("VELCOR42/context.map", "# context topic\n1001 ductbank.htm\n2050=topics/Transient.html\n7 ../secret.htm\n");
    folder_.Write("VELCOR42/keywords.idx", "Transient=topics/transient.html\nDuct bank=Ductbank.htm\nMissing=none.htm\n");
    folder_.Write("secret.htm", "outside");
    helpFile_ = QString::fromStdString((folder_ / "VELCOR42.chm").string());
  }
  void TearDown() override { ShowHelp(nullptr, {}, HelpCommand::CloseAll); }

  TempFolder folder_;
  QString helpFile_;
};

TEST_F(HelpTest, OpensTheTopicAskedForByContextKeywordOrContents) {
  HelpWindow* window = ShowHelp(nullptr, helpFile_, HelpCommand::DisplayContext, 2050);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->CurrentTopic().endsWith("topics/transient.html"));
  EXPECT_TRUE(window->ShownText().contains("Transient analysis"));

  // The same book reuses its window.
  EXPECT_EQ(ShowHelp(nullptr, helpFile_, HelpCommand::DisplayIndex, QString("duct")), window);
  EXPECT_TRUE(window->CurrentTopic().endsWith("Ductbank.htm"));

  ShowHelp(nullptr, helpFile_, HelpCommand::DisplayTopic);
  EXPECT_TRUE(window->CurrentTopic().endsWith("index.htm"));
  EXPECT_TRUE(window->isVisible());
}

TEST_F(HelpTest, UnknownRequestsShowAMessageAndNeverLeaveTheBook) {
  HelpWindow* window = ShowHelp(nullptr, helpFile_, HelpCommand::DisplayContext, 4242);
  EXPECT_TRUE(window->CurrentTopic().isEmpty());
  EXPECT_TRUE(window->ShownText().contains("4242"));

  ShowHelp(nullptr, helpFile_, HelpCommand::DisplayContext, 7);  // maps outside its folder
  EXPECT_TRUE(window->CurrentTopic().isEmpty());
  EXPECT_FALSE(window->ShownText().contains("outside"));

  EXPECT_EQ(window->Book().Keywords().size(), 2);  // the keyword without a topic is dropped
  EXPECT_EQ(window->Book().Keywords().front().keyword, "Duct bank");

  HelpWindow* missing = ShowHelp(nullptr, QString::fromStdString((folder_ / "NOHELP.chm").string()),
                                 HelpCommand::DisplayTopic);
  EXPECT_TRUE(missing->ShownText().contains("NOHELP.chm"));
}

TEST_F(HelpTest, CloseAllClosesEveryHelpWindow) {
  QPointer<HelpWindow> window = ShowHelp(nullptr, helpFile_, HelpCommand::DisplayTopic);
  EXPECT_EQ(ShowHelp(nullptr, {}, HelpCommand::CloseAll), nullptr);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}


// `window` shown and active, the keyboard focus on `control`.
bool ShownWithFocusOn(QWidget& window, QWidget& control) {
  window.show();
  window.activateWindow();
  control.setFocus();
  return QTest::qWaitForWindowActive(&window);
}

// F1 in a window: its own context's topic wherever the focus is inside it;
// a window without one keeps its own F1 command.
TEST_F(HelpTest, F1OpensTheContextOfTheWindowItIsPressedIn) {
  ProgramHelpKey helpKey(helpFile_);
  QWidget plain;
  auto* contents = new QAction(&plain);
  contents->setShortcut(Qt::Key_F1);
  plain.addAction(contents);
  int contentsAsked = 0;
  QObject::connect(contents, &QAction::triggered, [&contentsAsked] { ++contentsAsked; });
  auto* name = new QLineEdit(&plain);
  ASSERT_TRUE(ShownWithFocusOn(plain, *name));
  QTest::keyClick(name, Qt::Key_F1);
  EXPECT_EQ(contentsAsked, 1);
  EXPECT_EQ(HelpContextOf(name), 0);

  QWidget ductbanks(&plain, Qt::Window);
  SetHelpContext(ductbanks, 1001);
  auto* edit = new QLineEdit(&ductbanks);
  ASSERT_TRUE(ShownWithFocusOn(ductbanks, *edit));
  QTest::keyClick(edit, Qt::Key_F1);
  EXPECT_EQ(contentsAsked, 1) << "the window's context, not the F1 command of its owner";
  EXPECT_EQ(HelpContextOf(edit), 1001);
  HelpWindow* help = ShowHelp(nullptr, helpFile_, HelpCommand::DisplayContext, 1001);
  EXPECT_EQ(help->parentWidget(), &ductbanks) << "the help window opened by F1 is the window's";
  EXPECT_TRUE(help->CurrentTopic().endsWith("Ductbank.htm"));
}

// The help of a modal window belongs to it, or the modal window would block it;
// help stays above every window, or a window that stays on top would hide it.
TEST_F(HelpTest, AnOpenHelpWindowGoesWithTheWindowThatAsks) {
  QWidget navigator;
  HelpWindow* help = ShowHelp(&navigator, helpFile_, HelpCommand::DisplayTopic);
  EXPECT_TRUE(help->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  QDialog dialog(&navigator, Qt::Dialog | Qt::WindowStaysOnTopHint);
  dialog.setModal(true);
  dialog.show();
  EXPECT_EQ(ShowHelp(&dialog, helpFile_, HelpCommand::DisplayContext, 1001), help);
  EXPECT_EQ(help->parentWidget(), &dialog);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->isWindow());
  EXPECT_TRUE(help->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "not behind the window that stays on top";
}

}  // namespace
}  // namespace platform::ui
