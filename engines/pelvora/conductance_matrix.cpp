/*
 * Builds the equations of steady conduction on linear triangles, arranged by equation position.
 * FORM_CONDUCTANCE_MATRIX has to come first, because it resets the matrix that boundary records
 * change and the right-hand side that heat sources add to. Boundary records also change
 * temperatures, which must already have a slot for each position. Node numbers go through
 * PositionOf before they index the system, while the model's own arrays are indexed by node
 * number.
 */
#include "engines/pelvora/conductance_matrix.h"

#include <cmath>
#include <utility>

namespace engines::pelvora {

namespace {

int PositionOf(const FeNumbering& numbering, int node) { return numbering.positionOfUser[Slot(node)]; }

// Column p above its diagonal, or row p right of it: each entry that is not 0
// moves its share of the fixed temperature to the vector and becomes 0.
void MoveColumnToVector(FeSystem& system, int p, double temperature) {
  // With p fixed at 50, an entry of -2 in row r adds 100 to slot r, so equation r keeps the effect
  // of p after the coupling is gone.
  system.matrix.ForEachAboveDiagonal(p, [&](int row, double& entry) {
    if (entry == 0.0) return;
    system.temperatures[Slot(row)] -= entry * temperature;
    entry = 0.0;
  });
}

void MoveRowToVector(FeSystem& system, int p, double temperature) {
  system.matrix.ForEachRightOfDiagonal(p, [&](int column, double& entry) {
    if (entry == 0.0) return;
    system.temperatures[Slot(column)] -= entry * temperature;
    entry = 0.0;
  });
}

}  // namespace

void FORM_CONDUCTANCE_MATRIX(FeModel& model, const FeNumbering& numbering, FeSystem& system) {
  const int NN = model.NN;
  system.matrix.Reset(model, numbering);
  system.profile.clear();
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
    // D is twice the signed area; the order of the corners changes only its sign, which fabs
    // removes. Corners (0,0), (1,0), (0,1) with conductivity 2 give D = 1, area 0.5 and f = 1, so
    // corner 1 gets 2 on its diagonal and -1 towards each other corner.
    const double D = b[0] * x[0] + b[1] * x[1] + b[2] * x[2];
    model.area[Slot(e)] = std::fabs(D * 0.5);
    const double f = std::fabs(model.conductivity[Slot(e)] / (2.0 * D));
    auto conductance = [&](int a, int z) { return f * (b[a] * b[z] + c[a] * c[z]); };
    for (auto [a, z] : {std::pair{1, 0}, std::pair{2, 0}, std::pair{2, 1}})
      system.matrix.Entry(P[a], P[z]) += conductance(a, z);
    for (int a = 0; a < 3; ++a) system.matrix.Diagonal(P[a]) += conductance(a, a);
  }
  system.rightHandSide.assign(Slot(NN) + 1, 0.0);
}

void INSERT_HEAT_SOURCES(const FeModel& model, const FeNumbering& numbering, FeSystem& system) {
  // Records add up: two of 30 on one element give each corner 20.
  for (int r = 1; r <= model.LH; ++r) {
    const HeatSourceRecord& record = model.heatSources[Slot(r)];
    for (int node : model.corners[Slot(record.element)])
      system.rightHandSide[Slot(PositionOf(numbering, node))] += record.heat / 3.0;
  }
}

void INSERT_BOUNDARY_CONDITIONS(const FeModel& model, const FeNumbering& numbering, FeSystem& system) {
  for (int r = 1; r <= model.LR; ++r) {
    const BoundaryRecord& record = model.boundaries[Slot(r)];
    const auto& corner = model.corners[Slot(record.element)];
    // Side 1 joins corners 1 and 2, side 2 corners 1 and 3, and another value corners 2 and 3.
    const int A = record.side == 1 || record.side == 2 ? corner[0] : corner[1];
    const int B = record.side == 1 ? corner[1] : corner[2];
    const int pA = PositionOf(numbering, A);
    const int pB = PositionOf(numbering, B);
    if (record.type == 1) {
      const double TA = record.values[0];
      const double TB = record.values[1];
      MoveColumnToVector(system, pA, TA);
      MoveColumnToVector(system, pB, TB);
      MoveRowToVector(system, pA, TA);
      MoveRowToVector(system, pB, TB);
      system.matrix.Diagonal(pA) = 1.0;
      system.matrix.Diagonal(pB) = 1.0;
      // These assignments come last: if A and B are coupled, the moves above also alter one of
      // these two slots, which must end as the fixed temperature itself.
      system.temperatures[Slot(pA)] = TA;
      system.temperatures[Slot(pB)] = TB;
    } else {
      const double q = record.values[0];
      const double h = record.values[1];
      const double ambient = record.values[2];
      const double L = std::hypot(model.x[Slot(A)] - model.x[Slot(B)], model.y[Slot(A)] - model.y[Slot(B)]);
      // For h * L = 12 the diagonals get 4 each and the coupling 2; counted for both equations, 4
      // + 4 + 2 + 2 gives 12 back.
      system.matrix.Entry(pA, pB) += h * L / 6.0;
      system.matrix.Diagonal(pA) += h * L / 3.0;
      system.matrix.Diagonal(pB) += h * L / 3.0;
      const double load = (h * ambient + q) * L * 0.5;
      system.temperatures[Slot(pA)] += load;
      system.temperatures[Slot(pB)] += load;
    }
  }
}

}  // namespace engines::pelvora
