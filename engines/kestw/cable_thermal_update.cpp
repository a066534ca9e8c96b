/*
 * Refreshes the thermal resistances outside each cable and the temperature rises that depend on
 * them. UpdateExternalThermalResistances goes through the cables, gives pipe-type cables a new T3,
 * sends each cable to the buried or the in-air route for T4 and T4w, and then renews the
 * dielectric rise. A resistance is recomputed on the first iteration or when a temperature has
 * moved by more than TEMTOL; otherwise the value in CABLE_WORK stands. The mutual and heat-source
 * rises read those results, so they belong after the resistances, and both use run.RISE_WORK as
 * shared working space.
 */
#include <cmath>
#include <functional>

#include "engines/kestw/ampacity_iteration_steps.h"
#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/cable_parameters.h"
#include "engines/kestw/circuit_phases.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/engine_pi.h"
#include "engines/kestw/external_thermal_resistance.h"
#include "engines/kestw/finite_element_handoff.h"
#include "engines/kestw/moisture_migration.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

size_t Cell(int index) { return static_cast<size_t>(index); }

bool InDuctBank(SteadyStateRun& run, int type) { return HasDuct(run, type) && FlagsOfType(run, type)[kFlagInstallation] == 4; }

bool HasBackfill(SteadyStateRun& run) { return run.CaseGeneralData.XB > 0.001; }

double SoilResistivity(SteadyStateRun& run) { return HasBackfill(run) ? run.CaseGeneralData.RHOB : run.CaseGeneralData.RHOS; }

// The backfill term of one cable: the whole correction in mode 1, a share of it otherwise.
double BackfillTerm(SteadyStateRun& run, int mode) {
  // A correction of 0.6 with three backfill cables gives 0.6 in mode 1 and 0.2 in the other modes.
  // A count of 0 takes the whole correction and so avoids a division by zero.
  if (mode == 1 || run.BACKFILL_CABLE_COUNT <= 0) return run.BACKFILL_CORRECTION;
  return run.BACKFILL_CORRECTION / run.BACKFILL_CABLE_COUNT;
}

void UpdatePipeResistance(SteadyStateRun& run, int cable, const IterationContext& it) {
  const int type = run.CABLE_TYPE[Cell(cable)];
  CableWork& w = run.CABLE_WORK[Cell(cable)];
  // Both temperature changes must lie within the tolerance before the old T3 is kept, since T3
  // here depends on the air space between cable and pipe.
  if (!it.firstIteration() && it.dTa <= run.CaseGeneralData.TEMTOL && it.dTs <= run.CaseGeneralData.TEMTOL) return;
  double cableToPipe = 0;
  DUCT_AIR_THERMAL_RESISTANCE(run, cable, type, w.middleTemperature, run.CABLE_CONSTRUCTION[Cell(type)].OVERDIAM,
                              run.DUCT_CABLE_COUNT[Cell(run.DUCT_NO[Cell(cable)])] == 1 ? 1 : 0, cableToPipe);
  // T3 is set afresh from its two parts rather than added to, so repeated iterations do not pile
  // up. For pipe-type cables the serving holds the pipe coating.
  w.T3 = cableToPipe + run.CABLE_PARAMETERS[Cell(type)].serving;
}

// The soil part of T4 while the soil round the cables is dried out; the model's
// ratio nu becomes the case's NU, as the temperatures and ampacities take it.
double DriedSoilPart(SteadyStateRun& run, int cable, double diameter, double distanceProduct) {
  const CaseRecord& c = run.CaseGeneralData;
  const int type = run.CABLE_TYPE[Cell(cable)];
  CableWork& w = run.CABLE_WORK[Cell(cable)];
  MoistureMigrationInputs in;
  in.cableCount = c.NCAB;
  in.referenceLength = REFERENCE_LENGTH;
  in.outerDiameter = diameter;
  in.depth = run.YL[Cell(cable)];
  in.distanceProduct = distanceProduct;
  in.mutualFactor = 1.0;
  in.axialSpacing = run.TYPE_SPACING[Cell(type)];
  in.drySoilResistivity = c.RHDX;
  in.dryBackfillResistivity = c.RBOX;
  in.backfillResistivity = c.RHOB;
  in.moistSoilResistivity = c.RHOS;
  in.criticalTemperature = c.TCRIT;
  in.ambientTemperature = c.AMBIENT;
  // The heat that crosses the soil: all the losses of the cable.
  in.loss1 = w.losses.total;
  in.backfillFactor = run.BACKFILL_FACTOR;
  in.backfillRadius = run.BACKFILL_EQUIVALENT_RADIUS;
  MoistureMigrationOutputs out;
  // The resistivity of the previous iteration goes in through the output record, so that the model
  // starts from it.
  out.driedZoneResistivity = w.driedZoneResistivity;
  // The migration state belongs to the cable and carries over from one iteration to the next.
  MOISTURE_MIGRATION(run, type, in, run.MOISTURE_MIGRATION_STATE[Cell(cable)], out);
  w.driedZoneResistivity = out.driedZoneResistivity;
  // NU is one value for the run, not one per cable, so the cable handled last sets it.
  run.NU = out.nu;
  return out.T4;
}

