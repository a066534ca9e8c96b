/*
 * Supplies the building blocks for impedances between the metallic elements of cables and pipes. A
 * loop is the common factor J_OMEGA_MU0_2PI times the logarithm of the earth-return distance over
 * a radius, and magnetic armour and pipes add terms of their own. The geometry helpers reduce
 * wires, tapes and pipe walls to a mean radius and a thickness for those terms. The functions only
 * read the run state, so elements, layer data and permeabilities must be set beforehand.
 */
#include "engines/kestw/element_impedance_terms.h"

#include <cmath>

#include "engines/kestw/element_impedances.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

bool HasMagneticArmour(const MetallicLayerData& m) { return m.armour && m.mue > 1.0; }

bool HasMagneticPipe(const SteadyStateRun& run, int circuit) {
  return NetworkPipeCount(run, circuit) >= 1 && run.CIRCUIT_METALLIC_DATA[circuit].pipe.mu > 1.0;
}

}  // namespace

const MetallicElement& ElementOf(const SteadyStateRun& run, int e) { return run.METALLIC_ELEMENTS[static_cast<size_t>(e)]; }
int TypeOfElement(const SteadyStateRun& run, int e) { return run.CABLE_TYPE[ElementOf(run, e).cable]; }
const MetallicLayerData& LayersOf(const SteadyStateRun& run, int e) { return run.METALLIC_LAYER_DATA[TypeOfElement(run, e)]; }

// Distance from one element to the other's image below a complex depth. For i == j it is the
// element's distance to its own image, so it serves self terms too.
Complex EARTH_RETURN_DISTANCE(const SteadyStateRun& run, int i, int j) {
  const MetallicElement& a = ElementOf(run, i);
  const MetallicElement& b = ElementOf(run, j);
  const Complex depth = run.SHEATH_P - a.y - b.y;
  return std::sqrt((a.x - b.x) * (a.x - b.x) + depth * depth);
}

