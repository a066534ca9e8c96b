/*
 * Turns load curves into step-by-step load histories, one per entry, and lengthens them on demand.
 * Cover and TryCover share one walk, which reads days, then segments, then points, and hands each
 * point to AddLevel; the walk's place is kept in the history, so a later call with a larger time
 * goes on from there. NumberKeys must follow the walk before slots are read, since new keys and
 * levels hold slot -1 until then. LevelsBefore then picks the levels that act at a time.
 */
#include "engines/lornw/load_history.h"

#include <algorithm>
#include <string>

#include "engines/lornw/run_failures.h"

namespace engines::lornw {

namespace {

// Ten years of hourly steps: a curve whose segments are so short that covering
// the run takes more steps than this would run for hours and fill the memory.
constexpr size_t kMostHistoryLevels = 100000;

}  // namespace

// The binary search needs values that do not fall along the list, so it tests reachedStart, the
// running latest start, instead of start. Starts of 0, 5 and 3 give 0, 5 and 5: for t = 4 the
// count is 1, as the scan stops at the first level at or past t.
size_t EntryHistory::LevelsBefore(double t) const {
  const auto end = std::partition_point(levels.begin(), levels.end(),
                                        [t](const HistoryLevel& level) { return level.reachedStart < t; });
  return static_cast<size_t>(end - levels.begin());
}

void LoadHistories::AddLevel(EntryHistory& history, const LoadPoint& point, size_t pointIndex, bool initialScale) {
  HistoryLevel level;
  level.start = history.covered;
  level.hours = point.hours;
  // An existing key is left as it is; a new one gets the next index. Point 7 maps to 14, or to 15
  // at the initial scale, so the two loads of one point stay apart.
  const auto [key, newKey] =
      history.keyOfPoint.emplace(2 * pointIndex + (initialScale ? 1 : 0), static_cast<int>(history.keys.size()));
  if (newKey) history.keys.push_back({pointIndex, initialScale, level.start, -1});
  level.key = key->second;
  const auto [startId, newStart] = startIds_.Of(level.start);
  if (newStart) starts.push_back(level.start);
  level.startId = startId;
  // Read after a new key has been added, so the count includes this level's own key.
  level.keysSoFar = static_cast<int>(history.keys.size());
  level.reachedStart = history.levels.empty() ? level.start : std::max(history.levels.back().reachedStart, level.start);
  history.levels.push_back(level);
  history.levelSlots.push_back(-1);
  history.covered = level.start + level.hours;
}

void LoadHistories::NumberKeys() {
  struct NewKey {
    double firstStart;
    size_t entry;
    size_t key;
  };
  std::vector<NewKey> newKeys;
  for (size_t at = 0; at < entries.size(); ++at)
    for (size_t key = entries[at].numberedKeys; key < entries[at].keys.size(); ++key)
      newKeys.push_back({entries[at].keys[key].firstStart, at, key});
  // Ties on the start fall to entry and then key, which makes the order the same on every run.
  // First starts of 0 and 8 in one entry and 0 and 5 in the next give slots 0, 3 and 1, 2.
  std::sort(newKeys.begin(), newKeys.end(), [](const NewKey& a, const NewKey& b) {
    return a.firstStart != b.firstStart ? a.firstStart < b.firstStart : a.entry != b.entry ? a.entry < b.entry : a.key < b.key;
  });
  // Only new keys are numbered, after all earlier ones, so slots already handed out stay valid.
  for (const NewKey& k : newKeys) entries[k.entry].keys[k.key].slot = slotCount++;
  for (EntryHistory& history : entries) {
    history.numberedKeys = history.keys.size();
    for (size_t& l = history.numberedLevels; l < history.levels.size(); ++l) {
      history.levels[l].slot = history.keys[static_cast<size_t>(history.levels[l].key)].slot;
      history.levelSlots[l] = history.levels[l].slot;
    }
  }
}

void LoadHistories::Cover(TransientRun& run, const LoadCurveTables& tables, int j, double t) { Walk(&run, tables, j, t); }

bool LoadHistories::TryCover(const LoadCurveTables& tables, int j, double t) { return Walk(nullptr, tables, j, t); }

bool LoadHistories::Walk(TransientRun* run, const LoadCurveTables& tables, int j, double t) {
  EntryHistory& history = entries[EntryAt(j)];
  if (history.curve < 0) return true;
  const LoadCurve& curve = tables.curves[static_cast<size_t>(history.curve)];
  // Each turn does one thing: begins a pass, adds a level, or moves on a day or pass. With three
  // days of 24 hours and t = 80, the first pass reaches 72 and the second starts there from its
  // repeat day.
  while (history.covered < t) {
    if (history.day < 0) {
      const int firstDay = history.pass == 0 || kind.fromFirstDay ? 0 : 1;
      if (firstDay >= curve.days) {
        if (!run) return false;
        STOP_ON_ENGINE_FAILURE(*run, code::kLoadCurveDaysRunOut,
                               " LOAD CURVE " + curve.id + " HAS NO DAY AFTER ITS PRELOAD DAY");
      }
      history.day = firstDay;
      history.point = 0;
      history.passStart = history.covered;
    }
    if (history.day < curve.days) {
      const int segmentNumber = tables.days[static_cast<size_t>(curve.firstDay + history.day)];
      // Segment numbers in the day table count from 1.
      const LoadSegment& segment = tables.segments[static_cast<size_t>(curve.firstSegment + segmentNumber - 1)];
      if (history.point < segment.points) {
        if (history.levels.size() >= kMostHistoryLevels) {
          if (!run) return false;
          STOP_ON_ENGINE_FAILURE(*run, code::kLoadCurveTablesFull,
                                 " LOAD CURVE " + curve.id + " NEEDS MORE THAN " + std::to_string(kMostHistoryLevels) +
                                     " LOAD STEPS TO COVER THE RUN: ITS DURATIONS ARE TOO SHORT");
        }
        const size_t point = static_cast<size_t>(segment.firstPoint + history.point);
        // The preload follows the initial scale (or the scale being tried).
        const bool initialScale = history.day == 0 && segmentNumber == 1 && history.point == 0 && kind.takesInitialScale;
        AddLevel(history, tables.points[point], point, initialScale);
        ++history.point;
      } else {
        ++history.day;
        history.point = 0;
      }
      continue;
    }
    // The pass has ended short of t: the next repeats the days.
    if (history.covered <= history.passStart) {
      // A pass that added no hours would be repeated without end.
      if (!run) return false;
      STOP_ON_ENGINE_FAILURE(*run, code::kLoadCurveDaysRunOut, " LOAD CURVE " + curve.id + " HAS NO DURATION");
    }
    ++history.pass;
    history.day = -1;
  }
  return true;
}

}  // namespace engines::lornw