void UpdateBuriedResistance(SteadyStateRun& run, int cable, const IterationContext& it) {
  const int type = run.CABLE_TYPE[Cell(cable)];
  const CableConstruction& c = run.CABLE_CONSTRUCTION[Cell(type)];
  CableWork& w = run.CABLE_WORK[Cell(cable)];
  const bool recompute = it.firstIteration() || it.dTs > run.CaseGeneralData.TEMTOL;
  if (!recompute) return;
  const bool ductBank = InDuctBank(run, type);
  // T4a is the resistance between cable and duct and is renewed here for duct banks. The flag
  // before it tells the routine whether the cable is alone in its duct.
  if (ductBank)
    DUCT_AIR_THERMAL_RESISTANCE(run, cable, type, w.middleTemperature, c.OVERDIAM,
                                run.DUCT_CABLE_COUNT[Cell(run.DUCT_NO[Cell(cable)])] == 1 ? 1 : 0, w.T4a);
  // In a duct bank the heat enters the surroundings at the duct's outer surface, so the duct's
  // diameter counts when it is given; otherwise the cable's own does.
  const double diameter = ductBank && c.DUPIOTDI > 0 ? c.DUPIOTDI : c.OVERDIAM;
  // Outside mode 1 the neutral product 1.0 keeps the neighbours out of the cable's own T4;
  // MutualRiseWith handles their heat as a separate rise.
  const double product = it.mode == 1 && it.buried ? run.DISTANCE_PRODUCT[Cell(cable)] : 1.0;
  double gb = BackfillTerm(run, it.mode);
  double soil = SoilResistivity(run);
  if (UsesFiniteElementModel(run)) {
    // The finite-element model's T4 stands for soil, backfills and duct banks together.
    soil = NEXT_FINITE_ELEMENT_RESISTIVITY(run, cable, run.YL[Cell(cable)], diameter);
    // The correction is already contained in the finite-element value and would otherwise count
    // twice.
    gb = 0.0;
  }
  double u = 0;
  double external = 0;
  double weighted = 0;
  // The first call uses a loss-load factor of 1 for losses that flow steadily, the second the
  // cable's own factor for losses that follow the load.
  BURIED_EXTERNAL_RESISTANCE(run.YL[Cell(cable)], diameter, product, soil, 1.0, external, u);
  BURIED_EXTERNAL_RESISTANCE(run.YL[Cell(cable)], diameter, product, soil, w.lossLoadFactor, weighted, u);
  if (run.PASSFLAG != 0) {
    // The soil round the cable has dried out: the two-zone model gives the soil part.
    external = DriedSoilPart(run, cable, diameter, product);
    // The two-zone model returns one resistance, so the loss-load factor no longer separates the
    // soil parts of T4 and T4w.
    weighted = external;
  }
  w.externalPart = external;
  if (run.SURFACE_H != 0 && run.CaseGeneralData.ALB != 0)
    w.effectiveResistivity = kTwoPiFine * weighted / std::log(2.0 * run.YL[Cell(cable)] / diameter);
  const double wall = run.CABLE_PARAMETERS[Cell(type)].ductWall;
  w.T4 = external + wall + w.T4a + gb;
  // The loss-load factor weights just the backfill and soil parts; the duct wall and the air in
  // the duct count in full. With gb 0.2, a factor of 0.6, weighted soil 0.5, wall 0.05 and T4a
  // 0.3, T4w is 0.12 + 0.5 + 0.05 + 0.3 = 0.97.
  w.T4w = gb * w.lossLoadFactor + weighted + wall + w.T4a;
  // A positive RISERVENT drops the soil and backfill parts from both resistances and leaves the
  // duct wall and the air in the duct.
  if (run.CaseGeneralData.RISERVENT > 0) {
    w.T4 = wall + w.T4a;
    w.T4w = wall + w.T4a;
  }
}

}  // namespace

