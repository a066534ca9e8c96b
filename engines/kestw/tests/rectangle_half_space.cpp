#include "engines/kestw/tests/rectangle_half_space.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engines/kestw/extended_gb_table.h"

namespace engines::kestw::testing {

namespace {

struct Point {
  double x = 0;
  double z = 0;  // depth, positive downwards
};

struct Panel {
  Point a, b, mid;
  double length = 0;
};

// Integral of ln r along a straight panel, r measured from point p.
double IntegralOfLogDistance(const Panel& panel, const Point& p) {
  const double tx = (panel.b.x - panel.a.x) / panel.length;
  const double tz = (panel.b.z - panel.a.z) / panel.length;
  const double u1 = (panel.a.x - p.x) * tx + (panel.a.z - p.z) * tz;
  const double u2 = u1 + panel.length;
  const double v = std::abs((panel.a.x - p.x) * tz - (panel.a.z - p.z) * tx);
  auto primitive = [v](double u) {
    const double r2 = u * u + v * v;
    const double logPart = r2 > 0 ? 0.5 * u * std::log(r2) : 0.0;
    const double anglePart = v > 0 ? v * std::atan(u / v) : 0.0;
    return logPart - u + anglePart;
  };
  return primitive(u2) - primitive(u1);
}

// Side from a to b cut into n panels that crowd towards the corners, where the
// source density is singular.
void AddSide(std::vector<Panel>& panels, Point a, Point b, int n) {
  auto at = [&](int i) {
    const double s = 0.5 * (1.0 - std::cos(std::numbers::pi * i / n));
    return Point{a.x + (b.x - a.x) * s, a.z + (b.z - a.z) * s};
  };
  for (int i = 0; i < n; ++i) {
    Panel panel{at(i), at(i + 1), {}, 0};
    panel.mid = {(panel.a.x + panel.b.x) / 2, (panel.a.z + panel.b.z) / 2};
    panel.length = std::hypot(panel.b.x - panel.a.x, panel.b.z - panel.a.z);
    panels.push_back(panel);
  }
}

// Gaussian elimination with partial pivoting; the matrix is dense and small.
std::vector<double> SolveDense(std::vector<std::vector<double>> a, std::vector<double> rhs) {
  const std::size_t n = rhs.size();
  for (std::size_t col = 0; col < n; ++col) {
    std::size_t pivot = col;
    for (std::size_t row = col + 1; row < n; ++row)
      if (std::abs(a[row][col]) > std::abs(a[pivot][col])) pivot = row;
    std::swap(a[col], a[pivot]);
    std::swap(rhs[col], rhs[pivot]);
    for (std::size_t row = col + 1; row < n; ++row) {
      const double f = a[row][col] / a[col][col];
      if (f == 0) continue;
      for (std::size_t k = col; k < n; ++k) a[row][k] -= f * a[col][k];
      rhs[row] -= f * rhs[col];
    }
  }
  std::vector<double> x(n);
  for (std::size_t i = n; i-- > 0;) {
    double sum = rhs[i];
    for (std::size_t k = i + 1; k < n; ++k) sum -= a[i][k] * x[k];
    x[i] = sum / a[i][i];
  }
  return x;
}

}  // namespace

double RectangleGeometricFactor(double p, double q, int panelsPerUnit) {
  const double top = p * q - p / 2;
  const double bottom = p * q + p / 2;
  const int across = std::max(8, static_cast<int>(std::lround(panelsPerUnit * 1.0)));
  const int down = std::max(8, static_cast<int>(std::lround(panelsPerUnit * p)));
  std::vector<Panel> panels;
  AddSide(panels, {-0.5, top}, {0.5, top}, across);
  AddSide(panels, {0.5, top}, {0.5, bottom}, down);
  AddSide(panels, {0.5, bottom}, {-0.5, bottom}, across);
  AddSide(panels, {-0.5, bottom}, {-0.5, top}, down);

  // Temperature at panel i from a unit density on panel j: (ln r' - ln r) / 2 pi,
  // r' measured to the image of panel i above the surface.
  const std::size_t n = panels.size();
  std::vector<std::vector<double>> influence(n, std::vector<double>(n));
  for (std::size_t i = 0; i < n; ++i) {
    const Point image{panels[i].mid.x, -panels[i].mid.z};
    for (std::size_t j = 0; j < n; ++j)
      influence[i][j] = (IntegralOfLogDistance(panels[j], image) - IntegralOfLogDistance(panels[j], panels[i].mid)) /
                        (2 * std::numbers::pi);
  }
  const std::vector<double> density = SolveDense(std::move(influence), std::vector<double>(n, 1.0));
  double heat = 0;
  for (std::size_t j = 0; j < n; ++j) heat += density[j] * panels[j].length;
  return 2 * std::numbers::pi / heat;
}

namespace {

// Rows and columns of the extended table whose values are the engine's own.
constexpr std::array<std::size_t, 5> kKnownRows = {0, 1, 13, 19, 27};
constexpr std::array<std::size_t, 9> kKnownColumns = {0, 1, 2, 3, 4, 5, 10, 15, 19};

}  // namespace

double FilledGbValue(double p, double q, int panelsPerUnit) {
  // Position of v between two known entries of an axis: lower known index and weight.
  auto between = [](const auto& known, const auto& axis, double v) {
    std::size_t k = 0;
    while (k + 2 < known.size() && v > axis[known[k + 1]]) ++k;
    const double t = (v - axis[known[k]]) / (axis[known[k + 1]] - axis[known[k]]);
    return std::pair{k, t};
  };
  auto ratio = [&](std::size_t row, std::size_t column) {
    return GB_TABLE[row][column] /
           RectangleGeometricFactor(GB_TABLE_P[row], GB_TABLE_Q[column], panelsPerUnit);
  };
  auto ratioAlongQ = [&](std::size_t row) {
    const auto [k, t] = between(kKnownColumns, GB_TABLE_Q, q);
    return ratio(row, kKnownColumns[k]) * (1 - t) + ratio(row, kKnownColumns[k + 1]) * t;
  };
  const auto [k, t] = between(kKnownRows, GB_TABLE_P, p);
  const std::size_t upper = kKnownRows[k], lower = kKnownRows[k + 1];
  const double r = ratioAlongQ(upper) * (1 - t) + ratioAlongQ(lower) * t;
  // Kept between the two known rows, so that the table rises with p.
  const double upperValue = ratioAlongQ(upper) * RectangleGeometricFactor(GB_TABLE_P[upper], q, panelsPerUnit);
  const double lowerValue = ratioAlongQ(lower) * RectangleGeometricFactor(GB_TABLE_P[lower], q, panelsPerUnit);
  return std::clamp(r * RectangleGeometricFactor(p, q, panelsPerUnit), upperValue, lowerValue);
}

}  // namespace engines::kestw::testing
