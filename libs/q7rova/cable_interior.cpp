// A cable's construction inside its ring, layer by layer from the outside in:
// single-core, pipe-type and three-core cables with round cores.
#include "libs/q7rova/fe_model.h"

#include "libs/q7rova/mesh_constants.h"

#include "libs/q7rova/cable_set.h"
#include "libs/q7rova/element_array.h"
#include "libs/q7rova/mesh_element.h"
#include "libs/q7rova/mesh_messages.h"
#include "libs/q7rova/node_ring.h"
#include "libs/q7rova/number_text.h"
#include "libs/q7rova/text_exception.h"
#include "libs/q7rova/triangulator.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace q7rova {

namespace {

constexpr double kPipeCoveringResistivity = 6.0;
constexpr const char* kGridCaption = "ROVA4Win - Error in grid generation";

// Indexes into a cable's heat array; a layer that produces no heat has a plain 0.0 in the tables
// below.
enum Heat { kConductor, kInsulation, kSheath, kConcentricWires, kArmour, kPipe };

// One layer of a construction table, read only when it is present.
struct Layer {
    // Diameter and resistivity are functions so that they run for present layers alone: asking
    // CCableSet for the resistivity of a layer that the record does not have can throw.
    bool present;
    std::function<double()> innerDiameter;
    std::function<double()> resistivity;
    double heat;
};

}  // namespace

// Adds the offset to a ring's node numbers for the length of a scope, turning positions in a
// source array into model numbers. The destructor takes it off again, also when meshing leaves by
// an exception, so the caller's ring gets its own numbering back.
ShiftedRing::ShiftedRing(CNodeRing& ring, int offset) : ring_(ring), offset_(offset)
{
    ring_.Shift(offset_);
}

ShiftedRing::~ShiftedRing()
{
    ring_.Unshift(offset_);
}

// The working array's nodes from position 1 are the current ring's; an annulus
// down to each present layer's inner diameter follows in table order.
static void MeshLayers(CFeModel& model, double h, CNodeRing& ring, CNodeArray& w, const std::vector<Layer>& layers)
{
    std::unique_ptr<CNodeRing> own;
    const CNodeRing* current = &ring;
    for (const Layer& layer : layers) {
        if (!layer.present)
            continue;
        // A layer without thickness yields no ring; current and the working array then stay as
        // they are, and the next layer starts from the same circle. The old ring is released by
        // the move only after MeshAnnulus has finished reading it through current.
        if (auto next = model.MeshAnnulus(h, *current, w, layer.innerDiameter(), layer.resistivity(), layer.heat)) {
            own = std::move(next);
            current = own.get();
        }
    }
}

// The layers inside a ring whose nodes `source` holds: a cable's, or one core's.
static void MeshRingLayers(CFeModel& model, double h, CNodeRing& ring, const CNodeArray& source, int offset,
                           const std::vector<Layer>& layers)
{
    CNodeArray w;
    // The copy has to come before the shift: the ring's numbers must still be positions in source
    // here, while the layers need them as model numbers.
    ring.CopyNodesTo(source, w);
    const ShiftedRing shifted(ring, offset);
    MeshLayers(model, h, ring, w, layers);
}

bool CFeModel::IsNearAnyRing(const CGeoPoint& p, const std::vector<CNodeRing*>& rings, double distance)
{
    for (const CNodeRing* ring : rings) {
        if (ring->SignedDistance(p) < distance)
            return true;
    }
    return false;
}

bool CFeModel::IsClearOfAllRings(const CGeoPoint& p, const std::vector<CNodeRing*>& rings, double distance)
{
    for (const CNodeRing* ring : rings) {
        // Written as a negated comparison so that a distance that is not a number also rejects the
        // point. A point exactly at the distance is refused as well, and an empty list of rings
        // accepts any point.
        if (!(ring->SignedDistance(p) > distance))
            return false;
    }
    return true;
}

