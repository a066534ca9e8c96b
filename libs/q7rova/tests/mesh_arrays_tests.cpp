/*
 * Pins down the containers under the mesh: node and element arrays, the neighbour table and the
 * hash map and set keyed by edges. Nodes and elements are numbered from 1, and a number out of
 * range leads to record 1 instead of failing. Several tests check order as well as content,
 * because the walk over the edges and the neighbour lists must come out the same from run to run.
 * Others use numbers beyond 65535 to show that nothing is cut to 16 bits.
 */
#include "libs/q7rova/edge_hash_map.h"
#include "libs/q7rova/element_array.h"
#include "libs/q7rova/geo_circle.h"
#include "libs/q7rova/geo_rect.h"
#include "libs/q7rova/node_array.h"
#include "libs/q7rova/node_neighbours.h"

#include "mesh_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace q7rova {
namespace {

using testing_fixtures::AddNodes;

// With two nodes stored, 0, 3 and 65535 are all out of range. The addresses are compared, so the
// result must be node 1 itself and not a copy of it.
TEST(NodeArray, OutOfRangeNumbersGiveNodeOne)
{
    CNodeArray nodes;
    AddNodes(nodes, {{1, 2, 7}, {3, 4, 8}});
    for (unsigned number : {0u, 3u, 65535u})
        EXPECT_EQ(&nodes.GetNode(number), &nodes.GetNode(1)) << number;
    EXPECT_EQ(nodes.GetNode(2).x, 3.0);
    EXPECT_EQ(nodes.GetNode(2).boundaryState, kStateNotCounted);
}

// Find gives 0 when no node is near, which is free for this as numbers start at 1. FindOrAppend
// appends instead, and its new node has no marker, state or spacing of its own yet.
TEST(NodeArray, FindsNodesWithinTheTolerance)
{
    CNodeArray nodes;
    AddNodes(nodes, {{1, 2, 7}, {3, 4, 8}});
    EXPECT_EQ(nodes.FindOrAppend(CGeoPoint(3 + 1e-12, 4)), 2);
    EXPECT_EQ(nodes.Count(), 2);
    EXPECT_EQ(nodes.Find(1, 2 - 1e-12), 1);
    EXPECT_EQ(nodes.Find(5, 5), 0);

    EXPECT_EQ(nodes.FindOrAppend(CGeoPoint(5, 6)), 3);
    const CMeshNode& added = nodes.GetNode(3);
    EXPECT_EQ(added.marker, kMarkerUnassigned);
    EXPECT_EQ(added.boundaryState, kStateNotCounted);
    EXPECT_EQ(added.spacing, kNoSpacing);
}

// A full array drops the node and returns 1, the same number as a match with node 1. Callers that
// need to know must check the count or the capacity themselves.
TEST(NodeArray, StopsAtItsCapacityAndShrinksToEmpty)
{
    CNodeArray nodes(5);
    for (unsigned i = 1; i <= 5; ++i)
        ASSERT_EQ(nodes.Append(CMeshNode(i, 0, 1, 5)), i);
    EXPECT_EQ(nodes.Append(CMeshNode(-1, -1, 1, 5)), 1);
    EXPECT_EQ(nodes.Count(), 5);
    EXPECT_EQ(nodes.GetNode(1).x, 1.0);
    EXPECT_EQ(nodes.FindOrAppend(CGeoPoint(-7, -7)), 1);

    // A count above the capacity of 5 has no effect here.
    nodes.SetCount(7);
    EXPECT_EQ(nodes.Count(), 5);
    nodes.SetCount(3);
    EXPECT_EQ(nodes.GetNode(2).x, 2.0);
    nodes.SetCount(5);  // the records beyond a lowered count stay
    EXPECT_EQ(nodes.GetNode(5).x, 5.0);
    // Dropping more nodes than there are ends at 0; an unsigned 5 - 6 would wrap to a huge count.
    nodes.DropLast(6);
    EXPECT_EQ(nodes.Count(), 0);
}

// Cut to 16 bits, 65537 would become 1 and give the x of node 1.
TEST(NodeArray, GrowsBeyondSixteenBitNumbers)
{
    CNodeArray nodes;
    for (unsigned i = 1; i <= 70000; ++i)
        ASSERT_EQ(nodes.Append(CMeshNode(i, 0, 1, 5)), i);
    EXPECT_EQ(nodes.GetNode(65537).x, 65537.0);
    EXPECT_EQ(nodes.Find(70000, 0), 70000u);
}

// Each row lists the results for the states in from, in the same order. Single advances run 255,
// 1, 2, 3, 6 and stay at 6, while 0 stays 0. AdvanceBoundaryStateTwice is not the same as two
// single advances: 3 stays 3, where two singles give 6. EnsureBoundaryState changes 255 only.
TEST(MeshNode, BoundaryStateTransitions)
{
    enum Operation { Advance, AdvanceCorner, AdvanceTwice, Ensure };
    const std::uint8_t from[] = {255, 1, 2, 3, 6, 0};
    const struct { Operation operation; std::uint8_t to[6]; } table[] = {
        {Advance, {1, 2, 3, 6, 6, 0}},
        {AdvanceCorner, {3, 3, 3, 3, 3, 3}},
        {AdvanceTwice, {2, 3, 6, 3, 6, 0}},
        {Ensure, {2, 1, 2, 3, 6, 0}},
    };
    for (const auto& row : table) {
        for (int i = 0; i < 6; ++i) {
            CMeshNode node(0, 0, 1, 9);
            node.boundaryState = from[i];
            switch (row.operation) {
            case Advance: node.AdvanceBoundaryState(false); break;
            case AdvanceCorner: node.AdvanceBoundaryState(true); break;
            case AdvanceTwice: node.AdvanceBoundaryStateTwice(); break;
            case Ensure: node.EnsureBoundaryState(); break;
            }
            EXPECT_EQ(node.boundaryState, row.to[i]) << "operation " << row.operation << " from " << int(from[i]);
            EXPECT_EQ(node.marker, 9);
        }
    }
}

// Nodes 3, 5 and 7 form a right triangle with legs 2 and 4, so the circumcentre is the middle of
// the hypotenuse, (1,2), with 1² + 2² = 5 as squared radius. The nodes at (9,9) are fillers that
// would spoil these values if a number were mixed up. The last argument of Init sets
// refinementDone.
TEST(MeshElement, InitSortsTheNodesAndFindsTheCircumcircle)
{
    CNodeArray nodes;
    AddNodes(nodes, {{9, 9, 1}, {9, 9, 1}, {0, 0, 1}, {9, 9, 1}, {0, 4, 1}, {9, 9, 1}, {2, 0, 1}});
    CMeshElement element;
    element.refinementDone = 1;
    element.Init(nodes, 7, 3, 5, 0);
    EXPECT_EQ(element.node1, 3);
    EXPECT_EQ(element.node2, 5);
    EXPECT_EQ(element.node3, 7);
    EXPECT_DOUBLE_EQ(element.circumcentre.x, 1.0);
    EXPECT_DOUBLE_EQ(element.circumcentre.y, 2.0);
    EXPECT_DOUBLE_EQ(element.squaredCircumradius, 5.0);
    EXPECT_EQ(element.refinementDone, 0);
    EXPECT_DOUBLE_EQ(element.Area(nodes), 4.0);
    EXPECT_EQ(element.ThirdNode(3, 7), 5);
    EXPECT_EQ(element.ThirdNode(5, 3), 7);

    EXPECT_TRUE(element.LiesOnRectBoundary(nodes, CGeoRect(0, 0, 2, 4)));
    // With the height cut to 3, node 5 at (0,4) is off the boundary, and one such node is enough
    // for false.
    EXPECT_FALSE(element.LiesOnRectBoundary(nodes, CGeoRect(0, 0, 2, 3)));
    EXPECT_TRUE(element.LiesOnCircle(nodes, CGeoCircle(1, 2, std::sqrt(5.0))));
}

// The bisectors x = 0.5 and x = 1.5 never meet. Init reports this and returns with a fixed centre,
// without throwing.
TEST(MeshElement, CollinearNodesReportParallelBisectors)
{
    CNodeArray nodes;
    AddNodes(nodes, {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}});
    CMeshElement element;
    testing::internal::CaptureStderr();
    element.Init(nodes, 1, 2, 3, 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("parallel lines"), std::string::npos);
    EXPECT_EQ(element.circumcentre.x, 1.5);
    EXPECT_EQ(element.circumcentre.y, 1.5);
}

