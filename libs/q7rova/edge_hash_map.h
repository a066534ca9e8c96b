#pragma once

#include "libs/q7rova/mesh_node.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

namespace q7rova {

using EdgeKey = std::uint64_t;

// Key of the edge between nodes i and j: the larger number above the smaller.
inline EdgeKey MakeEdgeKey(unsigned i, unsigned j)
{
    return i > j ? EdgeKey(i) << 32 | EdgeKey(j) : EdgeKey(j) << 32 | EdgeKey(i);
}
inline unsigned EdgeLowNode(EdgeKey key) { return unsigned(key & 0xFFFFFFFFu); }
inline unsigned EdgeHighNode(EdgeKey key) { return unsigned(key >> 32); }

struct NoValue {};

// A map from edge keys with 17 buckets: the edge of nodes i > j lies in bucket
// ((i × 65536 + j) >> 4) mod 17, a new entry goes to the front of its bucket, and
// a walk visits the buckets from 0, each from its front. Meshes depend on this
// order. With Indexed, a side index finds entries in constant time without
// changing the order.
template <class Value, bool Indexed>
class CEdgeHashMap {
public:
    static constexpr std::size_t kBuckets = 17;
    struct Entry {
        EdgeKey key;
        Value value;
        std::uint64_t sequence;  // when the key was added
    };

private:
    using Chain = std::list<Entry>;
    using ChainPosition = typename Chain::iterator;

public:
    std::size_t GetCount() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }

    Value* Lookup(EdgeKey key)
    {
        ChainPosition position;
        return Locate(key, position) ? &position->value : nullptr;
    }
    const Value* Lookup(EdgeKey key) const { return const_cast<CEdgeHashMap*>(this)->Lookup(key); }
    bool Contains(EdgeKey key) const { return Lookup(key) != nullptr; }

    // Overwrites the value of an existing key in place.
    void SetAt(EdgeKey key, const Value& value)
    {
        if (Value* existing = Lookup(key)) {
            *existing = value;
            return;
        }
        Chain& chain = buckets_[Bucket(key)];
        chain.push_front(Entry{key, value, ++sequence_});
        if constexpr (Indexed)
            index_.emplace(key, chain.begin());
        ++count_;
    }

    bool RemoveKey(EdgeKey key)
    {
        ChainPosition position;
        if (!Locate(key, position))
            return false;
        buckets_[Bucket(key)].erase(position);
        if constexpr (Indexed)
            index_.erase(key);
        --count_;
        return true;
    }

    // Adds an absent key, removes a present one.
    void Toggle(EdgeKey key)
    {
        if (!RemoveKey(key))
            SetAt(key, Value{});
    }

    void RemoveAll()
    {
        for (Chain& chain : buckets_)
            chain.clear();
        if constexpr (Indexed)
            index_.clear();
        count_ = 0;
    }

    // Ascending in map order for the keys present (bucket, then newest first).
    std::uint64_t MapOrder(EdgeKey key) const
    {
        const Entry* entry = Find(key);
        return entry ? std::uint64_t(Bucket(key)) << 48 | ((std::uint64_t(1) << 48) - 1 - entry->sequence) : ~std::uint64_t(0);
    }

    // Visits the entries in map order; f must not change the map.
    template <class F>
    void ForEach(F&& f) const
    {
        for (const Chain& chain : buckets_) {
            for (const Entry& entry : chain)
                f(entry.key, entry.value);
        }
    }
    // The same walk with the values open to change; f must not add or remove keys.
    template <class F>
    void ForEach(F&& f)
    {
        for (Chain& chain : buckets_) {
            for (Entry& entry : chain)
                f(entry.key, entry.value);
        }
    }

private:
    // The bucket of a mesh of nodes below 65536 stays what it always was.
    static std::size_t Bucket(EdgeKey key)
    {
        const std::uint64_t packed = std::uint64_t(EdgeHighNode(key)) * 65536u + EdgeLowNode(key);
        return std::size_t((packed >> 4) % kBuckets);
    }

    const Entry* Find(EdgeKey key) const
    {
        ChainPosition position;
        return const_cast<CEdgeHashMap*>(this)->Locate(key, position) ? &*position : nullptr;
    }

    bool Locate(EdgeKey key, ChainPosition& position)
    {
        if constexpr (Indexed) {
            const auto found = index_.find(key);
            if (found == index_.end())
                return false;
            position = found->second;
            return true;
        } else {
            Chain& chain = buckets_[Bucket(key)];
            for (auto it = chain.begin(); it != chain.end(); ++it) {
                if (it->key == key) {
                    position = it;
                    return true;
                }
            }
            return false;
        }
    }

    std::array<Chain, kBuckets> buckets_;
    std::unordered_map<EdgeKey, ChainPosition> index_;
    std::size_t count_ = 0;
    std::uint64_t sequence_ = 0;
};

// The two elements on an edge, in the order they were registered; the second
// is 0 on the boundary.
struct EdgeElements {
    ElementNumber first = 0;
    ElementNumber second = 0;

    bool IsInterior() const { return second != 0; }
    bool operator==(const EdgeElements&) const = default;
};

// The outline of one insertion's cavity.
using CCavityEdgeSet = CEdgeHashMap<NoValue, false>;
using CEdgeElementMap = CEdgeHashMap<EdgeElements, true>;

}  // namespace q7rova
