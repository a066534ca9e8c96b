#pragma once
// The pieces that the self and mutual impedance formulas share.

#include "engines/kestw/network_system.h"

namespace engines::kestw {

struct SteadyStateRun;
struct MetallicElement;
struct MetallicLayerData;

const MetallicElement& ElementOf(const SteadyStateRun& run, int e);
// The metallic layers of the element's cable type.
const MetallicLayerData& LayersOf(const SteadyStateRun& run, int e);
int TypeOfElement(const SteadyStateRun& run, int e);

// K ln(W(i, j) / radius): the loop of the element with the earth return.
Complex EarthLoop(const SteadyStateRun& run, int i, int j, double radius);
// K ln(W(i, j) / d(i, j)): a conductor outside the other.
Complex OutsideImpedance(const SteadyStateRun& run, int i, int j);

// The loop of armour element j seen from element i of its cable:
// K ln(W / r_o) + K mu_t (t_A / r_A) (transverse - c^2) + K mu_l A c / (r_A l_a).
Complex ArmourLoop(const SteadyStateRun& run, int i, int j, double transverse);

// The armour term of the element's type, when its armour is magnetic (else 0).
Complex MagneticArmourTerm(const SteadyStateRun& run, int e);
// The pipe term of the element's circuit, when the pipe is magnetic (else 0).
Complex MagneticPipeTerm(const SteadyStateRun& run, int e);
// What the pair of i and j adds to their mutual for a shared armour (the same
// cable) and a shared magnetic pipe (neither a pipe, the same circuit and,
// with a pipe per phase, the same phase).
Complex SharedArmourTerm(const SteadyStateRun& run, int i, int j);
Complex SharedPipeTerm(const SteadyStateRun& run, int i, int j);

}  // namespace engines::kestw
