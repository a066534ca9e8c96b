#pragma once
// An installation the formulas cannot rate (a cable at or above the surface,
// two cables at one place, a soil resistivity of 0, a heat source wider than
// twice its depth) is refused before any figure, with a message naming the
// cable, heat source or field.

namespace engines::kestw {

struct SteadyStateRun;

// The case's values and positions, right after the installation is read: 0 when
// they can be rated, otherwise the refusal's result (1 in a network study).
int CHECK_INSTALLATION(SteadyStateRun& run);
// Depths and distances against the cables' diameters, once the types are read.
int CHECK_CABLE_CLEARANCES(SteadyStateRun& run);

}  // namespace engines::kestw
