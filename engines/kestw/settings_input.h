#pragma once
// Units and system frequency from the first line of SETTINGS.ASC. Problems
// with the file never stop the run: defaults are kept and a code says so.

namespace engines::kestw {

struct SteadyStateRun;

inline constexpr int kCannotOpenSettings = 26028;
inline constexpr int kCannotReadSettings = 26029;
inline constexpr int kCannotReadFrequency = 26030;

// Sets METRIC_FLAG and SYSTEM_FREQUENCY (defaults 1 and 60 Hz).
void READ_UNITS_AND_FREQUENCY(SteadyStateRun& run);

}  // namespace engines::kestw
