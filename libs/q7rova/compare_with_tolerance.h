#pragma once

namespace q7rova {

// Tolerance of every geometric comparison of the library.
inline constexpr double kKernelTolerance = 1e-10;

// Compares a with b relative to b: -1, 0 or +1. A comparison against an exact 0
// is exact, so there is no absolute tolerance.
int CompareWithTolerance(double a, double b, double tol = kKernelTolerance);

inline bool TolLess(double a, double b, double tol = kKernelTolerance) { return CompareWithTolerance(a, b, tol) == -1; }
inline bool TolLessEq(double a, double b, double tol = kKernelTolerance) { return CompareWithTolerance(a, b, tol) != 1; }
inline bool TolEqual(double a, double b, double tol = kKernelTolerance) { return CompareWithTolerance(a, b, tol) == 0; }
inline bool TolNotEqual(double a, double b, double tol = kKernelTolerance) { return CompareWithTolerance(a, b, tol) != 0; }
inline bool TolGreaterEq(double a, double b, double tol = kKernelTolerance) { return CompareWithTolerance(a, b, tol) != -1; }
inline bool TolGreater(double a, double b, double tol = kKernelTolerance) { return CompareWithTolerance(a, b, tol) == 1; }

}  // namespace q7rova
