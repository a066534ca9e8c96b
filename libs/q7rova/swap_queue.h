#pragma once

#include "libs/q7rova/edge_hash_map.h"
#include "libs/q7rova/mesh_node.h"

#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace q7rova {

// What a swap search makes of one edge of the edge map.
struct EdgeRating {
    enum Kind { Skip, Eligible, NonConvex };
    Kind kind = Skip;
    int gain = 0;  // D(a) + D(b) - D(c) - D(f)
    NodeNumber c = 0;
    NodeNumber f = 0;
};

// The rated edges of a run of swaps, so that each swap re-rates only the edges
// around it: the best is the eligible edge of the highest gain that comes first
// in map order, the one a scan of the whole map would choose.
class CSwapQueue {
public:
    // Replaces the edge's earlier rating.
    void Set(EdgeKey key, std::uint64_t mapOrder, const EdgeRating& rating);
    void Remove(EdgeKey key);
    bool Best(EdgeKey& key) const;
    // A non-convex quadrilateral refused a swap that would have gained.
    bool AnyNonConvex() const { return nonConvex_ > 0; }

private:
    struct Rated {
        EdgeRating::Kind kind;
        int gain;
        std::uint64_t mapOrder;
    };
    std::unordered_map<EdgeKey, Rated> rated_;
    std::map<int, std::set<std::pair<std::uint64_t, EdgeKey>>> eligibleByGain_;
    std::size_t nonConvex_ = 0;
};

}  // namespace q7rova