// Offers the centre and then concentric circles of 6, 12, 18 and so on points, which keeps the
// spacing along a circle close to that between circles. With 4 layers in a radius of 0.2 the
// circles lie at 0.05, 0.1 and 0.15, 37 candidates with the centre. The circle at the full radius
// is left out, since the outer ring's own nodes lie there.
void CFeModel::AppendFreeNodes(CNodeArray& w, const CGeoCircle& outer, int layers,
                               const std::function<bool(const CGeoPoint&)>& accept)
{
    auto candidate = [&](const CGeoPoint& p) {
        if (!accept(p))
            return;
        CMeshNode node(p, 1.0, kMarkerFree);
        node.boundaryState = 0;
        w.Append(node);
    };
    candidate(outer.centre);
    for (int i = 1; i < layers; ++i) {
        for (int k = 0; k < 6 * i; ++k)
            candidate(PolarPoint(outer.centre, i * outer.radius / layers, kAngle90 + k * std::numbers::pi / (3.0 * i)));
    }
}

// Positions 1 to n of W2 stand for the model numbers offset + 1 to offset + n;
// their nodes bound the gaps.
std::vector<NodeNumber> ShiftedNumbers(CNodeArray& w2, int offset)
{
    // Entry 0 is a filler, so that the index equals the position in W2, which counts from 1: with
    // an offset of 40, entry 1 is 41. The loop also marks each node now in W2 as a ring node, so
    // this must run before free nodes are appended.
    std::vector<NodeNumber> numbers{0};
    for (unsigned i = 1; i <= w2.Count(); ++i) {
        numbers.push_back(NodeNumber(int(i) + offset));
        w2.GetNode(i).marker = kMarkerOuterRing;
    }
    return numbers;
}

// The space between an outer ring and the rings inside it, whose insides stay
// empty; W2 is cut back to its first n nodes afterwards.
void MeshGaps(CFeModel& model, CNodeArray& w2, unsigned firstPhase, unsigned n,
              const std::vector<NodeNumber>& numbers, const std::vector<CNodeRing*>& rings, double resistivity,
              double heatDensity)
{
    CTriangulator triangulator(w2);
    CTriangleList& triangles = triangulator.Triangulate(firstPhase);
    // Triangles inside the inner rings go before the refinement, so that no nodes are added there;
    // those areas are meshed later, layer by layer, from each ring inwards.
    for (auto position = triangles.begin(); position != triangles.end();)
        position = CFeModel::LiesOnAnyRing(w2, position->element, rings) ? triangles.RemoveAt(position)
                                                                          : std::next(position);
    const std::unique_ptr<CElementArray> elements = triangulator.Refine(true, 2);
    model.WriteElementRecords(*elements, w2, numbers, nullptr, resistivity, heatDensity);
    // The first n nodes already have model numbers, given by the list, so just the later ones are
    // written. Cutting W2 back afterwards leaves the ring nodes that the cores copy next.
    model.WriteNodeRecord(w2, n + 1);
    w2.SetCount(n);
}

bool CFeModel::LiesOnAnyRing(const CNodeArray& nodes, const CMeshElement& element, const std::vector<CNodeRing*>& rings)
{
    for (const CNodeRing* ring : rings) {
        if (element.LiesOnCircle(nodes, *ring))
            return true;
    }
    return false;
}

// FindCable loads the library row from which the chosen method then reads its diameters and
// resistivities, so it has to come first and the row must stay loaded until the cable is done. The
// three kinds exclude one another; a row that fits none of them adds no interior.
void CFeModel::MeshCableInterior(CCableObject& cable, CNodeRing& ring, const CNodeArray& source, int offset)
{
    if (!cables_.FindCable(cable.cableKey))
        AbandonMesh(std::string(kGridCaption) + "\nERROR: Library model of a cable:\n\n" + cable.Describe() +
                    "\nis not found in CABLES.DBF.\nGrid cannot be generated.");
    if (cables_.IsSingleCore())
        MeshSingleCoreCable(cable, ring, source, offset);
    else if (cables_.IsPipeType())
        MeshPipeTypeCable(cable, ring, source, offset);
    else if (cables_.IsThreeCore())
        MeshThreeCoreCable(cable, ring, source, offset);
}

