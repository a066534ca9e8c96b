// The ranking report printed: one memo line per printed line, page after page.
#include <gtest/gtest.h>

#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QPlainTextEdit>
#include <string>

#include "platform/ui/printing.h"
#include "testing/temp_folder.h"
#include "velcor/historical/ui/cables_exceed_ranking_report_form.h"

namespace velcor::historical {
namespace {

// Pages of a printed report in a PDF file.
std::size_t PrintedPages(const QString& memo) {
  // Removed with its PDF when the function returns, so the file has to be read before that.
  velcor::testing::TempFolder folder("ranking-print");
  const QString pdf = QString::fromStdString((folder / "report.pdf").string());
  // Stands in for the print dialog: it sends the printer to a PDF file and returns true, as if the
  // user had confirmed.
  platform::ui::SetPrintDialogAnswerer([&](platform::ui::PrintDialogKind, QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  TCablesExceedRankingReportForm form;
  form.RankingReportMemo->setPlainText(memo);
  form.PrintButtonClick();
  // The answerer refers to local variables of this function, so it must be taken out before they
  // go.
  platform::ui::SetPrintDialogAnswerer({});
  const std::string printed = folder.Read("report.pdf");
  std::size_t pages = 0;
  // The line break after "/Page" keeps the page tree's "/Type /Pages" out of the count.
  for (std::size_t at = printed.find("/Type /Page\n"); at != std::string::npos; at = printed.find("/Type /Page\n", at + 1))
    ++pages;
  return pages;
}

// 20 lines fit on one page. For 400 lines a lower bound is enough, as the exact number depends on
// the font and page size.
TEST(RankingReportPrint, ALongReportGoesOnOverSeveralPages) {
  QStringList lines;
  for (int i = 1; i <= 400; ++i) lines << QStringLiteral("Exceed %1 hrs on 01/02/2000").arg(i);
  EXPECT_EQ(PrintedPages(lines.mid(0, 20).join(u'\n')), 1u);
  EXPECT_GE(PrintedPages(lines.join(u'\n')), 3u);
}

}  // namespace
}  // namespace velcor::historical
