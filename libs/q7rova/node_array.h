#pragma once

#include "libs/q7rova/mesh_node.h"

#include <vector>

namespace q7rova {

// The mesh nodes, numbered 1 to count; record 0 is never used.
class CNodeArray {
public:
    static constexpr NodeNumber kCapacity = 60000;

    CNodeArray();
    CNodeArray(const CNodeArray&) = delete;
    CNodeArray& operator=(const CNodeArray&) = delete;

    NodeNumber Count() const { return count_; }
    NodeNumber Capacity() const { return kCapacity; }
    bool IsFull() const { return count_ >= kCapacity; }

    // Node 1 for a number outside 1..count.
    CMeshNode& GetNode(unsigned number);
    const CMeshNode& GetNode(unsigned number) const;

    // The new node's number, or 1 (nothing stored) when the array is full.
    NodeNumber Append(const CMeshNode& node);
    // The first node at the point, else a new unassigned node there.
    NodeNumber FindOrAppend(const CGeoPoint& point);
    // The first node at the point, 0 when there is none.
    NodeNumber Find(const CGeoPoint& point) const;
    NodeNumber Find(double x, double y) const { return Find(CGeoPoint(x, y)); }

    void SetCount(unsigned n);
    void DropLast(unsigned n);

private:
    std::vector<CMeshNode> nodes_;
    NodeNumber count_ = 0;
};

}  // namespace q7rova
