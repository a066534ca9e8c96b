#pragma once
// The configurations that the engine rates: a placement of every token set
// with the duct of every cable and the bonding value of every cable type.
// They are kept side by side in flat lists, a few dozen bytes each, since a
// bank may give millions of them.

#include <vector>

#include "engines/kestw/optimiser_outcome.h"
#include "tools/rovalin/grow_vector.h"

namespace rovalin {

using engines::kestw::ConfigurationOutcome;

class CConfigurationList {
 public:
  // Empties the list; every configuration has as many ducts and values.
  void Reset(int cableCount, int typeCount);
  void Add(const CIntVector& cableDucts, const CIntVector& typeValues);
  long long GetCount() const { return static_cast<long long>(ampacities_.size()); }
  int CableCount() const { return cables_; }
  int TypeCount() const { return types_; }
  int CableDuct(long long i, int cable) const { return ducts_[static_cast<std::size_t>(i * cables_ + cable)]; }
  int TypeValue(long long i, int type) const { return values_[static_cast<std::size_t>(i * types_ + type)]; }
  double Ampacity(long long i) const { return ampacities_[static_cast<std::size_t>(i)]; }
  void SetAmpacity(long long i, double ampacity) { ampacities_[static_cast<std::size_t>(i)] = ampacity; }
  // Whether the engine's figure is a rating (rated until the engine says otherwise).
  ConfigurationOutcome Outcome(long long i) const {
    return static_cast<ConfigurationOutcome>(outcomes_[static_cast<std::size_t>(i)]);
  }
  void SetOutcome(long long i, ConfigurationOutcome outcome) {
    outcomes_[static_cast<std::size_t>(i)] = static_cast<unsigned char>(outcome);
  }

 private:
  int cables_ = 0;
  int types_ = 0;
  std::vector<int> ducts_;
  std::vector<int> values_;
  std::vector<double> ampacities_;
  std::vector<unsigned char> outcomes_;
};

// Which duct each level holds: one byte per duct of the grid.
class CDuctOccupancy {
 public:
  static constexpr unsigned char kFree = 254;
  static constexpr unsigned char kNeverUsable = 255;
  // Levels 0 to 253 fit beside the two marks.
  static constexpr int kMaxLevels = 254;

  std::vector<unsigned char> owner;

  void Init(const class CDuctbank& ductbank);
};

}  // namespace rovalin
