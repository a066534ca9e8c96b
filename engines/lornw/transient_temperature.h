#pragma once
// The transient core: the conductor, sheath, armour and external temperatures
// of the studied cable at a series of times, superposing the responses to
// every load step of every load entry's history.

#include <array>
#include <string>
#include <vector>

#include "engines/lornw/transient_run.h"

namespace engines::lornw {


// Evaluates cable k from tStart to tEnd by tStep (hours, offset included),
// times truncated to thousandths of an hour. With core.toFile every time
// point is a row of "PRTF.DAT"; otherwise result gets the temperatures (degC)
// of the last time point and is left alone when there is none.
void TRANSIENT_TEMPERATURE_RISE(TransientRun& run, double scale, std::array<double, 4>& result, CoreArguments& core,
                                int k, double tStart, double tEnd, double tStep);

// A time in hours as the core counts it: thousandths of an hour, truncated
// from the time's single-precision value.
long long ThousandthsOfHour(double hours);

// How many time points the core evaluates from tStart to tEnd by tStep (the
// end of option 6's second period when there is one); 0 for a step below a
// thousandth of an hour.
long long TimePointCount(const TransientRun& run, double tStart, double tEnd, double tStep);

// How many load levels the XML report lists when each of the cables is
// evaluated from tStart to tEnd by tStep: every level of the cable's history
// switched on before each time point. Counted on a walk of its own, so the
// core's histories are not touched; a curve the core cannot walk counts 0
// (the core ends the run on it).
long long XmlReportLevels(const TransientRun& run, const std::vector<int>& cables, double tStart, double tEnd,
                          double tStep);

}  // namespace engines::lornw
