/*
 * Holds a circle as a public centre and radius and declares its tests against points, rectangles
 * and other circles. The radius is stored as given, so a negative one has to be refused before a
 * circle is built.
 */
#pragma once

#include "libs/q7rova/compare_with_tolerance.h"
#include "libs/q7rova/geo_point.h"

namespace q7rova {

class CGeoRect;

// Tolerance of the on-circle test, a single-precision 5e-5.
inline constexpr double kOnCircleTolerance = static_cast<double>(5e-5f);

class CGeoCircle {
public:
    CGeoPoint centre;
    double radius = 1.0;

    CGeoCircle() = default;
    CGeoCircle(const CGeoPoint& c, double r) : centre(c), radius(r) {}
    CGeoCircle(double x, double y, double r) : centre(x, y), radius(r) {}
    CGeoCircle(const CGeoCircle&) = default;
    CGeoCircle& operator=(const CGeoCircle&) = default;
    virtual ~CGeoCircle() = default;

    void SetCentre(const CGeoPoint& c) { centre = c; }
    // Negative inside and positive outside: radius 2 and distance 1.5 give -0.5.
    double SignedDistance(const CGeoPoint& p) const { return centre.Distance(p) - radius; }
    CGeoPoint PointAt(double angle) const;

    bool Contains(const CGeoPoint& p) const;
    bool ContainsStrictly(const CGeoPoint& p) const;
    bool IsOnCircle(const CGeoPoint& p) const;
    bool Contains(const CGeoRect& r) const;
    // A larger c fails, since the difference of the radii is then negative.
    bool Contains(const CGeoCircle& c, double tol = kKernelTolerance) const;
    bool Touches(const CGeoCircle& c, double tol = kKernelTolerance) const;
    // Touching counts as apart.
    bool IsApart(const CGeoCircle& c, double tol = kKernelTolerance) const;
    // Circles that only touch, or lie one inside the other, do not cross.
    bool Crosses(const CGeoCircle& c) const;
    // The contact point of two circles touching from outside.
    bool ContactPoint(const CGeoCircle& c, CGeoPoint& point) const;
};

}  // namespace q7rova