void CFeModel::MeshSingleCoreCable(CCableObject& cable, CNodeRing& ring, const CNodeArray& source, int offset)
{
    CCableSet& c = cables_;
    const double h = cable.spacing;
    const bool armour = c.HasArmour();
    const bool sheath = c.HasSheath();
    const bool hollow = c.HasHollowConductor();
    auto column = [&c](studcab::Column k) { return [&c, k] { return c.Value(k); }; };
    // The order of the rows is the construction from the outside in, and each row gives the
    // diameter at which its layer ends; it starts wherever the previous ring was left. Where a
    // part is absent, the diameter getters fall through to the next one inwards: without a sheath
    // the concentric wires reach down to the insulation. The last three rows are alternatives, as
    // a hollow conductor ends at CONINDI and has its bore filled, while a solid one runs down to
    // diameter 0.
    const std::vector<Layer> layers = {
        {armour && c.HasArmourServing(), [&] { return c.GetArmourSize(); }, [&] { return c.GetArmourServingResistivity(); }, 0.0},
        {armour, [&] { return c.GetDiameterOverArmourBedding(); }, [&] { return c.GetArmourResistivity(); }, cable.heat[kArmour]},
        {armour && c.HasArmourBedding(), [&] { return c.GetDiameterOverOversheath(); }, [&] { return c.GetArmourBeddingResistivity(); }, 0.0},
        {!armour && c.HasJacket(), [&] { return c.GetDiameterOverOversheath(); }, [&] { return c.GetJacketResistivity(); }, 0.0},
        {c.HasConcentricWires(), [&] { return c.GetDiameterOverSheath(); }, [&] { return c.GetConcentricWiresResistivity(); }, cable.heat[kConcentricWires]},
        {sheath && c.HasSheathReinforcement(), column(studcab::SHEATHDI), [&] { return c.GetSheathReinforcementResistivity(); }, 0.0},
        {sheath, [&] { return c.GetDiameterOverInsulation(); }, [&] { return c.GetSheathResistivity(); }, cable.heat[kSheath]},
        {true, column(studcab::CONDIAM), [&] { return c.GetInsulationResistivity(); }, cable.heat[kInsulation]},
        {hollow, column(studcab::CONINDI), [&] { return c.GetConductorResistivity(); }, cable.heat[kConductor]},
        {hollow, [] { return 0.0; }, [&] { return c.GetBoreResistivity(); }, 0.0},
        {!hollow, [] { return 0.0; }, [&] { return c.GetConductorResistivity(); }, cable.heat[kConductor]},
    };
    MeshRingLayers(*this, h, ring, source, offset, layers);
}

// Meshes the layer between the outer ring, whose nodes fill W from position 1, and a new circle of
// diameter d. On return W holds just the new ring's nodes, again from position 1, and the ring
// carries their model numbers, so the result can serve at once as the outer ring of the next
// layer. Null means that there was no thickness to mesh, and W is unchanged.
std::unique_ptr<CNodeRing> CFeModel::MeshAnnulus(double h, const CNodeRing& outer, CNodeArray& w, double d,
                                                 double resistivity, double heat)
{
    const double R = d / 2.0;
    const double r = outer.radius;
    if (!(r > R && R >= 0.0))
        return nullptr;
    std::vector<NodeNumber> numbers;
    outer.ListNodes(numbers);
    const unsigned n = w.Count();

    auto inner = std::make_unique<CNodeRing>(outer.centre, R);
    // If the outer ring's chords come nearer than the mean of the two radii, the layer is too thin
    // for a division of its own, and the inner ring takes over the outer one's distribution. With
    // radii of 0.05 and 0.04 the limit is 0.045. Otherwise the inner circle is divided by h,
    // starting in the direction of the outer ring's first node so that the circles line up.
    if (outer.MinChordDistance(w) < (r + R) / 2.0) {
        inner->CopyDistribution(outer, w);
    } else {
        const double start = DirectionAngle(outer.centre, w.GetNode(1).Position());
        inner->Divide(w, h, start);
        AddAnnulusRings(w, outer, *inner, h, start);
    }
    const unsigned innerCount = unsigned(inner->NodeCount());
    // W now holds the outer ring, then the inner ring, then the free nodes of the circles between
    // them. The two loops rely on that order, and the free nodes keep the marker they were made
    // with.
    for (unsigned k = 1; k <= n; ++k)
        w.GetNode(k).marker = kMarkerOuterRing;
    for (unsigned k = n + 1; k <= n + innerCount; ++k)
        w.GetNode(k).marker = kMarkerInnerRing;

    double q = 0.0;
    if (heat != 0.0) {
        // The heat is spread over the area between the two polygons, not between the circles, so
        // that the elements together give off the whole of it: a heat of 30 over 0.005 - 0.002
        // gives a density of 10000. An area that is not positive gives no heat.
        const double area = outer.PolygonArea(w, 1) - inner->PolygonArea(w, n + 1);
        q = area > 0.0 ? heat / area : 0.0;
    }
    {
        CTriangulator triangulator(w);
        triangulator.Triangulate(unsigned(outer.NodeCount()));
        const std::unique_ptr<CElementArray> elements = triangulator.Refine(true, 2);
        WriteElementRecords(*elements, w, numbers, nullptr, resistivity, q);
    }
    // Read before the record is written: position n + 1, the inner ring's first node, is about to
    // get this number, and the ring is renumbered from it below.
    const unsigned first = NodesWritten() + 1;
    WriteNodeRecord(w, n + 1);

    // Copying upwards from 1 is sound because the target always lies n places below the source, so
    // no node is overwritten before it has been moved.
    for (unsigned k = 1; k <= innerCount; ++k)
        w.GetNode(k) = w.GetNode(n + k);
    w.SetCount(innerCount);
    inner->Renumber(NodeNumber(first));
    return inner;
}

