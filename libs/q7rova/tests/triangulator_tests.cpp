/*
 * Runs the triangulator on small node sets whose triangles or area can be worked out by hand, then
 * on scattered nodes where the empty-circle property is checked by brute force. The last two tests
 * drive the triangle list alone: its circle lookup against a plain scan, and its refinement cursor
 * through additions and removals. Two helpers reduce a triangle list to node triples or to a total
 * area. Node numbers start at 1, so expected triples name nodes in the order they were added.
 */
#include "libs/q7rova/mesh_messages.h"
#include "libs/q7rova/triangulator.h"

#include "mesh_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace q7rova {
namespace {

using testing_fixtures::AddNodes;
using testing_fixtures::AddScatteredNodes;

struct Triangle {
    NodeNumber node1, node2, node3;
    bool operator==(const Triangle&) const = default;
};

std::vector<Triangle> TrianglesOf(CTriangleList& list)
{
    std::vector<Triangle> triangles;
    for (auto& slot : list)
        triangles.push_back({slot.element.node1, slot.element.node2, slot.element.node3});
    return triangles;
}

// A total equal to the outline's area confirms coverage without depending on which diagonals the
// triangulator chose.
double AreaOf(CTriangleList& list, const CNodeArray& nodes)
{
    double area = 0.0;
    for (auto& slot : list)
        area += slot.element.Area(nodes);
    return area;
}

// Calls the two preparatory steps directly, because a full Triangulate would drop the corners
// again. In the first case the box is 1 by 1, so each side moves out by 1 and the corners become
// (-1, -1) and (2, 2). The single node has no extent either way, so 1 is used for both: (3, 1)
// gives (2, 0) and (4, 2).
TEST(Triangulator, EnclosingRectangleIsTheBoxGrownByItsSize)
{
    const struct { std::initializer_list<testing_fixtures::NodeSpec> nodes; CGeoPoint lowerLeft, upperRight; } cases[] = {
        {{{0, 0, 254}, {1, 0, 254}, {0, 1, 254}}, {-1, -1}, {2, 2}},
        {{{0, 0, 7}, {1, 0, 7}, {2, 0, 7}}, {-2, -1}, {4, 1}},  // on a horizontal line: 1 m above and below
        {{{3, 1, 7}}, {2, 0}, {4, 2}},
    };
    for (const auto& c : cases) {
        CNodeArray nodes;
        AddNodes(nodes, c.nodes);
        // Taken before the rectangle is created, since its corners are appended to this same array
        // as n + 1 to n + 4.
        const unsigned n = nodes.Count();
        CTriangulator triangulator(nodes);
        triangulator.ComputeBoundingBox();
        triangulator.CreateEnclosingRectangle();
        ASSERT_EQ(nodes.Count(), n + 4);
        // The order is that of appending: lower left, lower right, upper left, upper right. The
        // two starting triangles share the diagonal from n + 2 to n + 3.
        const CGeoPoint corners[4] = {c.lowerLeft, {c.upperRight.x, c.lowerLeft.y}, {c.lowerLeft.x, c.upperRight.y}, c.upperRight};
        for (unsigned i = 0; i < 4; ++i) {
            const CMeshNode& corner = nodes.GetNode(n + 1 + i);
            EXPECT_EQ(corner.Position().x, corners[i].x) << "corner " << i;
            EXPECT_EQ(corner.Position().y, corners[i].y) << "corner " << i;
            EXPECT_EQ(corner.marker, kMarkerEnclosingCorner);
        }
        EXPECT_EQ(TrianglesOf(triangulator.Triangles()),
                  (std::vector<Triangle>{{NodeNumber(n + 1), NodeNumber(n + 2), NodeNumber(n + 3)},
                                         {NodeNumber(n + 2), NodeNumber(n + 3), NodeNumber(n + 4)}}));
    }
}

// Markers 254 and 0 are the exempt ones; with 255 or 12 on all three nodes the only possible
// triangle is left out and the list ends up empty.
TEST(Triangulator, SameMarkerTrianglesAreLeftOutExceptFreeAndOuterRingNodes)
{
    const struct { std::uint8_t marker; std::vector<Triangle> expected; } cases[] = {
        {254, {{1, 2, 3}}},
        {0, {{1, 2, 3}}},
        {255, {}},
        {12, {}},
    };
    for (const auto& c : cases) {
        CNodeArray nodes;
        AddNodes(nodes, {{0, 0, c.marker}, {1, 0, c.marker}, {0, 1, c.marker}});
        CTriangulator triangulator(nodes);
        EXPECT_EQ(TrianglesOf(triangulator.Triangulate(0)), c.expected) << int(c.marker);
        EXPECT_EQ(nodes.Count(), 3);
        EXPECT_TRUE(triangulator.EnclosingRectangleRemoved());
        // The box had grown to 2 for the enclosing rectangle; 1 shows that it was computed again
        // from the remaining nodes.
        EXPECT_EQ(triangulator.BoundingBoxUpperRight().x, 1.0);
    }
}

TEST(Triangulator, ARingOfOneBoundaryMarkerStaysEmptyInside)
{
    // Six nodes on a circle of radius 1 inside a square of outer-ring nodes.
    const double hexagon = 3.0 * std::sqrt(3.0) / 2.0;
    const struct { std::uint8_t ringMarker; bool withSquare; double area; } cases[] = {
        {7, false, 0.0},
        {254, false, hexagon},
        {7, true, 16.0 - hexagon},
        {254, true, 16.0},
    };
    for (const auto& c : cases) {
        CNodeArray nodes;
        if (c.withSquare)
            AddNodes(nodes, {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}});
        for (int i = 0; i < 6; ++i) {
            const double angle = i * std::numbers::pi / 3.0;
            nodes.Append(CMeshNode(std::cos(angle), std::sin(angle), kNoSpacing, c.ringMarker));
        }
        CTriangulator triangulator(nodes);
        CTriangleList& triangles = triangulator.Triangulate(0);
        EXPECT_NEAR(AreaOf(triangles, nodes), c.area, 1e-12) << int(c.ringMarker) << " " << c.withSquare;
        // Area alone could hide a ring triangle offset by a gap elsewhere, so each triangle is
        // also checked for three nodes marked 7.
        for (auto& slot : triangles) {
            const bool allRing = nodes.GetNode(slot.element.node1).marker == 7 &&
                                 nodes.GetNode(slot.element.node2).marker == 7 &&
                                 nodes.GetNode(slot.element.node3).marker == 7;
            EXPECT_FALSE(allRing);
        }
    }
}

