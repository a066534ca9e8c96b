#include "engines/kestw/cable_type_parameters.h"
#include "engines/kestw/design_kinds.h"

#include <cmath>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/kestw/armour_loss_factor.h"
#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/cable_parameters.h"
#include "engines/kestw/case_record.h"
#include "engines/kestw/circuit_phases.h"
#include "engines/kestw/conductor_resistance.h"
#include "engines/kestw/external_thermal_resistance.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/insulation_thermal_resistance.h"
#include "engines/kestw/loss_inputs.h"
#include "engines/kestw/metallic_layer_kinds.h"
#include "engines/kestw/metallic_resistance.h"
#include "engines/kestw/parallel_resistance.h"
#include "engines/kestw/rating_formulas.h"
#include "engines/kestw/run_control.h"
#include "engines/kestw/sheath_loss_factor.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

constexpr double kConductorStartTemperature = 85.0;  // deg C, first conductor evaluation
constexpr double kMetallicLayerTemperature = 70.0;   // deg C, every other metallic layer
constexpr double kDielectricWarningVoltage = 45000;  // V
constexpr double kPvcJacketLimitVoltage = 35000;     // V
constexpr double kLowVoltagePvcResistivity = 5.0;    // K.m/W
constexpr int kPvcJacket = 5;
constexpr int kCustomMaterial = -1;
constexpr int kArmourCablesPerPhase = 500;  // cancels out of the armour factors
constexpr int kRefused = 1;

void PrintDielectricWarning() {
  common::WriteRecord(unit::kReport, "");
  common::WriteRecord(unit::kReport, " USER HAS ENTERED NON-STANDARD INSULATION MATERIAL AND");
  common::WriteRecord(unit::kReport, " NO DIELECTRIC CONSTANTS WERE ENTERED.  THEREFORE, DIELECTRIC");
  common::WriteRecord(unit::kReport, " LOSSES WILL BE NEGLECTED IN SPITE  OF THE HIGH VOLTAGE LEVEL.");
  common::WriteRecord(unit::kReport, "");
}

void PrintDiagnostic(const char* text, double first, double second) {
  common::WriteRecord(unit::kDiagnosticPrint,
                      common::FormattedRecord().X(5).Text(text).X(2).F(first, 6, 4).X(2).F(second, 6, 4).Str());
}

// The screen as the loss and reactance steps see it.
struct Screen {
  double Rt = 0, Rs = 0, Ra = 0, Rw = 0;
  double R = 0;     // Rscr: the elements in parallel
  double Dx = 0;    // diameter for the reactance
  double Deff = 0;  // mean diameter for the losses
};

// Non-magnetic armour joins the screen: in parallel with the sheath (and its
// tapes), else the armour alone is the screen.
void JoinArmourToScreen(SteadyStateRun& run, int type, double spacing, double armourDiameter, Screen& s) {
  auto& p = run.CABLE_PARAMETERS[static_cast<size_t>(type)];
  if (s.Rs > 0) {
    const double sheath = s.Rt > 0 ? ParallelResistance(s.Rs, s.Rt) : s.Rs;
    s.R = ParallelResistance(s.Ra, sheath);
    s.Deff = std::sqrt((armourDiameter * armourDiameter + s.Dx * s.Dx) / 2.0);
  } else {
    s.R = s.Ra;
    s.Deff = armourDiameter;
    SHEATH_REACTANCE(run, type, run.SYSTEM_FREQUENCY, spacing, armourDiameter, p.reactance);
  }
}

double CoveringResistance(SteadyStateRun& run, int material, double innerDiameter, double thickness, double givenResistivity,
                          CoveringRecord& record) {
  record.thermalResistance = LAYER_THERMAL_RESISTANCE(run, kCoveringLayer, material, innerDiameter, thickness,
                                                      givenResistivity);
  record.resistivity = run.LAST_LAYER_RESISTIVITY;
  record.thickness = thickness;
  return record.thermalResistance;
}

// The closed-form lambda1 of the type's screen at the conductor's 85 deg C resistance.
SheathLossFactors ClosedFormSheathLoss(SteadyStateRun& run, int type, const Screen& s, double sheathThickness, double spacing, double R85,
                                       double reactance) {
  const auto& c = run.CABLE_CONSTRUCTION[static_cast<size_t>(type)];
  const auto& m = c.materials;
  ScreenResistances resistances{s.R, 0.0, 0.0};
  ScreenGeometry geometry = ScreenGeometryOf(c, s.Deff, sheathThickness, spacing);
  SheathLossInputs inputs = SheathLossInputsOf(run, c, R85, reactance);
  double pipeFactor = m.PIPFAC;
  return SHEATH_LOSS_FACTOR(run, 1, type, resistances, geometry, inputs, pipeFactor);
}

}  // namespace

