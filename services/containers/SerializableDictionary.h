// The service framework's storable hash dictionary. Its whole table lives in the eight
// fields of `Table`, which an owning object stores and restores as they are: a restored
// dictionary finds exactly the table that was stored, hashes and chains included, and
// rebuilds nothing (key hashes must therefore be stable, see StableHash.h).
//
// Slots are handed out in order; a removed slot goes onto a free list and is the first
// reused (last freed, first reused), so enumeration runs in slot order: insertion order
// until a removal. Misuse raises the failures of ContainerErrors.h, whose messages are
// message keys; every check comes before any change.
//
// Beside the typed protocol it offers the untyped one with boxed keys and values
// (Boxed, an empty box being a missing value), untyped copies into any array, live
// read-only key and value views and debug snapshots.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "services/containers/ContainerErrors.h"
#include "services/containers/EnumeratorRange.h"
#include "services/containers/HashHelpers.h"
#include "services/containers/StableHash.h"
#include "services/containers/TableArrays.h"
#include "services/containers/UntypedArray.h"

namespace game {

template <class TKey, class TValue>
class SerializableDictionary {
public:
    using Pair = std::pair<TKey, TValue>;
    enum class EnumeratorRetType { DictEntry = 1, KeyValuePair = 2 };

    // The stored form: the live table itself.
    struct Table {
        std::vector<int32_t> buckets;          // each chain's head slot, -1 for an empty bucket
        int32_t count = 0;                     // slots handed out so far, live and free
        std::vector<int32_t> entriesHashCode;  // the key's hash without the sign bit; -1 for a free slot
        std::vector<int32_t> entriesNext;      // next slot of the chain, or of the free list; -1 ends both
        std::vector<TKey> entriesKey;
        std::vector<TValue> entriesValue;
        int32_t freeCount = 0;                 // free slots below count
        int32_t freeList = -1;                 // first free slot, -1 when none
    };

    // Walks the live slots in slot order, failing once the dictionary changed.
    template <class Item, Item (*Pick)(const SerializableDictionary&, int32_t)>
    class SlotEnumerator {
    public:
        explicit SlotEnumerator(const SerializableDictionary* d) : dictionary(d), version(d->version_) {}
        const Item& Current() const { return current; }
        void Dispose() {}
        bool MoveNext() {
            CheckVersion();
            const Table& t = dictionary->table_;
            while (static_cast<uint32_t>(index) < static_cast<uint32_t>(t.count)) {
                const int32_t slot = index++;
                if (t.entriesHashCode[slot] >= 0) {
                    current = Pick(*dictionary, slot);
                    return true;
                }
            }
            index = t.count + 1;
            current = Item();
            return false;
        }
        Boxed UntypedCurrent() const {
            CheckCurrent();
            return Boxed(current);
        }
        void Reset() {
            CheckVersion();
            index = 0;
            current = Item();
        }

        const SerializableDictionary* dictionary;
        int32_t version;
        int32_t index = 0;  // 0 before the first item, slot + 1 after an item, count + 1 after the end
        Item current{};

    protected:
        void CheckVersion() const {
            if (version != dictionary->version_) throw InvalidOperationError(SR::InvalidOperation_EnumFailedVersion);
        }
        void CheckCurrent() const {
            if (index == 0 || index == dictionary->table_.count + 1)
                throw InvalidOperationError(SR::InvalidOperation_EnumOpCantHappen);
        }
    };

    static Pair PickPair(const SerializableDictionary& d, int32_t s) { return {d.table_.entriesKey[s], d.table_.entriesValue[s]}; }
    static TKey PickKey(const SerializableDictionary& d, int32_t s) { return d.table_.entriesKey[s]; }
    static TValue PickValue(const SerializableDictionary& d, int32_t s) { return d.table_.entriesValue[s]; }

    class Enumerator : public SlotEnumerator<Pair, &PickPair> {
    public:
        Enumerator(const SerializableDictionary* d, EnumeratorRetType kind)
            : SlotEnumerator<Pair, &PickPair>(d), getEnumeratorRetType(kind) {}
        // The untyped entry when made by the untyped map, else the boxed pair.
        Boxed UntypedCurrent() const {
            this->CheckCurrent();
            if (getEnumeratorRetType == EnumeratorRetType::DictEntry) return Boxed(UntypedEntry());
            return Boxed(this->current);
        }
        Boxed UntypedKey() const {
            this->CheckCurrent();
            return Boxed(this->current.first);
        }
        Boxed UntypedValue() const {
            this->CheckCurrent();
            return Boxed(this->current.second);
        }
        DictEntry UntypedEntry() const {
            this->CheckCurrent();
            return DictEntry{Boxed(this->current.first), Boxed(this->current.second)};
        }
        EnumeratorRetType getEnumeratorRetType;
    };

