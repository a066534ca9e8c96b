#pragma once
// The integer switches of a case from D1PC.TXT: the control record of the run
// and one flag record per cable design. Every engine part reads them by item
// number: CONTROL_FLAGS[14] is control item 14 (IC14), DESIGN_FLAGS[d][13]
// is flag 13 of design d.

#include <array>
#include <vector>

namespace engines::kestw {

struct SteadyStateRun;

inline constexpr int kControlItems = 19;  // items read; item 20 stays 0
inline constexpr int kDesignFlags = 30;
inline constexpr int kMaxDesigns = 400;

// Part of the run state (SteadyStateRun).
struct CableFlagsState {
  std::array<int, 21> CONTROL_FLAGS{};                       // items 1..20
  std::vector<std::array<int, kDesignFlags + 1>> DESIGN_FLAGS = std::vector<std::array<int, kDesignFlags + 1>>(kMaxDesigns + 1);  // designs 1..400, flags 1..30
  std::vector<int> DESIGN_EXTRA = std::vector<int>(kMaxDesigns + 1);                           // designs 1..400
};

// Control items by name, for readability at the places that test them.
inline int NetworkStudyMode(const CableFlagsState& run) { return run.CONTROL_FLAGS[17]; }  // 0 none, 1 temperature, 2 ampacity
inline bool InNetworkStudy(const CableFlagsState& run) { return run.CONTROL_FLAGS[17] > 0; }

// Reads the control record and the flags of designs 1..designCount; a pipe-type
// design declared single-point or cross bonded is reported (26000) and taken as
// bonded at both ends. A design count outside 0..400 ends the process.
void READ_CABLE_FLAGS(SteadyStateRun& run, int designCount, int& loadStepsWanted, int& largestLoadStepCount);

}  // namespace engines::kestw
