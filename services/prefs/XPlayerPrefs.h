// The framework's prefs store as every caller uses it: typed values by text key
// (letter case ignored), kept in "xplayerprefs.sav" in the persistent data folder.
// The store is created and loaded on first use. Values reach the file only through
// Save(); callers save right after a change.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "services/prefs/XPlayerPrefsSaveModel.h"

namespace game {

class XPlayerPrefs {
public:
    static constexpr const char* SaveFileName = "xplayerprefs.sav";

    static void Init() { PreCheckSaveData(); }
    // The lazy load: creates the app listener and the store, and reads the file.
    static void PreCheckSaveData();
    static std::string GetSaveDirectory();
    static std::string GetSavePath();

    // True on success; an error is written to the engine's error log.
    static bool TrySetInt(const std::string& key, int32_t value);
    static bool TrySetFloat(const std::string& key, float value);
    static bool TrySetBool(const std::string& key, bool value);
    static bool TrySetString(const std::string& key, const std::string& value);
    static bool TrySetVector2(const std::string& key, float x, float y);
    static bool TrySetVector3(const std::string& key, float x, float y, float z);

    static void SetInt(const std::string& key, int32_t value) { TrySetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { TrySetFloat(key, value); }
    static void SetBool(const std::string& key, bool value) { TrySetBool(key, value); }
    static void SetString(const std::string& key, const std::string& value) { TrySetString(key, value); }
    static void SetVector2(const std::string& key, float x, float y) { TrySetVector2(key, x, y); }
    static void SetVector3(const std::string& key, float x, float y, float z) { TrySetVector3(key, x, y, z); }

    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static engine::Vector2 GetVector2(const std::string& key, engine::Vector2 defaultValue = {});
    static engine::Vector3 GetVector3(const std::string& key, engine::Vector3 defaultValue = {});

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Empties every pool, then saves.
    static void DeleteAll();
    // Writes the store when it changed; logs "XPlayerPref Data saved." when done.
    static void Save();

    // The store of this process (loads it first).
    static XPlayerPrefsSaveModel& Model();
    // Forgets the loaded store, so that the next use loads the file again (tests).
    static void ResetForTests();

private:
    template <class Fn>
    static bool TrySet(Fn&& set);
};

}  // namespace game
