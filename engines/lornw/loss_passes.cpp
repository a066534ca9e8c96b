#include "engines/lornw/loss_passes.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engines/lornw/dot_products.h"

namespace engines::lornw {

namespace {

// Memory bounds of what is kept for the case; beyond them it is made again.
constexpr size_t kMostKeptOffsets = size_t{1} << 23;
constexpr size_t kMostKeptAnswerValues = size_t{1} << 22;

// A pass whose step turns back without shrinking below this share of the
// last swings between two states rather than settling; plain passes settle
// a swing that shrinks faster, as they always have.
constexpr double kSwingShare = 0.9;
// Steps that grow along the same direction this many passes in a row have no
// temperature to settle on: the losses outrun what the soil carries away.
constexpr int kRunawayPasses = 3;
// No conductor temperature of a settling pass comes near this, degC.
constexpr double kBeyondAnySettling = 1.0e4;

// The losses by slot, as the temperature sums take them.
void FillSlots(const LoadHistories& histories, const TimePointLoads& loads, std::vector<double>& conductor,
               std::vector<double>& total) {
  conductor.assign(static_cast<size_t>(histories.slotCount), 0.0);
  total.assign(static_cast<size_t>(histories.slotCount), 0.0);
  for (size_t at = 0; at < loads.keys.size(); ++at)
    for (size_t key = 0; key < loads.keys[at].size(); ++key) {
      const size_t slot = static_cast<size_t>(histories.entries[at].keys[key].slot);
      conductor[slot] = loads.keys[at][key].loss.conductor;
      total[slot] = loads.keys[at][key].loss.total;
    }
}

double BaseCurrentOf(const std::vector<double>& baseCurrents, size_t at) {
  return at < baseCurrents.size() ? baseCurrents[at] : 0.0;
}

size_t HashOf(const std::vector<double>& values) {
  size_t hash = 1469598103934665603ull;
  for (const double value : values) hash = (hash ^ std::bit_cast<uint64_t>(value)) * 1099511628211ull;
  return hash;
}

}  // namespace

const ElapsedOffsets::ByEntry& ElapsedOffsets::At(ResponseKernels& kernels, const LoadHistories& histories,
                                                   double time) {
  if (const auto found = byTime_.find(time); found != byTime_.end()) return found->second;
  if (kept_ > kMostKeptOffsets) {
    byTime_.clear();
    kept_ = 0;
  }
  // Entries on one curve share their starts: each start's index is found once.
  byStart_.assign(histories.starts.size(), -1);
  ByEntry& offsets = byTime_[time];
  offsets.resize(histories.entries.size());
  for (size_t at = 0; at < histories.entries.size(); ++at) {
    const EntryHistory& history = histories.entries[at];
    const size_t count = history.LevelsBefore(time);
    offsets[at].resize(count);
    for (size_t l = 0; l < count; ++l) {
      const size_t s = static_cast<size_t>(history.levels[l].startId);
      if (byStart_[s] < 0) byStart_[s] = kernels.ElapsedIndex(time - histories.starts[s]);
      offsets[at][l] = byStart_[s];
    }
    kept_ += count;
  }
  return offsets;
}

TemperatureSum& TemperatureSums::Of(TransientRun& run, ResponseKernels& kernels, const LoadHistories& histories,
                                    ElapsedOffsets& offsets, int j, double time) {
  Kept& kept = sums_[{j, time}];
  const bool made = kept.stamp != 0;
  kept.stamp = stamp_;
  if (made) return kept.sum;
  TemperatureSum& sum = kept.sum;
  sum.conductor.assign(histories.entries[EntryAt(j)].keys.size(), 0.0);
  sum.total.assign(static_cast<size_t>(histories.slotCount), 0.0);
  int lastSlot = -1;
  const ElapsedOffsets::ByEntry& elapsed = offsets.At(kernels, histories, time);
  for (size_t at = 0; at < histories.entries.size(); ++at) {
    const EntryHistory& history = histories.entries[at];
    const int i = static_cast<int>(at) + 1;
    const std::vector<int>& index = elapsed[at];
    const size_t count = index.size();
    if (count == 0) continue;
    // Each level's loss acts from its start until the next level's start.
    if (i == j) {
      const std::vector<OwnResponse>& responses = kernels.OwnResponses(run, j);
      OwnResponse after{};  // the next level's, which takes this one's away
      for (size_t l = count; l-- > 0;) {
        const HistoryLevel& level = history.levels[l];
        const OwnResponse& own = responses[static_cast<size_t>(index[l])];
        sum.total[static_cast<size_t>(level.slot)] += own.external - after.external;
        sum.conductor[static_cast<size_t>(level.key)] += own.conductor - after.conductor;
        after = own;
        lastSlot = std::max(lastSlot, level.slot);
      }
      continue;
    }
    const double* rises = kernels.MutualRises(run, j, i).data();
    const int* slots = history.levelSlots.data();
    double* total = sum.total.data();
    double after = 0.0;  // the next level's rise, which takes this one's away
    for (size_t l = count; l-- > 0;) {
      const double rise = rises[index[l]];
      total[slots[l]] += rise - after;
      after = rise;
    }
    lastSlot = std::max(lastSlot, *std::max_element(slots, slots + count));
  }
  // The keys started after the time have no share: the sum stops short of them.
  sum.total.resize(static_cast<size_t>(lastSlot + 1));
  return sum;
}

void TemperatureSums::DropUnasked() {
  std::erase_if(sums_, [this](const auto& kept) { return kept.second.stamp != stamp_; });
}

void LEVEL_STEPS(const LoadHistories& histories, const TimePointLoads& loads, std::vector<std::vector<double>>& steps) {
  steps.resize(loads.keys.size());
  for (size_t at = 0; at < loads.keys.size(); ++at) {
    const EntryHistory& history = histories.entries[at];
    const std::vector<KeyLoad>& keys = loads.keys[at];
    std::vector<double>& step = steps[at];
    step.resize(loads.levels[at]);
    double before = 0.0;
    for (size_t l = 0; l < step.size(); ++l) {
      const double total = keys[static_cast<size_t>(history.levels[l].key)].loss.total;
      step[l] = total - before;
      before = total;
    }
  }
}

void TAKE_KEY_LOSSES(const TransientRun& run, const std::vector<double>& baseCurrents, TimePointLoads& loads) {
  for (size_t at = 0; at < loads.keys.size(); ++at)
    for (KeyLoad& key : loads.keys[at])
      key.loss = ENTRY_LOSS(run, static_cast<int>(at) + 1, key.scaled, BaseCurrentOf(baseCurrents, at), key.theta);
}

bool RUN_LOSS_PASSES(TransientRun& run, const LoadHistories& histories, const std::vector<double>& baseCurrents,
                     const std::vector<FollowedTemperature>& followed, TimePointLoads& loads, LossPassBuffers& buffers) {
  const size_t n = followed.size();
  // What each followed temperature reads and writes, found once.
  std::vector<LossPassBuffers::Follow>& follows = buffers.follows;
  std::vector<EntryLossAtTemperature>& lossAt = buffers.lossAt;
  std::vector<std::vector<int>>& ownSlots = buffers.ownSlots;
  follows.clear();
  lossAt.clear();
  ownSlots.resize(loads.keys.size());
  for (std::vector<int>& own : ownSlots) own.clear();
  const std::vector<ResistanceRow>* table = nullptr;
  for (size_t f = 0; f < n; ++f) {
    const int j = followed[f].j;
    const EntryHistory& history = histories.entries[EntryAt(j)];
    std::vector<int>& own = ownSlots[EntryAt(j)];
    if (f == 0 || followed[f - 1].j != j) {
      table = RisingTable(run, j);
      for (const LevelKey& key : history.keys) own.push_back(key.slot);
    }
    KeyLoad& key = loads.keys[EntryAt(j)][static_cast<size_t>(followed[f].key)];
    follows.push_back({&key, static_cast<size_t>(history.keys[static_cast<size_t>(followed[f].key)].slot), &own});
    lossAt.emplace_back(run, j, key.scaled, BaseCurrentOf(baseCurrents, EntryAt(j)), table);
  }
  // Every loss at its first temperature; the followed ones as the passes read them.
  for (size_t at = 0; at < loads.keys.size(); ++at)
    if (ownSlots[at].empty())
      for (KeyLoad& key : loads.keys[at])
        key.loss = ENTRY_LOSS(run, static_cast<int>(at) + 1, key.scaled, BaseCurrentOf(baseCurrents, at), key.theta);
  for (size_t f = 0; f < n; ++f) follows[f].key->loss = lossAt[f](follows[f].key->theta);
  std::vector<double>& Wc = buffers.conductorLosses;
  std::vector<double>& Wt = buffers.totalLosses;
  FillSlots(histories, loads, Wc, Wt);
  // A first pass over the same losses as the last one gives each sum kept
  // since then the same value.
  if (Wc != buffers.firstConductorLosses || Wt != buffers.firstTotalLosses) {
    buffers.firstConductorLosses = Wc;
    buffers.firstTotalLosses = Wt;
    ++buffers.firstPassLosses;
  }
  const unsigned firstPassLosses = buffers.firstPassLosses;
  std::vector<double>& next = buffers.next;
  std::vector<double>& before = buffers.before;
  std::vector<double>& step = buffers.step;
  std::vector<double>& lastStep = buffers.lastStep;
  std::vector<double>& twoBefore = buffers.twoBefore;
  next.resize(n);
  before.resize(n);
  step.resize(n);
  lastStep.clear();
  twoBefore.clear();
  double lastMove = 0.0;
  int runaway = 0;
  bool settled = n == 0;
  for (int pass = 1; !settled && pass <= run.LADDER_ITERATION_LIMIT; ++pass) {
    double move = 0.0;
    for (size_t f = 0; f < n; ++f) {
      TemperatureSum& sum = *followed[f].sum;
      const std::vector<int>& own = *follows[f].ownSlots;
      const bool known = pass == 1 && sum.firstPassLosses == firstPassLosses;
      const double rise = known ? sum.firstPass
                                : DotGathered(sum.conductor.data(), Wc.data(), own.data(), sum.conductor.size()) +
                                      Dot(sum.total.data(), Wt.data(), std::min(sum.total.size(), Wt.size()));
      if (pass == 1) {
        sum.firstPass = rise;
        sum.firstPassLosses = firstPassLosses;
      }
      const double theta = followed[f].base + rise;
      next[f] = theta;
      before[f] = follows[f].key->theta;
      step[f] = theta - before[f];
      move = std::max(move, std::fabs(step[f]));
    }
    settled = move <= run.LADDER_TOLERANCE;
    if (!settled && pass > 1) {
      const double turn = Dot(step.data(), lastStep.data(), n) / Dot(lastStep.data(), lastStep.data(), n);
      // A swing is set on the secant through the last two steps: halfway for
      // one that swings back as far as it came.
      if (turn < 0.0 && move > kSwingShare * lastMove)
        for (size_t f = 0; f < n; ++f) next[f] = before[f] + step[f] / (1.0 - turn);
      runaway = turn >= 1.0 ? runaway + 1 : 0;
    }
    bool beyond = false;
    for (size_t f = 0; f < n; ++f) {
      KeyLoad& key = *follows[f].key;
      key.theta = next[f];
      key.loss = lossAt[f](key.theta);
      Wc[follows[f].slot] = key.loss.conductor;
      Wt[follows[f].slot] = key.loss.total;
      beyond = beyond || !(std::fabs(next[f]) < kBeyondAnySettling);
    }
    if (settled) break;
    // Temperatures back at exactly those of two passes before swing for
    // good, and runaway ones settle nowhere: the passes left cannot help.
    if (next == twoBefore || runaway >= kRunawayPasses || beyond) break;
    twoBefore.swap(before);
    lastStep.swap(step);
    before.resize(n);
    step.resize(n);
    lastMove = move;
  }
  return settled;
}

const SolvedTimePoints::Answer* SolvedTimePoints::Find(const std::vector<double>& question) const {
  const auto [first, last] = answers_.equal_range(HashOf(question));
  for (auto it = first; it != last; ++it)
    if (it->second.first == question) return &it->second.second;
  return nullptr;
}

const SolvedTimePoints::Answer& SolvedTimePoints::Keep(const std::vector<double>& question, Answer answer) {
  size_t values = question.size() + answer.losses.size() * (sizeof(EntryLoss) / sizeof(double));
  for (const std::vector<double>& steps : answer.steps) values += steps.size();
  kept_ += values;
  if (kept_ > kMostKeptAnswerValues) {
    answers_.clear();
    kept_ = values;
  }
  return answers_.emplace(HashOf(question), std::make_pair(question, std::move(answer)))->second.second;
}

}  // namespace engines::lornw
