#pragma once

#include "libs/q7rova/edge_hash_map.h"
#include "libs/q7rova/mesh_node.h"

#include <cstdint>

namespace q7rova {

class CNodeArray;
class CEdgeValueMap;

// A straight boundary between two corner nodes, filled with nodes whose spacing
// grows geometrically from one end to the other.
class CBoundarySegment {
public:
    // The first end is the node whose position is the smaller (x first, then y).
    CBoundarySegment(NodeNumber i, NodeNumber j, const CNodeArray& nodes);

    NodeNumber firstEnd = 0;
    NodeNumber secondEnd = 0;
    // Consecutive numbers of the inner nodes; 0 and 0 when there are none.
    NodeNumber firstInner = 0;
    NodeNumber lastInner = 0;
    bool divided = false;

    int NodeCount() const;
    void Divide(CNodeArray& nodes);
    // Gives every node of the segment the marker; how many had 255 before.
    int SetMarker(CNodeArray& nodes, std::uint8_t marker) const;
    void AddEdges(CEdgeValueMap& map, std::uint16_t value) const;
};

// The value of each boundary edge, keyed by its two end nodes.
class CEdgeValueMap {
public:
    bool Lookup(unsigned i, unsigned j, std::uint16_t& value) const;
    void SetAt(unsigned i, unsigned j, std::uint16_t value) { map_.SetAt(MakeEdgeKey(i, j), value); }
    std::size_t GetCount() const { return map_.GetCount(); }
    template <class F>
    void ForEach(F&& f) const { map_.ForEach(std::forward<F>(f)); }

private:
    CEdgeHashMap<std::uint16_t, true> map_;
};

// Stores the value for each piece of a chain of nodes from one end through the
// consecutive inner nodes (none when firstInner is 0) to the other end.
void AddChainEdges(CEdgeValueMap& map, unsigned from, unsigned firstInner, unsigned lastInner, unsigned to,
                   std::uint16_t value);

// The segments of a model, keyed by their two end nodes, walked in map order.
class CSegmentMap {
public:
    CBoundarySegment& FindOrCreate(NodeNumber i, NodeNumber j, const CNodeArray& nodes);
    CBoundarySegment* Find(NodeNumber i, NodeNumber j);
    void DivideAll(CNodeArray& nodes);
    std::size_t GetCount() const { return map_.GetCount(); }

private:
    CEdgeHashMap<CBoundarySegment, true> map_;
};

}  // namespace q7rova
