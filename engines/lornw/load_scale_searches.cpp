/*
 * Answers questions about one cable by running the transient core again and again: which scale
 * gives a temperature, when a temperature is reached, what each scale of a range gives, and how a
 * history develops. Single time points go through Evaluate, which returns one component; histories
 * go through History, which has the core write rows and reads them back. Results then go to the
 * report and result channels, or in a network study (level 3 and up) to rows built on the run's
 * one shared record. That record is refilled by SolvedCableRecord, so a caller sets its own fields
 * after that call.
 */
#include "engines/lornw/load_scale_searches.h"

#include <cmath>
#include <vector>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/lornw/file_set.h"
#include "engines/lornw/network_rows.h"
#include "engines/lornw/report_records.h"
#include "engines/lornw/result_records.h"
#include "engines/lornw/run_failures.h"
#include "engines/lornw/temperature_rows.h"
#include "engines/lornw/transient_temperature.h"

namespace engines::lornw {

namespace {

// In intervals, not rows: 1000 intervals have 1001 time points, hence the + 1 where rows are
// counted.
constexpr int kMaxIntervals = 1000;
// Adding a step repeatedly gathers rounding error: three steps of 0.1 sum to slightly more than
// 0.3, and without this slack the last scale of a range would be dropped.
constexpr double kScaleSlack = 0.00001;

// A flag of 0 fixes the cable's load at the scale it was read with. A cable beyond the end of the
// flags counts as not fixed.
bool IsFixed(const TransientRun& run, int cable) {
  const std::vector<int>& flags = run.CASE.CORE_ARGUMENTS.ratingFlags;
  return EntryAt(cable) < flags.size() && flags[EntryAt(cable)] == 0;
}

// Start and end are the same time, so the core is asked for one time point. Components count from
// 1, the result array from 0.
double Evaluate(TransientRun& run, double scale, int component, double time, int cable) {
  std::array<double, 4> result{};
  TRANSIENT_TEMPERATURE_RISE(run, scale, result, run.CASE.CORE_ARGUMENTS, cable, time, time, 1.0);
  return result[static_cast<size_t>(component - 1)];
}

// The history of the component from start to end by interval, through "PRTF.DAT".
std::vector<TemperatureRow> History(TransientRun& run, double scale, int component, double start, double end,
                                    double interval, int cable) {
  // The order matters: the row count is checked before any work, the channel is rewound before the
  // core writes to it, and the rows are read only once the losses are known to have settled.
  REQUIRE_HISTORY_ROWS(run, start, end, interval);
  common::RewindChannel(unit::kTemperatureRows);
  std::array<double, 4> unused{};
  TRANSIENT_TEMPERATURE_RISE(run, scale, unused, run.CASE.CORE_ARGUMENTS, cable, start, end, interval);
  REQUIRE_SETTLED_LOSSES(run);
  return READ_TEMPERATURE_ROWS(component);
}

// The first time at which two consecutive rows enclose the target, both ends included.
bool CrossingTime(const std::vector<TemperatureRow>& rows, double target, double& time) {
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    const double a = rows[i].temperature, b = rows[i + 1].temperature;
    // Rising and falling pairs both count, and a row exactly on the target is enough.
    if (!((a <= target && target <= b) || (b <= target && target <= a))) continue;
    // Linear between the rows: 80 at hour 10 and 90 at hour 11 cross 84 at 10.4. A flat pair lying
    // on the target would divide by zero, so it gives its earlier time.
    time = a == b ? rows[i].hours
                  : rows[i].hours + (target - a) * (rows[i + 1].hours - rows[i].hours) / (b - a);
    return true;
  }
  return false;
}

// A fixed cable does not follow the scale being tried, so its current comes from the scale as
// read.
double CurrentOf(const TransientRun& run, double scale, int cable) {
  const TransientCaseState& c = run.CASE;
  const double factor = IsFixed(run, cable) ? c.SCALE_AS_READ[EntryAt(cable)] : scale;
  return factor * c.CORE_ARGUMENTS.baseCurrents[EntryAt(cable)];
}

}  // namespace

