#pragma once
// Dense complex linear systems A x = b by Gauss-Jordan elimination with full
// pivoting: the element currents of the metallic network and the filament
// systems of the sheaths.

#include "engines/kestw/network_system.h"

namespace engines::kestw {

struct SteadyStateRun;

inline constexpr int kSingularMatrix = 26027;

// Solves the leading n x n part of a into x (entries 1..n), leaving a and b as
// they were. False when the system is singular: a column chosen twice, or a
// pivot of modulus 0 (or not a finite number, which no data should give).
bool GaussJordanSolve(const ComplexMatrix& a, const ComplexVector& b, ComplexVector& x, int n);

// As GaussJordanSolve (the matrix carries its leading dimension); a singular
// system is reported with 26027: outside a network study the engine ends, in
// one the "ERROR" status is written and 1 returned. 0 when solved.
int SOLVE_COMPLEX_SYSTEM(SteadyStateRun& run, const ComplexMatrix& a, const ComplexVector& b, ComplexVector& x, int n);

}  // namespace engines::kestw