    // A live read-only view of the keys or of the values.
    template <class Item, Item (*Pick)(const SerializableDictionary&, int32_t), bool IsKeys>
    class View {
    public:
        using Enumerator = SlotEnumerator<Item, Pick>;
        explicit View(const SerializableDictionary* d) : dictionary(d) {
            if (!d) throw ArgumentNullError("dictionary");
        }
        int Count() const { return dictionary->Count(); }
        bool IsReadOnly() const { return true; }
        void Add(const Item&) { Refuse(); }
        void Clear() { Refuse(); }
        bool Remove(const Item&) { Refuse(); }
        bool Contains(const Item& item) const {
            if constexpr (IsKeys) return dictionary->ContainsKey(item);
            else return dictionary->ContainsValue(item);
        }
        void CopyTo(std::span<Item> array, int index) const {
            dictionary->CheckRoom(static_cast<int>(array.size()), index);
            dictionary->ForEachLive([&](int32_t s) { array[index++] = Pick(*dictionary, s); });
        }
        // A Boxed array gets the items boxed; an array of the item type the typed copy.
        void CopyTo(UntypedArray& array, int index) const {
            dictionary->CheckUntypedArray(array, index);
            if (array.elementType() == typeid(Item) || array.IsObjectArray())
                dictionary->FillUntyped(array, index, [this](int32_t s) { return Boxed(Pick(*dictionary, s)); });
            else throw ArgumentError(SR::Argument_InvalidArrayType, "array");
        }
        Enumerator GetEnumerator() const { return Enumerator(dictionary); }
        EnumeratorRange<Enumerator> Items() const { return EnumeratorRange<Enumerator>(GetEnumerator()); }
        std::mutex& SyncRoot() const { return dictionary->SyncRoot(); }
        bool IsSynchronized() const { return false; }
        std::string DebuggerDisplay() const { return "Count = " + std::to_string(Count()); }

        const SerializableDictionary* dictionary;

    private:
        [[noreturn]] static void Refuse() {
            throw NotSupportedError(IsKeys ? SR::NotSupported_KeyCollectionSet : SR::NotSupported_ValueCollectionSet);
        }
    };
    using KeyCollection = View<TKey, &PickKey, true>;
    using ValueCollection = View<TValue, &PickValue, false>;

    virtual ~SerializableDictionary() { delete syncRoot_.load(); }
    // A copy takes the stored table only: its version starts at 0, views and lock are its own.
    SerializableDictionary(const SerializableDictionary& o) : table_(o.table_) {}
    SerializableDictionary& operator=(const SerializableDictionary& o) {
        table_ = o.table_;
        return *this;
    }

    // The key equality: StableHash and operator== of TKey unless a subclass replaces it.
    virtual const EqualityComparer<TKey>& Comparer() const { return EqualityComparer<TKey>::Default(); }

    // ---- typed map
    TValue Item(const TKey& key) const {
        const int32_t i = FindEntry(key);
        if (i < 0) throw KeyNotFoundError();
        return table_.entriesValue[i];
    }
    void Item(const TKey& key, TValue value) { Insert(key, std::move(value), false); }
    KeyCollection& Keys() const {
        if (!keys_) keys_ = std::make_unique<KeyCollection>(this);
        return *keys_;
    }
    ValueCollection& Values() const {
        if (!values_) values_ = std::make_unique<ValueCollection>(this);
        return *values_;
    }
    bool ContainsKey(const TKey& key) const { return FindEntry(key) >= 0; }
    void Add(const TKey& key, TValue value) { Insert(key, std::move(value), true); }
    bool Remove(const TKey& key);
    bool TryGetValue(const TKey& key, TValue& value) const {
        const int32_t i = FindEntry(key);
        value = i >= 0 ? table_.entriesValue[i] : TValue();
        return i >= 0;
    }

