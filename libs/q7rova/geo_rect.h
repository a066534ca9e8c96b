#pragma once

#include "libs/q7rova/geo_point.h"
#include "libs/q7rova/pointer_list.h"

namespace q7rova {

class CGeoCircle;

// An axis-parallel rectangle, x1 ≤ x2 and y1 ≤ y2.
class CGeoRect {
public:
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 1.0;
    double y2 = 1.0;

    CGeoRect() = default;
    // Swaps each pair whose first value is the larger.
    CGeoRect(double ax1, double ay1, double ax2, double ay2);
    virtual ~CGeoRect() = default;

    double Width() const { return x2 - x1; }
    double Height() const { return y2 - y1; }
    CGeoPoint LowerLeft() const { return {x1, y1}; }
    CGeoPoint UpperRight() const { return {x2, y2}; }
    CGeoPoint Centre() const { return {(x1 + x2) / 2.0, (y1 + y2) / 2.0}; }

    // Grown (or, with negative values, shrunk) on every side and normalised.
    CGeoRect Grown(double dx, double dy) const { return CGeoRect(x1 - dx, y1 - dy, x2 + dx, y2 + dy); }
    CGeoRect Shrunk(double dx, double dy) const { return Grown(-dx, -dy); }
    // In place, without normalising.
    void Inflate(double dx, double dy);

    bool Contains(const CGeoPoint& p) const;
    bool ContainsStrictly(const CGeoPoint& p) const;
    bool IsOnBoundary(const CGeoPoint& p) const;
    bool Contains(const CGeoRect& r) const;
    bool Contains(const CGeoCircle& c) const;
    bool Touches(const CGeoRect& r) const;
    bool Overlaps(const CGeoRect& r) const;
    bool Touches(const CGeoCircle& c) const;
    bool Overlaps(const CGeoCircle& c) const;

    // Add the points where the outlines meet to the list and return a count
    // (for contacts from inside: the number of points in the list).
    int ContactPoints(const CGeoRect& r, CPointerList<CGeoPoint>& list) const;
    int ContactPoints(const CGeoCircle& c, CPointerList<CGeoPoint>& list) const;
};

}  // namespace q7rova
