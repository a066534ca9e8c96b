#pragma once

#include "libs/q7rova/geo_point.h"

namespace q7rova {

// The line a·x + b·y + c = 0.
class CGeoLine {
public:
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;

    CGeoLine() = default;
    CGeoLine(double la, double lb, double lc) : a(la), b(lb), c(lc) {}
    // The line through two points; after a message it keeps its coefficients
    // when the points coincide.
    CGeoLine(const CGeoPoint& p1, const CGeoPoint& p2);

    // The common point; (1.5, 1.5) after a message when the lines are parallel.
    CGeoPoint Intersect(const CGeoLine& line) const;
};

}  // namespace q7rova
