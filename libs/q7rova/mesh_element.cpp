/*
 * Forms the triangles of the mesh and proposes where a new node could refine them. Init has to run
 * first: it stores the circumcentre and squared circumradius that the boundary tests and the
 * refinement read later. Corner positions are fetched anew on each call, so the same array, with
 * those nodes unmoved, has to be passed in.
 */
#include "libs/q7rova/mesh_element.h"

#include "libs/q7rova/geo_circle.h"
#include "libs/q7rova/geo_line.h"
#include "libs/q7rova/geo_rect.h"
#include "libs/q7rova/node_array.h"

#include <algorithm>
#include <cmath>

namespace q7rova {

void CMeshElement::Init(const CNodeArray& nodes, unsigned a, unsigned b, unsigned c, std::uint8_t flag)
{
    unsigned sorted[3] = {a, b, c};
    std::sort(sorted, sorted + 3);
    node1 = NodeNumber(sorted[0]);
    node2 = NodeNumber(sorted[1]);
    node3 = NodeNumber(sorted[2]);

    const CGeoPoint p1 = nodes.GetNode(node1).Position();
    const CGeoPoint p2 = nodes.GetNode(node2).Position();
    const CGeoPoint p3 = nodes.GetNode(node3).Position();
    // The corners must not lie on one line, as the bisectors would be parallel. For (0,0), (4,0)
    // and (0,3) they meet at (2,1.5), with a squared radius of 6.25.
    circumcentre = PerpendicularBisector(p2, p3).Intersect(PerpendicularBisector(p1, p2));
    squaredCircumradius = circumcentre.DistanceSquared(p1);
    refinementDone = flag;
}

double CMeshElement::Area(const CNodeArray& nodes) const
{
    return TriangleArea(nodes.GetNode(node1).Position(), nodes.GetNode(node2).Position(),
                        nodes.GetNode(node3).Position());
}

NodeNumber CMeshElement::ThirdNode(unsigned a, unsigned b) const
{
    for (NodeNumber node : {node1, node2, node3}) {
        if (node != a && node != b)
            return node;
    }
    return 0;
}

bool CMeshElement::LiesOnRectBoundary(const CNodeArray& nodes, const CGeoRect& rect) const
{
    // Corners on the outline do not suffice; the stored circumcentre must lie within it too.
    return rect.Contains(circumcentre) && rect.IsOnBoundary(nodes.GetNode(node1).Position()) &&
           rect.IsOnBoundary(nodes.GetNode(node2).Position()) && rect.IsOnBoundary(nodes.GetNode(node3).Position());
}

bool CMeshElement::LiesOnCircle(const CNodeArray& nodes, const CGeoCircle& circle) const
{
    return circle.Contains(circumcentre) && circle.IsOnCircle(nodes.GetNode(node1).Position()) &&
           circle.IsOnCircle(nodes.GetNode(node2).Position()) && circle.IsOnCircle(nodes.GetNode(node3).Position());
}

std::optional<CMeshNode> CMeshElement::RefinementPoint(const CNodeArray& nodes)
{
    if (refinementDone == 1)
        return std::nullopt;
    const CMeshNode& n1 = nodes.GetNode(node1);
    const CMeshNode& n2 = nodes.GetNode(node2);
    const CMeshNode& n3 = nodes.GetNode(node3);
    const CGeoPoint p1 = n1.Position();
    const CGeoPoint p2 = n2.Position();
    const CGeoPoint p3 = n3.Position();

    // An obtuse triangle keeps its shape: its circumcentre lies outside it.
    const double sideA = p2.DistanceSquared(p3);
    const double sideB = p1.DistanceSquared(p3);
    const double sideC = p1.DistanceSquared(p2);
    // A ratio above 1 means an obtuse angle; the slack keeps right angles in despite rounding.
    // Sides 3, 4, 5 give 25 / 25 and go on, while 3, 4, 6 give 36 / 25 and stop.
    if (sideA / (sideB + sideC) > 1.000001 || sideB / (sideA + sideC) > 1.000001 ||
        sideC / (sideA + sideB) > 1.000001) {
        refinementDone = 1;
        return std::nullopt;
    }
    // Side a lies opposite p1, b opposite p2 and c opposite p3, so the bisector from p1 meets the
    // opposite side at the fraction c / (b + c) from p2.
    const double a = std::sqrt(sideA);
    const double b = std::sqrt(sideB);
    const double c = std::sqrt(sideC);

    // Incentre from the angle bisectors at p1 and p2.
    const CGeoPoint incentre = CGeoLine(p1, p2 + (p3 - p2) * c / (b + c))
                                   .Intersect(CGeoLine(p2, p1 + (p3 - p1) * c / (c + a)));
    const double s = (a + b + c) / 2.0;
    const double area = std::sqrt(s * (s - a) * (s - b) * (s - c));
    const double inradius = area / s;
    const double circumradius = std::sqrt(squaredCircumradius);

    // Between the incentre and the circumcentre, at the circumcentre for an
    // equilateral triangle.
    const CGeoPoint q = incentre + (circumcentre - incentre) * (2.0 * inradius / circumradius);
    // Each corner's spacing is weighted by the partial area opposite it. For that q the parts are
    // 0.5, 2.7 and 2.8 of 6, so spacings 1, 1 and 2 give about 1.47.
    const double spacing = (n1.spacing * TriangleArea(q, p2, p3) + n2.spacing * TriangleArea(q, p1, p3) +
                            n3.spacing * TriangleArea(q, p1, p2)) / area;
    const double nearest = spacing / kRefinementDistanceDivisor;
    if (q.Distance(p1) >= nearest && q.Distance(p2) >= nearest && q.Distance(p3) >= nearest)
        return CMeshNode(q, spacing, kMarkerFree);
    refinementDone = 1;
    return std::nullopt;
}

}  // namespace q7rova