// The first three nodes are meshed and the enclosing rectangle is removed before node 4 is
// inserted. The remaining circle has centre (0.5, 0.5) and squared radius 0.5, while (5, 5) lies
// at squared distance 40.5, so no triangle can take the node in.
TEST(Triangulator, SecondPhaseNodeOutsideAbandonsTheMesh)
{
    CNodeArray nodes;
    AddNodes(nodes, {{0, 0, 254}, {1, 0, 254}, {0, 1, 254}, {5, 5, 254}});
    CTriangulator triangulator(nodes);
    testing::internal::CaptureStderr();
    EXPECT_THROW(triangulator.Triangulate(3), CUserException);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\nERROR IN TRIANGULATION:\nA node outside triangulation area.\n"
                       "Check library models of cables or\nset higher node spacing parameters."),
              std::string::npos)
        << err;
}

// The outer nodes have different markers, so their triangle survives the first phase and can
// receive nodes 4 and 5. Five nodes with three on the hull give 2 * 5 - 2 - 3 = 5 triangles, and
// the area stays 4 * 4 / 2 = 8.
TEST(Triangulator, SecondPhaseNodesInsideAreInserted)
{
    CNodeArray nodes;
    AddNodes(nodes, {{0, 0, 3}, {4, 0, 4}, {0, 4, 5}, {1, 1, 254}, {2, 1, 254}});
    CTriangulator triangulator(nodes);
    CTriangleList& triangles = triangulator.Triangulate(3);
    EXPECT_EQ(triangles.GetCount(), 5u);
    EXPECT_NEAR(AreaOf(triangles, nodes), 8.0, 1e-12);
}

