// Reading the save files: objects in the order the file holds their members, and the
// limits that keep a damaged or hostile file from costing more than a bounded amount of
// memory and time. (Writing: SaveWriter.h.)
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

// Parses a whole save text (a leading byte-order mark is skipped). Throws SaveReadError
// for broken JSON, invalid UTF-8, trailing text, numbers out of range, a text above
// kMaxSaveTextBytes or nesting deeper than kMaxSaveNesting.
SaveJson ParseSaveText(std::string_view text);

// True for a text that holds no record: empty, only white space, or exactly "null"
// (after a byte-order mark, if any).
bool IsEmptySaveText(std::string_view text);

}  // namespace game
