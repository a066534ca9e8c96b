#include "engines/lornw/transient_temperature.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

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

// Cable j evaluated as the studied cable: its ladder, distances and
// dielectric rises.
struct StudiedEntry {
  StudiedCable cable;
  ThermalLadder ladder;
  double ownDielectric = 0.0;
  std::vector<double> mutualDielectric;
};

// One load level of an entry's history: a point of its curve switched on
// `start` hours after the history begins. Levels of the same key (the point,
// and whether it is the preload at the initial scale) share one loss.
struct HistoryLevel {
  size_t key = 0;
  double scaled = 0.0;
  double start = 0.0;
  double hours = 0.0;
  double value = 0.0;  // per unit, as the curve gives it
};

// A level key's loss, and the temperature of its cable at the end of the
// last time the level is in force, which the next pass takes it at.
struct LevelLoss {
  double scaled = 0.0;
  double end = 0.0;
  double theta = 0.0;
  EntryLoss loss;
};
using EntryLevels = std::map<size_t, LevelLoss>;

// The conductor temperature of cable `studied` t hours into the history, as a
// sum over the level keys: base + conductor . Wc + total . Wt. A level adds
// its loss from its start and takes it away again at the next level's start.
struct LossSum {
  double base = 0.0;
  std::vector<double> conductor, total;
  double At(const std::vector<double>& Wc, const std::vector<double>& Wt) const {
    double theta = base;
    // A row made before later level keys appeared has no share of them.
    for (size_t i = 0; i < conductor.size() && i < Wc.size(); ++i) theta += conductor[i] * Wc[i] + total[i] * Wt[i];
    return theta;
  }
};

// Everything one call shares between its time points and load entries.
struct CoreCall {
  TransientRun& run;
  CoreArguments& core;
  int k;
  int mode;
  double scale;
  HeatSourcePlacement heatSource;
  SoilMedia media;
  std::vector<std::optional<StudiedEntry>> studied;  // by entry, built when first needed
  bool settled = true;  // every time point's passes settled
  // Where each level key's loss sits in the vectors of the passes, by entry,
  // and the temperature sums already made, by entry and time: a later time
  // point shares the start of its histories with the earlier ones.
  std::vector<std::map<size_t, size_t>> slots;
  size_t slotCount = 0;
  std::map<std::pair<int, double>, LossSum> sums;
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

// The levels of entry j's history switched on before t hours: the days of
// its curve in order, repeated from the second day (from the first in mode 1)
// while the history is shorter than t.
std::vector<HistoryLevel> LoadLevels(CoreCall& call, int j, double t, const LoadCurveTables& tables,
                                     const LoadCurve* curve) {
  TransientRun& run = call.run;
  TransientCaseState& c = run.CASE;
  const size_t at = EntryAt(j);
  std::vector<HistoryLevel> levels;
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
        HistoryLevel level;
        level.key = 2 * point;
        level.scaled = ScaledValue(call, j, point, lp.value);
        // The preload follows the scale being tried while the initial search
        // runs, and the scale it found afterwards.
        if (day == 0 && segmentNumber == 1 && p == 0 && takesInitialScale) {
          level.scaled = searching ? call.scale * lp.value : c.INITIAL_SCALE_FACTOR[at];
          level.key += 1;
        }
        level.start = t - tau;
        level.hours = lp.hours;
        level.value = lp.value;
        levels.push_back(level);
        tau -= lp.hours;
      }
    }
    if (tau > 0.0 && tau >= tauBefore)
      STOP_ON_ENGINE_FAILURE(run, code::kLoadCurveDaysRunOut, " LOAD CURVE " + curve->id + " HAS NO DURATION");
  }
  return levels;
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

const StudiedEntry& StudiedOf(CoreCall& call, int j) {
  std::optional<StudiedEntry>& entry = call.studied[EntryAt(j)];
  if (!entry) {
    TransientRun& run = call.run;
    StudiedEntry e;
    e.cable = READ_SOIL_AND_BACKFILL(run, j, call.heatSource);
    e.ladder = NETW(run, e.cable.G, e.cable.C, j == call.k && run.LADDER_PRINT_FLAG == 1);
    DIELECTRIC_TEMPERATURE_RISE(run, call.media, e.cable, run.CASE.CORE_OPTION, call.core.scaleFactors,
                                call.core.ratingFlags, e.ownDielectric, e.mutualDielectric);
    e.mutualDielectric.resize(run.BASE_CABLES.size(), 0.0);
    entry = std::move(e);
  }
  return *entry;
}

