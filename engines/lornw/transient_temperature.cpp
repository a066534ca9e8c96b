#include "engines/lornw/transient_temperature.h"

#include <algorithm>
#include <cmath>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/common/run_messages.h"
#include "engines/common/work_path.h"
#include "engines/lornw/external_response.h"
#include "engines/lornw/file_set.h"
#include "engines/lornw/load_curves.h"
#include "engines/lornw/report_records.h"
#include "engines/lornw/run_failures.h"
#include "engines/lornw/step_losses.h"
#include "engines/lornw/temperature_rows.h"
#include "engines/lornw/thermal_ladder.h"
#include "engines/lornw/xml_report.h"

namespace engines::lornw {

namespace {

using common::FormatExponent;
using common::FormatFixed;

constexpr double kLeastBackfillResistivity = 0.0001;
const std::string kStepCurveId = "1         ";
const std::string kNoLoadId = "ZERO      ";

// Everything one call shares between its time points and load entries.
struct CoreCall {
  TransientRun& run;
  CoreArguments& core;
  int k;
  int mode;
  double scale;
  StudiedCable cable;
  ThermalLadder ladder;
  SoilMedia media;
  double ownDielectric = 0.0;
  std::vector<double> mutualDielectric;
  double previousSum = 0.0;  // S of the previous time point
  // Accumulators of the time point.
  LadderStepState ladderState;
  double ownExternal = 0.0;
};

[[noreturn]] void StopOnMissingCurve(TransientRun& run, int j, const std::string& id) {
  const bool stepCurve = run.LOAD_SCALE_WEIGHT == 0.0;
  const int failure = stepCurve ? code::kStepLoadCurveMissing : code::kLoadCurveMissing;
  if (run.BATCH) {
    const std::string detail =
        stepCurve || run.NETWORK_LEVEL >= 3 ? std::string() : common::FreeFormRecord().Add(j).Add(id).Str();
    FAIL_BATCH_RUN(run, failure, false, detail);
  }
  if (stepCurve)
    common::WriteConsoleLine(" Cannot find Step load lasting 2000Hrs Id = " + id);
  else
    common::WriteConsoleLine(" Cannot find load assigned to cable No. " + std::to_string(j) + " Load ID= " + id);
  EXIT_WITH_CODE(failure);
}

double ScaledValue(const CoreCall& call, int j, size_t point, double value) {
  const TransientCaseState& c = call.run.CASE;
  if (c.CORE_OPTION == 0) return value * call.scale;
  const size_t at = EntryAt(j);
  if (point == 0) return value * c.SCALE_AS_READ[at] * c.INITIAL_SCALE_FACTOR[at];
  switch (c.CORE_OPTION) {
    case 2:
    case 3:
    case 6:
      return value * (c.CHANGE_FLAG == 1 ? c.NEW_SCALE[at] : c.SCALE_AS_READ[at]);
    default:
      if (at < call.core.scaleFactors.size() && call.core.scaleFactors[at] == kFixedCableMark)
        return value * c.SCALE_AS_READ[at];
      if (c.FIXED_CABLES_PRESENT && c.REPORTING_PASS && at < call.core.ratingFlags.size() &&
          call.core.ratingFlags[at] == 0)
        return value * c.SAVED_SCALE[at];
      return value * call.scale;
  }
}

void XmlStepLines(CoreCall& call, double ts, double tau, double duration, double scaled, double baseCurrent,
                  const EntryLoss& loss) {
  TransientRun& run = call.run;
  const double tx = ts / 3600.0 - run.TIME_OFFSET;
  const double after = tau - duration;
  auto f = [](const char* tag, double v) { return XmlElement(tag, FormatFixed(v, 8, 2)); };
  auto e = [](const char* tag, double v) { return XmlElement(tag, FormatExponent(v, 12, 4)); };
  const ReportLines values = {f("CURRENT_COND", scaled * baseCurrent), e("AC_RES_COND", loss.resistance),
                              e("SCREEN_LOSS_FACTOR", loss.lambda1), e("ARMOUR_LOSS_FACTOR", loss.lambda2),
                              f("CABLE_JOULE_LOSS", loss.total)};
  ReportLines lines;
  if (tx == 0.0) {
    lines = {"", f("TIME_STEP", tx)};
    lines.insert(lines.end(), values.begin(), values.end());
  } else if (tx < 0.0 && after > 0.0) {
    lines = values;
  } else if (tx > 0.0) {
    lines = {""};
    if (run.CASE.CORE_OPTION == 6)
      lines.push_back(f("TIME_STEP", tx));
    else
      lines.push_back(XmlElement("ITER_NUM", common::FormatInteger(++run.CASE.XML_ITERATION, 4)));
  }
  WRITE_LINES(unit::kXmlReport, lines);
}

// The response at cable k after t hours to the load history of entry j.
void AddEntryHistory(CoreCall& call, int j, double t, const LoadCurveTables& tables, const LoadCurve* curve) {
  TransientRun& run = call.run;
  TransientCaseState& c = run.CASE;
  const size_t at = EntryAt(j);
  const double baseCurrent = at < call.core.baseCurrents.size() ? call.core.baseCurrents[at] : 0.0;
  std::array<double, 2> estimate = {c.TARGET_TEMPERATURE[at], c.TARGET_TEMPERATURE[at]};
  std::array<double, 2> rest = {0.0, 0.0};
  double mutual = 0.0;
  // A step switches off exactly the loss that its predecessor switched on.
  EntryLoss previous;
  double tau = t;
  const bool takesInitialScale = call.mode != 1 && (c.INITIAL_SEARCH || c.AFTER_SEARCH);
  const bool searching = run.LOAD_SCALE_WEIGHT == 0.0;

  for (int pass = 0; tau > 0.0 && curve; ++pass) {
    const int firstDay = pass == 0 || call.mode == 1 ? 0 : 1;
    if (firstDay >= curve->days)
      STOP_ON_ENGINE_FAILURE(run, code::kLoadCurveDaysRunOut,
                             " LOAD CURVE " + curve->id + " HAS NO DAY AFTER ITS PRELOAD DAY");
    const double tauBefore = tau;
    for (int day = firstDay; day < curve->days && tau > 0.0; ++day) {
      const int segmentNumber = tables.days[static_cast<size_t>(curve->firstDay + day)];
      const LoadSegment& segment = tables.segments[static_cast<size_t>(curve->firstSegment + segmentNumber - 1)];
      for (int p = 0; p < segment.points && tau > 0.0; ++p) {
        const size_t point = static_cast<size_t>(segment.firstPoint + p);
        const LoadPoint& lp = tables.points[point];
        double scaled = ScaledValue(call, j, point, lp.value);
        // The preload follows the scale being tried while the initial search
        // runs, and the scale it found afterwards.
        if (day == 0 && segmentNumber == 1 && p == 0 && takesInitialScale)
          scaled = searching ? call.scale * lp.value : c.INITIAL_SCALE_FACTOR[at];
        const double ts = 3600.0 * tau;
        c.LOAD_VALUE_AT_TIME = lp.value;
        const EntryLoss loss = ENTRY_LOSS(run, j, scaled, baseCurrent, estimate[1] + rest[1]);
        const double step = loss.total - previous.total;
        if (j != call.k) {
          EXTERNAL_TEMPERATURE_RISE(run, call.media, ts, step, call.cable.d2[at], call.cable.imageD2[at], call.k, j,
                                    mutual);
        } else {
          if (run.XML_FLAG == 1 && call.mode == 3 && run.RESISTANCE_ROWS >= 2)
            XmlStepLines(call, ts, tau, lp.hours, scaled, baseCurrent, loss);
          const double alpha = LADDER_STEP_RESPONSE(run, ts, call.ladder, previous.conductor, loss.conductor,
                                                    call.ladderState);
          estimate = call.ladderState.current;
          const CableBaseRecord& own = run.BaseCable(call.k);
          std::array<double, 2> pair{};
          ATTAINMENT_FACTOR(run, call.media, ts, own.diameter, own.y, step, loss.total, previous.total, alpha, pair,
                            call.ownExternal, false, call.mode, run.TIME_OFFSET);
          for (size_t i = 0; i < 2; ++i)
            rest[i] = call.ownDielectric + pair[i] + call.previousSum + run.THETA_AMB_BASE;
        }
        tau -= lp.hours;
        previous = loss;
      }
    }
    if (tau > 0.0 && tau >= tauBefore)
      STOP_ON_ENGINE_FAILURE(run, code::kLoadCurveDaysRunOut, " LOAD CURVE " + curve->id + " HAS NO DURATION");
  }
  c.MUTUAL_RISE[at] = mutual;
}

const LoadCurve* CurveOf(CoreCall& call, int j, const LoadCurveTables& tables) {
  TransientRun& run = call.run;
  const std::string& id = run.LOAD_SCALE_WEIGHT == 0.0 ? kStepCurveId : run.CASE.LOAD_CURVE_ID[EntryAt(j)];
  // A zero scale factor is no load, not a curve to look for.
  if (run.LOAD_SCALE_WEIGHT != 0.0 && id == kNoLoadId) return nullptr;
  const LoadCurve* curve = tables.Find(id);
  if (!curve) StopOnMissingCurve(run, j, id);
  if (run.STUDY_KIND == kExposureTrackingLoadType) call.core.loadId = curve->secondId;
  return curve;
}

// Conductor, sheath, armour and external temperatures of cable k after t hours.
std::array<double, 4> EvaluateTimePoint(CoreCall& call, double t) {
  TransientRun& run = call.run;
  TransientCaseState& c = run.CASE;
  call.ladderState = LadderStepState{};
  call.ownExternal = 0.0;
  const int entries = c.LOAD_ENTRIES;
  for (int n = 1; n <= entries; ++n) {
    // Every other entry in order, the studied cable last.
    const int j = n == entries ? call.k : (n < call.k ? n : n + 1);
    AddEntryHistory(call, j, t, run.LOAD_CURVES, CurveOf(call, j, run.LOAD_CURVES));
  }
  double sum = 0.0;
  for (int j = 1; j <= entries; ++j) sum += c.MUTUAL_RISE[EntryAt(j)] + call.mutualDielectric[EntryAt(j)];
  const double external = call.ownExternal + call.ownDielectric + sum + run.THETA_AMB_BASE;
  const LadderStepState& inside = call.ladderState;
  c.MUTUAL_RISE[EntryAt(call.k)] = inside.conductor + call.ownExternal + call.ownDielectric;
  call.previousSum = sum;
  if (run.XML_FLAG == 1 && call.mode == 3) {
    auto f = [](const char* tag, double v) { return XmlElement(tag, FormatFixed(v, 8, 2)); };
    WRITE_LINES(unit::kXmlReport, {f("THETA_COND", inside.conductor + external), f("THETA_SHEA", inside.sheath + external),
                                   f("THETA_JACK", inside.armour + external), f("THETA_EXTER_CONTRIB", sum)});
  }
  return {inside.conductor + external, inside.sheath + external, inside.armour + external, external};
}

SoilMedia MediaOf(const TransientRun& run) {
  SoilMedia media;
  // The steady-state engine writes the soil's resistivity as the backfill's
  // when there is none: only a backfill of some size is one.
  const bool backfill = run.BACKFILL_PRESENT && run.RO_BACK >= kLeastBackfillResistivity;
  media.rho1 = backfill ? run.RO_BACK : run.RO_SOIL;
  media.rho2 = backfill ? run.RO_SOIL : 0.0;
  media.backfillDepth = run.DEPTHCENTR_BACK;
  media.backfillSize = run.GEOM_FACT_BACK;
  media.diffusivity1 = run.DIFFUSIVITY_SOIL;
  media.diffusivity2 = run.DIFFUSIVITY_BACK;
  return media;
}

}  // namespace

long long ThousandthsOfHour(double hours) {
  return static_cast<long long>(1000.0 * static_cast<double>(static_cast<float>(hours)));
}

long long TimePointCount(const TransientRun& run, double tStart, double tEnd, double tStep) {
  const long long start = ThousandthsOfHour(tStart), step = ThousandthsOfHour(tStep);
  if (step <= 0) return 0;
  long long end = ThousandthsOfHour(tEnd);
  if (run.LOAD_SCALE_WEIGHT > 0.0 && ThousandthsOfHour(run.CASE.OPTION6_END) > 0) end = ThousandthsOfHour(run.CASE.OPTION6_END);
  return std::max((end - start + step) / step, 0LL);
}

void TRANSIENT_TEMPERATURE_RISE(TransientRun& run, double scale, std::array<double, 4>& result, CoreArguments& core,
                                int k, double tStart, double tEnd, double tStep) {
  TransientCaseState& c = run.CASE;
  if (!common::IsChannelOpen(unit::kLoadCurves))
    common::OpenChannel(unit::kLoadCurves, common::BUILD_WORK_PATH(kLoadCurveFile), common::OpenStatus::Created);
  int mode = core.offsetFlag == 2 ? 1 : core.offsetFlag;
  c.CHANGE_FLAG = 0;
  FIND_LOAD_CURVE(run, run.LOAD_CURVES, core.firstCall, mode);
  if (core.firstCall == 1 && mode != 1) mode = 3;

  const HeatSourcePlacement heatSource{c.HeatSourceEntry(), c.HEAT_SOURCE.x, c.HEAT_SOURCE.y,
                                       c.HEAT_SOURCE.diameter};
  CoreCall call{run, core, k, mode, scale, READ_SOIL_AND_BACKFILL(run, k, heatSource), {}, {}, 0.0, {}, 0.0, {}, 0.0};
  core.firstCall = 1;
  if (static_cast<int>(run.BASE_CABLES.size()) < c.LOAD_ENTRIES || static_cast<int>(c.MUTUAL_RISE.size()) < c.LOAD_ENTRIES)
    STOP_ON_ENGINE_FAILURE(run, code::kTooManyLoadEntries, " LOAD ENTRIES OF THE CASE WITHOUT BASE DATA");
  call.ladder = NETW(run, call.cable.G, call.cable.C, run.LADDER_PRINT_FLAG == 1);
  call.media = MediaOf(run);
  DIELECTRIC_TEMPERATURE_RISE(run, call.media, call.cable, c.CORE_OPTION, core.scaleFactors, core.ratingFlags,
                              call.ownDielectric, call.mutualDielectric);
  call.mutualDielectric.resize(run.BASE_CABLES.size(), 0.0);

  const long long start = ThousandthsOfHour(tStart);
  const long long step = ThousandthsOfHour(tStep);
  if (step <= 0) STOP_ON_ENGINE_FAILURE(run, code::kTimeStepTooSmall, " TIME STEP BELOW 0.001 HOURS");
  const long long points = TimePointCount(run, tStart, tEnd, tStep);
  const long long changeAt = ThousandthsOfHour(tEnd) + step;
  for (long long i = 0; i < points; ++i) {
    const long long now = start + i * step;
    if (c.OPTION6_END > 0.0 && run.LOAD_SCALE_WEIGHT > 0.0 && now == changeAt) c.CHANGE_FLAG = 1;
    const double t = static_cast<double>(now) / 1000.0;
    const std::array<double, 4> temperatures = EvaluateTimePoint(call, t);
    if (core.toFile == 1)
      WRITE_TEMPERATURE_ROW(t, temperatures);
    else
      result = temperatures;
  }
}

}  // namespace engines::lornw
