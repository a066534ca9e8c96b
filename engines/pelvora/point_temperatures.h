#pragma once
// The temperatures at the points of interest that FLAGS names, written to
// NODTEM by linear interpolation inside the triangle that holds each point.

#include "engines/pelvora/fe_solver_run.h"

namespace engines::pelvora {

// The result of a point that lies in no element.
inline constexpr double kNotInGridTemperature = -1000000.0;

// The interpolated temperature at (x, y) in the first element, in element
// order, that holds the point; kNotInGridTemperature when none does.
double TEMPERATURE_AT_POINTS(double x, double y, const FeModel& model, const std::vector<double>& temperatures);
// One NODTEM entry per point, from NODTEM's beginning; a point in no element
// also writes the not-in-grid message to RUN.TXT. No point leaves NODTEM alone.
void WritePointTemperatures(const FeRunOptions& options, const FeModel& model, const std::vector<double>& temperatures);

}  // namespace engines::pelvora
