#pragma once
// Which cable sets the scale of the cables whose currents move with it: the one
// whose conductor ran furthest above its limit in the last iteration (least far
// below when none is above), as the hottest cable rates all cables in mode 1.
// Held at its limit, it keeps every other candidate at or below its own.

#include <functional>

namespace engines::kestw {

struct SteadyStateRun;

// Of the cables for which `candidate` holds, the one whose last conductor
// temperature lies furthest above its limit (COND_TEMP); `current` is kept
// unless another lies strictly further, so the choice does not flip on a tie.
// Before the first temperatures every cable sits at its limit and `current` stays.
int LimitingCable(const SteadyStateRun& run, int current, const std::function<bool(int)>& candidate);

}  // namespace engines::kestw
