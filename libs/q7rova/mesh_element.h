#pragma once

#include "libs/q7rova/geo_point.h"
#include "libs/q7rova/mesh_node.h"

#include <cstdint>
#include <optional>

namespace q7rova {

class CGeoCircle;
class CGeoRect;
class CNodeArray;

// Single-precision √2 that decides how close a refinement node may come to the
// corners of its triangle.
inline constexpr double kRefinementDistanceDivisor = static_cast<double>(1.41421f);

// One triangle; node numbers ascending, with its circumcircle. Node positions
// come from the node array the triangle was made over.
struct CMeshElement {
    NodeNumber node1 = 0;
    NodeNumber node2 = 0;
    NodeNumber node3 = 0;
    CGeoPoint circumcentre;
    double squaredCircumradius = 0.0;
    // 1 once refinement has given up on the triangle.
    std::uint8_t refinementDone = 0;

    // Sorts the numbers and computes the circumcircle.
    void Init(const CNodeArray& nodes, unsigned a, unsigned b, unsigned c, std::uint8_t flag);
    double Area(const CNodeArray& nodes) const;
    // The first node that is neither a nor b, 0 when there is none.
    NodeNumber ThirdNode(unsigned a, unsigned b) const;
    bool LiesOnRectBoundary(const CNodeArray& nodes, const CGeoRect& rect) const;
    bool LiesOnCircle(const CNodeArray& nodes, const CGeoCircle& circle) const;
    // The node that refinement inserts for this triangle, or none (and the
    // triangle is then marked done).
    std::optional<CMeshNode> RefinementPoint(const CNodeArray& nodes);
};

}  // namespace q7rova
