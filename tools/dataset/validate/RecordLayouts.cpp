/*
 * Turns the compile-time member tables of the record types into run-time layouts and tests JSON
 * values against the kinds in them. The first call to AllLayouts builds everything: Add runs once
 * per type in ConfigRecordTypes, and KindOf derives each kind from a field's C++ type. The public
 * functions then hand out views into that one static object, so callers own nothing and need no
 * set-up call.
 */
#include "tools/dataset/validate/RecordLayouts.h"

#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "framework/config/ConfigReader.h"
#include "framework/config/ConfigRecords.h"

namespace game {
namespace {

using K = MemberKind;

// The kind of a member from the type of its field in the game's member table.
template <class T>
MemberKind KindOf(const MemberSpec<T>& member) {
    // member.field is a variant of pointers to members. Only the type of the active one matters,
    // so the field access stays inside decltype and no T is ever created.
    return std::visit(
        [&](auto field) {
            using V = std::remove_cvref_t<decltype(std::declval<T&>().*field)>;
            if constexpr (std::is_same_v<V, int>) return member.acceptsBool ? K::IntOrBool : K::Int;
            else if constexpr (std::is_same_v<V, float>) return K::Float;
            else if constexpr (std::is_same_v<V, std::string>) return K::Key;
            else if constexpr (std::is_same_v<V, std::vector<int>>) return K::IntArray;
            else if constexpr (std::is_same_v<V, std::vector<float>>) return K::FloatArray;
            else if constexpr (std::is_same_v<V, IntGrid>) return K::IntArrayArray;
            else return K::KeyArray;
        },
        member.field);
}

// One layout per record type, read from the member tables the game reads its tables with. The
// language file is keyed by text key, so its "id" member is the key of an entry, not a member.
struct Layouts {
    // RecordLayout::members are spans into these inner vectors, so the lists must not change once
    // the constructor has set the spans.
    std::vector<std::vector<MemberLayout>> members;
    std::vector<RecordLayout> records;
    std::vector<std::string_view> languageCodes;  // the members of a language entry

    Layouts() {
        std::apply([&](auto... records) { (Add<decltype(records)>(), ...); }, ConfigRecordTypes{});
        // Each Add pushes one entry to members and one to records, so equal indices belong to the
        // same type.
        for (size_t i = 0; i < records.size(); ++i) records[i].members = members[i];
    }

    template <class T>
    void Add() {
        constexpr bool keyed = std::is_same_v<T, Fg_language>;
        std::vector<MemberLayout>& list = members.emplace_back();
        for (const MemberSpec<T>& m : T::Members())
            if (!(keyed && m.name == "id")) list.push_back({m.name, KindOf(m)});
        // Only the language type fills this list, after "id" has been left out, so it holds
        // nothing but codes.
        if (keyed)
            for (const MemberLayout& m : list) languageCodes.push_back(m.name);
        records.push_back({T::kTable, {}, keyed});
    }
};

const Layouts& AllLayouts() {
    // Built on first use and kept until the program ends, which keeps the returned spans and
    // layout pointers valid.
    static const Layouts layouts;
    return layouts;
}

bool IsInt32(const nlohmann::ordered_json& v) { return ReadInt32(v).has_value(); }

template <typename Pred>
bool AllOf(const nlohmann::ordered_json& v, Pred pred) {
    // An empty array passes. For IntArrayArray, [[1, 2], []] passes, while [[1], 2] fails because
    // its second element is not an array.
    if (!v.is_array()) return false;
    for (const auto& e : v)
        if (!pred(e)) return false;
    return true;
}

}  // namespace

std::span<const RecordLayout> AllRecordLayouts() { return AllLayouts().records; }

const RecordLayout* FindRecordLayout(std::string_view table) {
    for (const auto& l : AllRecordLayouts())
        if (l.table == table) return &l;
    return nullptr;
}

std::span<const std::string_view> LanguageCodes() { return AllLayouts().languageCodes; }

std::string TableFileName(std::string_view table) { return std::string(table) + ".json"; }

std::string_view MemberKindName(MemberKind kind) {
    switch (kind) {
        case K::Int: return "an integer";
        case K::IntOrBool: return "an integer or a boolean";
        case K::Float: return "a number";
        case K::Key: return "a string";
        case K::IntArray: return "an array of integers";
        case K::FloatArray: return "an array of numbers";
        case K::IntArrayArray: return "an array of arrays of integers";
        case K::KeyArray: return "an array of strings";
    }
    return "?";
}

// A Float accepts any JSON number, so 3 passes as well as 3.5. A Key only has to be a string;
// whether the language file has that key is not looked up here.
bool HasMemberKind(const nlohmann::ordered_json& v, MemberKind kind) {
    auto isNumber = [](const nlohmann::ordered_json& e) { return e.is_number(); };
    auto isString = [](const nlohmann::ordered_json& e) { return e.is_string(); };
    switch (kind) {
        case K::Int: return IsInt32(v);
        case K::IntOrBool: return v.is_boolean() || IsInt32(v);
        case K::Float: return v.is_number();
        case K::Key: return v.is_string();
        case K::IntArray: return AllOf(v, IsInt32);
        case K::FloatArray: return AllOf(v, isNumber);
        case K::IntArrayArray: return AllOf(v, [](const nlohmann::ordered_json& e) { return AllOf(e, IsInt32); });
        case K::KeyArray: return AllOf(v, isString);
    }
    return false;
}

}  // namespace game
