#pragma once

#include "libs/q7rova/geo_circle.h"
#include "libs/q7rova/mesh_node.h"
#include "libs/q7rova/pointer_list.h"

#include <cstdint>
#include <span>
#include <vector>

namespace q7rova {

class CNodeArray;
class CEdgeValueMap;

// A node on the ring and the consecutive nodes of the arc from it to the next
// entry's node (the last entry's arc ends at the first entry's node).
struct CRingEntry {
    NodeNumber node = 0;
    NodeNumber firstInner = 0;
    NodeNumber lastInner = 0;

    int InnerCount() const { return firstInner == 0 && lastInner == 0 ? 0 : lastInner - firstInner + 1; }
};

// A circle with its nodes ordered by angle around the centre. The ring's nodes in
// ring order are entry 1's node, its inner nodes, entry 2's node, and so on.
// Operations called contiguous read the ring's nodes from a node array where they
// lie in ring order at consecutive positions.
class CNodeRing : public CGeoCircle {
public:
    CNodeRing(const CGeoPoint& centre, double radius) : CGeoCircle(centre, radius) {}
    explicit CNodeRing(const CGeoCircle& circle) : CGeoCircle(circle) {}

    const CPointerList<CRingEntry>& Entries() const { return entries_; }
    bool IsDivided() const { return divided_; }

    int NodeCount() const;
    NodeNumber MaxNodeNumber() const;
    int LayerCount(double spacing) const;

    void AddNodeAt(const CGeoPoint& point, CNodeArray& nodes);
    void SetSpacing(CNodeArray& nodes, double spacing);
    void Divide(CNodeArray& nodes, double spacing, double startAngle);
    // Contiguous for the other ring from position 1.
    void CopyDistribution(const CNodeRing& other, CNodeArray& nodes);
    void CopyNodesTo(const CNodeArray& source, CNodeArray& target) const;
    // Appends the node numbers in ring order; an empty list starts at position 1.
    void ListNodes(std::vector<NodeNumber>& list) const;
    void Renumber(NodeNumber start);
    void Shift(int k);
    void Unshift(int k) { Shift(-k); }
    // The count of entry and end nodes that had marker 255, plus all inner nodes.
    int MarkNodes(CNodeArray& nodes, std::uint8_t marker) const;
    void EnsureStates(CNodeArray& nodes) const;
    void AddEdges(CEdgeValueMap& map, std::uint16_t value) const;
    // Contiguous from position 1; 0 when not divided.
    double MinChordDistance(const CNodeArray& nodes) const;
    // Contiguous from the start position; 1 when not divided, 0 for radius 0.
    double PolygonArea(const CNodeArray& nodes, unsigned start) const;
    // The mean of values[n] over the ring's nodes; false when there is no entry or
    // a node lies beyond the values.
    bool AverageValue(std::span<const float> values, double& result) const;

private:
    // Calls f(node) for every node in ring order.
    template <class F>
    void ForEachNode(F&& f) const;
    // The angle from each entry's node to the next one's, read from the nodes at
    // consecutive positions from start; f(entry, delta).
    template <class F>
    void ForEachArc(const CNodeArray& nodes, unsigned start, F&& f) const;

    // The node that ends the entry's arc: the next entry's, the first's after the last.
    NodeNumber NextEntryNode(CPointerList<CRingEntry>::ConstPosition it) const;

    CPointerList<CRingEntry> entries_;
    bool divided_ = false;
};

}  // namespace q7rova
