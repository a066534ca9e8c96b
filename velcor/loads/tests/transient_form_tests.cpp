// The transient results window over a stand-in execution window: which view
// each report opens in, the buttons that move between views, printing,
// copying and closing.

#include <gtest/gtest.h>

#include <QPrinter>
#include <QtTest/QTest>

#include "platform/ui/clipboard.h"
#include "platform/ui/drawing_recorder.h"
#include "platform/ui/message_answerer.h"
#include "platform/ui/printing.h"
#include "testing/temp_folder.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/loads/exposure_report.h"
#include "velcor/loads/tests/transient_form_fixture.h"
#include "velcor/loads/transient_form.h"

namespace velcor::loads {
namespace {

using transient_testing::Curve;
using transient_testing::TransientWindow;

TEST_F(TransientWindow, OptionsOneToThreeOpenAsText) {
  SetOption(2);
  // Starts as false so that the later check proves FormShow itself switched to text: option 2
  // offers no graph, and the button for changing views is disabled.
  host.modes.TransientTextMode = false;
  form.FormShow();
  EXPECT_FALSE(form.ReportButton->isEnabled());
  EXPECT_TRUE(host.modes.TransientTextMode);
  for (QWidget* button : {form.LoadCurveSpeedButton, form.HeatSourceSpeedButton, form.ExposureTimeReportSpeedButton})
    EXPECT_TRUE(button->isHidden()) << button->objectName().toStdString();
  EXPECT_EQ(MemoLines(), host.transient);
  EXPECT_EQ(form.windowTitle(), "Transient Report (Solve for Temperature Given Time and Ampacity)");
}

TEST_F(TransientWindow, OptionSixOpensAsGraphAndItsFirstTextIsThePeakReport) {
  SetOption(6);
  // The heat source button needs both settings. With external heat on but no transient heat source
  // it stays hidden; once both are "Y", the next FormShow brings it out.
  SetGeneral(general::ExternalHeat, "Y");
  SetGeneral(general::TransientHeatSource, "N");
  form.FormShow();
  EXPECT_EQ(form.windowTitle(), "Transient Report (Temperature as a Function of Time)");
  EXPECT_TRUE(form.ReportButton->isEnabled());
  EXPECT_TRUE(form.Memo1->isHidden());
  EXPECT_TRUE(form.HeatSourceSpeedButton->isHidden());
  EXPECT_FALSE(form.LoadCurveSpeedButton->isHidden());
  EXPECT_FALSE(form.ExposureTimeReportSpeedButton->isHidden());

  form.ReportButtonClick(form.ReportButton);
  EXPECT_TRUE(host.modes.TransientTextMode);
  EXPECT_EQ(form.Picture(form.ReportButton), "GRAFBAR");
  EXPECT_FALSE(form.LoadCurveSpeedButton->isEnabled());
  // The first switch from graph to text shows the peak report and not the full listing that
  // options 1 to 3 open with.
  EXPECT_EQ(MemoLines(), PeakTemperatureReport(host.transient, QString()));

  SetGeneral(general::TransientHeatSource, "Y");
  form.FormShow();
  EXPECT_FALSE(form.HeatSourceSpeedButton->isHidden());
}

TEST_F(TransientWindow, TheSteadyStateReportShowsTheChosenSection) {
  host.modes.SteadyStateReportMode = true;
  // Nine header lines come before the first section, and mid(9) below skips them, so the
  // comparison covers just the losses section with its three heading lines, its row and the
  // closing blank line.
  for (int i = 0; i < 9; ++i) host.steadyState << QStringLiteral("  header %1").arg(i);
  host.steadyState << "  TOTAL LOSSES" << "  h1" << "  h2" << "  h3" << "  1  12.0" << "";
  form.FormShow();
  EXPECT_EQ(form.windowTitle(), "Steady-State Report");
  EXPECT_FALSE(form.ReportButton->isEnabled());
  EXPECT_EQ(form.ReportCreatedLabel->text(), "Report created on 01/02/2026 10:00");
  form.ParticularSectionOfReportRG->SetItemIndex(int(ReportSection::Losses));
  form.ParticularSectionOfReportRGClick();
  EXPECT_EQ(MemoLines().mid(9), (QStringList{"  TOTAL LOSSES", "  h1", "  h2", "  h3", "  1  12.0", ""}));
}

TEST_F(TransientWindow, ReleasingTheExposureReportReturnsToThePreviousView) {
  SetOption(6);
  // Both starting views are tried, because releasing the button has to bring back whichever one
  // was active before the exposure report.
  for (const bool text : {false, true}) {
    host.modes.TransientTextMode = text;
    form.FormShow();
    form.ExposureTimeReportSpeedButton->setChecked(true);
    // The same handler serves pressing and releasing and is called without arguments, so the
    // button's checked state has to be set before each call.
    form.ExposureTimeReportSpeedButtonClick();
    EXPECT_TRUE(MemoLines().contains("     CABLE 1:               2.0                     105.0")) << text;
    EXPECT_EQ(form.ExposureResults.size(), 1) << "the unselected cable is left out";
    form.ExposureTimeReportSpeedButton->setChecked(false);
    form.ExposureTimeReportSpeedButtonClick();
    EXPECT_EQ(host.modes.TransientTextMode, text);
    EXPECT_EQ(form.Memo1->isHidden(), !text);
  }
}

TEST_F(TransientWindow, TheExposureFileListsEveryCable) {
  velcor::testing::TempFolder folder;
  host.folder = QString::fromStdString(folder.Path().string()) + "/";
  SetOption(6);
  form.WriteExposureTimeFile();
  const QString file = QString::fromStdString(folder.Read(kExposureTimeFile));
  // The file leaves out the two opening lines of the transient report, the creation date and the
  // blank one, and ends its lines with CR LF.
  EXPECT_TRUE(file.startsWith("  transient line 0\r\n"));
  // Cable 2 is not selected, yet it is listed here, unlike in the window's own exposure report.
  EXPECT_TRUE(file.contains("     CABLE 2:               0.0                     9999999.0\r\n"));
  EXPECT_TRUE(file.contains("     DETAILS REPORT"));
}

TEST_F(TransientWindow, CopyTakesTheWholeReportInTextMode) {
  SetOption(6);
  host.modes.TransientTextMode = true;
  form.FormShow();
  // A section other than the first is chosen at this point, so the check below shows that copying
  // ignores the choice and takes all the transient lines.
  ASSERT_EQ(form.TransientParticularSectionOfReportRG->ItemIndex(), 1);
  form.SB_CopyToClipClick();
  EXPECT_EQ(platform::ui::ClipboardText(), host.transient.join(u'\n'));

  host.modes.SteadyStateReportMode = true;
  host.steadyState = {"a", "b"};
  form.ParticularSectionOfReportRG->SetItemIndex(int(ReportSection::All));
  form.FormShow();
  form.SB_CopyToClipClick();
  EXPECT_EQ(platform::ui::ClipboardText(), "a\nb");
}

TEST_F(TransientWindow, ClosingHidesTheWindowAndLeavesTheSteadyStateMode) {
  // The flags are set by position, so reordering the fields of TransientReportModes changes what
  // this test starts from.
  host.modes = {true, false, true, true};
  // Without this the visibility check after closing would hold for a window that had never been
  // shown.
  form.show();
  form.ExposureTimeReportSpeedButton->setChecked(true);
  form.close();
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(host.modes.SteadyStateReportMode);
  EXPECT_FALSE(host.modes.TransientWindowShown);
  EXPECT_FALSE(host.modes.TransientWindowHiddenOnMinimise);
  EXPECT_FALSE(form.ExposureTimeReportSpeedButton->isChecked());
  EXPECT_EQ(host.closed, 1);
}

// The printed lines, page by page, from the line positions.
std::vector<QStringList> PrintedPages(const QStringList& lines, bool steadyState, int& lineHeight) {
  velcor::testing::TempFolder folder;
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString((folder / "report.pdf").string()));
  printer.setResolution(72);
  platform::ui::PrinterCanvas canvas(printer);
  platform::ui::DrawingRecorder recorder(canvas);
  TTransientForm::PrintReportText(lines, steadyState, canvas);
  std::vector<QStringList> pages;
  int last = INT_MAX;
  for (const platform::ui::DrawnOperation& op : recorder.Operations()) {
    if (op.kind != platform::ui::DrawKind::TextOut) continue;
    // Positions grow down a page, so one that does not grow means a new page: 12, 24, 12 gives two
    // lines on the first page and one on the second. Starting from INT_MAX makes the first line
    // open page one.
    if (op.points.front().y() <= last) pages.emplace_back();
    // The page is still empty only for its first line, so the position of that line is what gets
    // reported as the height.
    if (pages.back().isEmpty()) lineHeight = op.points.front().y();
    last = op.points.front().y();
    pages.back() << op.text;
  }
  return pages;
}

TEST(TransientReportPrint, SteadyStatePagesStartAtEveryLineOne) {
  int height = 0;
  // A line that is exactly "1" starts a new page and is not printed, while "11" is ordinary text
  // and stays on the third page.
  const auto pages = PrintedPages({"a", "b", "1", "c", "1", "d", "11"}, true, height);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages.at(0), (QStringList{"a", "b"}));
  EXPECT_EQ(pages.at(1), (QStringList{"c"}));
  EXPECT_EQ(pages.at(2), (QStringList{"d", "11"}));
  EXPECT_GT(height, 0);
}

TEST(TransientReportPrint, TransientTextFillsEachPage) {
  QStringList lines;
  // The numbers include a line "1", which must be printed here like any other, because page marks
  // count only in the steady-state report.
  for (int i = 0; i < 300; ++i) lines << QString::number(i);
  int height = 0;
  const auto pages = PrintedPages(lines, false, height);
  ASSERT_GE(pages.size(), 2u);
  QStringList all;
  for (const QStringList& page : pages) all << page;
  EXPECT_EQ(all, lines);
  // Just the first two pages are compared, since the last one may be only partly filled.
  EXPECT_EQ(pages.front().size(), pages.at(1).size());
}

}  // namespace
}  // namespace velcor::loads
