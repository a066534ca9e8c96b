#pragma once
// A fixed table of N values, indexed like an array, whose slots are made
// (value-initialised) when first reached: a slot up to the highest one reached
// so far holds a value. Its memory is taken unfilled, so a run of a few cables
// and designs touches the pages of those slots only, not every 401-slot table
// of the run state at start. Every slot a caller reaches reads as a
// value-initialised T would.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

namespace engines::kestw {

template <class T, std::size_t N>
class FirstTouchTable {
 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = T*;
  using const_iterator = const T*;

  FirstTouchTable() : slots_(Allocate()) {}
  FirstTouchTable(const FirstTouchTable& other) : slots_(Allocate()) {
    std::uninitialized_copy_n(other.slots_, other.made_, slots_);
    made_ = other.made_;
  }
  FirstTouchTable(FirstTouchTable&& other) noexcept : slots_(Allocate()) { Swap(other); }
  FirstTouchTable& operator=(const FirstTouchTable& other) {
    if (this != &other) {
      FirstTouchTable copy(other);
      Swap(copy);
    }
    return *this;
  }
  FirstTouchTable& operator=(FirstTouchTable&& other) noexcept {
    Swap(other);
    return *this;
  }
  ~FirstTouchTable() {
    std::destroy_n(slots_, made_);
    std::free(slots_);
  }

  static constexpr size_type size() { return N; }

  T& operator[](size_type i) {
    MakeUpTo(i);
    return slots_[i];
  }
  const T& operator[](size_type i) const {
    MakeUpTo(i);
    return slots_[i];
  }

  // Whole-table access makes every slot.
  T* data() {
    MakeUpTo(N - 1);
    return slots_;
  }
  const T* data() const {
    MakeUpTo(N - 1);
    return slots_;
  }
  iterator begin() { return data(); }
  iterator end() { return data() + N; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + N; }
  void fill(const T& value) { std::fill_n(data(), N, value); }

  friend bool operator==(const FirstTouchTable& a, const FirstTouchTable& b) {
    return std::equal(a.begin(), a.end(), b.begin());
  }

 private:
  static T* Allocate() {
    static_assert(alignof(T) <= alignof(std::max_align_t));
    void* memory = std::malloc(N * sizeof(T));
    if (memory == nullptr) throw std::bad_alloc();
    return static_cast<T*>(memory);
  }
  void MakeUpTo(size_type i) const {
    if (i >= made_) [[unlikely]] {
      const size_type last = std::min(i, N - 1);
      std::uninitialized_value_construct(slots_ + made_, slots_ + last + 1);
      made_ = last + 1;
    }
  }
  void Swap(FirstTouchTable& other) noexcept {
    std::swap(slots_, other.slots_);
    std::swap(made_, other.made_);
  }

  T* slots_;
  mutable size_type made_ = 0;  // slots 0..made_-1 hold values
};

// A slot of a table by the engine's numbering of cables, types and circuits.
inline constexpr std::size_t At(int index) { return static_cast<std::size_t>(index); }

}  // namespace engines::kestw
