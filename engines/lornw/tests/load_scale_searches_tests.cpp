/*
 * Checks the load-scale, time and history searches on a single cable, mostly against temperatures
 * that the fixture's At computes directly. A test calls SetUpPreloaded first, since it opens the
 * report, result and option 6 channels and fixes the time offset, and then calls one search and
 * looks at its status, at run.CASE or at the files written. The switch core.toFile is shared by
 * these steps: tests set it to 1 before a search that works on temperature rows, and back to 0
 * before they ask At or a scale table for a value afterwards.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <algorithm>
#include <string>

#include "engines/common/record_format.h"

#include "engines/lornw/load_scale_searches.h"
#include "engines/lornw/temperature_rows.h"
#include "engines/lornw/tests/transient_core_fixture.h"

using namespace engines::lornw;
using namespace engines::common;

class LoadScaleSearchTest : public TransientCoreTest {
 protected:
  // One cable preloaded for 1000 h at an initial scale, then its constant curve.
  void SetUpPreloaded(double initialScale) {
    // The case has to exist before its fields are changed below, so this call comes first.
    SetUpCase(1, "A");
    Open(unit::kReport, kReportFile, OpenStatus::Replaced);
    Open(unit::kResults, kResultsFile, OpenStatus::Replaced);
    Open(unit::kOption6Table, "TOPT6.TXT", OpenStatus::Replaced);
    // Times passed to the searches include this offset: 1010.0 is ten hours into the study, and
    // the written tables show 1100.0 as 100.00.
    run.TIME_OFFSET = 1000.0;
    run.CASE.INITIAL_SCALE_FACTOR[0] = initialScale;
    run.CASE.AFTER_SEARCH = true;
    run.CASE.CABLES.resize(1);
    run.CASE.CABLES[0].phase = "A  ";
    // High enough that the preload and a run at scale 1.0 stay under it; the exposure tests lower
    // it to 40 to get a period above it.
    run.CASE.CABLES[0].emergencyTemperature = 100.0;
  }
  // Returns the attained temperature and leaves the status in status_, so a test that wants both
  // must read status_ before it searches again. The final scale comes back through the reference;
  // the value it held before is not the starting point, which is given by initial.
  double Search(double& scale, double initial, double target, int iterations, double time = 1010.0) {
    double attained = 0.0;
    status_ = SEARCH_TARGET_TEMPERATURE(run, scale, initial, 1, time, target, iterations, 0.01, 1.0, 1, attained);
    return attained;
  }
  int status_ = -1;
};

TEST_F(LoadScaleSearchTest, AnEmergencyQuestionConvergesToTheScaleThatReachesTheTarget) {
  SetUpPreloaded(0.5);
  double scale = 0.0;
  const double attained = Search(scale, 0.0, 90.0, 30);
  ASSERT_EQ(status_, search_status::kConverged);
  EXPECT_NEAR(attained, 90.0, 0.01);
  EXPECT_GT(scale, 1.0) << "ten hours at more than the steady rating";
  // Evaluates the returned scale afresh, so that a search which reported a good temperature but
  // handed back the scale of another step would be caught.
  EXPECT_NEAR(At(1010.0, 1, scale)[0], 90.0, 0.01);
  EXPECT_EQ(run.CASE.SAVED_SCALE[0], scale) << "kept for the reporting pass";
}

TEST_F(LoadScaleSearchTest, TheFirstEvaluationIsNeverTakenAsTheAnswer) {
  SetUpPreloaded(0.5);
  // The target is exactly the temperature of the initial scale, so a search that tested its first
  // evaluation would stop there with 1.0 and report convergence.
  const double target = At(1010.0, 1, 1.0)[0];
  double scale = 0.0;
  // A limit of 0 leaves room for the first step only, which adds 1 to the initial scale: 1.0 + 1.0
  // = 2.0.
  Search(scale, 1.0, target, 0);
  EXPECT_EQ(status_, search_status::kIterationLimit);
  EXPECT_EQ(scale, 2.0) << "the first step is taken even from a scale that meets the target";
}

TEST_F(LoadScaleSearchTest, EqualTemperaturesMakeTheSecantUseADifferenceOfOneTenth) {
  SetUpPreloaded(0.5);
  core.baseCurrents[0] = 0.0;  // no scale changes the temperature
  double scale = 0.0;
  // Scales 0 and 1 both give 20 degC, 70 below the target. With 0.1 in place of the zero
  // difference the secant gives 1 - 700 = -699, and the search puts 0.01 in place of the negative
  // scale.
  const double attained = Search(scale, 0.0, 90.0, 1);
  EXPECT_EQ(status_, search_status::kIterationLimit);
  EXPECT_DOUBLE_EQ(scale, 0.01) << "1 + 70 (0 - 1) / 0.1 is negative";
  EXPECT_NEAR(attained, 20.0, 1e-9);
  // One more iteration goes on from 0.01 with 1.0 as the scale before it: 0.01 + 70 * 0.99 / 0.1 =
  // 693.01. The sign has turned because the last step went downwards.
  Search(scale, 0.0, 90.0, 2);
  EXPECT_NEAR(scale, 0.01 + 70.0 * (1.0 - 0.01) / 0.1, 1e-6);
}

TEST_F(LoadScaleSearchTest, TimeToTemperature) {
  SetUpPreloaded(1.0);
  core.toFile = 1;
  double interval = 10.0, time = -1.0, scale = 1.5;
  // The target of a row is found at that row's time.
  std::array<double, 4> unused{};
  TRANSIENT_TEMPERATURE_RISE(run, 1.5, unused, core, 1, 1000.0, 1100.0, 10.0);
  const std::vector<TemperatureRow> rows = READ_TEMPERATURE_ROWS(1);
  // Both ends are rows: 100 hours in steps of 10 give 10 + 1 = 11. The fifth row, used as the
  // target below, lies 40 hours after the start.
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(SEARCH_TIME_TO_TEMPERATURE(run, scale, 1, time, rows[4].temperature, 1000.0, 1100.0, interval, 1.5, 0.5,
                                       1),
            search_status::kConverged);
  EXPECT_NEAR(time, rows[4].hours, 1e-9);

  // No row of these 100 hours reaches 500 degC, so there is no pair of rows to interpolate
  // between.
  EXPECT_EQ(SEARCH_TIME_TO_TEMPERATURE(run, scale, 1, time, 500.0, 1000.0, 1100.0, interval, 1.5, 0.5, 1),
            search_status::kNoCrossing);
  // Start and end are the same hour, which leaves no interval in which a crossing could lie; this
  // has a status of its own, apart from a target that is not reached.
  EXPECT_EQ(SEARCH_TIME_TO_TEMPERATURE(run, scale, 1, time, 50.0, 1000.0, 1000.0, interval, 1.5, 0.5, 1),
            search_status::kTooFewRows);

  // 2000 hours at 1 hour would need 2000 intervals. The search widens the step to 2000 / 1000 = 2
  // hours and hands it back through the same variable.
  interval = 1.0;
  SEARCH_TIME_TO_TEMPERATURE(run, scale, 1, time, 500.0, 1000.0, 3000.0, interval, 1.5, 0.5, 1);
  EXPECT_EQ(interval, 2.0) << "at most 1000 intervals";
}

TEST_F(LoadScaleSearchTest, TablesOfScalesGoToTheReportAndTheResults) {
  SetUpPreloaded(1.0);
  // The rows of "PRTF.DAT" hold three decimals: a target rounded down to them
  // is crossed in the last interval.
  const double reached = std::floor(1000.0 * At(1100.0, 1, 1.5)[0]) / 1000.0;
  core.toFile = 1;
  double interval = 10.0, time = 0.0, scale = 1.0;
  // Scales run from 1.0 to 1.5 in steps of 0.5. The first finds no time and the second does, and
  // that one solution is enough for the converged status.
  EXPECT_EQ(SEARCH_TIME_TO_TEMPERATURE(run, scale, 1, time, reached, 1000.0, 1100.0, interval, 1.5, 0.5, 1),
            search_status::kConverged);
  core.toFile = 0;
  // The tables must begin at 1.0 again, whatever the search left in the variable.
  scale = 1.0;
  EXPECT_NEAR(TABULATE_TEMPERATURE_BY_SCALE(run, scale, 1100.0, 1, 1.0, 0.5, 1), At(1100.0, 1, 1.0)[0], 1e-9);
  TABULATE_TEMPERATURE_BY_SCALE(run, scale, 1100.0, 1, 1.5, 0.5, 1);
  const std::string report = FileText(kReportFile);
  EXPECT_NE(report.find("no solution"), std::string::npos) << "scale 1.0 never reaches scale 1.5's temperature";
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 4) << report;
  const std::string results = folder_.Read(kResultsFile);
  // The report has four lines, one of them for the scale without a solution; the results leave
  // that one out, 4 - 1 = 3.
  EXPECT_EQ(std::count(results.begin(), results.end(), '\n'), 3) << "no row without a solution\n" << results;
  EXPECT_NE(results.find(" 100.00"), std::string::npos) << "times without the offset\n" << results;
}

TEST_F(LoadScaleSearchTest, TheHistorySummary) {
  SetUpPreloaded(1.0);
  core.toFile = 1;
  // Rows fall at 1000, 1050 and 1100 h. The cable is still warming slightly, so the last row is
  // the hottest and its time is shown as 100.
  TRACE_TEMPERATURE_HISTORY(run, 1.0, 1000.0, 1100.0, 50.0, 1, 1);
  const std::string rising = FileText(kReportFile);
  EXPECT_NE(rising.find("    100.000"), std::string::npos) << rising;
  const std::string table = folder_.Read("TOPT6.TXT");
  EXPECT_EQ(table.substr(0, 16), "       1   A    ");
  EXPECT_NE(table.find("100.00"), std::string::npos) << "the time of the maximum: the last row\n" << table;
  EXPECT_NE(table.find("-"), std::string::npos) << "below the emergency temperature\n" << table;
}

TEST_F(LoadScaleSearchTest, TheSteadyStudyShowsTimeOneAndTheSecondRow) {
  SetUpPreloaded(1.0);
  core.toFile = 1;
  run.STUDY_CODE = 999;
  TRACE_TEMPERATURE_HISTORY(run, 1.0, 1000.0, 1100.0, 50.0, 1, 1);
  core.toFile = 0;
  // With steps of 50 hours the second row is the one at 1050 h. Under this study code its
  // temperature stands beside the time 1.00, where an ordinary study shows the maximum and its
  // hour.
  const double secondRow = At(1050.0)[0];
  const std::string table = FileText("TOPT6.TXT");
  EXPECT_EQ(table.substr(19, 9), FormatFixed(secondRow, 9, 2)) << table;
  EXPECT_EQ(table.substr(31, 8), "    1.00") << table;
  EXPECT_NE(folder_.Read(kReportFile).find("ASYMPTOTIC"), std::string::npos);
}

TEST_F(LoadScaleSearchTest, InANetworkStudyTheHistoryGivesItsPeriodsAboveTheEmergencyTemperature) {
  SetUpPreloaded(1.0);
  // Each file is named after its unit number. The literal name read at the end of the test depends
  // on that number and has to follow it if the unit is renumbered.
  for (int unit : {unit::kCaseReport, unit::kCableReport, unit::kEmergencyExposure, unit::kPexalExposure})
    Open(unit, "report" + std::to_string(unit) + ".csv", OpenStatus::Replaced);
  core.toFile = 1;
  run.NETWORK_LEVEL = 3;
  run.CASE.CABLES[0].emergencyTemperature = 40.0;
  run.CASE.CABLES[0].phase = "C  ";
  // Scale 1.5 from 1000 h: the conductor passes 40 degC within the first 50 hours.
  TRACE_TEMPERATURE_HISTORY(run, 1.5, 1000.0, 1100.0, 50.0, 1, 1);
  // The load is constant, so once above 40 degC the cable stays there until the last row, which
  // makes a single period of three numbers.
  EXPECT_EQ(EXPOSURE_COUNT(run), 3) << "one period: start, end, duration";
  EXPECT_EQ(FileText(kReportFile), "") << "no rows below the network study's files";
  EXPECT_NE(folder_.Read("report132.csv").find("100.00"), std::string::npos) << folder_.Read("report132.csv");
}

// A historical-load day (study kind 20): the program reads each row of the
// day's files by the cable's recorded load, the curve's identifier; the day's
// 24-hour row carries the peak temperature before the hours, and each
// exposure is one line whose eighth field is the curve's second identifier,
// the day's peak current, and whose two durations are fields of their own.
TEST_F(LoadScaleSearchTest, AHistoricalLoadDayNamesItsRowsByTheRecordedLoad) {
  SetUpPreloaded(1.0);
  for (int unit : {unit::kCaseReport, unit::kCableReport, unit::kEmergencyExposure, unit::kPexalExposure})
    Open(unit, "report" + std::to_string(unit) + ".csv", OpenStatus::Replaced);
  core.toFile = 1;
  run.NETWORK_LEVEL = 3;
  run.STUDY_KIND = 20;
  // The batch deck's curve: the recorded load's id and title, then the day's peak current.
  std::string curves = Curves();
  const std::string title = "A         Constant";
  // Filling the title to 70 characters puts the peak current right behind a field of fixed width.
  // If the fixture's curves no longer held this title, find would give npos and replace would
  // throw, which ends the test here.
  curves.replace(curves.find(title), title.size(), FormatText(title, 70) + "150.0");
  folder_.Write(kLoadCurveFile, curves);
  run.CASE.CABLES[0].emergencyTemperature = 40.0;
  run.CASE.CABLES[0].normalLimit = 30.0;
  TRACE_TEMPERATURE_HISTORY(run, 1.5, 1000.0, 1024.0, 1.0, 1, 1);
  // The files are read back from disk below, so their channels are closed first to have everything
  // written out.
  for (int unit : {unit::kCaseReport, unit::kCableReport, unit::kEmergencyExposure, unit::kPexalExposure})
    CloseChannel(unit);

  // from_chars does not skip blanks, so they are cut off first. Text that is no number gives 0.0,
  // while a field of blanks only makes substr throw.
  const auto number = [](const std::string& text) {
    const std::string trimmed = text.substr(text.find_first_not_of(' '));
    double value = 0.0;
    std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    return value;
  };
  // Empty fields are kept, because the checks go by position: "A,,3" gives "A", "" and "3". The
  // last field has no comma after it and is added after the loop.
  const auto fieldsOf = [](const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
      fields.push_back(line.substr(start, comma - start));
    fields.push_back(line.substr(start));
    return fields;
  };
  const std::string hours = folder_.Read("report" + std::to_string(unit::kCableReport) + ".csv");
  const std::vector<std::string> row = fieldsOf(hours.substr(0, hours.find('\n')));
  ASSERT_GE(row.size(), 8u) << hours;
  EXPECT_EQ(row[0], "A") << hours;
  const double peak = number(row[6]);
  double hottest = 0.0;
  // The hours start behind the peak at index 6. An hour without a value is skipped, and a lone
  // carriage return at the end of the row counts as 0.0, which cannot become the maximum.
  for (size_t i = 7; i < row.size(); ++i)
    if (!row[i].empty()) hottest = std::max(hottest, number(row[i]));
  EXPECT_NEAR(peak, hottest, 0.01) << "the peak temperature is the day's hottest hour\n" << hours;

  const std::string exposure = folder_.Read("report" + std::to_string(unit::kPexalExposure) + ".csv");
  const std::vector<std::string> line = fieldsOf(exposure.substr(0, exposure.find('\n')));
  ASSERT_EQ(line.size(), 10u) << exposure;
  EXPECT_EQ(line[0], "A");
  EXPECT_EQ(line[7], "150.0");
  EXPECT_NEAR(number(line[6]), peak, 0.01);
}
