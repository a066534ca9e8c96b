#include "engines/lornw/thermal_ladder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engines/common/record_format.h"
#include "engines/common/run_messages.h"
#include "engines/lornw/run_failures.h"

namespace engines::lornw {

namespace {

using Complex = std::complex<double>;
using Polynomial = std::vector<double>;  // coefficients from s^0 up

Polynomial Multiply(const Polynomial& a, const Polynomial& b) {
  Polynomial product(a.size() + b.size() - 1, 0.0);
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < b.size(); ++j) product[i + j] += a[i] * b[j];
  return product;
}

Polynomial Subtract(Polynomial a, const Polynomial& b, double factor) {
  if (a.size() < b.size()) a.resize(b.size(), 0.0);
  for (size_t i = 0; i < b.size(); ++i) a[i] -= factor * b[i];
  return a;
}

double Evaluate(const Polynomial& a, double x) {
  double value = 0.0;
  for (size_t i = a.size(); i-- > 0;) value = value * x + a[i];
  return value;
}

// One root of the polynomial (complex coefficients, from s^0 up) by
// Laguerre's method from x; a stalled iteration is broken by a fractional step.
Complex LaguerreRoot(const std::vector<Complex>& a, Complex x) {
  static constexpr double kFractions[] = {0.5, 0.25, 0.75, 0.13, 0.38, 0.62, 0.88, 1.0};
  constexpr int kMaxIterations = 80;
  const int m = static_cast<int>(a.size()) - 1;
  const double epsilon = std::numeric_limits<double>::epsilon();
  for (int iteration = 1; iteration <= kMaxIterations; ++iteration) {
    Complex b = a[static_cast<size_t>(m)], d = 0.0, f = 0.0;
    const double abx = std::abs(x);
    double error = std::abs(b);
    for (int j = m - 1; j >= 0; --j) {
      f = x * f + d;
      d = x * d + b;
      b = x * b + a[static_cast<size_t>(j)];
      error = std::abs(b) + abx * error;
    }
    if (std::abs(b) <= error * epsilon) return x;
    const Complex g = d / b;
    const Complex h = g * g - 2.0 * f / b;
    const Complex root = std::sqrt(static_cast<double>(m - 1) * (static_cast<double>(m) * h - g * g));
    Complex denominator = g + root;
    if (std::abs(g - root) > std::abs(denominator)) denominator = g - root;
    const Complex dx = std::abs(denominator) > 0.0 ? static_cast<double>(m) / denominator
                                                   : std::polar(1.0 + abx, static_cast<double>(iteration));
    const Complex next = x - dx;
    if (next == x) return x;
    if (iteration % 10 != 0)
      x = next;
    else
      x -= kFractions[(iteration / 10) % 8] * dx;
  }
  return x;
}

// The ladder's node matrix is tridiagonal: the determinant of the nodes from
// i to the last one follows from those from i + 1 and i + 2.
struct LadderPolynomials {
  Polynomial denominator;           // det(G + sC)
  Polynomial conductorNumerator;    // the cofactor of node 1
  Polynomial sheathNumerator;       // node 3
  Polynomial armourNumerator;       // node 4
};

LadderPolynomials Expand(int nodes, const std::array<double, 4>& G, const std::array<double, 4>& C) {
  // g[i] joins node i to node i + 1, or the last node to the surface.
  auto g = [&](int i) { return i >= 1 && i <= nodes ? G[static_cast<size_t>(i - 1)] : 0.0; };
  std::vector<Polynomial> tail(static_cast<size_t>(nodes) + 2);
  tail[static_cast<size_t>(nodes) + 1] = {1.0};
  for (int i = nodes; i >= 1; --i) {
    const Polynomial diagonal = {g(i - 1) + g(i), C[static_cast<size_t>(i - 1)]};
    Polynomial det = Multiply(diagonal, tail[static_cast<size_t>(i) + 1]);
    if (i + 2 <= nodes + 1) det = Subtract(det, tail[static_cast<size_t>(i) + 2], g(i) * g(i));
    tail[static_cast<size_t>(i)] = det;
  }
  LadderPolynomials p;
  p.denominator = tail[1];
  p.conductorNumerator = tail[2];
  if (nodes >= 3) p.sheathNumerator = Multiply({g(1) * g(2)}, tail[4]);
  if (nodes >= 4) p.armourNumerator = Multiply({g(1) * g(2) * g(3)}, tail[5]);
  return p;
}

int LadderDegree(const std::array<double, 4>& G) {
  if (G[2] > 0.0) return G[3] > 0.0 ? 4 : 3;
  return G[3] > 0.0 ? 4 : 2;
}

std::string Blanks(int count) { return std::string(static_cast<size_t>(count), ' '); }

std::string Rule() { return " " + std::string(80, '-'); }

}  // namespace

