#pragma once
// Copies of the few to some tens of bytes that records are made of. A copy of
// up to 64 bytes is two overlapping moves of a fixed size: no call, and no
// branching on its length inside a routine that every length shares.

#include <cstddef>
#include <cstring>

namespace engines::common {

[[gnu::always_inline]] inline void CopyBytes(char* to, const char* from, std::size_t n) {
  if (n >= 32) {
    if (n > 64) {
      std::memcpy(to, from, n);
      return;
    }
    std::memcpy(to, from, 32);
    std::memcpy(to + n - 32, from + n - 32, 32);
  } else if (n >= 16) {
    std::memcpy(to, from, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else {
    for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
  }
}

}  // namespace engines::common
