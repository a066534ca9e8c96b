#pragma once
// The state of one solver run: options from FLAGS, the model from GRID, the
// node numbering and the linear system. Arrays are indexed from 1 (slot 0 is
// unused) so that positions, node and element numbers read as the files give them.

#include <array>
#include <cstddef>
#include <vector>

#include "engines/pelvora/sparse_conductances.h"

namespace engines::pelvora {

// The array slot of a 1-based index.
inline std::size_t Slot(int index) { return static_cast<std::size_t>(index); }

// Channel numbers of the solver's files.
inline constexpr int kFlagsUnit = 1;
inline constexpr int kGridUnit = 2;
inline constexpr int kStructUnit = 3;
inline constexpr int kContourUnit = 4;
inline constexpr int kTempsUnit = 7;
inline constexpr int kNodtemUnit = 8;
inline constexpr int kRunLogUnit = 6;
inline constexpr int kPlotUnit = 9;

inline constexpr int kMaxPointsOfInterest = 20;

struct FeRunOptions {
  int IDTA = 0;
  int IRSL = 0;
  int structureMode = 0;
  int pointCount = 0;
  int numberingOption = 0;
  std::vector<double> pointX, pointY;  // 1..pointCount
};

struct BoundaryRecord {
  int element = 0;
  int type = 0;
  std::array<double, 3> values{};
  int side = 0;
};

struct HeatSourceRecord {
  int element = 0;
  double heat = 0.0;
};

struct FeModel {
  // Room, from the GRID header.
  int NNX = 0, NLX = 0, NGDX = 0, LRX = 0, LHX = 0, NC = 0;
  // Counts of the records read.
  int NN = 0, NL = 0, LR = 0, LH = 0;
  std::vector<double> x, y;                      // by node number
  std::vector<std::array<int, 3>> corners;       // by element number
  std::vector<double> conductivity, area;        // by element number
  std::vector<BoundaryRecord> boundaries;        // 1..LR
  std::vector<HeatSourceRecord> heatSources;     // 1..LH
  std::vector<double> isothermLevels;            // 1..NC
};

struct FeNumbering {
  std::vector<int> connections;      // 1..NGDX: the neighbours of node 1, then node 2, ...
  std::vector<int> connectionEnd;    // by user node (slot 0 = 0): last entry of its neighbours
  std::vector<int> userAtPosition;   // by equation position
  std::vector<int> positionOfUser;   // by user node
  std::vector<int> columnHeight;     // by equation position
  std::vector<int> MAXA;             // 1..NN+1 diagonal addresses
  int bandWidth = 0;
};

struct FeSystem {
  SparseConductances matrix;         // as assembled, with the boundary conditions
  std::vector<double> profile;       // 1..MAXA(NN+1)-1, only where the profile is factorised
  std::vector<double> rightHandSide; // by position
  std::vector<double> temperatures;  // by position, then by user node after the solution
};

struct FeSolverRun {
  FeRunOptions options;
  FeModel model;
  FeNumbering numbering;
  FeSystem system;
};

}  // namespace engines::pelvora
