// The text form of the save files: one line of UTF-8 JSON without byte-order mark, objects
// read in the order the file holds their members, and the limits that keep a damaged or
// hostile file from costing more than a bounded amount of memory and time.
#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

// Objects keep their member order, both when written and when read.
using SaveJson = nlohmann::ordered_json;

// A save text that cannot be turned into a record; the message says where and why.
struct SaveReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Limits of a save text: larger files and deeper nesting are refused before parsing.
inline constexpr size_t kMaxSaveTextBytes = 8u << 20;
inline constexpr int kMaxSaveNesting = 64;

// One line, no indentation; bytes of a text that are not UTF-8 are written as U+FFFD.
std::string DumpSaveJson(const SaveJson& value);

// Parses a whole save text (a leading byte-order mark is skipped). Throws SaveReadError
// for broken JSON, invalid UTF-8, trailing text, numbers out of range, a text above
// kMaxSaveTextBytes or nesting deeper than kMaxSaveNesting.
SaveJson ParseSaveText(std::string_view text);

// True for a text that holds no record: empty, only white space, or exactly "null"
// (after a byte-order mark, if any).
bool IsEmptySaveText(std::string_view text);

// A float as its shortest decimal form ("0.1", not 0.10000000149...); the values NaN and
// the infinities as the texts "NaN", "Infinity" and "-Infinity".
SaveJson FloatToJson(float value);
SaveJson DoubleToJson(double value);

}  // namespace game