// No node lies strictly inside the circumcircle of a triangle.
TEST(Triangulator, ScatteredNodesGiveADelaunayTriangulation)
{
    CNodeArray nodes;
    AddScatteredNodes(nodes, 400, 10.0, 254, 1.0);
    CTriangulator triangulator(nodes);
    CTriangleList& triangles = triangulator.Triangulate(0);
    // Keeps the loops below from passing on a nearly empty list. A full triangulation of 400 nodes
    // with h on the hull has 798 - h triangles.
    ASSERT_GT(triangles.GetCount(), 700u);
    for (auto& slot : triangles) {
        const CMeshElement& t = slot.element;
        for (unsigned k = 1; k <= nodes.Count(); ++k) {
            // A triangle's own nodes lie on its circle, where rounding could put them on either
            // side.
            if (k == t.node1 || k == t.node2 || k == t.node3)
                continue;
            // The small relative slack accepts nodes that are on the circle but for rounding.
            ASSERT_GE(t.circumcentre.DistanceSquared(nodes.GetNode(k).Position()), t.squaredCircumradius * (1 - 1e-9))
                << "node " << k << " in triangle " << t.node1 << "," << t.node2 << "," << t.node3;
        }
    }
}

// The circumcircle index answers what a scan of the list answers, in list order.
TEST(TriangleList, CircleIndexFindsWhatAScanFinds)
{
    CTriangleList list;
    std::uint64_t state = 12345;
    // A fixed seed makes a failing query repeatable. The shift leaves 53 bits, which a double
    // holds exactly, so the result is at least 0 and below 1.
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(state >> 11) / double(1ULL << 53);
    };
    CMeshElement element;
    // Radii over six orders of magnitude, one infinite and one not a number.
    for (int i = 0; i < 3000; ++i) {
        element.circumcentre = CGeoPoint(next() * 100 - 50, next() * 100 - 50);
        // Squared radii run from 1e-4 to 1e2, that is radii from 0.01 to 10, which spreads the
        // circles over several index levels.
        element.squaredCircumradius = std::pow(10.0, next() * 6 - 4);
        if (i % 2)
            list.AddTail(element);
        else
            list.AddHead(element);
    }
    // An infinite circle contains each query point, while the comparison with NaN is false for all
    // of them; the index has to agree on both.
    element.squaredCircumradius = INFINITY;
    list.AddTail(element);
    element.squaredCircumradius = NAN;
    list.AddTail(element);
    // Removing about three in ten makes the index close gaps inside its cells before it is
    // queried.
    for (auto position = list.begin(); position != list.end();)
        position = next() < 0.3 ? list.RemoveAt(position) : std::next(position);

    std::vector<CTriangleList::Position> found;
    for (int q = 0; q < 300; ++q) {
        const CGeoPoint p(next() * 120 - 60, next() * 120 - 60);
        std::vector<const CMeshElement*> expected;
        for (auto& slot : list) {
            if (slot.element.squaredCircumradius > slot.element.circumcentre.DistanceSquared(p))
                expected.push_back(&slot.element);
        }
        list.CircumcirclesContaining(p, found);
        std::vector<const CMeshElement*> actual;
        for (const auto position : found)
            actual.push_back(&position->element);
        // Comparing addresses in sequence checks the order as well as the set of triangles found.
        ASSERT_EQ(actual, expected) << "query " << q;
    }
}

// Refinement resumes at the first triangle not marked done, wherever triangles
// leave or join the list.
TEST(TriangleList, RefinementResumesAtTheFirstTriangleNotDone)
{
    CTriangleList list;
    CMeshElement element;
    auto add = [&](NodeNumber tag, bool atHead = false) {
        element.node1 = tag;
        // The pointer stays usable after later additions because list nodes do not move.
        return &(atHead ? list.AddHead(element) : list.AddTail(element));
    };
    // 0 stands for the end of the list, which works because the tags start at 1.
    auto first = [&list] { return list.FirstNotRefined() == list.end() ? 0 : list.FirstNotRefined()->element.node1; };
    CMeshElement* a = add(1);
    CMeshElement* b = add(2);
    CMeshElement* c = add(3);
    a->refinementDone = b->refinementDone = 1;
    EXPECT_EQ(first(), 3);
    c->refinementDone = 1;
    EXPECT_EQ(first(), 0);
    add(4);
    EXPECT_EQ(first(), 4);
    list.RemoveAt(list.FirstNotRefined());
    EXPECT_EQ(first(), 0);
    // The cursor lands on 5 when it is added, before the mark is set, so the next query has to
    // step over it to 6.
    add(5)->refinementDone = 1;
    add(6);
    EXPECT_EQ(first(), 6);
    add(7, true);
    EXPECT_EQ(first(), 7);
}

}  // namespace
}  // namespace q7rova
