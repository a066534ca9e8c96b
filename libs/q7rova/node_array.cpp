/*
 * Stores mesh nodes under numbers from 1 and looks them up by position, scanning from the lowest
 * number upwards. Appending makes room first and then raises the count, while dropping nodes
 * lowers the count alone and leaves their records in place.
 */
#include "libs/q7rova/node_array.h"

#include "libs/q7rova/allocation_failure.h"

#include <algorithm>
#include <new>

namespace q7rova {

CNodeArray::CNodeArray(NodeNumber capacity) : capacity_(capacity)
{
    // Record 1 must exist even while the count is 0, because GetNode falls back to it.
    Reserve(1);
}

void CNodeArray::Reserve(std::size_t number)
{
    if (number < nodes_.size())
        return;
    try {
        // Record 0 takes a place too, so node number 5 needs six records.
        nodes_.resize(number + 1);
    } catch (const std::bad_alloc&) {
        EndOnAllocationFailure("ERROR: MeshGenerator (internal) - Allocation of CNodeArray failed!\n");
    }
}

CMeshNode& CNodeArray::GetNode(unsigned number)
{
    return nodes_[number >= 1 && number <= count_ ? number : 1];
}

const CMeshNode& CNodeArray::GetNode(unsigned number) const
{
    return nodes_[number >= 1 && number <= count_ ? number : 1];
}

NodeNumber CNodeArray::Append(const CMeshNode& node)
{
    if (IsFull())
        return 1;
    // The node may be one of this array's own records, which growing moves.
    const CMeshNode copy = node;
    Reserve(std::size_t(count_) + 1);
    nodes_[++count_] = copy;
    return count_;
}

NodeNumber CNodeArray::FindOrAppend(const CGeoPoint& point)
{
    if (const NodeNumber found = Find(point))
        return found;
    return Append(CMeshNode(point, kNoSpacing, kMarkerUnassigned));
}

NodeNumber CNodeArray::Find(const CGeoPoint& point) const
{
    for (unsigned number = 1; number <= count_; ++number) {
        if (nodes_[number].Position() == point)
            return NodeNumber(number);
    }
    return 0;
}

void CNodeArray::SetCount(unsigned n)
{
    count_ = NodeNumber(std::min<unsigned>(n, capacity_));
    Reserve(count_);
}

void CNodeArray::DropLast(unsigned n)
{
    // Dropping more nodes than there are empties the array instead of wrapping the unsigned count.
    count_ = n > count_ ? 0 : NodeNumber(count_ - n);
}

}  // namespace q7rova
