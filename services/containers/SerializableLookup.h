// The service framework's storable one-key-to-many-values table. Every pair added is
// kept, duplicates included, in the order of adding; nothing is removed but by clearing
// all. The six fields of `Table` are the stored form, kept as they are (key hashes must
// be stable, see StableHash.h). A key's values come back in the order they were added;
// keys come in the order of their first adding.
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "services/containers/ContainerErrors.h"
#include "services/containers/EnumeratorRange.h"
#include "services/containers/HashHelpers.h"
#include "services/containers/StableHash.h"
#include "services/containers/TableArrays.h"

namespace game {

template <class TKey, class TElement>
class SerializableLookup {
public:
    struct Table {
        std::vector<int32_t> buckets;          // each chain's head: the newest entry of the bucket, or -1
        int32_t count = 0;                     // entries in use, in the order they were added
        std::vector<int32_t> entriesHashCode;  // the key's hash without the sign bit
        std::vector<int32_t> entriesNext;      // the next older entry of the same bucket, or -1
        std::vector<TKey> entriesKey;
        std::vector<TElement> entriesValue;
    };

    // A read-only snapshot of one key's entries, read through while the lookup is unchanged.
    class LookupCollection {
    public:
        class Enumerator {
        public:
            explicit Enumerator(std::shared_ptr<const LookupCollection> c) : collection_(std::move(c)) {}
            bool MoveNext() {
                if (position_ >= collection_->Count()) return false;
                collection_->CheckVersion();
                current_ = collection_->lookup->table_.entriesValue[collection_->indexes[position_++]];
                return true;
            }
            const TElement& Current() const { return current_; }
            void Reset() { throw NotSupportedError(); }
            void Dispose() {}

        private:
            std::shared_ptr<const LookupCollection> collection_;
            int position_ = 0;
            TElement current_{};
        };

        int Count() const { return static_cast<int>(indexes.size()); }
        bool IsReadOnly() const { return true; }
        void Add(const TElement&) { throw NotSupportedError(); }
        void Clear() { throw NotSupportedError(); }
        bool Remove(const TElement&) { throw NotSupportedError(); }
        bool Contains(const TElement& item) const {
            for (const TElement& v : Items())
                if (v == item) return true;
            return false;
        }
        // Value j goes to position arrayIndex + j; a position outside the array fails there.
        void CopyTo(std::span<TElement> array, int arrayIndex) const {
            CheckVersion();
            for (int j = 0; j < Count(); ++j) {
                const long long at = static_cast<long long>(arrayIndex) + j;
                if (at < 0 || at >= static_cast<long long>(array.size())) throw IndexOutOfRangeError();
                array[at] = lookup->table_.entriesValue[indexes[j]];
            }
        }
        // The walk keeps its own copy of the snapshot, so it may outlive this one.
        Enumerator GetEnumerator() const { return Enumerator(std::make_shared<const LookupCollection>(*this)); }
        EnumeratorRange<Enumerator> Items() const { return EnumeratorRange<Enumerator>(GetEnumerator()); }

        const SerializableLookup* lookup = nullptr;
        int32_t version = 0;
        std::vector<int32_t> indexes;  // the key's entries in the order they were added

    private:
        void CheckVersion() const {
            if (version != lookup->version_) throw InvalidOperationError(SR::InvalidOperation_EnumFailedVersion);
        }
    };

    // One key of the lookup; its values are read anew at each enumeration.
    class Grouping {
    public:
        Grouping() = default;
        Grouping(const SerializableLookup* l, TKey key) : lookup(l), key_(std::move(key)) {}
        const TKey& Key() const { return key_; }
        // Walks a snapshot of the key's values taken now.
        typename LookupCollection::Enumerator GetEnumerator() const {
            return typename LookupCollection::Enumerator(std::make_shared<const LookupCollection>((*lookup)[key_]));
        }
        auto Values() const { return EnumeratorRange<typename LookupCollection::Enumerator>(GetEnumerator()); }

        const SerializableLookup* lookup = nullptr;

    private:
        TKey key_{};
    };

    // The distinct keys in the order of their first adding, found lazily.
    class GroupingEnumerator {
    public:
        explicit GroupingEnumerator(const SerializableLookup* l) : lookup_(l) {}
        bool MoveNext() {
            const Table& t = lookup_->table_;
            const EqualityComparer<TKey>& cmp = lookup_->Comparer();
            while (index_ < t.count) {
                const TKey& key = t.entriesKey[index_++];
                bool seen = false;
                for (const TKey& k : produced_)
                    if (cmp.Equals(k, key)) seen = true;
                if (seen) continue;
                produced_.push_back(key);
                current_ = Grouping(lookup_, key);
                return true;
            }
            return false;
        }
        const Grouping& Current() const { return current_; }

    private:
        const SerializableLookup* lookup_;
        int32_t index_ = 0;
        std::vector<TKey> produced_;
        Grouping current_;
    };

    virtual ~SerializableLookup() = default;

