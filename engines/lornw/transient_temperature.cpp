#include "engines/lornw/transient_temperature.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/common/run_messages.h"
#include "engines/common/work_path.h"
#include "engines/lornw/core_cache.h"
#include "engines/lornw/dot_products.h"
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

constexpr double kLeastBackfillResistivity = 0.0001;
const std::string kStepCurveId = "1         ";

// Everything one call shares between its time points and load entries.
struct CoreCall {
  CoreCall(TransientRun& run, CoreArguments& core, int k, int mode, double scale, const HeatSourcePlacement& heatSource)
      : run(run), core(core), k(k), mode(mode), scale(scale), heatSource(heatSource) {}

  TransientRun& run;
  CoreArguments& core;
  int k;
  int mode;
  double scale;
  HeatSourcePlacement heatSource;
  SoilMedia media;
  std::vector<const StudiedEntry*> studied;  // by entry, taken when first needed
  bool settled = true;  // every time point's passes settled
  TransientCoreCache* cache = nullptr;
  HistoryCaches* histories = nullptr;  // of the call's kind
  size_t kindIndex = 0;
  bool curvesTaken = false;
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
  auto f = [](const char* tag, double v) { return XmlElement(tag, common::FormatFixedTrace(v, 8, 2)); };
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

// The identifier of entry j's curve; null for a zero scale factor, which is
// no load, not a curve to look for.
const std::string* CurveIdOf(const TransientRun& run, int j) {
  const std::string& id = run.LOAD_SCALE_WEIGHT == 0.0 ? kStepCurveId : run.CASE.LOAD_CURVE_ID[EntryAt(j)];
  return run.LOAD_SCALE_WEIGHT != 0.0 && id == kNoLoadId ? nullptr : &id;
}

const LoadCurve* CurveOf(CoreCall& call, int j, const LoadCurveTables& tables) {
  TransientRun& run = call.run;
  const std::string* id = CurveIdOf(run, j);
  if (!id) return nullptr;
  const LoadCurve* curve = tables.Find(*id);
  if (!curve) StopOnMissingCurve(run, j, *id);
  if (run.STUDY_KIND == kExposureTrackingLoadType) call.core.loadId = curve->secondId;
  return curve;
}

// The curve entry j follows, by its place in the tables: -1 for no load, -2
// for one that is missing (which ends the run when the entry's turn comes).
int CurvePlace(const TransientRun& run, int j) {
  const std::string* id = CurveIdOf(run, j);
  if (!id) return -1;
  const LoadCurve* curve = run.LOAD_CURVES.Find(*id);
  return curve ? static_cast<int>(curve - run.LOAD_CURVES.curves.data()) : -2;
}

// The histories of the call's kind, made when the case first asks for them.
void TakeHistories(CoreCall& call) {
  TransientRun& run = call.run;
  const TransientCaseState& c = run.CASE;
  HistoryKind kind;
  for (int j = 1; j <= c.LOAD_ENTRIES; ++j) kind.curves.push_back(CurvePlace(run, j));
  kind.fromFirstDay = call.mode == 1;
  kind.takesInitialScale = call.mode != 1 && (c.INITIAL_SEARCH || c.AFTER_SEARCH);
  std::vector<HistoryCaches>& kinds = call.cache->kinds;
  size_t index = 0;
  while (index < kinds.size() && !(kinds[index].histories.kind == kind)) ++index;
  if (index == kinds.size()) {
    kinds.emplace_back();
    LoadHistories& histories = kinds.back().histories;
    histories.entries.resize(kind.curves.size());
    for (size_t at = 0; at < kind.curves.size(); ++at) histories.entries[at].curve = kind.curves[at];
    histories.kind = std::move(kind);
  }
  call.kindIndex = index;
  call.histories = &kinds[index];
}

// Cable j as the studied cable, kept for the case. Its dielectric rises follow
// the entries' dielectric losses, which a call's first reckoning may clear;
// a ladder listing asked for is shown on every call.
const StudiedEntry& StudiedOf(CoreCall& call, int j) {
  const StudiedEntry*& taken = call.studied[EntryAt(j)];
  if (taken) return *taken;
  TransientRun& run = call.run;
  std::optional<StudiedEntry>& entry = call.cache->studied[EntryAt(j)];
  const bool listed = j == call.k && run.LADDER_PRINT_FLAG == 1;
  if (!entry || listed) {
    entry.emplace();
    entry->cable = READ_SOIL_AND_BACKFILL(run, j, call.heatSource);
    entry->ladder = NETW(run, entry->cable.G, entry->cable.C, listed);
  }
  if (j == call.k)
    CLEAR_UNEVALUATED_DIELECTRIC_LOSSES(run, run.CASE.CORE_OPTION, call.core.scaleFactors, call.core.ratingFlags);
  std::vector<double>& losses = entry->dielectricLosses;
  bool unchanged = losses.size() == run.BASE_CABLES.size();
  for (size_t at = 0; unchanged && at < losses.size(); ++at) unchanged = run.BASE_CABLES[at].dielectricLoss == losses[at];
  if (!unchanged) {
    DIELECTRIC_TEMPERATURE_RISE(run, call.media, entry->cable, run.CASE.CORE_OPTION, call.core.scaleFactors,
                                call.core.ratingFlags, entry->ownDielectric, entry->mutualDielectric);
    entry->mutualDielectric.resize(run.BASE_CABLES.size(), 0.0);
    losses.clear();
    for (const CableBaseRecord& base : run.BASE_CABLES) losses.push_back(base.dielectricLoss);
  }
  taken = &*entry;
  return *entry;
}

double BaseCurrentOf(const CoreCall& call, size_t at) {
  return at < call.core.baseCurrents.size() ? call.core.baseCurrents[at] : 0.0;
}

// Conductor, sheath, armour and external temperatures of cable k after t
// hours, every level of every entry carrying its key's loss, with the XML
// report's lines and the mutual rises of the reported time.
std::array<double, 4> Superpose(CoreCall& call, double t, const TimePointLoads& loads,
                                const std::vector<std::vector<double>>& steps) {
  TransientRun& run = call.run;
  TransientCaseState& c = run.CASE;
  const int studied = call.k;
  const StudiedEntry& own = StudiedOf(call, studied);
  const LoadHistories& histories = call.histories->histories;
  ResponseKernels& kernels = call.cache->kernels;
  const ElapsedOffsets::ByEntry& elapsed = call.histories->offsets.At(kernels, histories, t);
  // The XML report lists the studied cable's own terms level by level.
  const bool xml = run.XML_FLAG == 1 && call.mode == 3;
  call.ladderState = LadderStepState{};
  call.ownExternal = 0.0;
  const int entries = c.LOAD_ENTRIES;
  double sum = 0.0;
  for (int j = 1; j <= entries; ++j) {
    const size_t at = EntryAt(j);
    const EntryHistory& history = histories.entries[at];
    const std::vector<KeyLoad>& keys = loads.keys[at];
    const std::vector<int>& index = elapsed[at];
    const size_t count = index.size();
    double mutual = 0.0;
    if (j != studied && count > 0) {
      mutual = DotGathered(steps[at].data(), kernels.MutualRises(run, studied, j).data(), index.data(), count);
      sum += mutual;
    } else if (j == studied) {
      const std::vector<OwnResponse>* responses = xml ? nullptr : &kernels.OwnResponses(run, studied);
      LadderStepState& inside = call.ladderState;
      EntryLoss previous;
      for (size_t l = 0; l < count; ++l) {
        const HistoryLevel& level = history.levels[l];
        const KeyLoad& key = keys[static_cast<size_t>(level.key)];
        const EntryLoss& loss = key.loss;
        const double step = loss.total - previous.total;
        if (responses) {
          const OwnResponse& response = (*responses)[static_cast<size_t>(index[l])];
          const double conductorStep = loss.conductor - previous.conductor;
          inside.conductor += response.conductor * conductorStep;
          inside.sheath += response.sheath * conductorStep;
          inside.armour += response.armour * conductorStep;
          call.ownExternal += response.external * step;
        } else {
          const double tau = t - level.start;
          const double ts = 3600.0 * tau;
          if (run.XML_FLAG == 1 && run.RESISTANCE_ROWS >= 2)
            XmlStepLines(call, ts, tau, level.hours, key.scaled, BaseCurrentOf(call, at), loss);
          const double alpha = LADDER_STEP_RESPONSE(run, ts, own.ladder, previous.conductor, loss.conductor, inside);
          const CableBaseRecord& base = run.BaseCable(studied);
          std::array<double, 2> pair{};
          ATTAINMENT_FACTOR(run, call.media, ts, base.diameter, base.y, step, loss.total, previous.total, alpha, pair,
                            call.ownExternal, false, call.mode, run.TIME_OFFSET);
        }
        previous = loss;
      }
    }
    sum += own.mutualDielectric[at];
    c.MUTUAL_RISE[at] = mutual;
  }
  const double external = call.ownExternal + own.ownDielectric + sum + run.THETA_AMB_BASE;
  const LadderStepState& inside = call.ladderState;
  c.MUTUAL_RISE[EntryAt(studied)] = inside.conductor + call.ownExternal + own.ownDielectric;
  if (xml) {
    auto f = [](const char* tag, double v) { return XmlElement(tag, common::FormatFixedTrace(v, 8, 2)); };
    WRITE_LINES(unit::kXmlReport,
                {f("THETA_COND", inside.conductor + external), f("THETA_SHEA", inside.sheath + external),
                 f("THETA_JACK", inside.armour + external), f("THETA_EXTER_CONTRIB", sum)});
  }
  return {inside.conductor + external, inside.sheath + external, inside.armour + external, external};
}

// A level key's scaled load.
double KeyScaled(const CoreCall& call, int j, const LevelKey& key) {
  const TransientRun& run = call.run;
  const double value = run.LOAD_CURVES.points[key.point].value;
  // The preload follows the scale being tried while the initial search runs,
  // and the scale it found afterwards.
  if (key.initialScale)
    return run.LOAD_SCALE_WEIGHT == 0.0 ? call.scale * value : run.CASE.INITIAL_SCALE_FACTOR[EntryAt(j)];
  return ScaledValue(call, j, key.point, value);
}

// Every entry's levels before t, each key's load and, at first, its cable's
// target temperature.
void LoadsAt(const CoreCall& call, double t, TimePointLoads& loads) {
  const TransientCaseState& c = call.run.CASE;
  const LoadHistories& histories = call.histories->histories;
  const size_t entries = static_cast<size_t>(c.LOAD_ENTRIES);
  loads.t = t;
  loads.levels.resize(entries);
  loads.keys.resize(entries);
  for (size_t at = 0; at < entries; ++at) {
    const EntryHistory& history = histories.entries[at];
    const size_t count = history.LevelsBefore(t);
    loads.levels[at] = count;
    std::vector<KeyLoad>& keys = loads.keys[at];
    keys.resize(count > 0 ? static_cast<size_t>(history.levels[count - 1].keysSoFar) : 0);
    for (size_t key = 0; key < keys.size(); ++key)
      keys[key] = {KeyScaled(call, static_cast<int>(at) + 1, history.keys[key]), 0.0, c.TARGET_TEMPERATURE[at], {}};
  }
}

// The end of the last time each level key is in force, up to t.
void FindKeyEnds(const LoadHistories& histories, TimePointLoads& loads) {
  for (size_t at = 0; at < loads.keys.size(); ++at)
    for (size_t l = 0; l < loads.levels[at]; ++l) {
      const HistoryLevel& level = histories.entries[at].levels[l];
      KeyLoad& key = loads.keys[at][static_cast<size_t>(level.key)];
      key.end = std::max(key.end, std::min(level.start + level.hours, loads.t));
    }
}

// Whether an entry's losses follow its temperature: a cable with a
// resistance table that carries some load.
bool FollowsTemperature(const TransientRun& run, int j, const std::vector<KeyLoad>& keys) {
  if (run.RESISTANCE_ROWS < 2 || j == run.CASE.HeatSourceEntry()) return false;
  for (const KeyLoad& key : keys)
    if (key.scaled != 0.0) return true;
  return false;
}

// Everything the passes of a time point start from; the same question has
// the same answer.
void QuestionOf(const CoreCall& call, const TimePointLoads& loads, std::vector<double>& question) {
  const TransientRun& run = call.run;
  const TransientCaseState& c = run.CASE;
  question.assign({loads.t, static_cast<double>(call.kindIndex), static_cast<double>(run.LADDER_ITERATION_LIMIT),
                   run.LADDER_TOLERANCE, run.THETA_AMB_BASE, c.HEAT_SOURCE.value,
                   static_cast<double>(c.HEAT_SOURCE.kind), c.HEAT_SOURCE.resistance});
  for (size_t at = 0; at < loads.keys.size(); ++at) {
    question.insert(question.end(), {c.TARGET_TEMPERATURE[at], BaseCurrentOf(call, at),
                                     run.BASE_CABLES[at].dielectricLoss, static_cast<double>(loads.levels[at]),
                                     static_cast<double>(loads.keys[at].size())});
    for (const KeyLoad& key : loads.keys[at]) question.push_back(key.scaled);
  }
}

// Settles the losses of the followed cables' keys, or takes the answer of the
// same question asked before; the answer says whether they settled.
const SolvedTimePoints::Answer& SettleLosses(CoreCall& call, const std::vector<int>& followedEntries,
                                             TimePointLoads& loads) {
  TransientRun& run = call.run;
  TransientCoreCache& cache = *call.cache;
  QuestionOf(call, loads, call.cache->buffers.question);
  if (const SolvedTimePoints::Answer* answer = cache.solved.Find(call.cache->buffers.question)) {
    size_t i = 0;
    for (std::vector<KeyLoad>& keys : loads.keys)
      for (KeyLoad& key : keys) key.loss = answer->losses[i++];
    return *answer;
  }
  HistoryCaches& kind = *call.histories;
  FindKeyEnds(kind.histories, loads);
  // The next time point shares most of these sums; the rest go.
  kind.sums.StartTimePoint();
  std::vector<FollowedTemperature>& followed = call.cache->buffers.followed;
  followed.clear();
  for (const int j : followedEntries) {
    const StudiedEntry& entry = StudiedOf(call, j);
    double base = entry.ownDielectric + run.THETA_AMB_BASE;
    for (size_t at = 0; at < loads.keys.size(); ++at) base += entry.mutualDielectric[at];
    for (size_t key = 0; key < loads.keys[EntryAt(j)].size(); ++key) {
      const double end = loads.keys[EntryAt(j)][key].end;
      TemperatureSum& sum = kind.sums.Of(run, cache.kernels, kind.histories, kind.offsets, j, end);
      followed.push_back({j, static_cast<int>(key), &sum, base});
    }
  }
  kind.sums.DropUnasked();
  SolvedTimePoints::Answer answer;
  answer.settled = RUN_LOSS_PASSES(run, kind.histories, call.core.baseCurrents, followed, loads, cache.passBuffers);
  for (const std::vector<KeyLoad>& keys : loads.keys)
    for (const KeyLoad& key : keys) answer.losses.push_back(key.loss);
  LEVEL_STEPS(kind.histories, loads, answer.steps);
  return cache.solved.Keep(call.cache->buffers.question, std::move(answer));
}

// Conductor, sheath, armour and external temperatures of cable k after t
// hours. The losses of the cables that follow their temperatures are those
// the passes settle on; the others' are taken at their target temperatures.
std::array<double, 4> EvaluateTimePoint(CoreCall& call, double t) {
  TransientRun& run = call.run;
  TransientCaseState& c = run.CASE;
  const int entries = c.LOAD_ENTRIES;
  LoadHistories& histories = call.histories->histories;
  for (int n = 1; n <= entries; ++n) {
    // Every other entry in order, the studied cable last.
    const int j = n == entries ? call.k : (n < call.k ? n : n + 1);
    if (!call.curvesTaken) CurveOf(call, j, run.LOAD_CURVES);
    histories.Cover(run, run.LOAD_CURVES, j, t);
  }
  call.curvesTaken = true;
  histories.NumberKeys();

  TimePointLoads& loads = call.cache->buffers.loads;
  LoadsAt(call, t, loads);
  const size_t studiedLevels = loads.levels[EntryAt(call.k)];
  if (studiedLevels > 0) {
    const EntryHistory& studied = histories.entries[EntryAt(call.k)];
    const LevelKey& key = studied.keys[static_cast<size_t>(studied.levels[studiedLevels - 1].key)];
    c.LOAD_VALUE_AT_TIME = run.LOAD_CURVES.points[key.point].value;
  }
  std::vector<int>& followed = call.cache->buffers.followedEntries;
  followed.clear();
  // A limit of 0 asks for the first pass alone.
  if (run.LADDER_ITERATION_LIMIT > 0)
    for (int j = 1; j <= entries; ++j)
      if (FollowsTemperature(run, j, loads.keys[EntryAt(j)])) followed.push_back(j);
  if (followed.empty()) {
    TAKE_KEY_LOSSES(run, call.core.baseCurrents, loads);
    std::vector<std::vector<double>>& steps = call.cache->buffers.steps;
    LEVEL_STEPS(histories, loads, steps);
    return Superpose(call, t, loads, steps);
  }
  const SolvedTimePoints::Answer& answer = SettleLosses(call, followed, loads);
  if (!answer.settled) call.settled = false;
  return Superpose(call, t, loads, answer.steps);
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

// A walk of the kind's curves with no level taken yet.
LoadHistories EmptyWalk(const HistoryKind& kind) {
  LoadHistories walk;
  walk.kind = kind;
  walk.entries.resize(kind.curves.size());
  for (size_t at = 0; at < kind.curves.size(); ++at) walk.entries[at].curve = kind.curves[at];
  return walk;
}

// The levels the report lists for cable k at the time points start + i * step
// (thousandths of an hour), i < points.
long long ListedLevels(LoadHistories& walk, const LoadCurveTables& tables, int k, long long start, long long step,
                       long long points) {
  if (points <= 0) return 0;
  if (!walk.TryCover(tables, k, static_cast<double>(start + (points - 1) * step) / 1000.0)) return 0;
  const EntryHistory& history = walk.entries[EntryAt(k)];
  long long levels = 0;
  for (long long i = 0; i < points; ++i)
    levels += static_cast<long long>(history.LevelsBefore(static_cast<double>(start + i * step) / 1000.0));
  return levels;
}

}  // namespace

long long XmlReportLevels(const TransientRun& run, const std::vector<int>& cables, double tStart, double tEnd,
                          double tStep) {
  const long long points = TimePointCount(run, tStart, tEnd, tStep);
  if (points <= 0) return 0;
  HistoryKind kind;
  for (int j = 1; j <= run.CASE.LOAD_ENTRIES; ++j) kind.curves.push_back(CurvePlace(run, j));
  const long long start = ThousandthsOfHour(tStart), step = ThousandthsOfHour(tStep);
  long long levels = 0;
  for (int k : cables) {
    if (k < 1 || k > run.CASE.LOAD_ENTRIES) continue;
    // One cable's walk at a time: 200 walks of 100 000 levels would not fit.
    LoadHistories walk = EmptyWalk(kind);
    levels += ListedLevels(walk, run.LOAD_CURVES, k, start, step, points);
  }
  return levels;
}

long long ThousandthsOfHour(double hours) {
  return static_cast<long long>(1000.0 * static_cast<double>(static_cast<float>(hours)));
}

long long TimePointCount(const TransientRun& run, double tStart, double tEnd, double tStep) {
  // A step of -1e16 h has no thousandths a long long holds.
  if (!(tStep > 0.0)) return 0;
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
  CoreCall call(run, core, k, mode, scale, heatSource);
  // The studied cable's data first: the case's first call reads its base data
  // and reports its soil.
  if (!c.CORE_CACHE) READ_SOIL_AND_BACKFILL(run, k, heatSource);
  core.firstCall = 1;
  if (static_cast<int>(run.BASE_CABLES.size()) < c.LOAD_ENTRIES || static_cast<int>(c.MUTUAL_RISE.size()) < c.LOAD_ENTRIES)
    STOP_ON_ENGINE_FAILURE(run, code::kTooManyLoadEntries, " LOAD ENTRIES OF THE CASE WITHOUT BASE DATA");
  call.media = MediaOf(run);
  if (!c.CORE_CACHE)
    c.CORE_CACHE = std::make_shared<TransientCoreCache>(static_cast<int>(run.BASE_CABLES.size()), call.media, heatSource);
  call.cache = c.CORE_CACHE.get();
  call.studied.assign(run.BASE_CABLES.size(), nullptr);
  // The studied cable first: its reckoning clears the dielectric losses of
  // the cables the call does not evaluate.
  StudiedOf(call, k);
  TakeHistories(call);

  // The step is checked before it is converted: -1e16 h has no thousandths a long long holds.
  if (!(tStep > 0.0) || ThousandthsOfHour(tStep) <= 0)
    STOP_ON_ENGINE_FAILURE(run, code::kTimeStepTooSmall, " TIME STEP BELOW 0.001 HOURS");
  const long long start = ThousandthsOfHour(tStart);
  const long long step = ThousandthsOfHour(tStep);
  const long long points = TimePointCount(run, tStart, tEnd, tStep);
  // Checked before this call lists a level, so the report never passes its bound.
  if (run.XML_FLAG == 1 && mode == 3) {
    LoadHistories& walk = call.histories->reportWalk;
    if (walk.entries.empty()) walk = EmptyWalk(call.histories->histories.kind);
    REQUIRE_XML_REPORT_ROOM(run, ListedLevels(walk, run.LOAD_CURVES, k, start, step, points));
  }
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