double CrossBondedReactance(SteadyStateRun& run, int type, double frequency, double sheathDiameter) {
  const auto& m = run.CABLE_CONSTRUCTION[static_cast<size_t>(type)].materials;
  double weighted = 0, length = 0;
  for (size_t i = 0; i < static_cast<size_t>(m.SECTIONS); ++i) {
    double X = 0;
    SHEATH_REACTANCE(run, type, frequency, m.SECTION_SPACING[i], sheathDiameter, X);
    weighted += m.SECTION_LENGTH[i] * X;
    length += m.SECTION_LENGTH[i];
  }
  return length > 0 ? weighted / length : 0.0;
}

int DERIVE_CABLE_PARAMETERS(SteadyStateRun& run, int type) {
  const auto t = static_cast<size_t>(type);
  auto& c = run.CABLE_CONSTRUCTION[t];
  const auto& m = c.materials;
  const auto& flags = run.DESIGN_FLAGS[t];
  auto& p = run.CABLE_PARAMETERS[t];
  p = CableParameters{};
  const double f = run.SYSTEM_FREQUENCY;

  // 1. Cross-bonding sections.
  if (m.SECTIONS > 0) p.reactance = CrossBondedReactance(run, type, f, c.SHEATHDI != 0 ? c.SHEATHDI : c.SKINEUDI);

  // 2. Spacing.
  if (c.NUMBCON == 1) {
    if (IsTouchingSingleCore(flags)) run.TYPE_SPACING[t] = c.OVERDIAM;
  } else {
    run.TYPE_SPACING[t] = c.CONSPAC;
  }
  const double spacing = run.TYPE_SPACING[t];

  // 3. Custom insulation without dielectric constants at a high voltage.
  const bool givesNoConstants = flags[kFlagDielectricConstants] >= 0 && flags[kFlagInsulation] == kCustomMaterial;
  if (!InNetworkStudy(run) && run.CONTROL_FLAGS[kIcPrintLevel] < 10 && givesNoConstants && c.VOLTAGE > kDielectricWarningVoltage)
    PrintDielectricWarning();

  // 4. Conductor at 85 deg C.
  double R = 0, ys = 0, yp = 0, factorSum = 0;
  SET_CONDUCTOR_CONSTANTS(run, 1, type, f, c.CONAREA, c.CONDIAM, kConductorStartTemperature, c.CONINDI, spacing, R,
                          m.AKS, m.AKP, m.PIPFAC, ys, yp, factorSum, m.RHC, m.ALFAC);
  const double R85 = R * (1.0 + factorSum);

  // 5. Dielectric loss.
  const double tanDelta = givesNoConstants ? 0.0 : m.TAND;
  const double permittivity = givesNoConstants ? 0.0 : m.EPS;
  DIELECTRIC_LOSS(run, type, c.VOLTAGE, c.CONSHDI, c.INSUDIA, tanDelta, permittivity);

  // 6. Insulation.
  const bool corrugatedSheath = flags[kFlagSheathMaterial] == 4 || flags[kFlagSheathMaterial] == 6;
  InsulationDimensions insulation;
  insulation.overInsulation = corrugatedSheath ? c.SheathMeanDiameter() : c.INSHIDI;
  insulation.conductor = c.CONDIAM;
  insulation.thickness = c.INSTOSH;
  insulation.conductorToSheath = c.INSBETW;
  insulation.sectorEquivalent = c.CONEQDI;
  insulation.overBelt = c.CORESDI;
  insulation.sectorRadius = c.RADCIRC;
  insulation.screenThickness = c.INSSCRT;
  double givenInsulation = m.RHI;
  if (INSULATION_THERMAL_RESISTANCE(run, type, c.VOLTAGE, insulation, givenInsulation, p.insulationResistivity, p.T1) ==
      kRefused)
    return kRefused;

  Screen s;
  // 7. Reinforcing tapes (a reinforced lead sheath without a tape material takes copper).
  if (flags[kFlagReinforcingTape] != 0 || flags[kFlagSheathMaterial] == 3) {
    const int material = flags[kFlagReinforcingTape] != 0 ? flags[kFlagReinforcingTape] : kCopperTapesOrWires;
    METALLIC_PART_RESISTANCE(run, kReinforcingTapes, 1, type, material, m.RHT, c.TAPBIND, c.TAPBINWI, c.TAPBINTH,
                             c.LAYLENG, c.TAPENUM, kMetallicLayerTemperature, s.Rt, m.ALFAT);
    if (flags[kFlagReinforcingTape] != 0) SHEATH_REACTANCE(run, type, f, spacing, c.TAPBIND, p.reactance);
  }

  // 8. Sheath.
  s.Dx = flags[kFlagSheathMaterial] == 3 ? std::sqrt((c.TAPBIND * c.TAPBIND + c.SHEATHDI * c.SHEATHDI) / 2.0) : c.SHEATHDI;
  if (flags[kFlagSheathMaterial] != 0)
    SHEATH_RESISTANCE(run, 1, m.RHS, type, c.SheathMeanDiameter(), c.SHETHIC, kMetallicLayerTemperature, s.Rs, m.ALFAS);
  if (s.Rs > 0 && s.Rt > 0)
    s.R = ParallelResistance(s.Rs, s.Rt);
  else
    s.R = s.Rs != 0 ? s.Rs : s.Rt;
  s.Deff = c.SheathMeanDiameter();

  // 9. Armour tape.
  const int armour = flags[kFlagArmour];
  const bool nonMagneticTape = IsNonMagneticArmourTape(armour);
  if (IsArmourTape(armour)) {
    const double dA = c.TAPARMDI - c.TAPARMAR / (3.1416 * c.TAPARMDI);
    METALLIC_PART_RESISTANCE(run, kArmourTapes, 1, type, ArmourTapeMaterial(armour), m.RHA, dA, 0.0, c.TAPARMAR, 1.0,
                             c.TAPE_LAY_CODE, kMetallicLayerTemperature, s.Ra, m.ALFAA);
    if (nonMagneticTape) JoinArmourToScreen(run, type, spacing, dA, s);
  }

  // 10. Armour wires.
  bool nonMagneticWires = false;
  if (IsArmourWires(armour)) {
    // The routine takes the diameter over the wires, as the armour loss step gives it.
    const double dA = c.WIARMDIA - c.ARMWIRDI;
    METALLIC_PART_RESISTANCE(run, kArmourWires, 1, type, ArmourWireMaterial(armour), m.RHA, c.WIARMDIA, c.ARMWIRDI,
                             c.ARMWIRDI, c.ARMWIRLE, c.ARMWIRNU, kMetallicLayerTemperature, s.Ra, m.ALFAA);
    nonMagneticWires = IsNonMagneticArmourWires(armour);
    if (nonMagneticWires) JoinArmourToScreen(run, type, spacing, dA, s);
  }

  // 11. Reactance of the sheath.
  if (flags[kFlagSheathMaterial] != 0 && flags[kFlagSheathLossOption] != -1)
    SHEATH_REACTANCE(run, type, f, spacing, nonMagneticWires ? s.Deff : s.Dx, p.reactance);

  // 12. Jacket and bedding; the fillers of an SL-type three-core cable add their part.
  const bool slThreeCore = flags[kFlagCoreArrangement] == 2 && flags[kFlagBonding] >= 10;
  const double coreDiameter = flags[kFlagConcentricWires] >= 1 ? c.SKINEUDI : c.SHEATHDI;
  double jacket = 0;
  if (c.JACKDIA > 1e-6 && flags[kFlagJacket] != 0) {
    const double d = c.JACKDIA - 2.0 * c.JACKTHI;
    const bool lowVoltagePvc = flags[kFlagJacket] == kPvcJacket && c.VOLTAGE <= kPvcJacketLimitVoltage;
    jacket = lowVoltagePvc ? CoveringResistance(run, kCustomMaterial, d, c.JACKTHI, kLowVoltagePvcResistivity, p.jacket)
                           : CoveringResistance(run, flags[kFlagJacket], d, c.JACKTHI, m.RHJ, p.jacket);
    if (slThreeCore) {
      double filler = 0;
      if (JACKET_FILLER_THERMAL_RESISTANCE(run, d, coreDiameter, p.insulationResistivity, filler) == kRefused)
        return kRefused;
      jacket += filler;
      p.jacket.thermalResistance = jacket;
    }
  }
  double bedding = 0;
  if (flags[kFlagArmourBedding] != 0) {
    const double d = c.JACKDIA - 2.0 * c.ARMBEDTH;
    bedding = CoveringResistance(run, flags[kFlagArmourBedding], d, c.ARMBEDTH, m.RHB, p.bedding);
    if (slThreeCore) {
      double filler = 0;
      if (JACKET_FILLER_THERMAL_RESISTANCE(run, c.JACKDIA - c.ARMBEDTH, coreDiameter, p.insulationResistivity, filler) ==
          kRefused)
        return kRefused;
      bedding += filler;
      p.bedding.thermalResistance = bedding;
    }
  }
  p.jacketBedding = jacket + bedding;
  c.jacketBeddingThermalResistance = p.jacketBedding;

  // 13. Concentric-neutral or skid wires. Under a sheath the screen's mean
  // diameter is the geometric mean of sheath and wires, for the losses too.
  if (flags[kFlagConcentricWires] != 0 && flags[kFlagReinforcingTape] == 0) {
    const double Dw = flags[kFlagSheathMaterial] != 0 ? std::sqrt(s.Deff * c.SKINEUDI) : c.SKINEUDI;
    SHEATH_REACTANCE(run, type, f, spacing, Dw, p.reactance);
    s.Deff = Dw;
  }
  if (flags[kFlagConcentricWires] != 0) {
    METALLIC_PART_RESISTANCE(run, kNeutralWires, 1, type, WireMaterial(flags[kFlagConcentricWires]), m.RHK, c.SKINEUDI, c.SKNEWIDI,
                             c.SKNEWIDI, c.SKNEWILE, c.SKNEWINU, kMetallicLayerTemperature, s.Rw, m.ALFAK);
    s.R = s.R != 0 ? ParallelResistance(s.R, s.Rw) : s.Rw;
  }
  double sheathThickness = c.SHETHIC;
  if (IsPipeType(flags)) {
    sheathThickness = c.TAPENUM * c.TAPBINTH;
    if (c.TAPBIND != 0) s.Deff = c.TAPBIND - sheathThickness;
  }

  // Closed-form sheath loss factor; wires over steel armour without tapes leave it to the armour step.
  const bool wiresOverSteelArmour = flags[kFlagConcentricWires] != 0 && flags[kFlagReinforcingTape] == 0 && (armour == 1 || armour == 2 || armour == 3);
  double lambda1 = 0, largestCirculating = 0;
  if (!wiresOverSteelArmour && (s.Rs > 0 || flags[kFlagSheathMaterial] != 0 || flags[kFlagReinforcingTape] != 0 || flags[kFlagConcentricWires] != 0)) {
    const auto factors = ClosedFormSheathLoss(run, type, s, sheathThickness, spacing, R85, p.reactance);
    lambda1 = factors.lambda1;
    largestCirculating = factors.largestCirculating;
    if (run.CONTROL_FLAGS[kIcPrintLevel] == -1) PrintDiagnostic("IN RDC SHLOSS,YS,YSC", lambda1, largestCirculating);
  }
  p.screenMeanDiameter = s.Deff;
  p.screenResistance = s.R;

  // 14. Serving over the armour.
  if (flags[kFlagServing] != 0) {
    double d = c.METLAYERS == kWiresAndArmourTape || c.METLAYERS == kArmourTapeOnly ? c.TAPARMDI : c.WIARMDIA;
    if (d < 0.0001) d = c.TAPBIND > 1e-6 ? c.TAPBIND : c.OVERDIAM;
    p.serving = CoveringResistance(run, flags[kFlagServing], d, c.ARMSERTH, m.RHAS, p.servingLayer);
    p.servingLayer.outerDiameter = d + 2.0 * c.ARMSERTH;
  }

  // 15. Armour loss factor.
  double lambda2 = 0;
  if (!nonMagneticTape && ArmourTakesLosses(flags)) {
    const auto geometry = ArmourGeometryOf(c, spacing);
    const auto inputs = ArmourLossInputsOf(run, c, R85, kMetallicLayerTemperature, s.R, p.reactance, lambda1);
    int cablesPerPhase = kArmourCablesPerPhase;
    if (ARMOUR_LOSS_FACTOR(run, 1, type, geometry, inputs, cablesPerPhase, lambda1, lambda2, s.Ra) == kRefused)
      return kRefused;
    if (run.CONTROL_FLAGS[kIcPrintLevel] == -1) PrintDiagnostic("IN RDC ARMLOS,YS,YA", lambda1, lambda2);
  }
  p.sheathLossFactor = lambda1;
  p.armourLossFactor = lambda2;

  // 16. Pipe coating of a pipe-type cable takes the place of the serving.
  if (IsPipeType(flags)) {
    const double thickness = (c.OVERDIAM - c.DUPIOTDI) / 2.0;
    p.serving = thickness > 0 ? CoveringResistance(run, flags[kFlagJacket], c.DUPIOTDI, thickness, m.RHJ, p.pipeCoating) : 0.0;
  }
  c.servingThermalResistance = p.serving;

  // 17. Duct wall.
  if (HasDuct(flags) && InAirOrDuctBank(flags)) {
    const double wall = (c.DUPIOTDI - c.DUPIINDI) / 2.0;
    const int ductKind = flags[kFlagDuct] == 111 ? 1 : flags[kFlagDuct];
    p.ductWall = LAYER_THERMAL_RESISTANCE(run, kDuctWallLayer, ductKind, c.DUPIINDI, wall, m.RHD);
    p.duct = {run.LAST_LAYER_RESISTIVITY, wall, p.ductWall, 0.0};
  }
  return 0;
}

}  // namespace engines::kestw
