#include "engines/kestw/resistance_table.h"

#include <algorithm>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/kestw/cable_loss_update.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/iteration_state.h"
#include "engines/kestw/steady_state_run.h"
#include "engines/kestw/transient_base_data.h"

namespace engines::kestw {

namespace {

constexpr double kLowestTop = 250.0;
constexpr int kFewestSteps = 10;
constexpr double kDefaultStep = 5.0;

size_t TableCell(int index) { return static_cast<size_t>(index); }

}  // namespace

int ResistanceTableSteps(double hottest, double step) {
  const double top = std::max(hottest, kLowestTop);
  return std::max(static_cast<int>(top / step), kFewestSteps);
}

int WRITE_RESISTANCE_TABLE(SteadyStateRun& run) {
  const int ncab = run.CaseGeneralData.NCAB;
  // A step of 0 or less would never climb; it stands for the usual 5 deg C.
  const double step = run.CaseGeneralData.TRSTEP > 0 ? run.CaseGeneralData.TRSTEP : kDefaultStep;
  double hottest = 0;
  for (int cable = 1; cable <= ncab; ++cable) hottest = std::max(hottest, run.COND_TEMP[TableCell(cable)]);
  const int steps = ResistanceTableSteps(hottest, step);
  common::WriteRecord(unit::kResistanceTable, common::FreeFormRecord().Add(steps).Str());
  const double ambient = run.CaseGeneralData.AMBIENT;
  int result = 0;
  for (int cable = 1; cable <= ncab && result == 0; ++cable) {
    CableWork& w = run.CABLE_WORK[TableCell(cable)];
    const CableWork solution = w;
    const int type = run.CABLE_TYPE[TableCell(cable)];
    const bool sheathFactor = TakesSheathLossFactor(run, type);
    const bool armourFactor = TakesArmourLossFactor(run, type);
    const double conductor = run.COND_TEMP[TableCell(cable)];
    const bool written = !LeftOutOfGroup(run, cable);
    for (int j = 1; j <= steps; ++j) {
      const double theta = ambient + (j - 1) * step;
      // The temperature differences of the solution stay as they were.
      w.sheathTemperature = theta - (conductor - solution.sheathTemperature);
      w.armourTemperature = theta - (conductor - solution.armourTemperature);
      UPDATE_CONDUCTOR_RESISTANCE(run, cable, theta);
      if (sheathFactor) UPDATE_SHEATH_LOSS_FACTOR(run, cable);
      if (armourFactor && UPDATE_ARMOUR_LOSS_FACTOR(run, cable) != 0) {
        result = 1;
        break;
      }
      if (written)
        common::WriteRecord(unit::kResistanceTable,
                            common::FreeFormRecord().Add(theta).Add(w.R).Add(w.lambda1).Add(w.lambda2).Str());
    }
    // Later steps of the case (standing voltages, short circuit) read the solution.
    w = solution;
  }
  return result;
}

}  // namespace engines::kestw