// Does the work of MeshAnnulus for two rings that exist already: W must hold the outer ring's
// nodes and then the inner ring's, and the list their model numbers in the same order. Nodes up to
// n were written earlier, so just the added ones are written here, and W is not cut back.
void CFeModel::MeshAnnulusBetweenRings(double h, const CNodeRing& outer, const CNodeRing& inner, CNodeArray& w,
                                       const std::vector<NodeNumber>& numbers, double resistivity, double heat)
{
    if (!(outer.radius > inner.radius && inner.radius >= 0.0))
        return;
    const unsigned n = w.Count();
    const unsigned outerCount = unsigned(outer.NodeCount());
    double q = 0.0;
    if (heat != 0.0) {
        const double area = outer.PolygonArea(w, 1) - inner.PolygonArea(w, outerCount + 1);
        q = area > 0.0 ? heat / area : 0.0;
    }
    for (unsigned k = 1; k <= n; ++k)
        w.GetNode(k).marker = k <= outerCount ? kMarkerOuterRing : kMarkerInnerRing;
    AddAnnulusRings(w, outer, inner, h, kAngle90);

    CTriangulator triangulator(w);
    triangulator.Triangulate(outerCount);
    const std::unique_ptr<CElementArray> elements = triangulator.Refine(true, 2);
    WriteElementRecords(*elements, w, numbers, nullptr, resistivity, q);
    WriteNodeRecord(w, n + 1);
}

void CFeModel::AddAnnulusRings(CNodeArray& w, const CGeoCircle& outer, const CGeoCircle& inner, double h,
                               double startAngle)
{
    const double ro = outer.radius;
    const double ri = inner.radius;
    // g is the number of steps of h that fit in the inner radius, at least 1 unless that radius is
    // 0, and m the number of steps left to the outer circle. With radii of 0.05 and 0.02 and h at
    // 0.01, g is 2 and m is 3, so circles of 18 and 24 nodes go in at 0.03 and 0.04. Below two
    // steps the ring nodes alone are enough.
    int g = int(ri / h + 0.5);
    if (ri > 0.0)
        g = std::max(g, 1);
    else
        g = 0;
    const int m = std::max(1, int(ro / h + 0.5)) - g;
    if (m < 2)
        return;
    for (int i = 1; i < m; ++i) {
        const double radius = ri + i * (ro - ri) / m;
        const int count = 6 * (g + i);
        for (int k = 0; k < count; ++k) {
            CMeshNode node(PolarPoint(inner.centre, radius, startAngle + k * std::numbers::pi / (3.0 * (g + i))), h,
                           kMarkerFree);
            node.boundaryState = 0;
            if (w.IsFull())
                AbandonMesh(std::string(kGridCaption) + "\nERROR: Too many nodes in a cable.\nSet higher node spacing parameters.");
            w.Append(node);
        }
    }
}

