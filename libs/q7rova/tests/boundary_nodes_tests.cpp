/*
 * Checks how nodes are laid along straight segments between two corners and along circular rings.
 * The tests put nodes into a CNodeArray, let a segment or ring divide itself, which appends
 * further nodes to the same array, and compare positions, markers, edges and numbers with values
 * worked out from the geometry. Node numbers start at 1 and follow the order of appending, and
 * many expectations rest on that: swapping two AddCorner or AddNodeAt calls changes the numbers a
 * test must expect.
 */
#include "libs/q7rova/boundary_segment.h"
#include "libs/q7rova/node_array.h"
#include "libs/q7rova/node_ring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace q7rova {
namespace {

constexpr double kPi = std::numbers::pi;

// The last argument gives the corner a marker that counts as assigned, so a test that needs an
// unassigned end has to reset it.
NodeNumber AddCorner(CNodeArray& nodes, double x, double y, double spacing)
{
    return nodes.Append(CMeshNode(x, y, spacing, 3));
}

// Works for segments from x = 0 to x = 1, where a node's x is also its fraction of the length.
// Inner nodes are numbered in one run from firstInner to lastInner; a firstInner of 0, which is no
// node's number, means there are none.
std::vector<double> InnerFractions(const CNodeArray& nodes, const CBoundarySegment& segment)
{
    std::vector<double> fractions;
    if (segment.firstInner != 0) {
        for (unsigned n = segment.firstInner; n <= segment.lastInner; ++n)
            fractions.push_back(nodes.GetNode(n).x);
    }
    return fractions;
}

// The spacings at both ends of a unit segment and the inner nodes expected between them, from left
// to right.
struct GradingCase {
    double leftSpacing, rightSpacing;
    std::vector<double> fractions;
};

TEST(BoundarySegment, InnerNodesGradeFromOneSpacingToTheOther)
{
    // Equal spacings give equal parts: 0.25 gives four, and 0.3 gives three, as 1 / 0.3 = 3.33 is
    // no whole number. From 0.1 to 0.4 each part is 1.3 times the one before: 0.1, 0.13, 0.169,
    // 0.2197 and 0.28561 add up to 0.90431, and dividing by that sum makes the series fill the
    // segment exactly.
    const GradingCase cases[] = {
        {0.25, 0.25, {0.25, 0.5, 0.75}},
        {0.3, 0.3, {1.0 / 3.0, 2.0 / 3.0}},
        {1.0, 1.0, {}},
        // A node without spacing ends no series.
        {0.0, 0.25, {}},
        // Crowded towards the 0.1 end, and mirrored when the ends swap.
        {0.1, 0.4, {0.1 / 0.90431, 0.23 / 0.90431, 0.399 / 0.90431, 0.6187 / 0.90431}},
        {0.4, 0.1, {1 - 0.6187 / 0.90431, 1 - 0.399 / 0.90431, 1 - 0.23 / 0.90431, 1 - 0.1 / 0.90431}},
    };
    for (const GradingCase& c : cases) {
        CNodeArray nodes;
        // The right corner is appended first and passed first, so the check below shows that
        // firstEnd is neither the lower node number nor simply the first argument.
        const NodeNumber right = AddCorner(nodes, 1.0, 0.0, c.rightSpacing);
        const NodeNumber left = AddCorner(nodes, 0.0, 0.0, c.leftSpacing);
        CBoundarySegment segment(right, left, nodes);
        EXPECT_EQ(segment.firstEnd, left);
        segment.Divide(nodes);
        // Holds for the cases without inner nodes too: divided tells that the division was done,
        // not that it added nodes.
        EXPECT_TRUE(segment.divided);
        const std::vector<double> fractions = InnerFractions(nodes, segment);
        ASSERT_EQ(fractions.size(), c.fractions.size()) << c.leftSpacing << " " << c.rightSpacing;
        for (std::size_t k = 0; k < fractions.size(); ++k) {
            EXPECT_NEAR(fractions[k], c.fractions[k], 1e-9) << c.leftSpacing << " " << c.rightSpacing << " #" << k;
            const CMeshNode& node = nodes.GetNode(segment.firstInner + unsigned(k));
            // The spacing of a new node is interpolated linearly between the ends: at the fraction
            // 0.1106 between 0.1 and 0.4 it is 0.1 + 0.1106 * 0.3 = 0.1332.
            EXPECT_NEAR(node.spacing, c.leftSpacing + fractions[k] * (c.rightSpacing - c.leftSpacing), 1e-12);
            EXPECT_EQ(node.marker, kMarkerUnassigned);
            EXPECT_EQ(node.y, 0.0);
        }
        EXPECT_EQ(segment.NodeCount(), int(c.fractions.size()) + 2);
    }
}

TEST(BoundarySegment, EdgesAndMarkersCoverEndsAndInnerNodes)
{
    CNodeArray nodes;
    const NodeNumber a = AddCorner(nodes, 0.0, 0.0, 0.25);
    const NodeNumber b = AddCorner(nodes, 0.0, 1.0, 0.25);
    // The other end keeps its marker, so the segment has one end of either sort when SetMarker
    // counts.
    nodes.GetNode(a).marker = kMarkerUnassigned;
    CSegmentMap segments;
    CBoundarySegment& segment = segments.FindOrCreate(b, a, nodes);
    // Both orders of the ends lead to the same segment, while Find with an unknown pair returns
    // null and creates nothing.
    EXPECT_EQ(&segments.FindOrCreate(a, b, nodes), &segment);
    EXPECT_EQ(segments.Find(a, b), &segment);
    EXPECT_EQ(segments.Find(a, 7), nullptr);
    segments.DivideAll(nodes);
    ASSERT_EQ(segment.NodeCount(), 5);

    // One end and the three new nodes were unassigned.
    EXPECT_EQ(segment.SetMarker(nodes, 9), 4);
    // The end that already had a marker is overwritten as well, though the count of 4 leaves it
    // out.
    for (unsigned n = 1; n <= nodes.Count(); ++n)
        EXPECT_EQ(nodes.GetNode(n).marker, 9) << n;

    CEdgeValueMap edges;
    segment.AddEdges(edges, 0xFFFE);
    EXPECT_EQ(edges.GetCount(), 4u);
    std::uint16_t value = 0;
    // The ends are nodes 1 and 2 and the division appended 3, 4 and 5, so the chain does not run
    // in number order. The lookups ask for (3, 1), (4, 3), (5, 4) and (2, 5), with the higher
    // number first in some and last in others.
    const NodeNumber chain[] = {a, 3, 4, 5, b};
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(edges.Lookup(chain[k + 1], chain[k], value)) << k;
        EXPECT_EQ(value, 0xFFFE);
    }
    // A divided segment hands over its parts, not the long edge from end to end.
    EXPECT_FALSE(edges.Lookup(a, b, value));
}

