/*
 * Derives the electrical and thermal parameters of one cable type from its construction and writes
 * them to the type's CABLE_PARAMETERS record. A TypeDerivation carries the references and the
 * interim results, such as the spacing, the 85 degree conductor resistance, the growing screen and
 * lambda1, from step to step. DERIVE_CABLE_PARAMETERS runs the steps in a fixed order: the screen
 * gathers tapes, sheath, armour and wires before the loss factors read it, and the armour step may
 * still correct lambda1. A step that is refused ends the derivation and leaves the record partly
 * filled.
 */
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
#include "engines/kestw/construction_checks.h"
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

// These temperatures are starting points: the loss update repeats the resistances and loss factors
// at the temperatures the iteration finds.
constexpr double kConductorStartTemperature = 85.0;  // deg C, first conductor evaluation
constexpr double kMetallicLayerTemperature = 70.0;   // deg C, every other metallic layer
constexpr double kDielectricWarningVoltage = 45000;  // V
constexpr double kPvcJacketLimitVoltage = 35000;     // V
constexpr double kLowVoltagePvcResistivity = 5.0;    // K.m/W
constexpr int kPvcJacket = 5;
// Marks a layer whose properties come with the construction data instead of from a listed
// material.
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
  // Resistances of the tapes, the sheath, the armour and the concentric wires, in that order, in
  // ohm/m. Zero means that the part is absent.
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
    // The sheath and its tapes are joined again from their own values rather than taken from s.R,
    // so the armour enters the parallel circuit once.
    const double sheath = s.Rt > 0 ? ParallelResistance(s.Rs, s.Rt) : s.Rs;
    s.R = ParallelResistance(s.Ra, sheath);
    // The diameter is the root mean square of the two layers: armour at 0.08 m and a sheath at
    // 0.06 m give the root of 0.005, about 0.0707 m.
    s.Deff = std::sqrt((armourDiameter * armourDiameter + s.Dx * s.Dx) / 2.0);
  } else {
    s.R = s.Ra;
    s.Deff = armourDiameter;
    // Without a sheath SetSheathReactance has nothing to do, so the reactance is set here at the
    // armour's diameter.
    SHEATH_REACTANCE(run, type, run.SYSTEM_FREQUENCY, spacing, armourDiameter, p.reactance);
  }
}

double CoveringResistance(SteadyStateRun& run, int material, double innerDiameter, double thickness, double givenResistivity,
                          CoveringRecord& record) {
  record.thermalResistance = LAYER_THERMAL_RESISTANCE(run, kCoveringLayer, material, innerDiameter, thickness,
                                                      givenResistivity);
  // The run keeps the resistivity of the latest layer only, so it has to be read before another
  // layer is computed.
  record.resistivity = run.LAST_LAYER_RESISTIVITY;
  record.thickness = thickness;
  return record.thermalResistance;
}

// The closed-form lambda1 of the type's screen at the conductor's 85 deg C resistance.
SheathLossFactors ClosedFormSheathLoss(SteadyStateRun& run, int type, const Screen& s, double sheathThickness, double spacing, double R85,
                                       double reactance) {
  const auto& c = run.CABLE_CONSTRUCTION[static_cast<size_t>(type)];
  const auto& m = c.materials;
  // The joined screen goes in as a single resistance and the other two stay 0, because its parts
  // are already in parallel in s.R.
  ScreenResistances resistances{s.R, 0.0, 0.0};
  ScreenGeometry geometry = ScreenGeometryOf(c, s.Deff, sheathThickness, spacing);
  SheathLossInputs inputs = SheathLossInputsOf(run, c, R85, reactance);
  double pipeFactor = m.PIPFAC;
  // The 1 marks the first evaluation of the type, whose constants the repeated evaluations of the
  // loss update rely on.
  return SHEATH_LOSS_FACTOR(run, 1, type, resistances, geometry, inputs, pipeFactor);
}

}  // namespace

