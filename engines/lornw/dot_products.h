#pragma once
// The dot products of the transient core's passes and superposition, with
// four running sums so that the products do not wait on each other.

#include <cstddef>

namespace engines::lornw {

// a . b over n values.
inline double Dot(const double* a, const double* b, size_t n) {
  double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    s0 += a[i] * b[i];
    s1 += a[i + 1] * b[i + 1];
    s2 += a[i + 2] * b[i + 2];
    s3 += a[i + 3] * b[i + 3];
  }
  for (; i < n; ++i) s0 += a[i] * b[i];
  return (s0 + s1) + (s2 + s3);
}

// The sum of a[i] * b[at[i]] over n values.
inline double DotGathered(const double* a, const double* b, const int* at, size_t n) {
  double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    s0 += a[i] * b[at[i]];
    s1 += a[i + 1] * b[at[i + 1]];
    s2 += a[i + 2] * b[at[i + 2]];
    s3 += a[i + 3] * b[at[i + 3]];
  }
  for (; i < n; ++i) s0 += a[i] * b[at[i]];
  return (s0 + s1) + (s2 + s3);
}

}  // namespace engines::lornw
