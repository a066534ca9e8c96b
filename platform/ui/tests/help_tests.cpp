#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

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

}  // namespace
}  // namespace platform::ui
