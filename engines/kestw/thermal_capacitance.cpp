#include "engines/kestw/thermal_capacitance.h"

#include <algorithm>
#include <cmath>

#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_parameters.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/external_thermal_resistance.h"
#include "engines/kestw/iteration_state.h"
#include "engines/kestw/metallic_layer_kinds.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

constexpr double kQuarterPi = 0.7853982;
constexpr double kAir = 1300.0;
constexpr double kOil = 1.7e6;
constexpr double kSteel = 3.8e6;
constexpr double kCopper = 3.45e6;
// The oil channel of a self-contained oil-filled conductor (15 mm) and its
// steel spiral (15/16 mm).
constexpr double kOilChannel = 300.4155;
constexpr double kOilChannelDiameter = 0.015, kSpiralDiameter = 0.016;
// Diameter of the circle round three touching cores, per core diameter.
constexpr double kThreeCoreCircle = 2.1547012;
constexpr double kThreeInDuct = 4.6225;
constexpr int kSelfContainedOil = 2;
constexpr int kThreeCore = 2;

size_t LadderCell(int index) { return static_cast<size_t>(index); }

template <size_t N>
double FromTable(const double (&table)[N], int index, double otherwise) {
  return index >= 1 && index <= static_cast<int>(N) ? table[index - 1] : otherwise;
}

double ConductorSigma(int material) { return material == 2 ? 2.5e6 : kCopper; }

double InsulationSigma(int kind) {
  static const double kinds10to14[] = {1.7e6, 2.4e6, 2.4e6, 2.0e6, 2.0e6};
  return kind >= 10 ? FromTable(kinds10to14, kind - 9, 2.0e6) : 2.0e6;
}

// Two-digit codes 11, 22, ... read as 1, 2, ...
int SingleDigit(int code) { return code >= 11 && code % 11 == 0 ? code / 11 : code; }

double SheathSigma(int material) {
  static const double table[] = {2.5e6, 1.45e6, 1.45e6, 2.5e6, kCopper, kCopper};
  return FromTable(table, SingleDigit(material), kCopper);
}

double WireSigma(int metal) {
  static const double table[] = {kCopper, 3.4e6, 2.9e6, 3.9e6};
  return FromTable(table, WireMaterial(metal), kSteel);
}

// By the armour kind of flag 17: steel wires (1, 2) and tape (3), copper wires
// (4), stainless steel wires (5), aluminium tape (6); custom kinds as steel.
double ArmourSigma(int kind) {
  static const double table[] = {kSteel, kSteel, kSteel, kCopper, 3.9e6, 2.5e6};
  return FromTable(table, kind, kSteel);
}

double CoveringSigma(int material) {
  static const double table[] = {2.0e6, 2.0e6, 2.0e6, 2.4e6, 1.7e6, 2.0e6, 2.0e6, 2.0e6};
  return FromTable(table, material, 2.4e6);
}

double DuctSigma(int kind) {
  static const double table[] = {0, 0, 2.0e6, 2.0e6, 2.0e6, 2.0e6, 1.7e6, 1.7e6, 2.4e6, 2.4e6, 1.8e6, 3.9e6};
  return FromTable(table, kind, 1.7e6);
}

double Disc(double d) { return kQuarterPi * d * d; }

// Inner and outer diameters of the armour; both 0 without armour.
struct ArmourRing {
  double inner = 0, outer = 0, metal = 0;  // metal: cross-section, m2
};

ArmourRing ArmourOf(const CableConstruction& c, int armour) {
  ArmourRing a;
  if (armour == 0) return a;
  if (IsArmourTape(armour) && c.TAPARMDI > 0) {
    a.outer = c.TAPARMDI;
    a.metal = c.TAPARMAR;
    a.inner = std::max(0.0, c.TAPARMDI - 2.0 * c.TAPARMAR / (3.1416 * c.TAPARMDI));
  } else if (c.WIARMDIA > 0) {
    a.outer = c.WIARMDIA;
    a.inner = std::max(0.0, c.WIARMDIA - 2.0 * c.ARMWIRDI);
    a.metal = c.ARMWIRNU * Disc(c.ARMWIRDI);
  }
  return a;
}

// Splits a covering between its inner node and its outer node.
void SplitLayer(double inner, double outer, double sigma, double innerFactor, double outerFactor, double& innerNode,
                double& outerNode) {
  if (inner <= 0 || outer <= inner) return;
  const double q = ANNULUS_CAPACITANCE(inner, outer, sigma);
  const double p = VAN_WORMER_FACTOR(inner, outer, 1);
  innerNode += p * q / innerFactor;
  outerNode += (1.0 - p) * q / outerFactor;
}

}  // namespace

