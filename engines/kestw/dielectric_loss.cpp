// Dielectric loss of a cable type (IEC 60287-1-1, 2.2) with the insulation
// table of the engine: permittivity, loss factor and the phase-to-earth
// voltage below which the loss is neglected.

#include <cmath>

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/cable_parameters.h"
#include "engines/kestw/rating_formulas.h"
#include "engines/kestw/run_control.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

struct InsulationDielectric {
  double permittivity;
  double lossFactorThousandths;
  double neglectedBelowU0;  // V
};

// Materials 1..14 (design flag 6).
constexpr InsulationDielectric kInsulationDielectrics[] = {
    {4.0, 10.0, 38000},  {3.6, 3.5, 63500},   {3.6, 4.5, 63500},  {3.7, 4.5, 63500},  {3.6, 4.0, 63500},
    {3.4, 4.5, 63500},   {3.4, 4.5, 63500},   {4.0, 50.0, 18000}, {3.0, 20.0, 63500}, {8.0, 100.0, 6000},
    {2.3, 1.0, 127000},  {2.5, 4.0, 127000},  {3.0, 5.0, 63500},  {3.5, 0.95, 38000},
};
constexpr int kInsulationDielectricCount = 14;

constexpr double kHighVoltageU0 = 36000;  // V; some materials lose less above it

// The table's loss factor (thousandths) of a material at U0. The lower values
// above 36 kV hold for the call's own voltage only: a type's loss must not
// depend on which types were read before it.
double TableLossFactorThousandths(int material, double U0) {
  double value = kInsulationDielectrics[material - 1].lossFactorThousandths;
  if (U0 <= kHighVoltageU0) return value;
  switch (material) {
    case 2:
      if (U0 > 220000) return 2.8;
      if (U0 > 160000) return 3.0;
      if (U0 > 87000) return 3.3;
      return 3.5;
    case 9:
    case 13:
      return 5.0;
    case 12:
      return 1.0;
    default:
      return value;
  }
}

}  // namespace

void DIELECTRIC_LOSS(SteadyStateRun& run, int type, double voltage, double conductorDiameter, double insulationDiameter,
                     double givenLossFactor, double givenPermittivity) {
  const auto& flags = run.DESIGN_FLAGS[static_cast<size_t>(type)];
  const int material = flags[kFlagInsulation];
  const int constants = flags[kFlagDielectricConstants];
  const double U0 = voltage / 1.732;
  const bool inTable = material >= 1 && material <= kInsulationDielectricCount;

  double permittivity = givenPermittivity;
  double lossFactor = givenLossFactor;
  bool neglected = false;
  if (material < 0 || constants == -3) {
    // both as given
  } else if (!inTable) {
    // Material 0 (or beyond the table) names no insulation: no dielectric loss.
    neglected = true;
  } else if (constants == -2) {
    // The table's own value, as the cable description prints it.
    lossFactor = kInsulationDielectrics[material - 1].lossFactorThousandths / 1000.0;
  } else if (constants == -1) {
    permittivity = kInsulationDielectrics[material - 1].permittivity;
  } else {
    permittivity = kInsulationDielectrics[material - 1].permittivity;
    lossFactor = TableLossFactorThousandths(material, U0) / 1000.0;
    neglected = U0 < kInsulationDielectrics[material - 1].neglectedBelowU0;
  }

  const double capacitance = permittivity * 1e-9 / (18.0 * std::log(insulationDiameter / conductorDiameter));
  auto& parameters = run.CABLE_PARAMETERS[static_cast<size_t>(type)];
  parameters.dielectricLoss = neglected ? 0.0 : 6.2832 * run.SYSTEM_FREQUENCY * capacitance * U0 * U0 * lossFactor;
  parameters.lossFactor = lossFactor;
  parameters.permittivity = permittivity;
  parameters.capacitance = capacitance * 1e9;
}

}  // namespace engines::kestw
