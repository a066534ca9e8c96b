// The emergency-exposure intervals and report of option 6, and the peak
// temperature report picked out of the transient report.

#include <gtest/gtest.h>

#include <QPointF>

#include "testing/temp_folder.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/text_files.h"
#include "velcor/loads/exposure_report.h"

namespace velcor::loads {
namespace {

// Builds a curve in the form the intervals are computed from: one leading value, then a pair of x
// and y for each point.
QVariantList ExposureCurve(const QList<QPointF>& points) {
  QVariantList curve{255};
  // Wrapped in a QVariant so that the pair goes in as one nested element; a bare list would be
  // appended as two separate values.
  for (const QPointF& p : points) curve << QVariant(QVariantList{p.x(), p.y()});
  return curve;
}

// Cables "HOT" (limit 90) and "NONE" (no design), the second not selected.
class Exposure : public ::testing::Test {
 protected:
  // Both cables lie in one flat list, kCableFieldCount fields each, and At with that offset
  // reaches the fields of the second.
  Exposure() : cables(2 * kCableFieldCount) {
    cables[cable::IdCab] = "HOT";
    cables[cable::Selected] = 1;
    cables[cable::At(kCableFieldCount, cable::IdCab)] = "NONE";
    cables[cable::At(kCableFieldCount, cable::Selected)] = 0;
    // The inputs hold pointers to the fixture's members, so a test that assigns new curves needs
    // no further wiring.
    inputs.curves = &curves;
    inputs.referenceCables = &references;
    inputs.cableTable = &cables;
    inputs.limitOf = [](const QString& id) { return id == "HOT" ? 90.0 : kNoDesignLimit; };
  }