TEST(NodeRing, DivisionGivesSixNodesPerLayerInAscendingAngle)
{
    // The radius of 0.05 over the spacing gives the layers: 0.05 / 0.01 = 5 layers make 30 nodes.
    // A spacing wider than the radius still gives one layer, and a spacing of 0 ends at 10000
    // layers instead of dividing without end.
    struct { double spacing; int nodes; } cases[] = {{0.01, 30}, {0.2, 6}, {0.0, 60000}};
    for (const auto& c : cases) {
        CNodeArray nodes;
        CNodeRing ring(CGeoPoint(1.0, 2.0), 0.05);
        ring.Divide(nodes, c.spacing, 0.0);
        EXPECT_TRUE(ring.IsDivided());
        EXPECT_EQ(ring.NodeCount(), c.nodes) << c.spacing;
        EXPECT_EQ(nodes.Count(), c.nodes);
        EXPECT_EQ(ring.MaxNodeNumber(), c.nodes);
        for (unsigned n = 1; n <= nodes.Count(); ++n) {
            EXPECT_NEAR(DirectionAngle(ring.centre, nodes.GetNode(n).Position()), (n - 1) * 2 * kPi / c.nodes, 1e-9);
            EXPECT_TRUE(ring.IsOnCircle(nodes.GetNode(n).Position()));
        }
        // A regular polygon of the nodes.
        const double step = 2 * kPi / c.nodes;
        // A chord comes closest to the centre at its middle, at the radius times the cosine of
        // half a step; with six nodes that is 0.05 * cos(30°) = 0.0433.
        EXPECT_NEAR(ring.MinChordDistance(nodes), 0.05 * std::cos(step / 2), 1e-12);
        EXPECT_NEAR(ring.PolygonArea(nodes, 1), c.nodes * 0.05 * 0.05 * std::sin(step) / 2, 1e-12);
    }
}

TEST(NodeRing, UndividedAndPointRings)
{
    CNodeArray nodes;
    CNodeRing ring(CGeoPoint(0, 1), 0.1);
    // Without nodes the chord distance is 0, but the polygon area is 1.0 and not 0.
    EXPECT_EQ(ring.MinChordDistance(nodes), 0.0);
    EXPECT_EQ(ring.PolygonArea(nodes, 1), 1.0);

    CNodeRing point(CGeoPoint(0, 1), 0.0);
    // A radius of 0 has no layers, yet Divide still places one node, and the polygon of a single
    // node has no area.
    EXPECT_EQ(point.LayerCount(0.1), 0);
    point.Divide(nodes, 0.1, 0.0);
    EXPECT_EQ(point.NodeCount(), 1);
    EXPECT_EQ(point.PolygonArea(nodes, 1), 0.0);
}

