// The chained hash table shared by the storable containers: a bucket array holding
// each chain's head and per-slot hash, next link, key and value arrays of one length.
#pragma once
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace game {

// The bucket of a hash (sign bit already cleared) in a table of `size` buckets.
inline int32_t BucketOf(int32_t hash, size_t size) { return static_cast<int32_t>(static_cast<uint32_t>(hash) % size); }

// Relinks the first `count` slots in ascending order, skipping slots whose hash is
// negative: each slot becomes its bucket's head, so every chain runs from the highest
// slot to the lowest.
inline void RelinkChains(std::vector<int32_t>& buckets, std::span<const int32_t> hashes, std::vector<int32_t>& next, int32_t count) {
    std::fill(buckets.begin(), buckets.end(), -1);
    for (int32_t i = 0; i < count; ++i) {
        if (hashes[i] < 0) continue;
        const int32_t b = BucketOf(hashes[i], buckets.size());
        next[i] = buckets[b];
        buckets[b] = i;
    }
}

// Gives the table `newSize` slots and buckets, keeping the first `count` slots, and
// relinks every chain. Hashes are kept as stored.
template <class K, class V>
void ResizeTable(int32_t newSize, int32_t count, std::vector<int32_t>& buckets, std::vector<int32_t>& hashes,
                 std::vector<int32_t>& next, std::vector<K>& keys, std::vector<V>& values) {
    std::vector<int32_t> newHashes(newSize), newNext(newSize);
    std::vector<K> newKeys(newSize);
    std::vector<V> newValues(newSize);
    for (int32_t i = 0; i < count; ++i) {
        newHashes[i] = hashes[i];
        newNext[i] = next[i];
        newKeys[i] = std::move(keys[i]);
        newValues[i] = std::move(values[i]);
    }
    std::vector<int32_t> newBuckets(newSize, -1);
    RelinkChains(newBuckets, newHashes, newNext, count);
    buckets = std::move(newBuckets);
    hashes = std::move(newHashes);
    next = std::move(newNext);
    keys = std::move(newKeys);
    values = std::move(newValues);
}

}  // namespace game
