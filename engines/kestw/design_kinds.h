#pragma once
// What a cable type is, as the installation, grouping and thermal steps ask
// it of the type's design flags.

#include <array>
#include <cstddef>

#include "engines/kestw/cable_flags.h"

namespace engines::kestw {

using DesignFlags = std::array<int, kDesignFlags + 1>;

inline const DesignFlags& FlagsOfType(const CableFlagsState& run, int type) {
  return run.DESIGN_FLAGS[static_cast<size_t>(type)];
}

// Installation kind 5 or more: a pipe-type cable.
inline bool IsPipeType(const DesignFlags& flags) { return flags[kFlagInstallation] > 4; }
// Installation kinds 1 and 4: in air, or in ducts or a duct bank.
inline bool InAirOrDuctBank(const DesignFlags& flags) {
  return flags[kFlagInstallation] == 1 || flags[kFlagInstallation] == 4;
}
// Installation kinds 1 and 7: cables, ducts, risers or pipes in air.
inline bool IsInAir(const DesignFlags& flags) {
  return flags[kFlagInstallation] == 1 || flags[kFlagInstallation] == 7;
}
// Core arrangements 1 and 3: single-core cables, apart or touching.
inline bool IsSingleCore(const DesignFlags& flags) {
  return flags[kFlagCoreArrangement] == 1 || flags[kFlagCoreArrangement] == 3;
}
// Core arrangement 3: single-core cables touching.
inline bool IsTouchingSingleCore(const DesignFlags& flags) { return flags[kFlagCoreArrangement] == 3; }
inline bool HasDuct(const DesignFlags& flags) { return flags[kFlagDuct] != 0; }
// Touching single-core cables that share one duct, buried or in air (kinds 1 and 4).
inline bool SharesOneDuct(const DesignFlags& flags) {
  return IsTouchingSingleCore(flags) && HasDuct(flags) && InAirOrDuctBank(flags);
}
// Cables that lie together in one pipe or duct and may count as one thermal group.
inline bool IsGroupedType(const DesignFlags& flags) {
  return IsPipeType(flags) || (HasDuct(flags) && IsTouchingSingleCore(flags));
}
// Armour that takes an armour loss factor (non-magnetic tape aside): armour of
// a three-core cable or of a cable bonded at both ends, and every pipe.
inline bool ArmourTakesLosses(const DesignFlags& flags) {
  const bool armoured = flags[kFlagArmour] != 0;
  return (flags[kFlagCoreArrangement] == 2 && armoured) || IsPipeType(flags) || (flags[kFlagBonding] <= 2 && armoured);
}

// The same questions of a cable type.
inline bool IsPipeTypeCable(const CableFlagsState& run, int type) { return IsPipeType(FlagsOfType(run, type)); }
inline bool IsTouchingSingleCore(const CableFlagsState& run, int type) {
  return IsTouchingSingleCore(FlagsOfType(run, type));
}
inline bool IsInAirCable(const CableFlagsState& run, int type) { return IsInAir(FlagsOfType(run, type)); }
inline bool HasDuct(const CableFlagsState& run, int type) { return HasDuct(FlagsOfType(run, type)); }
inline bool SharesOneDuct(const CableFlagsState& run, int type) { return SharesOneDuct(FlagsOfType(run, type)); }
inline bool IsGroupedType(const CableFlagsState& run, int type) { return IsGroupedType(FlagsOfType(run, type)); }

}  // namespace engines::kestw
