// Printing the study tree: the lines of each printout and how they are laid
// out on pages, recorded from a PDF printer.

#include <gtest/gtest.h>

#include <QDate>
#include <QPrinter>

#include "platform/ui/message_answerer.h"
#include "platform/ui/printing.h"
#include "testing/temp_folder.h"
#include "velcor/core/short_date_format.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/tests/navigator_test_neighbours.h"

namespace velcor::navigator {
namespace {

// Begins and ends with a dash just as a page number does, but has no leading blank; Print relies
// on that difference.
const QString kSeparator(91, u'-');

QString Today() { return "Date: " + core::DateToStr(QDate::currentDate()); }

// A test stores studies, opens the form, takes the lines it would print and sends them to a PDF
// printer through a recording canvas. The recorded texts are then cut into pages and compared with
// the lines.
class StudyTreePrint : public ::testing::Test {
 protected:
  StudyTreePrint() : neighbours(tables::XBaseKind) {
    // PDF output into the temporary folder needs no installed printer. At 72 dots per inch one
    // device unit is one point, and the resolution must be set before painting begins.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((folder.Path() / "tree.pdf").string()));
    printer.setResolution(72);
  }

  // Studies have to be stored before this call, since the page change handler is run here to fill
  // the tree.
  std::unique_ptr<TNavigatorForm> Open() {
    auto form = std::make_unique<TNavigatorForm>();
    form->PageControl1->setCurrentIndex(kStudyPage);
    form->PageControl1Change();
    return form;
  }

  // The printed texts, page by page; each page ends with its number.
  std::vector<QStringList> Print(const QStringList& lines) {
    platform::ui::PrinterCanvas canvas(printer);
    // Must exist before PrintLines runs, or the drawing calls would go unrecorded.
    platform::ui::DrawingRecorder recorder(canvas);
    TNavigatorForm::PrintLines(lines, canvas);
    std::vector<QStringList> pages(1);
    for (const QString& text : recorder.Texts()) {
      pages.back() << text;
      // A page number such as "-1-" is padded on the left to 50 characters, so it starts with a
      // blank. The leading blank keeps the separator, which is all dashes, from ending a page.
      if (text.trimmed().startsWith(u'-') && text.trimmed().endsWith(u'-') && text.startsWith(u' '))
        pages.emplace_back();
    }
    // Each page number opens a new list, so the one after the last number is empty and is dropped.
    pages.pop_back();
    return pages;
  }

  // The printed lines of a page: a study line is drawn three times.
  static QStringList Lines(const QStringList& page) {
    QStringList lines;
    // Stops before the last text, which is the page number. For a study line the three texts are a
    // run of blanks and the line drawn twice; skipping two keeps one copy.
    for (int i = 0; i + 1 < page.size(); ++i) {
      if (page[i] == "   ") i += 2;
      lines << page[i];
    }
    return lines;
  }

