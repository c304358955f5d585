/*
 * Keeps typed values in one process-wide map behind a mutex and mirrors them to a JSON file. Reads
 * and writes of a key take the lock, let EnsureLoaded bring in the file if needed, and then touch
 * the map. Changes only set a dirty mark; they reach the disk when Save is called. When the data
 * folder's generation changes, the next access drops the map, unsaved changes included, and reads
 * the new folder's file.
 */
#include "engine/platform/Prefs.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;
using json = nlohmann::ordered_json;

// File layout: {"ints": {key: n}, "floats": {key: x}, "strings": {key: "text"}}, keys
// sorted; non-finite floats are written as "NaN", "Infinity" and "-Infinity".
struct Store {
    // Guards all the other members and stays held during file reads and writes. It is not
    // recursive, so code that holds it must not call the Prefs accessors; FilePath takes no store
    // lock and may be called.
    std::mutex mutex;
    std::map<std::string, Value> values;
    bool loaded = false;
    bool dirty = false;
    bool memoryOnly = false;
    uint64_t generation = 0;  // of the data folder the values came from
};
Store& TheStore() {
    static Store* s = new Store();  // never destroyed: may be saved during exit
    return *s;
}

json FloatToJson(float f) {
    // JSON has no non-finite numbers, so these travel as texts that FloatFromJson turns back.
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    // The shortest decimal that reads back as this float, so 0.1f is written 0.1.
    char buf[32];
    // to_chars adds no terminator, hence the string built from the range. Widening 0.1f directly
    // to double would print 0.10000000149011612.
    auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    return std::strtod(std::string(buf, end).c_str(), nullptr);
}

// Takes whole numbers too, so a hand-written 1 reads as 1.0f. Anything else yields nullopt and
// Parse skips that entry.
std::optional<float> FloatFromJson(const json& j) {
    if (j.is_number()) return static_cast<float>(j.get<double>());
    if (!j.is_string()) return std::nullopt;
    const auto& s = j.get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<float>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

// Throws on malformed JSON or a root that is not an object, but skips missing sections and entries
// of the wrong type. A key present in several sections takes the value read last: strings win over
// floats, floats over ints.
void Parse(const std::string& text, std::map<std::string, Value>& out) {
    const json root = json::parse(text);
    if (!root.is_object()) throw std::runtime_error("not a JSON object");
    auto section = [&](const char* name) -> const json* {
        auto it = root.find(name);
        return it != root.end() && it->is_object() ? &*it : nullptr;
    };
    if (const json* ints = section("ints")) {
        for (const auto& [k, v] : ints->items()) {
            if (v.is_number_integer()) {
                // Fetched as 64 bits so that 3000000000, for example, is skipped rather than cut
                // down to an int.
                const int64_t n = v.get<int64_t>();
                if (n >= INT32_MIN && n <= INT32_MAX) out[k] = static_cast<int>(n);
            }
        }
    }
    if (const json* floats = section("floats")) {
        for (const auto& [k, v] : floats->items()) {
            if (auto f = FloatFromJson(v)) out[k] = *f;
        }
    }
    if (const json* strings = section("strings")) {
        for (const auto& [k, v] : strings->items()) {
            if (v.is_string()) out[k] = v.get<std::string>();
        }
    }
}

// Makes sure the values of the current data folder are in memory. Lock held.
void EnsureLoaded(Store& s) {
    if (s.memoryOnly) return;
    const uint64_t generation = Platform::DataDirGeneration();
    if (s.loaded && s.generation == generation) return;
    s.values.clear();
    // Marked as loaded before the file is read, so a missing or broken file is not tried again on
    // each access.
    s.loaded = true;
    s.dirty = false;
    s.generation = generation;
    const std::string path = Prefs::FilePath();
    std::string text;
    if (!std::filesystem::exists(path) || !ReadWholeFile(path, text)) return;
    try {
        Parse(text, s.values);
    } catch (const std::exception& e) {
        s.values.clear();
        std::error_code ec;
        // A copy, not a move: the original stays until a Save replaces it. The error_code form
        // reports a failed copy without throwing into the accessor.
        std::filesystem::copy_file(path, path + ".bad", std::filesystem::copy_options::overwrite_existing, ec);
        Debug::LogWarning("the preference file " + path + " cannot be read (" + e.what() +
                          "); starting with empty preferences, the file is kept as prefs.json.bad");
    }
}

template <class T>
T Get(const std::string& key, T fallback) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return fallback;
    // get_if gives null for another type and nothing is converted: an int 3 read through GetFloat
    // returns the fallback.
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : fallback;
}

void Set(const std::string& key, Value value) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    s.values[key] = std::move(value);
    // Set even when the new value equals the old one, so the next Save writes the file.
    s.dirty = true;
}

}  // namespace

int Prefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
void Prefs::SetInt(const std::string& key, int value) { Set(key, value); }
float Prefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
void Prefs::SetFloat(const std::string& key, float value) { Set(key, value); }
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}
void Prefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool Prefs::HasKey(const std::string& key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    // True whatever type the key holds, so a Get of another type can still return its default.
    return s.values.count(key) != 0;
}

void Prefs::DeleteKey(const std::string& key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    if (s.values.erase(key) != 0) s.dirty = true;
}

void Prefs::DeleteAll() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    // Needed although the map is cleared next: without it, a later access would load the file,
    // bringing the old keys back and resetting the dirty mark.
    EnsureLoaded(s);
    s.values.clear();
    s.dirty = true;
}

bool Prefs::Save() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (s.memoryOnly) return true;
    // Loads first, so a Save before any other access does not write an empty map over existing
    // preferences.
    EnsureLoaded(s);
    const std::string path = FilePath();
    // A missing file is written even without changes, so a first Save creates one with three empty
    // sections.
    if (!s.dirty && std::filesystem::exists(path)) return true;
    json root = {{"ints", json::object()}, {"floats", json::object()}, {"strings", json::object()}};
    for (const auto& [key, value] : s.values) {
        if (const int* i = std::get_if<int>(&value)) root["ints"][key] = *i;
        else if (const float* f = std::get_if<float>(&value)) root["floats"][key] = FloatToJson(*f);
        else root["strings"][key] = std::get<std::string>(value);
    }
    // With the default handler, dump would throw on a text holding invalid UTF-8.
    const std::string text = root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    std::string error;
    if (!WriteFileAtomic(path, text, &error)) {
        Debug::LogError("cannot save the preferences: " + error);
        // The dirty mark stays set, so the next Save tries again.
        return false;
    }
    s.dirty = false;
    return true;
}

void Prefs::UseMemoryOnly(bool on) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.memoryOnly = on;
    s.values.clear();
    s.loaded = false;
    s.dirty = false;
}

void Prefs::Reload() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
    // EnsureLoaded returns early in memory-only mode and would never clear the map; in file mode
    // it does so itself.
    if (s.memoryOnly) s.values.clear();
}

std::string Prefs::FilePath() { return Platform::PersistentDataPath() + "/prefs.json"; }

}  // namespace engine
