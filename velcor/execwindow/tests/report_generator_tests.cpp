// The files handed to the report generator and its start.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <QImageReader>

#include "platform/ui/message_answerer.h"
#include "testing/program_run.h"
#include "testing/temp_folder.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/text_files.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execution/tests/fake_execution_tables.h"
#include "velcor/execwindow/report_generator_files.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/execwindow/tests/no_engine_solve_neighbours.h"

namespace velcor::execwindow {
namespace {

namespace fs = std::filesystem;

TEST(ReportGeneratorFiles, TheSummaryHoldsTheTitlesFrequencyAndResistanceMethod) {
  EXPECT_EQ(XmlSummaryLines("North feeder", "Exec A", 60, 1),
            QStringList({"<SUMMARY_REPORT>", "        <Study_Name> North feeder </Study_Name>",
                         "        <Execution_Name> Exec A </Execution_Name>", "        <Frequency> 60 </Frequency>",
                         "        <Cond_Res_Calc_Method> IEC-228 </Cond_Res_Calc_Method>", "</SUMMARY_REPORT>", ""}));
  EXPECT_EQ(XmlSummaryLines("S", "E", 50, 2).at(4), "        <Cond_Res_Calc_Method> Calculated </Cond_Res_Calc_Method>");
  // A title cannot close its tag early.
  EXPECT_EQ(XmlSummaryLines("A&B <x>", "E", 50, 1).at(1), "        <Study_Name> A&amp;B &lt;x&gt; </Study_Name>");
}

TEST(ReportGeneratorFiles, ListsGoOutInWindows1252AndComeBackUnchanged) {
  velcor::testing::TempFolder folder;
  const QString file = QString::fromStdString((folder / "list.txt").string());
  const QStringList list = {QString::fromUtf8("Feeder \u20ac \u2013 caf\u00e9"), "second"};
  WriteListToFile(file, list);
  EXPECT_EQ(folder.Read("list.txt"), "Feeder \x80 \x96 caf\xe9\r\nsecond\r\n\r\n");
  EXPECT_EQ(LoadFileIntoList(file), list + QStringList({""}));
  EXPECT_THROW(LoadFileIntoList(file + ".none"), core::FileIoError);
}

TEST(ReportGeneratorFiles, TheGeneratorStartsInTheWorkFolderWithTheUnitLetter) {
  for (const bool metric : {true, false}) {
    const platform::os::ProcessStart start = ReportGeneratorCommandLine("/work/", metric);
    EXPECT_EQ(start.program, "sorvik");
    EXPECT_EQ(start.arguments, std::vector<std::string>({metric ? "M" : "I", "Y"}));
    EXPECT_EQ(start.workingFolder, "/work/");
    EXPECT_FALSE(start.hidden);
  }
}

TEST(ReportGeneratorFiles, TheButtonWritesTheSummaryReportsAndPicture) {
  velcor::testing::TempFolder work;
  const QString previous = core::ProgramFolder();
  core::SetProgramFolder(QString::fromStdString(work.Path().string() + "/"));
  testing::TestNeighbours neighbours;
  // The window paints when shown, reading the duct-bank library.
  execution::testing::FakeExecutionTables tables(1);
  neighbours.memoryTables = &tables;
  platform::ui::MessageAnswerer messages;
  testing::NoEngineSolveNeighbours solve;
  execution::testing::TestProgramState program;
  execution::testing::WiredDeckNeighbours wired{nullptr, program};
  auto form = testing::OpenNewExecution();
  form->resize(400, 300);
  form->show();
  form->setToolTip(QString::fromUtf8("North \u20ac feeder"));
  form->BuildXmlSummaryReport();
  form->XMLSteadyStateReportListBox = {"<KEST/>"};
  form->XMLTransientReportListBox = {"<LORN/>"};
  work.Write("XMLREPORT_LORN.TXT", "an earlier run's");

  form->ExcelReportButtonClick();  // a steady-state result: no transient report
  EXPECT_EQ(messages.Count(), 0u);
  const std::string summary = work.Read("XMLREPORT_SUMMARY.TXT");
  EXPECT_EQ(summary.find("<SUMMARY_REPORT>\r\n        <Study_Name> North \x80 feeder </Study_Name>\r\n"), 0u);
  EXPECT_TRUE(summary.ends_with("</SUMMARY_REPORT>\r\n\r\n\r\n"));
  EXPECT_EQ(work.Read("XMLREPORT_KEST.TXT"), "<KEST/>\r\n\r\n");
  EXPECT_FALSE(fs::exists(work / "XMLREPORT_LORN.TXT"));
  QImageReader picture(QString::fromStdString((work / "Study.jpg").string()));
  EXPECT_EQ(picture.format(), "jpeg");
  const QImage image = picture.read();
  EXPECT_FALSE(image.isNull()) << picture.errorString().toStdString();
  // The drawing alone: below the ribbon, above the bottom panel, none of their
  // controls, stretched to the whole height above the bottom panel.
  const int ribbon = form->Notebook1->isVisibleTo(form->DrawingArea) ? form->Notebook1->height() + 1 : 0;
  const int bottom = form->BottomPanel->isVisibleTo(form->DrawingArea) ? form->BottomPanel->height() : 0;
  EXPECT_GT(ribbon, 1);
  EXPECT_EQ(image.size(), QSize(form->DrawingArea->width(), form->DrawingArea->height() - bottom));
  const QImage canvas = form->DrawingArea->GetCanvas().Image();
  // JPEG keeps colours within a few steps: the top row is the canvas's row under
  // the ribbon, the bottom row its row over the bottom panel.
  const auto near = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= 24;
  };
  const int middle = canvas.width() / 2;
  EXPECT_TRUE(near(image.pixelColor(middle, 0), canvas.pixelColor(middle, ribbon)));
  EXPECT_TRUE(near(image.pixelColor(middle, image.height() - 1), canvas.pixelColor(middle, canvas.height() - bottom - 1)));

  form->SB_Lorn->setEnabled(true);
  form->ExcelReportButtonClick();
  EXPECT_EQ(work.Read("XMLREPORT_LORN.TXT"), "<LORN/>\r\n\r\n");
  EXPECT_EQ(messages.Count(), 0u);  // no generator to start: nothing said

  // With the generator found, the user is told where its workbook goes, and it goes there.
  velcor::testing::TempFolder documents;
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (velcor::testing::ProgramPath("").string() + ":" + path).c_str(), 1);
  ::setenv("XDG_DOCUMENTS_DIR", documents.Path().string().c_str(), 1);
  form->ExcelReportButtonClick();
  ::setenv("PATH", path.c_str(), 1);
  ::unsetenv("XDG_DOCUMENTS_DIR");
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().kind, platform::ui::MessageKind::Information);
  const QString reports = QString::fromStdString(documents.Path().string() + "/Velcor Reports/");
  EXPECT_TRUE(messages.Last().text.endsWith(reports)) << messages.Last().text.toStdString();
  for (int wait = 0; wait < 100 && !fs::exists(documents / "Velcor Reports/StudyReport.xlsx"); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(fs::exists(documents / "Velcor Reports/StudyReport.xlsx"));
  EXPECT_TRUE(fs::exists(documents / "Velcor Reports/Study.jpg"));
  form.reset();
  core::SetProgramFolder(previous);
}

}  // namespace
}  // namespace velcor::execwindow