// Conductor, sheath, armour and external temperatures of cable `studied`
// after t hours, every level of every entry carrying its loss of `losses`,
// with the XML report's lines and the mutual rises of the reported time.
std::array<double, 4> Superpose(CoreCall& call, int studied, double t,
                                const std::vector<std::vector<HistoryLevel>>& histories,
                                const std::vector<EntryLevels>& losses) {
  TransientRun& run = call.run;
  TransientCaseState& c = run.CASE;
  const StudiedEntry& own = StudiedOf(call, studied);
  call.ladderState = LadderStepState{};
  call.ownExternal = 0.0;
  const int entries = c.LOAD_ENTRIES;
  double sum = 0.0;
  for (int j = 1; j <= entries; ++j) {
    const size_t at = EntryAt(j);
    const std::vector<HistoryLevel>& levels = histories[at];
    const double baseCurrent = at < call.core.baseCurrents.size() ? call.core.baseCurrents[at] : 0.0;
    // A step switches off exactly the loss that its predecessor switched on.
    EntryLoss previous;
    double mutual = 0.0;
    for (const HistoryLevel& level : levels) {
      if (level.start >= t) break;
      const double tau = t - level.start;
      const double ts = 3600.0 * tau;
      const EntryLoss& loss = losses[at].at(level.key).loss;
      const double step = loss.total - previous.total;
      if (j != studied) {
        EXTERNAL_TEMPERATURE_RISE(run, call.media, ts, step, own.cable.d2[at], own.cable.imageD2[at], studied, j,
                                  mutual);
      } else {
        if (run.XML_FLAG == 1 && call.mode == 3 && run.RESISTANCE_ROWS >= 2)
          XmlStepLines(call, ts, tau, level.hours, level.scaled, baseCurrent, loss);
        const double alpha =
            LADDER_STEP_RESPONSE(run, ts, own.ladder, previous.conductor, loss.conductor, call.ladderState);
        const CableBaseRecord& base = run.BaseCable(studied);
        std::array<double, 2> pair{};
        ATTAINMENT_FACTOR(run, call.media, ts, base.diameter, base.y, step, loss.total, previous.total, alpha, pair,
                          call.ownExternal, false, call.mode, run.TIME_OFFSET);
      }
      previous = loss;
    }
    if (j != studied) sum += mutual;
    sum += own.mutualDielectric[at];
    c.MUTUAL_RISE[at] = j == studied ? 0.0 : mutual;
  }
  const double external = call.ownExternal + own.ownDielectric + sum + run.THETA_AMB_BASE;
  const LadderStepState& inside = call.ladderState;
  c.MUTUAL_RISE[EntryAt(studied)] = inside.conductor + call.ownExternal + own.ownDielectric;
  if (run.XML_FLAG == 1 && call.mode == 3) {
    auto f = [](const char* tag, double v) { return XmlElement(tag, FormatFixed(v, 8, 2)); };
    WRITE_LINES(unit::kXmlReport,
                {f("THETA_COND", inside.conductor + external), f("THETA_SHEA", inside.sheath + external),
                 f("THETA_JACK", inside.armour + external), f("THETA_EXTER_CONTRIB", sum)});
  }
  return {inside.conductor + external, inside.sheath + external, inside.armour + external, external};
}

