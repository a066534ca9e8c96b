#include "engines/kestw/resistance_table.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/common/resistance_table_rows.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/cable_loss_update.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/iteration_state.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"
#include "engines/kestw/transient_base_data.h"

namespace engines::kestw {

namespace resistance_table_detail {

constexpr double kLowestTop = 250.0;
constexpr int kFewestSteps = 10;
constexpr double kDefaultStep = 5.0;

size_t TableCell(int index) { return static_cast<size_t>(index); }

// What the case's solution left for the steps after the table (the XML
// report's resistances, loss terms and standing voltages among them): the
// cables' working values, the designs' temperature-dependent constants and the
// last network solution. The table's evaluations at other temperatures must
// not replace them.
class KeptCaseSolution {
 public:
  explicit KeptCaseSolution(SteadyStateRun& run)
      : run_(run),
        cables_(run.CABLE_WORK),
        fixed_(run.FIXED_METALLIC_TEMPERATURES),
        phaseSums_(run.CIRCUIT_PHASE_SUMS),
        circuitCurrents_(run.CIRCUIT_NETWORK_CURRENT),
        temperatures_(run.METALLIC_TEMPERATURES),
        resistances_(run.ELEMENT_RESISTANCE),
        losses_(run.ELEMENT_LOSS),
        solution_(run.NETWORK_SOLUTION),
        rightHandSide_(run.NETWORK_RIGHT_HAND_SIDE),
        solved_(run.NETWORK_SOLVED),
        filaments_(run),
        lossFactors_(run),
        conductors_(run),
        metals_(run),
        sheathTerms_(run),
        armourTerms_(run) {}
  KeptCaseSolution(const KeptCaseSolution&) = delete;
  KeptCaseSolution& operator=(const KeptCaseSolution&) = delete;
  ~KeptCaseSolution() {
    run_.CABLE_WORK = cables_;
    run_.FIXED_METALLIC_TEMPERATURES = fixed_;
    run_.CIRCUIT_PHASE_SUMS = phaseSums_;
    run_.CIRCUIT_NETWORK_CURRENT = circuitCurrents_;
    run_.METALLIC_TEMPERATURES = temperatures_;
    run_.ELEMENT_RESISTANCE = resistances_;
    run_.ELEMENT_LOSS = losses_;
    run_.NETWORK_SOLUTION = solution_;
    run_.NETWORK_RIGHT_HAND_SIDE = rightHandSide_;
    run_.NETWORK_SOLVED = solved_;
    static_cast<SheathFilamentState&>(run_) = filaments_;
    static_cast<NetworkLossFactorState&>(run_) = lossFactors_;
    static_cast<ConductorResistanceState&>(run_) = conductors_;
    static_cast<MetallicResistanceState&>(run_) = metals_;
    static_cast<SheathLossFactorState&>(run_) = sheathTerms_;
    static_cast<ArmourLossFactorState&>(run_) = armourTerms_;
  }

