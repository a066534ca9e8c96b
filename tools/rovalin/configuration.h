#pragma once
// The configurations that the engine rates: a placement of every token set
// with the duct of every cable and the bonding value of every cable type.

#include <memory>
#include <set>
#include <vector>

#include "tools/rovalin/grow_vector.h"

namespace rovalin {

struct CConfiguration {
  // Ducts per token set in level order: the key of the mirror image.
  CIntVector key;
  CIntVector cableDucts;
  // IY(13) per cable type in this configuration.
  CIntVector typeValues;
  double ampacity = 0.0;
};

class CConfigurationList {
 public:
  // A stored key equal to this one, entry by entry.
  bool Contains(const CIntVector& key) const;
  void Add(const CIntVector& key, const CIntVector& cableDucts, const CIntVector& typeValues);
  int GetCount() const { return static_cast<int>(items_.size()); }
  CConfiguration& operator[](int i) { return *items_[static_cast<std::size_t>(i)]; }
  const CConfiguration& operator[](int i) const { return *items_[static_cast<std::size_t>(i)]; }

 private:
  std::vector<std::unique_ptr<CConfiguration>> items_;
  // The stored keys, so that a duplicate is found without a scan of them all.
  std::set<std::vector<int>> keys_;
};

// Which duct each level holds: one byte per duct of the grid.
class CDuctOccupancy {
 public:
  static constexpr unsigned char kFree = 254;
  static constexpr unsigned char kNeverUsable = 255;
  // Levels 0 to 253 fit beside the two marks.
  static constexpr int kMaxLevels = 254;

  std::vector<unsigned char> owner;
  // Per level, the ducts it may take (one flag per duct; none listed: every duct).
  std::vector<std::vector<char>> openDucts;

  void Init(const class CDuctbank& ductbank);
  // The lowest free ducts open to the level, as many as count; false when too few.
  bool FirstPlacement(int level, int count);
  // The next set of ducts open to the level, in lexicographic order; false after the last.
  bool NextPlacement(int level, int count);
  void Release(int level);
  // The ducts held by the level, ascending, from list[start]; their number.
  int CollectDucts(int level, CIntVector& list, int start) const;

 private:
  bool IsFreeFor(int level, std::size_t duct) const;
};

}  // namespace rovalin
