/*
 * Follows calculation results from report to comparison: extracts are cut out of the report texts,
 * read back as lists of numbers, and the study's values are compared with the network's. The last
 * tests start the report batches as real scripts and check how each run ends. Reports and extracts
 * live in a temporary folder. Results travel as a list with one inner list of numbers for each
 * cable or row, the form the Results helper builds for the expected values.
 */
#include <gtest/gtest.h>

#include "testing/temp_folder.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/quality_extracts.h"
#include "velcor/core/text_files.h"

namespace velcor::core {
namespace {

using namespace std::chrono_literals;
using velcor::testing::TempFolder;

class QualityExtractsTest : public ::testing::Test {
 protected:
  QString Path(const std::string& name) const { return QString::fromStdString((folder_ / name).string()); }
  QString Folder() const { return QString::fromStdString(folder_.Path().string()); }
  TempFolder folder_;
};

// Builds the nested list that the readers return and the comparison takes.
QVariantList Results(std::initializer_list<std::initializer_list<double>> entries) {
  QVariantList results;
  for (const auto& entry : entries) {
    QVariantList values;
    for (double value : entry) values.append(value);
    // The QVariant wrapper keeps the entry as one nested item; appending the bare list would add
    // its numbers one by one to the outer list.
    results.append(QVariant(values));
  }
  return results;
}

// The convergence line is kept wherever it stands before the table. After the AC/DC ratio line
// four heading lines are skipped, then trimmed rows are taken up to the first blank line, so the
// row of cable 3 is left out.
TEST_F(QualityExtractsTest, SteadyStateExtractKeepsConvergedLinesAndTheResultBlock) {
  folder_.Write("sstate.tab",
                "Header\r\n"
                "  Solution converged after 4 iterations\r\n"
                " Cable  AC/DC ratio\r\n"
                "h1\r\nh2\r\nh3\r\nh4\r\n"
                "   1   850.0   90.00   \r\n"
                "   2   840.0   89.50\r\n"
                "   \r\n"
                "   3   after the block\r\n");
  ExtractSteadyStateResultTable(Path("sstate.tab"), Path("sstatepr.dat"));
  EXPECT_EQ(folder_.Read("sstatepr.dat"),
            "Solution converged after 4 iterations\r\n"
            "1   850.0   90.00\r\n"
            "2   840.0   89.50\r\n");
}

// Block k supplies its k-th result: 1.11 from block 1, 1.33 from block 3. The Result line in the
// preamble does not count, as no block has begun.
TEST_F(QualityExtractsTest, TransientOption1TakesTheKthResultOfBlockK) {
  std::string report = "preamble Result - = 9\r\n";
  for (int block = 1; block <= 3; ++block) {
    report += "Desired temperatures.\r\n";
    for (int result = 1; result <= 3; ++result) {
      // An invalid solution takes the place of a whole result and gives a row of zeros. If it were
      // not counted, block 2 would supply 1.23 instead.
      if (block == 2 && result == 2) {
        report += "  Solution invalid max. iteration exceeded\r\n";
        continue;
      }
      const std::string id = std::to_string(block) + std::to_string(result);
      report += "  Result - scaling factor =   1." + id + "\r\n";
      report += "  Current = " + id + "0.5 amps, temperature = 8" + id + ".25 deg. C\r\n";
    }
  }
  folder_.Write("trans.tab", report);
  ExtractTransientResultTable(Path("trans.tab"), Path("transpr.dat"), 1);
  EXPECT_EQ(folder_.Read("transpr.dat"),
            "1,1,1.11,110.5,811.25\r\n"
            "2,2,0.0,0.0,0.0\r\n"
            "3,3,1.33,330.5,833.25\r\n");
}

// Rows are taken from the line after the table's title up to the first blank line. Blanks at the
// ends are dropped and each run between values becomes one comma.
TEST_F(QualityExtractsTest, TransientOption6TurnsBlankRunsIntoCommas) {
  folder_.Write("topt6.txt",
                "ignored   line\r\n"
                " MAXIMUM OCCURRENCE TABLE\r\n"
                "  1    12.5     90.1\r\n"
                "2  13.0   91.7  \r\n"
                "\r\n"
                "3  14.0   92.0\r\n");
  ExtractTransientResultTable(Path("topt6.txt"), Path("transpr.dat"), 6);
  EXPECT_EQ(folder_.Read("transpr.dat"), "1,12.5,90.1\r\n2,13.0,91.7\r\n");
}

TEST_F(QualityExtractsTest, ExtractOfAMissingReportThrows) {
  EXPECT_THROW(ExtractSteadyStateResultTable(Path("missing.tab"), Path("out.dat")), FileIoError);
}

TEST_F(QualityExtractsTest, NumberFileHoldsOneLine) {
  WriteNumberFile(Path("engparam.txt"), 42);
  EXPECT_EQ(folder_.Read("engparam.txt"), "42\r\n");
}

// A row holds cable, current and temperature, but the result puts the temperature first:
// 1,850.5,90.25 becomes {90.25, 850.5}. Starred values read as 999 and do not stop the reading; a
// current of 0 does, so cable 4 is not reached.
TEST_F(QualityExtractsTest, SteadyStateResultsStopBeforeARowWhoseCurrentIsZero) {
  folder_.Write("Report1.dat",
                "1,850.5,90.25\r\n"
                "2,*,**\r\n"
                "3,0,55\r\n"
                "4,700,60\r\n");
  QVariantList results;
  ASSERT_TRUE(ReadSteadyStateResults(Folder(), results));
  EXPECT_EQ(results, Results({{90.25, 850.5}, {999.0, 999.0}}));

  QVariantList none;
  TempFolder empty;
  // A folder without the extract is answered with false, not with an exception.
  EXPECT_FALSE(ReadSteadyStateResults(QString::fromStdString(empty.Path().string()), none));
}

// Reading starts at the third field and takes three values for option 1, two for option 6. A row
// with zeros is kept here, unlike in the steady state. The star becomes 9999 for option 1 and 0
// for option 6.
TEST_F(QualityExtractsTest, TransientResultsReadEveryRowOfTheirOption) {
  folder_.Write("transpr.dat", "1,1,1.05,850,90.5\r\n2,2,*,0.0,0.0\r\n");
  QVariantList option1;
  ASSERT_TRUE(ReadTransientResults(Folder(), 1, option1));
  EXPECT_EQ(option1, Results({{1.05, 850, 90.5}, {9999.0, 0, 0}}));
  QVariantList option6;
  ASSERT_TRUE(ReadTransientResults(Folder(), 6, option6));
  EXPECT_EQ(option6, Results({{1.05, 850}, {0, 0}}));
}

TEST(NetworkStudyComparison, AgreementFollowsTheTolerancesOfEachType) {
  struct Case {
    const char* what;
    int type;
    QVariantList study, network;
    bool agree;
  };
  const Case cases[] = {
      {"steady within 2", 0, Results({{90, 850}}), Results({{91.9, 851.9}}), true},
      {"steady current 2 apart", 0, Results({{90, 850}}), Results({{90, 852}}), false},
      {"steady zero result", 0, Results({{90, 0}}), Results({{90, 0}}), false},
      {"steady 150.x with close currents", 0, Results({{20, 850}}), Results({{150.7, 850.05}}), true},
      {"steady 150.x with currents 0.2 apart", 0, Results({{20, 850}}), Results({{150.7, 850.2}}), false},
      {"option 1 within tolerance", 1, Results({{1.0, 850, 90}}), Results({{1.04, 851, 91}}), true},
      {"option 1 scaling 0.06 apart", 1, Results({{1.0, 850, 90}}), Results({{1.06, 850, 90}}), false},
      {"option 1 temperature over 1 apart", 1, Results({{1.0, 850, 90}}), Results({{1.0, 850, 91.5}}), false},
      {"option 6 within 1", 6, Results({{10, 5}}), Results({{10.9, 50}}), true},
      {"option 6 1 apart", 6, Results({{10, 5}}), Results({{11, 5}}), false},
      {"unknown type", 2, Results({{10, 5}}), Results({{10, 5}}), false},
  };
  for (const Case& c : cases) {
    QStringList lines;
    EXPECT_EQ(CompareNetworkAndStudyResults(c.study, c.network, lines, c.type), c.agree) << c.what;
    // Lines are written when a known type disagrees; agreement and an unknown type leave the list
    // empty.
    if (c.agree || c.type == 2) {
      EXPECT_TRUE(lines.isEmpty()) << c.what;
    }
  }
}

// One disagreement lists all cables, the network's line before the study's. Cable 2 is starred for
// its zero current, since 80.5 against 80.0 is within the limit. The double blank in the first
// line is part of the expected text.
TEST(NetworkStudyComparison, AZeroResultReportsEveryCableWithItsMark) {
  QStringList lines;
  ASSERT_FALSE(CompareNetworkAndStudyResults(Results({{90, 850}, {80, 0}}), Results({{90, 850}, {80.5, 0}}), lines, 0));
  const QStringList expected = {
      "   Lumera results  (cable 1): 90.0,850.0",
      "   Velcor results (cable 1): 90.0,850.0",
      "*******   Lumera results (cable 2): 80.5,0.0",
      "*******   Velcor results (cable 2): 80.0,0.0",
      "",
      QString(103, '='),
      "",
  };
  EXPECT_EQ(lines, expected);
}

TEST(NetworkStudyComparison, TransientLinesCarryTheirLayout) {
  QStringList option1;
  ASSERT_FALSE(CompareNetworkAndStudyResults(Results({{1.0, 850, 90}, {1.0, 800, 80}}),
                                             Results({{1.1, 850, 90}, {1.0, 802, 80}}), option1, 1));
  // The first four lines are compared, leaving out the closing ones. Cable 2 is starred for 802
  // against 800 amps.
  EXPECT_EQ(option1.mid(0, 4), QStringList({
                                   "   Lumera results (cable 1): scaling factor: 1.1, Amps: 850.0, Attained temp: 90.0",
                                   "   Velcor results (cable 1): scaling factor: 1.0, Amps: 850.0, Attained temp: 90.0",
                                   "*******   Lumera results (cable 2): scaling factor: 1.0, Amps: 802.0, Attained temp: 80.0",
                                   "*******   Velcor results (cable 2): scaling factor: 1.0, Amps: 800.0, Attained temp: 80.0",
                               }));
  QStringList option6;
  ASSERT_FALSE(CompareNetworkAndStudyResults(Results({{10, 5.25}}), Results({{12, 5.25}}), option6, 6));
  // Values are written with one decimal, so 5.25 appears as 5.3.
  EXPECT_EQ(option6.mid(0, 2), QStringList({"*******   Lumera results (cable 1): 12.0,5.3",
                                            "*******   Velcor results (cable 1): 10.0,5.3"}));
}

// With different counts no cable is compared: the list gets the count line, network first, and an
// empty line.
TEST(NetworkStudyComparison, DifferentCountsAddTheCountLine) {
  QStringList lines;
  EXPECT_FALSE(CompareNetworkAndStudyResults(Results({{1, 2}}), Results({{1, 2}, {3, 4}}), lines, 0));
  EXPECT_EQ(lines, QStringList({"   Number of results found for LUMERA(2) are different than number of results "
                                "found for VELCOR(1)",
                                ""}));
}

// Gives each test a program folder of its own for the batch files. That folder is a process-wide
// setting, so the former one is saved and put back.
class ReportBatchTest : public QualityExtractsTest {
 protected:
  void SetUp() override {
    saved_ = ProgramFolder();
    SetProgramFolder(QString::fromStdString(program_.Path().string()) + "/");
  }
  void TearDown() override { SetProgramFolder(saved_); }
  TempFolder program_;
  QString saved_;
};

TEST_F(ReportBatchTest, EachRunKindStartsItsBatchWithTheProgramFolderAndOutput) {
  // Each script writes its first argument and its own name to the file named by the second, so the
  // output shows which batch ran and with what.
  for (const char* name : {"kestout.bat", "lornout.bat", "lornout2.bat"})
    program_.Write(name, std::string("printf '%s|%s' \"$1\" ") + name + " > \"$2\"\n");
  struct Case {
    bool steady, transient;
    int option;
    const char* batch;
  };
  // Steady state alone runs kestout.bat and transient option 3 lornout.bat. In the last case both
  // flags are set and option 6 leads to lornout2.bat.
  for (const Case& c : {Case{true, false, 1, "kestout.bat"}, Case{false, true, 3, "lornout.bat"},
                        Case{true, true, 6, "lornout2.bat"}}) {
    EXPECT_EQ(RunReportBatch("done.txt", Folder(), c.steady, c.transient, c.option, 10s), ReportBatchResult::Done);
    // The program folder was set with a final separator, but the batch receives it without one.
    EXPECT_EQ(folder_.Read("done.txt"), program_.Path().string() + "|" + c.batch);
  }
  EXPECT_EQ(RunReportBatch("done.txt", Folder(), false, false, 1, 10s), ReportBatchResult::NothingToRun);
}

TEST_F(ReportBatchTest, ABatchThatNeverEndsIsStoppedAndOneWithoutOutputIsReported) {
  // The script would run for 30 seconds against a limit of 200 ms. The elapsed time checked below
  // shows that the call does not wait for its end.
  program_.Write("kestout.bat", "sleep 30; : > \"$2\"\n");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(RunReportBatch("done.txt", Folder(), true, false, 0, 200ms), ReportBatchResult::TimedOut);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);

  program_.Write("kestout.bat", "exit 0\n");
  // An exit code of 0 is not enough: the run counts as done when the output file exists.
  EXPECT_EQ(RunReportBatch("done.txt", Folder(), true, false, 0, 10s), ReportBatchResult::NoOutput);
  // No lornout.bat was written to this program folder, so the transient run cannot start.
  EXPECT_EQ(RunReportBatch("done.txt", Folder(), false, true, 1, 10s), ReportBatchResult::NotStarted);
}

}  // namespace
}  // namespace velcor::core