std::vector<Complex> POLYNOMIAL_ROOTS(std::span<const double> coefficients) {
  // Scaled by the smallest coefficient above 1, as the roots do not change.
  double scale = 1.0e37;
  for (double c : coefficients)
    if (c > 1.0) scale = std::min(scale, c);
  std::vector<Complex> a;
  for (double c : coefficients) a.emplace_back(c / scale);
  const std::vector<Complex> original = a;

  std::vector<Complex> roots;
  for (size_t degree = a.size() - 1; degree >= 1; --degree) {
    const Complex root = LaguerreRoot(a, 0.0);
    roots.push_back(root);
    // Deflate by (s - root): the quotient's coefficients take a[0..degree - 1].
    Complex carry = a[degree];
    for (size_t j = degree; j-- > 0;) {
      const Complex coefficient = a[j];
      a[j] = carry;
      carry = coefficient + root * carry;
    }
    a.pop_back();
  }
  // Polished on the whole polynomial, free of the deflation's rounding.
  for (Complex& root : roots) root = LaguerreRoot(original, root);
  return roots;
}

ThermalLadder NETW(const TransientRun& run, const std::array<double, 4>& G, const std::array<double, 4>& C, bool print) {
  ThermalLadder ladder;
  ladder.NDEG = LadderDegree(G);
  const int n = ladder.NDEG;
  LadderPolynomials p = Expand(n, G, C);
  // A node without heat capacity (the steady-state engine writes a tiny one
  // as 0) has no time constant: the ladder has one pole less, not a pole at
  // infinity. Its unused entries stay 0 and add nothing to a response.
  while (p.denominator.size() > 2 && p.denominator.back() == 0.0) p.denominator.pop_back();
  const int poles = static_cast<int>(p.denominator.size()) - 1;
  const std::vector<Complex> roots = POLYNOMIAL_ROOTS(p.denominator);
  for (int j = 0; j < poles; ++j) ladder.P[static_cast<size_t>(j)] = roots[static_cast<size_t>(j)].real();

  const double leading = p.denominator.back();
  for (int j = 0; j < poles; ++j) {
    const double pole = ladder.P[static_cast<size_t>(j)];
    double derivative = leading;
    for (int m = 0; m < poles; ++m)
      if (m != j) derivative *= pole - ladder.P[static_cast<size_t>(m)];
    auto residue = [&](const Polynomial& numerator) {
      return numerator.empty() ? 0.0 : -Evaluate(numerator, pole) / (pole * derivative);
    };
    ladder.Tcond[static_cast<size_t>(j)] = residue(p.conductorNumerator);
    ladder.Tsheath[static_cast<size_t>(j)] = residue(p.sheathNumerator);
    ladder.Tarmour[static_cast<size_t>(j)] = residue(p.armourNumerator);
  }
  if (print && !run.BATCH)
    for (const std::string& line : LadderListing(ladder)) common::WriteConsoleLine(line);
  return ladder;
}

