#pragma once
// The loss-factor routines take their inputs as small structs; these fill them
// from a design's construction, so the type parameters and the iteration pass
// the same things in the same places.

#include "engines/kestw/armour_loss_factor.h"
#include "engines/kestw/cable_construction.h"
#include "engines/kestw/sheath_loss_factor.h"

namespace engines::kestw {

struct SteadyStateRun;

ScreenGeometry ScreenGeometryOf(const CableConstruction& c, double meanDiameter, double sheathThickness,
                                double spacing);
SheathLossInputs SheathLossInputsOf(SteadyStateRun& run, const CableConstruction& c, double conductorResistance, double reactance);

ArmourGeometry ArmourGeometryOf(const CableConstruction& c, double spacing);
ArmourLossInputs ArmourLossInputsOf(SteadyStateRun& run, const CableConstruction& c, double conductorResistance, double temperature,
                                    double sheathResistance, double sheathReactance, double sheathLossFactor);

}  // namespace engines::kestw
