#pragma once

#include "libs/q7rova/mesh_node.h"

#include <cstdint>
#include <vector>

namespace q7rova {

// For each node 1..n its neighbours, in the order they were added, and a byte
// counter that starts at the node's boundary state.
class CNodeNeighbours {
public:
    explicit CNodeNeighbours(NodeNumber nodeCount);

    NodeNumber NodeCount() const { return nodeCount_; }
    // A node outside 1..n means node 1.
    void SetCounter(unsigned node, std::uint8_t value) { At(node).counter = value; }
    std::uint8_t Counter(unsigned node) const { return At(node).counter; }
    const std::vector<NodeNumber>& Neighbours(unsigned node) const { return At(node).neighbours; }
    void AddNeighbour(unsigned i, NodeNumber j);
    void RemoveNeighbour(unsigned i, NodeNumber j);

private:
    struct Entry {
        std::vector<NodeNumber> neighbours;
        std::uint8_t counter = 0;
    };
    Entry& At(unsigned node) { return entries_[node >= 1 && node <= nodeCount_ ? node : 1]; }
    const Entry& At(unsigned node) const { return entries_[node >= 1 && node <= nodeCount_ ? node : 1]; }

    NodeNumber nodeCount_;
    std::vector<Entry> entries_;
};

}  // namespace q7rova
