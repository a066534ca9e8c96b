#pragma once

namespace q7rova {

// A point of the cross-section, also used as a vector (metres).
struct CGeoPoint {
    double x = 0.0;
    double y = 0.0;

    CGeoPoint() = default;
    CGeoPoint(double px, double py) : x(px), y(py) {}

    void Set(double px, double py) { x = px; y = py; }

    // Equal within the kernel tolerance on both coordinates.
    bool operator==(const CGeoPoint& p) const;
    bool operator!=(const CGeoPoint& p) const { return !(*this == p); }
    // x first (within tolerance), then y exactly.
    bool operator<(const CGeoPoint& p) const;

    CGeoPoint operator+(const CGeoPoint& p) const { return {x + p.x, y + p.y}; }
    CGeoPoint operator-(const CGeoPoint& p) const { return {x - p.x, y - p.y}; }
    CGeoPoint& operator+=(const CGeoPoint& p) { x += p.x; y += p.y; return *this; }
    CGeoPoint& operator-=(const CGeoPoint& p) { x -= p.x; y -= p.y; return *this; }
    CGeoPoint operator*(double s) const { return {x * s, y * s}; }
    CGeoPoint operator/(double s) const { return {x / s, y / s}; }
    CGeoPoint& operator*=(double s) { x *= s; y *= s; return *this; }
    CGeoPoint& operator/=(double s) { x /= s; y /= s; return *this; }

    double DistanceSquared(const CGeoPoint& p) const { return (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y); }
    double Distance(const CGeoPoint& p) const;
};

class CGeoLine;

double Determinant(double a, double b, double c, double d);
CGeoPoint Interpolate(const CGeoPoint& p1, const CGeoPoint& p2, double t);
double TriangleArea(const CGeoPoint& p1, const CGeoPoint& p2, const CGeoPoint& p3);
// In [0, 2π).
double DirectionAngle(const CGeoPoint& p1, const CGeoPoint& p2);
CGeoPoint PolarPoint(const CGeoPoint& p, double distance, double angle);
// The line of points equidistant from p1 and p2; (1, 0, 0) after a message when
// the points coincide.
CGeoLine PerpendicularBisector(const CGeoPoint& p1, const CGeoPoint& p2);

}  // namespace q7rova
