#pragma once
// The isotherms: for every level the straight piece inside every triangle,
// written to CONTOUR as level and both ends, level after level and element
// after element. The rules are exact comparisons, tried in a fixed order, so
// that a level through a corner or along an edge gives a fixed set of lines.

#include "engines/pelvora/fe_solver_run.h"

namespace engines::pelvora {

// Banner of kind 3, FLAGS record 4 (the two print levels), the prints asked
// for in RUN.TXT, then the segments when the header's level count is not 0.
void FIT_ISOTHERMS(const FeModel& model, const std::vector<double>& temperatures);
// CONTOUR is written from its beginning when the first segment comes and is
// left as it was when none does.
void WRITE_ISOTHERM_SEGMENTS(const FeModel& model, const std::vector<double>& temperatures);

}  // namespace engines::pelvora
