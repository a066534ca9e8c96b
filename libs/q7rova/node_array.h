#pragma once

#include "libs/q7rova/mesh_node.h"

#include <vector>

namespace q7rova {

// The mesh nodes, numbered 1 to count; record 0 is never used. The records
// grow with the count up to the capacity.
class CNodeArray {
public:
    // Far beyond what the solver can take in reasonable time, so that a
    // mistyped spacing fails within seconds instead of exhausting the memory.
    static constexpr NodeNumber kCapacity = 1000000;

    explicit CNodeArray(NodeNumber capacity = kCapacity);
    CNodeArray(const CNodeArray&) = delete;
    CNodeArray& operator=(const CNodeArray&) = delete;

    NodeNumber Count() const { return count_; }
    NodeNumber Capacity() const { return capacity_; }
    bool IsFull() const { return count_ >= capacity_; }

    // Node 1 for a number outside 1..count. Growing moves the records: a
    // reference does not outlive the next append.
    CMeshNode& GetNode(unsigned number);
    const CMeshNode& GetNode(unsigned number) const;

    // The new node's number, or 1 (nothing stored) when the array is full.
    NodeNumber Append(const CMeshNode& node);
    // The first node at the point, else a new unassigned node there (1 when full).
    NodeNumber FindOrAppend(const CGeoPoint& point);
    // The first node at the point, 0 when there is none.
    NodeNumber Find(const CGeoPoint& point) const;
    NodeNumber Find(double x, double y) const { return Find(CGeoPoint(x, y)); }

    // Records never used before come zero-filled; a dropped record comes back as it was.
    void SetCount(unsigned n);
    void DropLast(unsigned n);

private:
    // Makes room for record `number`.
    void Reserve(std::size_t number);

    std::vector<CMeshNode> nodes_;
    NodeNumber capacity_;
    NodeNumber count_ = 0;
};

}  // namespace q7rova