    virtual const EqualityComparer<TKey>& Comparer() const { return EqualityComparer<TKey>::Default(); }
    // The number of pairs, not of distinct keys.
    virtual int Count() const { return table_.count; }
    virtual bool Contains(const TKey& key) const { return Newest(key) >= 0; }
    // A snapshot of the key's values in the order they were added (empty for an absent key).
    virtual LookupCollection operator[](const TKey& key) const;
    virtual GroupingEnumerator GetEnumerator() const { return GroupingEnumerator(this); }
    EnumeratorRange<GroupingEnumerator> Groupings() const { return EnumeratorRange<GroupingEnumerator>(GetEnumerator()); }

    void Add(const TKey& key, TElement value);
    void Clear();
    // The value added last under the key.
    bool TryGetValue(const TKey& key, TElement& value) const {
        const int32_t i = Newest(key);
        value = i >= 0 ? table_.entriesValue[i] : TElement();
        return i >= 0;
    }
    // Shrinks the table to exactly Count slots, the entries then grouped by key.
    void TrimExcess();

    const Table& stored() const { return table_; }
    void Restore(Table t) { table_ = std::move(t); }
    int32_t version() const { return version_; }
    int Capacity() const { return static_cast<int>(table_.entriesHashCode.size()); }

protected:
    SerializableLookup() : SerializableLookup(0) {}
    explicit SerializableLookup(int initialCapacity) : SerializableLookup(HashHelpers::GetPrime(initialCapacity), true) {}
    // The version is not stored: a copy starts at 0.
    SerializableLookup(const SerializableLookup& o) : table_(o.table_) {}
    SerializableLookup& operator=(const SerializableLookup& o) {
        table_ = o.table_;
        return *this;
    }

private:
    SerializableLookup(int staticCapacity, bool) { Initialize(staticCapacity); }
    void Initialize(int32_t size) { AllocateSlots(table_, size); }
    static void CheckKey(const TKey& key) {
        if (IsMissing(key)) throw ArgumentNullError("key");
    }
    // Calls fn with each entry of the key, newest first, until it answers false.
    template <class Fn>
    void WalkKey(const TKey& key, Fn fn) const {
        CheckKey(key);
        if (table_.buckets.empty()) return;
        const EqualityComparer<TKey>& cmp = Comparer();
        const int32_t hash = cmp.GetHashCode(key) & 0x7FFFFFFF;
        for (int32_t i = table_.buckets[BucketOf(hash, table_.buckets.size())]; i >= 0; i = table_.entriesNext[i])
            if (table_.entriesHashCode[i] == hash && cmp.Equals(table_.entriesKey[i], key) && !fn(i)) return;
    }
    int32_t Newest(const TKey& key) const {
        int32_t found = -1;
        WalkKey(key, [&](int32_t i) {
            found = i;
            return false;
        });
        return found;
    }

    Table table_;
    int32_t version_ = 0;
};

template <class TKey, class TElement>
typename SerializableLookup<TKey, TElement>::LookupCollection SerializableLookup<TKey, TElement>::operator[](const TKey& key) const {
    LookupCollection c;
    c.lookup = this;
    WalkKey(key, [&](int32_t i) {
        c.indexes.push_back(i);
        return true;
    });
    std::reverse(c.indexes.begin(), c.indexes.end());
    c.version = version_;
    return c;
}

template <class TKey, class TElement>
void SerializableLookup<TKey, TElement>::Add(const TKey& key, TElement value) {
    CheckKey(key);
    if (table_.buckets.empty()) Initialize(HashHelpers::GetMinPrime());
    Table& t = table_;
    const int32_t hash = Comparer().GetHashCode(key) & 0x7FFFFFFF;
    if (t.count == static_cast<int32_t>(t.entriesHashCode.size()))
        ResizeTable(t, HashHelpers::ExpandPrime(t.count));
    const int32_t i = t.count++;
    t.entriesHashCode[i] = hash;
    t.entriesKey[i] = key;
    t.entriesValue[i] = std::move(value);
    const int32_t b = BucketOf(hash, t.buckets.size());
    t.entriesNext[i] = t.buckets[b];
    t.buckets[b] = i;
    ++version_;
}

template <class TKey, class TElement>
void SerializableLookup<TKey, TElement>::Clear() {
    if (table_.count <= 0) return;
    ClearSlots(table_);
    ++version_;
}

template <class TKey, class TElement>
void SerializableLookup<TKey, TElement>::TrimExcess() {
    // Key by key in the order of first adding, each key's entries in their own order;
    // the stored hashes are this table's own and are kept.
    SerializableLookup fresh(table_.count, true);
    Table& n = fresh.table_;
    for (const Grouping& g : Groupings())
        for (int32_t i : (*this)[g.Key()].indexes) {
            n.entriesHashCode[n.count] = table_.entriesHashCode[i];
            n.entriesKey[n.count] = table_.entriesKey[i];
            n.entriesValue[n.count] = table_.entriesValue[i];
            ++n.count;
        }
    RelinkChains(n.buckets, n.entriesHashCode, n.entriesNext, n.count);
    table_ = std::move(n);
}

// The framework's own concrete lookup: text keys, 32-bit values.
class TestLookup : public SerializableLookup<std::string, int32_t> {
public:
    TestLookup() = default;
};

}  // namespace game
