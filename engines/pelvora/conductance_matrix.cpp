#include "engines/pelvora/conductance_matrix.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engines/pelvora/solver_stop.h"

namespace engines::pelvora {

namespace {

// The profile entry of rows i and j (either order). A pair outside the column
// heights (a saved numbering of another mesh) is refused.
double& Entry(const FeNumbering& numbering, FeSystem& system, int i, int j) {
  if (i > j) std::swap(i, j);
  const int address = numbering.MAXA[Slot(j)] + j - i;
  if (address >= numbering.MAXA[Slot(j) + 1])
    throw UnusableModel("STRUCT: the saved numbering leaves out a connection of GRID (positions " +
                        std::to_string(i) + " and " + std::to_string(j) + ")");
  return system.profile[Slot(address)];
}

int PositionOf(const FeNumbering& numbering, int node) { return numbering.positionOfUser[Slot(node)]; }

// Column p above its diagonal, and row p right of it: each entry that is not 0
// moves its share of the fixed temperature to the vector and becomes 0.
void MoveColumnToVector(const FeNumbering& numbering, FeSystem& system, int p, double temperature) {
  const int diagonal = numbering.MAXA[Slot(p)];
  for (int address = diagonal + 1; address < numbering.MAXA[Slot(p) + 1]; ++address) {
    double& entry = system.profile[Slot(address)];
    if (entry == 0.0) continue;
    system.temperatures[Slot(p - (address - diagonal))] -= entry * temperature;
    entry = 0.0;
  }
}

// For each row, the last column whose profile reaches it: the row of a fixed
// node is swept only that far, not to the last equation.
std::vector<int> LastColumnReaching(int NN, const FeNumbering& numbering) {
  std::vector<int> last(Slot(NN) + 1, 0);
  for (int j = 1; j <= NN; ++j) {
    const int top = j - (numbering.MAXA[Slot(j) + 1] - numbering.MAXA[Slot(j)]) + 1;
    last[Slot(top)] = std::max(last[Slot(top)], j);
  }
  for (int row = 2; row <= NN; ++row) last[Slot(row)] = std::max(last[Slot(row)], last[Slot(row) - 1]);
  return last;
}

void MoveRowToVector(const std::vector<int>& lastColumnReaching, const FeNumbering& numbering, FeSystem& system,
                     int p, double temperature) {
  for (int j = p + 1; j <= lastColumnReaching[Slot(p)]; ++j) {
    const int address = numbering.MAXA[Slot(j)] + j - p;
    if (address > numbering.MAXA[Slot(j) + 1] - 1) continue;
    double& entry = system.profile[Slot(address)];
    if (entry == 0.0) continue;
    system.temperatures[Slot(j)] -= entry * temperature;
    entry = 0.0;
  }
}

}  // namespace

void FORM_CONDUCTANCE_MATRIX(FeModel& model, const FeNumbering& numbering, FeSystem& system) {
  const int NN = model.NN;
  system.profile.assign(Slot(numbering.MAXA[Slot(NN) + 1]), 0.0);
  for (int e = 1; e <= model.NL; ++e) {
    const auto& corner = model.corners[Slot(e)];
    double x[3], y[3];
    int P[3];
    for (int i = 0; i < 3; ++i) {
      x[i] = model.x[Slot(corner[Slot(i)])];
      y[i] = model.y[Slot(corner[Slot(i)])];
      P[i] = PositionOf(numbering, corner[Slot(i)]);
    }
    const double b[3] = {y[1] - y[2], y[2] - y[0], y[0] - y[1]};
    const double c[3] = {x[2] - x[1], x[0] - x[2], x[1] - x[0]};
    const double D = b[0] * x[0] + b[1] * x[1] + b[2] * x[2];
    model.area[Slot(e)] = std::fabs(D * 0.5);
    const double f = std::fabs(model.conductivity[Slot(e)] / (2.0 * D));
    auto conductance = [&](int a, int z) { return f * (b[a] * b[z] + c[a] * c[z]); };
    for (auto [a, z] : {std::pair{1, 0}, std::pair{2, 0}, std::pair{2, 1}})
      Entry(numbering, system, P[a], P[z]) += conductance(a, z);
    for (int a = 0; a < 3; ++a) system.profile[Slot(numbering.MAXA[Slot(P[a])])] += conductance(a, a);
  }
  system.rightHandSide.assign(Slot(NN) + 1, 0.0);
}

void INSERT_HEAT_SOURCES(const FeModel& model, const FeNumbering& numbering, FeSystem& system) {
  for (int r = 1; r <= model.LH; ++r) {
    const HeatSourceRecord& record = model.heatSources[Slot(r)];
    for (int node : model.corners[Slot(record.element)])
      system.rightHandSide[Slot(PositionOf(numbering, node))] += record.heat / 3.0;
  }
}

void INSERT_BOUNDARY_CONDITIONS(const FeModel& model, const FeNumbering& numbering, FeSystem& system) {
  const std::vector<int> lastColumnReaching = LastColumnReaching(model.NN, numbering);
  for (int r = 1; r <= model.LR; ++r) {
    const BoundaryRecord& record = model.boundaries[Slot(r)];
    const auto& corner = model.corners[Slot(record.element)];
    const int A = record.side == 1 || record.side == 2 ? corner[0] : corner[1];
    const int B = record.side == 1 ? corner[1] : corner[2];
    const int pA = PositionOf(numbering, A);
    const int pB = PositionOf(numbering, B);
    if (record.type == 1) {
      const double TA = record.values[0];
      const double TB = record.values[1];
      MoveColumnToVector(numbering, system, pA, TA);
      MoveColumnToVector(numbering, system, pB, TB);
      MoveRowToVector(lastColumnReaching, numbering, system, pA, TA);
      MoveRowToVector(lastColumnReaching, numbering, system, pB, TB);
      system.profile[Slot(numbering.MAXA[Slot(pA)])] = 1.0;
      system.profile[Slot(numbering.MAXA[Slot(pB)])] = 1.0;
      system.temperatures[Slot(pA)] = TA;
      system.temperatures[Slot(pB)] = TB;
    } else {
      const double q = record.values[0];
      const double h = record.values[1];
      const double ambient = record.values[2];
      const double L = std::hypot(model.x[Slot(A)] - model.x[Slot(B)], model.y[Slot(A)] - model.y[Slot(B)]);
      Entry(numbering, system, pA, pB) += h * L / 6.0;
      system.profile[Slot(numbering.MAXA[Slot(pA)])] += h * L / 3.0;
      system.profile[Slot(numbering.MAXA[Slot(pB)])] += h * L / 3.0;
      const double load = (h * ambient + q) * L * 0.5;
      system.temperatures[Slot(pA)] += load;
      system.temperatures[Slot(pB)] += load;
    }
  }
}

}  // namespace engines::pelvora