TEST(NodeRing, EntriesSplitTheCircleIntoArcs)
{
    CNodeArray nodes;
    CNodeRing ring(CGeoPoint(0, 0), 1.0);
    ring.AddNodeAt(CGeoPoint(-1, 0), nodes);  // π
    ring.AddNodeAt(CGeoPoint(1, 0), nodes);   // 0, goes first
    ring.AddNodeAt(CGeoPoint(0, 1), nodes);   // π/2, goes between
    ASSERT_EQ(ring.NodeCount(), 3);
    // A point this close to an existing entry takes that entry's node, so neither the ring nor the
    // array grows.
    ring.AddNodeAt(CGeoPoint(0, 1 + 1e-12), nodes);
    EXPECT_EQ(ring.NodeCount(), 3);
    EXPECT_EQ(nodes.Count(), 3);
    std::vector<NodeNumber> order;
    for (const auto& entry : ring.Entries())
        order.push_back(entry->node);
    // Entries are kept by angle and not by order of arrival: 0, π/2 and π belong to nodes 2, 3 and
    // 1.
    EXPECT_EQ(order, (std::vector<NodeNumber>{2, 3, 1}));

    // k = 2: a step of π/6; arcs of π/2, π/2 and π get 2, 2 and 5 inner nodes.
    ring.Divide(nodes, 0.5, 0.0);
    std::vector<int> inner;
    for (const auto& entry : ring.Entries())
        inner.push_back(entry->InnerCount());
    EXPECT_EQ(inner, (std::vector<int>{2, 2, 5}));
    EXPECT_EQ(ring.NodeCount(), 12);

    std::vector<NodeNumber> listed;
    ring.ListNodes(listed);
    // The list starts with a filler 0, so that positions count from 1. Inner nodes are numbered
    // arc by arc from 4 on, and the nodes 8 to 12 lie on the arc from π back to 0.
    EXPECT_EQ(listed, (std::vector<NodeNumber>{0, 2, 4, 5, 3, 6, 7, 1, 8, 9, 10, 11, 12}));

    CEdgeValueMap edges;
    ring.AddEdges(edges, 7);
    EXPECT_EQ(edges.GetCount(), 12u);
    std::uint16_t value = 0;
    EXPECT_TRUE(edges.Lookup(12, 2, value));  // the last arc closes on the first entry
    EXPECT_TRUE(edges.Lookup(5, 3, value));

    // Markers: the three entry nodes count once each, every inner node counts.
    EXPECT_EQ(ring.MarkNodes(nodes, 4), 12);
    EXPECT_EQ(ring.MarkNodes(nodes, 4), 9);

    // The new numbers follow the angle, 101 to 112 round the circle. Renumber is given no node
    // array, so it changes the ring's own numbers alone.
    ring.Renumber(101);
    listed.clear();
    ring.ListNodes(listed);
    for (std::size_t k = 1; k < listed.size(); ++k)
        EXPECT_EQ(listed[k], 100 + k);
    ring.Shift(-100);
    EXPECT_EQ(ring.MaxNodeNumber(), 12);
}

TEST(NodeRing, CopiedDistributionProjectsEveryNode)
{
    CNodeArray nodes;
    CNodeRing inner(CGeoPoint(0, 1), 0.01);
    // A radius and spacing of 0.01 make one layer, so six nodes, starting at π/2.
    inner.Divide(nodes, 0.01, kPi / 2);
    CNodeRing outer(CGeoPoint(0, 1), 0.03);
    outer.CopyDistribution(inner, nodes);
    ASSERT_EQ(outer.NodeCount(), 6);
    EXPECT_TRUE(outer.IsDivided());
    std::vector<NodeNumber> listed;
    outer.ListNodes(listed);
    for (std::size_t k = 1; k < listed.size(); ++k) {
        const CGeoPoint p = nodes.GetNode(listed[k]).Position();
        // The inner ring was divided first on an empty array, so its nodes are 1 to 6 in angular
        // order and k serves for both rings.
        const CGeoPoint q = nodes.GetNode(unsigned(k)).Position();
        EXPECT_TRUE(outer.IsOnCircle(p));
        EXPECT_NEAR(DirectionAngle(outer.centre, p), DirectionAngle(inner.centre, q), 1e-9);
    }

    // In the new array the nodes are numbered from 1 again, in ring order.
    CNodeArray copy;
    outer.CopyNodesTo(nodes, copy);
    ASSERT_EQ(copy.Count(), 6);
    EXPECT_EQ(copy.GetNode(1).Position(), nodes.GetNode(listed[1]).Position());
}

TEST(NodeRing, AverageValueOfTheRingNodes)
{
    CNodeArray nodes;
    CNodeRing ring(CGeoPoint(0, 1), 0.1);
    double average = -1;
    EXPECT_FALSE(ring.AverageValue({}, average));
    for (const CGeoPoint& p : {CGeoPoint(0.1, 1), CGeoPoint(-0.1, 1), CGeoPoint(0, 1.1)})
        ring.AddNodeAt(p, nodes);
    // Values are found by node number, so the 99 at position 0 belongs to no node and must not
    // count: (1 + 2 + 6) / 3 = 3.
    const float values[] = {99.0f, 1.0f, 2.0f, 6.0f};
    ASSERT_TRUE(ring.AverageValue(values, average));
    EXPECT_DOUBLE_EQ(average, 3.0);
    // Fewer values than nodes: no average.
    average = -1;
    // With three values the positions end at 2 and node 3 has none. The result argument stays as
    // it was on failure.
    EXPECT_FALSE(ring.AverageValue(std::span<const float>(values, 3), average));
    EXPECT_EQ(average, -1);
}

}  // namespace
}  // namespace q7rova
