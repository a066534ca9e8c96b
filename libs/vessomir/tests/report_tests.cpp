#include "libs/vessomir/report.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <cstring>
#include <memory>

#include "libs/vessomir/class_library_resources.h"
#include "libs/vessomir/mdi.h"
#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/tests/dialog_host.h"
#include "libs/vessomir/tests/report_host.h"
#include "libs/vessomir/window_dict.h"
#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"

namespace vessomir::testing {
namespace {

struct QuietApp : MDIApplication {
  void exitInstance() override {}
  int initInstance(WindowHandle, const ResourceModule*) override { return 1; }
  void initApplication(const ResourceModule*) override {}
  int doCommand(WindowHandle, unsigned, long) override { return 0; }
  int doDDE(WindowHandle, unsigned, unsigned, long) override { return 0; }
  void doSysCommand(WindowHandle, unsigned, long) override {}
  void frameMoved(int) override {}
};

// Shows whether the frame's accelerators are frozen.
class ReportFrame : public MDI {
 public:
  using MDI::MDI;
  bool frozen() const { return accelFrozen != 0; }
};

MDI::ConstructInfo FrameInfo() {
  MDI::ConstructInfo info{};
  std::strcpy(info.title, "Reports");
  info.firstChildId = 1000;
  return info;
}

class ReportTest : public ::testing::Test {
 protected:
  ReportTest() {
    AddReportHostResources(host_);
    WindowDict::initStaticVars();
    WindowObject::setInstance(&host_);
    AfxSetResourceHandle(&host_);
    frame_ = std::make_unique<ReportFrame>(&host_, nullptr, FrameInfo(), &app_);
    frame_->initMainWindow(5);
    frame_->getFrame()->resize(800, 600);
  }
  ~ReportTest() override {
    if (IsWindow(frame_->getFrame())) DestroyWindow(frame_->getFrame());
    frame_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AfxSetResourceHandle(nullptr);
    WindowObject::setInstance(nullptr);
  }

  // A report window with `lines`, shown once its first paint is through.
  Report* Open(std::initializer_list<const char*> lines) {
    auto* report = new Report((folder_ / "study.rpt").c_str(), 1);
    for (const char* line : lines) report->addLine(line);
    EXPECT_TRUE(IsWindow(*report));
    static_cast<WindowHandle>(*report)->update();
    EXPECT_TRUE(QTest::qWaitFor([report] { return !report->isChanged(); }, 2000));
    return report;
  }
  // A report over 20,000,000 characters once joined with CR LF; the window it made.
  WindowHandle OpenTooLong() {
    auto* report = new Report((folder_ / "study").c_str(), 1);
    const std::string line(998, 'x');
    for (int i = 0; i < 20001; ++i) report->addLine(line.c_str());
    const WindowHandle window = *report;
    window->update();
    return window;
  }
  static QString Selected(Report* report) { return report->bodyControl()->textCursor().selectedText(); }
  static int Position(Report* report) { return report->bodyControl()->textCursor().selectionStart(); }
  static void FindInDialog(const char* text) {
    WhenModalShown([text](QDialog* dialog) {
      Control<QLineEdit>(dialog, 1000)->setText(text);
      Control<QAbstractButton>(dialog, 1)->click();
    });
  }

  velcor::testing::TempFolder folder_;
  platform::ui::MessageAnswerer answerer_;
  ResourceModule host_;
  QuietApp app_;
  std::unique_ptr<ReportFrame> frame_;
};

TEST_F(ReportTest, HeaderSlotsTakeOneTextEachWithTabsExpanded) {
  Report report("r.rpt", 0);
  EXPECT_EQ(report.setHeader(15, "too far"), 0);
  EXPECT_EQ(report.setHeader(-1, "too far"), 0);
  RWCString first = "Cable\tRating";
  EXPECT_EQ(report.setHeader(0, first), 1);
  EXPECT_EQ(first, "Cable    Rating");  // the caller's text too (width 3)
  EXPECT_EQ(report.setHeader(0, "second"), 0);
  EXPECT_STREQ(report.getHeader(0), "Cable    Rating");
  EXPECT_EQ(report.getHeader(1), nullptr);
  EXPECT_EQ(report.getMaxWidth(), 15);

  report.setPrinterHeaderLine("Page\t1");
  report.setPrinterFooterLine("Footer");
  EXPECT_STREQ(report.getPrinterHeaderLine(), "Page  1");
  report.setPrinterHeaderLine(nullptr);
  EXPECT_EQ(report.isPrinterHeaderLine(), 0);
  EXPECT_EQ(report.getPrinterHeaderLine(), nullptr);
  EXPECT_EQ(report.isPrinterFooterLine(), 1);
  EXPECT_STREQ(report.getPrinterFooterLine(), "Footer");

  Report copy(report);
  copy.setPrinterFooterLine(nullptr);
  EXPECT_STREQ(report.getPrinterFooterLine(), "Footer");
  EXPECT_STREQ(copy.getHeader(0), "Cable    Rating");
}

TEST_F(ReportTest, TheWindowShowsItsLinesUnderTheHeaderAndFreezesTheFramesKeys) {
  EXPECT_FALSE(frame_->frozen());
  Report* report = Open({"line one", "line two"});
  EXPECT_TRUE(frame_->frozen());
  const WindowHandle window = *report;
  EXPECT_EQ(window->windowIcon().cacheKey() != 0, true);
  QPlainTextEdit* body = report->bodyControl();
  QPlainTextEdit* header = report->headerControl();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->toPlainText(), "line one\nline two\n");
  EXPECT_EQ(body->lineWrapMode(), QPlainTextEdit::NoWrap);
  // No header lines: the body fills the window.
  const QWidget* area = body->parentWidget();
  EXPECT_EQ(header->height() * header->isVisible(), 0);
  EXPECT_EQ(body->geometry(), QRect(0, 0, area->width(), area->height()));