UnitRise UnitRiseAt(CoreCall& call, int studied, int j, double ts) {
  const StudiedEntry& own = *call.studied[EntryAt(studied)];
  TransientRun& run = call.run;
  UnitRiseTable& table = run.CASE.UNIT_RISES;
  const size_t entries = run.BASE_CABLES.size();
  if (table.size() < entries) table.resize(entries);
  if (table[EntryAt(studied)].size() < entries) table[EntryAt(studied)].resize(entries);
  auto& known = table[EntryAt(studied)][EntryAt(j)];
  if (const auto found = known.find(ts); found != known.end()) return found->second;
  UnitRise rise;
  if (j != studied) {
    EXTERNAL_TEMPERATURE_RISE(run, call.media, ts, 1.0, own.cable.d2[EntryAt(j)], own.cable.imageD2[EntryAt(j)],
                              studied, j, rise.totalLoss);
  } else {
    LadderStepState ladder;
    const double alpha = LADDER_STEP_RESPONSE(run, ts, own.ladder, 0.0, 1.0, ladder);
    rise.conductorLoss = ladder.conductor;
    const CableBaseRecord& base = run.BaseCable(studied);
    std::array<double, 2> pair{};
    ATTAINMENT_FACTOR(run, call.media, ts, base.diameter, base.y, 1.0, 1.0, 0.0, alpha, pair, rise.totalLoss, false,
                      0, run.TIME_OFFSET);
  }
  known.emplace(ts, rise);
  return rise;
}

const LossSum& SumOf(CoreCall& call, int studied, double t, const std::vector<std::vector<HistoryLevel>>& histories) {
  if (const auto found = call.sums.find({studied, t}); found != call.sums.end()) return found->second;
  const StudiedEntry& own = StudiedOf(call, studied);
  LossSum row;
  row.conductor.assign(call.slotCount, 0.0);
  row.total.assign(call.slotCount, 0.0);
  row.base = own.ownDielectric + call.run.THETA_AMB_BASE;
  for (size_t at = 0; at < histories.size(); ++at) {
    row.base += own.mutualDielectric[at];
    const int j = static_cast<int>(at) + 1;
    const std::vector<HistoryLevel>& levels = histories[at];
    const std::map<size_t, size_t>& slots = call.slots[at];
    size_t count = 0;
    while (count < levels.size() && levels[count].start < t) ++count;
    // Each level's rise until t, less what the next level's start takes away.
    UnitRise next;
    for (size_t i = count; i-- > 0;) {
      const UnitRise on = UnitRiseAt(call, studied, j, 3600.0 * (t - levels[i].start));
      const size_t slot = slots.at(levels[i].key);
      row.conductor[slot] += on.conductorLoss - next.conductorLoss;
      row.total[slot] += on.totalLoss - next.totalLoss;
      next = on;
    }
  }
  return call.sums.emplace(std::make_pair(studied, t), std::move(row)).first->second;
}

// Every level's loss at the temperature its level key holds.
void TakeLosses(CoreCall& call, std::vector<EntryLevels>& losses, std::vector<double>& Wc, std::vector<double>& Wt) {
  Wc.assign(call.slotCount, 0.0);
  Wt.assign(call.slotCount, 0.0);
  for (size_t at = 0; at < losses.size(); ++at) {
    const double baseCurrent = at < call.core.baseCurrents.size() ? call.core.baseCurrents[at] : 0.0;
    for (auto& [key, level] : losses[at]) {
      level.loss = ENTRY_LOSS(call.run, static_cast<int>(at) + 1, level.scaled, baseCurrent, level.theta);
      const size_t slot = call.slots[at].at(key);
      Wc[slot] = level.loss.conductor;
      Wt[slot] = level.loss.total;
    }
  }
}

// Whether an entry's losses follow its temperature: a cable with a
// resistance table that carries some load.
bool FollowsTemperature(const TransientRun& run, int j, const EntryLevels& levels) {
  if (run.RESISTANCE_ROWS < 2 || j == run.CASE.HeatSourceEntry()) return false;
  for (const auto& [key, level] : levels)
    if (level.scaled != 0.0) return true;
  return false;
}

