#pragma once
// A section's reverse ampacity of a dynamic-rating event: the design run of
// the section as the dynamic-rating editions open its design view with the
// event loaded (each cable designed for the temperature the event's method
// points to), solved by the steady-state runner and stored under the event's
// case, load type 2 and "[BASE-CASE]" (SS_STATUS_AMP, SS_RPT_AMP,
// SS_RPT_AMPTEMP_FOR_AMP and the other design-run rows), where the window's
// event view reads its ampacities and the not-converged report its 1 A
// ampacities. Made before the final run, which the window opens at them.

#include <QtCore/QString>

#include "event_analysis_plan.h"
#include "solver.h"

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

// The reverse ampacity's design temperature: the event's own temperatures, whole.
inline constexpr int kReverseAmpacityPercent = 100;
// kestw's mark of a cable whose ampacity did not converge: 1 A (the reverse-ampacity
// report lists the sections with an ampacity below this).
inline constexpr double kNotConvergedAmpacity = 1.001;

// Empty when solved; else the log line of a run that failed or of a cable left at 1 A.
QString RunReverseAmpacity(platform::sql::OracleSession& session, const EventPlan& plan,
                           const EventSection& section, const SectionRunner& steadyState);

}  // namespace netsolver
