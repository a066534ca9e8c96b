#pragma once
// Impedances of the metallic elements of a case, per metre with a Carson-type
// earth return: each element's resistance at 20 deg C, its temperature
// coefficient and its self impedance without resistance, and the mutual
// impedance of every pair, by one formula for each pair of element kinds.

#include "engines/kestw/metallic_element_table.h"
#include "engines/kestw/network_system.h"

namespace engines::kestw {

struct SteadyStateRun;
struct MetallicLayerData;
struct PipeMetallicData;

// 26007 ("cond") .. 26012 ("pipe"): a pair that the element order rules out.
inline constexpr int kElementPairRefused = 26007;

// Fills Z(i, j) for i, j in 1..N (a symmetric matrix: the pair formulas' values
// or, with a transposed or cross-bonded circuit, their averages over the three
// minor sections), V(1..N) and the element resistances. 1 when the case must
// stop, else 0.
int IDENTIFY_METALLIC_ELEMENTS(SteadyStateRun& run, ComplexMatrix& Z, ComplexVector& V);

// Self impedances: V(e), the element's R20 and alpha; armour and pipe also Z(e, e).
void CONDUCTOR_SELF_IMPEDANCE(SteadyStateRun& run, int e, ComplexVector& V);
void NEUTRAL_SELF_IMPEDANCE(SteadyStateRun& run, int e, ComplexVector& V);
void SHEATH_SELF_IMPEDANCE(SteadyStateRun& run, int e, ComplexVector& V);
void TAPE_SELF_IMPEDANCE(SteadyStateRun& run, int e, ComplexVector& V);
void ARMOUR_SELF_IMPEDANCE(SteadyStateRun& run, int e, ComplexMatrix& Z, ComplexVector& V);
void PIPE_SELF_IMPEDANCE(SteadyStateRun& run, int e, ComplexMatrix& Z, ComplexVector& V);

// k of the conductor's geometric mean radius k r_c: 0.7788 for a solid one.
double ConductorRadiusFactor(double innerRadius, double radius);

// Mutual impedances Z(i, j), i < j, element j of a kind no earlier than i's.
void SAME_KIND_MUTUAL(const SteadyStateRun& run, int i, int j, ComplexMatrix& Z);
void CONDUCTOR_NEUTRAL_MUTUAL(const SteadyStateRun& run, int i, int j, ComplexMatrix& Z);
void SHEATH_MUTUAL(const SteadyStateRun& run, int i, int j, ComplexMatrix& Z);
void TAPE_MUTUAL(const SteadyStateRun& run, int i, int j, ComplexMatrix& Z);
void ARMOUR_MUTUAL(const SteadyStateRun& run, int i, int j, ComplexMatrix& Z);
void PIPE_MUTUAL(const SteadyStateRun& run, int i, int j, ComplexMatrix& Z);

// W(i, j): principal root of (xi - xj)^2 + (P - yi - yj)^2.
Complex EARTH_RETURN_DISTANCE(const SteadyStateRun& run, int i, int j);
// d(i, j): distance between the axes.
double ELEMENT_DISTANCE(const SteadyStateRun& run, int i, int j);
// K (mu_pc - 1) t_p / r_p of a circuit's pipe.
Complex PIPE_TERM(const SteadyStateRun& run, int circuit);
// K / r_A [A mu_l c / l_a + ((l_a^2 / (C^2 + l_a^2)) mu_t - 1) t_A] of a cable type's armour.
Complex ARMOUR_TERM(const SteadyStateRun& run, int type);
// Both triangles of a network with a transposed or cross-bonded circuit: each
// pair's impedance averaged over the three minor sections.
void SECTION_AVERAGING(const SteadyStateRun& run, ComplexMatrix& Z);

// Armour of a cable type as the formulas take it: wires (form 0) or a layer
// given by its mean diameter and cross-section (form 1).
struct ArmourElementGeometry {
  double meanRadius = 0;   // r_A
  double thickness = 0;    // t_A
  double area = 0;         // A
  double outerRadius = 0;  // r_o
  double layLength = 0;    // l_a
  double circumference = 0;  // C = 2 pi r_A
  double layCosine = 0;      // c = C / sqrt(C^2 + l_a^2)
};
ArmourElementGeometry ArmourElementGeometryOf(const MetallicLayerData& m);

// Wall thickness t_p and mean radius r_p of a pipe.
struct PipeElementGeometry {
  double thickness = 0;
  double meanRadius = 0;
};
PipeElementGeometry PipeElementGeometryOf(const PipeMetallicData& pipe);

}  // namespace engines::kestw
