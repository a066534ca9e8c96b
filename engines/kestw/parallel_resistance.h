#pragma once
// Two metallic paths that share one current.

namespace engines::kestw {

inline double ParallelResistance(double a, double b) { return a * b / (a + b); }

}  // namespace engines::kestw
