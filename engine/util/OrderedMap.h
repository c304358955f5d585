// Insertion-ordered map and set. Iteration walks the slot array in order; a
// removed slot goes on a free list and the next insertion takes the most
// recently freed slot (last-freed-first). The game's sums, saves and medals
// depend on exactly this enumeration order.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// Values live in slots_, and index_ maps a key to its slot, so lookup is hashed while iteration
// follows slot numbers. With a, b and c in slots 0 to 2, erasing a and then b and adding d and
// then e puts d in slot 1 and e in slot 0, so iteration gives e, d, c.
template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using value_type = std::pair<const K, V>;

    // Holds a slot number instead of an element pointer, so growth of the slot array does not
    // break it. Erasing the current entry and then incrementing also works, because erasing
    // empties a slot without shifting the others.
    template <bool Const>
    class Iter {
        using Vec = std::conditional_t<Const, const std::vector<std::optional<value_type>>,
                                       std::vector<std::optional<value_type>>>;
        Vec* v_;
        size_t i_;
        void skip() {
            while (i_ < v_->size() && !(*v_)[i_]) ++i_;
        }

    public:
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;
        // Skipping at once puts begin() on the first live slot, or at end() when no slot is live.
        Iter(Vec* v, size_t i) : v_(v), i_(i) { skip(); }
        reference operator*() const { return *(*v_)[i_]; }
        pointer operator->() const { return &*(*v_)[i_]; }
        Iter& operator++() {
            ++i_;
            skip();
            return *this;
        }
        // Just the slot numbers are compared, so both iterators must come from the same map.
        bool operator==(const Iter& o) const { return i_ == o.i_; }
        bool operator!=(const Iter& o) const { return i_ != o.i_; }
        size_t slot() const { return i_; }
    };
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    OrderedMap() = default;
    OrderedMap(const OrderedMap&) = default;
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;
    // Slots hold const keys, so a copy is built and moved in.
    OrderedMap& operator=(const OrderedMap& o) {
        if (this != &o) {
            // The copy takes over the empty slots and the free list too, so the same later
            // additions land in the same slots in both maps.
            OrderedMap tmp(o);
            *this = std::move(tmp);
        }
        return *this;
    }

    iterator begin() { return iterator(&slots_, 0); }
    iterator end() { return iterator(&slots_, slots_.size()); }
    const_iterator begin() const { return const_iterator(&slots_, 0); }
    const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

    // Counted from index_, since slots_ also holds the empty slots.
    size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }
    bool contains(const K& k) const { return index_.count(k) != 0; }
    size_t count(const K& k) const { return index_.count(k); }

    // Returns null for an absent key. The pointer stays good until the entry is removed or an
    // addition makes slots_ grow.
    V* find(const K& k) {
        auto it = index_.find(k);
        return it == index_.end() ? nullptr : &(*slots_[it->second]).second;
    }
    const V* find(const K& k) const {
        auto it = index_.find(k);
        return it == index_.end() ? nullptr : &(*slots_[it->second]).second;
    }
    V& at(const K& k) { return *findOrThrow(k); }
    const V& at(const K& k) const { return *const_cast<OrderedMap*>(this)->findOrThrow(k); }

    // Adds or replaces; a replaced value keeps its slot. Returns true when added.
    bool set(const K& k, V v) {
        if (V* p = find(k)) {
            *p = std::move(v);
            return false;
        }
        insertNew(k, std::move(v));
        return true;
    }
    // Adds only when the key is absent. Returns true when added.
    bool tryAdd(const K& k, V v) {
        if (contains(k)) return false;
        insertNew(k, std::move(v));
        return true;
    }
    // Reading an absent key adds it with V{}, which takes a slot.
    V& operator[](const K& k) {
        if (V* p = find(k)) return *p;
        return insertNew(k, V{});
    }
    bool erase(const K& k) {
        auto it = index_.find(k);
        if (it == index_.end()) return false;
        // The slot number is copied out before its index entry goes. k is not used after the
        // lookup, so it may refer to the key stored in the slot.
        size_t slot = it->second;
        index_.erase(it);
        slots_[slot].reset();
        free_.push_back(slot);
        return true;
    }
    void clear() {
        // Dropping the free list with the slots makes the next addition start at slot 0; leftover
        // free numbers would point beyond the emptied array.
        slots_.clear();
        free_.clear();
        index_.clear();
    }
    std::vector<K> keys() const {
        std::vector<K> out;
        for (auto& kv : *this) out.push_back(kv.first);
        return out;
    }

private:
    V* findOrThrow(const K& k) {
        V* p = find(k);
        if (!p) throw std::out_of_range("OrderedMap: key not found");
        return p;
    }
    // The key must be absent: for a key already present, index_ would move to the new slot while
    // the old one would still be iterated.
    V& insertNew(const K& k, V v) {
        size_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
            slots_[slot].emplace(k, std::move(v));
        } else {
            slot = slots_.size();
            slots_.emplace_back(std::in_place, k, std::move(v));
        }
        index_[k] = slot;
        return (*slots_[slot]).second;
    }

    std::vector<std::optional<value_type>> slots_;
    std::vector<size_t> free_;
    std::unordered_map<K, size_t, Hash> index_;
};

// An OrderedMap with an empty value type, so order and slot reuse are the map's.
template <class K, class Hash = std::hash<K>>
class OrderedSet {
    struct Unit {};
    OrderedMap<K, Unit, Hash> map_;

public:
    class iterator {
        typename OrderedMap<K, Unit, Hash>::const_iterator it_;

    public:
        explicit iterator(typename OrderedMap<K, Unit, Hash>::const_iterator it) : it_(it) {}
        const K& operator*() const { return it_->first; }
        iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator==(const iterator& o) const { return it_ == o.it_; }
        bool operator!=(const iterator& o) const { return it_ != o.it_; }
    };
    iterator begin() const { return iterator(map_.begin()); }
    iterator end() const { return iterator(map_.end()); }
    bool add(const K& k) { return map_.tryAdd(k, Unit{}); }
    bool erase(const K& k) { return map_.erase(k); }
    bool contains(const K& k) const { return map_.contains(k); }
    size_t size() const { return map_.size(); }
    bool empty() const { return map_.empty(); }
    void clear() { map_.clear(); }
    std::vector<K> items() const { return map_.keys(); }
};

}  // namespace engine