    // ---- typed pair collection
    int Count() const { return table_.count - table_.freeCount; }
    bool IsReadOnly() const { return false; }
    void Add(const Pair& pair) { Add(pair.first, pair.second); }
    void Clear();
    bool Contains(const Pair& pair) const {
        const int32_t i = FindEntry(pair.first);
        return i >= 0 && table_.entriesValue[i] == pair.second;
    }
    void CopyTo(std::span<Pair> array, int index) const {
        CheckRoom(static_cast<int>(array.size()), index);
        ForEachLive([&](int32_t s) { array[index++] = PickPair(*this, s); });
    }
    bool Remove(const Pair& pair) { return Contains(pair) && Remove(pair.first); }

    // ---- enumeration (typed and untyped: boxed pairs)
    Enumerator GetEnumerator() const { return Enumerator(this, EnumeratorRetType::KeyValuePair); }
    EnumeratorRange<Enumerator> Pairs() const { return EnumeratorRange<Enumerator>(GetEnumerator()); }

    // ---- untyped map
    Boxed UntypedItem(const Boxed& key) const {
        const TKey* k = UntypedKey(key);
        if (!k) return {};
        const int32_t i = FindEntry(*k);
        return i >= 0 ? Boxed(table_.entriesValue[i]) : Boxed();
    }
    void UntypedItem(const Boxed& key, const Boxed& value) {
        auto [k, v] = CheckUntypedWrite(key, value);
        Insert(k, std::move(v), false);
    }
    bool UntypedContains(const Boxed& key) const {
        const TKey* k = UntypedKey(key);
        return k && ContainsKey(*k);
    }
    void UntypedAdd(const Boxed& key, const Boxed& value) {
        auto [k, v] = CheckUntypedWrite(key, value);
        Insert(k, std::move(v), true);
    }
    void UntypedRemove(const Boxed& key) {
        if (const TKey* k = UntypedKey(key)) Remove(*k);
    }
    bool IsFixedSize() const { return false; }
    // An enumerator whose untyped current is the untyped entry.
    Enumerator UntypedGetEnumerator() const { return Enumerator(this, EnumeratorRetType::DictEntry); }

    // ---- untyped collection
    // Pair arrays get the typed copy, DictEntry arrays entries, Boxed arrays boxed pairs.
    void CopyTo(UntypedArray& array, int index) const {
        CheckUntypedArray(array, index);
        if (array.elementType() == typeid(Pair) || array.IsObjectArray())
            FillUntyped(array, index, [this](int32_t s) { return Boxed(PickPair(*this, s)); });
        else if (array.elementType() == typeid(DictEntry))
            FillUntyped(array, index, [this](int32_t s) {
                return Boxed(DictEntry{Boxed(table_.entriesKey[s]), Boxed(table_.entriesValue[s])});
            });
        else throw ArgumentError(SR::Argument_InvalidArrayType, "array");
    }
    // The lock callers take to share the dictionary between threads; made once.
    std::mutex& SyncRoot() const {
        std::mutex* current = syncRoot_.load();
        if (!current) {
            auto* made = new std::mutex;
            if (syncRoot_.compare_exchange_strong(current, made)) current = made;
            else delete made;
        }
        return *current;
    }
    bool IsSynchronized() const { return false; }

    // ---- own
    // Whether a live slot holds the value (a missing value matches a missing one).
    bool ContainsValue(const TValue& value) const {
        for (int32_t s = 0; s < table_.count; ++s)
            if (table_.entriesHashCode[s] >= 0 && table_.entriesValue[s] == value) return true;
        return false;
    }
    // Shrinks the table to exactly Count slots, the pairs keeping their order; the
    // version stays, so enumerators go on in the compacted table.
    void TrimExcess();

    // The stored fields, and a restore that adopts them as they are.
    const Table& stored() const { return table_; }
    void Restore(Table t) { table_ = std::move(t); }
    int32_t version() const { return version_; }
    int Capacity() const { return static_cast<int>(table_.entriesHashCode.size()); }

protected:
    SerializableDictionary() : SerializableDictionary(0) {}
    explicit SerializableDictionary(int initialCapacity) : SerializableDictionary(initialCapacity, false) {}

private:
    SerializableDictionary(int staticCapacity, bool forceSize) {
        Initialize(forceSize ? staticCapacity : HashHelpers::GetPrime(staticCapacity));
    }