// Counted before the core runs: each point is a row of every file the history goes to.
void REQUIRE_HISTORY_ROWS(TransientRun& run, double start, double end, double interval) {
  if (TimePointCount(run, start, end, interval) > kMaxIntervals + 1)
    STOP_ON_ENGINE_FAILURE(run, code::kTooManyHistoryRows, " TEMPERATURE HISTORY LONGER THAN 1000 ROWS");
}

// Returns a reference to the run's own record after overwriting all of it. Values set before the
// call are lost, and a second call changes what an earlier reference shows.
NetworkStudyCase& SolvedCableRecord(TransientRun& run, int cable) {
  const CaseCable& data = run.CASE.CABLES[EntryAt(cable)];
  NetworkStudyCase& record = run.NETWORK_CASE;
  record = NetworkCaseRecord(run, status_text::kSolved);
  record.CABINDEX = data.code;
  record.PHASEID = common::FormatText(data.phase, 3);
  record.CIRCUITNO_ICCT = data.circuit;
  record.CAB911TEMP = data.emergencyTemperature;
  return record;
}

namespace {

void WriteSolvedRows(TransientRun& run, int cable, double scale, double current, double value) {
  const TransientCaseState& c = run.CASE;
  NetworkStudyCase& record = SolvedCableRecord(run, cable);
  record.SCALEFACT = scale;
  record.AMPACITY = current;
  // The time of a time search, the temperature of a table of scales.
  record.TIME = value;
  record.TEMPERATURE = value;
  WRITE_CASE_RESULT_ROW(run.TRACE_FLAGS, record, c.CORE_ARGUMENTS.loadId);
  WRITE_CABLE_RESULT_ROWS(run.TRACE_FLAGS, record, c.CORE_ARGUMENTS.loadId);
}

}  // namespace

// Tries a scale, compares its temperature with the target and picks the next scale from the last
// trials. The first trial only sets the direction: counter is 0 there, so a step is taken even if
// it already lies on the target. Scale and attained are updated together, so on either status they
// belong to the same trial.
int SEARCH_TARGET_TEMPERATURE(TransientRun& run, double& scale, double initialScale, int component, double time,
                              double target, int maxIterations, double tolerance, double firstStep, int cable,
                              double& attained) {
  TransientCaseState& c = run.CASE;
  const bool fixed = IsFixed(run, cable);
  const bool reporting = c.FIXED_CABLES_PRESENT && c.REPORTING_PASS;
  int counter = 0;
  if (reporting) {
    // The reporting pass starts from the scale saved by an earlier converged search. With the
    // counter at 1 that scale is tested at once, without a first step away from it.
    scale = c.SAVED_SCALE[EntryAt(cable)];
    counter = 1;
  } else {
    scale = fixed && c.FIXED_CABLES_PRESENT ? c.SCALE_AS_READ[EntryAt(cable)] : initialScale;
  }
  attained = Evaluate(run, scale, component, time, cable);
  double lastScale = scale, lastTemperature = attained;
  // The highest scale tried whose losses settled below the target.
  double below = -1.0;
  // The scale found is a reported figure, except the initial search's.
  const auto converged = [&run, &c] {
    if (c.CORE_OPTION != 0) REQUIRE_SETTLED_LOSSES(run);
    return search_status::kConverged;
  };
  while (counter <= maxIterations) {
    if (counter > 0) {
      // A fixed cable's temperature is not steered by the search, so it is accepted without a
      // comparison with the target.
      if (fixed) return converged();
      if (std::fabs(attained - target) < tolerance) {
        // Kept for the reporting pass, which starts from it.
        c.SAVED_SCALE[EntryAt(cable)] = scale;
        return converged();
      }
    }
    if (reporting && fixed) return converged();
    // Losses that ran away (a lightly loaded cable tried at many times its
    // load) leave their last pass, no temperature: a secant through it crept
    // back from there a few hundredths at a time and ran out of iterations.
    const bool ranAway = !c.CORE_SETTLED && attained > target;
    // Only settled trials count here, because the scale serves as the lower end when a later trial
    // runs away.
    if (c.CORE_SETTLED && attained < target && scale > below) below = scale;
    const double previousScale = lastScale;
    double previousTemperature = lastTemperature;
    lastScale = scale;
    lastTemperature = attained;
    double next;
    if (counter == 0) {
      // Upwards from at or below the target, downwards from above it. A step down that would pass
      // zero goes to 0.1 instead: 0.4 less 0.5 gives 0.1.
      next = attained <= target ? scale + firstStep : (scale - firstStep < 0.0 ? 0.1 : scale - firstStep);
    } else if (ranAway) {
      // Halfway back to the scale known to stay below; the trial is no point of the next secant.
      next = below >= 0.0 ? (below + scale) / 2.0 : scale / 2.0;
      // Puts back the previous trial, so the next secant does not run through the runaway one.
      // With 1.0 known to stay below and 3.0 running away, the next trial is 2.0; with no such
      // scale it is 1.5.
      lastScale = previousScale;
      lastTemperature = previousTemperature;
    } else {
      // Equal temperatures would make the secant divide by zero. In the ordinary case, 70 at scale
      // 1.0 and 80 at 1.2 with a target of 90 lead to 1.4.
      if (previousTemperature == attained) previousTemperature += 0.1;
      // The signed difference of the scales: a step that overshot comes back.
      next = scale + (target - attained) * (previousScale - scale) / (previousTemperature - attained);
      // The secant can point below zero, where a load scale has no meaning.
      if (next < 0.0) next = 0.01;
    }
    scale = fixed && c.FIXED_CABLES_PRESENT ? c.SCALE_AS_READ[EntryAt(cable)] : next;
    ++counter;
    attained = Evaluate(run, scale, component, time, cable);
  }
  // Without an answer the caller warns (25003, 25004); the trials' figures
  // in the report are a trace of the search, no result of the run.
  return search_status::kIterationLimit;
}

