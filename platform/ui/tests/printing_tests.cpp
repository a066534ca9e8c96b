#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/ui/canvas.h"
#include "platform/ui/printing.h"
#include "testing/temp_folder.h"

namespace platform::ui {
namespace {

using velcor::testing::ReadFileBytes;
using velcor::testing::TempFolder;

void PrintToPdf(QPrinter& printer, const std::filesystem::path& file) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(file.string()));
}

int PageCount(const std::string& pdf) {
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
  return static_cast<int>(QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size())).count(page));
}

TEST(Printing, ACanvasImagePrintedToPdfGivesOnePage) {
  TempFolder folder;
  Canvas canvas(300, 200);
  canvas.Pen().color = Qt::black;
  canvas.Rectangle(10, 10, 290, 190);
  QPrinter printer(QPrinter::HighResolution);
  PrintToPdf(printer, folder / "drawing.pdf");
  ASSERT_TRUE(PrintImageScaledToPage(canvas.Image(), printer));
  const std::string pdf = ReadFileBytes(folder / "drawing.pdf");
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(PageCount(pdf), 1);
  EXPECT_FALSE(PrintImageScaledToPage(QImage(), printer));
}

TEST(Printing, PrinterCanvasWritesLinesOnSeveralPages) {
  TempFolder folder;
  QPrinter printer(QPrinter::HighResolution);
  PrintToPdf(printer, folder / "report.pdf");
  PrinterCanvas canvas(printer);
  ASSERT_TRUE(canvas.BeginDoc());
  EXPECT_GT(canvas.PageHeight(), 1000);
  const int lineHeight = canvas.TextHeight("X");
  EXPECT_GT(lineHeight, 10);  // printer pixels: a 8-point font is many of them
  canvas.TextOut(0, lineHeight, "   first page");
  ASSERT_TRUE(canvas.NewPage());
  canvas.TextOut(0, lineHeight, "   second page");
  ASSERT_TRUE(canvas.EndDoc());
  EXPECT_FALSE(canvas.Printing());
  EXPECT_EQ(PageCount(ReadFileBytes(folder / "report.pdf")), 2);
}

TEST(Printing, DialogsAreAnsweredThroughTheSeam) {
  std::vector<PrintDialogKind> asked;
  SetPrintDialogAnswerer([&](PrintDialogKind kind, QPrinter& printer) {
    asked.push_back(kind);
    printer.setPageOrientation(QPageLayout::Landscape);
    return kind == PrintDialogKind::Print;
  });
  QPrinter printer;
  EXPECT_TRUE(RunPrintDialog(nullptr, printer));
  EXPECT_FALSE(RunPageSetupDialog(nullptr, printer));
  SetPrintDialogAnswerer({});
  EXPECT_EQ(asked, (std::vector<PrintDialogKind>{PrintDialogKind::Print, PrintDialogKind::PageSetup}));
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

}  // namespace
}  // namespace platform::ui
