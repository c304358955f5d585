// The engine's key-value preference store: integers, floats and texts by key, kept in
// "prefs.json" in the persistent data folder.
//
// - The file is read on first use (and again after the data folder moves); Save writes
//   it atomically, and only when something changed. An unreadable file is kept aside as
//   "prefs.json.bad" and the store starts empty.
// - A key holds one value of one type; setting it with another type replaces it. A Get
//   of a missing key, or of a key holding another type, returns the default.
// - Texts are UTF-8; invalid bytes are saved as U+FFFD.
// - Memory-only mode (benchmarks, fuzzing): the store starts empty, never reads the
//   file, and Save writes nothing.
// Thread-safe.
#pragma once
#include <string>

namespace engine {

class Prefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store to its file; false (and an error in the engine log) on failure.
    static bool Save();

    // Switching either way empties the store; leaving memory-only mode reads the file
    // again on next use.
    static void UseMemoryOnly(bool on);
    // Forgets unsaved changes; the file is read again on next use.
    static void Reload();
    static std::string FilePath();
};

}  // namespace engine
