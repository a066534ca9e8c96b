// The error-log window and the two small section dialogs, offscreen.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "platform/ui/message_answerer.h"
#include "platform/ui/printing.h"
#include "testing/temp_folder.h"
#include "velcor/core/program_folder.h"
#include "velcor/network/ui/error_log_form.h"
#include "velcor/network/ui/section_dialogs.h"

namespace velcor::network {
namespace {

// Three forms cover the three states: lines given directly, networks whose logs lie in the program
// folder, and a network list that is given but empty.
TEST(ErrorLogForm, WithoutAListTheTextTakesTheListsPlaceAndAGivenListLoadsTheFirstNetworksLog) {
  TErrorLogForm plain;
  plain.SetLogLines({"x"});
  plain.FormShow();
  EXPECT_TRUE(plain.ImportNetworkListBox->isHidden());
  EXPECT_EQ(plain.ImportErrorLogMemo->geometry(), QRect(10, 12, 669, 389));

  velcor::testing::TempFolder folder("error-log");
  // The program folder is shared by the whole process, so the old value is kept and put back at
  // the end. The checks between are EXPECTs, which do not return early and skip that step.
  const QString previous = core::ProgramFolder();
  core::SetProgramFolder(QString::fromStdString(folder.Path().string()) + "/");
  folder.Write("Solve North.log", "first\nsecond\n");
  // The slash in N/2 cannot stand in a file name, so that network's log is found under N%2F2.
  folder.Write("Solve N%2F2.log", "slash\n");
  TErrorLogForm solved;
  solved.SetSolveNetworkList({"North", "N/2"});
  solved.FormShow();
  EXPECT_FALSE(solved.ImportNetworkListBox->isHidden());
  EXPECT_EQ(solved.LogLines(), (QStringList{"first", "second"}));
  // Changing the row replaces the lines shown; nothing of the first network's log stays.
  solved.ImportNetworkListBox->setCurrentRow(1);
  EXPECT_EQ(solved.LogLines(), QStringList{"slash"});

  // An empty list still counts as given: the list box shows, unlike in the first form, and there
  // is no log to load.
  TErrorLogForm empty;
  empty.SetImportNetworkList({});
  empty.FormShow();
  EXPECT_FALSE(empty.ImportNetworkListBox->isHidden());
  EXPECT_TRUE(empty.LogLines().isEmpty());
  core::SetProgramFolder(previous);
}

TEST(ErrorLogForm, SavingAddsLogUnlessTheNameHoldsItAndEndsWithOneEmptyLine) {
  velcor::testing::TempFolder folder("error-log-save");
  platform::ui::MessageAnswerer answerer;
  TErrorLogForm form;
  form.SetLogLines({"a", "b"});
  const std::string base = folder.Path().string() + "/";
  // The search for ".log" heeds case and looks anywhere in the name: "my.logs" holds it and stays,
  // while "errors.LOG" does not and gets ".log" added.
  const struct {
    const char* typed;
    const char* saved;
  } cases[] = {{"errors.txt", "errors.txt.log"}, {"my.logs", "my.logs"}, {"errors.LOG", "errors.LOG.log"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TErrorLogForm::SetSaveNameAnswerer([&] { return QString::fromStdString(base + c.typed); });
    form.SaveAsButtonClick();
    // The lines a and b are written as "a\nb\n", then one more line end makes the empty last line.
    EXPECT_EQ(folder.Read(c.saved), "a\nb\n\n");
    EXPECT_EQ(answerer.Last().text,
              QString::fromStdString("List of errors has been saved to error log file '" + base + c.saved + "'"));
  }
  // A null name ends the save without a message, so the count stays at the three from the loop.
  TErrorLogForm::SetSaveNameAnswerer([] { return QString(); });
  form.SaveAsButtonClick();
  EXPECT_EQ(answerer.Count(), 3u);
  TErrorLogForm::SetSaveNameAnswerer({});
}

TEST(ErrorLogForm, ThePrintedHeaderUnderlinesTheCaptionAndPagesHold80Then89Lines) {
  const QStringList import = ErrorLogPrintHeader("List of errors detected during import");
  ASSERT_EQ(import.size(), 9);
  EXPECT_TRUE(import.at(0).startsWith("Date: "));
  EXPECT_TRUE(import.at(1).startsWith("Time: "));
  EXPECT_EQ(import.at(4), QString(38, ' ') + "LIST OF ERRORS DETECTED DURING IMPORT");
  EXPECT_EQ(import.at(5), QString(38, ' ') + QString(37, '='));
  EXPECT_EQ(ErrorLogPrintHeader("Report of sections that cannot be solved").at(5), QString(38, ' ') + QString(39, '='));

  const struct {
    int textLine, page, line;
  } positions[] = {{0, 0, 10}, {79, 0, 89}, {80, 1, 1}, {168, 1, 89}, {169, 2, 1}};
  for (const auto& p : positions) {
    const PrintedLine at = ErrorLogPrintPosition(p.textLine);
    EXPECT_EQ(at.page, p.page) << p.textLine;
    EXPECT_EQ(at.line, p.line) << p.textLine;
  }

  // 169 lines print on two pages of a PDF file.
  velcor::testing::TempFolder folder("error-log-print");
  const QString pdf = QString::fromStdString((folder / "log.pdf").string());
  // Returning true accepts the dialog. The answerer holds references to locals of this test, so it
  // must be cleared before they go.
  platform::ui::SetPrintDialogAnswerer([&](platform::ui::PrintDialogKind, QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  TErrorLogForm form;
  QStringList lines;
  for (int i = 1; i <= 169; ++i) lines << QString::number(i);
  form.SetLogLines(lines);
  form.PrintButtonClick();
  platform::ui::SetPrintDialogAnswerer({});
  EXPECT_TRUE(form.PrintButton->isEnabled());
  const std::string printed = folder.Read("log.pdf");
  std::size_t pages = 0;
  // The line end in the search text keeps the page tree's "/Type /Pages" entry from being counted
  // as a page.
  for (std::size_t at = printed.find("/Type /Page\n"); at != std::string::npos; at = printed.find("/Type /Page\n", at + 1))
    ++pages;
  EXPECT_EQ(pages, 2u);
}

TEST(SectionDialogs, TheFilterDialogGivesBackItsValuesAndTheEditDialogStartsOnTheCurrentSection) {
  TFilterStatusForm filter;
  filter.SetAnalysisStatusFilter(3);
  filter.SetReportStatusFilter(2);
  // exec() blocks, so the click is queued first and runs inside the dialog's own event loop.
  QTimer::singleShot(0, filter.OkButton, &QPushButton::click);
  EXPECT_EQ(filter.exec(), 1);
  EXPECT_EQ(filter.GetAnalysisStatusFilter(), 3);
  EXPECT_EQ(filter.GetReportStatusFilter(), 2);

  TEditSectionForm edit;
  QTimer::singleShot(0, edit.OkButton, &QPushButton::click);
  EXPECT_EQ(edit.exec(), 1);
  EXPECT_EQ(edit.GetEditScope(), 0);
  QTimer::singleShot(0, edit.CancelButton, &QPushButton::click);
  // Cancel gives 2, not the 0 of QDialog::Rejected, so callers must not test the result for zero.
  EXPECT_EQ(edit.exec(), 2);
}

}  // namespace
}  // namespace velcor::network
