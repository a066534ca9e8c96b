#pragma once
// A cable type whose construction the formulas cannot rate (a diameter or area
// of 0, a jacket thicker than the cable, an unknown insulation) is refused
// before any of its figures, with a message naming the type and the field.

namespace engines::kestw {

struct SteadyStateRun;

// 0 when the type can be rated; otherwise the refusal's result (1 in a network study).
int CHECK_TYPE_CONSTRUCTION(SteadyStateRun& run, int type);

}  // namespace engines::kestw
