#pragma once
// A fixed table of N values, indexed like an array, whose slots are made
// (value-initialised) when first reached: a slot up to the highest one reached
// so far holds a value. Its memory is taken unfilled, so a run of a few cables
// and designs touches the pages of those slots only, not every 401-slot table
// of the run state at start. Every slot a caller reaches reads as a
// value-initialised T would. The slots are not one array: tables are walked by
// index.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

#include "engines/kestw/table_front_arena.h"

namespace engines::kestw {

template <class T, std::size_t N>
class FirstTouchTable {
 public:
  using value_type = T;
  using size_type = std::size_t;

  FirstTouchTable() : front_(TakeFront()) {}
  FirstTouchTable(const FirstTouchTable& other) : front_(TakeFront()) {
    try {
      for (size_type i = 0; i < other.made_; ++i) {
        new (Place(i)) T(*other.Slot(i));
        made_ = i + 1;
      }
    } catch (...) {
      Release();
      throw;
    }
  }
  FirstTouchTable(FirstTouchTable&& other) noexcept : front_(TakeFront()) { Swap(other); }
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
  ~FirstTouchTable() { Release(); }

  static constexpr size_type size() { return N; }

  T& operator[](size_type i) {
    MakeUpTo(i);
    return *Slot(i);
  }
  const T& operator[](size_type i) const {
    MakeUpTo(i);
    return *Slot(i);
  }

  // Every slot holds value.
  void fill(const T& value) {
    for (size_type i = 0; i < N; ++i) (*this)[i] = value;
  }
  // Every slot back to a value-initialised one, as a fill with T{} would.
  void Reset() {
    for (size_type i = made_; i > 0; --i) Slot(i - 1)->~T();
    made_ = 0;
  }

  friend bool operator==(const FirstTouchTable& a, const FirstTouchTable& b) {
    for (size_type i = 0; i < N; ++i)
      if (!(a[i] == b[i])) return false;
    return true;
  }

 private:
  // The first slots live in the packed fronts (table_front_arena.h); the rest,
  // for runs with more cables or designs, in a block of the table's own taken
  // when a slot past the front is first reached. Slots never move.
  static constexpr size_type kFrontBytes = 128;
  static constexpr size_type kFront = std::min(N, std::max<size_type>(4, kFrontBytes / sizeof(T)));

  static T* TakeFront() {
    static_assert(alignof(T) <= alignof(std::max_align_t));
    return static_cast<T*>(TakeTableFront(kFront * sizeof(T)));
  }
  T* Slot(size_type i) const { return i < kFront ? front_ + i : back_ + i; }
  // The slot's memory, taking the rest of the table when it is first needed.
  T* Place(size_type i) const {
    if (i >= kFront && back_ == nullptr) {
      void* memory = std::malloc(N * sizeof(T));
      if (memory == nullptr) throw std::bad_alloc();
      back_ = static_cast<T*>(memory);
    }
    return Slot(i);
  }
  // Every access checks, the making is out of line: tables are reached
  // from all over a case's code, which must stay small.
  void MakeUpTo(size_type i) const {
    if (i >= made_) [[unlikely]]
      MakeSlotsUpTo(i);
  }
  [[gnu::noinline]] void MakeSlotsUpTo(size_type i) const {
    const size_type last = std::min(i, N - 1);
    for (; made_ <= last; ++made_) new (Place(made_)) T();
  }
  void Release() noexcept {
    Reset();
    if (front_) GiveBackTableFront(front_, kFront * sizeof(T));
    std::free(back_);
    front_ = nullptr;
    back_ = nullptr;
  }
  void Swap(FirstTouchTable& other) noexcept {
    std::swap(front_, other.front_);
    std::swap(back_, other.back_);
    std::swap(made_, other.made_);
  }

  T* front_;
  mutable T* back_ = nullptr;
  mutable size_type made_ = 0;  // slots 0..made_-1 hold values
};

// A slot of a table by the engine's numbering of cables, types and circuits.
inline constexpr std::size_t At(int index) { return static_cast<std::size_t>(index); }

}  // namespace engines::kestw
