#include "engines/kestw/table_front_arena.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <new>
#include <vector>

namespace engines::kestw {

namespace {

constexpr std::size_t kAlignment = alignof(std::max_align_t);
// Large enough that the C library maps it afresh: its pages stay untouched
// until a table front in them is used.
constexpr std::size_t kChunkBytes = 256 * 1024;

std::size_t Rounded(std::size_t bytes) { return (bytes + kAlignment - 1) / kAlignment * kAlignment; }

class TableFrontArena {
 public:
  void* Take(std::size_t bytes) {
    bytes = Rounded(bytes);
    std::lock_guard<std::mutex> lock(mutex_);
    auto spare = spare_.find(bytes);
    if (spare != spare_.end() && !spare->second.empty()) {
      void* block = spare->second.back();
      spare->second.pop_back();
      return block;
    }
    if (bytes > kChunkBytes) return Whole(bytes);
    if (bytes > left_) {
      next_ = static_cast<char*>(Whole(kChunkBytes));
      left_ = kChunkBytes;
    }
    void* block = next_;
    next_ += bytes;
    left_ -= bytes;
    return block;
  }

  void GiveBack(void* block, std::size_t bytes) noexcept {
    std::lock_guard<std::mutex> lock(mutex_);
    try {
      spare_[Rounded(bytes)].push_back(block);
    } catch (...) {
      // Kept out of use for the rest of the process; nothing to undo.
    }
  }

 private:
  static void* Whole(std::size_t bytes) {
    void* memory = std::malloc(bytes);
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
  }

  std::mutex mutex_;
  char* next_ = nullptr;
  std::size_t left_ = 0;
  std::map<std::size_t, std::vector<void*>> spare_;
};

TableFrontArena& Arena() {
  static TableFrontArena* arena = new TableFrontArena;  // outlives every run state
  return *arena;
}

}  // namespace

void* TakeTableFront(std::size_t bytes) { return Arena().Take(bytes); }

void GiveBackTableFront(void* block, std::size_t bytes) noexcept { Arena().GiveBack(block, bytes); }

}  // namespace engines::kestw
