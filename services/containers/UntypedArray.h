// What the untyped protocols of the storable containers hand out and fill: boxed
// values (an empty box is a missing value), untyped map entries, and arrays whose
// element type, rank and lower bound are known only at run time.
#pragma once
#include <any>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace game {

using Boxed = std::any;

// An untyped map entry: the key and the boxed value.
struct DictEntry {
    Boxed key;
    Boxed value;
};

class UntypedArray {
public:
    // A one-dimensional array of `length` elements of type E (E = Boxed: an array of objects).
    template <class E>
    static UntypedArray Of(int length) {
        return UntypedArray(typeid(E), typeid(E), length, 1, 0);
    }
    // An array of E elements seen as an array of objects: it takes boxes, and refuses
    // a box that does not hold an E.
    template <class E>
    static UntypedArray ObjectsOf(int length) {
        return UntypedArray(typeid(Boxed), typeid(E), length, 1, 0);
    }
    // Any shape: `rank` dimensions, the first index `lowerBound`, `length` elements in all.
    UntypedArray(std::type_index elementType, std::type_index storedType, int length, int rank, int lowerBound)
        : elementType_(elementType), storedType_(storedType), items_(length), rank_(rank), lowerBound_(lowerBound) {}

    std::type_index elementType() const { return elementType_; }
    int Length() const { return static_cast<int>(items_.size()); }
    int Rank() const { return rank_; }
    int LowerBound() const { return lowerBound_; }
    bool IsObjectArray() const { return elementType_ == typeid(Boxed); }

    // Writes a box; false (nothing written) when the array cannot hold what it holds.
    bool TrySet(int i, Boxed v) {
        if (storedType_ != typeid(Boxed) && v.has_value() && v.type() != storedType_) return false;
        items_.at(i) = std::move(v);
        return true;
    }
    const Boxed& At(int i) const { return items_.at(i); }
    template <class E>
    const E& Get(int i) const {
        return std::any_cast<const E&>(items_.at(i));
    }

private:
    std::type_index elementType_, storedType_;
    std::vector<Boxed> items_;
    int rank_ = 1, lowerBound_ = 0;
};

}  // namespace game