CFeModel::PipeCores CFeModel::PlacePipeCores(const CGeoPoint& p, double pipeRadius, double coreRadius,
                                             bool cradled) const
{
    const double rho = pipeRadius - coreRadius;
    // The angle at the pipe's centre between two touching cores, by the law of cosines for sides
    // rho, rho and twice the core radius. A pipe radius of 0.1 and a core radius of 0.04 give a
    // rho of 0.06, a cosine of 0.111 and an angle of about 84 degrees. The formula needs rho to be
    // at least the core radius, which IsPipeGeometryValid has ensured for the caller.
    const double alpha = std::acos(1.0 - 2.0 * coreRadius * coreRadius / (rho * rho));
    PipeCores cores;
    cores.cradled = cradled;
    if (cradled) {
        cores.centres = {PolarPoint(p, rho, kAngle90 + alpha), p + CGeoPoint(0.0, rho), PolarPoint(p, rho, kAngle90 - alpha)};
        cores.contacts = {PolarPoint(p, pipeRadius, kAngle90 + alpha), p + CGeoPoint(0.0, pipeRadius),
                          PolarPoint(p, pipeRadius, kAngle90 - alpha)};
    } else {
        // Two cores rest against the wall, and the third lies 60 degrees off the line between them
        // at one core diameter, so it touches both and the centres form an equilateral triangle.
        // It has no contact with the wall; its entry is a placeholder that the caller does not
        // use.
        const CGeoPoint a = PolarPoint(p, rho, kAngle90 + alpha / 2.0);
        cores.centres = {a, PolarPoint(p, rho, kAngle90 - alpha / 2.0), PolarPoint(a, 2.0 * coreRadius, kAngle300)};
        cores.contacts = {PolarPoint(p, pipeRadius, kAngle90 + alpha / 2.0),
                          PolarPoint(p, pipeRadius, kAngle90 - alpha / 2.0), CGeoPoint()};
    }
    return cores;
}

namespace {

// Three core rings inside an outer ring of a second working array, touching one
// another at their midpoints; the caller adds the other contact points.
struct CoreRings {
    std::unique_ptr<CNodeRing> outer;
    std::array<std::unique_ptr<CNodeRing>, 3> cores;

    std::vector<CNodeRing*> Cores() const { return {cores[0].get(), cores[1].get(), cores[2].get()}; }
    // For equal circles that touch, the midpoint of the centres is the contact point. In a cradled
    // pipe cores 0 and 2 are not neighbours, so that pair is not asked for.
    CGeoPoint Middle(int a, int b) const { return (cores[a]->centre + cores[b]->centre) / 2.0; }
};

}  // namespace

// The outer ring of the cores, written with the cores' nodes, then the layer
// between the cable's current ring and it; W then holds both rings.
static void MeshLayerOverCores(CFeModel& model, double h, const CNodeRing& current, CNodeArray& w,
                               CNodeRing& coresOuter, const CNodeArray& w2, double resistivity, double heat, int& g0)
{
    // Taken before the write, so that position k of W2 becomes model number g0 + k; with 250 nodes
    // written, position 1 becomes 251. The caller needs the same offset for the gaps and the
    // cores.
    g0 = int(model.NodesWritten());
    model.WriteNodeRecord(w2, 1);
    std::vector<NodeNumber> numbers;
    current.ListNodes(numbers);
    coresOuter.CopyNodesTo(w2, w);
    // The shift follows the copy, which needs positions in W2, and precedes the listing, which
    // needs model numbers. The list then runs as W does: the current ring first, then the ring
    // around the cores.
    const ShiftedRing shifted(coresOuter, g0);
    coresOuter.ListNodes(numbers);
    model.MeshAnnulusBetweenRings(h, current, coresOuter, w, numbers, resistivity, heat);
}