int UpdateExternalThermalResistances(SteadyStateRun& run, const IterationContext& it) {
  // Runs once per pass, ahead of the loop in which UpdateBuriedResistance fetches the values cable
  // by cable.
  if (UsesFiniteElementModel(run)) START_FINITE_ELEMENT_VALUES(run);
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) {
    const int type = run.CABLE_TYPE[Cell(cable)];
    if (IsPipeTypeCable(run, type)) UpdatePipeResistance(run, cable, it);
    // A nonzero result of the in-air route ends the pass at once, so the cables after it keep
    // their earlier resistances and rises.
    if (!IsInAirCable(run, type)) UpdateBuriedResistance(run, cable, it);
    else if (UpdateInAirResistance(run, cable, it) != 0) return 1;
    CableWork& w = run.CABLE_WORK[Cell(cable)];
    const CableParameters& p = run.CABLE_PARAMETERS[Cell(type)];
    // Comes after T3 and T4 are settled. It takes T4 rather than T4w because the dielectric loss
    // does not vary with the load, and it is renewed even when the resistances were kept.
    DIELECTRIC_RISE(run, type, p.T1, p.jacketBedding, w.T3, w.T4, run.CABLE_CONSTRUCTION[Cell(type)].NUMBCON,
                    p.dielectricLoss, w.dielectricRise);
  }
  return 0;
}

// The caller supplies the squared current of each cable, so that a rise can be worked out for
// currents other than the present ones. Without dielectric loss, Wd is set to 0 for each type and
// just the current's losses heat the neighbours.
double MutualRiseWith(SteadyStateRun& run, int cable, int mode, const std::function<double(int)>& squaredCurrent,
                      bool withDielectricLoss) {
  // The names refer to the run's own working arrays, so a second call overwrites what the first
  // one filled in.
  auto& [R, I2, lambda1, lambda2, lossLoad, conductors, Wd, T4, diameter, heatSource] = run.RISE_WORK;
  for (int other = 1; other <= run.CaseGeneralData.NCAB; ++other) {
    const CableWork& w = run.CABLE_WORK[Cell(other)];
    R[Cell(other)] = w.R;
    I2[Cell(other)] = squaredCurrent(other);
    lambda1[Cell(other)] = w.lambda1;
    lambda2[Cell(other)] = w.lambda2;
    lossLoad[Cell(other)] = w.lossLoadFactor;
  }
  for (int type = 1; type <= run.CaseGeneralData.NTYPES; ++type) {
    conductors[Cell(type)] = run.CABLE_CONSTRUCTION[Cell(type)].NUMBCON;
    Wd[Cell(type)] = withDielectricLoss ? run.CABLE_PARAMETERS[Cell(type)].dielectricLoss : 0.0;
  }
  const CableHeatSources sources{R, I2, lambda1, lambda2, lossLoad, conductors, Wd};
  double rise = 0;
  const double dried = run.CABLE_WORK[Cell(cable)].driedZoneResistivity;
  const double soil = UsesFiniteElementModel(run) ? run.FE_RESISTIVITY[Cell(cable)] : SoilResistivity(run);
  // The resistivity is that of the heated cable's surroundings. A dried-zone value above 0.001
  // takes precedence over the finite-element or soil value, since the dried zone then governs the
  // heat flow.
  const double resistivity = dried > 0.001 ? dried : soil;
  MUTUAL_HEATING_RISE(run, cable, run.CaseGeneralData.NCAB, sources, resistivity, BackfillTerm(run, mode), run.NU, rise);
  return rise;
}

double MutualRiseAt(SteadyStateRun& run, int cable, int mode) {
  return MutualRiseWith(run, cable, mode, [&run](int other) { return run.CABLE_WORK[Cell(other)].I2; }, true);
}

void UpdateHeatSourceRises(SteadyStateRun& run) {
  auto& [R, I2, lambda1, lambda2, lossLoad, conductors, Wd, T4, diameter, result] = run.RISE_WORK;
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) {
    const int type = run.CABLE_TYPE[Cell(cable)];
    // T4 and the diameter go in by type, so among several cables of one type the last one's T4
    // stands.
    T4[Cell(type)] = run.CABLE_WORK[Cell(cable)].T4;
    diameter[Cell(type)] = run.CABLE_CONSTRUCTION[Cell(type)].OVERDIAM;
  }
  HEAT_SOURCE_RISE(run, run.CONTROL_FLAGS[kIcHeatSource], run.CaseGeneralData.NCAB, run.CaseGeneralData.AMBIENT, run.BACKFILL_CORRECTION, T4,
                   diameter, result);
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable)
    run.CABLE_WORK[Cell(cable)].sourceRise = result.rise[Cell(cable)];
}

}  // namespace engines::kestw
