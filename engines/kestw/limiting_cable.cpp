#include "engines/kestw/limiting_cable.h"

#include "engines/kestw/iteration_state.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

int LimitingCable(const SteadyStateRun& run, int current, const std::function<bool(int)>& candidate) {
  const auto aboveLimit = [&run](int cable) {
    return run.CABLE_WORK[At(cable)].workingTemperature - run.COND_TEMP[At(cable)];
  };
  int chosen = current;
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable)
    if (cable != chosen && candidate(cable) && aboveLimit(cable) > aboveLimit(chosen)) chosen = cable;
  return chosen;
}

}  // namespace engines::kestw
