#include <cmath>

#include "engines/kestw/ampacity_iteration_steps.h"
#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/cable_parameters.h"
#include "engines/kestw/circuit_phases.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/external_thermal_resistance.h"

namespace engines::kestw {

namespace {

size_t Cell(int index) { return static_cast<size_t>(index); }

bool InDuctBank(int type) { return HasDuct(type) && FlagsOfType(type)[22] == 4; }

bool HasBackfill() { return CaseGeneralData.XB > 0.001; }

double SoilResistivity() { return HasBackfill() ? CaseGeneralData.RHOB : CaseGeneralData.RHOS; }

// The backfill term of one cable: the whole correction in mode 1, a share of it otherwise.
double BackfillTerm(int mode) {
  if (mode == 1 || BACKFILL_CABLE_COUNT <= 0) return BACKFILL_CORRECTION;
  return BACKFILL_CORRECTION / BACKFILL_CABLE_COUNT;
}

void UpdatePipeResistance(int cable, const IterationContext& it) {
  const int type = CABLE_TYPE[Cell(cable)];
  CableWork& w = CABLE_WORK[Cell(cable)];
  if (!it.firstIteration() && it.dTa <= CaseGeneralData.TEMTOL && it.dTs <= CaseGeneralData.TEMTOL) return;
  double cableToPipe = 0;
  DUCT_AIR_THERMAL_RESISTANCE(cable, type, w.middleTemperature, CABLE_CONSTRUCTION[Cell(type)].OVERDIAM,
                              DUCT_CABLE_COUNT[Cell(DUCT_NO[Cell(cable)])] == 1 ? 1 : 0, cableToPipe);
  w.T3 = cableToPipe + CABLE_PARAMETERS[Cell(type)].serving;
}

void UpdateBuriedResistance(int cable, const IterationContext& it) {
  const int type = CABLE_TYPE[Cell(cable)];
  const CableConstruction& c = CABLE_CONSTRUCTION[Cell(type)];
  CableWork& w = CABLE_WORK[Cell(cable)];
  const bool recompute = it.firstIteration() || it.dTs > CaseGeneralData.TEMTOL;
  if (!recompute) return;
  const bool ductBank = InDuctBank(type);
  if (ductBank)
    DUCT_AIR_THERMAL_RESISTANCE(cable, type, w.middleTemperature, c.OVERDIAM,
                                DUCT_CABLE_COUNT[Cell(DUCT_NO[Cell(cable)])] == 1 ? 1 : 0, w.T4a);
  const double diameter = ductBank && c.DUPIOTDI > 0 ? c.DUPIOTDI : c.OVERDIAM;
  const double product = it.mode == 1 && it.buried ? DISTANCE_PRODUCT[Cell(cable)] : 1.0;
  const double gb = BackfillTerm(it.mode);
  double u = 0;
  double external = 0;
  double weighted = 0;
  BURIED_EXTERNAL_RESISTANCE(YL[Cell(cable)], diameter, product, SoilResistivity(), 1.0, external, u);
  BURIED_EXTERNAL_RESISTANCE(YL[Cell(cable)], diameter, product, SoilResistivity(), w.lossLoadFactor, weighted, u);
  w.externalPart = external;
  const double wall = CABLE_PARAMETERS[Cell(type)].ductWall;
  w.T4 = external + wall + w.T4a + gb;
  w.T4w = gb * w.lossLoadFactor + weighted + wall + w.T4a;
  if (CaseGeneralData.RISERVENT > 0) {
    w.T4 = wall + w.T4a;
    w.T4w = wall + w.T4a;
  }
}

}  // namespace

void UpdateExternalThermalResistances(const IterationContext& it) {
  for (int cable = 1; cable <= CaseGeneralData.NCAB; ++cable) {
    const int type = CABLE_TYPE[Cell(cable)];
    if (IsPipeTypeCable(type)) UpdatePipeResistance(cable, it);
    UpdateBuriedResistance(cable, it);
    CableWork& w = CABLE_WORK[Cell(cable)];
    const CableParameters& p = CABLE_PARAMETERS[Cell(type)];
    DIELECTRIC_RISE(type, p.T1, p.jacketBedding, w.T3, w.T4, CABLE_CONSTRUCTION[Cell(type)].NUMBCON,
                    p.dielectricLoss, w.dielectricRise);
  }
}

double MutualRiseAt(int cable, int mode) {
  static PerCable<double> R, I2, lambda1, lambda2, lossLoad;
  static PerType<int> conductors;
  static PerType<double> Wd;
  for (int other = 1; other <= CaseGeneralData.NCAB; ++other) {
    const CableWork& w = CABLE_WORK[Cell(other)];
    R[Cell(other)] = w.R;
    I2[Cell(other)] = w.I2;
    lambda1[Cell(other)] = w.lambda1;
    lambda2[Cell(other)] = w.lambda2;
    lossLoad[Cell(other)] = w.lossLoadFactor;
  }
  for (int type = 1; type <= CaseGeneralData.NTYPES; ++type) {
    conductors[Cell(type)] = CABLE_CONSTRUCTION[Cell(type)].NUMBCON;
    Wd[Cell(type)] = CABLE_PARAMETERS[Cell(type)].dielectricLoss;
  }
  const CableHeatSources sources{R, I2, lambda1, lambda2, lossLoad, conductors, Wd};
  double rise = 0;
  MUTUAL_HEATING_RISE(cable, CaseGeneralData.NCAB, sources, SoilResistivity(), BackfillTerm(mode), NU, rise);
  return rise;
}

void UpdateHeatSourceRises() {
  static PerType<double> T4, diameter;
  for (int cable = 1; cable <= CaseGeneralData.NCAB; ++cable) {
    const int type = CABLE_TYPE[Cell(cable)];
    T4[Cell(type)] = CABLE_WORK[Cell(cable)].T4;
    diameter[Cell(type)] = CABLE_CONSTRUCTION[Cell(type)].OVERDIAM;
  }
  static HeatSourceResult result;
  HEAT_SOURCE_RISE(CONTROL_FLAGS[9], CaseGeneralData.NCAB, CaseGeneralData.AMBIENT, BACKFILL_CORRECTION, T4,
                   diameter, result);
  for (int cable = 1; cable <= CaseGeneralData.NCAB; ++cable)
    CABLE_WORK[Cell(cable)].sourceRise = result.rise[Cell(cable)];
}

}  // namespace engines::kestw
