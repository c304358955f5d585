// A record member read by name: the value variant, the per-record member
// tables (name -> field) that drive both the table reading and the lookups by
// member name, and the safe element reads of array members.
#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace game {

using IntGrid = std::vector<std::vector<int>>;

// The value of one record member, by the member's own type.
using ConfigValue = std::variant<int, float, std::string, std::vector<int>, std::vector<float>,
                                 IntGrid, std::vector<std::string>>;

template <class T>
using MemberField = std::variant<int T::*, float T::*, std::string T::*, std::vector<int> T::*,
                                 std::vector<float> T::*, IntGrid T::*,
                                 std::vector<std::string> T::*>;

// One member of a record type: its name in the table files and its field.
template <class T>
struct MemberSpec {
    std::string_view name;
    MemberField<T> field;
    bool acceptsBool = false;  // an integer flag that a row may also write as false/true
};

// Element i of an array member, or 0 (an empty value) when the row has no such element.
template <class V>
V ValueAt(const std::vector<V>& values, size_t i) {
    return i < values.size() ? values[i] : V{};
}

// Inner array i of a nested array member, or an empty array.
inline const std::vector<int>& RowAt(const IntGrid& grid, size_t i) {
    static const std::vector<int> empty;
    return i < grid.size() ? grid[i] : empty;
}

// The member of `row` named `name`, or nothing when the record type has no such member.
template <class T>
std::optional<ConfigValue> GetMemberValue(const T& row, std::string_view name) {
    for (const MemberSpec<T>& m : T::Members()) {
        if (m.name == name) {
            return std::visit([&](auto field) { return ConfigValue(row.*field); }, m.field);
        }
    }
    return std::nullopt;
}

// The same for a row that may be absent (nothing then).
template <class T>
std::optional<ConfigValue> GetMemberValue(const T* row, std::string_view name) {
    if (!row) return std::nullopt;
    return GetMemberValue(*row, name);
}

// A wanted value in a query by member values: only a value of the member's
// own type matches (an int matches an int member, never a long or a double).
template <class V>
std::optional<ConfigValue> ToConfigValue(const V& value) {
    if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        return ConfigValue(std::string(std::string_view(value)));
    } else if constexpr (std::is_same_v<V, int> || std::is_same_v<V, float> ||
                         std::is_same_v<V, std::vector<int>> ||
                         std::is_same_v<V, std::vector<float>> || std::is_same_v<V, IntGrid> ||
                         std::is_same_v<V, std::vector<std::string>>) {
        return ConfigValue(value);
    } else {
        return std::nullopt;  // a type no member has: matches nothing
    }
}

// One (member name, wanted value) pair of a query by member values.
struct MemberQuery {
    template <class V>
    MemberQuery(std::string_view memberName, const V& wanted)
        : name(memberName), value(ToConfigValue(wanted)) {}
    std::string name;
    std::optional<ConfigValue> value;
};

}  // namespace game
