/*
 * Places nodes round a circle and keeps them as entries, each with a range of consecutive inner
 * nodes up to the next entry. Fixed points go in first, sorted by angle, and Divide or
 * CopyDistribution then fills the arcs between them. The other methods walk the entries in ring
 * order to mark, renumber, copy or measure the nodes. Some of them look nodes up by the numbers in
 * the entries, others by consecutive positions in an array, so the caller must pass an array that
 * suits the method.
 */
#include "libs/q7rova/node_ring.h"

#include "libs/q7rova/boundary_segment.h"
#include "libs/q7rova/node_array.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace q7rova {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The angle swept from a to b around the centre, a whole turn when b is not past a.
double ArcAngle(double a, double b)
{
    // From 350 to 10 degrees this gives 20; equal angles give a whole turn, which a ring with a
    // single entry relies on.
    return b > a ? b - a : b + kTwoPi - a;
}
}  // namespace

template <class F>
void CNodeRing::ForEachNode(F&& f) const
{
    for (const auto& entry : entries_) {
        f(entry->node);
        if (entry->firstInner != 0) {
            for (unsigned n = entry->firstInner; n <= entry->lastInner; ++n)
                f(NodeNumber(n));
        }
    }
}

template <class F>
void CNodeRing::ForEachArc(const CNodeArray& nodes, unsigned start, F&& f) const
{
    unsigned position = start;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        const CRingEntry& entry = **it;
        // Positions are counted, not read from the entries: with 2 and 3 inner nodes and start 1,
        // the arcs run from 1 to 4 and from 4 back to 1.
        const unsigned next = std::next(it) == entries_.end() ? start : position + entry.InnerCount() + 1;
        const double from = DirectionAngle(centre, nodes.GetNode(position).Position());
        const double to = DirectionAngle(centre, nodes.GetNode(next).Position());
        f(entry, ArcAngle(from, to));
        position = next;
    }
}

NodeNumber CNodeRing::NextEntryNode(CPointerList<CRingEntry>::ConstPosition it) const
{
    return std::next(it) == entries_.end() ? entries_.GetHead().node : (*std::next(it))->node;
}

int CNodeRing::NodeCount() const
{
    int count = 0;
    for (const auto& entry : entries_)
        count += 1 + entry->InnerCount();
    return count;
}

NodeNumber CNodeRing::MaxNodeNumber() const
{
    NodeNumber largest = 0;
    // Inner numbers ascend, so lastInner is the largest of its range, and the 0 of an entry
    // without inner nodes never wins.
    for (const auto& entry : entries_)
        largest = std::max({largest, entry->node, entry->lastInner});
    return largest;
}

int CNodeRing::LayerCount(double spacing) const
{
    if (radius == 0.0)
        return 0;
    // A spacing of 0 (or one far below the radius) would ask for ever more
    // nodes: at most 60,000 go round.
    constexpr double kMostLayers = 10000;
    // Rounds to the nearest whole number, but to no less than 1: radius 10 and spacing 3 give
    // 3.83, so 3 layers.
    const double layers = radius / spacing + 0.5;
    return std::max(1, static_cast<int>(layers < kMostLayers ? layers : kMostLayers));
}

// Adds a fixed point as an entry of its own unless its node is already one. This belongs before
// Divide: a later entry would split an arc whose inner range stays with the entry before it.
void CNodeRing::AddNodeAt(const CGeoPoint& point, CNodeArray& nodes)
{
    const NodeNumber node = nodes.FindOrAppend(point);
    for (const auto& entry : entries_) {
        if (entry->node == node)
            return;
    }
    const double angle = DirectionAngle(centre, nodes.GetNode(node).Position());
    auto it = entries_.begin();
    while (it != entries_.end() && DirectionAngle(centre, nodes.GetNode((*it)->node).Position()) <= angle)
        ++it;
    entries_.InsertBefore(it, CRingEntry{node, 0, 0});
}

