#pragma once

#include "libs/q7rova/geo_point.h"

#include <cstdint>
#include <limits>

namespace q7rova {

// Numbers of nodes and elements, from 1; 0 means none.
using NodeNumber = std::uint32_t;
using ElementNumber = std::uint32_t;

// Node markers with a meaning of their own; other values number boundaries.
inline constexpr std::uint8_t kMarkerUnassigned = 255;
inline constexpr std::uint8_t kMarkerFree = 254;
inline constexpr std::uint8_t kMarkerEnclosingCorner = 253;
inline constexpr std::uint8_t kMarkerOuterRing = 0;
inline constexpr std::uint8_t kMarkerInnerRing = 1;

inline constexpr std::uint8_t kStateNotCounted = 255;
inline constexpr double kNoSpacing = std::numeric_limits<double>::max();

struct CMeshNode {
    double x = 0.0;
    double y = 0.0;
    double spacing = 0.0;
    std::uint8_t marker = 0;
    // Boundaries met at the node; the start of its neighbour counter.
    std::uint8_t boundaryState = 0;

    CMeshNode() = default;
    CMeshNode(const CGeoPoint& p, double nodeSpacing, std::uint8_t nodeMarker)
        : CMeshNode(p.x, p.y, nodeSpacing, nodeMarker) {}
    CMeshNode(double px, double py, double nodeSpacing, std::uint8_t nodeMarker)
        : x(px), y(py), spacing(nodeSpacing), marker(nodeMarker), boundaryState(kStateNotCounted) {}

    CGeoPoint Position() const { return {x, y}; }

    // One more boundary ends here; a corner sets 3 outright.
    void AdvanceBoundaryState(bool corner);
    void AdvanceBoundaryStateTwice();
    void EnsureBoundaryState();
};

}  // namespace q7rova
