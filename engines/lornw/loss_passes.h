#pragma once
// The loss passes of a time point. Each level key's loss is taken at its own
// cable's conductor temperature at the end of the last time the level is in
// force; that temperature is a fixed sum over every key's loss (a temperature
// sum), so a pass is a few dot products. The first pass takes every loss at
// its cable's target temperature; the passes go on until no followed
// temperature moves by more than the tolerance. A pass that swings back is
// set on the secant through its last two steps, and temperatures that run
// away from every pass stop the passes unsettled.

#include <unordered_map>
#include <utility>
#include <vector>

#include "engines/lornw/hours_hash.h"
#include "engines/lornw/load_history.h"
#include "engines/lornw/response_kernels.h"
#include "engines/lornw/step_losses.h"
#include "engines/lornw/transient_run.h"

namespace engines::lornw {

// A level key's load at a time point: its scaled load, the end of the last
// time it is in force, the temperature its loss is taken at, and that loss.
struct KeyLoad {
  double scaled = 0.0;
  double end = 0.0;
  double theta = 0.0;
  EntryLoss loss;
};

// Every entry's levels switched on before t and the loads of their keys.
struct TimePointLoads {
  double t = 0.0;
  std::vector<size_t> levels;              // by entry: how many are switched on
  std::vector<std::vector<KeyLoad>> keys;  // by entry, then key
};

// The response index of every level's elapsed time at a time, by entry, for
// the levels switched on before it; kept per time for one kind of history.
class ElapsedOffsets {
 public:
  using ByEntry = std::vector<std::vector<int>>;
  const ByEntry& At(ResponseKernels& kernels, const LoadHistories& histories, double time);

 private:
  std::unordered_map<double, ByEntry, HoursHash> byTime_;
  size_t kept_ = 0;  // indices held
  std::vector<int> byStart_;
};

// Entry j's conductor temperature at a time as a sum over the level keys'
// losses: its base, plus conductor . the conductor losses of j's own keys,
// plus total . the total losses of every key slot. A sum made before later
// keys appeared has no share of them.
struct TemperatureSum {
  std::vector<double> conductor;  // by key of entry j
  std::vector<double> total;      // by slot
  // Its value over the losses of a first pass (every loss at its cable's
  // target temperature) and which first-pass losses those were: time points
  // whose first passes take the same losses share it.
  double firstPass = 0.0;
  unsigned firstPassLosses = 0;
};

// The temperature sums of one kind of history, by entry and time; a sum
// serves every time point after its time, so those a time point no longer
// asks for are dropped.
class TemperatureSums {
 public:
  // Sums asked for from here on are those of a new time point.
  void StartTimePoint() { ++stamp_; }
  TemperatureSum& Of(TransientRun& run, ResponseKernels& kernels, const LoadHistories& histories,
                     ElapsedOffsets& offsets, int j, double time);
  // Drops every sum the time point did not ask for.
  void DropUnasked();

 private:
  struct EntryTime {
    size_t operator()(const std::pair<int, double>& key) const {
      return HoursHash()(key.second) * 31u + static_cast<size_t>(key.first);
    }
  };
  struct Kept {
    TemperatureSum sum;
    unsigned stamp = 0;
  };
  std::unordered_map<std::pair<int, double>, Kept, EntryTime> sums_;
  unsigned stamp_ = 1;
};

// A temperature the passes follow: entry j's at the end of its key's last
// time in force.
struct FollowedTemperature {
  int j = 0;
  int key = 0;
  TemperatureSum* sum = nullptr;
  double base = 0.0;  // dielectric rises and ambient
};

// What the passes work in, kept from one time point to the next.
struct LossPassBuffers {
  struct Follow {
    KeyLoad* key = nullptr;
    size_t slot = 0;
    const std::vector<int>* ownSlots = nullptr;  // of its entry's keys
  };
  std::vector<Follow> follows;
  std::vector<EntryLossAtTemperature> lossAt;
  std::vector<std::vector<int>> ownSlots;  // by entry
  std::vector<double> conductorLosses, totalLosses;  // by slot
  std::vector<double> next, before, step, lastStep, twoBefore;
  // The losses of the last first pass, and their number among those seen.
  std::vector<double> firstConductorLosses, firstTotalLosses;
  unsigned firstPassLosses = 0;
};

// Takes every key's loss at its temperature, then runs the passes over the
// followed temperatures; true when they settled. The keys' thetas and losses
// are those of the last pass.
bool RUN_LOSS_PASSES(TransientRun& run, const LoadHistories& histories, const std::vector<double>& baseCurrents,
                     const std::vector<FollowedTemperature>& followed, TimePointLoads& loads, LossPassBuffers& buffers);

// Each level's step of its entry's total loss: the loss it switches on less
// the one its predecessor switched on, which it switches off.
void LEVEL_STEPS(const LoadHistories& histories, const TimePointLoads& loads, std::vector<std::vector<double>>& steps);

// Every key's loss at its temperature.
void TAKE_KEY_LOSSES(const TransientRun& run, const std::vector<double>& baseCurrents, TimePointLoads& loads);

// The settled losses of time points already solved in the case, by their
// question (every figure the passes start from): the studied cables of an
// option ask the same questions of the same loads.
class SolvedTimePoints {
 public:
  struct Answer {
    std::vector<EntryLoss> losses;  // by entry and key
    std::vector<std::vector<double>> steps;  // by entry and level: LEVEL_STEPS
    bool settled = true;
  };
  const Answer* Find(const std::vector<double>& question) const;
  // Keeps the answer and hands it back.
  const Answer& Keep(const std::vector<double>& question, Answer answer);

 private:
  std::unordered_multimap<size_t, std::pair<std::vector<double>, Answer>> answers_;
  size_t kept_ = 0;  // values held
};

}  // namespace engines::lornw
