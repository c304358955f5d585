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

// The helpers below take a table with the members `buckets`, `count`,
// `entriesHashCode`, `entriesNext`, `entriesKey` and `entriesValue`.

// Empty buckets and default slots, `size` of each.
template <class Table>
void AllocateSlots(Table& t, int32_t size) {
    t.buckets.assign(size, -1);
    t.entriesHashCode.assign(size, 0);
    t.entriesNext.assign(size, 0);
    t.entriesKey.assign(size, typename decltype(t.entriesKey)::value_type());
    t.entriesValue.assign(size, typename decltype(t.entriesValue)::value_type());
}

// Empties every bucket and resets the used slots to defaults; the capacity stays.
template <class Table>
void ClearSlots(Table& t) {
    std::fill(t.buckets.begin(), t.buckets.end(), -1);
    for (int32_t s = 0; s < t.count; ++s) {
        t.entriesHashCode[s] = 0;
        t.entriesNext[s] = 0;
        t.entriesKey[s] = {};
        t.entriesValue[s] = {};
    }
    t.count = 0;
}

// Gives the table `newSize` slots and buckets, keeping its `count` used slots, and
// relinks every chain. Hashes are kept as stored.
template <class Table>
void ResizeTable(Table& t, int32_t newSize) {
    Table n;
    AllocateSlots(n, newSize);
    for (int32_t i = 0; i < t.count; ++i) {
        n.entriesHashCode[i] = t.entriesHashCode[i];
        n.entriesKey[i] = std::move(t.entriesKey[i]);
        n.entriesValue[i] = std::move(t.entriesValue[i]);
    }
    RelinkChains(n.buckets, n.entriesHashCode, n.entriesNext, t.count);
    t.buckets = std::move(n.buckets);
    t.entriesHashCode = std::move(n.entriesHashCode);
    t.entriesNext = std::move(n.entriesNext);
    t.entriesKey = std::move(n.entriesKey);
    t.entriesValue = std::move(n.entriesValue);
}

}  // namespace game
