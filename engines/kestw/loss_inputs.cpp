#include "engines/kestw/loss_inputs.h"

#include "engines/kestw/case_record.h"
#include "engines/kestw/run_control.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

ScreenGeometry ScreenGeometryOf(const CableConstruction& c, double meanDiameter, double sheathThickness,
                                double spacing) {
  ScreenGeometry geometry;
  geometry.meanDiameter = meanDiameter;
  geometry.thickness = sheathThickness;
  geometry.spacing = spacing;
  geometry.coreToCentre = c.CENTRDIS;
  geometry.insulationThickness = c.INSBETW;
  geometry.sectorRadius = c.RADCIRC;
  geometry.tapeArmourDiameter = c.ArmourMeanDiameter();
  geometry.tapeArmourArea = c.TAPARMAR;
  return geometry;
}

SheathLossInputs SheathLossInputsOf(SteadyStateRun& run, const CableConstruction& c, double conductorResistance, double reactance) {
  SheathLossInputs inputs;
  inputs.conductorResistance = conductorResistance;
  inputs.reactance = reactance;
  inputs.frequency = run.SYSTEM_FREQUENCY;
  inputs.userResistivity = c.materials.RHS;
  inputs.longestRatio = c.materials.RATIOLONGEST;
  inputs.longerRatio = c.materials.RATIOLONGER;
  inputs.userPermeability = c.materials.AME;
  inputs.currentRatio = run.NEUTRAL_RETURN_FRACTION;
  return inputs;
}

ArmourGeometry ArmourGeometryOf(const CableConstruction& c, double spacing) {
  ArmourGeometry geometry;
  geometry.meanDiameter = c.ArmourMeanDiameter();
  geometry.wireDiameter = c.ARMWIRDI;
  geometry.layLength = c.ARMWIRLE;
  geometry.wireCount = c.ARMWIRNU;
  geometry.spacing = spacing;
  geometry.coreToCentre = c.CENTRDIS;
  geometry.sectorRadius = c.RADCIRC;
  geometry.tapeArea = c.TAPARMAR;
  geometry.pipeInnerDiameter = c.DUPIINDI;
  geometry.pipeOuterDiameter = c.DUPIOTDI;
  return geometry;
}

ArmourLossInputs ArmourLossInputsOf(SteadyStateRun& run, const CableConstruction& c, double conductorResistance, double temperature,
                                    double sheathResistance, double sheathReactance, double sheathLossFactor) {
  const auto& m = c.materials;
  ArmourLossInputs inputs;
  inputs.frequency = run.SYSTEM_FREQUENCY;
  inputs.conductorResistance = conductorResistance;
  inputs.temperature = temperature;
  inputs.sheathResistance = sheathResistance;
  inputs.sheathReactance = sheathReactance;
  inputs.slSheathLoss = sheathLossFactor;
  inputs.currentRatio = run.NEUTRAL_RETURN_FRACTION;
  inputs.userResistivity = m.RHA;
  inputs.userAlpha = m.ALFAA;
  inputs.userLongitudinalPermeability = m.AME;
  inputs.userTransversePermeability = m.AMT;
  inputs.userAngularDelay = m.GAMMA;
  return inputs;
}

}  // namespace engines::kestw
