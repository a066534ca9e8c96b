#pragma once

#include "libs/q7rova/element_array.h"
#include "libs/q7rova/node_array.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace q7rova::testing_fixtures {

struct NodeSpec {
    double x, y;
    std::uint8_t marker;
    double spacing = kNoSpacing;
};

// Appends the nodes (state 255, as their makers leave them).
void AddNodes(CNodeArray& nodes, std::initializer_list<NodeSpec> entries);

// Nodes scattered over a square by a fixed pseudo-random sequence.
void AddScatteredNodes(CNodeArray& nodes, int count, double side, std::uint8_t marker, double spacing);

// Sum of the element areas: the covered area when no two elements overlap.
double TotalArea(const CNodeArray& nodes, const CElementArray& elements);

struct ElementRecord {
    NodeNumber node1, node2, node3;
    double cx, cy, r2;
    bool operator==(const ElementRecord&) const = default;
};
std::vector<ElementRecord> Records(const CElementArray& elements);

}  // namespace q7rova::testing_fixtures
