#pragma once
// The soil dry-out passes of a case (MIGFLAG set): the check of the critical
// temperature, and the change from the first pass to the second, which computes
// the case again with the dry-to-moist resistivity ratio from the scratch copies.

namespace engines::kestw {

struct SteadyStateRun;

inline constexpr int kCriticalNotAboveAmbient = 26002;
inline constexpr int kCriticalTooHigh = 26003;

// TCRIT not above AMBIENT becomes AMBIENT + 10 (26002); then 90.0 or more becomes 80.0 (26003).
void CHECK_CRITICAL_TEMPERATURE(SteadyStateRun& run);

// After the first pass has been reported: sets NU = RHDX / RHOS, PASSFLAG 1 and clears
// MIGFLAG, and rewinds the four scratch copies for the second pass.
void START_DRY_OUT_PASS(SteadyStateRun& run);

}  // namespace engines::kestw
