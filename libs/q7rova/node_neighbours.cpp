/*
 * Keeps each node's neighbour list free of duplicates and moves the counter only when the list
 * changes, so adding a known neighbour or removing an absent one does nothing.
 */
#include "libs/q7rova/node_neighbours.h"

#include <algorithm>

namespace q7rova {

// At least two entries, since At falls back to entry 1 even for zero nodes.
CNodeNeighbours::CNodeNeighbours(NodeNumber nodeCount)
    : nodeCount_(nodeCount), entries_(std::max<std::size_t>(std::size_t(nodeCount) + 1, 2))
{
}

void CNodeNeighbours::AddNeighbour(unsigned i, NodeNumber j)
{
    Entry& entry = At(i);
    if (std::find(entry.neighbours.begin(), entry.neighbours.end(), j) != entry.neighbours.end())
        return;
    entry.neighbours.push_back(j);
    ++entry.counter;
}

void CNodeNeighbours::RemoveNeighbour(unsigned i, NodeNumber j)
{
    Entry& entry = At(i);
    const auto found = std::find(entry.neighbours.begin(), entry.neighbours.end(), j);
    if (found == entry.neighbours.end())
        return;
    entry.neighbours.erase(found);
    --entry.counter;
}

}  // namespace q7rova
