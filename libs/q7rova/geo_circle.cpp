/*
 * Answers containment, contact and crossing questions about a circle by comparing the distance
 * between centres with radii, their sums or their differences. The comparisons go through the
 * tolerance helpers, so a point or circle a hair off the limit counts as on it, and the strict
 * tests leave that border out.
 */
#include "libs/q7rova/geo_circle.h"

#include "libs/q7rova/geo_rect.h"

#include <cmath>

namespace q7rova {

CGeoPoint CGeoCircle::PointAt(double angle) const
{
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

bool CGeoCircle::Contains(const CGeoPoint& p) const
{
    return TolLessEq(centre.Distance(p), radius);
}

bool CGeoCircle::ContainsStrictly(const CGeoPoint& p) const
{
    return TolLess(centre.Distance(p), radius);
}

bool CGeoCircle::IsOnCircle(const CGeoPoint& p) const
{
    return TolEqual(centre.Distance(p), radius, kOnCircleTolerance);
}

// The four corners are enough because a disc is convex.
bool CGeoCircle::Contains(const CGeoRect& r) const
{
    return Contains(CGeoPoint(r.x1, r.y1)) && Contains(CGeoPoint(r.x2, r.y1)) &&
           Contains(CGeoPoint(r.x2, r.y2)) && Contains(CGeoPoint(r.x1, r.y2));
}

bool CGeoCircle::Contains(const CGeoCircle& c, double tol) const
{
    return TolLessEq(centre.Distance(c.centre), radius - c.radius, tol);
}

bool CGeoCircle::Touches(const CGeoCircle& c, double tol) const
{
    const double d = centre.Distance(c.centre);
    // Radii 3 and 1 touch from inside at distance 2 and from outside at distance 4.
    return TolEqual(d, std::fabs(radius - c.radius), tol) || TolEqual(d, radius + c.radius, tol);
}

bool CGeoCircle::IsApart(const CGeoCircle& c, double tol) const
{
    return TolLessEq(radius + c.radius, centre.Distance(c.centre), tol);
}

bool CGeoCircle::Crosses(const CGeoCircle& c) const
{
    // Coinciding circles count as crossing, although their distance 0 would fail the strict range
    // below.
    if (centre == c.centre && TolEqual(radius, c.radius))
        return true;
    const double d = centre.Distance(c.centre);
    return TolLess(std::fabs(radius - c.radius), d) && TolLess(d, radius + c.radius);
}

bool CGeoCircle::ContactPoint(const CGeoCircle& c, CGeoPoint& point) const
{
    if (!TolEqual(centre.Distance(c.centre), radius + c.radius))
        return false;
    point = centre + (c.centre - centre) * radius / (radius + c.radius);
    return true;
}

}  // namespace q7rova
