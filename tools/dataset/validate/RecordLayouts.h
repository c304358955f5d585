// The member layout of every configuration record type for the data-set check, read from the
// member tables the game reads its tables with (`T::Members()`): which JSON key each table row
// carries and of which JSON type it is.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

enum class MemberKind {
    Int,            // JSON integer (32-bit)
    IntOrBool,      // JSON integer (32-bit) or false/true, an integer flag
    Float,          // JSON number
    Key,            // JSON string holding a language key
    IntArray,       // [int, ...]
    FloatArray,     // [number, ...]
    IntArrayArray,  // [[int, ...], ...]
    KeyArray,       // [language key, ...]
};

struct MemberLayout {
    std::string_view name;
    MemberKind kind;
};

struct RecordLayout {
    std::string_view table;  // "Fg_fish"
    std::span<const MemberLayout> members;
    bool keyed;              // true only for the language file: an object of key -> code -> text
};

// The fourteen record layouts, in the order of the table holder.
std::span<const RecordLayout> AllRecordLayouts();
const RecordLayout* FindRecordLayout(std::string_view table);

// The eleven language codes of an entry of the language file.
std::span<const std::string_view> LanguageCodes();

std::string TableFileName(std::string_view table);  // "Fg_fish" -> "Fg_fish.json"
std::string_view MemberKindName(MemberKind kind);

// Whether a JSON value has the given kind (integers must fit 32 bits).
bool HasMemberKind(const nlohmann::ordered_json& value, MemberKind kind);

}  // namespace game
