#include "engines/lornw/load_scale_searches.h"

#include <cmath>
#include <vector>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/lornw/file_set.h"
#include "engines/lornw/network_rows.h"
#include "engines/lornw/run_failures.h"
#include "engines/lornw/temperature_rows.h"
#include "engines/lornw/transient_temperature.h"

namespace engines::lornw {

namespace {

using common::FreeFormRecord;

constexpr int kMaxIntervals = 1000;
constexpr double kScaleSlack = 0.00001;

bool IsFixed(const TransientRun& run, int cable) {
  const std::vector<int>& flags = run.CASE.CORE_ARGUMENTS.ratingFlags;
  return EntryAt(cable) < flags.size() && flags[EntryAt(cable)] == 0;
}

double Evaluate(TransientRun& run, double scale, int component, double time, int cable) {
  std::array<double, 4> result{};
  TRANSIENT_TEMPERATURE_RISE(run, scale, result, run.CASE.CORE_ARGUMENTS, cable, time, time, 1.0);
  return result[static_cast<size_t>(component - 1)];
}

// The history of the component from start to end by interval, through "PRTF.DAT".
std::vector<TemperatureRow> History(TransientRun& run, double scale, int component, double start, double end,
                                    double interval, int cable) {
  common::RewindChannel(unit::kTemperatureRows);
  std::array<double, 4> unused{};
  TRANSIENT_TEMPERATURE_RISE(run, scale, unused, run.CASE.CORE_ARGUMENTS, cable, start, end, interval);
  std::vector<TemperatureRow> rows = READ_TEMPERATURE_ROWS(component);
  if (rows.size() > static_cast<size_t>(kMaxIntervals + 1))
    STOP_ON_ENGINE_FAILURE(run, code::kTooManyHistoryRows, " TEMPERATURE HISTORY LONGER THAN 1000 ROWS");
  return rows;
}

// The first time at which two consecutive rows enclose the target, both ends included.
bool CrossingTime(const std::vector<TemperatureRow>& rows, double target, double& time) {
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    const double a = rows[i].temperature, b = rows[i + 1].temperature;
    if (!((a <= target && target <= b) || (b <= target && target <= a))) continue;
    time = a == b ? rows[i].hours
                  : rows[i].hours + (target - a) * (rows[i + 1].hours - rows[i].hours) / (b - a);
    return true;
  }
  return false;
}

double CurrentOf(const TransientRun& run, double scale, int cable) {
  const TransientCaseState& c = run.CASE;
  const double factor = IsFixed(run, cable) ? c.SCALE_AS_READ[EntryAt(cable)] : scale;
  return factor * c.CORE_ARGUMENTS.baseCurrents[EntryAt(cable)];
}

void WriteSolvedRows(TransientRun& run, int cable, double scale, double current, double time) {
  const TransientCaseState& c = run.CASE;
  const CaseCable& data = c.CABLES[EntryAt(cable)];
  NetworkStudyCase& record = run.NETWORK_CASE;
  record = NetworkCaseRecord(run, status_text::kSolved);
  record.CABINDEX = data.code;
  record.PHASEID = common::FormatText(data.phase, 3);
  record.CIRCUITNO_ICCT = data.circuit;
  record.CAB911TEMP = data.emergencyTemperature;
  record.SCALEFACT = scale;
  record.AMPACITY = current;
  record.TIME = time;
  WRITE_CASE_RESULT_ROW(run.TRACE_FLAGS, record, c.CORE_ARGUMENTS.loadId);
  WRITE_CABLE_RESULT_ROWS(run.TRACE_FLAGS, record, c.CORE_ARGUMENTS.loadId);
}

}  // namespace

int SEARCH_TARGET_TEMPERATURE(TransientRun& run, double& scale, double initialScale, int component, double time,
                              double target, int maxIterations, double tolerance, double firstStep, int cable,
                              double& attained) {
  TransientCaseState& c = run.CASE;
  const bool fixed = IsFixed(run, cable);
  const bool reporting = c.FIXED_CABLES_PRESENT && c.REPORTING_PASS;
  int counter = 0;
  if (reporting) {
    scale = c.SAVED_SCALE[EntryAt(cable)];
    counter = 1;
  } else {
    scale = fixed && c.FIXED_CABLES_PRESENT ? c.SCALE_AS_READ[EntryAt(cable)] : initialScale;
  }
  attained = Evaluate(run, scale, component, time, cable);
  double lastScale = scale, lastTemperature = attained;
  while (counter <= maxIterations) {
    if (counter > 0) {
      if (fixed) return search_status::kConverged;
      if (std::fabs(attained - target) < tolerance) {
        c.SAVED_SCALE[EntryAt(cable)] = scale;
        return search_status::kConverged;
      }
    }
    if (reporting && fixed) return search_status::kConverged;
    const double previousScale = lastScale;
    double previousTemperature = lastTemperature;
    lastScale = scale;
    lastTemperature = attained;
    double next;
    if (counter == 0) {
      next = attained <= target ? scale + firstStep : (scale - firstStep < 0.0 ? 0.1 : scale - firstStep);
    } else {
      if (previousTemperature == attained) previousTemperature += 0.1;
      // The signed difference of the scales: a step that overshot comes back.
      next = scale + (target - attained) * (previousScale - scale) / (previousTemperature - attained);
      if (next < 0.0) next = 0.01;
    }
    scale = fixed && c.FIXED_CABLES_PRESENT ? c.SCALE_AS_READ[EntryAt(cable)] : next;
    ++counter;
    attained = Evaluate(run, scale, component, time, cable);
  }
  return search_status::kIterationLimit;
}

int SEARCH_TIME_TO_TEMPERATURE(TransientRun& run, double& scale, int component, double& timeFound, double target,
                               double start, double end, double& interval, double lastScale, double scaleStep,
                               int cable) {
  if ((end - start) / interval > kMaxIntervals) interval = (end - start) / kMaxIntervals;
  const bool single = scale == lastScale;
  int status = search_status::kConverged;
  do {
    const std::vector<TemperatureRow> rows = History(run, scale, component, start, end, interval, cable);
    if (rows.size() < 2) return search_status::kTooFewRows;
    double time = 0.0;
    const bool found = CrossingTime(rows, target, time);
    if (single) {
      if (!found) return search_status::kNoCrossing;
      timeFound = time;
      return search_status::kConverged;
    }
    status = found ? search_status::kConverged : search_status::kNoCrossing;
    const double current = CurrentOf(run, scale, cable);
    const double hours = time - run.TIME_OFFSET;
    if (run.NETWORK_LEVEL >= 3) {
      if (found) WriteSolvedRows(run, cable, scale, current, hours);
    } else if (found) {
      common::WriteRecord(unit::kReport, FreeFormRecord().Add(scale).Add(current).Add(hours).Str());
      if (run.BATCH)
        common::WriteRecord(unit::kResults,
                            FreeFormRecord().Add(scale).Add(",").Add(current).Add(",").Add(hours).Add(",*,*").Str());
    } else {
      common::WriteRecord(unit::kReport, FreeFormRecord().Add(scale).Add(" no solution").Str());
    }
    if (scaleStep <= 0.0) break;
    scale += scaleStep;
  } while (scale <= lastScale + kScaleSlack);
  return status;
}

}  // namespace engines::lornw
