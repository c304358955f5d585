/*
 * Gives static access to one store per process. Getters, setters and deletions reach it through
 * Model(), which loads it first if needed, so callers need no Init of their own. Setters pass
 * through TrySet, which turns an exception into a logged error and false. Changes stay in memory
 * until Save() hands the folder and file name to the store.
 */
#include "services/prefs/XPlayerPrefs.h"

#include <exception>
#include <filesystem>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"
#include "services/prefs/XPlayerPrefsAppListener.h"

namespace game {
namespace {
bool isLoaded = false;
// A function-local static is constructed on its first call, so the order in which source files
// initialize their globals does not matter.
std::unique_ptr<XPlayerPrefsSaveModel>& SaveModel() {
    static std::unique_ptr<XPlayerPrefsSaveModel> model;
    return model;
}
}  // namespace

void XPlayerPrefs::PreCheckSaveData() {
    if (isLoaded) return;
    XPlayerPrefsAppListener::Instance();
    auto model = std::make_unique<XPlayerPrefsSaveModel>();
    model->LoadFromData(GetSaveDirectory(), SaveFileName);
    // The store is put in place only after loading, and the flag goes up last; if something above
    // throws, the next use starts over.
    SaveModel() = std::move(model);
    isLoaded = true;
}

std::string XPlayerPrefs::GetSaveDirectory() {
    // Weakly canonical, because the folder may not exist yet; the store creates it when it writes.
    return std::filesystem::weakly_canonical(engine::Platform::PersistentDataPath()).string();
}

std::string XPlayerPrefs::GetSavePath() { return (std::filesystem::path(GetSaveDirectory()) / SaveFileName).string(); }

XPlayerPrefsSaveModel& XPlayerPrefs::Model() {
    PreCheckSaveData();
    return *SaveModel();
}

void XPlayerPrefs::ResetForTests() {
    // Both go together: the flag triggers the reload, and dropping the store discards values not
    // yet saved.
    isLoaded = false;
    SaveModel().reset();
}

template <class Fn>
bool XPlayerPrefs::TrySet(Fn&& set) {
    XPlayerPrefsSaveModel& model = Model();
    try {
        set(model);
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
        return false;
    }
}

bool XPlayerPrefs::TrySetInt(const std::string& key, int32_t value) {
    return TrySet([&](XPlayerPrefsSaveModel& m) { m.SetInt(key, value); });
}
bool XPlayerPrefs::TrySetFloat(const std::string& key, float value) {
    return TrySet([&](XPlayerPrefsSaveModel& m) { m.SetFloat(key, value); });
}
bool XPlayerPrefs::TrySetBool(const std::string& key, bool value) {
    return TrySet([&](XPlayerPrefsSaveModel& m) { m.SetBool(key, value); });
}
bool XPlayerPrefs::TrySetString(const std::string& key, const std::string& value) {
    return TrySet([&](XPlayerPrefsSaveModel& m) { m.SetString(key, value); });
}
bool XPlayerPrefs::TrySetVector2(const std::string& key, float x, float y) {
    return TrySet([&](XPlayerPrefsSaveModel& m) { m.SetVector2(key, x, y); });
}
bool XPlayerPrefs::TrySetVector3(const std::string& key, float x, float y, float z) {
    return TrySet([&](XPlayerPrefsSaveModel& m) { m.SetVector3(key, x, y, z); });
}

// Getters look only among values of their own type: after SetFloat("a", 2), GetInt("a", 7) still
// gives 7, although HasKey("a") is true.
int32_t XPlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) { return Model().GetInt(key, defaultValue); }
float XPlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Model().GetFloat(key, defaultValue); }
std::string XPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Model().GetString(key, defaultValue);
}
engine::Vector2 XPlayerPrefs::GetVector2(const std::string& key, engine::Vector2 defaultValue) {
    return Model().GetVector2(key, defaultValue);
}
engine::Vector3 XPlayerPrefs::GetVector3(const std::string& key, engine::Vector3 defaultValue) {
    return Model().GetVector3(key, defaultValue);
}

bool XPlayerPrefs::HasKey(const std::string& key) { return Model().HasKey(key); }
// Changes memory only; unlike DeleteAll, it needs a Save() afterwards to reach the file.
void XPlayerPrefs::DeleteKey(const std::string& key) { Model().RemoveKey(key); }

void XPlayerPrefs::DeleteAll() {
    Model().DeleteAll();
    Save();
}

void XPlayerPrefs::Save() {
    Model().Save(GetSaveDirectory(), SaveFileName, [] { engine::Debug::Log("XPlayerPref Data saved."); });
}

}  // namespace game