 private:
  SteadyStateRun& run_;
  decltype(SteadyStateRun::CABLE_WORK) cables_;
  FixedMetallicTemperatures fixed_;
  decltype(SteadyStateRun::CIRCUIT_PHASE_SUMS) phaseSums_;
  decltype(SteadyStateRun::CIRCUIT_NETWORK_CURRENT) circuitCurrents_;
  decltype(SteadyStateRun::METALLIC_TEMPERATURES) temperatures_;
  std::vector<double> resistances_, losses_;
  ComplexVector solution_, rightHandSide_;
  bool solved_;
  SheathFilamentState filaments_;
  NetworkLossFactorState lossFactors_;
  ConductorResistanceState conductors_;
  MetallicResistanceState metals_;
  SheathLossFactorState sheathTerms_;
  ArmourLossFactorState armourTerms_;
};

// The network solved again with the metallic parts at the row's screen and
// armour temperatures and the cable's conductor at the row's temperature, so
// that its factors are losses over the conductor loss of the same row.
int NetworkFactorsAtRow(SteadyStateRun& run, int cable, double theta) {
  CableWork& w = run.CABLE_WORK[TableCell(cable)];
  run.FIXED_METALLIC_TEMPERATURES = {true, w.sheathTemperature, w.armourTemperature};
  w.conductorTemperature = theta;
  PerCable<double> lambda1{}, lambda2{};
  if (NETWORK_LOSS_FACTORS_AT_PRESENT(run, lambda1, lambda2) != 0) return 1;
  // Only this cable's factors belong to this row.
  w.lambda1 = w.sheathLambda1 = lambda1[cable];
  w.lambda2 = lambda2[cable];
  return 0;
}

}  // namespace resistance_table_detail

using namespace resistance_table_detail;

int ResistanceTableSteps(double hottest, double step) {
  const double top = std::max(hottest, kLowestTop);
  // Counted as a real first: a conductor at 1e30 degC made the count overflow an int.
  const double steps = std::trunc(top / step);
  if (!(steps <= common::kMostResistanceTableRows)) return 0;
  return std::max(static_cast<int>(steps), kFewestSteps);
}

int WRITE_RESISTANCE_TABLE(SteadyStateRun& run) {
  const int ncab = run.CaseGeneralData.NCAB;
  // A step of 0 or less would never climb; it stands for the usual 5 deg C.
  const double step = run.CaseGeneralData.TRSTEP > 0 ? run.CaseGeneralData.TRSTEP : kDefaultStep;
  double hottest = 0;
  for (int cable = 1; cable <= ncab; ++cable) hottest = std::max(hottest, run.COND_TEMP[TableCell(cable)]);
  const int steps = ResistanceTableSteps(hottest, step);
  if (steps == 0)
    return RefuseData(run, "RESTNCE.DAT: STEPS OF " + RefusedValueText(step) + " DEG C TO THE HOTTEST CONDUCTOR'S " +
                               RefusedValueText(hottest) + " DEG C ARE MORE THAN " +
                               std::to_string(common::kMostResistanceTableRows) + " ROWS");
  common::WriteRecord(unit::kResistanceTable, common::FreeFormRecord().Add(steps).Str());
  const double ambient = run.CaseGeneralData.AMBIENT;
  const bool networkSolved = run.CONTROL_FLAGS[kIcMetallicNetwork] == 1;
  // Later steps of the case (standing voltages, short circuit, XML report) read the solution.
  const KeptCaseSolution kept(run);
  int result = 0;
  for (int cable = 1; cable <= ncab && result == 0; ++cable) {
    CableWork& w = run.CABLE_WORK[TableCell(cable)];
    const CableWork solution = w;
    const int type = run.CABLE_TYPE[TableCell(cable)];
    const bool sheathFactor = TakesSheathLossFactor(run, type);
    const bool armourFactor = !networkSolved && TakesArmourLossFactor(run, type);
    const double conductor = run.COND_TEMP[TableCell(cable)];
    const bool written = !LeftOutOfGroup(run, cable);
    for (int j = 1; j <= steps; ++j) {
      const double theta = ambient + (j - 1) * step;
      // The temperature differences of the solution stay as they were.
      w.sheathTemperature = theta - (conductor - solution.sheathTemperature);
      w.armourTemperature = theta - (conductor - solution.armourTemperature);
      UPDATE_CONDUCTOR_RESISTANCE(run, cable, theta);
      if (sheathFactor && networkSolved && NetworkFactorsAtRow(run, cable, theta) != 0) {
        result = 1;
        break;
      }
      if (sheathFactor && !networkSolved) UPDATE_SHEATH_LOSS_FACTOR(run, cable);
      if (armourFactor && UPDATE_ARMOUR_LOSS_FACTOR(run, cable) != 0) {
        result = 1;
        break;
      }
      if (written)
        common::WriteRecord(unit::kResistanceTable,
                            common::FreeFormRecord().Add(theta).Add(w.R).Add(w.lambda1).Add(w.lambda2).Str());
    }
    // The next cable's rows see this one as the solution left it.
    w = solution;
  }
  return result;
}

}  // namespace engines::kestw
