#pragma once
// The questions the options ask of the transient core: the load scale that
// gives a target temperature at a time, the time at which a target is
// reached, temperatures over a range of scales, and a temperature history.

#include "engines/lornw/transient_run.h"

namespace engines::lornw {

namespace search_status {
inline constexpr int kConverged = 0;
inline constexpr int kIterationLimit = 1;
inline constexpr int kNoCrossing = 2;
inline constexpr int kTooFewRows = 3;
}  // namespace search_status

// The scale with which component (1 to 4) of cable reaches target at the
// time (hours, offset included), by a first step and then secant steps.
// scale gets the last scale tried and attained its temperature; returns a
// search status (converged or the iteration limit).
int SEARCH_TARGET_TEMPERATURE(TransientRun& run, double& scale, double initialScale, int component, double time,
                              double target, int maxIterations, double tolerance, double firstStep, int cable,
                              double& attained);

// With scale equal to lastScale: the first time in the history from start to
// end by interval at which the component crosses target (status converged,
// no crossing or too few rows). Otherwise one result row per scale. The
// interval is widened so that the range holds at most 1000 intervals.
int SEARCH_TIME_TO_TEMPERATURE(TransientRun& run, double& scale, int component, double& timeFound, double target,
                               double start, double end, double& interval, double lastScale, double scaleStep,
                               int cable);

// With scale equal to lastScale: the component's temperature at the time.
// Otherwise one result row per scale from scale to lastScale by scaleStep.
double TABULATE_TEMPERATURE_BY_SCALE(TransientRun& run, double& scale, double time, int component, double lastScale,
                                     double scaleStep, int cable);

// A history from start to end by interval of more than 1001 rows ends the run (20108).
void REQUIRE_HISTORY_ROWS(TransientRun& run, double start, double end, double interval);

// The component's history from start to end by interval, its maximum and,
// below a network study, its rows, summary and "TOPT6.TXT" row; in a network
// study the result row and the periods above the emergency temperature.
void TRACE_TEMPERATURE_HISTORY(TransientRun& run, double scale, double start, double end, double interval,
                               int component, int cable);

// The run's network-study record, solved, with the cable's code, phase,
// circuit and emergency temperature.
NetworkStudyCase& SolvedCableRecord(TransientRun& run, int cable);

// The number of values (three per period) of the last history's exposure list.
int EXPOSURE_COUNT(const TransientRun& run);

}  // namespace engines::lornw