void CFeModel::MeshPipeTypeCable(CCableObject& cable, CNodeRing& ring, const CNodeArray& source, int offset)
{
    CCableSet& c = cables_;
    if (!c.IsPipeGeometryValid())
        AbandonMesh(std::string(kGridCaption) + "\nERROR: Library model <" + cable.cableKey +
                    "> for a pipe cable\nat location (" + FixedField(cable.centre.x, 7, 4) + ", " +
                    FixedField(cable.centre.y, 7, 4) + ") has invalid geometry.\nGrid cannot be generated.");
    const double h = cable.spacing;
    const bool cradled = c.HasPipeConfiguration2();
    const double pipeRadius = c.Value(studcab::DUPIINDI) / 2.0;
    const double coreRadius = c.GetPipeCoreDiameter() / 2.0;

    CNodeArray w1;
    ring.CopyNodesTo(source, w1);
    const ShiftedRing shifted(ring, offset);

    // Null when the cable's ring is no larger than the pipe; the pipe wall then starts at the
    // cable's ring itself.
    std::unique_ptr<CNodeRing> covering = MeshAnnulus(h, ring, w1, c.Value(studcab::DUPIOTDI), kPipeCoveringResistivity, 0.0);
    const CNodeRing& pipeOuter = covering ? *covering : ring;

    const PipeCores placed = PlacePipeCores(ring.centre, pipeRadius, coreRadius, cradled);
    CNodeArray w2;
    CoreRings rings;
    rings.outer = std::make_unique<CNodeRing>(ring.centre, pipeRadius);
    for (int k = 0; k < 3; ++k)
        rings.cores[k] = std::make_unique<CNodeRing>(placed.centres[k], coreRadius);
    CNodeRing& pipe = *rings.outer;
    CNodeRing& a = *rings.cores[0];
    CNodeRing& b = *rings.cores[1];
    CNodeRing& k3 = *rings.cores[2];
    // Contact points are set before any ring is divided, with the same coordinates on both rings
    // that meet there, so that neighbouring meshes share a node at the contact. Cradled, all three
    // cores touch the wall and the middle one touches both others; otherwise two touch the wall
    // and each pair of cores touches.
    pipe.AddNodeAt(placed.contacts[0], w2);
    pipe.AddNodeAt(placed.contacts[1], w2);
    if (cradled)
        pipe.AddNodeAt(placed.contacts[2], w2);
    a.AddNodeAt(placed.contacts[0], w2);
    a.AddNodeAt(rings.Middle(0, 1), w2);
    if (!cradled)
        a.AddNodeAt(rings.Middle(0, 2), w2);
    b.AddNodeAt(placed.contacts[1], w2);
    b.AddNodeAt(rings.Middle(0, 1), w2);
    b.AddNodeAt(rings.Middle(1, 2), w2);
    if (cradled)
        k3.AddNodeAt(placed.contacts[2], w2);
    k3.AddNodeAt(rings.Middle(1, 2), w2);
    if (!cradled)
        k3.AddNodeAt(rings.Middle(0, 2), w2);
    pipe.Divide(w2, h, kAngle90);
    for (auto& core : rings.cores)
        core->Divide(w2, h, kAngle90);

    int g0 = 0;
    // The order matters: the wall layer writes W2's nodes and fixes g0, the gaps then use both and
    // cut W2 back to the ring nodes, and the cores copy their rings from what remains.
    MeshLayerOverCores(*this, h, pipeOuter, w1, pipe, w2, c.GetPipeResistivity(), cable.heat[kPipe], g0);
    MeshCoreGaps(h, w2, g0, pipe, rings.Cores(), c.GetPipeFillResistivity(), 0.0);
    for (auto& core : rings.cores)
        MeshPipeCore(cable, *core, w2, g0);
}

void CFeModel::MeshCoreGaps(double h, CNodeArray& w2, int offset, const CNodeRing& outer,
                            const std::vector<CNodeRing*>& cores, double resistivity, double heatDensity)
{
    const unsigned n = w2.Count();
    // Must precede the free nodes: the numbers and ring markers are for the n nodes already
    // written, while the nodes appended next are kept a multiple of h away from each core.
    const std::vector<NodeNumber> numbers = ShiftedNumbers(w2, offset);
    const double threshold = kFreeNodeDistanceFactor * h;
    AppendFreeNodes(w2, outer, outer.LayerCount(h),
                    [&](const CGeoPoint& p) { return IsClearOfAllRings(p, cores, threshold); });
    // Every node of the outer ring goes in before the enclosing rectangle is taken
    // away: a pipe's wall nodes follow the cores' contact points in W2, and one left
    // for later would lie outside the triangulation.
    MeshGaps(*this, w2, outer.MaxNodeNumber(), n, numbers, cores, resistivity, heatDensity);
}

