#pragma once
// Sets some flags of one design, as a deck's flag record would, for tests of
// the routines that read them.

#include <initializer_list>
#include <utility>

#include "engines/kestw/steady_state_run.h"

namespace kestw_tests {

inline constexpr int kDesign = 1;

inline void SetFlags(engines::kestw::SteadyStateRun& run, std::initializer_list<std::pair<engines::kestw::DesignFlag, int>> flags, int design = kDesign) {
  for (auto [item, value] : flags) run.DESIGN_FLAGS[design][item] = value;
}

}  // namespace kestw_tests
