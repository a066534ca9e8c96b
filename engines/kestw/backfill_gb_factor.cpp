/*
 * Finds the factor Gb for a rectangle of width xb and height yb with a closed formula or, when the
 * side ratio or the depth rules that out, by interpolating between table entries along both axes.
 * BACKFILL_GB_FACTOR also turns Gb into the correction and leaves the formula's figures in the
 * run. It clears those figures first, so a table result does not show the numbers of an earlier
 * formula result.
 */
#include "engines/kestw/backfill_gb_factor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engines/kestw/extended_gb_table.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {


namespace {

// Index (0-based) of the interval of a table axis that holds v: the first i
// with axis[i] <= v < axis[i + 1], else the last entry.
template <std::size_t N>
std::size_t GbAxisInterval(const std::array<double, N>& axis, double v) {
  for (std::size_t i = 0; i + 1 < N; ++i)
    if (axis[i] <= v && v < axis[i + 1]) return i;
  return N - 1;
}

double GbLinear(double x0, double x1, double y0, double y1, double x) {
  return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

double GbAlongQ(std::size_t row, std::size_t j, double q) {
  return GbLinear(GB_TABLE_Q[j], GB_TABLE_Q[j + 1], GB_TABLE[row][j], GB_TABLE[row][j + 1], q);
}

}  // namespace

double ExtendedGbValue(double p, double q) {
  p = std::clamp(p, GB_TABLE_P.front(), GB_TABLE_P.back());
  q = std::clamp(q, GB_TABLE_Q.front(), GB_TABLE_Q.back());
  const std::size_t i = GbAxisInterval(GB_TABLE_P, p);
  const std::size_t j = GbAxisInterval(GB_TABLE_Q, q);
  const bool lastRow = i == kGbRows - 1;
  const bool lastColumn = j == kGbColumns - 1;
  // The last row and column have no neighbour at i + 1 or j + 1, so interpolation drops the axis
  // that is at its end.
  if (lastRow && lastColumn) return GB_TABLE[i][j];
  if (lastRow) return GbAlongQ(i, j, q);
  if (lastColumn) return GbLinear(GB_TABLE_P[i], GB_TABLE_P[i + 1], GB_TABLE[i][j], GB_TABLE[i + 1][j], p);
  return GbLinear(GB_TABLE_P[i], GB_TABLE_P[i + 1], GbAlongQ(i, j, q), GbAlongQ(i + 1, j, q), p);
}

int BACKFILL_GB_FACTOR(SteadyStateRun& run, double& xb, double& yb, double alb, int groups, double rhob, double rhos, double& gb,
                       double& correction) {
  // Kept because the sides may already be exchanged when the table turns out to be needed.
  const double givenWidth = xb;
  const double givenHeight = yb;
  run.BACKFILL_FORMULA_VALUES = {};
  bool formula = false;
  const double ratio = xb / yb;
  if (ratio >= 0.3333 && ratio <= 3.0) {
    if (xb > yb) std::swap(xb, yb);
    const double x = xb;
    const double y = yb;
    const double lnRb = 0.5 * (x / y) * (1.2732 - x / y) * std::log(1.0 + y * y / (x * x)) + std::log(x / 2.0);
    const double rb = std::pow(2.7183, lnRb);
    const double u = alb / rb;
    // Below u = 1 the root has no real value and the table takes over. A square of side 1 at depth
    // 1 gives rb near 0.55, u near 1.82 and gb near 1.21.
    if (u * u - 1.0 >= 0.0) {
      gb = std::log(u + std::sqrt(u * u - 1.0));
      run.BACKFILL_FORMULA_VALUES = {true, u, alb, rb, x, y};
      formula = true;
    }
  }
  // Outside the formula's range, the rectangle as it was given.
  if (!formula) gb = ExtendedGbValue(givenHeight / givenWidth, alb / givenHeight);
  correction = groups * (rhos - rhob) * gb / 6.2832;
  return 0;
}

}  // namespace engines::kestw
