/*
 * Turns the finished triangle list into a numbered element array and improves that mesh. Nodes are
 * inserted first, until no triangle asks for another; the triangles are then copied out, and from
 * there on the work is done on the element array, the edge map and the neighbour lists. A swap
 * must update all three together, since the next rating reads them all. Smoothing changes node
 * positions only, which can alter whether a quadrilateral is convex but never a degree.
 */
#include "libs/q7rova/triangulator.h"

#include "libs/q7rova/geo_line.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace q7rova {

// A triangulation has fewer than two triangles per node, so element numbers
// cannot run out before node numbers do.
static_assert(std::uint64_t(CNodeArray::kCapacity) * 2 < std::numeric_limits<ElementNumber>::max());

// The array is moved out on return, so Elements() gives null afterwards; swapping reads the array
// and therefore has to happen before that.
std::unique_ptr<CElementArray> CTriangulator::Refine(bool skipRefinement, int passes)
{
    if (!skipRefinement) {
        while (InsertRefinementNode()) {
        }
    }
    BuildElementArray();
    if (skipRefinement) {
        // Without refinement the connections stay as they were triangulated and exactly `passes`
        // smoothings run, none for 0.
        for (int pass = 0; pass < passes; ++pass)
            Smooth();
        return std::move(elements_);
    }
    const bool blocked = SwapEdges();
    Smooth();
    // Smoothing has moved nodes, so a quadrilateral that refused its swap for not being convex may
    // accept it now.
    if (blocked)
        SwapEdges();
    // Counts from 1 because one smoothing has already run: passes 3 adds two more, while 0 and 1
    // add none.
    for (int pass = 1; pass < passes; ++pass)
        Smooth();
    return std::move(elements_);
}

// Inserts at most one node per call. The insertion changes the triangle list being walked, so the
// position is not used again and the next call starts a new search; false ends the loop in Refine.
bool CTriangulator::InsertRefinementNode()
{
    for (auto position = triangles_.FirstNotRefined(); position != triangles_.end(); ++position) {
        std::optional<CMeshNode> node = position->element.RefinementPoint(nodes_);
        if (!node)
            continue;
        // BuildElementArray takes this value as the start of the node's degree counter, so an
        // inserted node starts from zero.
        node->boundaryState = 0;
        InsertNode(AppendNode(*node));
        return true;
    }
    return false;
}

void CTriangulator::BuildElementArray()
{
    if (elementArrayBuilt_)
        return;
    // Elements are numbered from 1, which leaves 0 free to mean "no second element" in the edge
    // map.
    elements_ = std::make_unique<CElementArray>(ElementNumber(triangles_.GetCount()));
    unsigned number = 0;
    for (auto& slot : triangles_)
        elements_->GetElement(++number) = slot.element;
    triangles_.RemoveAll();

    // Sized by the node count at this moment, so every node must have been appended before.
    neighbours_ = std::make_unique<CNodeNeighbours>(nodes_.Count());
    for (unsigned node = 1; node <= nodes_.Count(); ++node)
        neighbours_->SetCounter(node, nodes_.GetNode(node).boundaryState);
    for (unsigned e = 1; e <= elements_->Count(); ++e) {
        const CMeshElement& element = elements_->GetElement(e);
        RegisterEdge(element.node1, element.node2, ElementNumber(e));
        RegisterEdge(element.node2, element.node3, ElementNumber(e));
        RegisterEdge(element.node1, element.node3, ElementNumber(e));
    }
    elementArrayBuilt_ = true;
}

// An edge is met once for each triangle that has it. The first meeting creates the entry and links
// the two nodes; the second only fills the other slot, so no neighbour is added twice. With
// triangle 1 on nodes 1 2 3 and triangle 2 on nodes 2 3 4, edge 2-3 ends as {1, 2} and edge 1-2
// stays {1, 0}.
void CTriangulator::RegisterEdge(NodeNumber i, NodeNumber j, ElementNumber element)
{
    const EdgeKey key = MakeEdgeKey(i, j);
    if (EdgeElements* elements = edgeMap_.Lookup(key)) {
        elements->second = element;
        return;
    }
    edgeMap_.SetAt(key, EdgeElements{element, 0});
    neighbours_->AddNeighbour(i, j);
    neighbours_->AddNeighbour(j, i);
}

