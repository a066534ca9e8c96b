/*
 * Works out unit temperature rises when they are first needed and keeps them by elapsed index.
 * ElapsedIndex must come first for any time, since it alone extends the list of seconds that the
 * other methods index. The inline lookups in the header come here only when a slot is absent or
 * still NaN, and the methods returning whole lists go through those same lookups to fill the gaps.
 */
#include "engines/lornw/response_kernels.h"

#include <array>
#include <limits>

namespace engines::lornw {

namespace {

// Zero could be a real rise, so it can't mark an empty slot. NaN is unequal even to itself and has
// to be tested with isnan.
constexpr double kNotYet = std::numeric_limits<double>::quiet_NaN();

}  // namespace

ResponseKernels::ResponseKernels(int entries, const SoilMedia& media, const HeatSourcePlacement& heatSource)
    : entries_(entries),
      media_(media),
      heatSource_(heatSource),
      own_(static_cast<size_t>(entries)),
      mutual_(static_cast<size_t>(entries) * static_cast<size_t>(entries)),
      ownComplete_(static_cast<size_t>(entries), 0),
      mutualComplete_(static_cast<size_t>(entries) * static_cast<size_t>(entries), 0),
      ladders_(static_cast<size_t>(entries)) {}

int ResponseKernels::ElapsedIndex(double hours) {
  // The seconds and the correction grow together, and only for a new time, so one index fits both;
  // 0.5 hours is stored as 1800 seconds.
  const auto [index, added] = indexOfHours_.Of(hours);
  if (added) {
    seconds_.push_back(3600.0 * hours);
    correction_.emplace_back();
  }
  return index;
}

const std::vector<double>& ResponseKernels::MutualRises(TransientRun& run, int i, int j) {
  const size_t pair = PairOf(i, j);
  // The counter is a reference, so progress is kept between calls: with 5 times complete and 8
  // known, only indices 5 to 7 are visited. A later call may enlarge the returned list and move
  // its elements.
  for (size_t& complete = mutualComplete_[pair]; complete < seconds_.size(); ++complete)
    Mutual(run, static_cast<int>(complete), i, j);
  return mutual_[pair];
}

const std::vector<OwnResponse>& ResponseKernels::OwnResponses(TransientRun& run, int i) {
  for (size_t& complete = ownComplete_[EntryAt(i)]; complete < seconds_.size(); ++complete)
    Own(run, static_cast<int>(complete), i);
  return own_[EntryAt(i)];
}

const ThermalLadder& ResponseKernels::LadderOf(TransientRun& run, int i) {
  std::optional<ThermalLadder>& ladder = ladders_[EntryAt(i)];
  // The ladder depends on neither time nor load, so it is built once per cable.
  if (!ladder) {
    const StudiedCable cable = READ_SOIL_AND_BACKFILL(run, i, heatSource_);
    ladder = NETW(run, cable.G, cable.C, false);
  }
  return *ladder;
}

OwnResponse ResponseKernels::WorkOutOwn(TransientRun& run, int index, int i) {
  const size_t at = static_cast<size_t>(index);
  std::vector<OwnResponse>& known = own_[EntryAt(i)];
  // Grows to all times known so far, not just this one. Only the conductor value carries the NaN
  // mark, as that is the one the lookup tests.
  if (known.size() <= at) known.resize(seconds_.size(), OwnResponse{kNotYet, 0.0, 0.0, 0.0});
  const double seconds = seconds_[at];
  const ThermalLadder& ladder = LadderOf(run, i);
  LadderStepState inside;
  // Has to precede ATTAINMENT_FACTOR, which takes alpha for the rise outside the cable.
  const double alpha = LADDER_STEP_RESPONSE(run, seconds, ladder, 0.0, 1.0, inside);
  const CableBaseRecord& base = run.BaseCable(i);
  OwnResponse own{inside.conductor, inside.sheath, inside.armour, 0.0};
  std::array<double, 2> pair{};
  ATTAINMENT_FACTOR(run, media_, seconds, base.diameter, base.y, 1.0, 1.0, 0.0, alpha, pair, own.external, false, 0,
                    run.TIME_OFFSET);
  known[at] = own;
  return own;
}

double ResponseKernels::WorkOutMutual(TransientRun& run, int index, int i, int j) {
  const size_t at = static_cast<size_t>(index);
  std::vector<double>& known = mutual_[PairOf(i, j)];
  if (known.size() <= at) known.resize(seconds_.size(), kNotYet);
  const double seconds = seconds_[at];
  std::optional<double>& correction = correction_[at];
  // Depends on the time alone, so all pairs share it.
  if (!correction) correction = BACKFILL_CORRECTION(run, media_, seconds);
  const CableBaseRecord& a = run.BaseCable(i);
  const CableBaseRecord& b = run.BaseCable(j);
  const double dx = a.x - b.x;
  const double d2 = dx * dx + (a.y - b.y) * (a.y - b.y);
  // The distance to the mirror image above ground adds the two depths: with dx 0.3 and both y at
  // 1, d2 is 0.09 and imageD2 is 4.09. Swapping the entries changes neither.
  const double imageD2 = dx * dx + (a.y + b.y) * (a.y + b.y);
  // The soil between two entries heats each the same per W/m of the other.
  known[at] = MUTUAL_UNIT_RISE(run, media_, seconds, d2, imageD2, *correction);
  return known[at];
}

}  // namespace engines::lornw
