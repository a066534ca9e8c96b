#pragma once
// A per-design table that starts all zero without writing a byte: its memory
// comes from calloc, whose fresh pages are zero already, so a deck that
// declares a few designs touches only the pages of those designs, not the
// whole 400-entry table.

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace engines::kestw {

template <class T>
struct ZeroPageAllocator {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "a zero-filled table holds plain values only");
  using value_type = T;

  ZeroPageAllocator() = default;
  template <class U>
  ZeroPageAllocator(const ZeroPageAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    void* memory = std::calloc(n, sizeof(T));
    if (memory == nullptr) throw std::bad_alloc();
    return static_cast<T*>(memory);
  }
  void deallocate(T* p, std::size_t) noexcept { std::free(p); }

  // A value-initialised T is all zero bytes (the tests check each table's
  // type), which calloc has given already.
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  friend bool operator==(const ZeroPageAllocator&, const ZeroPageAllocator&) { return true; }
};

template <class T>
using ZeroFilledTable = std::vector<T, ZeroPageAllocator<T>>;

}  // namespace engines::kestw
