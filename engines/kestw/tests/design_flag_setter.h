#pragma once
// Sets some flags of one design, as a deck's flag record would, for tests of
// the routines that read them.

#include <initializer_list>
#include <utility>

#include "engines/kestw/cable_flags.h"

namespace kestw_tests {

inline constexpr int kDesign = 1;

inline void SetFlags(std::initializer_list<std::pair<int, int>> flags, int design = kDesign) {
  for (auto [item, value] : flags) engines::kestw::DESIGN_FLAGS[design][item] = value;
}

}  // namespace kestw_tests