double LADDER_STEP_RESPONSE(TransientRun& run, double t, const ThermalLadder& ladder, double Wold, double Wnew,
                            LadderStepState& state) {
  double total = 0.0, conductor = 0.0, sheath = 0.0, armour = 0.0;
  for (size_t j = 0; j < static_cast<size_t>(ladder.NDEG); ++j) {
    const double exponent = ladder.P[j] * t;
    // Long past its time constant a pole has given its whole residue.
    const double reached = exponent <= -10000.0 ? 1.0 : 1.0 - std::exp(exponent);
    total += ladder.Tcond[j];
    conductor += reached * ladder.Tcond[j];
    sheath += reached * ladder.Tsheath[j];
    armour += reached * ladder.Tarmour[j];
  }
  const double alpha = conductor / total;
  state.current = {conductor * Wold, conductor * Wnew};
  if (state.armed) {
    const double change = (state.current[0] - state.previous[0]) + (state.current[1] - state.previous[1]);
    if (std::fabs(change) > run.LADDER_TOLERANCE) {
      ++state.count;
      state.previous = state.current;
      if (state.count > run.LADDER_ITERATION_LIMIT)
        STOP_ON_ENGINE_FAILURE(run, code::kLadderIterationLimit,
                               " NUMBER OF ITERATIONS EXEEDING LIMIT OF " + std::to_string(run.LADDER_ITERATION_LIMIT));
      return alpha;
    }
  }
  state.count = 0;
  state.conductor += conductor * (Wnew - Wold);
  state.sheath += sheath * (Wnew - Wold);
  state.armour += armour * (Wnew - Wold);
  return alpha;
}

std::string LadderNumber(double value) {
  if (value == 0.0) return " 0.00000E+00";
  char text[64];
  // The value rounded to 5 significant digits decides the form.
  char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 4).ptr;
  double rounded = 0.0;
  std::from_chars(text, end, rounded);
  const double magnitude = std::fabs(rounded);
  if (magnitude >= 0.1 && magnitude < 100000.0) {
    const int integerDigits = magnitude < 1.0 ? 0 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    return common::FormatFixed(value, 8, 5 - integerDigits) + Blanks(4);
  }
  end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 5).ptr;
  std::string scientific(text, end);
  const size_t e = scientific.find('e');
  scientific[e] = 'E';
  if (scientific.size() - e > 4) return std::string(12, '*');  // a three-digit exponent
  return Blanks(12 - static_cast<int>(scientific.size())) + scientific;
}

std::vector<std::string> LadderListing(const ThermalLadder& ladder) {
  std::vector<std::string> lines = {"1"};
  lines.insert(lines.end(), 9, "");
  lines.insert(lines.end(), {Rule(), "", " TIME CONSTANTS Pj [sec]" + Blanks(7) + "COEFFICIENTS Tij  [oC/W]", "",
                             " INDEX j" + Blanks(5) + "POLES" + Blanks(13) + "NODE i :" + Blanks(5) + "1" + Blanks(13) +
                                 "3" + Blanks(13) + "4",
                             "", ""});
  for (size_t j = 0; j < static_cast<size_t>(ladder.NDEG); ++j)
    lines.push_back(Blanks(2) + std::to_string(j + 1) + Blanks(7) + LadderNumber(ladder.P[j]) + Blanks(14) + Blanks(2) +
                    LadderNumber(ladder.Tcond[j]) + Blanks(2) + LadderNumber(ladder.Tsheath[j]) + Blanks(2) +
                    LadderNumber(ladder.Tarmour[j]));
  lines.insert(lines.end(), {" ", "", "",
                             Blanks(8) + "Temp. i = WC * SUM { Tij * (1-exp(Pj * t)) }" + Blanks(5) + "j = 1,..,NLOOP",
                             "", Rule()});
  lines.insert(lines.end(), 30, "");
  return lines;
}

}  // namespace engines::lornw