  // Declared before the printer and therefore destroyed after it, so the folder outlives the
  // printer writing into it.
  velcor::testing::TempFolder folder;
  testing::TestNeighbours neighbours;
  platform::ui::MessageAnswerer messages;
  QPrinter printer;
};

TEST_F(StudyTreePrint, LinesOfTheWholeTreeAndOfOneStudy) {
  neighbours.StoreStudy("S1", 1, "Beta");
  // Number 5 follows 1 directly, which shows that the printed number is the stored one and not the
  // position.
  neighbours.StoreStudy("S1", 5, "Beta");
  neighbours.StoreStudy("S2", 1, "Gamma");
  auto form = Open();
  QTreeWidgetItem* beta = form->FindExecutionNode("S1", 1)->parent();
  QTreeWidgetItem* gamma = form->FindExecutionNode("S2", 1)->parent();
  const QString owner = "Print all executions owned by:";
  // With false, collapsed studies are printed too. Every study's block ends in a separator.
  EXPECT_EQ(form->StudyTreeLines(false),
            (QStringList{"Velcor report", Today(), "", "", owner, "", "Study: (S1) Beta", "",
                         "   Exec. 1: Beta run 1", "   Exec. 2: Beta run 5", kSeparator, "", owner, "",
                         "Study: (S2) Gamma", "", "   Exec. 1: Gamma run 1", kSeparator, ""}));
  // Only this study is open, so the call with true leaves out S1.
  gamma->setExpanded(true);
  EXPECT_EQ(form->StudyTreeLines(true), (QStringList{"Velcor report", Today(), "", owner, "", "Study: (S2) Gamma", "",
                                                     "   Exec. 1: Gamma run 1", kSeparator, ""}));
  // A single branch is printed without a separator and without its node being expanded.
  EXPECT_EQ(form->StudyBranchLines(beta),
            (QStringList{"Velcor report", Today(), "", "", owner, "", "Study: (S1) Beta", "", "   Exec. 1: Beta run 1",
                         "   Exec. 2: Beta run 5", ""}));
}

TEST_F(StudyTreePrint, CollapsedTreePrintsTheHeadingAndOnePageNumber) {
  neighbours.StoreStudy("S1", 1, "Beta");
  auto form = Open();
  const std::vector<QStringList> pages = Print(form->StudyTreeLines(true));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], (QStringList{"Velcor report", Today(), "", QString("-1-").rightJustified(50)}));
}

TEST_F(StudyTreePrint, StudyLinesAreEmphasisedAtTheirSlot) {
  platform::ui::PrinterCanvas canvas(printer);
  platform::ui::DrawingRecorder recorder(canvas);
  TNavigatorForm::PrintLines({"Velcor report", "Study: (S1) Beta"}, canvas);
  const auto texts = recorder.OfKind(platform::ui::DrawKind::TextOut);
  // One text for the heading, three for the study line and one for the page number.
  ASSERT_EQ(texts.size(), 5u);
  // The heading's height on the page serves as the unit: the second line must lie at twice that
  // value. Its two copies share the line but start at x 4 and x 0.
  const int h = texts[0].points[0].y();
  EXPECT_EQ(texts[1].text, "   ");
  EXPECT_EQ(texts[2].text, "Study: (S1) Beta");
  EXPECT_EQ(texts[2].points[0], QPoint(4, 2 * h));
  EXPECT_EQ(texts[3].points[0], QPoint(0, 2 * h));
}

TEST_F(StudyTreePrint, LongTreeGoesOnOverPagesAndKeepsEachStudyBlockTogether) {
  // Each study adds ten lines: four executions, the owner and study lines, the separator and three
  // blanks. Thirty of them make 300 lines, too many for one page. The padded numbers S00 to S29
  // keep text order equal to number order.
  for (int s = 0; s < 30; ++s)
    for (int n = 1; n <= 4; ++n) neighbours.StoreStudy(QString("S%1").arg(s, 2, 10, QChar('0')), n, "Title");
  auto form = Open();
  const QStringList lines = form->StudyTreeLines(false);
  const std::vector<QStringList> pages = Print(lines);
  ASSERT_GE(pages.size(), 2u);
  QStringList printed;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    EXPECT_EQ(pages[p].back(), QString("-%1-").arg(p + 1).rightJustified(50)) << p;
    const QStringList pageLines = Lines(pages[p]);
    printed << pageLines;
    // A page ends after a whole block: its last line is a separator.
    if (p + 1 < pages.size()) {
      EXPECT_EQ(pageLines.back(), kSeparator) << p;
    }
    // And holds no partial block: every study line has its separator on the page.
    EXPECT_EQ(pageLines.filter("Study:").size(), pageLines.filter(kSeparator).size()) << p;
  }
  // Joined again, the pages must give the input exactly, with no line lost, repeated or moved at a
  // page break.
  EXPECT_EQ(printed, lines);
}

}  // namespace
}  // namespace velcor::navigator
