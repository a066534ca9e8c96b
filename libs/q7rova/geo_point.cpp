/*
 * Implements the point and line arithmetic under the other shapes: tolerant comparison, distances,
 * areas, angles and the construction and intersection of lines. Degenerate input is reported
 * through ShowMeshMessage and still yields a value, so callers get no failure code.
 */
#include "libs/q7rova/geo_point.h"

#include "libs/q7rova/compare_with_tolerance.h"
#include "libs/q7rova/geo_line.h"
#include "libs/q7rova/mesh_messages.h"

#include <cmath>

namespace q7rova {

bool CGeoPoint::operator==(const CGeoPoint& p) const
{
    return TolEqual(x, p.x) && TolEqual(y, p.y);
}

bool CGeoPoint::operator<(const CGeoPoint& p) const
{
    return TolLess(x, p.x) || (TolEqual(x, p.x) && y < p.y);
}

double CGeoPoint::Distance(const CGeoPoint& p) const
{
    return std::hypot(x - p.x, y - p.y);
}

double Determinant(double a, double b, double c, double d)
{
    return a * d - b * c;
}

CGeoPoint Interpolate(const CGeoPoint& p1, const CGeoPoint& p2, double t)
{
    return {p1.x + (p2.x - p1.x) * t, p1.y + (p2.y - p1.y) * t};
}

namespace {
double PointDeterminant(const CGeoPoint& p, const CGeoPoint& q)
{
    return Determinant(p.x, p.y, q.x, q.y);
}
}  // namespace

// The sum of determinants is twice the signed area, and its absolute value makes the order of the
// corners irrelevant. (0,0), (2,0), (0,1) give 2 / 2 = 1.
double TriangleArea(const CGeoPoint& p1, const CGeoPoint& p2, const CGeoPoint& p3)
{
    return std::fabs(PointDeterminant(p1, p2) + (PointDeterminant(p2, p3) - PointDeterminant(p1, p3))) / 2.0;
}

double DirectionAngle(const CGeoPoint& p1, const CGeoPoint& p2)
{
    // atan2 yields -π to π, so a direction straight down, -π/2, becomes 3π/2.
    double angle = std::atan2(p2.y - p1.y, p2.x - p1.x);
    if (angle < 0.0)
        angle += 6.2831853071796;
    return angle;
}

CGeoPoint PolarPoint(const CGeoPoint& p, double distance, double angle)
{
    return p + CGeoPoint(distance * std::cos(angle), distance * std::sin(angle));
}

CGeoLine PerpendicularBisector(const CGeoPoint& p1, const CGeoPoint& p2)
{
    if (p1 == p2) {
        ShowMeshMessage("ERROR: Two identical points.");
        return CGeoLine(1.0, 0.0, 0.0);
    }
    // The vector between the points is the normal of the line, and c makes it pass through the
    // midpoint. (0,0) and (2,0) give -2x + 2 = 0, that is x = 1.
    const double a = p1.x - p2.x;
    const double b = p1.y - p2.y;
    const CGeoPoint m = (p1 + p2) * 0.5;
    return CGeoLine(a, b, -(a * m.x + b * m.y));
}

CGeoLine::CGeoLine(const CGeoPoint& p1, const CGeoPoint& p2)
{
    if (p1 == p2) {
        ShowMeshMessage("ERROR in line creation.");
        return;
    }
    a = p2.y - p1.y;
    b = -(p2.x - p1.x);
    c = -(a * p1.x + b * p1.y);
}

CGeoPoint CGeoLine::Intersect(const CGeoLine& line) const
{
    const double d = Determinant(a, b, line.a, line.b);
    if (d == 0.0) {
        ShowMeshMessage("ERROR: Attempt to calculate intersection\npoint of two parallel lines");
        return {1.5, 1.5};
    }
    // Cramer's rule on a·x + b·y = -c for both lines.
    return {Determinant(-c, b, -line.c, line.b) / d, Determinant(a, -c, line.a, -line.c) / d};
}

}  // namespace q7rova
