// Stored quality-assurance results shown in a window as if just solved.
#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QFile>

#include "platform/ui/message_answerer.h"
#include "testing/program_run.h"
#include "testing/temp_folder.h"
#include "velcor/core/quality_extracts.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/short_date_format.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/execwindow/tests/no_engine_solve_neighbours.h"
#include "velcor/execwindow/tests/trefoil_result_window.h"

namespace velcor::execwindow {
namespace {

using execution::ComparedExecutionWindow;
using execution::testing::CableRow;

std::string ConsoleLines() {
  std::string text;
  for (int n = 1; n < 10; ++n) text += "line " + std::to_string(n) + "\r\n";
  return text + "CALCULATION IN PROGRESS - PLEASE WAIT...\r\n";
}

class StoredQaResults : public ::testing::Test {
 protected:
  void SetUp() override {
    core::SetProgramFolder(QString::fromStdString(work.Path().string() + "/"));
    form = testing::OpenTrefoilResultWindow();
  }
  void TearDown() override { core::SetProgramFolder(previous); }

  QString previous = core::ProgramFolder();
  velcor::testing::TempFolder work, data;
  testing::TestNeighbours neighbours;
  platform::ui::MessageAnswerer messages;
  testing::NoEngineSolveNeighbours solve;
  execution::testing::TestProgramState program;
  execution::testing::WiredDeckNeighbours wired{nullptr, program};
  std::unique_ptr<TExecutionForm> form;
};

TEST_F(StoredQaResults, CombinedFileFillsReportAndPositionsWithItsDateAsHint) {
  const std::string offsets = std::to_string(kCableFieldCount);
  data.Write("s1_e1_423.out",
             "*[KestWrt.err]\r\n" + ConsoleLines() +
                 "*[SState.wrn]\r\n0\r\n*[SSTATE.tab]\r\nheader\r\nAMPACITY   \r\n"
                 "*[XMLREPORT_KEST.TXT]\r\n<KEST/>\r\n"
                 "*[Report1.dat]\r\n1, 500.0, 90.0\r\n2, 500.0, 90.0\r\n3, 500.0, 90.0\r\n"
                 "*[d2pcref.txt]\r\n0,0.0,1.0\r\n" +
                 offsets + ",0.3,1.0\r\n\"" + std::to_string(2 * kCableFieldCount) + "\",0.6,1.0\r\n" +
                 "*[d1pc.txt]\r\n1,6,1,2\r\n1,1\r\n");
  const QString file = QString::fromStdString((data / "s1_e1_423.out").string());
  const QDateTime stored(QDate(2004, 3, 4), QTime(14, 5, 6));
  {
    QFile touch(file);
    ASSERT_TRUE(touch.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touch.setFileTime(stored, QFileDevice::FileModificationTime));
  }
  form->LoadQaResultFile(file);
  EXPECT_FALSE(form->ReadingQaFile);
  EXPECT_TRUE(form->SB_Kest->isEnabled()) << form->CalculationLogTexts().join('|').toStdString();
  EXPECT_TRUE(form->MemoSState.contains("AMPACITY"));
  const QString hint = core::DateToStr(stored.date()) + " 14:05:06";
  EXPECT_EQ(form->MemoSStateHint, hint);
  EXPECT_EQ(form->MemoTransHint, hint);
  EXPECT_EQ(form->PositionOffsetList, QStringList({"0", QString::fromStdString(offsets),
                                                   QString::number(2 * kCableFieldCount)}));
  EXPECT_EQ(form->PositionXList, QStringList({"0.0", "0.3", "0.6"}));
  EXPECT_EQ(work.Read("d1pc.txt"), "1,6,1,2\r\n1,1\r\n");
}

TEST_F(StoredQaResults, RefusedCombinedFileLeavesTheWindowAsItWas) {
  data.Write("s1_e1_423.out", "*[../KestWrt.err]\r\nx\r\n");
  form->LoadQaResultFile(QString::fromStdString((data / "s1_e1_423.out").string()));
  EXPECT_FALSE(form->ReadingQaFile);
  EXPECT_FALSE(form->SB_Kest->isEnabled());
  EXPECT_TRUE(form->MemoSStateHint.isEmpty());
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_TRUE(messages.Messages().front().text.contains("../KestWrt.err"));
}

TEST_F(StoredQaResults, DifferenceStepWritesTheReportAndTheSteadyStateCount) {
  const std::string deck = "*[settings.asc]\r\nM,1,2,60\r\n*[d1pc.txt]\r\n1\r\n*[d2pc.txt]\r\n1\r\n"
                           "*[d3pc.txt]\r\n1\r\n*[d4pc.txt]\r\n1\r\n*[d5pc.txt]\r\n1\r\n";
  data.Write("s1_e1_423.tmp", "*[sstatepr.dat]\r\nCable 1, 86.0\r\n" + deck);
  data.Write("s1_e1_423.out", "*[sstatepr.dat]\r\nCable 1, 85.0\r\n" + deck);
  const QString report = QString::fromStdString((data / "diff.txt").string());
  ComparedExecutionWindow& window = *form;
  EXPECT_EQ(window.WriteDifferenceReport(report, QString::fromStdString((data / "s1_e1_423.tmp").string()),
                                         QString::fromStdString((data / "s1_e1_423.out").string()), false),
            1);
  EXPECT_EQ(window.SteadyStateDifferences(), 1);
  EXPECT_EQ(window.TransientDifferences(), 0);
  EXPECT_NE(data.Read("diff.txt").find("   Line #1 (sstatepr.dat, last solved):   Cable 1, 86.0\r\n"
                                       "   Line #1 (sstatepr.cmp, v. 4.23):   Cable 1, 85.0\r\n"),
            std::string::npos);
  EXPECT_EQ(messages.Count(), 0u);
}

// The shipped report batch of a steady-state run, on the files a run left in
// the work folder; the combined file lands in the data folder.
class ShippedReportBatch : public StoredQaResults {
 protected:
  void SetUp() override {
    StoredQaResults::SetUp();
    for (const char* name : {"kestout.bat", "qacombine.sh"}) {
      std::filesystem::copy_file(velcor::testing::ProgramPath(name), work / name);
      std::filesystem::permissions(work / name, std::filesystem::perms::owner_all);
    }
  }
  // A run: its result extract and its deck, one value of which is `cables`.
  QString Run(const std::string& resultFile, const std::string& ampacity, const std::string& cables) {
    work.Write("sstatepr.dat", "Cable 1, " + ampacity + "\r\n");
    work.Write("settings.asc", "M,1,2,60\r\n");
    work.Write("D1PC.TXT", "1,6,1,2\r\n");  // found whatever the case of its name
    work.Write("d2pc.txt", cables + ",0.0,1.0\r\n");
    work.Write("d3pc.txt", "1\r\n");
    work.Write("d4pc.txt", "1\r\n");
    work.Write("d5pc.txt", "1\r\n");
    const QString file = QString::fromStdString((data / resultFile).string());
    EXPECT_EQ(core::RunReportBatch(file, QString::fromStdString(work.Path().string()), true, false, 0),
              core::ReportBatchResult::Done);
    return file;
  }
  int Compare(const QString& current, const QString& reference) {
    ComparedExecutionWindow& window = *form;
    return window.WriteDifferenceReport(QString::fromStdString((data / "diff.txt").string()), current, reference,
                                        false);
  }
};

TEST_F(ShippedReportBatch, TheCombinedFilesOfTwoRunsShowWhereTheyDiffer) {
  const QString reference = Run("s1_e1_423.out", "85.0", "3");
  EXPECT_TRUE(core::HoldsQaSections(reference));
  EXPECT_NE(data.Read("s1_e1_423.out").find("*[d1pc.txt]\r\n1,6,1,2\r\n"), std::string::npos);

  EXPECT_EQ(Compare(Run("s1_e2_423.tmp", "85.0", "3"), reference), 0);
  EXPECT_EQ(data.Read("diff.txt").find("Diff #"), std::string::npos);

  // One more cable in the deck, and its result.
  EXPECT_EQ(Compare(Run("s1_e3_423.tmp", "86.0", "4"), reference), 2);
  const std::string report = data.Read("diff.txt");
  EXPECT_NE(report.find("Cable 1, 86.0"), std::string::npos) << report;
  EXPECT_NE(report.find("(d2pc.txt, last solved):   --4--,0.0,1.0"), std::string::npos) << report;
  EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(ShippedReportBatch, ARunWithoutResultsLeavesNoCombinedFileAndAnEmptyOneIsAFailedExtract) {
  const QString file = QString::fromStdString((data / "s1_e1_423.out").string());
  EXPECT_EQ(core::RunReportBatch(file, QString::fromStdString(work.Path().string()), true, false, 0),
            core::ReportBatchResult::NoOutput);
  EXPECT_FALSE(std::filesystem::exists(data / "s1_e1_423.out"));

  // What the earlier batches left: empty files that once compared as equal.
  data.Write("s1_e1_423.out", "");
  data.Write("s1_e1_423.tmp", "");
  EXPECT_GT(Compare(QString::fromStdString((data / "s1_e1_423.tmp").string()), file), 0);
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_NE(messages.Last().text.indexOf("its extract failed"), -1) << messages.Last().text.toStdString();

  // Nor is an empty stored file opened over the work folder's files of another run.
  work.Write("d2pcref.txt", "0,9.9,9.9\r\n");
  form->LoadQaResultFile(file);
  EXPECT_FALSE(form->SB_Kest->isEnabled());
  EXPECT_TRUE(form->PositionXList.isEmpty());
}

}  // namespace
}  // namespace velcor::execwindow
