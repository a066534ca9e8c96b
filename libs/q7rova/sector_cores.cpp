// The core assembly of a three-core cable with sector-shaped conductors: three
// sector outlines in insulation inside the laid-up ring, each filled with conductor.
#include "libs/q7rova/fe_model.h"

#include "libs/q7rova/mesh_constants.h"

#include "libs/q7rova/cable_set.h"
#include "libs/q7rova/element_array.h"
#include "libs/q7rova/node_ring.h"
#include "libs/q7rova/triangulator.h"

#include <cmath>
#include <numbers>

namespace q7rova {

namespace {

// A third of a turn apart; sector s takes marker s + 1.
constexpr double kSectorDirections[3] = {kAngle90, kAngle210, kAngle330};

CMeshNode OutlineNode(const CGeoPoint& p, double h, std::uint8_t marker, std::uint8_t state)
{
    CMeshNode node(p, h, marker);
    // The constructor sets kStateNotCounted, so the state has to be set after it.
    node.boundaryState = state;
    return node;
}

}  // namespace

// The parts - 1 points between p and q, evenly spaced.
void AddLineNodes(CNodeArray& w, const CGeoPoint& p, const CGeoPoint& q, int parts, double h, std::uint8_t marker)
{
    // Both end points are left to the caller; 4 parts give points at a quarter, a half and three
    // quarters.
    for (int i = 1; i < parts; ++i)
        w.Append(OutlineNode(p + (q - p) * (double(i) / parts), h, marker, 2));
}

// The parts - 1 points on the arc around the centre from p to q, counter-clockwise.
void AddArcNodes(CNodeArray& w, const CGeoPoint& centre, const CGeoPoint& p, const CGeoPoint& q, int parts, double h,
                 std::uint8_t marker, std::uint8_t state)
{
    const double radius = centre.Distance(p);
    const double from = DirectionAngle(centre, p);
    double to = DirectionAngle(centre, q);
    // When q's direction is not past p's, the arc runs through the zero direction and needs a
    // whole turn added.
    if (!(to > from))
        to += 2.0 * std::numbers::pi;
    for (int i = 1; i < parts; ++i)
        w.Append(OutlineNode(PolarPoint(centre, radius, from + i * (to - from) / parts), h, marker, state));
}

// Twice the fan from the tip over the first half of the arc.
double SectorArea(const CNodeArray& w, unsigned first, int n)
{
    const CGeoPoint tip = w.GetNode(first).Position();
    double area = 0.0;
    // With the tip at first, node first + n starts the arc and first + 2n is its middle, so n
    // triangles cover one half and symmetry gives the other.
    for (int i = 1; i <= n; ++i)
        area += TriangleArea(tip, w.GetNode(first + n + i - 1).Position(), w.GetNode(first + n + i).Position());
    return 2.0 * area;
}

// Appends one closed outline of 4n nodes, counter-clockwise from the tip: side, arc of 2n parts,
// side back. SectorArea and MeshSectorInterior find nodes by this order, so it must not change.
// Returns n.
int CFeModel::MakeSectorOutline(CNodeArray& w, double angle, const CGeoCircle& circle, double apexDistance, double h,
                                std::uint8_t marker)
{
    const double radius = circle.radius;
    // Makes both sides leave the tip at 60 degrees to the sector's direction, by the sine rule in
    // the triangle of centre, tip and arc end. Facing sides of neighbouring sectors are therefore
    // parallel.
    const double phi = kAngle60 - std::asin(apexDistance * kRootOfThree / 2.0 / radius);
    // Radius 10, tip distance 1 and h 2.5 give 4.1, so n is 4 and the outline has 16 nodes.
    const int n = std::max(1, int((radius - apexDistance) / h + 0.5));
    const CGeoPoint tip = PolarPoint(circle.centre, apexDistance, angle);
    const CGeoPoint end1 = PolarPoint(circle.centre, radius, angle - phi);
    const CGeoPoint end2 = PolarPoint(circle.centre, radius, angle + phi);
    const std::uint8_t endState = n > 1 ? 1 : 0;
    w.Append(OutlineNode(tip, h, marker, 1));
    AddLineNodes(w, tip, end1, n, h, marker);
    w.Append(OutlineNode(end1, h, marker, endState));
    AddArcNodes(w, circle.centre, end1, end2, 2 * n, h, marker, n >= 2 ? 1 : 2);
    w.Append(OutlineNode(end2, h, marker, endState));
    AddLineNodes(w, end2, tip, n, h, marker);
    return n;
}

void CFeModel::MeshSectorCores(CCableObject& cable, CNodeRing& ring, CNodeArray& w, double resistivity, double heat)
{
    CCableSet& c = cables_;
    const double h = cable.spacing;
    // Each side passes the centre at apex * sin 60, so the gap between two facing sides is apex
    // times the root of three, which is INSTHIC again.
    const double apex = c.Value(studcab::INSTHIC) / kRootOfThree;
    const CGeoCircle sectors(ring.centre, c.Value(studcab::RADCIRC));

    std::unique_ptr<CNodeRing> own = MeshAnnulus(h, ring, w, c.GetLaidUpDiameter(), resistivity, heat);
    // When MeshAnnulus returns no ring of its own, the ring passed in bounds the cores directly.
    const CNodeRing& laidUp = own ? *own : ring;
    const unsigned n0 = w.Count();
    for (unsigned k = 1; k <= n0; ++k) {
        CMeshNode& node = w.GetNode(k);
        node.marker = kMarkerOuterRing;
        node.spacing = std::min(node.spacing, h);
        node.boundaryState = n0 < 7 ? 3 : 2;
    }
    int n = 0;
    // All three sectors share radius, tip distance and h, so the last n holds for each.
    for (int s = 0; s < 3; ++s)
        n = MakeSectorOutline(w, kSectorDirections[s], sectors, apex, h, std::uint8_t(s + 1));
    const unsigned outlineEnd = w.Count();
    // Read before the outlines are written, so that position n0 + 1 in w maps to number before +
    // 1. With before 100 and n0 24 the offset is 76, and position 25 becomes 101.
    const unsigned before = NodesWritten();
    WriteNodeRecord(w, n0 + 1);

    double insulationDensity = 0.0;
    double conductorDensity = 0.0;
    const double insulationHeat = cable.heat[1];
    const double conductorHeat = cable.heat[0];
    if (insulationHeat > 0.0 || conductorHeat > 0.0) {
        const double sectorArea = SectorArea(w, n0 + 1, n);
        // The areas are those of the polygons actually meshed, not of true circles, so density
        // times area gives back the heat. The conductor heat is shared by three sectors.
        insulationDensity = insulationHeat / (laidUp.PolygonArea(w, 1) - 3.0 * sectorArea);
        conductorDensity = conductorHeat / sectorArea / 3.0;
    }
    const int offset = int(before) - int(n0);
    std::vector<NodeNumber> numbers;
    // The list is indexed by position in w: a filler at 0, the ring's nodes, then the outlines in
    // the order they were appended.
    laidUp.ListNodes(numbers);
    for (unsigned k = n0 + 1; k <= outlineEnd; ++k)
        numbers.push_back(NodeNumber(int(k) + offset));

    {
        AddAnnulusRings(w, laidUp, sectors, h, kAngle90);
        CTriangulator triangulator(w);
        triangulator.Triangulate(unsigned(laidUp.NodeCount()));
        const std::unique_ptr<CElementArray> elements = triangulator.Refine(false, 3);
        WriteElementRecords(*elements, w, numbers, nullptr, c.GetInsulationResistivity(), insulationDensity);
        WriteNodeRecord(w, outlineEnd + 1);
    }
    // Drops the nodes added for the insulation mesh, so that w ends with the outlines again.
    w.SetCount(outlineEnd);
    // Each outline now becomes the outer boundary of its own conductor mesh. The markers must
    // change before MeshSectorInterior copies the records.
    for (unsigned k = n0 + 1; k <= outlineEnd; ++k)
        w.GetNode(k).marker = kMarkerOuterRing;
    // Tip, two arc ends, 2(n - 1) side nodes and 2n - 1 arc nodes make 4n; for n = 3 that is 1 + 2
    // + 4 + 5 = 12.
    const unsigned perSector = 4u * unsigned(n);
    for (unsigned s = 0; s < 3; ++s) {
        const unsigned first = n0 + 1 + s * perSector;
        MeshSectorInterior(w, offset, first, first + perSector - 1, ring.centre, n, c.GetConductorResistivity(),
                           conductorDensity);
    }
}

void CFeModel::MeshSectorInterior(const CNodeArray& w, int offset, unsigned first, unsigned last,
                                  const CGeoPoint& centre, int n, double resistivity, double heatDensity)
{
    // The sector gets an array of its own with its outline at positions 1 to g, and numbers maps
    // these to the numbers already written.
    CNodeArray v;
    std::vector<NodeNumber> numbers{0};
    for (unsigned k = first; k <= last; ++k) {
        v.Append(w.GetNode(k));
        numbers.push_back(NodeNumber(int(k) + offset));
    }
    const unsigned g = last - first + 1;
    // Node first + i on one side faces last - i + 1 on the other. The arc between them gets 2i - 1
    // free nodes, so the rows widen away from the tip: n = 4 adds 1 + 3 + 5 = 9, n = 1 none.
    for (int i = 1; i < n; ++i)
        AddArcNodes(v, centre, w.GetNode(first + i).Position(), w.GetNode(last - i + 1).Position(), 2 * i,
                    kNoSpacing, kMarkerFree, kStateNotCounted);
    CTriangulator triangulator(v);
    triangulator.Triangulate(g);
    const std::unique_ptr<CElementArray> elements = triangulator.Refine(true, 2);
    WriteElementRecords(*elements, v, numbers, nullptr, resistivity, heatDensity);
    // Starts after the outline, whose nodes were written along with w.
    WriteNodeRecord(v, g + 1);
}

}  // namespace q7rova
