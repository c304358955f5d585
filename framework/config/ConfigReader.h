// Reading of the table files: the rows of a record type from a JSON array of
// objects, with every member checked against its type, and the language file.
#pragma once
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/util/OrderedMap.h"
#include "framework/config/ConfigMember.h"

namespace game {

using Json = nlohmann::ordered_json;

// A table text that cannot be read; the message says where and why.
struct ConfigReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Language code -> text, and text key -> those texts, in file order.
using LanguageTexts = engine::OrderedMap<std::string, std::string>;
using LanguageIndex = engine::OrderedMap<std::string, LanguageTexts>;

// Parses a whole table text (comments allowed); throws ConfigReadError.
Json ParseTableText(std::string_view text);

// The value as a signed 32-bit integer, or nothing when it is no JSON integer in that range.
std::optional<int> ReadInt32(const Json& value);

// One member from its JSON value; throws ConfigReadError naming the expected
// type. Texts and arrays may be null (no value); numbers may not.
void ReadMemberValue(const Json& value, int& out, bool acceptsBool);
void ReadMemberValue(const Json& value, float& out, bool acceptsBool);
void ReadMemberValue(const Json& value, std::string& out, bool acceptsBool);
void ReadMemberValue(const Json& value, std::vector<int>& out, bool acceptsBool);
void ReadMemberValue(const Json& value, std::vector<float>& out, bool acceptsBool);
void ReadMemberValue(const Json& value, IntGrid& out, bool acceptsBool);
void ReadMemberValue(const Json& value, std::vector<std::string>& out, bool acceptsBool);

// The rows of a table, and the positions of the rows whose id is not a 32-bit
// integer (those rows are kept, with id 0, so that the table can say so).
template <class T>
struct TableRows {
    std::vector<T> rows;
    std::vector<size_t> badIdRows;
};

template <class T>
const MemberSpec<T>* FindMember(std::string_view name) {
    for (const MemberSpec<T>& m : T::Members()) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

// Reads a table text laid out as an array of row objects keyed by member
// name. A member a row leaves out keeps its default; a key naming no member is
// ignored. Throws ConfigReadError for bad JSON, a non-array, a non-object row or
// a member of the wrong type.
template <class T>
TableRows<T> ReadTableRows(std::string_view text) {
    Json doc = ParseTableText(text);
    if (!doc.is_array()) throw ConfigReadError("the table is not a JSON array of rows");
    TableRows<T> out;
    out.rows.reserve(doc.size());
    for (size_t i = 0; i < doc.size(); ++i) {
        const Json& object = doc[i];
        if (!object.is_object()) throw ConfigReadError(fmt::format("row {}: not a JSON object", i + 1));
        T row{};
        for (auto it = object.begin(); it != object.end(); ++it) {
            const MemberSpec<T>* member = FindMember<T>(it.key());
            if (!member) continue;
            if (member->name == "id" && std::holds_alternative<int T::*>(member->field)) {
                if (auto id = ReadInt32(it.value())) {
                    row.*std::get<int T::*>(member->field) = *id;
                } else {
                    out.badIdRows.push_back(i);
                }
                continue;
            }
            try {
                std::visit([&](auto field) { ReadMemberValue(it.value(), row.*field, member->acceptsBool); },
                           member->field);
            } catch (const ConfigReadError& e) {
                throw ConfigReadError(fmt::format("row {}, member \"{}\": {}", i + 1, member->name, e.what()));
            }
        }
        out.rows.push_back(std::move(row));
    }
    return out;
}

// Reads the language file: one object of text key -> (language code -> text).
// A null entry is an empty one and a null text is left out. Throws ConfigReadError.
LanguageIndex ReadLanguageIndex(std::string_view text);

}  // namespace game
