// The prefs store itself: six typed pools, and its file "SAVE" "DATA" <crc32>
// <length> <payload> (little-endian int32s; the payload is the store as compact JSON)
// with a Base64 copy of the whole file in the engine's preference store under
// "<file name>_bkdata", from which a damaged file is recovered.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "services/prefs/PrefsPool.h"
#include "services/prefs/XPlayerPrefsRecords.h"

namespace game {

class XPlayerPrefsSaveModel {
public:
    PrefsPool<UString> strPool;
    PrefsPool<UFloat> floatPool;
    PrefsPool<UInteger> intPool;
    PrefsPool<UBoolean> boolPool;
    PrefsPool<UVector2> vector2Pool;
    PrefsPool<UVector3> vector3Pool;

    // Set when a load had to turn to the backup copy or failed with an error.
    bool IsLoaded() const { return isLoaded; }
    bool IsChanged() const { return isChanged; }

    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetBool(const std::string& key, bool value);
    void SetString(const std::string& key, const std::string& value);
    void SetVector2(const std::string& key, float x, float y);
    void SetVector3(const std::string& key, float x, float y, float z);

    int32_t GetInt(const std::string& key, int32_t defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    bool GetBool(const std::string& key, bool defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    engine::Vector2 GetVector2(const std::string& key, engine::Vector2 defaultValue) const;
    engine::Vector3 GetVector3(const std::string& key, engine::Vector3 defaultValue) const;

    bool HasKey(const std::string& key) const;
    void RemoveKey(const std::string& key);
    void DeleteAll();

    // Reads folder/name; a missing file leaves the store empty, a damaged one (short,
    // wrong marker or checksum) loads the backup copy.
    void LoadFromData(const std::string& folder, const std::string& name);
    // Writes the backup copy, then the file, when something changed since the last
    // save and the content differs from what was last written; `onComplete` runs
    // after a save that succeeded or had nothing new to write.
    void Save(const std::string& folder, const std::string& name, const std::function<void()>& onComplete);

    // The whole file image for this store's current content.
    std::string BuildImage() const;

    static constexpr const char* BK_SUFFIX = "_bkdata";
    // What an absent backup key reads as: too short to be a file, so an empty store.
    static constexpr const char* kNoBackup = "JTdCJTdE";

private:
    void LoadFromBackup(const std::string& name);
    // Parses a file image; false when a marker or the checksum does not match. Throws
    // on a payload that does not read as a store.
    bool ReadImage(const std::string& bytes);
    std::string Payload() const;
    static std::string EncodeBase64(const std::string& bytes);
    static std::string DecodeBase64(const std::string& text);

    bool isLoaded = false;
    bool isChanged = false;
    std::string savePath;
    std::string saveName;
    int32_t lastCrc = -255;
    bool inFSWrite = false;
    std::string chunkdata;
};

void to_json(Json& j, const XPlayerPrefsSaveModel& m);
void from_json(const Json& j, XPlayerPrefsSaveModel& m);

}  // namespace game
