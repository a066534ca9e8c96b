// Step 5 of the iteration for cables in air: the in-air T4, the riser checks
// and balances, the solar rise and the air between a cable and its duct.

#include "engines/kestw/air_external_resistance.h"
#include "engines/kestw/ampacity_iteration_steps.h"
#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/cable_parameters.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/external_thermal_resistance.h"
#include "engines/kestw/riser_ducts.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {


// Fills the external resistances of one cable in air. The air part comes first, since the riser
// checks and the solar rise take it as input; T4a, the part between cable and duct, follows, and
// the sum goes into the cable's work record. Returns 1 when a called step ends the case.
int UpdateInAirResistance(SteadyStateRun& run, int cable, const IterationContext& it) {
  const int type = run.CABLE_TYPE[static_cast<size_t>(cable)];
  const auto& flags = FlagsOfType(run, type);
  const CableConstruction& con = run.CABLE_CONSTRUCTION[static_cast<size_t>(type)];
  const CableParameters& p = run.CABLE_PARAMETERS[static_cast<size_t>(type)];
  CableWork& w = run.CABLE_WORK[static_cast<size_t>(cable)];
  const CaseRecord& c = run.CaseGeneralData;
  const bool inDuct = HasDuct(flags) && con.DUPIOTDI > 0;
  // A cable in a duct gives its heat to the air from the duct's surface.
  const double De = inDuct ? con.DUPIOTDI : con.OVERDIAM;
  AirCableInputs in;
  in.De = De;
  in.lambda1 = w.lambda1;
  in.lambda2 = w.lambda2;
  in.T1 = p.T1;
  in.T2 = p.jacketBedding;
  in.T3 = w.T3;
  in.Wd = p.dielectricLoss;
  in.conductors = con.NUMBCON;
  double airT4 = 0, absorption = 0;
  // COND_TEMP is passed by reference and comes back raised if it lay below ambient.
  if (AIR_EXTERNAL_RESISTANCE(run, in, run.COND_TEMP[static_cast<size_t>(cable)], it.k, type, airT4, absorption) != 0) return 1;

  RiserCable riser;
  riser.cable = cable;
  riser.type = type;
  riser.heat = w.losses.total;
  riser.De = con.OVERDIAM;
  riser.ductInner = inDuct ? con.DUPIINDI : 0;
  riser.ductOuter = inDuct ? con.DUPIOTDI : 0;
  riser.givenWallResistance = p.ductWall;
  riser.sheathTemperature = w.sheathTemperature;
  // In a duct the cable's surface is its jacket; without one the outer covering temperature
  // serves.
  riser.surfaceTemperature = inDuct ? w.jacketTemperature : w.armourTemperature;
  riser.middleTemperature = w.middleTemperature;
  const bool pole = run.CONTROL_FLAGS[kIcRiserPole] == 1;
  if (pole && RISER_POLE_CHECK(run, riser, airT4, w.T4a) != 0) return 1;
  // Absorption times diameter, intensity and resistance: 0.4 * 0.1 * 500 * 0.5 gives a rise of 10
  // K.
  if (run.CONTROL_FLAGS[kIcSolarHeating] == 2)
    w.solarRise = absorption * De * (c.SOLAR == 0 ? kDefaultSolarIntensity : c.SOLAR) * airT4;
  // On a pole RISER_POLE_CHECK has already been handed T4a, so the other two ways are skipped.
  // Where no branch applies, T4a keeps its earlier value, 0 from the start of the pass.
  if (inDuct && !pole && !IsPipeType(flags)) {
    if (c.RISERVENT != 0) {
      if (RISER_POLE_HEAT_BALANCE(run, riser, airT4, w.T4a) != 0) return 1;
    } else {
      DUCT_AIR_THERMAL_RESISTANCE(run, cable, type, w.middleTemperature, con.OVERDIAM,
                                  run.DUCT_CABLE_COUNT[static_cast<size_t>(run.DUCT_NO[static_cast<size_t>(cable)])] == 1 ? 1 : 0, w.T4a);
    }
  }
  w.externalPart = airT4;
  // Three resistances in series: cable to duct, duct wall, and surface to air.
  w.T4 = w.T4a + airT4 + p.ductWall;
  w.T4w = w.T4;
  return 0;
}

}  // namespace engines::kestw