TEST(ElementArray, OutOfRangeNumbersGiveElementOne)
{
    CElementArray elements(2);
    elements.GetElement(1).node1 = 11;
    EXPECT_EQ(elements.GetElement(0).node1, 11);
    EXPECT_EQ(elements.GetElement(3).node1, 11);
    // Even an array of no elements has a zeroed record to return as element 1.
    CElementArray empty(0);
    EXPECT_EQ(empty.GetElement(1).node1, 0);
}

// The counter starts at the 3 set here and rises only for a new neighbour: 4, 1 and 3 make it 6,
// and the repeated 4 adds nothing. Removing a neighbour lowers it by one and keeps the order of
// the rest.
TEST(NodeNeighbours, CountsNeighboursOnceAndKeepsTheirOrder)
{
    CNodeNeighbours table(4);
    table.SetCounter(2, 3);
    table.AddNeighbour(2, 4);
    table.AddNeighbour(2, 1);
    table.AddNeighbour(2, 4);
    table.AddNeighbour(2, 3);
    EXPECT_EQ(table.Counter(2), 6);
    EXPECT_EQ(table.Neighbours(2), (std::vector<NodeNumber>{4, 1, 3}));
    table.RemoveNeighbour(2, 1);
    EXPECT_EQ(table.Neighbours(2), (std::vector<NodeNumber>{4, 3}));
    EXPECT_EQ(table.Counter(2), 5);
    table.AddNeighbour(9, 2);  // outside the table: node 1
    EXPECT_EQ(table.Neighbours(1), (std::vector<NodeNumber>{2}));
}

