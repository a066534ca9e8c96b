// The report of differences between a run's result files and a reference.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "testing/temp_folder.h"
#include "velcor/core/text_files.h"
#include "velcor/execwindow/result_comparison.h"

namespace velcor::execwindow {
namespace {

namespace fs = std::filesystem;

QString PathText(const fs::path& path) { return QString::fromStdString(path.string()); }

int ComparePair(const std::string& current, const std::string& reference, const QString& tag = "SSTATE",
                int linesPerRecord = 0) {
  testing::TempFolder work;
  work.Write("new.txt", current);
  work.Write("new.cmp", reference);
  QaResultComparison comparison;
  comparison.DifferenceReport.setFileName(PathText(work / "report.txt"));
  EXPECT_TRUE(comparison.DifferenceReport.open(QIODevice::WriteOnly));
  return comparison.CompareResultFiles(PathText(work.Path()), tag, "new.txt", linesPerRecord, "r_422.out", "c_423.out",
                                       "new.cmp");
}

TEST(ResultComparison, LinesCompareWithoutBlanksAndReferencePrefixes) {
  const struct {
    const char* current;
    const char* reference;
    int differences;
  } cases[] = {
      {"1, 2,3\r\n", "1,2,3\r\n", 0},
      {"12345\r\n", "123\r\n", 0},  // a shorter reference line is a prefix
      {"123\r\n", "12345\r\n", 1},
      {"a\r\nb\r\nc\r\n", "a\r\n", 0},  // differences after the shorter file's end are not reported
      {"a\r\nb\r\n", "x\r\ny\r\nz\r\n", 2},
      // option 1: only the scaling factor and the cable current count
      {"OPTION-1\r\nnoise\r\nMax current scaling factor= 1.2\r\nCorresponding cable current= 500\r\n",
       "OPTION-1\r\nother\r\nmore\r\nMax current scaling factor= 1.2\r\nCorresponding cable current= 500\r\n", 0},
      {"OPTION-1\r\nMax current scaling factor= 1.2\r\nCorresponding cable current= 510\r\n",
       "OPTION-1\r\nx\r\nMax current scaling factor= 1.2\r\nCorresponding cable current= 500\r\n", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ComparePair(c.current, c.reference), c.differences) << c.current << " / " << c.reference;
}

// A combined result file of the given sections.
std::string Combined(const std::map<std::string, std::string>& sections) {
  std::string bytes;
  for (const auto& [name, lines] : sections) bytes += "*[" + name + "]\r\n" + lines;
  return bytes;
}

std::map<std::string, std::string> Deck() {
  std::string d3;
  for (int line = 1; line <= 9; ++line) d3 += std::to_string(line) + ",10,20\r\n";
  return {{"sstatepr.dat", "Cable 1, 85.0\r\n"}, {"settings.asc", "M,1,2,60\r\n"}, {"d1pc.txt", "1,2\r\n3,4\r\n"},
          {"d2pc.txt", "1,A\r\n"},                {"d3pc.txt", d3},                   {"d4pc.txt", "1\r\n"},
          {"d5pc.txt", "0\r\n"}};
}

class QaComparison : public ::testing::Test {
 protected:
  int Compare(std::map<std::string, std::string> current, const std::string& currentName, bool append) {
    data_.Write(currentName, Combined(current));
    data_.Write("s1_e2_422.out", Combined(Deck()));
    return comparison_.CompareQaResults(execution_, PathText(work_.Path()), PathText(data_ / currentName), append,
                                        PathText(data_ / "diff.txt"), PathText(data_ / "s1_e2_422.out"));
  }
  std::string Report() const { return data_.Read("diff.txt"); }

  testing::TempFolder data_, work_;
  QaResultComparison comparison_;
  ComparedExecution execution_{"Feeder", "S-1", "Base case", 2, 0};
};

TEST_F(QaComparison, ReportNamesTheDifferingDeckField) {
  auto current = Deck();
  current["sstatepr.dat"] = "Cable 1, 86.0\r\n";
  current["d3pc.txt"].replace(current["d3pc.txt"].find("4,10,20"), 7, "4,11,20");
  EXPECT_EQ(Compare(current, "s1_e2_423.out", false), 2);
  EXPECT_EQ(comparison_.SteadyStateDifferences, 1);
  const QString report = QString::fromStdString(Report());
  const QString current423 = PathText(data_ / "s1_e2_423.out");
  EXPECT_TRUE(report.startsWith("                                   Report of differences\r\n"
                                "                                   =====================\r\n\r\n\r\n"
                                "Study: Feeder (S-1)\r\nExec. title: Base case\r\nExec. no: 2\r\n\r\n\r\n"
                                "Compare result file: " +
                                current423 + " (version 4.23)\r\n"))
      << report.toStdString();
  EXPECT_TRUE(report.contains("   Line #4 (d3pc.txt, v. 4.23):   4,--11--,20\r\n"
                              "   Line #4 (d3pc.cmp, v. 4.22):   4,--10--,20\r\n\r\n"
                              "          Item IX(2):  Diameter over insulation.\r\n"))
      << report.toStdString();
  EXPECT_TRUE(report.endsWith("\r\n2 difference(s) found.\r\n\r\n" + QString(93, '=') + "\r\n"));
  EXPECT_EQ(comparison_.DifferenceLines.first(), "Study: Feeder (S-1)");
  EXPECT_TRUE(comparison_.DifferenceLines.contains("          Item IX(2):  Diameter over insulation."));
}

TEST_F(QaComparison, DeckIsComparedOnlyWhenResultsDiffer) {
  auto current = Deck();
  current["d1pc.txt"] = "1,5\r\n3,4\r\n";
  EXPECT_EQ(Compare(current, "s1_e2_423.out", false), 0);
  EXPECT_NE(Report().find("\r\n0 difference(s) found.\r\n"), std::string::npos);
}

TEST_F(QaComparison, LastSolvedFileAndAppendedReport) {
  auto current = Deck();
  current["sstatepr.dat"] = "Cable 1, 86.0\r\n";
  Compare(current, "s1_e2_423.tmp", false);
  Compare(current, "s1_e2_423.tmp", true);
  const std::string report = Report();
  EXPECT_NE(report.find(".tmp (last solved)\r\n"), std::string::npos);
  EXPECT_NE(report.find("   Line #1 (sstatepr.dat, last solved):   Cable 1, 86.0\r\n"), std::string::npos);
  const auto first = report.find("Report of differences");
  EXPECT_EQ(report.find("Report of differences", first + 1), std::string::npos);
  EXPECT_NE(report.find("Study: Feeder", report.find("Study: Feeder") + 1), std::string::npos);
}

TEST_F(QaComparison, MissingDeckFileEndsTheComparison) {
  auto current = Deck();
  current["sstatepr.dat"] = "Cable 1, 86.0\r\n";
  current.erase("d5pc.txt");
  EXPECT_THROW(Compare(current, "s1_e2_423.out", false), core::FileIoError);
  EXPECT_NE(Report().find("------List of differences found-----"), std::string::npos);
}

}  // namespace
}  // namespace velcor::execwindow