double ANNULUS_CAPACITANCE(double inner, double outer, double sigma) {
  return (outer * outer - inner * inner) * kQuarterPi * sigma;
}

double VAN_WORMER_FACTOR(double inner, double outer, int form) {
  const double r = outer / inner;
  if (!(r > 1.0)) return 0.5;  // a layer of no thickness has nothing to split
  if (form == 1) return 1.0 / (2.0 * std::log(r)) - 1.0 / (r * r - 1.0);
  return 1.0 / std::log(r) - 1.0 / (r - 1.0);
}

CableLadder CABLE_LADDER(SteadyStateRun& run, int cable) {
  const int type = run.CABLE_TYPE[LadderCell(cable)];
  const CableConstruction& c = run.CABLE_CONSTRUCTION[LadderCell(type)];
  const CableParameters& p = run.CABLE_PARAMETERS[LadderCell(type)];
  const DesignFlags& flags = FlagsOfType(run, type);
  const CableWork& w = run.CABLE_WORK[LadderCell(cable)];
  const double F1 = 1.0 + w.lambda1, F2 = 1.0 + w.lambda1 + w.lambda2;
  const bool pipeType = IsPipeType(flags);
  const bool threeCore = flags[kFlagCoreArrangement] == kThreeCore;
  const bool sharedEnclosure = pipeType || (HasDuct(flags) && IsTouchingSingleCore(flags));

  CableLadder ladder;
  ladder.conductors = threeCore || (HasDuct(flags) && IsTouchingSingleCore(flags)) ? 3 : std::max(1, c.NUMBCON);
  const double n = ladder.conductors;
  double C1 = 0, C2 = 0, C3 = 0, C4 = 0;

  // Conductor and insulation of one core.
  const double dc = c.CONDIAM;
  double Qc = c.CONAREA * ConductorSigma(flags[kFlagConductorMaterial]);
  double innerArea = Disc(dc);
  if (flags[kFlagInsulation] == kSelfContainedOil) {
    Qc += kOilChannel + ANNULUS_CAPACITANCE(kOilChannelDiameter, kSpiralDiameter, kSteel);
  }
  const double sigmaI = InsulationSigma(flags[kFlagInsulation]);
  double Di = c.INSHIDI > 0 ? c.INSHIDI : c.INSUDIA;
  if (Di <= 0) Di = c.CONSHDI + 2.0 * std::max(0.0, c.INSUDIA - c.CONSHDI) / 2.0;
  double Qa = 0, Qb = 0, p1 = 0, p2 = 0;
  if (dc > 0 && Di > dc) {
    const double Dm = std::sqrt(dc * Di);
    Qa = ANNULUS_CAPACITANCE(dc, Dm, sigmaI);
    p1 = VAN_WORMER_FACTOR(dc, Dm, 0);
    Qb = ANNULUS_CAPACITANCE(Dm, Di, sigmaI);
    p2 = VAN_WORMER_FACTOR(Dm, Di, 0);
  }
  C1 = n * (Qc + p1 * Qa);
  C2 = n * ((1.0 - p1) * Qa + p2 * Qb);
  C3 = n * (1.0 - p2) * Qb;

  // The space between the cores of a three-core cable or of a shared enclosure.
  if (threeCore || sharedEnclosure) {
    const double Df = kThreeCoreCircle * Di;
    const double filled = std::max(0.0, Disc(Df) - n * std::max(Disc(Di), innerArea));
    const double sigmaF = threeCore ? sigmaI : (pipeType ? kOil : kAir);
    const double filling = filled * sigmaF;
    if (threeCore && !pipeType) {
      // Insulation and filling spread over a fictitious cylinder inside the core assembly.
      const double De = c.SHEATHDI > 0 ? c.SHEATHDI - 2.0 * c.SHETHIC : (c.CORESDI > 0 ? c.CORESDI : Df);
      const double rhoT = p.insulationResistivity > 0 ? p.insulationResistivity : 3.5;
      const double Dx = De * std::exp(-6.2832 * p.T1 / (3.0 * rhoT));
      const double total = n * (Qa + Qb) + filling;
      const double inside = De > 0 ? std::clamp(Dx * Dx / (De * De), 0.0, 1.0) : 1.0;
      const double px = VAN_WORMER_FACTOR(Dx, De, 1);
      C1 = n * Qc + inside * total + px * (1.0 - inside) * total;
      C2 = (1.0 - px) * (1.0 - inside) * total;
      C3 = 0;
    } else {
      C3 += filling / F1;
    }
  }

  // Metallic screen layers: sheath, reinforcing tapes, concentric wires.
  double perCore3 = 0, perCore4 = 0;
  if (flags[kFlagSheathMaterial] != 0 && c.SHETHIC > 0)
    perCore3 += ANNULUS_CAPACITANCE(c.SHEATHDI - 2.0 * c.SHETHIC, c.SHEATHDI, SheathSigma(flags[kFlagSheathMaterial])) / F1;
  if (flags[kFlagReinforcingTape] != 0 && c.TAPENUM > 0)
    perCore3 += c.TAPENUM * c.TAPBINWI * c.TAPBINTH * WireSigma(flags[kFlagReinforcingTape]) / F1;
  if (flags[kFlagConcentricWires] != 0)
    perCore3 += c.SKNEWINU * Disc(c.SKNEWIDI) * WireSigma(flags[kFlagConcentricWires]) / F1;

  // Coverings and armour.
  const int armourFlag = flags[kFlagArmour];
  const ArmourRing armour = ArmourOf(c, armourFlag);
  const bool armoured = armour.outer > 0;
  if (flags[kFlagJacket] != 0 && c.JACKTHI > 0) {
    const bool outsideArmour = armoured && c.JACKDIA > armour.outer;
    SplitLayer(c.JACKDIA - 2.0 * c.JACKTHI, c.JACKDIA, CoveringSigma(flags[kFlagJacket]), F1, outsideArmour ? F2 : F1,
               perCore3, perCore4);
  }
  if (armoured) {
    if (flags[kFlagArmourBedding] != 0 && c.ARMBEDTH > 0)
      SplitLayer(armour.inner - 2.0 * c.ARMBEDTH, armour.inner, CoveringSigma(flags[kFlagArmourBedding]), F1, F1, perCore3,
                 perCore4);
    perCore4 += armour.metal * ArmourSigma(armourFlag) / F2;
    const double serving = c.ARMSERTH > 0 ? c.ARMSERTH : (c.OVERDIAM - armour.outer) / 2.0;
    if (serving > 0)
      perCore4 += ANNULUS_CAPACITANCE(armour.outer, armour.outer + 2.0 * serving, CoveringSigma(flags[kFlagServing])) / F2;
  }
  const double layers = sharedEnclosure ? n : 1.0;
  C3 += layers * perCore3;
  C4 += layers * perCore4;

  ladder.T2 = p.jacketBedding;
  ladder.T3 = p.serving;
  ladder.outerDiameter = c.OVERDIAM;
  const int ductKind = flags[kFlagDuct];
  if (pipeType) {
    const double Dpipe = c.DUPIINDI;
    if (Dpipe > 0) {
      const double filling = std::max(0.0, Dpipe * Dpipe - 3.0 * c.OVERDIAM * c.OVERDIAM) * kQuarterPi *
                             (flags[kFlagPipeCoreFormation] == 11 ? 17000.0 : kOil);
      C3 += 0.5 * filling / F1;
      C4 += 0.5 * filling / F2;
      if (c.DUPIOTDI > Dpipe) C4 += ANNULUS_CAPACITANCE(Dpipe, c.DUPIOTDI, kSteel) / F2;
      ladder.outerDiameter = Dpipe;
    }
  } else if (ductKind != 0 && c.DUPIINDI > 0) {
    double ductAir = 0;
    const double mean = 0.5 * (run.COND_TEMP[LadderCell(cable)] + run.CaseGeneralData.AMBIENT);
    const int alone = run.DUCT_CABLE_COUNT[LadderCell(run.DUCT_NO[LadderCell(cable)])] == 1 ? 1 : 0;
    DUCT_AIR_THERMAL_RESISTANCE(run, cable, type, mean, c.OVERDIAM, alone, ductAir);
    ladder.T3 += ductAir;
    const double k = ladder.conductors == 3 && !threeCore ? kThreeInDuct : 1.0;
    const double air = std::max(0.0, c.DUPIINDI * c.DUPIINDI - c.OVERDIAM * c.OVERDIAM * k) * kQuarterPi * kAir;
    C3 += 0.5 * air / F1;
    C4 += 0.5 * air / F2;
    if (c.DUPIOTDI > c.DUPIINDI)
      C4 += VAN_WORMER_FACTOR(c.DUPIINDI, c.DUPIOTDI, 1) * ANNULUS_CAPACITANCE(c.DUPIINDI, c.DUPIOTDI, DuctSigma(ductKind)) / F2;
    ladder.outerDiameter = c.DUPIINDI;
  }
  if (sharedEnclosure && !pipeType) {
    ladder.T2 /= 3.0;
    ladder.T3 /= 3.0;
  }

  ladder.C = {C1, C2, C3, C4};
  for (double& value : ladder.C)
    if (value < 0.001) value = 0;
  if (ladder.T3 < 1e-4) ladder.C[3] = 0;
  return ladder;
}

}  // namespace engines::kestw