void CFeModel::MeshPipeCore(CCableObject& cable, CNodeRing& core, const CNodeArray& w2, int offset)
{
    CCableSet& c = cables_;
    // Works like the single-core table, but for one core's ring. The conductor's heat is divided
    // among the three cores: 30 for the cable gives 10 in each.
    const std::vector<Layer> layers = {
        {c.HasSkidWires(), [&] { return c.GetPipeCoreDiameterUnderSkidWires(); }, [&] { return c.GetConcentricWiresResistivity(); }, cable.heat[kConcentricWires]},
        {c.HasPipeTape(), [&] { return c.GetInsulationDiameter(); }, [&] { return c.GetSheathReinforcementResistivity(); }, 0.0},
        {true, [&] { return c.Value(studcab::CONDIAM); }, [&] { return c.GetInsulationResistivity(); }, cable.heat[kInsulation]},
        {true, [] { return 0.0; }, [&] { return c.GetConductorResistivity(); }, cable.heat[kConductor] / 3.0},
    };
    MeshRingLayers(*this, cable.spacing, core, w2, offset, layers);
}

void CFeModel::MeshThreeCoreCore(CCableObject& cable, CNodeRing& core, const CNodeArray& w2, int offset)
{
    CCableSet& c = cables_;
    // GetCoreScreenDiameter gives the sheath's diameter when the cores have sheaths and the
    // screen's otherwise, so the concentric wires end where the next present layer begins.
    const std::vector<Layer> layers = {
        {c.HasCoreConcentricWires(), [&] { return c.GetCoreScreenDiameter(); }, [&] { return c.GetConcentricWiresResistivity(); }, cable.heat[kConcentricWires]},
        {c.HasCoreSheaths(), [&] { return c.GetDiameterOverInsulationScreen(); }, [&] { return c.GetSheathResistivity(); }, cable.heat[kSheath]},
        {true, [&] { return c.Value(studcab::CONDIAM); }, [&] { return c.GetInsulationResistivity(); }, cable.heat[kInsulation]},
        {true, [] { return 0.0; }, [&] { return c.GetConductorResistivity(); }, cable.heat[kConductor] / 3.0},
    };
    MeshRingLayers(*this, cable.spacing, core, w2, offset, layers);
}

