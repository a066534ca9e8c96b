#include "engines/kestw/complex_system_solver.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engines/kestw/status_records.h"

namespace engines::kestw {

namespace {

// Moduli compare as their squares: the search then takes no root per entry.
double SquaredModulus(const Complex& z) { return z.real() * z.real() + z.imag() * z.imag(); }

}  // namespace

bool GaussJordanSolve(const ComplexMatrix& a, const ComplexVector& b, ComplexVector& x, int n) {
  // The work copy is n x n, whatever the caller's leading dimension.
  ComplexMatrix w(n);
  for (int column = 1; column <= n; ++column)
    for (int row = 1; row <= n; ++row) w(row, column) = a(row, column);
  if (x.Size() < n) x = ComplexVector(n);
  for (int i = 1; i <= n; ++i) x(i) = b(i);
  std::vector<int> pivotCount(static_cast<std::size_t>(n) + 1, 0);
  std::vector<Complex> factor(static_cast<std::size_t>(n) + 1);

  for (int step = 1; step <= n; ++step) {
    double best = 0.0;
    int pivotRow = 0, pivotColumn = 0;
    // The largest modulus of the rows and columns not yet pivoted; of equal
    // moduli the last one met row by row, column by column. Scanned by columns
    // as the matrix is stored, with that order kept in the comparison.
    for (int k = 1; k <= n; ++k) {
      const int count = pivotCount[static_cast<std::size_t>(k)];
      if (count > 1) return false;
      if (count != 0) continue;
      for (int j = 1; j <= n; ++j) {
        if (pivotCount[static_cast<std::size_t>(j)] == 1) continue;
        const double modulus = SquaredModulus(w(j, k));
        const bool later = j > pivotRow || (j == pivotRow && k > pivotColumn);
        if (modulus > best || (modulus == best && later)) {
          best = modulus;
          pivotRow = j;
          pivotColumn = k;
        }
      }
    }
    if (pivotColumn == 0) return false;  // only moduli that are not numbers were left
    const int c = pivotColumn;
    ++pivotCount[static_cast<std::size_t>(c)];
    if (pivotRow != c) {
      for (int k = 1; k <= n; ++k) std::swap(w(pivotRow, k), w(c, k));
      std::swap(x(pivotRow), x(c));
    }
    const Complex pivot = w(c, c);
    const double pivotSquare = SquaredModulus(pivot);
    if (pivotSquare == 0.0 || !std::isfinite(pivotSquare)) return false;
    const Complex inverse = std::conj(pivot) / pivotSquare;
    w(c, c) = 1.0;
    for (int k = 1; k <= n; ++k) w(c, k) *= inverse;
    x(c) *= inverse;
    // Every other row less its multiple of row c, column by column (the matrix
    // is stored by columns); column c becomes 0 minus its multiple of 1/p.
    for (int l = 1; l <= n; ++l) factor[static_cast<std::size_t>(l)] = l == c ? Complex{} : w(l, c);
    for (int k = 1; k <= n; ++k) {
      const Complex pivotRowValue = w(c, k);
      if (k == c) {
        for (int l = 1; l <= n; ++l)
          if (l != c) w(l, c) = -factor[static_cast<std::size_t>(l)] * pivotRowValue;
        continue;
      }
      if (pivotRowValue == 0.0) continue;
      // The products written out: the library's complex product checks every
      // one for infinities, which is most of the time of a large system.
      const double pr = pivotRowValue.real(), pi = pivotRowValue.imag();
      Complex* column = &w(1, k);
      for (std::size_t l = 1; l <= static_cast<std::size_t>(n); ++l) {
        const double fr = factor[l].real(), fi = factor[l].imag();
        column[l - 1] -= Complex(fr * pr - fi * pi, fr * pi + fi * pr);
      }
    }
    for (int l = 1; l <= n; ++l) x(l) -= factor[static_cast<std::size_t>(l)] * x(c);
  }
  return true;
}

int SOLVE_COMPLEX_SYSTEM(SteadyStateRun& run, const ComplexMatrix& a, const ComplexVector& b, ComplexVector& x, int n) {
  if (GaussJordanSolve(a, b, x, n)) return 0;
  return ReportErrorCode(run, kSingularMatrix);
}

}  // namespace engines::kestw
