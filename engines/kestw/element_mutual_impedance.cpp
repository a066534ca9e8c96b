#include "engines/kestw/element_impedance_terms.h"
#include "engines/kestw/element_impedances.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

// Element i inside the layer j of radius `radius` around it (d < reach) sees
// the layer at that radius; outside it, at their distance.
void LayerMutual(const SteadyStateRun& run, int i, int j, double reach, double radius, ComplexMatrix& Z) {
  const Complex loop = ELEMENT_DISTANCE(run, i, j) < reach ? EarthLoop(run, i, j, radius) : OutsideImpedance(run, i, j);
  Z(i, j) = loop + SharedArmourTerm(run, i, j) + SharedPipeTerm(run, i, j);
}

}  // namespace

void SAME_KIND_MUTUAL(const SteadyStateRun& run, int i, int j, ComplexMatrix& Z) {
  Z(i, j) = OutsideImpedance(run, i, j) + SharedArmourTerm(run, i, j) + SharedPipeTerm(run, i, j);
}

void CONDUCTOR_NEUTRAL_MUTUAL(const SteadyStateRun& run, int i, int j, ComplexMatrix& Z) {
  const MetallicLayerData& m = LayersOf(run, j);
  LayerMutual(run, i, j, m.wireLayerDiameter / 2, m.wireLayerDiameter / 2 - m.wireDiameter / 2, Z);
}

void SHEATH_MUTUAL(const SteadyStateRun& run, int i, int j, ComplexMatrix& Z) {
  const MetallicLayerData& m = LayersOf(run, j);
  LayerMutual(run, i, j, m.sheathOuterDiameter / 2, m.sheathMeanRadius, Z);
}

void TAPE_MUTUAL(const SteadyStateRun& run, int i, int j, ComplexMatrix& Z) {
  const MetallicLayerData& m = LayersOf(run, j);
  LayerMutual(run, i, j, m.tapeDiameter / 2, m.tapeMeanDiameter / 2, Z);
}

void ARMOUR_MUTUAL(const SteadyStateRun& run, int i, int j, ComplexMatrix& Z) {
  Complex loop = OutsideImpedance(run, i, j);
  if (ElementOf(run, i).cable == ElementOf(run, j).cable) loop = ArmourLoop(run, i, j, 0.5);
  Z(i, j) = loop + SharedPipeTerm(run, i, j);
}

void PIPE_MUTUAL(const SteadyStateRun& run, int i, int j, ComplexMatrix& Z) {
  const MetallicElement& element = ElementOf(run, i);
  const MetallicElement& pipeElement = ElementOf(run, j);
  const int circuit = pipeElement.circuit;
  const bool insidePipe = element.circuit == circuit &&
                          (NetworkPipeCount(run, circuit) == 1 || run.PHASE_ID[element.cable] == run.PHASE_ID[pipeElement.cable]);
  if (!insidePipe) {
    Z(i, j) = OutsideImpedance(run, i, j);
    return;
  }
  const PipeMetallicData& pipe = run.CIRCUIT_METALLIC_DATA[circuit].pipe;
  const PipeElementGeometry g = PipeElementGeometryOf(pipe);
  Z(i, j) = EarthLoop(run, i, j, pipe.outerDiameter / 2) + run.J_OMEGA_MU0_2PI * pipe.muComplex * g.thickness / g.meanRadius;
}

}  // namespace engines::kestw
