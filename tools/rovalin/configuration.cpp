#include "tools/rovalin/configuration.h"

#include "tools/rovalin/optimizer_model.h"

namespace rovalin {
namespace {

std::vector<int> KeyEntries(const CIntVector& key) { return std::vector<int>(key.begin(), key.end()); }

}  // namespace

bool CConfigurationList::Contains(const CIntVector& key) const { return keys_.count(KeyEntries(key)) != 0; }

void CConfigurationList::Add(const CIntVector& key, const CIntVector& cableDucts, const CIntVector& typeValues) {
  auto configuration = std::make_unique<CConfiguration>();
  configuration->key = key;
  configuration->cableDucts = cableDucts;
  configuration->typeValues = typeValues;
  keys_.insert(KeyEntries(key));
  items_.push_back(std::move(configuration));
}

void CDuctOccupancy::Init(const CDuctbank& ductbank) {
  owner.clear();
  openDucts.clear();
  for (const CPoint& centre : ductbank.centres) owner.push_back(CDuctbank::IsUsable(centre) ? kFree : kNeverUsable);
}

bool CDuctOccupancy::IsFreeFor(int level, std::size_t duct) const {
  if (owner[duct] != kFree) return false;
  if (static_cast<std::size_t>(level) >= openDucts.size()) return true;
  const std::vector<char>& open = openDucts[static_cast<std::size_t>(level)];
  return open.empty() || open[duct];
}

bool CDuctOccupancy::FirstPlacement(int level, int count) {
  for (std::size_t d = 0; d < owner.size() && count > 0; ++d) {
    if (!IsFreeFor(level, d)) continue;
    owner[d] = static_cast<unsigned char>(level);
    --count;
  }
  return count <= 0;
}

bool CDuctOccupancy::NextPlacement(int level, int count) {
  if (count <= 0) return false;
  const auto held = static_cast<unsigned char>(level);
  int freeAbove = -1;
  for (int i = static_cast<int>(owner.size()) - 1; i >= 0; --i) {
    if (IsFreeFor(level, static_cast<std::size_t>(i))) {
      freeAbove = i;
      continue;
    }
    if (owner[static_cast<std::size_t>(i)] != held || freeAbove < 0) continue;
    // Advance duct i to the free duct above it; the ducts above that restart
    // from the lowest free ones.
    owner[static_cast<std::size_t>(i)] = kFree;
    owner[static_cast<std::size_t>(freeAbove)] = held;
    int moved = 0;
    for (std::size_t j = static_cast<std::size_t>(freeAbove) + 1; j < owner.size(); ++j) {
      if (owner[j] != held) continue;
      owner[j] = kFree;
      ++moved;
    }
    for (std::size_t j = static_cast<std::size_t>(freeAbove) + 1; j < owner.size() && moved > 0; ++j) {
      if (!IsFreeFor(level, j)) continue;
      owner[j] = held;
      --moved;
    }
    return true;
  }
  return false;
}

void CDuctOccupancy::Release(int level) {
  for (unsigned char& o : owner)
    if (o == static_cast<unsigned char>(level)) o = kFree;
}

int CDuctOccupancy::CollectDucts(int level, CIntVector& list, int start) const {
  int written = 0;
  for (std::size_t d = 0; d < owner.size(); ++d) {
    if (owner[d] != static_cast<unsigned char>(level)) continue;
    list.SetAtGrow(start + written, static_cast<int>(d));
    ++written;
  }
  return written;
}

}  // namespace rovalin
