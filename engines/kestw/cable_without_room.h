#pragma once
// A case that leaves a rated cable above its limit: that cable has no room for
// any current (a given current, a heat source or the sun heats it over its
// limit), and its token current is no rating.

namespace engines::kestw {

struct SteadyStateRun;

// The token I^2 of a cable with no room for a current.
inline constexpr double kNoRoomForCurrent = 1.0;

// What heats the cable over its limit: the largest heat that reaches it from
// outside it, or not known when none does (an ambient above its limit).
enum class NoRoomCause { NotKnown = 0, GivenCurrent = 1, HeatSource = 2, Sun = 3 };

// A converged case with a rated cable above its limit: 26031 (a case without a
// rating), and the cable named.
void ReportCableWithoutRoom(SteadyStateRun& run, int cable);

// A case that reached its iteration limit because the rated cable furthest above
// its limit carries the token current: that cable named after the case's 26031.
void NameCableLeftWithoutRoom(SteadyStateRun& run);

}  // namespace engines::kestw
