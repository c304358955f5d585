/*
 * Turns JSON text into typed member values and into the language index, refusing a value whose
 * JSON type does not fit. The array overloads of ReadMemberValue go through ReadArray, which calls
 * ReadMemberValue for each element, so a grid passes through it twice. An error inside an array
 * gains its position at each level on the way out, which makes the message read from the outer
 * place to the inner one.
 */
#include "framework/config/ConfigReader.h"

#include <cstdint>
#include <limits>

namespace game {
namespace {

// The library's type_name() says "number" for integers and decimals alike, so these are told apart
// first; 2.5 in an integer member is then reported as a decimal number.
const char* JsonTypeName(const Json& v) {
    if (v.is_number_integer()) return "an integer";
    if (v.is_number_float()) return "a decimal number";
    return v.type_name();
}

[[noreturn]] void Expected(const char* wanted, const Json& v) {
    throw ConfigReadError(fmt::format("expected {}, found {}", wanted, JsonTypeName(v)));
}

template <class V>
void ReadArray(const Json& value, std::vector<V>& out, const char* wanted) {
    out.clear();
    // Null counts as no value and leaves the array empty, whatever it held before.
    if (value.is_null()) return;
    if (!value.is_array()) Expected(wanted, value);
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        V element{};
        try {
            // Passing false means that true or false inside an integer array is refused, even
            // where a single flag member would take it.
            ReadMemberValue(value[i], element, false);
        } catch (const ConfigReadError& e) {
            // For the grid [[1,2],[3,"x"]] the message becomes "element 1: element 1: expected an
            // integer, found string", counting from 0.
            throw ConfigReadError(fmt::format("element {}: {}", i, e.what()));
        }
        out.push_back(std::move(element));
    }
}

}  // namespace

Json ParseTableText(std::string_view text) {
    try {
        return Json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::exception& e) {
        // Rethrown as ConfigReadError so that bad syntax and wrong types reach the caller as one
        // exception type.
        throw ConfigReadError(e.what());
    }
}

std::optional<int> ReadInt32(const Json& value) {
    // Unsigned values must be tested first, because is_number_integer() is true for them too:
    // 18446744073709551615 read as int64_t would become -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        auto v = value.get<uint64_t>();
        if (v <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        auto v = value.get<int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            return static_cast<int>(v);
        }
    }
    return std::nullopt;
}

void ReadMemberValue(const Json& value, int& out, bool acceptsBool) {
    if (acceptsBool && value.is_boolean()) {
        out = value.get<bool>() ? 1 : 0;
        return;
    }
    if (auto v = ReadInt32(value)) {
        out = *v;
        return;
    }
    // ReadInt32 gives nothing both for a wrong type and for a number too large, so 3000000000 gets
    // its own message here.
    if (value.is_number_integer()) throw ConfigReadError("integer out of the 32-bit range");
    Expected(acceptsBool ? "an integer or a boolean" : "an integer", value);
}

void ReadMemberValue(const Json& value, float& out, bool) {
    // Integers pass as well, so 3 and 3.0 give the same float.
    if (!value.is_number()) Expected("a number", value);
    out = static_cast<float>(value.get<double>());
}

void ReadMemberValue(const Json& value, std::string& out, bool) {
    if (value.is_null()) {
        out.clear();
        return;
    }
    if (!value.is_string()) Expected("a string", value);
    out = value.get<std::string>();
}

void ReadMemberValue(const Json& value, std::vector<int>& out, bool) {
    ReadArray(value, out, "an array of integers");
}
void ReadMemberValue(const Json& value, std::vector<float>& out, bool) {
    ReadArray(value, out, "an array of numbers");
}
void ReadMemberValue(const Json& value, IntGrid& out, bool) {
    ReadArray(value, out, "an array of integer arrays");
}
void ReadMemberValue(const Json& value, std::vector<std::string>& out, bool) {
    ReadArray(value, out, "an array of strings");
}

LanguageIndex ReadLanguageIndex(std::string_view text) {
    Json doc = ParseTableText(text);
    if (!doc.is_object()) throw ConfigReadError("the language table is not a JSON object of text keys");
    LanguageIndex index;
    for (auto entry = doc.begin(); entry != doc.end(); ++entry) {
        LanguageTexts texts;
        const Json& value = entry.value();
        if (!value.is_null() && !value.is_object()) {
            throw ConfigReadError(fmt::format("key \"{}\": expected an object of language codes, found {}",
                                              entry.key(), JsonTypeName(value)));
        }
        if (value.is_object()) {
            for (auto code = value.begin(); code != value.end(); ++code) {
                if (code.value().is_null()) continue;
                if (!code.value().is_string()) {
                    // One wrong text refuses the whole language table; BuildLanguage catches this
                    // and the index it had stays in use.
                    throw ConfigReadError(fmt::format("key \"{}\", language \"{}\": expected a string, found {}",
                                                      entry.key(), code.key(), JsonTypeName(code.value())));
                }
                texts.set(code.key(), code.value().get<std::string>());
            }
        }
        // A key without texts is still entered; GetLanguageTextWith treats its empty entry like an
        // unknown key.
        index.set(entry.key(), std::move(texts));
    }
    return index;
}

}  // namespace game