  QVariantList cables;
  // Element 0 is an empty placeholder: the curve of cable 1 stands at index 1.
  QVariantList curves{QVariant()};
  // The start of each cable's fields in the flat table, as text.
  QStringList references{"0", QString::number(kCableFieldCount)};
  ExposureInputs inputs;
};

TEST_F(Exposure, IntervalsRunFromThePointBeforeToThePointAfter) {
  struct Case {
    QList<QPointF> points;
    bool historical;
    QString result;
  };
  // A result reads cable, total hours, limit, then from|to|hours for each interval, joined by ^.
  // In the first case only hour 2 is above 90, so the interval runs from 1 to 3 and lasts 2 hours.
  // A point exactly at 90 counts in the second case but not under a historical load in the third.
  // A curve above the limit throughout runs from its first to its last point. The last case gives
  // 1 hour and 2 hours, 3.0 in total.
  const QList<Case> cases{
      {{{0, 20}, {1, 85}, {2, 95}, {3, 88}, {4, 70}}, false, "1,2.0,90.0,1.0|3.0|2.0"},
      {{{0, 20}, {1, 90}, {2, 80}}, false, "1,2.0,90.0,0.0|2.0|2.0"},
      {{{0, 20}, {1, 90}, {2, 80}}, true, "1,0.0,90.0,No interval found for this cable..."},
      {{{0, 95}, {1, 99}, {2.5, 97}}, false, "1,2.5,90.0,0.0|2.5|2.5"},
      {{{0, 95}, {1, 80}, {2, 80}, {3, 91}, {4, 80}}, false, "1,3.0,90.0,0.0|1.0|1.0^2.0|4.0|2.0"},
  };
  for (const Case& c : cases) {
    curves = {QVariant(), ExposureCurve(c.points)};
    inputs.historicalLoad = c.historical;
    // The expected text is printed on failure to show which case it was.
    EXPECT_EQ(ComputeExposureIntervals(inputs, false), QStringList{c.result}) << c.result.toStdString();
  }
}

// The same cool curve is given to both cables, so only selection and limit tell them apart. With
// false just the selected cable is reported; with true the second follows, its missing design
// shown as the limit 9999999.0.
TEST_F(Exposure, TheScreenLeavesOutUnselectedCablesAndACableWithoutDesignHasNoLimit) {
  curves = {QVariant(), ExposureCurve({{0, 20}, {1, 30}}), ExposureCurve({{0, 20}, {1, 30}})};
  EXPECT_EQ(ComputeExposureIntervals(inputs, false).size(), 1);
  EXPECT_EQ(ComputeExposureIntervals(inputs, true).last(), "2,0.0,9999999.0,No interval found for this cable...");
}

// Twelve numbered lines make it visible how many each report takes over: the exposure report keeps
// ten, the peak report eleven.
QStringList ReportHead() {
  QStringList lines;
  for (int i = 0; i < 12; ++i) lines << QStringLiteral("report line %1").arg(i);
  return lines;
}

// One cable with an interval is enough to bring in the details part, and the cable without one
// then gets its block there too, with a total of 0.0.
TEST(ExposureReport, TotalsAndDetails) {
  ExposureReportTexts texts;
  texts.transientReport = ReportHead();
  const QStringList report = BuildExposureReport({"1,2.0,90.0,1.0|3.0|2.0", "2,0.0,9999999.0,No interval found for this cable..."}, texts);
  QStringList expected = ReportHead().mid(0, 10);
  expected << "" << ""
           << "OPTION - 6    TOTAL EXPOSURE TIME PER CABLE EXCEEDING EMERGENCY TEMPERATURE" << "" << ""
           << "                    TOTAL EXPOSURE TIME     EMERGENCY TEMPERATURE"
           << "                          (Hours)                  (Degree)      "
           << "                    -------------------     ---------------------" << ""
           << "     CABLE 1:               2.0                     90.0"
           << "     CABLE 2:               0.0                     9999999.0" << "" << "" << ""
           << "     DETAILS REPORT" << "" << "" << "                CABLE NUMBER:   1" << ""
           << "     Intervals in time exceeding 90.0 degree" << ""
           << "        I1:   1.0 to   3.0:       2.0 hour(s)" << "                             -----------------"
           << "" << "     Total exposure time:         2.0 hour(s)" << "" << "" << ""
           << "                CABLE NUMBER:   2" << "" << "     Intervals in time exceeding 9999999.0 degree" << ""
           << "        No interval found for this cable..." << "" << "     Total exposure time:         0.0 hour(s)"
           << "" << "" << "";
  EXPECT_EQ(report, expected);
}

TEST(ExposureReport, NoExposureGivesNoDetailsAndTheHistoricalPeriodIsNamed) {
  ExposureReportTexts texts;
  texts.transientReport = ReportHead();
  texts.historicalPeriod = "Week of: 2026-03-02";
  // Changes the heading from EMERGENCY to NORMAL temperature.
  texts.normalTemperatures = true;
  const QStringList report = BuildExposureReport({"1,0.0,75.0,No interval found for this cable..."}, texts);
  EXPECT_FALSE(report.contains("     DETAILS REPORT"));
  // The label "Week of:" becomes the wording "from week", and the sentence stands in the second
  // line after the ten copied ones.
  EXPECT_EQ(report.at(11), " Results correspond from week 2026-03-02 based on your Historical Load Data.");
  EXPECT_TRUE(report.contains("OPTION - 6    TOTAL EXPOSURE TIME PER CABLE EXCEEDING NORMAL TEMPERATURE"));
  // With no details part the report ends on the last cable's row and one blank line.
  EXPECT_EQ(report.at(report.size() - 2), "     CABLE 1:               0.0                     75.0");
  EXPECT_EQ(report.last(), "");
}

TEST(ExposureReport, TheFileHoldsTheReportFromItsThirdLine) {
  velcor::testing::TempFolder folder;
  const QString path = QString::fromStdString((folder / kExposureTimeFile).string());
  WriteExposureReportFile(path, {"a", "b", "c", "d"});
  // The first two lines are dropped, and each line written ends in CR LF, the last one included.
  EXPECT_EQ(folder.Read(kExposureTimeFile), "c\r\nd\r\n");
  // A folder that does not exist raises an error, even when there are no lines to write.
  EXPECT_THROW(WriteExposureReportFile(QString::fromStdString((folder / "missing" / "x.tab").string()), {}),
               core::FileIoError);
}

TEST(PeakReport, PeakOrAsymptoticLinesUnderTheirHeadings) {
  QStringList peak = ReportHead();
  // Two row forms: with brackets, the text inside is kept without them and everything after the
  // first closing bracket is dropped; without brackets the row is kept whole.
  peak << "   1  [12.50 h]  PEAK 95.1 C  ] extra" << "   2  PEAK 80.2 C no brackets";
  const QStringList lines = PeakTemperatureReport(peak, QString());
  EXPECT_EQ(lines.mid(0, 11), ReportHead().mid(0, 11));
  EXPECT_EQ(lines.mid(11), (QStringList{"", "", "    Peak Temperature Report: ", "", "",
                                        "    CABLE     TIME OF     PEAK", "     NO.     OCCURENCE TEMPERATURE", "",
                                        "      1       1  12.50 h", "      2       2  PEAK 80.2 C no brackets"}));

  QStringList asymptotic = ReportHead();
  // With ASYMP in place of PEAK in the row, the asymptotic headings are expected.
  asymptotic << "   1  [9.0 h] ASYMP 70.0";
  const QStringList other = PeakTemperatureReport(asymptotic, "Date: 2026-03-02");
  EXPECT_EQ(other.at(11), " Results correspond from day 2026-03-02 based on your Historical Load Data.");
  EXPECT_EQ(other.mid(12), (QStringList{"", "", "    Asymptotic Temperature Report:", "", "",
                                        "    CABLE     TIME OF  ASYMPTOTIC", "     NO.     OCCURENCE TEMPERATURE", "",
                                        "      1       1  9.0 h"}));
}

}  // namespace
}  // namespace velcor::loads
