#pragma once
// Times in hours as keys of the tables the transient core looks them up in
// many times a time point: a hash by their bits (the standard hash of a
// double mixes it byte by byte), and an index of times by first asking.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engines::lornw {

struct HoursHash {
  size_t operator()(double hours) const {
    if (hours == 0.0) return 0;  // -0.0 is the same time
    const uint64_t bits = std::bit_cast<uint64_t>(hours);
    return static_cast<size_t>(((bits ^ (bits >> 31)) * 0xbf58476d1ce4e5b9ull) >> 13);
  }
};

// Numbers the times 0, 1, 2, ... in the order they are first asked for.
class HoursIndex {
 public:
  // The number of hours, and whether it is new.
  std::pair<int, bool> Of(double hours) {
    if (2 * (count_ + 1) > slots_.size()) Grow();
    const size_t mask = slots_.size() - 1;
    for (size_t at = HoursHash()(hours) & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (slot.number < 0) {
        slot = {hours, static_cast<int>(count_++)};
        return {slot.number, true};
      }
      if (slot.hours == hours) return {slot.number, false};
    }
  }

 private:
  struct Slot {
    double hours = 0.0;
    int number = -1;
  };
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : 2 * old.size(), Slot{});
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.number < 0) continue;
      size_t at = HoursHash()(slot.hours) & mask;
      while (slots_[at].number >= 0) at = (at + 1) & mask;
      slots_[at] = slot;
    }
  }
  std::vector<Slot> slots_;
  size_t count_ = 0;
};

}  // namespace engines::lornw