// New edges go to the front of their chain, so (1,3) comes before (2,3) in bucket 14. The packed
// values coincide as 70001 × 65536 + 1 = 70000 × 65536 + 65537, so equality has to be judged on
// both node numbers and not on the packed value.
TEST(EdgeHashMap, WalksBucketsFromZeroAndEachChainFromItsFront)
{
    // Edges and their buckets (((larger × 65536 + smaller) >> 4) mod 17): (1,2) 15,
    // (2,3) 14, (1,3) 14, (3,4) 13, (10,11) 6, (200,300) 1, (4,5) 12, (1,5) 12, and
    // two edges beyond 16-bit numbers whose packed values coincide, both 5.
    const std::pair<unsigned, unsigned> inserted[] = {{1, 2},   {2, 3},     {1, 3}, {3, 4},    {10, 11},
                                                      {200, 300}, {4, 5}, {1, 5}, {1, 70001}, {65537, 70000}};
    CEdgeElementMap map;
    ElementNumber value = 0;
    // The nodes are passed larger first; the key is the same either way.
    for (const auto& [i, j] : inserted)
        map.SetAt(MakeEdgeKey(j, i), EdgeElements{++value, 0});
    map.SetAt(MakeEdgeKey(2, 3), EdgeElements{99, 0});  // overwritten in place

    auto walk = [&map] {
        std::vector<std::pair<unsigned, unsigned>> order;
        map.ForEach([&](EdgeKey key, const EdgeElements&) { order.emplace_back(EdgeLowNode(key), EdgeHighNode(key)); });
        return order;
    };
    using Order = std::vector<std::pair<unsigned, unsigned>>;
    EXPECT_EQ(walk(), (Order{{200, 300}, {65537, 70000}, {1, 70001}, {10, 11}, {1, 5}, {4, 5}, {3, 4}, {1, 3}, {2, 3},
                             {1, 2}}));
    EXPECT_EQ(map.Lookup(MakeEdgeKey(3, 2))->first, 99u);
    EXPECT_EQ(map.Lookup(MakeEdgeKey(70001, 1))->first, 9u);
    EXPECT_EQ(map.Lookup(MakeEdgeKey(70000, 65537))->first, 10u);

    // Toggle adds an absent edge and removes a present one. Ten edges less (4,5) leave nine, as
    // (1,3) is removed and added again.
    CCavityEdgeSet set;
    for (const auto& [i, j] : inserted)
        set.Toggle(MakeEdgeKey(i, j));
    set.Toggle(MakeEdgeKey(1, 3));  // removed in place
    set.Toggle(MakeEdgeKey(4, 5));
    set.Toggle(MakeEdgeKey(1, 3));  // back at the front of its chain
    Order setOrder;
    set.ForEach([&](EdgeKey key, NoValue) { setOrder.emplace_back(EdgeLowNode(key), EdgeHighNode(key)); });
    EXPECT_EQ(setOrder,
              (Order{{200, 300}, {65537, 70000}, {1, 70001}, {10, 11}, {1, 5}, {3, 4}, {1, 3}, {2, 3}, {1, 2}}));
    EXPECT_EQ(set.GetCount(), 9u);
}

}  // namespace
}  // namespace q7rova
