#pragma once
// What a cable type is, as the installation, grouping and thermal steps ask
// it of the type's design flags.

#include <cstddef>

#include "engines/kestw/cable_flags.h"

namespace engines::kestw {

inline const auto& FlagsOfType(const CableFlagsState& run, int type) { return run.DESIGN_FLAGS[static_cast<size_t>(type)]; }

// Installation kind 5 or more: a pipe-type cable.
inline bool IsPipeTypeCable(const CableFlagsState& run, int type) { return FlagsOfType(run, type)[22] > 4; }
// Core arrangement 3: single-core cables touching.
inline bool IsTouchingSingleCore(const CableFlagsState& run, int type) { return FlagsOfType(run, type)[4] == 3; }
inline bool HasDuct(const CableFlagsState& run, int type) { return FlagsOfType(run, type)[23] != 0; }
// Touching single-core cables that share one duct, buried or in air (kinds 1 and 4).
inline bool SharesOneDuct(const CableFlagsState& run, int type) {
  const auto& flags = FlagsOfType(run, type);
  return flags[4] == 3 && flags[23] != 0 && (flags[22] == 1 || flags[22] == 4);
}
// Cables that lie together in one pipe or duct and may count as one thermal group.
inline bool IsGroupedType(const CableFlagsState& run, int type) { return IsPipeTypeCable(run, type) || (HasDuct(run, type) && IsTouchingSingleCore(run, type)); }

}  // namespace engines::kestw