void CNodeRing::SetSpacing(CNodeArray& nodes, double spacing)
{
    // An empty ring first gets one node straight above the centre, so that there is a node to
    // carry the spacing.
    if (entries_.IsEmpty())
        entries_.AddTail(CRingEntry{nodes.FindOrAppend(centre + CGeoPoint(0.0, radius)), 0, 0});
    for (const auto& entry : entries_) {
        CMeshNode& node = nodes.GetNode(entry->node);
        // The spacing can only fall, so a finer demand from elsewhere survives; a new node starts
        // at kNoSpacing and takes any value.
        node.spacing = std::min(node.spacing, spacing);
    }
}

void CNodeRing::Divide(CNodeArray& nodes, double spacing, double startAngle)
{
    if (entries_.IsEmpty()) {
        entries_.AddTail(CRingEntry{nodes.FindOrAppend(PointAt(startAngle)), 0, 0});
        divided_ = true;
    }
    if (radius == 0.0)
        return;
    // A sixth of a turn is split into as many steps as there are layers, so 3 layers give 20
    // degrees and 18 nodes round the whole circle.
    const double step = std::numbers::pi / (3.0 * LayerCount(spacing));
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        CRingEntry& entry = **it;
        const NodeNumber next = NextEntryNode(it);
        const double from = DirectionAngle(centre, nodes.GetNode(entry.node).Position());
        double to = DirectionAngle(centre, nodes.GetNode(next).Position());
        if (!(to > from))
            to += kTwoPi;
        const double delta = to - from;
        // Rounds to whole parts and then spreads them evenly: 90 degrees at a step of 20 gives
        // 5.0001, so 5 parts of 18 degrees and 4 inner nodes. An arc of one part keeps its zero
        // range.
        const int m = static_cast<int>(delta / step + 0.5001);
        for (int i = 1; i < m; ++i) {
            // Append rather than FindOrAppend, because the range from firstInner to lastInner
            // needs consecutive new numbers.
            const NodeNumber added = nodes.Append(CMeshNode(PointAt(from + i * delta / m), spacing, kMarkerUnassigned));
            if (i == 1)
                entry.firstInner = added;
            entry.lastInner = added;
        }
    }
    divided_ = true;
}

// Projects the other ring's nodes along rays from its centre onto this circle, keeping its split
// into entries and inner nodes. This ring should have no entries yet, as new ones are added at the
// tail.
void CNodeRing::CopyDistribution(const CNodeRing& other, CNodeArray& nodes)
{
    if (radius == 0.0) {
        entries_.AddTail(CRingEntry{nodes.FindOrAppend(centre), 0, 0});
        divided_ = true;
        return;
    }
    unsigned position = 1;
    // Each call moves on one position, so the calls below must follow the other ring's order
    // exactly.
    auto project = [&]() {
        const double angle = DirectionAngle(other.centre, nodes.GetNode(position++).Position());
        return nodes.FindOrAppend(PointAt(angle));
    };
    for (const auto& source : other.entries_) {
        CRingEntry& entry = entries_.AddTail(CRingEntry{project(), 0, 0});
        const int inner = source->InnerCount();
        for (int i = 0; i < inner; ++i) {
            const NodeNumber node = project();
            if (i == 0)
                entry.firstInner = node;
            entry.lastInner = node;
        }
    }
    divided_ = true;
}

void CNodeRing::CopyNodesTo(const CNodeArray& source, CNodeArray& target) const
{
    unsigned position = target.Count();
    // The count is raised first, because GetNode would send any position beyond it to node 1.
    target.SetCount(position + NodeCount());
    ForEachNode([&](NodeNumber node) { target.GetNode(++position) = source.GetNode(node); });
}

void CNodeRing::ListNodes(std::vector<NodeNumber>& list) const
{
    if (list.empty())
        list.push_back(0);
    ForEachNode([&list](NodeNumber node) { list.push_back(node); });
}