  report->setNumLigneHeader(2);
  report->setHeader(0, "Cable");
  report->setHeader(1, "=====");
  EXPECT_EQ(header->toPlainText(), "Cable\n=====\n");
  const int headerHeight = QFontMetrics(body->font()).height() + QFontMetrics(body->font()).leading();
  EXPECT_EQ(header->geometry(), QRect(0, 0, area->width(), headerHeight * 3));
  EXPECT_EQ(body->geometry().top(), headerHeight * 3);
  EXPECT_EQ(body->geometry().bottom(), area->height() - 1);

  report->destroy();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(frame_->frozen());
}

TEST_F(ReportTest, UpdateDataTakesTheShownTextOnceAndWriteFileWritesItWithCrLf) {
  Report* report = Open({"Title", "b", "a"});
  report->setNumLigneTitle(1);
  report->setNumLigneHeader(1);
  report->setHeader(0, "Head");
  report->bodyControl()->setPlainText("Title\nedited\nbody\nunfinished");
  report->updateData();
  report->updateData();
  EXPECT_EQ(report->getListOfString(), (std::vector<RWCString>{"Title", "edited", "body"}));
  EXPECT_EQ(report->getNumLigneHeader(), 1);
  EXPECT_STREQ(report->getHeader(0), "Head");

  ASSERT_EQ(report->writeFile(), 1);
  EXPECT_EQ(folder_.Read("study.rpt"), "Title\r\nHead\r\nTitle\r\nedited\r\nbody\r\nunfinished");

  report->setFileName((folder_ / "no-folder" / "x.rpt").c_str());
  EXPECT_EQ(report->writeFile(), 0);
  ASSERT_EQ(answerer_.Count(), 1u);
  EXPECT_EQ(answerer_.Last().text.toStdString(), "The file " + (folder_ / "no-folder" / "x.rpt").string() + " cannot be written.");
  EXPECT_EQ(answerer_.Last().caption, "Report");
  report->destroy();
}

TEST_F(ReportTest, FindGoesOnWithF3WrapsOnceAndReportsAMissingText) {
  Report* report = Open({"Cable one", "duct", "cable two", "cables"});
  QPlainTextEdit* body = report->bodyControl();
  FindInDialog("cable");
  QTest::keyClick(body, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(Selected(report), "Cable");  // letter case ignored unless asked
  EXPECT_EQ(Position(report), 0);
  QTest::keyClick(body, Qt::Key_F3);
  EXPECT_EQ(Position(report), 15);
  QTest::keyClick(body, Qt::Key_F3);
  EXPECT_EQ(Position(report), 25);
  QTest::keyClick(body, Qt::Key_F3);
  EXPECT_EQ(Position(report), 0);  // wrapped to the top
  EXPECT_EQ(answerer_.Count(), 0u);

  FindInDialog("conduit");
  QTest::keyClick(body, Qt::Key_F, Qt::ControlModifier);
  ASSERT_EQ(answerer_.Count(), 1u);
  EXPECT_EQ(answerer_.Last().text, "\"conduit\" was not found.");
  EXPECT_EQ(Position(report), 0);
  EXPECT_EQ(Selected(report), "");
  report->destroy();
}

TEST_F(ReportTest, TheFindDialogRestartsOnANewTextAndNeedsOne) {
  Report* report = Open({"cable", "cable", "cable"});
  QPlainTextEdit* body = report->bodyControl();
  FindInDialog("cable");
  QTest::keyClick(body, Qt::Key_F, Qt::ControlModifier);
  QTest::keyClick(body, Qt::Key_F3);
  EXPECT_EQ(Position(report), 6);
  WhenModalShown([](QDialog* dialog) {
    auto* edit = Control<QLineEdit>(dialog, 1000);
    auto* ok = Control<QAbstractButton>(dialog, 1);
    EXPECT_EQ(edit->text(), "cable");
    EXPECT_TRUE(ok->isEnabled());
    edit->setText("");
    EXPECT_FALSE(ok->isEnabled());
    edit->setText("Cable");
    Control<QAbstractButton>(dialog, 1002)->click();  // match case
    ok->click();
  });
  QTest::keyClick(body, Qt::Key_F, Qt::ControlModifier);
  // From the top again, and "Cable" is nowhere.
  ASSERT_EQ(answerer_.Count(), 1u);
  EXPECT_EQ(answerer_.Last().text, "\"Cable\" was not found.");

  // A cancelled dialog changes nothing.
  WhenModalShown([](QDialog* dialog) {
    Control<QLineEdit>(dialog, 1000)->setText("other");
    Control<QAbstractButton>(dialog, 2)->click();
  });
  QTest::keyClick(body, Qt::Key_F, Qt::ControlModifier);
  WhenModalShown([](QDialog* dialog) {
    EXPECT_EQ(Control<QLineEdit>(dialog, 1000)->text(), "Cable");
    EXPECT_TRUE(Control<QAbstractButton>(dialog, 1002)->isChecked());
    Control<QAbstractButton>(dialog, 2)->click();
  });
  QTest::keyClick(body, Qt::Key_F, Qt::ControlModifier);
  report->destroy();
}

TEST_F(ReportTest, TooLongATextIsNeverShownButMayBeSavedAndTheReportCloses) {
  answerer_.Answer(IDNO);
  WindowHandle window = OpenTooLong();
  EXPECT_TRUE(QTest::qWaitFor([window] { return !IsWindow(window); }, 5000));
  ASSERT_EQ(answerer_.Count(), 2u);
  EXPECT_EQ(answerer_.Messages()[0].text, "The report has 20001000 characters, too many to show. Save it to a file?");
  EXPECT_EQ(answerer_.Messages()[0].buttons, platform::ui::MessageButtons::YesNo);
  EXPECT_EQ(answerer_.Last().text, "The report is closed.");
  EXPECT_FALSE(frame_->frozen());

  answerer_.Clear();
  answerer_.Answer(IDYES);
  const std::string saved = (folder_ / "saved.rpt").string();
  WhenModalShown([saved](QDialog* dialog) {
    auto* chooser = qobject_cast<QFileDialog*>(dialog);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->windowTitle(), "Save the report");
    chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QString::fromStdString(saved));
    QMetaObject::invokeMethod(chooser, "accept");
  });
  window = OpenTooLong();
  EXPECT_TRUE(QTest::qWaitFor([window] { return !IsWindow(window); }, 5000));
  EXPECT_EQ(answerer_.Last().text, "The report was saved.");
  const std::string bytes = velcor::testing::ReadFileBytes(saved);
  EXPECT_EQ(bytes.size(), 20001000u);
  EXPECT_EQ(bytes.substr(996, 6), "xx\r\nxx");
}