// Each swap re-rates only the edges around it instead of scanning the whole
// map again; the swaps are those that repeated SwapBestEdge calls make.
bool CTriangulator::SwapEdges()
{
    CSwapQueue queue;
    edgeMap_.ForEach([&](EdgeKey key, const EdgeElements& elements) {
        // SwapBestEdge keeps the first of several equal gains in map order; the order is passed
        // along so that the queue can settle ties the same way.
        queue.Set(key, edgeMap_.MapOrder(key), RateEdge(key, elements));
    });
    std::vector<EdgeKey> around;
    EdgeKey key = 0;
    while (queue.Best(key)) {
        // A copy rather than a pointer into the map, because FlipEdge removes this very entry.
        const EdgeElements elements = *edgeMap_.Lookup(key);
        const EdgeRating rating = RateEdge(key, elements);
        FlipEdge(key, elements, rating.c, rating.f);
        queue.Remove(key);
        // A flip changes the degrees of these four corners and of no other node, so ratings
        // further away still hold.
        EdgesAround({NodeNumber(EdgeLowNode(key)), NodeNumber(EdgeHighNode(key)), rating.c, rating.f}, around);
        for (const EdgeKey edge : around) {
            if (const EdgeElements* edgeElements = edgeMap_.Lookup(edge))
                queue.Set(edge, edgeMap_.MapOrder(edge), RateEdge(edge, *edgeElements));
            else
                queue.Remove(edge);
        }
    }
    return queue.AnyNonConvex();
}

bool CTriangulator::SwapBestEdge(bool& blocked)
{
    blocked = false;
    // Starting at 1 lets a gain of 2 win; if it is still 1 after the scan, no edge was eligible.
    int best = 1;
    EdgeKey chosen = 0;
    EdgeElements chosenElements;
    EdgeRating chosenRating;
    edgeMap_.ForEach([&](EdgeKey key, const EdgeElements& elements) {
        const EdgeRating rating = RateEdge(key, elements);
        // RateEdge can leave a gain of 2 in a rating it turns down, so the kind is tested as well
        // as the gain.
        if (rating.kind == EdgeRating::Skip || rating.gain <= best)
            return;
        if (rating.kind == EdgeRating::NonConvex) {
            blocked = true;
            return;
        }
        chosen = key;
        chosenElements = elements;
        chosenRating = rating;
        best = rating.gain;
        blocked = false;
    });
    if (best == 1)
        return false;
    FlipEdge(chosen, chosenElements, chosenRating.c, chosenRating.f);
    return true;
}

// A swap takes one neighbour from a and b and gives one to c and f. With degrees 7 7 5 5 the gain
// is 14 - 10 = 4 and all four become 6. The sum of the squared degrees changes by 4 - 2 * gain, so
// it falls for a gain of 3 or more and stays equal for 2.
EdgeRating CTriangulator::RateEdge(EdgeKey key, const EdgeElements& elements) const
{
    EdgeRating rating;
    if (!elements.IsInterior())
        return rating;
    const NodeNumber a = NodeNumber(EdgeLowNode(key));
    const NodeNumber b = NodeNumber(EdgeHighNode(key));
    const NodeNumber c = elements_->GetElement(elements.first).ThirdNode(a, b);
    const NodeNumber f = elements_->GetElement(elements.second).ThirdNode(a, b);
    auto isFree = [this](NodeNumber node) { return Marker(node) == kMarkerFree; };
    // The new edge would join two nodes that are both not free.
    if (!isFree(c) && !isFree(f))
        return rating;
    const int gain = int(Degree(a)) + int(Degree(b)) - int(Degree(c)) - int(Degree(f));
    if (gain < 2)
        return rating;
    // Filled in before the convexity test so that a refused edge still carries its gain for
    // comparison.
    rating.gain = gain;
    rating.c = c;
    rating.f = f;
    if (!IsConvexQuad(a, b, c, f)) {
        rating.kind = EdgeRating::NonConvex;
        return rating;
    }
    // After an even swap the reverse swap would have gain 2 as well, so without a further
    // condition the edge could flip back and forth. Example: fixed a with 7, free b with 6, fixed
    // c with 5 and free f with 6 become 6, 5, 6 and 7; the reverse then finds no fixed node with
    // seven and is refused.
    if (gain == 2) {
        // An even swap only moves a seventh edge away from a fixed node onto a
        // fixed node with five.
        const bool sevenAtEnd = (!isFree(a) && Degree(a) == 7 && (isFree(b) || Degree(b) > 6)) ||
                                (!isFree(b) && Degree(b) == 7 && (isFree(a) || Degree(a) > 6));
        const bool fiveOpposite = (!isFree(c) && Degree(c) == 5) || (!isFree(f) && Degree(f) == 5);
        if (!sevenAtEnd || !fiveOpposite)
            return rating;
    }
    rating.kind = EdgeRating::Eligible;
    return rating;
}

