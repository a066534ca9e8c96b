#pragma once
// Small meshes for the solver's tests: as a model for the routines, and as
// GRID text for runs of the program.

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "engines/pelvora/fe_solver_run.h"

namespace pelvora_test {

struct TestMesh {
  std::vector<std::array<double, 2>> nodes;  // node n at n - 1
  struct Element {
    std::array<int, 3> corners;
    double k;
  };
  std::vector<Element> elements;
  std::vector<engines::pelvora::BoundaryRecord> boundaries;
  std::vector<engines::pelvora::HeatSourceRecord> heatSources;
  int edges = 0;
  int levelCount = 0;           // the header's sixth value
  std::vector<double> levels;   // a record of kind 5 when not empty

  engines::pelvora::FeModel ToModel() const {
    engines::pelvora::FeModel model;
    model.NN = model.NNX = static_cast<int>(nodes.size());
    model.NL = model.NLX = static_cast<int>(elements.size());
    model.NGDX = 3 * edges;
    model.LR = model.LRX = static_cast<int>(boundaries.size());
    model.LH = model.LHX = static_cast<int>(heatSources.size());
    model.x.push_back(0.0);
    model.y.push_back(0.0);
    for (const auto& node : nodes) {
      model.x.push_back(node[0]);
      model.y.push_back(node[1]);
    }
    model.corners.push_back({0, 0, 0});
    model.conductivity.push_back(0.0);
    for (const auto& element : elements) {
      model.corners.push_back(element.corners);
      model.conductivity.push_back(element.k);
    }
    model.area.assign(model.conductivity.size(), 0.0);
    model.boundaries.push_back({});
    model.boundaries.insert(model.boundaries.end(), boundaries.begin(), boundaries.end());
    model.heatSources.push_back({});
    model.heatSources.insert(model.heatSources.end(), heatSources.begin(), heatSources.end());
    return model;
  }

  // The file as the finite-element library writes it.
  std::string GridText() const {
    char line[200];
    std::string text;
    std::snprintf(line, sizeof line, "%zu, %zu, %d, %zu, %zu, %d\r\n", nodes.size(), elements.size(), edges,
                  boundaries.size(), heatSources.size(), levelCount);
    text += line;
    for (size_t n = 0; n < nodes.size(); ++n) {
      std::snprintf(line, sizeof line, "0 %zu %.6f %.6f\r\n", n + 1, nodes[n][0], nodes[n][1]);
      text += line;
    }
    for (size_t e = 0; e < elements.size(); ++e) {
      const auto& c = elements[e].corners;
      std::snprintf(line, sizeof line, "1 %zu %d %d %d %.4f\r\n", e + 1, c[0], c[1], c[2], elements[e].k);
      text += line;
    }
    for (const auto& b : boundaries) {
      std::snprintf(line, sizeof line, "2 %d %d %.4f %.4f %.4f %d\r\n", b.element, b.type, b.values[0], b.values[1],
                    b.values[2], b.side);
      text += line;
    }
    for (const auto& h : heatSources) {
      std::snprintf(line, sizeof line, "3 %d %.4f\r\n", h.element, h.heat);
      text += line;
    }
    if (!levels.empty()) {
      text += "5";
      for (double level : levels) {
        std::snprintf(line, sizeof line, ", %.4f", level);
        text += line;
      }
      text += "\r\n";
    }
    return text + "9\r\n";
  }
};

// One triangle of nodes 1, 2, 3 at (0, 0), (1, 0), (0, 1).
inline TestMesh UnitTriangle(double k = 1.0) {
  TestMesh mesh;
  mesh.nodes = {{0, 0}, {1, 0}, {0, 1}};
  mesh.elements = {{{1, 2, 3}, k}};
  mesh.edges = 3;
  return mesh;
}

// A rectangle of nx by ny cells, nodes row by row from the lower left corner,
// each cell cut into (lower left, lower right, upper right) and (lower left,
// upper right, upper left). No boundary records.
inline TestMesh Rectangle(int nx, int ny, double width, double height, double k) {
  TestMesh mesh;
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) mesh.nodes.push_back({width * i / nx, height * j / ny});
  auto node = [&](int i, int j) { return j * (nx + 1) + i + 1; };
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      mesh.elements.push_back({{node(i, j), node(i + 1, j), node(i + 1, j + 1)}, k});
      mesh.elements.push_back({{node(i, j), node(i + 1, j + 1), node(i, j + 1)}, k});
    }
  mesh.edges = nx * (ny + 1) + (nx + 1) * ny + nx * ny;
  return mesh;
}

// The element numbers of the cells on the left edge (their second triangle,
// side 2) and on the right edge (their first triangle, side 3).
inline int LeftEdgeElement(int nx, int row) { return 2 * (row * nx) + 2; }
inline int RightEdgeElement(int nx, int row) { return 2 * (row * nx + nx - 1) + 1; }

inline engines::pelvora::BoundaryRecord Fixed(int element, int side, double temperature) {
  return {element, 1, {temperature, temperature, 0.0}, side};
}
// Holds the three corners of an element at the given temperatures.
inline void HoldCorners(TestMesh& mesh, int element, std::array<double, 3> t) {
  mesh.boundaries.push_back({element, 1, {t[0], t[1], 0.0}, 1});
  mesh.boundaries.push_back({element, 1, {t[0], t[2], 0.0}, 2});
}
inline engines::pelvora::BoundaryRecord Convection(int element, int side, double q, double h, double ambient) {
  return {element, 2, {q, h, ambient}, side};
}

}  // namespace pelvora_test