    void Initialize(int32_t size) {
        AllocateSlots(table_, size);
        table_.freeList = -1;
    }
    int32_t HashOf(const TKey& key) const { return Comparer().GetHashCode(key) & 0x7FFFFFFF; }
    static void CheckKey(const TKey& key) {
        if (IsMissing(key)) throw ArgumentNullError("key");
    }
    int32_t FindEntry(const TKey& key) const;
    void Insert(const TKey& key, TValue value, bool add);

    template <class Fn>
    void ForEachLive(Fn fn) const {
        for (int32_t s = 0; s < table_.count; ++s)
            if (table_.entriesHashCode[s] >= 0) fn(s);
    }
    void CheckRoom(int length, int index) const {
        if (index < 0 || index > length) throw ArgumentOutOfRangeError("index", index, SR::ArgumentOutOfRange_Index);
        if (length - index < Count()) throw ArgumentError(SR::Arg_ArrayPlusOffTooSmall);
    }
    void CheckUntypedArray(const UntypedArray& array, int index) const {
        if (array.Rank() != 1) throw ArgumentError(SR::Arg_RankMultiDimNotSupported, "array");
        if (array.LowerBound() != 0) throw ArgumentError(SR::Arg_NonZeroLowerBound, "array");
        CheckRoom(array.Length(), index);
    }
    template <class Box>
    void FillUntyped(UntypedArray& array, int index, Box box) const {
        ForEachLive([&](int32_t s) {
            if (!array.TrySet(index++, box(s))) throw ArgumentError(SR::Argument_InvalidArrayType, "array");
        });
    }
    // The key of a box: a missing box raises "key"; a box of another type gives null.
    static const TKey* UntypedKey(const Boxed& key) {
        if (!key.has_value()) throw ArgumentNullError("key");
        return std::any_cast<TKey>(&key);
    }
    static std::pair<TKey, TValue> CheckUntypedWrite(const Boxed& key, const Boxed& value) {
        if (!key.has_value()) throw ArgumentNullError("key");
        if (!value.has_value() && !AdmitsMissing<TValue>) throw ArgumentNullError("value");
        const TKey* k = std::any_cast<TKey>(&key);
        if (!k) throw ArgumentError(SR::Arg_WrongType, "key");
        if (!value.has_value()) return {*k, TValue()};
        const TValue* v = std::any_cast<TValue>(&value);
        if (!v) throw ArgumentError(SR::Arg_WrongType, "value");
        return {*k, *v};
    }
    void Touch() { version_ = static_cast<int32_t>(static_cast<uint32_t>(version_) + 1u); }

