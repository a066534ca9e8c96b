#pragma once
// A hash dictionary of 64 buckets whose iteration order callers rely on:
// buckets in ascending order and, within a bucket, entries in insertion order.
// Inserting under a key already present replaces its value in place.

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace vessomir {

template <class Key, class Value, class Hash>
class BucketDictionary {
 public:
  static constexpr std::size_t kBuckets = 64;
  using Entry = std::pair<Key, Value>;

  void insert(const Key& key, const Value& value) {
    if (Value* present = find(key)) {
      *present = value;
      return;
    }
    bucketOf(key).emplace_back(key, value);
  }

  Value* find(const Key& key) {
    for (Entry& entry : bucketOf(key)) {
      if (entry.first == key) return &entry.second;
    }
    return nullptr;
  }
  const Value* find(const Key& key) const { return const_cast<BucketDictionary*>(this)->find(key); }
  bool contains(const Key& key) const { return find(key) != nullptr; }

  bool remove(const Key& key) {
    std::vector<Entry>& bucket = bucketOf(key);
    for (auto entry = bucket.begin(); entry != bucket.end(); ++entry) {
      if (entry->first == key) {
        bucket.erase(entry);
        return true;
      }
    }
    return false;
  }

  void clear() {
    for (auto& bucket : buckets_) bucket.clear();
  }

  bool empty() const {
    for (const auto& bucket : buckets_) {
      if (!bucket.empty()) return false;
    }
    return true;
  }

  // Calls `visit`(key, value) for every entry in iteration order.
  template <class Visit>
  void forEach(Visit visit) {
    for (auto& bucket : buckets_) {
      for (Entry& entry : bucket) visit(entry.first, entry.second);
    }
  }

  std::vector<Key> keys() const {
    std::vector<Key> all;
    for (const auto& bucket : buckets_) {
      for (const Entry& entry : bucket) all.push_back(entry.first);
    }
    return all;
  }

 private:
  std::vector<Entry>& bucketOf(const Key& key) { return buckets_[Hash{}(key) % kBuckets]; }

  std::array<std::vector<Entry>, kBuckets> buckets_;
};

}  // namespace vessomir
