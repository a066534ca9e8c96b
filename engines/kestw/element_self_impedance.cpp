#include <cmath>

#include "engines/kestw/element_impedance_terms.h"
#include "engines/kestw/element_impedances.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

MetallicElement& WritableElement(SteadyStateRun& run, int e) { return run.METALLIC_ELEMENTS[static_cast<size_t>(e)]; }

void SetResistance(SteadyStateRun& run, int e, double R20, double alpha) {
  WritableElement(run, e).R20 = R20;
  WritableElement(run, e).alpha = alpha;
}

// A helically laid layer is longer than the cable by sqrt((2 pi r / lay)^2 + 1).
double HelixLengthFactor(double meanRadius, double layLength) {
  const double turn = kNetworkTwoPi * meanRadius / layLength;
  return std::sqrt(turn * turn + 1);
}

const MetallicResistances& ResistancesOf(const SteadyStateRun& run, int e) {
  return run.METALLIC_RESISTANCES[static_cast<size_t>(TypeOfElement(run, e))];
}

}  // namespace

// The geometric mean radius of a solid conductor is 0.7788 r; a hollow one's
// factor grows with its inner radius.
double ConductorRadiusFactor(double innerRadius, double radius) {
  if (innerRadius == 0) return 0.7788;
  const double ratio = innerRadius / radius;
  const double q = ratio * ratio;
  return std::exp(-((0.25 - q) + (0.75 - std::log(ratio)) * q * q) / ((1 - q) * (1 - q)));
}

void CONDUCTOR_SELF_IMPEDANCE(SteadyStateRun& run, int e, ComplexVector& V) {
  const MetallicLayerData& m = LayersOf(run, e);
  const double k = ConductorRadiusFactor(m.conductorInnerRadius, m.conductorRadius);
  V(e) = EarthLoop(run, e, e, k * m.conductorRadius) + MagneticArmourTerm(run, e) + MagneticPipeTerm(run, e);
  const ConductorConstants& conductor = run.CONDUCTOR_CONSTANTS[static_cast<size_t>(TypeOfElement(run, e))];
  SetResistance(run, e, conductor.R20, conductor.alpha20);
}

void NEUTRAL_SELF_IMPEDANCE(SteadyStateRun& run, int e, ComplexVector& V) {
  const MetallicLayerData& m = LayersOf(run, e);
  const double meanRadius = m.wireLayerDiameter / 2 - m.wireDiameter / 2;
  const double area = m.wiresPerLayer * kNetworkPi * (m.wireDiameter / 2) * (m.wireDiameter / 2);
  const LayerResistance& wires = ResistancesOf(run, e).part[kNeutralWires];
  SetResistance(run, e, HelixLengthFactor(meanRadius, m.wireLayLength) * wires.resistivity / area, wires.alpha);
  const Complex armour = m.armourIsTape ? Complex{} : MagneticArmourTerm(run, e);
  V(e) = EarthLoop(run, e, e, m.wireLayerDiameter / 2) + 0.356 * run.J_OMEGA_MU0_2PI * m.wireDiameter / meanRadius + armour +
         MagneticPipeTerm(run, e);
}

void SHEATH_SELF_IMPEDANCE(SteadyStateRun& run, int e, ComplexVector& V) {
  const MetallicLayerData& m = LayersOf(run, e);
  const LayerResistance& sheath = ResistancesOf(run, e).sheath;
  SetResistance(run, e, sheath.resistivity / m.sheathArea, sheath.alpha);
  V(e) = EarthLoop(run, e, e, m.sheathMeanRadius + m.sheathThickness / 6) + MagneticArmourTerm(run, e) +
         MagneticPipeTerm(run, e);
}

void TAPE_SELF_IMPEDANCE(SteadyStateRun& run, int e, ComplexVector& V) {
  const MetallicLayerData& m = LayersOf(run, e);
  const double meanRadius = m.tapeMeanDiameter / 2;
  const double thickness = 2 * (m.tapeDiameter / 2 - m.tapeMeanDiameter / 2);
  const LayerResistance& tapes = ResistancesOf(run, e).part[kReinforcingTapes];
  SetResistance(run, e, HelixLengthFactor(meanRadius, m.tapeLayLength) * tapes.resistivity / m.tapeArea, tapes.alpha);
  V(e) = EarthLoop(run, e, e, m.tapeDiameter / 2) + run.J_OMEGA_MU0_2PI * thickness / (3 * meanRadius) +
         MagneticArmourTerm(run, e) + MagneticPipeTerm(run, e);
}

void ARMOUR_SELF_IMPEDANCE(SteadyStateRun& run, int e, ComplexMatrix& Z, ComplexVector& V) {
  const MetallicLayerData& m = LayersOf(run, e);
  const ArmourElementGeometry g = ArmourElementGeometryOf(m);
  const LayerResistance& armour = ResistancesOf(run, e).part[m.armourIsTape ? kArmourTapes : kArmourWires];
  SetResistance(run, e, HelixLengthFactor(g.meanRadius, g.layLength) * armour.resistivity / g.area, armour.alpha);
  const double lay2 = g.layLength * g.layLength;
  Z(e, e) = ArmourLoop(run, e, e, lay2 / (g.circumference * g.circumference + lay2) / 3);
  V(e) = Z(e, e) + MagneticPipeTerm(run, e);
}

void PIPE_SELF_IMPEDANCE(SteadyStateRun& run, int e, ComplexMatrix& Z, ComplexVector& V) {
  const PipeMetallicData& pipe = run.CIRCUIT_METALLIC_DATA[ElementOf(run, e).circuit].pipe;
  const PipeElementGeometry g = PipeElementGeometryOf(pipe);
  SetResistance(run, e, pipe.resistivity / (kNetworkTwoPi * g.meanRadius * g.thickness), pipe.alpha);
  Z(e, e) = EarthLoop(run, e, e, pipe.outerDiameter / 2) + run.J_OMEGA_MU0_2PI * pipe.muComplex * g.thickness / (3 * g.meanRadius);
  V(e) = Z(e, e);
}

}  // namespace engines::kestw
