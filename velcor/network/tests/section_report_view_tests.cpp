// What the report viewer shows of a cached report: missing reports, the
// steady-state header and parts, the option-1 summary.
#include <gtest/gtest.h>

#include "velcor/network/section_report_view.h"

namespace velcor::network {
namespace {

// Pins the lines that the report viewer makes from a report already read into memory, without a
// file or database. A cache with two load cases feeds the case titles, which in turn select the
// blocks of a chosen part; the same cache supplies the study lines of the header. Missing reports
// and the option 1 summary are checked on their own small inputs.
TEST(ReportView, MissingReportsShowTheTitleAndSectionNotSolved) {
  const QString option1 = QStringLiteral("TRANSIENT ANALYSIS (OPTION 1)");
  EXPECT_EQ(MissingReportText(5, false), (QStringList{QString(28, ' ') + option1,
                                                       QString(28, ' ') + QString(option1.size(), '='), "", "",
                                                       "Section not solved..."}));
  const QStringList design = MissingReportText(1, false);
  // The count is checked first because reading a line past the end would stop the whole test
  // program. The design run has four lines where option 1 has five.
  ASSERT_EQ(design.size(), 4) << "one empty line for the design run";
  EXPECT_EQ(design.at(0), QString(37, ' ') + "STEADY-STATE ANALYSIS (DESIGN RUN)");
  EXPECT_EQ(MissingReportText(1, true).at(0), QString(23, ' ') + "STEADY-STATE ANALYSIS (REVERSE AMPACITY RUN)");
  EXPECT_TRUE(MissingReportText(3, false).at(0).startsWith(QString(32, ' ') + "STEADY"));
}

// Two load cases, each with an ampacity block and a temperature block that
// runs into the standing voltages.
const QStringList kCache = {
    "VELCOR 1.0",
    "  STUDY  N02 ",
    "  SECTION 1 ",
    "LOAD CASE 1: PERCENTAGE OF LOAD 100",
    "   CABLE  AMPACITY",
    "   NO  YCS  AMPS",
    "   h1",
    "   h2",
    "   h3",
    "   1   0.5   812",
    "   2   0.7   799",
    "",
    "      CALCULATED TEMP",
    "   t1",
    "   t2",
    "   t3",
    "   t4",
    "   1   90.1  85.0",
    "   STANDING VOLTAGES FOLLOW",
    "LOAD CASE 2: PERCENTAGE OF LOAD 120",
    "   CABLE  AMPACITY",
    "   NO  YCS  AMPS",
    "   h1",
    "   h2",
    "   h3",
    "   1   0.5   700",
    "  x",
};

TEST(ReportView, AmpacityPartWritesTheHeadingOnceAndEachBlockAfterItsCase) {
  const QStringList titles = ReportCaseTitles(kCache);
  // The titles are the full case lines in file order. They are also the keys by which the parts
  // find their cases, so they must stay unaltered.
  ASSERT_EQ(titles, (QStringList{"LOAD CASE 1: PERCENTAGE OF LOAD 100", "LOAD CASE 2: PERCENTAGE OF LOAD 120"}));
  // The five heading lines are written once, from the first case. Each case then gives a blank,
  // its title, a blank, its rows and a blank, which is why two blanks stand between the cases. The
  // rows of case 1 end at the empty line, those of case 2 at the line "  x".
  EXPECT_EQ(SteadyStateReportPart(kCache, kAmpacityPart, titles),
            (QStringList{"   CABLE  AMPACITY", "   NO  YCS  AMPS", "   h1", "   h2", "   h3", "", titles.at(0), "",
                         "   1   0.5   812", "   2   0.7   799", "", "", titles.at(1), "", "   1   0.5   700", ""}));
  // One case: no case titles; a part whose heading is missing writes nothing.
  EXPECT_EQ(SteadyStateReportPart(kCache, kCalculatedTempPart, {titles.at(0)}),
            (QStringList{"      CALCULATED TEMP", "   t1", "   t2", "   t3", "   t4", "   1   90.1  85.0", ""}));
  EXPECT_TRUE(SteadyStateReportPart(kCache, kLossesPart, titles).isEmpty());
}

TEST(ReportView, HeaderOfAPartCarriesTheStudyLines) {
  // The study and section lines lose their trailing blanks but keep the leading ones, and the
  // version line above them is left out.
  const QStringList header =
      SteadyStateReportHeader(QStringLiteral("STEADY-STATE ANALYSIS (TEMPERATURE RUN)"), QStringLiteral("12/15/26 10:00"),
                              QStringLiteral("/r/SS_TEMP_2_N02_1M.TAB"), true, kCache);
  EXPECT_EQ(header, (QStringList{QString(37, ' ') + "STEADY-STATE ANALYSIS (TEMPERATURE RUN)",
                                 QString(37, ' ') + QString(39, '='), "", "", "  Report created on 12/15/26 10:00",
                                 "  Report file name: /r/SS_TEMP_2_N02_1M.TAB", "", "  STUDY  N02", "  SECTION 1", "",
                                 ""}));
  // Index 4 follows the title, its underline and two blanks. With the flag off, the creation line
  // is indented by five blanks instead of two.
  EXPECT_EQ(SteadyStateReportHeader("T", "c", "f", false, kCache).at(4), "     Report created on c");
}

TEST(ReportView, OptionOneSummaryDropsTheRuns) {
  // Lines are dropped from the run heading up to the summary heading; what stands before the first
  // run is kept.
  const QStringList cache = {"head", "   Emergency Rating Run for CIRCUIT NO: 1", "run", "",
                             "   Emergency Ratings Summary Report:", "", "row"};
  EXPECT_EQ(TransientOptionOneSummary(cache),
            (QStringList{"head", "   Emergency Ratings Summary Report:", "", "row"}));
}

}  // namespace
}  // namespace velcor::network
