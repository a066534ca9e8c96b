#pragma once
// Geometric factor of a rectangle in a half-space with an isothermal surface,
// found numerically: a boundary-element solution for the line-source density on
// the rectangle (held at one temperature) with its image above the surface.
// Gb = 2 pi / (heat flow per unit temperature difference and conductivity),
// so that a circle of radius a at depth L gives arccosh(L / a).

namespace engines::kestw::testing {

// Rectangle of width 1 and height p, its centre p x q below the surface.
// panelsPerUnit sets the mesh: panels on a side grow with its length.
double RectangleGeometricFactor(double p, double q, int panelsPerUnit = 60);

// A value of the extended table as it was filled: the half-space solution at
// (p, q) times the ratio of known value to half-space solution, interpolated
// linearly in q and p between the table's known points.
double FilledGbValue(double p, double q, int panelsPerUnit = 60);

}  // namespace engines::kestw::testing
