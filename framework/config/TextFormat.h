// Text helpers of the localisation: the text form of an argument, filling
// "%s" placeholders one argument at a time, and resolving backslash escapes.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/config/Enums.h"

namespace game {

std::string NumberText(double value);
std::string NumberText(float value);

// The text form of a placeholder argument: numbers in decimal (shortest
// round-trip form for decimals), booleans as "True"/"False", texts as they
// are (an absent text is empty), a language by its name.
template <class V>
std::string ToText(const V& value) {
    if constexpr (std::is_same_v<V, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<V, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<V>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<V>) {
        return NumberText(value);
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
        return value.value_or(std::string());
    } else if constexpr (std::is_same_v<V, LanguageType>) {
        return LanguageTypeName(value);
    } else if constexpr (std::is_enum_v<V>) {
        return std::to_string(static_cast<std::underlying_type_t<V>>(value));
    } else {
        static_assert(!sizeof(V), "no text form for this argument type");
    }
}

// Replaces, one step per argument, the first "%s" left anywhere in the text by
// the next argument, inserted literally. When a "%s" remains after the
// arguments are used up, logs the error "参数少于需要替换的%s" and leaves the
// rest as it is. Surplus arguments are ignored.
std::string FillPlaceholders(std::string text, const std::vector<std::string>& args);

// Resolves backslash escapes: \n \t \r \f \v \a \e \b, \xHH, \uHHHH (UTF-16,
// surrogate pairs joined), \0 to \7 octal (up to three digits), \cX control
// characters, and a backslash before any other character that is no ASCII
// letter, digit or underscore gives that character. An escape that names
// nothing (\q, \x without two hex digits, a lone backslash at the end) stays
// as written and clears *allResolved when given.
std::string UnescapeText(std::string_view text, bool* allResolved = nullptr);

}  // namespace game