    Table table_;
    int32_t version_ = 0;
    mutable std::unique_ptr<KeyCollection> keys_;
    mutable std::unique_ptr<ValueCollection> values_;
    mutable std::atomic<std::mutex*> syncRoot_{nullptr};
};

template <class TKey, class TValue>
int32_t SerializableDictionary<TKey, TValue>::FindEntry(const TKey& key) const {
    CheckKey(key);
    if (table_.buckets.empty()) return -1;
    const EqualityComparer<TKey>& cmp = Comparer();
    const int32_t hash = cmp.GetHashCode(key) & 0x7FFFFFFF;
    for (int32_t i = table_.buckets[BucketOf(hash, table_.buckets.size())]; i >= 0; i = table_.entriesNext[i])
        if (table_.entriesHashCode[i] == hash && cmp.Equals(table_.entriesKey[i], key)) return i;
    return -1;
}

template <class TKey, class TValue>
void SerializableDictionary<TKey, TValue>::Insert(const TKey& key, TValue value, bool add) {
    CheckKey(key);
    if (table_.buckets.empty()) Initialize(HashHelpers::GetPrime(0));
    Table& t = table_;
    const EqualityComparer<TKey>& cmp = Comparer();
    const int32_t hash = cmp.GetHashCode(key) & 0x7FFFFFFF;
    int32_t bucket = BucketOf(hash, t.buckets.size());
    for (int32_t i = t.buckets[bucket]; i >= 0; i = t.entriesNext[i]) {
        if (t.entriesHashCode[i] != hash || !cmp.Equals(t.entriesKey[i], key)) continue;
        if (add) throw ArgumentError(SR::Argument_AddingDuplicate);
        t.entriesValue[i] = std::move(value);
        Touch();
        return;
    }
    int32_t slot;
    if (t.freeCount > 0) {
        slot = t.freeList;
        t.freeList = t.entriesNext[slot];
        --t.freeCount;
    } else {
        if (t.count == static_cast<int32_t>(t.entriesHashCode.size())) {
            ResizeTable(t, HashHelpers::ExpandPrime(t.count));
            bucket = BucketOf(hash, t.buckets.size());
        }
        slot = t.count++;
    }
    t.entriesHashCode[slot] = hash;
    t.entriesNext[slot] = t.buckets[bucket];
    t.entriesKey[slot] = key;
    t.entriesValue[slot] = std::move(value);
    t.buckets[bucket] = slot;
    Touch();
}

template <class TKey, class TValue>
bool SerializableDictionary<TKey, TValue>::Remove(const TKey& key) {
    CheckKey(key);
    Table& t = table_;
    if (t.buckets.empty()) return false;
    const EqualityComparer<TKey>& cmp = Comparer();
    const int32_t hash = cmp.GetHashCode(key) & 0x7FFFFFFF;
    const int32_t bucket = BucketOf(hash, t.buckets.size());
    for (int32_t last = -1, i = t.buckets[bucket]; i >= 0; last = i, i = t.entriesNext[i]) {
        if (t.entriesHashCode[i] != hash || !cmp.Equals(t.entriesKey[i], key)) continue;
        (last < 0 ? t.buckets[bucket] : t.entriesNext[last]) = t.entriesNext[i];
        t.entriesHashCode[i] = -1;
        t.entriesNext[i] = t.freeList;
        t.entriesKey[i] = TKey();
        t.entriesValue[i] = TValue();
        t.freeList = i;
        ++t.freeCount;
        Touch();
        return true;
    }
    return false;
}

template <class TKey, class TValue>
void SerializableDictionary<TKey, TValue>::Clear() {
    if (table_.count <= 0) return;
    ClearSlots(table_);
    table_.freeCount = 0;
    table_.freeList = -1;
    Touch();
}

template <class TKey, class TValue>
void SerializableDictionary<TKey, TValue>::TrimExcess() {
    // The live pairs, in slot order, re-added to an exact-size table. Their keys are
    // distinct and their hashes are this table's own, so they are kept as stored.
    SerializableDictionary fresh(Count(), true);
    Table& n = fresh.table_;
    ForEachLive([&](int32_t s) {
        n.entriesHashCode[n.count] = table_.entriesHashCode[s];
        n.entriesKey[n.count] = std::move(table_.entriesKey[s]);
        n.entriesValue[n.count] = std::move(table_.entriesValue[s]);
        ++n.count;
    });
    RelinkChains(n.buckets, n.entriesHashCode, n.entriesNext, n.count);
    table_ = std::move(n);
}

// The read-only snapshots a debugger shows: the items of a map or a view.
template <class Map>
class IDictionaryDebugView {
public:
    explicit IDictionaryDebugView(const Map* dict) : _dict(dict) {
        if (!dict) throw ArgumentNullError("dictionary");
    }
    auto Items() const {
        std::vector<typename Map::Pair> items(_dict->Count());
        _dict->CopyTo(std::span(items), 0);
        return items;
    }
    const Map* _dict;
};

template <class Collection, class Item>
class CollectionDebugView {
public:
    explicit CollectionDebugView(const Collection* collection) : _collection(collection) {
        if (!collection) throw ArgumentNullError("collection");
    }
    std::vector<Item> Items() const {
        std::vector<Item> items(_collection->Count());
        _collection->CopyTo(std::span(items), 0);
        return items;
    }
    const Collection* _collection;
};
template <class K, class V>
using DictionaryKeyCollectionDebugView = CollectionDebugView<typename SerializableDictionary<K, V>::KeyCollection, K>;
template <class K, class V>
using DictionaryValueCollectionDebugView = CollectionDebugView<typename SerializableDictionary<K, V>::ValueCollection, V>;

// The framework's own concrete dictionary: text keys, 32-bit values.
class TestDictionary : public SerializableDictionary<std::string, int32_t> {
public:
    TestDictionary() = default;
    explicit TestDictionary(int initialCapacity) : SerializableDictionary(initialCapacity) {}
};

}  // namespace game