// Runs one history per scale and looks for the first crossing in each. A single scale hands its
// time back in timeFound, with the time offset still in it, and writes nothing; a range writes its
// rows and leaves timeFound alone.
int SEARCH_TIME_TO_TEMPERATURE(TransientRun& run, double& scale, int component, double& timeFound, double target,
                               double start, double end, double& interval, double lastScale, double scaleStep,
                               int cable) {
  // Changes the caller's interval too. From 0 to 5000 hours by 1 would be 5000 intervals, so it
  // becomes 5; this keeps the history within the row limit that would otherwise end the run.
  if ((end - start) / interval > kMaxIntervals) interval = (end - start) / kMaxIntervals;
  // Decided before the loop, since scale moves on inside it.
  const bool single = scale == lastScale;
  int status = search_status::kConverged;
  do {
    const std::vector<TemperatureRow> rows = History(run, scale, component, start, end, interval, cable);
    // A crossing needs a pair of rows. This return also ends a range, leaving its remaining scales
    // untried.
    if (rows.size() < 2) return search_status::kTooFewRows;
    double time = 0.0;
    const bool found = CrossingTime(rows, target, time);
    if (single) {
      if (!found) return search_status::kNoCrossing;
      timeFound = time;
      return search_status::kConverged;
    }
    // Over a range the status returned is that of the last scale tried, not a summary of all of
    // them.
    status = found ? search_status::kConverged : search_status::kNoCrossing;
    const double current = CurrentOf(run, scale, cable);
    const double hours = time - run.TIME_OFFSET;
    // A network study gets no row for a scale without a crossing; the report gets a line saying
    // so.
    if (run.NETWORK_LEVEL >= 3) {
      if (found) WriteSolvedRows(run, cable, scale, current, hours);
    } else if (found) {
      common::WriteRecord(unit::kReport, Option5Row(scale, current, hours));
      if (run.BATCH) common::WriteRecord(unit::kResults, Option5ResultRow(scale, current, hours));
    } else {
      common::WriteRecord(unit::kReport, Option5NoSolution(scale));
    }
    // A step of zero or less would not bring the scale to its end, so only the first scale is
    // done.
    if (scaleStep <= 0.0) break;
    // This is the caller's variable: after a full range it stands one step beyond the last scale
    // done.
    scale += scaleStep;
  } while (scale <= lastScale + kScaleSlack);
  return status;
}

