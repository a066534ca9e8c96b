#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextEdit>

#include "platform/ui/string_table.h"
#include "testing/temp_folder.h"
#include "velcor/core/editions.h"
#include "velcor/core/run_flags.h"
#include "velcor/execution/ui/error_report_form.h"
#include "velcor/execution/ui/tests/quality_windows_stand_ins.h"

namespace velcor::execution {
namespace {

using quality_test::ExecutionWindowStandIn;
using quality_test::HostStandIn;
using velcor::testing::TempFolder;

class ErrorReportFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedVersions_ = core::ComparisonVersions;
    core::ComparisonVersions = {core::GetVersionString(), "4.22", "4.20"};
    host_.dataFolder = QString::fromStdString(data_.Path().string());
    host_.active = &window_;
    host_.windows["Case A"] = &other_;
    window_.prefix = host_.dataFolder + "/S1_";
  }
  void TearDown() override { core::ComparisonVersions = savedVersions_; }

  void Select(TErrorReportForm& form, const QString& text) {
    // The cursor that find returns has the found text selected, so setting it selects that text in
    // the memo; a null cursor means the text is absent.
    QTextCursor cursor = form.Memo->document()->find(text);
    ASSERT_FALSE(cursor.isNull()) << text.toStdString();
    form.Memo->setTextCursor(cursor);
  }
  static void Click(TErrorReportForm& form) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // A text edit receives its mouse events through its viewport, while the key events below go to
    // the widget itself.
    QApplication::sendEvent(form.Memo->viewport(), &press);
  }
  static void KeyUp(TErrorReportForm& form, Qt::KeyboardModifiers modifiers) {
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, modifiers);
    QApplication::sendEvent(form.Memo, &release);
  }

  TempFolder data_;
  HostStandIn host_;
  ExecutionWindowStandIn window_;
  ExecutionWindowStandIn other_;
  QStringList savedVersions_;
};

TEST_F(ErrorReportFormTest, OnlyACompleteQuotedTitleLeadsToItsWindow) {
  TErrorReportForm form;
  form.Memo->setPlainText("Execution 'Case A' of study 'S1': no convergence\nExecution 'Case B': refused");
  form.show();

  // The selection holds the opening quote but not the closing one, so there is no title and the
  // host is not even asked.
  Select(form, "Execution 'Case");
  EXPECT_TRUE(form.SelectedTitle().isEmpty());
  Click(form);
  EXPECT_TRUE(host_.lookups.isEmpty());
  EXPECT_TRUE(form.isVisible());

  Select(form, "'Case B'");  // no such window open
  Click(form);
  EXPECT_EQ(host_.lookups, QStringList({"Case B"}));
  EXPECT_TRUE(form.isVisible());

  // Two quoted names are selected; the first one is the title.
  Select(form, "Execution 'Case A' of study 'S1'");
  EXPECT_EQ(form.SelectedTitle(), "Case A");
  // While Shift is still down the selection may yet grow, so the window is brought up only by a
  // release without it.
  KeyUp(form, Qt::ShiftModifier);
  EXPECT_EQ(other_.shown, 0);
  KeyUp(form, Qt::NoModifier);
  EXPECT_EQ(other_.shown, 1);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(ErrorReportFormTest, CompareIsOfferedForTheVersionsWhoseFilesExist) {
  TErrorReportForm form;
  form.show();
  EXPECT_TRUE(form.Versions().isEmpty());  // no "compare.ok"
  EXPECT_FALSE(form.CompareButton->isVisibleTo(&form));
  form.hide();

  data_.Write("compare.ok", "");
  data_.Write("S1_" + std::to_string(core::GetVersionNumber()) + ".tmp", "x");
  data_.Write("S1_420.out", "x");
  form.show();
  // 4.22 is left out because S1_422.out does not exist, although the version is in the list.
  EXPECT_EQ(form.Versions(), QStringList({core::GetVersionString(), "4.20"}));
  EXPECT_TRUE(form.CompareButton->isVisibleTo(&form));
  form.hide();

  // Without a prefix no file names can be formed, so the button goes although "compare.ok" and the
  // files are still there.
  window_.prefix.clear();
  form.show();
  EXPECT_FALSE(form.CompareButton->isVisibleTo(&form));
}

// No host is wired here, so creating the form must not ask for one. A second creation keeps the
// first form instead of replacing it, and freeing resets the global pointer.
TEST(ErrorReportFormLifetime, StartUpCreatesOneHiddenWindowAndShutdownFreesIt) {
  CreateErrorReportForm();
  TErrorReportForm* created = ErrorReportForm;
  ASSERT_NE(created, nullptr);
  EXPECT_FALSE(created->isVisible());
  CreateErrorReportForm();
  EXPECT_EQ(ErrorReportForm, created);
  FreeErrorReportForm();
  EXPECT_EQ(ErrorReportForm, nullptr);
}

// The report has a frame and a title a person can move it by, and shows in
// the middle of the screen every time, wherever it was moved or left before.
TEST_F(ErrorReportFormTest, TheReportIsFramedAndShowsCentredEveryTime) {
  TErrorReportForm form;
  EXPECT_FALSE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_FALSE(form.windowTitle().isEmpty());
  for (const QPoint left : {QPoint(0, 0), QPoint(3, 7)}) {
    form.move(left);
    form.show();
    const QRect screen = form.screen()->availableGeometry();
    // Centres are whole pixels, so halving an odd size can put them one apart.
    EXPECT_LE(std::abs(form.frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(form.frameGeometry().center().y() - screen.center().y()), 1);
    form.hide();
  }
}

TEST_F(ErrorReportFormTest, AllExecutionsButtonAndClose) {
  TErrorReportForm form;
  // Several child windows alone do not bring up the button; EnableAllExecutions has to be called
  // as well.
  host_.childWindows = 2;
  form.show();
  EXPECT_FALSE(form.AllButton->isVisibleTo(&form));
  form.hide();
  form.EnableAllExecutions();
  form.show();
  ASSERT_TRUE(form.AllButton->isVisibleTo(&form));
  form.AllButton->click();
  EXPECT_EQ(host_.messagePanel, platform::ui::StringTable::Text(1259));
  EXPECT_EQ(host_.refreshes, 1);
  form.MemoCloseButton->click();
  EXPECT_EQ(host_.messagePanel, "");
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace velcor::execution