// Averages the reactances of the cross-bonding sections, weighted by their length. Sections of 300
// m at 6e-5 and 600 m at 9e-5 ohm/m give (0.018 + 0.054) / 900 = 8e-5 ohm/m. A total length of 0
// gives 0. The number of sections must not be negative, since it is converted to an unsigned
// count.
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

namespace {

// What the steps of one type's derivation share.
struct TypeDerivation {
  TypeDerivation(SteadyStateRun& r, int t)
      : run(r),
        type(t),
        c(r.CABLE_CONSTRUCTION[static_cast<size_t>(t)]),
        m(c.materials),
        flags(r.DESIGN_FLAGS[static_cast<size_t>(t)]),
        p(r.CABLE_PARAMETERS[static_cast<size_t>(t)]),
        f(r.SYSTEM_FREQUENCY) {}

  SteadyStateRun& run;
  int type;
  // Not const, because the jacket, bedding and serving resistances are also written back to the
  // construction. It must stay declared ahead of m, which is initialised from it.
  CableConstruction& c;
  const CustomMaterials& m;
  const DesignFlags& flags;
  // Refers to the type's record in the run, so results are in place as soon as a step assigns
  // them.
  CableParameters& p;
  double f;            // system frequency, Hz
  double spacing = 0;  // m
  double R85 = 0;      // conductor at 85 deg C with its skin and proximity factors, ohm/m
  Screen s;
  // Set by SetArmourWires and read by SetSheathReactance to choose the diameter.
  bool nonMagneticWires = false;
  // Set by the sheath step, corrected by the armour step where the armour shares the screen
  // current, and 0 when neither applies.
  double lambda1 = 0;
};

int ArmourOf(const TypeDerivation& d) { return d.flags[kFlagArmour]; }

// Custom insulation that gives no dielectric constants.
bool GivesNoDielectricConstants(const DesignFlags& flags) {
  // A negative flag says that the constants were given; zero or more, together with custom
  // insulation, says that they were not.
  return flags[kFlagDielectricConstants] >= 0 && flags[kFlagInsulation] == kCustomMaterial;
}

bool DiagnosticTrace(const SteadyStateRun& run) { return run.CONTROL_FLAGS[kIcPrintLevel] == -1; }

// 2. Spacing.
void SetSpacing(TypeDerivation& d) {
  const auto t = static_cast<size_t>(d.type);
  if (d.c.NUMBCON == 1) {
    // Touching single cores lie one overall diameter apart. Single cores laid otherwise keep the
    // spacing already in TYPE_SPACING, so that entry must be filled before the derivation.
    if (IsTouchingSingleCore(d.flags)) d.run.TYPE_SPACING[t] = d.c.OVERDIAM;
  } else {
    d.run.TYPE_SPACING[t] = d.c.CONSPAC;
  }
  d.spacing = d.run.TYPE_SPACING[t];
}

// 3. Custom insulation without dielectric constants at a high voltage.
void WarnOfMissingDielectricConstants(const TypeDerivation& d) {
  // The voltage has to exceed 45000 V, so a cable at exactly that value prints nothing. Network
  // studies and print levels of 10 and more also keep the warning out of the report.
  if (!InNetworkStudy(d.run) && d.run.CONTROL_FLAGS[kIcPrintLevel] < 10 && GivesNoDielectricConstants(d.flags) &&
      d.c.VOLTAGE > kDielectricWarningVoltage)
    PrintDielectricWarning();
}

// 4. Conductor at 85 deg C.
void SetConductorAt85(TypeDerivation& d) {
  double R = 0, ys = 0, yp = 0, factorSum = 0;
  SET_CONDUCTOR_CONSTANTS(d.run, 1, d.type, d.f, d.c.CONAREA, d.c.CONDIAM, kConductorStartTemperature, d.c.CONINDI,
                          d.spacing, R, d.m.AKS, d.m.AKP, d.m.PIPFAC, ys, yp, factorSum, d.m.RHC, d.m.ALFAC);
  // A resistance of 2.0e-5 ohm/m with a factor sum of 0.04 gives an R85 of 2.08e-5 ohm/m.
  d.R85 = R * (1.0 + factorSum);
}

// 5. Dielectric loss.
void SetDielectricLoss(TypeDerivation& d) {
  // Both constants become 0 when none were given, whatever the voltage; the warning of the
  // previous step is printed for high voltages alone.
  const bool none = GivesNoDielectricConstants(d.flags);
  DIELECTRIC_LOSS(d.run, d.type, d.c.VOLTAGE, d.c.CONSHDI, d.c.INSUDIA, none ? 0.0 : d.m.TAND, none ? 0.0 : d.m.EPS);
}

// 6. Insulation.
int SetInsulation(TypeDerivation& d) {
  const auto& c = d.c;
  const bool corrugatedSheath = d.flags[kFlagSheathMaterial] == 4 || d.flags[kFlagSheathMaterial] == 6;
  InsulationDimensions insulation;
  // Sheath kinds 4 and 6 are corrugated, so the insulation space has no single outer diameter and
  // the sheath's mean diameter stands for it.
  insulation.overInsulation = corrugatedSheath ? c.SheathMeanDiameter() : c.INSHIDI;
  insulation.conductor = c.CONDIAM;
  // Three-core formulas divide by it: a thickness not given would make them 0/0.
  insulation.thickness = c.NUMBCON == 3 ? c.ConductorToSheathInsulation() : c.INSTOSH;
  insulation.conductorToSheath = c.INSBETW;
  insulation.sectorEquivalent = c.CONEQDI;
  insulation.overBelt = c.CORESDI;
  insulation.sectorRadius = c.RADCIRC;
  insulation.screenThickness = c.INSSCRT;
  double givenInsulation = d.m.RHI;
  // The resistivity found here is needed again by AddSlFillers, so this step must come before the
  // jacket and bedding.
  if (INSULATION_THERMAL_RESISTANCE(d.run, d.type, c.VOLTAGE, insulation, givenInsulation, d.p.insulationResistivity,
                                    d.p.T1) == kRefused)
    return kRefused;
  return 0;
}

// 7. Reinforcing tapes (a reinforced lead sheath without a tape material takes copper).
void SetReinforcingTapes(TypeDerivation& d) {
  const auto& c = d.c;
  const int tapes = d.flags[kFlagReinforcingTape];
  // Sheath material 3 has tapes even with a tape flag of 0, so the step is skipped only when
  // neither asks for them.
  if (tapes == 0 && d.flags[kFlagSheathMaterial] != 3) return;
  const int material = tapes != 0 ? tapes : kCopperTapesOrWires;
  METALLIC_PART_RESISTANCE(d.run, kReinforcingTapes, 1, d.type, material, d.m.RHT, c.TAPBIND, c.TAPBINWI, c.TAPBINTH,
                           c.LAYLENG, c.TAPENUM, kMetallicLayerTemperature, d.s.Rt, d.m.ALFAT);
  // With tapes that come from sheath material 3 alone the reactance is left to the sheath step,
  // which takes both diameters into account.
  if (tapes != 0) SHEATH_REACTANCE(d.run, d.type, d.f, d.spacing, c.TAPBIND, d.p.reactance);
}

// 8. Sheath.
void SetSheath(TypeDerivation& d) {
  const auto& c = d.c;
  Screen& s = d.s;
  const int sheath = d.flags[kFlagSheathMaterial];
  // For the reinforced sheath the reactance diameter is the root mean square of tapes and sheath:
  // 0.05 m and 0.07 m give the root of 0.0037, about 0.0608 m.
  s.Dx = sheath == 3 ? std::sqrt((c.TAPBIND * c.TAPBIND + c.SHEATHDI * c.SHEATHDI) / 2.0) : c.SHEATHDI;
  if (sheath != 0)
    SHEATH_RESISTANCE(d.run, 1, d.m.RHS, d.type, c.SheathMeanDiameter(), c.SHETHIC, kMetallicLayerTemperature, s.Rs,
                      d.m.ALFAS);
  // A parallel circuit is formed only if both parts exist. Otherwise the one that is present is
  // the screen, and 0 remains when there is neither.
  if (s.Rs > 0 && s.Rt > 0)
    s.R = ParallelResistance(s.Rs, s.Rt);
  else
    s.R = s.Rs != 0 ? s.Rs : s.Rt;
  // A first value: non-magnetic armour, concentric wires and the pipe-type case may replace it
  // later.
  s.Deff = c.SheathMeanDiameter();
}

// 9. Armour tape.
void SetArmourTape(TypeDerivation& d) {
  const auto& c = d.c;
  const int armour = ArmourOf(d);
  if (!IsArmourTape(armour)) return;
  // The tape area divided by the circumference gives the tape's thickness, and taking it off once
  // turns the outer diameter into the mean one. A diameter of 0.08 m with an area of 2.513e-4 m2
  // gives 0.001 m, so dA is 0.079 m.
  const double dA = c.TAPARMDI - c.TAPARMAR / (3.1416 * c.TAPARMDI);
  METALLIC_PART_RESISTANCE(d.run, kArmourTapes, 1, d.type, ArmourTapeMaterial(armour), d.m.RHA, dA, 0.0, c.TAPARMAR,
                           1.0, c.TAPE_LAY_CODE, kMetallicLayerTemperature, d.s.Ra, d.m.ALFAA);
  // Magnetic tape leaves the screen alone; its resistance in Ra is for the armour loss step.
  if (IsNonMagneticArmourTape(armour)) JoinArmourToScreen(d.run, d.type, d.spacing, dA, d.s);
}

// 10. Armour wires.
void SetArmourWires(TypeDerivation& d) {
  const auto& c = d.c;
  const int armour = ArmourOf(d);
  if (!IsArmourWires(armour)) return;
  // The routine takes the diameter over the wires, as the armour loss step gives it.
  const double dA = c.WIARMDIA - c.ARMWIRDI;
  METALLIC_PART_RESISTANCE(d.run, kArmourWires, 1, d.type, ArmourWireMaterial(armour), d.m.RHA, c.WIARMDIA, c.ARMWIRDI,
                           c.ARMWIRDI, c.ARMWIRLE, c.ARMWIRNU, kMetallicLayerTemperature, d.s.Ra, d.m.ALFAA);
  d.nonMagneticWires = IsNonMagneticArmourWires(armour);
  // The screen takes the mean diameter of the wire layer, one wire diameter less than the diameter
  // over the wires.
  if (d.nonMagneticWires) JoinArmourToScreen(d.run, d.type, d.spacing, dA, d.s);
}

// 11. Reactance of the sheath.
void SetSheathReactance(TypeDerivation& d) {
  // A loss option of -1 keeps the reactance that the cross-bonding sections or an earlier step
  // left. Otherwise the sheath's value overwrites it, at the joined diameter when non-magnetic
  // wires belong to the screen.
  if (d.flags[kFlagSheathMaterial] != 0 && d.flags[kFlagSheathLossOption] != -1)
    SHEATH_REACTANCE(d.run, d.type, d.f, d.spacing, d.nonMagneticWires ? d.s.Deff : d.s.Dx, d.p.reactance);
}

// The fillers of an SL-type three-core cable add their part to the covering's resistance.
int AddSlFillers(TypeDerivation& d, double diameter, double& resistance, CoveringRecord& record) {
  // Other arrangements return 0 with the resistance untouched, so the callers need no test of
  // their own.
  if (!(d.flags[kFlagCoreArrangement] == 2 && d.flags[kFlagBonding] >= 10)) return 0;
  // The fillers lie around the screened cores, so the outermost metal of the core counts: the
  // concentric wires if there are any, else the sheath.
  const double coreDiameter = d.flags[kFlagConcentricWires] >= 1 ? d.c.SKINEUDI : d.c.SHEATHDI;
  double filler = 0;
  if (JACKET_FILLER_THERMAL_RESISTANCE(d.run, diameter, coreDiameter, d.p.insulationResistivity, filler) == kRefused)
    return kRefused;
  resistance += filler;
  // The record is brought up to the new sum so that the reports agree with the value used for T2.
  record.thermalResistance = resistance;
  return 0;
}

// 12. Jacket and bedding.
int SetJacketAndBedding(TypeDerivation& d) {
  auto& c = d.c;
  auto& p = d.p;
  const int jacketMaterial = d.flags[kFlagJacket];
  double jacket = 0;
  // A jacket needs both a real diameter and a material; without them its part of T2 stays 0.
  if (c.JACKDIA > 1e-6 && jacketMaterial != 0) {
    const double inner = c.JACKDIA - 2.0 * c.JACKTHI;
    // PVC up to and including 35000 V is passed on as a custom material with 5.0 K.m/W, so the
    // given RHJ is not used there. Above that voltage the PVC material number itself goes to the
    // routine.
    const bool lowVoltagePvc = jacketMaterial == kPvcJacket && c.VOLTAGE <= kPvcJacketLimitVoltage;
    jacket = lowVoltagePvc
                 ? CoveringResistance(d.run, kCustomMaterial, inner, c.JACKTHI, kLowVoltagePvcResistivity, p.jacket)
                 : CoveringResistance(d.run, jacketMaterial, inner, c.JACKTHI, d.m.RHJ, p.jacket);
    if (AddSlFillers(d, inner, jacket, p.jacket) == kRefused) return kRefused;
  }
  double bedding = 0;
  if (d.flags[kFlagArmourBedding] != 0) {
    const double inner = c.JACKDIA - 2.0 * c.ARMBEDTH;
    bedding = CoveringResistance(d.run, d.flags[kFlagArmourBedding], inner, c.ARMBEDTH, d.m.RHB, p.bedding);
    if (AddSlFillers(d, c.JACKDIA - c.ARMBEDTH, bedding, p.bedding) == kRefused) return kRefused;
  }
  p.jacketBedding = jacket + bedding;
  // The construction keeps its own copy of T2, which has to change together with the record.
  c.jacketBeddingThermalResistance = p.jacketBedding;
  return 0;
}

// 13. Concentric-neutral or skid wires, taken at the diameter over them.
// Under a sheath the screen's mean diameter is the geometric mean of sheath
// and wires, for the losses too.
void SetConcentricWires(TypeDerivation& d) {
  const auto& c = d.c;
  Screen& s = d.s;
  const int wires = d.flags[kFlagConcentricWires];
  // With reinforcing tapes the reactance and the loss diameter stay as the earlier steps set them,
  // and the wires add just their resistance.
  if (wires != 0 && d.flags[kFlagReinforcingTape] == 0) {
    // A sheath mean diameter of 0.050 m and 0.072 m over the wires give the root of 0.0036, which
    // is 0.060 m.
    const double Dw = d.flags[kFlagSheathMaterial] != 0 ? std::sqrt(s.Deff * c.SKINEUDI) : c.SKINEUDI;
    SHEATH_REACTANCE(d.run, d.type, d.f, d.spacing, Dw, d.p.reactance);
    s.Deff = Dw;
  }
  if (wires != 0) {
    METALLIC_PART_RESISTANCE(d.run, kNeutralWires, 1, d.type, WireMaterial(wires), d.m.RHK, c.SKINEUDI, c.SKNEWIDI,
                             c.SKNEWIDI, c.SKNEWILE, c.SKNEWINU, kMetallicLayerTemperature, s.Rw, d.m.ALFAK);
    // The wires join whatever screen exists by now, non-magnetic armour included; with none they
    // are the screen themselves.
    s.R = s.R != 0 ? ParallelResistance(s.R, s.Rw) : s.Rw;
  }
}

// Closed-form sheath loss factor; wires over steel armour without tapes leave it to the armour step.
void SetSheathLossFactor(TypeDerivation& d) {
  const auto& c = d.c;
  const auto& flags = d.flags;
  Screen& s = d.s;
  double sheathThickness = c.SHETHIC;
  if (IsPipeType(flags)) {
    // In a pipe-type cable the tapes act as the sheath: two tapes of 0.0001 m make a thickness of
    // 0.0002 m, and the mean diameter is the tape diameter less that thickness.
    sheathThickness = c.TAPENUM * c.TAPBINTH;
    if (c.TAPBIND != 0) s.Deff = c.TAPBIND - sheathThickness;
  }
  const int armour = ArmourOf(d);
  // The same rule as in TakesSheathLossFactor, and the two must stay alike. lambda1 stays 0 here,
  // and the armour step that follows takes it over.
  const bool wiresOverSteelArmour = flags[kFlagConcentricWires] != 0 && flags[kFlagReinforcingTape] == 0 &&
                                    (armour == 1 || armour == 2 || armour == 3);
  const bool hasScreen = s.Rs > 0 || flags[kFlagSheathMaterial] != 0 || flags[kFlagReinforcingTape] != 0 ||
                         flags[kFlagConcentricWires] != 0;
  if (!wiresOverSteelArmour && hasScreen) {
    const auto factors = ClosedFormSheathLoss(d.run, d.type, s, sheathThickness, d.spacing, d.R85, d.p.reactance);
    d.lambda1 = factors.lambda1;
    if (DiagnosticTrace(d.run)) PrintDiagnostic("IN RDC SHLOSS,YS,YSC", d.lambda1, factors.largestCirculating);
  }
  // Stored after the armour and wires have had their say, because UPDATE_SHEATH_LOSS_FACTOR reads
  // this diameter in the iteration.
  d.p.screenMeanDiameter = s.Deff;
  d.p.screenResistance = s.R;
}

// 14. Serving over the armour.
void SetServing(TypeDerivation& d) {
  const auto& c = d.c;
  if (d.flags[kFlagServing] == 0) return;
  // The serving lies on the outermost armour: over the tapes if the construction ends with them,
  // else over the wires.
  double diameter = c.METLAYERS == kWiresAndArmourTape || c.METLAYERS == kArmourTapeOnly ? c.TAPARMDI : c.WIARMDIA;
  // A diameter near 0 means that no armour size was given; the reinforcing tapes, and after them
  // the overall diameter, take its place.
  if (diameter < 0.0001) diameter = c.TAPBIND > 1e-6 ? c.TAPBIND : c.OVERDIAM;
  d.p.serving = CoveringResistance(d.run, d.flags[kFlagServing], diameter, c.ARMSERTH, d.m.RHAS, d.p.servingLayer);
  d.p.servingLayer.outerDiameter = diameter + 2.0 * c.ARMSERTH;
}

// 15. Armour loss factor.
int SetArmourLossFactor(TypeDerivation& d) {
  double lambda2 = 0;
  // The same condition as in TakesArmourLossFactor. Types that fail it keep a lambda2 of 0.
  if (!IsNonMagneticArmourTape(ArmourOf(d)) && ArmourTakesLosses(d.flags)) {
    const auto geometry = ArmourGeometryOf(d.c, d.spacing);
    const auto inputs = ArmourLossInputsOf(d.run, d.c, d.R85, kMetallicLayerTemperature, d.s.R, d.p.reactance, d.lambda1);
    int cablesPerPhase = kArmourCablesPerPhase;
    // The routine may correct d.lambda1 when the armour shares the screen current.
    if (ARMOUR_LOSS_FACTOR(d.run, 1, d.type, geometry, inputs, cablesPerPhase, d.lambda1, lambda2, d.s.Ra) == kRefused)
      return kRefused;
    if (DiagnosticTrace(d.run)) PrintDiagnostic("IN RDC ARMLOS,YS,YA", d.lambda1, lambda2);
  }
  // Stored only now, since the value before the armour step could still change.
  d.p.sheathLossFactor = d.lambda1;
  d.p.armourLossFactor = lambda2;
  return 0;
}

// 16. Pipe coating of a pipe-type cable takes the place of the serving.
void SetPipeCoating(TypeDerivation& d) {
  auto& c = d.c;
  if (IsPipeType(d.flags)) {
    // An overall diameter of 0.23 m over a pipe of 0.22 m gives a coating of 0.005 m. Without a
    // positive thickness the serving becomes 0.
    const double thickness = (c.OVERDIAM - c.DUPIOTDI) / 2.0;
    d.p.serving = thickness > 0 ? CoveringResistance(d.run, d.flags[kFlagJacket], c.DUPIOTDI, thickness, d.m.RHJ,
                                                     d.p.pipeCoating)
                                : 0.0;
  }
  // Runs for other cables too, so the construction receives the final T3 part whether it is a
  // serving or a pipe coating.
  c.servingThermalResistance = d.p.serving;
}

// 17. Duct wall.
void SetDuctWall(TypeDerivation& d) {
  const auto& c = d.c;
  if (!(HasDuct(d.flags) && InAirOrDuctBank(d.flags))) return;
  const double wall = (c.DUPIOTDI - c.DUPIINDI) / 2.0;
  // Duct flag 111 uses the wall material of kind 1.
  const int ductKind = d.flags[kFlagDuct] == 111 ? 1 : d.flags[kFlagDuct];
  d.p.ductWall = LAYER_THERMAL_RESISTANCE(d.run, kDuctWallLayer, ductKind, c.DUPIINDI, wall, d.m.RHD);
  // The resistivity is that of the wall just computed, so no other layer may come in between. The
  // outer diameter stays 0, as it is recorded for the serving alone.
  d.p.duct = {d.run.LAST_LAYER_RESISTIVITY, wall, d.p.ductWall, 0.0};
}

}  // namespace

