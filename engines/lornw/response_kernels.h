#pragma once
// The unit responses that the transient core superposes, each worked out once
// per case and elapsed time: a cable's rises under its own losses (its ladder
// and its own soil response) and the rise at one load entry under another's
// loss (the soil between them, the same both ways). Geometry, soil and
// ladders stay for the case whatever loads are tried, so a history of uniform
// steps needs one value per time offset and pair, however many time points,
// passes and searches ask for it.

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engines/lornw/external_response.h"
#include "engines/lornw/hours_hash.h"
#include "engines/lornw/soil_base_data.h"
#include "engines/lornw/thermal_ladder.h"
#include "engines/lornw/transient_run.h"

namespace engines::lornw {

// A cable's rises per W/m after an elapsed time: of its conductor, sheath and
// armour under its own conductor loss, and of its surface under its own total
// loss (its soil response times the ladder's attainment factor).
struct OwnResponse {
  double conductor = 0.0;
  double sheath = 0.0;
  double armour = 0.0;
  double external = 0.0;
};

class ResponseKernels {
 public:
  ResponseKernels(int entries, const SoilMedia& media, const HeatSourcePlacement& heatSource);

  // The index of an elapsed time in hours, made when it is new.
  int ElapsedIndex(double hours);

  // Cable i's own responses after the elapsed time of `index`.
  OwnResponse Own(TransientRun& run, int index, int i) {
    const std::vector<OwnResponse>& known = own_[EntryAt(i)];
    const size_t at = static_cast<size_t>(index);
    if (at < known.size() && !std::isnan(known[at].conductor)) return known[at];
    return WorkOutOwn(run, index, i);
  }

  // The rise at entry i per W/m of entry j's total loss (i != j) after the
  // elapsed time of `index`.
  double Mutual(TransientRun& run, int index, int i, int j) {
    const std::vector<double>& known = mutual_[PairOf(i, j)];
    const size_t at = static_cast<size_t>(index);
    if (at < known.size() && !std::isnan(known[at])) return known[at];
    return WorkOutMutual(run, index, i, j);
  }

  // Every mutual rise of entries i and j (either way), or every own response
  // of cable i, by elapsed index for each elapsed time made so far.
  const std::vector<double>& MutualRises(TransientRun& run, int i, int j);
  const std::vector<OwnResponse>& OwnResponses(TransientRun& run, int i);

 private:
  size_t PairOf(int i, int j) const {
    const size_t a = EntryAt(std::min(i, j)), b = EntryAt(std::max(i, j));
    return a * static_cast<size_t>(entries_) + b;
  }
  OwnResponse WorkOutOwn(TransientRun& run, int index, int i);
  double WorkOutMutual(TransientRun& run, int index, int i, int j);
  const ThermalLadder& LadderOf(TransientRun& run, int i);

  int entries_ = 0;
  SoilMedia media_;
  HeatSourcePlacement heatSource_;
  HoursIndex indexOfHours_;
  std::vector<double> seconds_;                  // by elapsed index
  std::vector<std::optional<double>> correction_;  // the backfill's, by elapsed index
  // Worked out when first asked for, so that a pair no history joins is
  // never worked out; NaN where not yet.
  std::vector<std::vector<OwnResponse>> own_;  // by cable, then elapsed index
  std::vector<std::vector<double>> mutual_;    // by pair, then elapsed index
  // How many leading elapsed indices are all worked out.
  std::vector<size_t> ownComplete_, mutualComplete_;
  std::vector<std::optional<ThermalLadder>> ladders_;
};

}  // namespace engines::lornw