double ELEMENT_DISTANCE(const SteadyStateRun& run, int i, int j) {
  const MetallicElement& a = ElementOf(run, i);
  const MetallicElement& b = ElementOf(run, j);
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

Complex EarthLoop(const SteadyStateRun& run, int i, int j, double radius) {
  return run.J_OMEGA_MU0_2PI * std::log(EARTH_RETURN_DISTANCE(run, i, j) / radius);
}

// Only for elements with different centres: at the same point the distance is 0 and the division
// fails. Concentric layers need EarthLoop with a radius.
Complex OutsideImpedance(const SteadyStateRun& run, int i, int j) { return EarthLoop(run, i, j, ELEMENT_DISTANCE(run, i, j)); }

ArmourElementGeometry ArmourElementGeometryOf(const MetallicLayerData& m) {
  ArmourElementGeometry g;
  if (!m.armourIsTape) {
    // The layer diameter is the outer one: 0.08 m with 0.005 m wires gives a mean radius of 0.0375
    // m.
    g.meanRadius = m.armourLayerDiameter / 2 - m.armourWireDiameter / 2;
    g.thickness = m.armourWireDiameter;
    g.area = m.armourWireCount * kNetworkPi * m.armourWireDiameter * m.armourWireDiameter / 4;
    g.outerRadius = m.armourLayerDiameter / 2;
    g.layLength = m.armourLayLength;
  } else {
    g.meanRadius = m.armourTapeDiameter / 2;
    g.area = m.armourTapeArea;
    // The tape area is spread evenly round the mean circumference.
    g.thickness = g.area / (kNetworkTwoPi * g.meanRadius);
    g.outerRadius = g.thickness / 2 + g.meanRadius;
    g.layLength = m.armourTapeLayLength;
  }
  g.circumference = kNetworkTwoPi * g.meanRadius;
  // The angle is measured from the circumference, so a long lay brings the cosine towards 0; a lay
  // equal to the circumference gives 0.707.
  g.layCosine = g.circumference / std::sqrt(g.circumference * g.circumference + g.layLength * g.layLength);
  return g;
}

PipeElementGeometry PipeElementGeometryOf(const PipeMetallicData& pipe) {
  return {(pipe.outerDiameter - pipe.innerDiameter) / 2, (pipe.outerDiameter + pipe.innerDiameter) / 4};
}

Complex ARMOUR_TERM(const SteadyStateRun& run, int type) {
  const MetallicLayerData& m = run.METALLIC_LAYER_DATA[type];
  const ArmourElementGeometry g = ArmourElementGeometryOf(m);
  const double lay2 = g.layLength * g.layLength;
  // Equals 1 - layCosine^2, the share of the transverse permeability. Lay length and mean radius
  // must not be 0.
  const double layShare = lay2 / (g.circumference * g.circumference + lay2);
  return run.J_OMEGA_MU0_2PI / g.meanRadius *
         (g.area * m.mueComplex * g.layCosine / g.layLength + (layShare * m.mutComplex - 1.0) * g.thickness);
}

// The armour is that of element j. The logarithm starts at its outer radius, so the layer's own
// thickness enters in full, without the -1 of ARMOUR_TERM.
Complex ArmourLoop(const SteadyStateRun& run, int i, int j, double transverse) {
  const MetallicLayerData& m = LayersOf(run, j);
  const ArmourElementGeometry g = ArmourElementGeometryOf(m);
  const Complex& K = run.J_OMEGA_MU0_2PI;
  return EarthLoop(run, i, j, g.outerRadius) +
         K * m.mutComplex * (g.thickness / g.meanRadius) * (transverse - g.layCosine * g.layCosine) +
         K * m.mueComplex * g.area * g.layCosine / (g.meanRadius * g.layLength);
}

// Vanishes for a relative permeability of 1, so it adds only what the pipe's magnetism
// contributes.
Complex PIPE_TERM(const SteadyStateRun& run, int circuit) {
  const PipeMetallicData& pipe = run.CIRCUIT_METALLIC_DATA[circuit].pipe;
  const PipeElementGeometry g = PipeElementGeometryOf(pipe);
  return run.J_OMEGA_MU0_2PI * (pipe.muComplex - 1.0) * g.thickness / g.meanRadius;
}

// Zero without magnetic armour, so the result can be added unconditionally.
Complex MagneticArmourTerm(const SteadyStateRun& run, int e) {
  return HasMagneticArmour(LayersOf(run, e)) ? ARMOUR_TERM(run, TypeOfElement(run, e)) : Complex{};
}

Complex MagneticPipeTerm(const SteadyStateRun& run, int e) {
  const int circuit = ElementOf(run, e).circuit;
  return HasMagneticPipe(run, circuit) ? PIPE_TERM(run, circuit) : Complex{};
}

// Elements of one cable have the same armour, so reading it through i is enough.
Complex SharedArmourTerm(const SteadyStateRun& run, int i, int j) {
  return ElementOf(run, i).cable == ElementOf(run, j).cable ? MagneticArmourTerm(run, i) : Complex{};
}

Complex SharedPipeTerm(const SteadyStateRun& run, int i, int j) {
  const MetallicElement& a = ElementOf(run, i);
  const MetallicElement& b = ElementOf(run, j);
  if (a.kind == kPipeElement || b.kind == kPipeElement || a.circuit != b.circuit) return {};
  if (!HasMagneticPipe(run, a.circuit)) return {};
  const int pipes = NetworkPipeCount(run, a.circuit);
  // A single pipe encloses the whole circuit; with three pipes only elements of the same phase
  // share one. Other counts give no shared term.
  if (pipes != 1 && !(pipes == 3 && run.PHASE_ID[a.cable] == run.PHASE_ID[b.cable])) return {};
  return PIPE_TERM(run, a.circuit);
}

}  // namespace engines::kestw