int DERIVE_CABLE_PARAMETERS(SteadyStateRun& run, int type) {
  // The check comes before the record is cleared, so a construction that fails it leaves the
  // type's former parameters in place.
  if (CHECK_TYPE_CONSTRUCTION(run, type) != 0) return kRefused;
  TypeDerivation d(run, type);
  // Steps that do not apply to a type leave their fields alone, so without this reset a new pass
  // would keep values from the one before.
  d.p = CableParameters{};

  // 1. Cross-bonding sections.
  if (d.m.SECTIONS > 0)
    d.p.reactance = CrossBondedReactance(run, type, d.f, d.c.SHEATHDI != 0 ? d.c.SHEATHDI : d.c.SKINEUDI);
  // The spacing comes first among the steps because the conductor, reactance and loss factor steps
  // read it.
  SetSpacing(d);
  WarnOfMissingDielectricConstants(d);
  SetConductorAt85(d);
  SetDielectricLoss(d);
  if (SetInsulation(d) == kRefused) return kRefused;
  SetReinforcingTapes(d);
  SetSheath(d);
  SetArmourTape(d);
  SetArmourWires(d);
  SetSheathReactance(d);
  if (SetJacketAndBedding(d) == kRefused) return kRefused;
  // Follows the sheath reactance on purpose: where wires lie over the sheath without tapes, their
  // reactance is the one that stands.
  SetConcentricWires(d);
  SetSheathLossFactor(d);
  SetServing(d);
  // Needs the finished screen and the lambda1 of the sheath step, and may still refuse the type.
  if (SetArmourLossFactor(d) == kRefused) return kRefused;
  // Must follow the serving step, whose result it replaces for pipe-type cables.
  SetPipeCoating(d);
  SetDuctWall(d);
  return 0;
}

}  // namespace engines::kestw
