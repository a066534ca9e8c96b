/*
 * Checks how triangles are refined, how free nodes are smoothed and which edges are swapped. The
 * tests fill a node array, put a CTriangulator on it and call Triangulate. Then they either call
 * Refine, which appends its new nodes to that same array, or call BuildElementArray and swap edges
 * one step at a time. Element array, edge map and neighbour table describe the same mesh, so the
 * swap tests check them together. Results are compared with hand-worked values, with counts that
 * follow from geometry, or with a second run.
 */
#include "libs/q7rova/mesh_messages.h"
#include "libs/q7rova/triangulator.h"

#include "mesh_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace q7rova {
namespace {

using testing_fixtures::AddNodes;
using testing_fixtures::AddScatteredNodes;
using testing_fixtures::Records;
using testing_fixtures::TotalArea;

// The sides are 1 long, or 1.414 for the longest of the right triangle. A right angle is still
// refined, 91 degrees is not, however fine the spacing. For the equilateral triangle the new node
// is the circumcentre, h / 3 = 0.2887 above the base; it is wanted at spacing 0.4 but not at 1.
TEST(RefinementPoint, RefinesAcuteTrianglesThatAreLargeForTheirSpacing)
{
    const double h = std::sqrt(3.0) / 2.0;
    // Half the apex angle on each side of the y axis gives two sides of length 1 that enclose 91
    // degrees.
    const double halfWide = std::sin(91.0 / 2.0 * std::numbers::pi / 180.0);
    const double wideHeight = std::cos(91.0 / 2.0 * std::numbers::pi / 180.0);
    const struct {
        const char* name;
        CGeoPoint p1, p2, p3;
        double spacing;
        bool point;
        CGeoPoint at;
    } cases[] = {
        {"right isosceles", {0, 0}, {1, 0}, {0, 1}, 0.1, true, {}},
        {"91 degrees", {0, 0}, {halfWide, wideHeight}, {-halfWide, wideHeight}, 0.01, false, {}},
        {"equilateral, spacing 0.4", {0, 0}, {1, 0}, {0.5, h}, 0.4, true, {0.5, h / 3.0}},
        {"equilateral, spacing 1", {0, 0}, {1, 0}, {0.5, h}, 1.0, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CNodeArray nodes;
        AddNodes(nodes, {{c.p1.x, c.p1.y, 5, c.spacing}, {c.p2.x, c.p2.y, 6, c.spacing}, {c.p3.x, c.p3.y, 7, c.spacing}});
        CMeshElement triangle;
        triangle.Init(nodes, 1, 2, 3, 0);
        const std::optional<CMeshNode> node = triangle.RefinementPoint(nodes);
        ASSERT_EQ(node.has_value(), c.point);
        // A triangle that yields no point is marked as done, so later searches can pass it over;
        // one that yields a point stays open.
        EXPECT_EQ(triangle.refinementDone, c.point ? 0 : 1);
        if (!node)
            continue;
        EXPECT_EQ(node->marker, kMarkerFree);
        EXPECT_NEAR(node->spacing, c.spacing, 1e-12);
        // An x of 0 in the table means that the place is not checked, which works because the one
        // expected point has x = 0.5.
        if (c.at.x != 0.0) {
            EXPECT_NEAR(node->x, c.at.x, 1e-12);
            EXPECT_NEAR(node->y, c.at.y, 1e-12);
        }
        EXPECT_FALSE(triangle.RefinementPoint(nodes).has_value() && triangle.refinementDone);
    }
}

// The right triangle that gives a point above gives none here, because Init marks it as done from
// the start.
TEST(RefinementPoint, DoneTrianglesAreSkipped)
{
    CNodeArray nodes;
    AddNodes(nodes, {{0, 0, 5, 0.1}, {1, 0, 6, 0.1}, {0, 1, 7, 0.1}});
    CMeshElement triangle;
    triangle.Init(nodes, 1, 2, 3, 1);
    EXPECT_FALSE(triangle.RefinementPoint(nodes).has_value());
}

// Outline of the unit square at the spacing, as the model builder marks it.
void AddSquare(CNodeArray& nodes, double spacing)
{
    // Rounds, as a quotient just below a whole number would otherwise lose a step. The outline
    // gets 4 × steps nodes: 40 at spacing 0.1, 80 at 0.05 and 100 at 0.04.
    const int steps = int(std::lround(1.0 / spacing));
    const CGeoPoint corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int side = 0; side < 4; ++side) {
        // Stops before the end corner, which is the first node of the next side, so no corner is
        // entered twice.
        for (int i = 0; i < steps; ++i) {
            CMeshNode node(Interpolate(corners[side], corners[side + 1], double(i) / steps), spacing, kMarkerOuterRing);
            // A state of 255 becomes 2 on a side; a corner is then raised to 3.
            node.AdvanceBoundaryStateTwice();
            if (i == 0)
                node.AdvanceBoundaryState(true);
            nodes.Append(node);
        }
    }
}

// The outline takes numbers 1 to 40, so the nodes that Refine adds start at 41. With B = 40 in the
// formula, 150 nodes would have to give 2 × 150 - 40 - 2 = 258 triangles.
TEST(Refine, FillsTheRegionToTheSpacingAndSmoothsOnlyFreeNodes)
{
    CNodeArray nodes;
    AddSquare(nodes, 0.1);
    CTriangulator triangulator(nodes);
    triangulator.Triangulate(0);
    const std::unique_ptr<CElementArray> elements = triangulator.Refine(false, 3);
    ASSERT_TRUE(elements);
    // About one node per 0.1 m, none much closer.
    EXPECT_GT(nodes.Count(), 120);
    EXPECT_LT(nodes.Count(), 200);
    // A triangulated polygon without holes: 2 V - B - 2 triangles.
    EXPECT_EQ(elements->Count(), 2 * nodes.Count() - 40 - 2);
    EXPECT_NEAR(TotalArea(nodes, *elements), 1.0, 1e-9);
    // Node 11 is the corner (1,0) and node 12 the next one on the right side. Exact equality shows
    // that smoothing left the outline alone.
    EXPECT_EQ(nodes.GetNode(12).x, 1.0);
    EXPECT_EQ(nodes.GetNode(12).y, 0.1);
    for (unsigned k = 41; k <= nodes.Count(); ++k) {
        const CMeshNode& node = nodes.GetNode(k);
        EXPECT_EQ(node.marker, kMarkerFree);
        EXPECT_EQ(node.boundaryState, 0);
        EXPECT_TRUE(node.x > 0 && node.x < 1 && node.y > 0 && node.y < 1) << k;
    }
    // The neighbour lists match the edges of the final elements.
    const CNodeNeighbours* neighbours = triangulator.Neighbours();
    for (unsigned e = 1; e <= elements->Count(); ++e) {
        const CMeshElement& t = elements->GetElement(e);
        // The nodes of an element are sorted, so i is the smaller number and the check looks for
        // the larger one in its list.
        for (auto [i, j] : {std::pair{t.node1, t.node2}, {t.node2, t.node3}, {t.node1, t.node3}}) {
            const auto& list = neighbours->Neighbours(i);
            EXPECT_NE(std::find(list.begin(), list.end(), j), list.end()) << i << "-" << j;
        }
    }
}

// At spacing 0.01 these large triangles would call for many more nodes, but with the flag set none
// is added. Five nodes with four on the outline give 2 × 5 - 4 - 2 = 4 elements. Marker 14 holds
// the inner node in place.
TEST(Refine, SkipFlagOnlySmoothsFreeNodes)
{
    CNodeArray nodes;
    AddNodes(nodes, {{0, 0, 10, 0.01}, {2, 0, 11, 0.01}, {2, 2, 12, 0.01}, {0, 2, 13, 0.01}, {0.5, 0.7, 14, 0.01}});
    CTriangulator triangulator(nodes);
    triangulator.Triangulate(0);
    const std::unique_ptr<CElementArray> elements = triangulator.Refine(true, 2);
    EXPECT_EQ(nodes.Count(), 5);
    EXPECT_EQ(elements->Count(), 4);
    EXPECT_EQ(nodes.GetNode(5).x, 0.5);
    EXPECT_EQ(nodes.GetNode(5).y, 0.7);

    // The same with a free centre: it moves to the mean of its neighbours.
    CNodeArray free;
    // Marker 254 makes the inner node free. Its neighbours are the four corners, whose mean is
    // (1,1).
    AddNodes(free, {{0, 0, 10, 0.01}, {2, 0, 11, 0.01}, {2, 2, 12, 0.01}, {0, 2, 13, 0.01}, {0.5, 0.7, 254, 0.01}});
    CTriangulator smoothing(free);
    smoothing.Triangulate(0);
    smoothing.Refine(true, 2);
    EXPECT_EQ(free.Count(), 5);
    EXPECT_DOUBLE_EQ(free.GetNode(5).x, 1.0);
    EXPECT_DOUBLE_EQ(free.GetNode(5).y, 1.0);
}

// Coordinates are compared without a tolerance, so a result that depended on addresses or on unset
// memory would show up here.
TEST(Refine, TwoRunsOverTheSameNodesGiveIdenticalMeshes)
{
    auto run = [](CNodeArray& nodes) {
        AddSquare(nodes, 0.05);
        AddScatteredNodes(nodes, 60, 1.0, 254, 0.05);
        CTriangulator triangulator(nodes);
        // 80 is the number of outline nodes that precede the scattered ones.
        triangulator.Triangulate(80);
        return Records(*triangulator.Refine(false, 3));
    };
    CNodeArray first;
    CNodeArray second;
    const auto firstRecords = run(first);
    // Guards against two empty or tiny meshes passing as equal.
    ASSERT_GT(firstRecords.size(), 500u);
    EXPECT_EQ(firstRecords, run(second));
    ASSERT_EQ(first.Count(), second.Count());
    for (unsigned k = 1; k <= first.Count(); ++k) {
        EXPECT_EQ(first.GetNode(k).x, second.GetNode(k).x);
        EXPECT_EQ(first.GetNode(k).y, second.GetNode(k).y);
    }
}

// The outline takes 40 of the 100 places, and the same square needed more than 120 nodes above, so
// the array must run full. Append then returns 1, and a caller that took this for a new node would
// alter node 1; hence the check that its x is still 0.
TEST(Refine, AFullNodeArrayStopsRefinementWithAnError)
{
    CNodeArray nodes(100);
    AddSquare(nodes, 0.1);
    CTriangulator triangulator(nodes);
    triangulator.Triangulate(0);
    testing::internal::CaptureStderr();
    // EXPECT_THROW catches the exception, so the capture below is still ended.
    EXPECT_THROW(triangulator.Refine(false, 3), CUserException);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\nERROR IN TRIANGULATION:\nToo many nodes: the node array holds at most 100.\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(nodes.Count(), 100u);
    EXPECT_EQ(nodes.GetNode(1).x, 0.0);
}

// Numbers beyond 16 bits: every element stands under each of its edges in the
// edge map, and every edge has one element or two.
TEST(Refine, NodeAndElementNumbersBeyondSixteenBitsStayApart)
{
    CNodeArray nodes;
    AddScatteredNodes(nodes, 66000, 100.0, 254, 1.0);
    CTriangulator triangulator(nodes);
    triangulator.Triangulate(0);
    triangulator.BuildElementArray();
    const CElementArray& elements = *triangulator.Elements();
    // 66000 nodes give 2 × 66000 - B - 2 triangles for B nodes on the outline, so both kinds of
    // number pass 65535.
    ASSERT_GT(elements.Count(), 131000u);
    const CEdgeElementMap& map = triangulator.EdgeMap();
    for (unsigned e = 1; e <= elements.Count(); ++e) {
        const CMeshElement& element = elements.GetElement(e);
        for (auto [i, j] : {std::pair{element.node1, element.node2}, std::pair{element.node2, element.node3},
                            std::pair{element.node1, element.node3}}) {
            const EdgeElements* on = map.Lookup(MakeEdgeKey(i, j));
            ASSERT_NE(on, nullptr) << i << "-" << j;
            ASSERT_TRUE(on->first == e || on->second == e) << i << "-" << j << " of " << e;
        }
    }
    // Each triangle has three sides, and an edge counts once for each element on it. The equal sum
    // shows that the map holds no edge left over from triangles that are gone.
    std::size_t sides = 0;
    map.ForEach([&](EdgeKey, const EdgeElements& on) { sides += on.IsInterior() ? 2 : 1; });
    EXPECT_EQ(sides, 3 * std::size_t(elements.Count()));
}

// Quadrilateral a(1) b(2) c(3) f(4) split by the interior edge a-b; the degrees
// D = boundary state + neighbours in the quadrilateral (a, b: 3; c, f: 2).
struct SwapCase {
    const char* name;
    std::uint8_t markerA, markerB, markerC, markerF;
    std::uint8_t stateA, stateB, stateC, stateF;
    bool flips;
};

// Gives nodes 1 to 4 their boundary states, triangulates them and builds the
// element array and the edge map.
void BuildElements(CNodeArray& nodes, CTriangulator& triangulator, std::array<std::uint8_t, 4> states)
{
    // The states enter the neighbour counters, so they are set before the mesh is built.
    for (unsigned k = 1; k <= 4; ++k)
        nodes.GetNode(k).boundaryState = states[k - 1];
    triangulator.Triangulate(0);
    triangulator.BuildElementArray();
}

// The gain is D(a) + D(b) - D(c) - D(f). In the first case D is 4 + 3 = 7, 0 + 3 = 3, 1 + 2 = 3
// and 3 + 2 = 5, so the gain is 10 - 8 = 2. A gain of 3 flips the edge if a node opposite is free.
// A gain of 2 does so only with a fixed node of 7 on the edge and a fixed node of 5 opposite, and
// a gain of 1 does not.
TEST(SwapBestEdge, EvenGainFlipsOnlyUnderTheSevenAndFiveRule)
{
    const SwapCase cases[] = {
        {"gain 2, fixed a of 7, fixed f of 5", 10, 254, 254, 11, 4, 0, 1, 3, true},
        {"gain 2, no fixed node of 5 opposite", 10, 254, 254, 11, 4, 0, 2, 2, false},
        {"gain 2, the node of 7 is free", 254, 254, 254, 11, 4, 0, 1, 3, false},
        {"gain 3", 10, 254, 254, 11, 5, 0, 1, 3, true},
        {"gain 3, no free node opposite", 10, 254, 12, 11, 5, 0, 1, 3, false},
        {"gain 1", 10, 254, 254, 11, 3, 0, 1, 3, false},
    };
    for (const SwapCase& c : cases) {
        SCOPED_TRACE(c.name);
        CNodeArray nodes;
        // The distance a-b is 1 and c-f is 2, so the triangulation picks a-b as the diagonal.
        AddNodes(nodes, {{0, 0, c.markerA}, {1, 0, c.markerB}, {0.5, 1, c.markerC}, {0.5, -1, c.markerF}});
        CTriangulator triangulator(nodes);
        BuildElements(nodes, triangulator, {c.stateA, c.stateB, c.stateC, c.stateF});
        ASSERT_EQ(triangulator.Elements()->Count(), 2);
        const CEdgeElementMap& map = triangulator.EdgeMap();
        ASSERT_NE(map.Lookup(MakeEdgeKey(1, 2)), nullptr);

        // Starts as true to show that the call resets it when no swap was prevented by the shape.
        bool blocked = true;
        EXPECT_EQ(triangulator.SwapBestEdge(blocked), c.flips);
        EXPECT_FALSE(blocked);
        EXPECT_EQ(map.Lookup(MakeEdgeKey(1, 2)) == nullptr, c.flips);
        if (!c.flips)
            continue;
        // The flipped pair keeps its element numbers 1 and 2, so the array neither grows nor
        // moves.
        EXPECT_EQ(*map.Lookup(MakeEdgeKey(3, 4)), (EdgeElements{1, 2}));
        const CMeshElement& e1 = triangulator.Elements()->GetElement(1);
        const CMeshElement& e2 = triangulator.Elements()->GetElement(2);
        EXPECT_EQ((std::vector<unsigned>{e1.node1, e1.node2, e1.node3, e2.node1, e2.node2, e2.node3}),
                  (std::vector<unsigned>{1, 3, 4, 2, 3, 4}));
        // Each outer edge points at the triangle that now holds it.
        EXPECT_EQ(map.Lookup(MakeEdgeKey(2, 3))->first, 2u);
        EXPECT_EQ(map.Lookup(MakeEdgeKey(1, 4))->first, 1u);
        // The flip takes one neighbour from a, which had 3, and gives one to c, which had 2.
        EXPECT_EQ(triangulator.Neighbours()->Counter(1), c.stateA + 2);
        EXPECT_EQ(triangulator.Neighbours()->Counter(3), c.stateC + 3);
    }
}

// D is 7 + 3 = 10 for a, 3 for b, 1 + 3 = 4 for c and 3 + 3 = 6 for f, as c and f are already
// joined. The gain of 13 - 10 = 3 would flip a-b, but the new edge would run outside the
// quadrilateral. The call therefore returns false and reports the reason through blocked.
TEST(SwapBestEdge, ANonConvexQuadrilateralBlocksTheSwap)
{
    CNodeArray nodes;
    // b lies inside the triangle a c f, so the quadrilateral around a-b has its
    // reflex corner at b.
    AddNodes(nodes, {{0, 0, 10}, {1, 0, 254}, {0.9, 0.3, 254}, {2, -0.5, 11}});
    CTriangulator triangulator(nodes);
    BuildElements(nodes, triangulator, {7, 0, 1, 3});
    ASSERT_EQ(triangulator.Elements()->Count(), 3);
    EXPECT_FALSE(triangulator.IsConvexQuad(1, 2, 3, 4));
    bool blocked = false;
    EXPECT_FALSE(triangulator.SwapBestEdge(blocked));
    EXPECT_TRUE(blocked);
    // SwapEdges returns the blocked flag, not whether it swapped.
    EXPECT_TRUE(triangulator.SwapEdges());
}

}  // namespace
}  // namespace q7rova

