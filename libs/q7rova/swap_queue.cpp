/*
 * Keeps two views of the rated edges in step: a hash map by edge, and an ordering by gain and then
 * map order. Set removes the old rating first, so an edge sits in one place at most, and a Skip
 * rating is not stored. Best reads the front of the highest gain.
 */
#include "libs/q7rova/swap_queue.h"

namespace q7rova {

void CSwapQueue::Set(EdgeKey key, std::uint64_t mapOrder, const EdgeRating& rating)
{
    Remove(key);
    if (rating.kind == EdgeRating::Skip)
        return;
    rated_.emplace(key, Rated{rating.kind, rating.gain, mapOrder});
    if (rating.kind == EdgeRating::NonConvex)
        ++nonConvex_;
    else
        eligibleByGain_[rating.gain].emplace(mapOrder, key);
}

void CSwapQueue::Remove(EdgeKey key)
{
    const auto found = rated_.find(key);
    if (found == rated_.end())
        return;
    const Rated& rated = found->second;
    if (rated.kind == EdgeRating::NonConvex) {
        --nonConvex_;
    } else {
        const auto gain = eligibleByGain_.find(rated.gain);
        gain->second.erase({rated.mapOrder, key});
        // An empty set left behind would make Best read the first element of nothing.
        if (gain->second.empty())
            eligibleByGain_.erase(gain);
    }
    rated_.erase(found);
}

bool CSwapQueue::Best(EdgeKey& key) const
{
    if (eligibleByGain_.empty())
        return false;
    key = eligibleByGain_.rbegin()->second.begin()->second;
    return true;
}

}  // namespace q7rova