void CNodeRing::Renumber(NodeNumber start)
{
    unsigned number = start;
    for (const auto& entry : entries_) {
        // The inner count has to be read before the range is overwritten. From start 10, an entry
        // with three inner nodes becomes 10 and 11 to 13, and the next entry gets 14.
        const int inner = entry->InnerCount();
        entry->node = NodeNumber(number++);
        if (inner > 0) {
            entry->firstInner = NodeNumber(number);
            number += inner;
            entry->lastInner = NodeNumber(number - 1);
        }
    }
}

void CNodeRing::Shift(int k)
{
    if (k == 0)
        return;
    for (const auto& entry : entries_) {
        entry->node = NodeNumber(entry->node + k);
        // A range of zeros means no inner nodes and must stay zero, or the shift would make it
        // look like a real one.
        if (entry->InnerCount() > 0) {
            entry->firstInner = NodeNumber(entry->firstInner + k);
            entry->lastInner = NodeNumber(entry->lastInner + k);
        }
    }
}

int CNodeRing::MarkNodes(CNodeArray& nodes, std::uint8_t marker) const
{
    int count = 0;
    // Every entry node is visited twice, as a start and as an end. The first visit replaces marker
    // 255, so the second does not count it again; nodes marked earlier by another boundary are not
    // counted either.
    auto markEnd = [&](NodeNumber number) {
        CMeshNode& node = nodes.GetNode(number);
        if (node.marker == kMarkerUnassigned)
            ++count;
        node.marker = marker;
    };
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        const CRingEntry& entry = **it;
        markEnd(entry.node);
        if (entry.firstInner != 0) {
            for (unsigned n = entry.firstInner; n <= entry.lastInner; ++n) {
                nodes.GetNode(n).marker = marker;
                ++count;
            }
        }
        markEnd(NextEntryNode(it));
    }
    return count;
}

void CNodeRing::EnsureStates(CNodeArray& nodes) const
{
    ForEachNode([&nodes](NodeNumber node) { nodes.GetNode(node).EnsureBoundaryState(); });
}

void CNodeRing::AddEdges(CEdgeValueMap& map, std::uint16_t value) const
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        const CRingEntry& entry = **it;
        const NodeNumber next = NextEntryNode(it);
        AddChainEdges(map, entry.node, entry.firstInner, entry.lastInner, next, value);
    }
}

double CNodeRing::MinChordDistance(const CNodeArray& nodes) const
{
    if (!divided_)
        return 0.0;
    double smallest = std::numeric_limits<double>::max();
    ForEachArc(nodes, 1, [&](const CRingEntry& entry, double delta) {
        // A chord over angle d lies radius * cos(d / 2) from the centre, so the coarsest arc
        // decides: six even nodes at radius 10 give 8.66.
        smallest = std::min(smallest, radius * std::cos(delta / (entry.InnerCount() + 1) / 2.0));
    });
    return smallest;
}

double CNodeRing::PolygonArea(const CNodeArray& nodes, unsigned start) const
{
    if (!divided_)
        return 1.0;
    if (radius == 0.0)
        return 0.0;
    double area = 0.0;
    ForEachArc(nodes, start, [&](const CRingEntry& entry, double delta) {
        const int m = entry.InnerCount() + 1;
        // Each of the m equal triangles from the centre has area r * r * sin(delta / m) / 2. Six
        // even nodes at radius 10 give 259.8, against 314.2 for the full circle.
        area += m * radius * radius * std::sin(delta / m) / 2.0;
    });
    return area;
}

bool CNodeRing::AverageValue(std::span<const float> values, double& result) const
{
    if (entries_.IsEmpty())
        return false;
    double sum = 0.0;
    int count = 0;
    bool complete = true;
    ForEachNode([&](NodeNumber node) {
        if (node < values.size())
            sum += values[node];
        else
            complete = false;
        ++count;
    });
    // A node without a value gives no temperature rather than a wrong one.
    if (!complete)
        return false;
    // The result is written only on success, so the caller's old value survives a false return.
    result = sum / count;
    return true;
}

}  // namespace q7rova