namespace q7rova {
namespace {

// SwapEdges re-rates only the edges around each swap; it must swap exactly as
// SwapBestEdge called until it fails does.
TEST(SwapEdges, SwapsAsRepeatedBestEdgeSearchesDo)
{
    // Takes the mesh up to the point where swapping starts. The triangulator works on the caller's
    // node array, which therefore has to outlive it; below, each array is declared before its
    // triangulator.
    auto prepare = [](CNodeArray& nodes) {
        AddSquare(nodes, 0.04);
        AddScatteredNodes(nodes, 30, 1.0, 254, 0.04);
        auto triangulator = std::make_unique<CTriangulator>(nodes);
        triangulator->Triangulate(100);
        // Inserts one node per call until none is wanted.
        while (triangulator->InsertRefinementNode()) {
        }
        triangulator->BuildElementArray();
        return triangulator;
    };
    CNodeArray fastNodes;
    const std::unique_ptr<CTriangulator> fast = prepare(fastNodes);
    CNodeArray scanNodes;
    const std::unique_ptr<CTriangulator> scan = prepare(scanNodes);
    // Taken before any swap, to prove below that the swaps changed the mesh.
    const auto before = Records(*scan->Elements());

    const bool fastBlocked = fast->SwapEdges();
    bool scanBlocked = false;
    int swaps = 0;
    // The flag keeps the value of the last call, the one that found nothing to swap, and that is
    // what SwapEdges must return.
    while (scan->SwapBestEdge(scanBlocked))
        ++swaps;
    // With only a few swaps a wrong update of the edges around a swap might go unnoticed.
    EXPECT_GT(swaps, 20);
    EXPECT_EQ(fastBlocked, scanBlocked);
    EXPECT_NE(Records(*scan->Elements()), before);
    EXPECT_EQ(Records(*fast->Elements()), Records(*scan->Elements()));

    // Lists the edges in walk order, so the two maps must agree in the order of their chains as
    // well as in content.
    auto walk = [](const CTriangulator& triangulator) {
        std::vector<std::pair<EdgeKey, EdgeElements>> entries;
        triangulator.EdgeMap().ForEach([&](EdgeKey key, const EdgeElements& on) { entries.emplace_back(key, on); });
        return entries;
    };
    EXPECT_EQ(walk(*fast), walk(*scan));
    for (unsigned k = 1; k <= fastNodes.Count(); ++k) {
        // The order within each neighbour list has to match too.
        EXPECT_EQ(fast->Neighbours()->Neighbours(k), scan->Neighbours()->Neighbours(k)) << k;
        EXPECT_EQ(fast->Neighbours()->Counter(k), scan->Neighbours()->Counter(k)) << k;
    }
}

}  // namespace
}  // namespace q7rova
