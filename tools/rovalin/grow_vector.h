#pragma once
// A vector that grows by a step when an index past its end is assigned.

#include <vector>

namespace rovalin {

template <class T>
class CGrowVector {
 public:
  // -1: grow to exactly the index assigned.
  int growthStep = -1;

  void SetAtGrow(int index, const T& value) {
    const auto needed = static_cast<std::size_t>(index) + 1;
    if (needed > items_.capacity()) {
      items_.reserve(growthStep == -1 ? needed : static_cast<std::size_t>(((index + 1) / growthStep + 1) * growthStep));
    }
    if (needed > items_.size()) items_.resize(needed);
    items_[index] = value;
  }
  // Sized to n, new entries default (0 for numbers), surplus ones removed.
  void SetSize(int n) { items_.assign(static_cast<std::size_t>(n), T()); }
  void Add(const T& value) { items_.push_back(value); }
  void RemoveAll() { items_.clear(); }
  int GetSize() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  T& operator[](int i) { return items_[static_cast<std::size_t>(i)]; }
  const T& operator[](int i) const { return items_[static_cast<std::size_t>(i)]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<T> items_;
};

using CIntVector = CGrowVector<int>;

}  // namespace rovalin
