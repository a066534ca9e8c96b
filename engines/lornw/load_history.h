#pragma once
// The load histories that the transient core superposes: for each load entry
// the levels of its curve in the order they are switched on, the days taken
// in order and repeated from the second day (from the first in mode 1) for as
// long as the evaluated time asks. A history is walked once per case and
// kind of call and lengthened as later times need it; a time point takes the
// levels switched on before it.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engines/lornw/hours_hash.h"
#include "engines/lornw/load_curves.h"
#include "engines/lornw/transient_run.h"

namespace engines::lornw {

// One level: a point of the curve switched on `start` hours after the
// history begins. Levels of the same key (the point, and whether it is the
// preload at the initial scale) carry one loss.
struct HistoryLevel {
  double start = 0.0;
  double hours = 0.0;
  int key = 0;      // the entry's level key, numbered from 0 as they appear
  int slot = -1;    // the key's among every key of the histories
  int startId = 0;  // the start among every distinct start of the histories
  int keysSoFar = 0;  // how many keys the levels up to this one have
  double reachedStart = 0.0;  // the latest start up to this level
};

// What makes a level key's load.
struct LevelKey {
  size_t point = 0;           // in the point table
  bool initialScale = false;  // the preload taken at the initial scale
  double firstStart = 0.0;    // of its first level
  int slot = -1;              // among every key of the histories; -1 until numbered
};

struct EntryHistory {
  int curve = -1;  // in the curve tables; -1 carries no load
  std::vector<HistoryLevel> levels;
  std::vector<int> levelSlots;  // each level's slot, side by side
  std::vector<LevelKey> keys;
  std::unordered_map<size_t, int> keyOfPoint;  // 2 x point, + 1 at the initial scale
  size_t numberedKeys = 0, numberedLevels = 0;
  // Where the walk through the curve stands.
  int pass = 0;
  int day = -1;  // -1: the pass has not begun
  int point = 0;
  double passStart = 0.0;
  double covered = 0.0;  // the start of the next level

  // How many levels are switched on before t: up to the first that starts at t or later.
  size_t LevelsBefore(double t) const;
};

// How the levels are made: which curve each entry follows and the rules of the walk.
struct HistoryKind {
  std::vector<int> curves;  // by entry; -1: none
  bool fromFirstDay = false;       // mode 1 repeats the whole curve
  bool takesInitialScale = false;  // the preload day's first point at the initial scale

  bool operator==(const HistoryKind&) const = default;
};

// The histories of one kind of call, with the starts and key slots they share.
// Slots go to the keys in the order their first levels start, so a sum of the
// losses at a time has no share beyond the keys started before it.
struct LoadHistories {
  HistoryKind kind;
  std::vector<EntryHistory> entries;
  std::vector<double> starts;  // by start id
  int slotCount = 0;

  // Walks entry j's curve on until every level switched on before t is
  // there. A curve without a day after its preload day, or without duration,
  // cannot be repeated and ends the run (20107).
  void Cover(TransientRun& run, const LoadCurveTables& tables, int j, double t);
  // The same walk where a failure is only told: false where Cover would end the run.
  bool TryCover(const LoadCurveTables& tables, int j, double t);
  // Gives every key walked so far its slot.
  void NumberKeys();

 private:
  void AddLevel(EntryHistory& history, const LoadPoint& point, size_t pointIndex, bool initialScale);
  // The walk of Cover; with no run a failure returns false instead of ending it.
  bool Walk(TransientRun* run, const LoadCurveTables& tables, int j, double t);
  HoursIndex startIds_;
};

}  // namespace engines::lornw
