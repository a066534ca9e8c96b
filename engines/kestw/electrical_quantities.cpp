// The electrical quantities of the XML report after IEC 60287-1-1: dielectric
// stresses, insulation resistance, screen reduction factor, charging current
// and power, voltage drop, sequence and surge impedances, induced screen current.

#include <cmath>
#include <vector>

#include "engines/kestw/design_kinds.h"
#include "engines/kestw/steady_state_run.h"
#include "engines/kestw/xml_report.h"

namespace engines::kestw {

// Its own namespace: the unity build joins this file with others that keep like-named helpers.
namespace electrical_quantities {

constexpr double kOpenLayer = 1e6;  // ohm/m: a layer that carries no current

size_t At(int index) { return static_cast<size_t>(index); }

// A layer's resistance at 20 deg C when the design has it; 0 otherwise.
double R20Of(const LayerResistance& layer, bool present) {
  return present && layer.R20 > 0 && layer.R20 < kOpenLayer ? layer.R20 : 0;
}
double AtTemperature(const LayerResistance& layer, double R20, double temperature) {
  return R20 * (1 + layer.alpha * (temperature - 20));
}

// Armour is part of the screen only for the kinds the rules name.
bool ArmourInScreen(int armour) { return armour == -4 || armour == -1 || armour >= 4; }

double Parallel(double a, double b) { return a == 0 ? b : 1 / (1 / a + 1 / b); }

void ScreenResistancesOf(SteadyStateRun& run, int cable, int t) {
  const DesignFlags& flags = FlagsOfType(run, t);
  const MetallicResistances& m = run.METALLIC_RESISTANCES[At(t)];
  const CableWork& work = run.CABLE_WORK[At(cable)];
  CableElectricalQuantities& q = run.CABLE_QUANTITIES[At(cable)];
  const double sheathR20 = R20Of(m.sheathReport, flags[kFlagSheathMaterial] != 0);
  const double tapesR20 = R20Of(m.tapesReport, flags[kFlagReinforcingTape] != 0);
  const double wiresR20 = R20Of(m.wiresReport, flags[kFlagConcentricWires] != 0);
  const double armourR20 = R20Of(m.armourReport, ArmourInScreen(flags[kFlagArmour]));
  q.Rs = AtTemperature(m.sheathReport, sheathR20, work.sheathTemperature);
  q.Rt = AtTemperature(m.tapesReport, tapesR20, work.sheathTemperature);
  q.Rw = AtTemperature(m.wiresReport, wiresR20, work.sheathTemperature);
  q.Ra = AtTemperature(m.armourReport, armourR20, work.armourTemperature);
  const bool screenLayers =
      flags[kFlagConcentricWires] != 0 || flags[kFlagReinforcingTape] != 0 || flags[kFlagSheathMaterial] != 0;
  const double Rsa = screenLayers && q.Rs != 0 ? Parallel(q.Ra, q.Rs) : q.Ra;
  q.Rcomb = Rsa != 0 ? Rsa : q.Rs != 0 ? q.Rs : q.Rw;

  double R20s = 0;
  for (double value : {wiresR20, sheathR20, tapesR20, R20Of(m.armourReport, flags[kFlagArmour] != 0)})
    if (value > 0) R20s = Parallel(R20s, value);
  run.DESIGN_QUANTITIES[At(t)].R20s = R20s;
}

void DesignQuantities(SteadyStateRun& run, int cable, int t, double frequency) {
  const CableConstruction& c = run.CABLE_CONSTRUCTION[At(t)];
  const CableParameters& p = run.CABLE_PARAMETERS[At(t)];
  const CableElectricalQuantities& k = run.CABLE_QUANTITIES[At(cable)];
  DesignElectricalQuantities& q = run.DESIGN_QUANTITIES[At(t)];
  const double U0 = c.VOLTAGE / 1732;
  // Equal diameters give no insulation: the stresses and resistances are shown as 0.
  const double L = c.CONSHDI > 0 && c.INSUDIA > c.CONSHDI ? std::log(c.INSUDIA / c.CONSHDI) : 0;
  q.conductorStress = L > 0 ? U0 / (c.CONSHDI * 0.5 * 1000 * L) : 0;
  q.insulationStress = L > 0 ? U0 / (c.INSUDIA * 0.5 * 1000 * L) : 0;
  q.insulationResistance20 = 1000 * L / 6.2834;
  q.insulationResistance90 = q.insulationResistance20 / 100;

  const double Xs = run.METALLIC_RESISTANCES[At(t)].sheathReactance / 1000;
  double R = k.Rcomb;
  if (k.Rw != 0 && k.Rcomb == 0 && Xs != 0) R = k.Rw;
  q.reductionFactor = Xs == 0 || R == 0 ? 0 : 1000 * R / std::sqrt(std::pow(1000 * R, 2) + Xs * Xs);

  q.chargingCurrent = p.capacitance * 2 * 3.1417 * frequency * U0 / 1000;
  q.chargingPower = 3 * U0 * q.chargingCurrent;
}

void ComputeQuantities(SteadyStateRun& run, double frequency) {
  const int cables = run.CaseGeneralData.NCAB;
  const int designs = run.CaseGeneralData.NTYPES;
  // A design shared by several cables takes its values from its first cable.
  std::vector<bool> done(At(designs) + 1, false);
  for (int k = 1; k <= cables; ++k) {
    const int t = run.CABLE_TYPE[At(k)];
    ScreenResistancesOf(run, k, t);
    if (t < 1 || t > designs || done[At(t)]) continue;
    done[At(t)] = true;
    DesignQuantities(run, k, t, frequency);
  }

  // A power factor above 1 has no sine: the drop it would spoil is shown as 0.
  const double cosPhi = run.CaseGeneralData.POWER_FACTOR;
  const bool validPowerFactor = std::fabs(cosPhi) <= 1;
  const double sinPhi = validPowerFactor ? std::sqrt(1 - cosPhi * cosPhi) : 0;
  for (int k = 1; k <= cables; ++k) {
    const int t = run.CABLE_TYPE[At(k)];
    const ConductorConstants& conductor = run.CONDUCTOR_CONSTANTS[At(t)];
    const double Rac = run.REPORT_XML_VALUES[At(k)].acResistance;
    CableElectricalQuantities& q = run.CABLE_QUANTITIES[At(k)];
    q.voltageDrop = validPowerFactor ? 1.7320508 * (1000 * Rac * cosPhi + conductor.reactance * sinPhi / 1000) : 0;
  }

  for (int t = 1; t <= designs; ++t) {
    const double C = run.CABLE_PARAMETERS[At(t)].capacitance;
    run.DESIGN_QUANTITIES[At(t)].surgeImpedance =
        C > 0 ? std::sqrt(1000 * run.CONDUCTOR_CONSTANTS[At(t)].inductance / C) : 0;
  }

  for (int k = 1; k <= cables; ++k) {
    const int t = run.CABLE_TYPE[At(k)];
    const ConductorConstants& conductor = run.CONDUCTOR_CONSTANTS[At(t)];
    const double Xs = run.METALLIC_RESISTANCES[At(t)].sheathReactance;
    CableElectricalQuantities& q = run.CABLE_QUANTITIES[At(k)];
    q.positiveReal = 1000 * run.REPORT_XML_VALUES[At(k)].acResistance;
    q.positiveImaginary = conductor.reactance / 1000;
    q.zeroReal = (run.CABLE_CONSTRUCTION[At(t)].NUMBCON * run.DESIGN_QUANTITIES[At(t)].R20s + conductor.skinR20) * 1000;
    q.zeroImaginary = Xs / 1000;

    double R = 0;
    for (double value : {q.Rs, q.Rcomb, q.Rw, q.Rt})
      if (R == 0) R = value;
    const double XsKm = Xs / 1000;
    q.inducedCurrent = R == 0 ? 0 : run.CABLE_RESULTS[At(k)].current * XsKm / std::sqrt(std::pow(1000 * R, 2) + XsKm * XsKm);
  }
}

}  // namespace electrical_quantities

void ELECTRICAL_QUANTITIES(SteadyStateRun& run, double frequency) { electrical_quantities::ComputeQuantities(run, frequency); }

}  // namespace engines::kestw