// Element e1 changes from a b c to a c f, and e2 from a b f to b c f. Edges a-c and b-f keep their
// element; b-c passes from e1 to e2 and a-f from e2 to e1, which is why just those two are
// replaced in the map.
void CTriangulator::FlipEdge(EdgeKey key, const EdgeElements& elements, NodeNumber c, NodeNumber f)
{
    const NodeNumber a = NodeNumber(EdgeLowNode(key));
    const NodeNumber b = NodeNumber(EdgeHighNode(key));
    const ElementNumber e1 = elements.first;
    const ElementNumber e2 = elements.second;
    elements_->GetElement(e1).Init(nodes_, a, c, f, 0);
    elements_->GetElement(e2).Init(nodes_, b, c, f, 0);
    edgeMap_.RemoveKey(key);
    edgeMap_.SetAt(MakeEdgeKey(c, f), EdgeElements{e1, e2});
    ReplaceEdgeElement(b, c, e1, e2);
    ReplaceEdgeElement(a, f, e2, e1);
    neighbours_->RemoveNeighbour(a, b);
    neighbours_->RemoveNeighbour(b, a);
    neighbours_->AddNeighbour(c, f);
    neighbours_->AddNeighbour(f, c);
}

// The edges at each node and the edges opposite it in its triangles: their
// degrees and opposite nodes are all a rating reads.
void CTriangulator::EdgesAround(std::initializer_list<NodeNumber> nodes, std::vector<EdgeKey>& edges) const
{
    edges.clear();
    for (const NodeNumber n : nodes) {
        const std::vector<NodeNumber>& ring = neighbours_->Neighbours(n);
        for (const NodeNumber m : ring) {
            edges.push_back(MakeEdgeKey(n, m));
            for (const NodeNumber m2 : neighbours_->Neighbours(m)) {
                // A node adjacent to both n and m closes a triangle with them, so m-m2 is the edge
                // opposite n.
                if (m2 != n && std::find(ring.begin(), ring.end(), m2) != ring.end())
                    edges.push_back(MakeEdgeKey(m, m2));
            }
        }
    }
    // The same edge is reached from several nodes; duplicates go so that it is rated once.
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
}

// The elements put c and f on either side of a-b, so the quadrilateral is convex when line c-f
// crosses a-b strictly between its ends.
bool CTriangulator::IsConvexQuad(NodeNumber a, NodeNumber b, NodeNumber c, NodeNumber f) const
{
    const CGeoPoint pa = nodes_.GetNode(a).Position();
    const CGeoPoint pb = nodes_.GetNode(b).Position();
    const CGeoPoint crossing = CGeoLine(pa, pb).Intersect(CGeoLine(nodes_.GetNode(c).Position(), nodes_.GetNode(f).Position()));
    double lo = std::min(pa.x, pb.x);
    double hi = std::max(pa.x, pb.x);
    double v = crossing.x;
    // Compares along the axis on which a-b is longer; on the other one its ends may nearly
    // coincide and decide nothing.
    if (std::max(pa.y, pb.y) - std::min(pa.y, pb.y) >= hi - lo) {
        lo = std::min(pa.y, pb.y);
        hi = std::max(pa.y, pb.y);
        v = crossing.y;
    }
    // The margin also refuses swaps that would give almost flat triangles: for a-b from 0 to 10
    // the crossing must lie between 0.00001 and 9.99999.
    const double gap = (hi - lo) / 1000000.0;
    return lo < v - gap && hi > v + gap;
}

// Keeps the slot order of the entry; an edge or element that is not found changes nothing.
void CTriangulator::ReplaceEdgeElement(NodeNumber i, NodeNumber j, ElementNumber oldElement, ElementNumber newElement)
{
    EdgeElements* elements = edgeMap_.Lookup(MakeEdgeKey(i, j));
    if (!elements)
        return;
    if (elements->first == oldElement)
        elements->first = newElement;
    else if (elements->second == oldElement)
        elements->second = newElement;
}

void CTriangulator::Smooth()
{
    if (!neighbours_)
        return;
    // Nodes appended after the neighbour lists were built have no list and are left out.
    const unsigned last = std::min<unsigned>(nodes_.Count(), neighbours_->NodeCount());
    for (unsigned node = 1; node <= last; ++node) {
        CMeshNode& moved = nodes_.GetNode(node);
        if (moved.marker != kMarkerFree)
            continue;
        const std::vector<NodeNumber>& around = neighbours_->Neighbours(node);
        if (around.empty())
            continue;
        double sumX = 0.0;
        double sumY = 0.0;
        for (const NodeNumber neighbour : around) {
            sumX += nodes_.GetNode(neighbour).x;
            sumY += nodes_.GetNode(neighbour).y;
        }
        // Written in place, so later nodes in the same pass already see this new position and the
        // result depends on node order. Neighbours at (0,0), (4,0), (4,4) and (0,4) put the node
        // at (2,2).
        moved.x = sumX / double(around.size());
        moved.y = sumY / double(around.size());
    }
}

}  // namespace q7rova
