// Whole-file writes that a crash can never leave half done: readers see either the old
// or the new content.
#pragma once
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to a temporary file beside `path`, flushes it to disk, renames it over
// `path` and flushes the folder. Creates missing folders. On failure the target is left
// as it was, the temporary file is removed, and `error` (when given) says why.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& out);

}  // namespace engine