// Evaluates one time point per scale and returns the temperature of the last one. As in the time
// search, a single scale returns its value without writing a row, and the loop body runs at least
// once.
double TABULATE_TEMPERATURE_BY_SCALE(TransientRun& run, double& scale, double time, int component, double lastScale,
                                     double scaleStep, int cable) {
  const bool single = scale == lastScale;
  double temperature = 0.0;
  do {
    temperature = Evaluate(run, scale, component, time, cable);
    REQUIRE_SETTLED_LOSSES(run);
    if (run.NETWORK_LEVEL >= 3) {
      run.STATUS_TEXT = status_text::kSolved;
      run.LAST_CODE = 0;
    }
    if (single) return temperature;
    // Only the scale shown becomes 0 for a cable read with a zero scale; the temperature was still
    // found with the scale of this turn.
    const double shown = run.CASE.SCALE_AS_READ[EntryAt(cable)] == 0.0 ? 0.0 : scale;
    const double current = CurrentOf(run, scale, cable);
    if (run.NETWORK_LEVEL >= 3) {
      WriteSolvedRows(run, cable, shown, current, temperature);
    } else {
      common::WriteRecord(unit::kReport, Option4Row(shown, current, temperature));
      if (run.BATCH) common::WriteRecord(unit::kResults, Option4ResultRow(shown, current, temperature));
    }
    if (scaleStep <= 0.0) break;
    scale += scaleStep;
  } while (scale <= lastScale + kScaleSlack);
  return temperature;
}

namespace {

// Start value of both the maximum and its time. It remains in the results if no row replaces it.
constexpr double kNoMaximum = -99.99;
constexpr int kSteadyStudyCode = 999;

// Both conditions are needed: the same study code with study kind 1 is treated as an ordinary
// history.
bool IsSteadyStudy(const TransientRun& run) { return run.STUDY_KIND == 0 && run.STUDY_CODE == kSteadyStudyCode; }

// The percentage by which the maximum exceeds the emergency temperature.
double PercentOver(double maximum, double emergency) { return emergency == 0.0 ? -10000.0 : (maximum / emergency - 1.0) * 100.0; }

// Formats into a wide field and strips the leading blanks, so 12.5 becomes 12.5000 with no fixed
// column width.
std::string ShortestFixed(double value) {
  std::string text = common::FormatFixed(value, 20, 4);
  return text.substr(text.find_first_not_of(' '));
}

// The last column is the percentage over the emergency temperature: 110 against 100 gives 10.0000,
// and an emergency temperature of 0 gives -10000.0000.
std::string Option6TableRow(const TransientRun& run, int cable, double maximum, double hours) {
  const CaseCable& data = run.CASE.CABLES[EntryAt(cable)];
  return std::string(common::FormattedRecord()
      .X(5)
      .I(cable, 3)
      .T(12)
      .A(data.phase, 5)
      .T(20)
      .F(maximum, 9, 2)
      .T(32)
      .F(hours, 8, 2)
      .T(45)
      .F(data.emergencyTemperature, 9, 2)
      .T(60)
      .Text(ShortestFixed(PercentOver(maximum, data.emergencyTemperature)))
      .Str());
}

// Carries two separate trackings from row to row: inside, start, values and total follow the
// emergency temperature, while aboveLimit, limitStart and aboveNormal follow the normal limit.
struct ExposureTracking {
  std::vector<double> values;  // start, end, duration of each period
  double total = 0.0;
  double aboveNormal = 0.0;
  bool inside = false;
  double start = 0.0;
  bool aboveLimit = false;
  double limitStart = 0.0;
};

// The boundary depends on the study kind: below the tracking kind a temperature equal to the limit
// counts, at that kind it must be higher, and for kinds above it nothing counts.
bool Exposed(const TransientRun& run, double temperature, double emergency) {
  if (run.STUDY_KIND < kExposureTrackingLoadType) return temperature >= emergency;
  if (run.STUDY_KIND == kExposureTrackingLoadType) return temperature > emergency;
  return false;
}

// A period from hour 10 to 14 appends 10, 14 and 4 and adds 4 to the total. Clearing inside lets
// the next exposed row open a new period.
void CloseExposure(ExposureTracking& e, double end) {
  e.values.insert(e.values.end(), {e.start, end, end - e.start});
  e.total += end - e.start;
  e.inside = false;
}

// Takes the whole history when it has fewer rows than asked for. Each value, the last included, is
// followed by a comma.
std::string LastTemperaturesText(const std::vector<TemperatureRow>& rows, size_t count) {
  std::string text;
  const size_t first = rows.size() > count ? rows.size() - count : 0;
  for (size_t i = first; i < rows.size(); ++i) text += common::FormatFixed(rows[i].temperature, 6, 2) + ",";
  return text;
}

}  // namespace

