/*
 * Keeps the straight segments between corner nodes, places graded nodes along them and hands
 * values on to their edges. CSegmentMap creates a segment on first request, with its ends in
 * position order. DivideAll then appends the inner nodes to the shared node array, and the segment
 * remembers just the first and last of their numbers. NodeCount, SetMarker and AddEdges work from
 * those two numbers, so they cover the inner nodes once the segment has been divided.
 */
#include "libs/q7rova/boundary_segment.h"

#include "libs/q7rova/node_array.h"

#include <utility>
#include <vector>

namespace q7rova {

CBoundarySegment::CBoundarySegment(NodeNumber i, NodeNumber j, const CNodeArray& nodes) : firstEnd(i), secondEnd(j)
{
    if (nodes.GetNode(j).Position() < nodes.GetNode(i).Position())
        std::swap(firstEnd, secondEnd);
}

int CBoundarySegment::NodeCount() const
{
    return firstInner == 0 && lastInner == 0 ? 2 : lastInner - firstInner + 3;
}

namespace {

// Fractions of the length where inner nodes go, for end spacings u and v given as
// fractions of the length; ascending.
std::vector<double> GradedFractions(double u, double v)
{
    const bool mirrored = u > v;
    if (mirrored)
        std::swap(u, v);
    std::vector<double> positions;
    // A node without spacing (0, or a segment of no length) would never end the
    // series; it gets no inner nodes, as a spacing beyond the length does.
    if (!(u > 0.0 && u < 1.0))
        return positions;
    // Each gap comes out as u + (v - u) * x, the spacing interpolated at the point x where the gap
    // starts, so successive gaps grow by the factor q.
    const double q = 1.0 + (v - u);
    double x = u;
    // More positions than the node array holds would only be appended as node 1.
    while (x < 1.0 && positions.size() <= CNodeArray::kCapacity) {
        positions.push_back(x);
        x = u + q * x;
    }
    double divisor = x;
    const double lastGap = x - positions.back();
    // x is now the first position at or past 1, and dividing by it pulls the series back onto the
    // end. If it overshoots by more than half the last gap, one node is dropped instead: 0.3 at
    // both ends gives 0.3, 0.6, 0.9 and then 1.2; 0.2 exceeds 0.15, so 0.9 becomes the divisor and
    // the fractions are 1/3 and 2/3.
    if (lastGap / 2.0 < x - 1.0) {
        divisor = positions.back();
        positions.pop_back();
    }
    const std::size_t n = positions.size();
    std::vector<double> fractions(n);
    for (std::size_t k = 0; k < n; ++k)
        fractions[k] = mirrored ? 1.0 - positions[n - 1 - k] / divisor : positions[k] / divisor;
    return fractions;
}

}  // namespace

void CBoundarySegment::Divide(CNodeArray& nodes)
{
    const CMeshNode first = nodes.GetNode(firstEnd);
    const CMeshNode second = nodes.GetNode(secondEnd);
    const CGeoPoint p = first.Position();
    const CGeoPoint q = second.Position();
    const double length = p.Distance(q);
    for (const double t : GradedFractions(first.spacing / length, second.spacing / length)) {
        const NodeNumber added = nodes.Append(
            CMeshNode(p + (q - p) * t, first.spacing + t * (second.spacing - first.spacing), kMarkerUnassigned));
        if (firstInner == 0)
            firstInner = added;
        lastInner = added;
    }
    divided = true;
}

int CBoundarySegment::SetMarker(CNodeArray& nodes, std::uint8_t marker) const
{
    // Counted before the marker is overwritten, so a corner that an earlier segment has marked is
    // left out of the result.
    int unassigned = 0;
    auto mark = [&](unsigned number) {
        CMeshNode& node = nodes.GetNode(number);
        if (node.marker == kMarkerUnassigned)
            ++unassigned;
        node.marker = marker;
    };
    mark(firstEnd);
    if (firstInner != 0) {
        for (unsigned n = firstInner; n <= lastInner; ++n)
            mark(n);
    }
    mark(secondEnd);
    return unassigned;
}

void AddChainEdges(CEdgeValueMap& map, unsigned from, unsigned firstInner, unsigned lastInner, unsigned to,
                   std::uint16_t value)
{
    if (firstInner == 0) {
        map.SetAt(from, to, value);
        return;
    }
    map.SetAt(from, firstInner, value);
    for (unsigned n = firstInner; n < lastInner; ++n)
        map.SetAt(n, n + 1, value);
    map.SetAt(lastInner, to, value);
}

void CBoundarySegment::AddEdges(CEdgeValueMap& map, std::uint16_t value) const
{
    AddChainEdges(map, firstEnd, firstInner, lastInner, secondEnd, value);
}

bool CEdgeValueMap::Lookup(unsigned i, unsigned j, std::uint16_t& value) const
{
    const std::uint16_t* stored = map_.Lookup(MakeEdgeKey(i, j));
    if (!stored)
        return false;
    value = *stored;
    return true;
}

CBoundarySegment& CSegmentMap::FindOrCreate(NodeNumber i, NodeNumber j, const CNodeArray& nodes)
{
    const EdgeKey key = MakeEdgeKey(i, j);
    if (CBoundarySegment* found = map_.Lookup(key))
        return *found;
    // The temporary ends with this statement, so the stored segment is looked up again for the
    // caller.
    map_.SetAt(key, CBoundarySegment(i, j, nodes));
    return *map_.Lookup(key);
}

CBoundarySegment* CSegmentMap::Find(NodeNumber i, NodeNumber j)
{
    return map_.Lookup(MakeEdgeKey(i, j));
}

void CSegmentMap::DivideAll(CNodeArray& nodes)
{
    map_.ForEach([&nodes](EdgeKey, CBoundarySegment& segment) { segment.Divide(nodes); });
}

}  // namespace q7rova
