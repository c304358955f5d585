// Hashes of the storable containers' keys and items that are pure functions of the
// value, the same in every run and every build (std::hash promises neither): a stored
// table keeps its hashes and must find its keys again after loading.
//  - integers of 32 bits or fewer: the value itself (as a signed 32-bit number);
//    64-bit integers: the low half XOR the high half; bool: 1 or 0; enums: their value
//  - floating point: the bit pattern (both zeros hash as 0)
//  - strings: 32-bit FNV-1a over the UTF-8 bytes
//  - std::optional: 0 when empty, else the hash of its value
//  - any other type: its member `int32_t StableHashCode() const`
// Pointers have no stable hash and are refused at compile time.
#pragma once
#include <bit>
#include <concepts>
#include <cstdint>
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

inline int32_t StableStringHash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
int32_t StableHash(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v ? 1 : 0;
    } else if constexpr (std::is_enum_v<T>) {
        return StableHash(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
        return static_cast<int32_t>(v);
    } else if constexpr (std::is_integral_v<T>) {
        const auto u = static_cast<uint64_t>(v);
        return static_cast<int32_t>(static_cast<uint32_t>(u) ^ static_cast<uint32_t>(u >> 32));
    } else if constexpr (std::is_same_v<T, float>) {
        return v == 0.f ? 0 : std::bit_cast<int32_t>(v);
    } else if constexpr (std::is_same_v<T, double>) {
        return v == 0.0 ? 0 : StableHash(std::bit_cast<int64_t>(v));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view> && !std::is_pointer_v<T>) {
        return StableStringHash(std::string_view(v));
    } else if constexpr (IsOptional<T>::value) {
        return v ? StableHash(*v) : 0;
    } else {
        static_assert(!std::is_pointer_v<T>, "an address is no stable hash");
        return v.StableHashCode();
    }
}

// Whether a type can hold a missing value (null), and whether a value is missing.
template <class T>
inline constexpr bool AdmitsMissing = IsOptional<T>::value || std::is_pointer_v<T>;
template <class T>
inline constexpr bool AdmitsMissing<std::shared_ptr<T>> = true;

template <class T>
bool IsMissing(const T& v) {
    if constexpr (AdmitsMissing<T>) return !v;
    else return false;
}

// The key equality of a table: hash and comparison. The default one uses
// StableHash and operator==.
template <class T>
class EqualityComparer {
public:
    virtual ~EqualityComparer() = default;
    virtual int32_t GetHashCode(const T& v) const = 0;
    virtual bool Equals(const T& a, const T& b) const = 0;

    static const EqualityComparer& Default();
};

template <class T>
class DefaultEqualityComparer final : public EqualityComparer<T> {
public:
    int32_t GetHashCode(const T& v) const override { return IsMissing(v) ? 0 : StableHash(v); }
    bool Equals(const T& a, const T& b) const override { return a == b; }
};

template <class T>
const EqualityComparer<T>& EqualityComparer<T>::Default() {
    static const DefaultEqualityComparer<T> comparer;
    return comparer;
}

// The text form of an item: strings as they are, numbers as their shortest text,
// bools "True" / "False", a missing value as empty text, other types by ToString().
template <class T>
std::string TextOf(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
        char buf[32];
        return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(v));
    } else if constexpr (IsOptional<T>::value) {
        return v ? TextOf(*v) : std::string();
    } else {
        return v.ToString();
    }
}

}  // namespace game