// Makes one pass over the history, finding the maximum and, in a network study, the periods above
// the limits. Below a network study the rows are written as they are read, followed by the
// summary; a network study writes its record only after the loop, when the maximum and the periods
// are complete.
void TRACE_TEMPERATURE_HISTORY(TransientRun& run, double scale, double start, double end, double interval,
                               int component, int cable) {
  TransientCaseState& c = run.CASE;
  const CaseCable& data = c.CABLES[EntryAt(cable)];
  const std::vector<TemperatureRow> rows = History(run, scale, component, start, end, interval, cable);
  if (run.NETWORK_LEVEL >= 3) run.LAST_CODE = 0;
  double maximum = kNoMaximum, hoursOfMaximum = kNoMaximum;
  const bool network = run.NETWORK_LEVEL >= 3;
  ExposureTracking exposure;
  c.NEW_SCALE_NOTED = false;
  for (size_t i = 0; i < rows.size(); ++i) {
    const double hours = rows[i].hours - run.TIME_OFFSET;
    const double temperature = rows[i].temperature;
    if (!network) {
      // Written once, ahead of the first row past the period's end. The comparison uses the row's
      // own hours, before the offset is taken off.
      if (c.CHANGE_FLAG == 1 && !c.NEW_SCALE_NOTED && rows[i].hours > c.OPTION6_PERIOD_END) {
        common::WriteRecord(unit::kReport, NewScaleFactorLine(c.NEW_SCALE[EntryAt(cable)]));
        c.NEW_SCALE_NOTED = true;
      }
      common::WriteRecord(unit::kReport, Option6Row(hours, temperature));
      if (run.BATCH) common::WriteRecord(unit::kResults, Option6ResultRow(hours, temperature));
    }
    // The steady study takes its second row as the maximum, at hour 1. An exposure-tracking
    // network study leaves its first row out of the maximum; other histories compare every row.
    if (IsSteadyStudy(run)) {
      if (i == 1) maximum = temperature, hoursOfMaximum = 1.0;
    } else if (run.STUDY_KIND == kExposureTrackingLoadType && network ? i >= 1 && temperature > maximum
                                                                       : temperature > maximum) {
      maximum = temperature, hoursOfMaximum = hours;
    }
    if (!network) continue;
    if (run.STUDY_KIND == kExposureTrackingLoadType) {
      const bool above = temperature > data.normalLimit;
      // A period begins at the row before the first one above the limit and ends at the first row
      // no longer above it. Hourly values of 80, 95, 97 and 85 from hour 0 with a limit of 90
      // count as 3 hours.
      if (above && !exposure.aboveLimit) exposure.limitStart = i > 0 ? rows[i - 1].hours - run.TIME_OFFSET : hours;
      if (!above && exposure.aboveLimit) exposure.aboveNormal += hours - exposure.limitStart;
      // A history that ends above the limit has no later row to close the period, so its last row
      // does.
      if (above && i + 1 == rows.size()) exposure.aboveNormal += hours - exposure.limitStart;
      exposure.aboveLimit = above;
    }
    const bool exposed = Exposed(run, temperature, data.emergencyTemperature);
    if (exposed && !exposure.inside) {
      exposure.inside = true;
      // Same rule as for the normal limit: the period opens at the previous row, or at this one if
      // it is the first.
      exposure.start = i > 0 ? rows[i - 1].hours - run.TIME_OFFSET : hours;
    }
    if (!exposed && exposure.inside) CloseExposure(exposure, hours);
    // A period still open at the last row is closed there, so its hours reach the total and the
    // list.
    if (exposed && i + 1 == rows.size()) CloseExposure(exposure, hours);
  }

  if (!network) {
    WRITE_LINES(unit::kReport, Option6Summary(hoursOfMaximum, maximum, IsSteadyStudy(run)));
    common::WriteRecord(unit::kOption6Table, Option6TableRow(run, cable, maximum, hoursOfMaximum));
    return;
  }
  NetworkStudyCase& record = SolvedCableRecord(run, cable);
  record.TEMPERATURE = maximum;
  record.TIME = hoursOfMaximum;
  // The record shows 0 where there is no emergency temperature, instead of the -10000 that
  // PercentOver would give.
  record.RATIOMAX911TEMP =
      data.emergencyTemperature == 0.0 || IsSteadyStudy(run) ? 0.0 : PercentOver(maximum, data.emergencyTemperature);
  const bool pexal = run.STUDY_KIND == kExposureTrackingLoadType;
  std::string text;
  // A historical-load day names each row by the cable's curve, the recorded
  // load; the curve's second identifier carries the day's peak current.
  const std::string& rowId = pexal ? c.LOAD_CURVE_ID[EntryAt(cable)] : c.CORE_ARGUMENTS.loadId;
  if (pexal && (exposure.aboveNormal > 0.0 || exposure.total > 0.0)) {
    // The hours are cut to whole numbers, not rounded: 3.75 is written as 3.
    text = "," + common::FormatFixed(maximum, 8, 2) + "," + common::FormatText(c.CORE_ARGUMENTS.loadId, 10) + "," +
           common::FormatInteger(static_cast<long long>(exposure.aboveNormal), 2) + "," +
           common::FormatInteger(static_cast<long long>(exposure.total), 2);
  } else if (!pexal && !exposure.values.empty()) {
    // The count written is of values, three for each period, so two periods give 6.
    text = "," + common::FormatFixed(exposure.total, 7, 2) + "," +
           common::FormatInteger(static_cast<long long>(exposure.values.size()), 4);
    for (double value : exposure.values) text += "," + common::FormatFixed(value, 7, 2);
  }
  // Set in network studies only, and also when it is 0; after other histories EXPOSURE_COUNT still
  // returns the earlier figure.
  c.EXPOSURE_COUNT = static_cast<int>(exposure.values.size());
  WRITE_CASE_RESULT_ROW(run.TRACE_FLAGS, record, rowId);
  const bool lastRows = (run.STUDY_CODE == kSteadyStudyCode && run.STUDY_KIND == 1) ||
                        (run.STUDY_CODE >= 1000 && run.STUDY_CODE <= 1002) || pexal;
  if (lastRows) {
    // Set after the case row has been written, so only the cable rows carry this text.
    record.ROW_TEXT = LastTemperaturesText(rows, pexal ? 24 : 25);
    // The day's 24 hours follow its peak temperature.
    if (pexal) record.AMPACITY = maximum;
    WRITE_CABLE_RESULT_ROWS(run.TRACE_FLAGS, record, rowId);
  }
  if (text.empty()) return;
  if (pexal)
    WRITE_PEXAL_EXPOSURE_ROW(run.TRACE_FLAGS, record, rowId, text);
  else
    WRITE_EXPOSURE_REPORT_ROW(run.TRACE_FLAGS, record, text);
}

int EXPOSURE_COUNT(const TransientRun& run) { return run.CASE.EXPOSURE_COUNT; }

}  // namespace engines::lornw
