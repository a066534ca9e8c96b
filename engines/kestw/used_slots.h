#pragma once
// Per-cable tables that every case starts afresh: clearing all 400 slots on
// every case costs more than the case's own work, so each table remembers how
// many slots its last case could fill and clears only those and the new case's.

#include <algorithm>

namespace engines::kestw {

// Slots 0..max(inUse, count) back to their starting value; count becomes the
// number in use. The case may then write slots 0..count only.
template <class Table>
void ClearUsedSlots(Table& table, int& inUse, int count) {
  const int last = static_cast<int>(table.size()) - 1;
  count = std::clamp(count, 0, last);
  // By index: a table whose slots are made when first reached makes no more.
  const int clearTo = std::max(inUse, count);
  for (int slot = 0; slot <= clearTo; ++slot) table[slot] = typename Table::value_type{};
  inUse = count;
}

}  // namespace engines::kestw