// Conductor, sheath, armour and external temperatures of cable k after t
// hours. The first pass takes every loss at its cable's target temperature;
// each later pass takes each level's loss at its cable's temperature, from the
// pass before, at the end of the last time the level is in force, until no
// such temperature moves by more than the tolerance or the passes run out.
std::array<double, 4> EvaluateTimePoint(CoreCall& call, double t) {
  TransientRun& run = call.run;
  TransientCaseState& c = run.CASE;
  const int entries = c.LOAD_ENTRIES;
  std::vector<std::vector<HistoryLevel>> histories(static_cast<size_t>(entries));
  std::vector<EntryLevels> losses(static_cast<size_t>(entries));
  for (int n = 1; n <= entries; ++n) {
    // Every other entry in order, the studied cable last.
    const int j = n == entries ? call.k : (n < call.k ? n : n + 1);
    const size_t at = EntryAt(j);
    histories[at] = LoadLevels(call, j, t, run.LOAD_CURVES, CurveOf(call, j, run.LOAD_CURVES));
    for (const HistoryLevel& level : histories[at]) {
      LevelLoss& entry = losses[at][level.key];
      entry.scaled = level.scaled;
      entry.end = std::max(entry.end, std::min(level.start + level.hours, t));
      entry.theta = c.TARGET_TEMPERATURE[at];
    }
  }
  if (!histories[EntryAt(call.k)].empty()) c.LOAD_VALUE_AT_TIME = histories[EntryAt(call.k)].back().value;

  call.slots.resize(losses.size());
  for (size_t at = 0; at < losses.size(); ++at)
    for (const auto& [key, level] : losses[at])
      if (call.slots[at].emplace(key, call.slotCount).second) ++call.slotCount;
  std::vector<double> Wc, Wt;
  TakeLosses(call, losses, Wc, Wt);
  // The temperatures the passes follow, each a fixed sum over the losses.
  struct Followed {
    LevelLoss* level;
    const LossSum& row;
  };
  std::vector<Followed> followed;
  // A limit of 0 asks for the first pass alone.
  std::vector<std::pair<int, LevelLoss*>> toFollow;
  if (run.LADDER_ITERATION_LIMIT > 0)
    for (int j = 1; j <= entries; ++j)
      if (FollowsTemperature(run, j, losses[EntryAt(j)]))
        for (auto& [key, level] : losses[EntryAt(j)]) toFollow.emplace_back(j, &level);
  // Only the sums this time point needs are kept: the next one shares most of
  // them, and the memory stays that of one time point.
  std::set<std::pair<int, double>> needed;
  for (const auto& [j, level] : toFollow) needed.emplace(j, level->end);
  std::erase_if(call.sums, [&needed](const auto& sum) { return !needed.contains(sum.first); });
  for (const auto& [j, level] : toFollow) followed.push_back({level, SumOf(call, j, level->end, histories)});
  bool settled = followed.empty();
  std::vector<double> twoBefore;
  for (int pass = 1; !settled && pass <= run.LADDER_ITERATION_LIMIT; ++pass) {
    double largestMove = 0.0;
    std::vector<double> next, before;
    for (const Followed& f : followed) next.push_back(f.row.At(Wc, Wt));
    for (size_t i = 0; i < followed.size(); ++i) {
      before.push_back(followed[i].level->theta);
      largestMove = std::max(largestMove, std::fabs(next[i] - followed[i].level->theta));
      followed[i].level->theta = next[i];
    }
    TakeLosses(call, losses, Wc, Wt);
    settled = largestMove <= run.LADDER_TOLERANCE;
    // Temperatures back at exactly those of two passes before swing between
    // two states for good: the passes left cannot settle them.
    if (!settled && next == twoBefore) break;
    twoBefore = std::move(before);
  }
  if (!settled) call.settled = false;
  return Superpose(call, call.k, t, histories, losses);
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
  CoreCall call{run, core, k, mode, scale, heatSource, {}, {}, true, {}, 0, {}, {}, 0.0};
  // The studied cable's data first: the first call reads the base data.
  READ_SOIL_AND_BACKFILL(run, k, heatSource);
  core.firstCall = 1;
  if (static_cast<int>(run.BASE_CABLES.size()) < c.LOAD_ENTRIES || static_cast<int>(c.MUTUAL_RISE.size()) < c.LOAD_ENTRIES)
    STOP_ON_ENGINE_FAILURE(run, code::kTooManyLoadEntries, " LOAD ENTRIES OF THE CASE WITHOUT BASE DATA");
  call.media = MediaOf(run);
  call.studied.resize(run.BASE_CABLES.size());
  StudiedOf(call, k);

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
  c.CORE_SETTLED = call.settled;
}

}  // namespace engines::lornw