TEST_F(ReportTest, TheBodyTakesNoMoreThanItsLimit) {
  Report* report = Open({"a"});
  QPlainTextEdit* body = report->bodyControl();
  QString text = (QString(999, 'x') + '\n').repeated(Report::kMaxBodyCharacters / 1000);
  text.chop(2);
  body->setPlainText(text);
  QTextCursor end(body->document());
  end.movePosition(QTextCursor::End);
  end.insertText("12345");
  EXPECT_EQ(body->document()->characterCount() - 1, Report::kMaxBodyCharacters);
  EXPECT_TRUE(body->toPlainText().endsWith("xxx12"));
  report->destroy();
}

TEST_F(ReportTest, SortKeepsEqualLinesInOrderAndPutsUpperCaseFirst) {
  Report* report = Open({"beta", "Beta", "alpha", "beta", "Alpha"});
  report->sort();
  EXPECT_EQ(report->getListOfString(), (std::vector<RWCString>{"Alpha", "Beta", "alpha", "beta", "beta"}));
  EXPECT_TRUE(QTest::qWaitFor([report] { return !report->isChanged(); }, 2000));
  EXPECT_EQ(report->bodyControl()->toPlainText(), "Alpha\nBeta\nalpha\nbeta\nbeta\n");
  report->destroy();
}

}  // namespace
}  // namespace vessomir::testing
