#pragma once
// What the transient core keeps for a case between its calls: the unit
// responses, the load histories of each kind of call with their temperature
// sums, and the time points whose losses it has settled. The case's
// geometry, soil, ladders and curves do not change while it runs.

#include <optional>
#include <vector>

#include "engines/lornw/load_history.h"
#include "engines/lornw/loss_passes.h"
#include "engines/lornw/response_kernels.h"
#include "engines/lornw/soil_base_data.h"
#include "engines/lornw/thermal_ladder.h"

namespace engines::lornw {

// Cable j as the studied cable: its ladder, distances and dielectric rises,
// with the entries' dielectric losses those were worked out from.
struct StudiedEntry {
  StudiedCable cable;
  ThermalLadder ladder;
  double ownDielectric = 0.0;
  std::vector<double> mutualDielectric;
  std::vector<double> dielectricLosses;
};

struct HistoryCaches {
  LoadHistories histories;
  LoadHistories reportWalk;  // the studied cables' walk that counts the XML report's levels ahead
  ElapsedOffsets offsets;
  TemperatureSums sums;
};

// What each time point fills anew, kept so that it is not made again.
struct TimePointBuffers {
  TimePointLoads loads;
  std::vector<double> question;
  std::vector<int> followedEntries;
  std::vector<FollowedTemperature> followed;
  std::vector<std::vector<double>> steps;
};

struct TransientCoreCache {
  TransientCoreCache(int entries, const SoilMedia& media, const HeatSourcePlacement& heatSource)
      : kernels(entries, media, heatSource), studied(static_cast<size_t>(entries)) {}

  ResponseKernels kernels;
  std::vector<std::optional<StudiedEntry>> studied;  // by entry
  std::vector<HistoryCaches> kinds;
  SolvedTimePoints solved;
  TimePointBuffers buffers;
  LossPassBuffers passBuffers;
};

}  // namespace engines::lornw