void CFeModel::MeshThreeCoreCable(CCableObject& cable, CNodeRing& ring, const CNodeArray& source, int offset)
{
    CCableSet& c = cables_;
    const double h = cable.spacing;
    const double laidUp = c.GetLaidUpDiameter();
    const bool armour = c.HasArmour();
    const bool sheath = c.HasSheath();

    CNodeArray w;
    ring.CopyNodesTo(source, w);
    const ShiftedRing shifted(ring, offset);

    std::unique_ptr<CNodeRing> own;
    const CNodeRing* current = &ring;
    auto make = [&](double d, double resistivity, double heat) {
        if (auto next = MeshAnnulus(h, *current, w, d, resistivity, heat)) {
            own = std::move(next);
            current = own.get();
        }
    };
    // The layer reaching down to the laid-up cores fills the gaps between them.
    double fillerResistivity = -1.0;
    double fillerHeat = -1.0;
    const std::vector<Layer> fillerCandidates = {
        {armour, [&] { return c.GetDiameterOverArmourBedding(); }, [&] { return c.GetArmourResistivity(); }, cable.heat[kArmour]},
        {armour && c.HasArmourBedding(), [&] { return c.GetDiameterOverOversheath(); }, [&] { return c.GetArmourBeddingResistivity(); }, 0.0},
        {!armour && c.HasJacket(), [&] { return c.GetDiameterOverOversheath(); }, [&] { return c.GetJacketResistivity(); }, 0.0},
        {c.HasOversheath(), [&] { return c.GetDiameterOverConcentricWires(); }, [&] { return c.GetOversheathResistivity(); }, 0.0},
        {c.HasConcentricWires(), [&] { return c.GetDiameterOverSheath(); }, [&] { return c.GetConcentricWiresResistivity(); }, cable.heat[kConcentricWires]},
        {sheath && c.HasSheathReinforcement(), [&] { return c.Value(studcab::SHEATHDI); }, [&] { return c.GetSheathReinforcementResistivity(); }, 0.0},
        {sheath, [&] { return c.GetDiameterOverInsulation(); }, [&] { return c.GetSheathResistivity(); }, cable.heat[kSheath]},
    };
    if (armour && c.HasArmourServing())
        make(c.GetArmourSize(), c.GetArmourServingResistivity(), 0.0);
    // Walks inwards, meshing the layers that end outside the laid-up circle and remembering the
    // material of the latest one. The first that reaches the circle is not meshed here; its
    // material fills the space down to the cores later. With a laid-up diameter of 0.08, a jacket
    // ending at 0.095 is meshed, while a sheath, which ends at 0.08 itself, stops the walk and
    // becomes the filler.
    for (std::size_t k = 0; k < fillerCandidates.size(); ++k) {
        const Layer& layer = fillerCandidates[k];
        if (!layer.present)
            continue;
        const double d = layer.innerDiameter();
        // Tied to the position of the sheath reinforcement in the table, so a row inserted before
        // it has to move this index. That layer is meshed if it lies outside the cores but does
        // not become the filler.
        const bool reinforcement = k == 5;
        if (reinforcement) {
            if (d > laidUp)
                make(d, layer.resistivity(), layer.heat);
            continue;
        }
        fillerResistivity = layer.resistivity();
        fillerHeat = layer.heat;
        if (!(d > laidUp))
            break;
        make(d, fillerResistivity, fillerHeat);
    }
    // Without a layer over the cores, the gaps would carry no material at all.
    if (fillerResistivity == -1.0 && fillerHeat == -1.0)
        throw CTextException("\nERROR: Library model <" + cable.cableKey +
                             "> of a three-core cable has no layer over its laid-up cores.\nGrid cannot be generated.\n");

    if (c.HasSectorConductors()) {
        // The cast is allowed because current points either to the caller's ring or to the one in
        // own, and neither was declared const.
        CNodeRing& outer = const_cast<CNodeRing&>(*current);
        MeshSectorCores(cable, outer, w, fillerResistivity, fillerHeat);
        return;
    }

    const double spacing = c.GetCoreSpacing();
    // Distance from the centre of an equilateral triangle to its corners: a spacing of 0.06 puts
    // the cores 0.0346 from the cable's centre, each with a radius of 0.03.
    const double d = spacing / kRootOfThree;
    const double coreRadius = spacing / 2.0;
    const CGeoPoint p = ring.centre;
    const double directions[3] = {kAngle150, kAngle30, kAngle270};
    CoreRings rings;
    rings.outer = std::make_unique<CNodeRing>(p, laidUp / 2.0);
    for (int k = 0; k < 3; ++k)
        rings.cores[k] = std::make_unique<CNodeRing>(PolarPoint(p, d, directions[k]), coreRadius);
    CNodeRing& lr = *rings.outer;
    CNodeArray w2;
    // With a narrow gap between the cores and the laid-up circle, both get nodes in the same three
    // directions so that the mesh there stays regular. With a wider gap the circle is divided
    // freely. In the remaining case the laid-up circle just encloses the cores, so each touches it
    // and the two rings get the same point.
    if (c.IsRoundThreeCore() && c.IsLaidUpGapSmall(h)) {
        for (double angle : {kAngle270, kAngle30, kAngle150})
            lr.AddNodeAt(lr.PointAt(angle), w2);
        lr.Divide(w2, h, kAngle90);
        for (int k = 0; k < 3; ++k)
            rings.cores[k]->AddNodeAt(rings.cores[k]->PointAt(directions[k]), w2);
    } else if (c.IsRoundThreeCore()) {
        lr.Divide(w2, h, kAngle90);
    } else {
        for (int k = 0; k < 3; ++k) {
            const CGeoPoint point = lr.PointAt(directions[k]);
            rings.cores[k]->AddNodeAt(point, w2);
            lr.AddNodeAt(point, w2);
        }
        lr.Divide(w2, h, kAngle90);
    }
    for (auto [a, b] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{0, 2}}) {
        rings.cores[a]->AddNodeAt(rings.Middle(a, b), w2);
        rings.cores[b]->AddNodeAt(rings.Middle(a, b), w2);
    }
    for (auto& core : rings.cores)
        core->Divide(w2, h, kAngle90);

    int g0 = 0;
    MeshLayerOverCores(*this, h, *current, w, lr, w2, fillerResistivity, fillerHeat, g0);
    MeshCoreGaps(h, w2, g0, lr, rings.Cores(), c.GetInsulationResistivity(), 0.0);
    for (auto& core : rings.cores)
        MeshThreeCoreCore(cable, *core, w2, g0);
}

}  // namespace q7rova
