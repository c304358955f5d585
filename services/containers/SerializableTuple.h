// The service framework's storable records of two, three or four items, kept in the
// fields `item1` ... `item4` of the owning object. A concrete subclass fixes the item
// types. They compare, hash and print item by item; seen as plain objects they stay
// distinct (no operator==).
#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "services/containers/StableHash.h"

namespace game {

namespace tuple_fields {
template <class... T>
struct Fields;
template <class A, class B>
struct Fields<A, B> {
    A item1{};
    B item2{};
};
template <class A, class B, class C>
struct Fields<A, B, C> {
    A item1{};
    B item2{};
    C item3{};
};
template <class A, class B, class C, class D>
struct Fields<A, B, C, D> {
    A item1{};
    B item2{};
    C item3{};
    D item4{};
};
}  // namespace tuple_fields

template <class... T>
class SerializableTuple : protected tuple_fields::Fields<T...> {
    static_assert(sizeof...(T) >= 2 && sizeof...(T) <= 4, "two, three or four items");

public:
    SerializableTuple() = default;
    explicit SerializableTuple(T... items) : tuple_fields::Fields<T...>{std::move(items)...} {}

    const auto& Item1() const { return this->item1; }
    const auto& Item2() const { return this->item2; }
    const auto& Item3() const requires(sizeof...(T) >= 3) { return this->item3; }
    const auto& Item4() const requires(sizeof...(T) >= 4) { return this->item4; }

    // c(a, b) = (a * 33) XOR b over the item hashes: c(h1, h2), c(c(h1, h2), h3), and
    // for four items c(c(h1, h2), c(h3, h4)). A missing item hashes as 0.
    virtual int32_t GetHashCode() const {
        const int32_t h12 = Combine(HashOf(this->item1), HashOf(this->item2));
        if constexpr (sizeof...(T) == 2) return h12;
        else if constexpr (sizeof...(T) == 3) return Combine(h12, HashOf(this->item3));
        else return Combine(h12, Combine(HashOf(this->item3), HashOf(this->item4)));
    }
    // "(1, 2)", "(1, 2, 3)", "(1, 2, 3, 4)"; a missing item prints as nothing.
    virtual std::string ToString() const {
        std::string text = "(";
        std::apply([&](const auto&... item) {
            bool first = true;
            ((text += (first ? "" : ", ") + TextOf(item), first = false), ...);
        }, Tie());
        return text + ")";
    }
    // Item by item, each under its type's own equality; an absent other is not equal.
    virtual bool Equals(const SerializableTuple* other) const { return other && Tie() == other->Tie(); }
    bool Equals(const SerializableTuple& other) const { return Equals(&other); }

protected:
    // Only a subclass that fixes the item types makes whole objects.
    virtual ~SerializableTuple() = default;

private:
    auto Tie() const {
        if constexpr (sizeof...(T) == 2) return std::tie(this->item1, this->item2);
        else if constexpr (sizeof...(T) == 3) return std::tie(this->item1, this->item2, this->item3);
        else return std::tie(this->item1, this->item2, this->item3, this->item4);
    }
    template <class V>
    static int32_t HashOf(const V& v) {
        return IsMissing(v) ? 0 : StableHash(v);
    }
    static int32_t Combine(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * 33u) ^ b; }
};

}  // namespace game
