/*
 * Holds the prefs in one pool per value type and moves them to and from a checksummed file image.
 * The image is "SAVEDATA", the CRC-32 of the payload, its length, then the payload as JSON.
 * Setters and removals only raise isChanged; Save() builds the image, stores a Base64 copy in the
 * engine's prefs and then writes the file. LoadFromData() reads the file back and turns to that
 * copy when the image is damaged.
 */
#include "services/prefs/XPlayerPrefsSaveModel.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Prefs.h"
#include "services/framework/Base64.h"
#include "services/prefs/CRC32.h"

namespace game {
namespace fs = std::filesystem;

namespace {
// 8 bytes of tag, 4 of checksum and 4 of length.
constexpr size_t kHeaderSize = 16;

// Needs four bytes from `at` on; callers check the size first. Bytes 01 02 00 00 give 513. The
// uint8_t cast keeps a byte of 0x80 or more from being sign-extended over the bytes already
// gathered.
int32_t ReadInt32LE(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(bytes[at + i]);
    return static_cast<int32_t>(v);
}
void WriteInt32LE(std::string& out, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}
// `crc` must be that of `payload`; it is passed in because Save() has already computed it to
// decide whether to write.
std::string MakeImage(const std::string& payload, int32_t crc) {
    std::string image = "SAVEDATA";
    WriteInt32LE(image, crc);
    WriteInt32LE(image, static_cast<int32_t>(payload.size()));
    return image + payload;
}
}  // namespace

// ---- values

void XPlayerPrefsSaveModel::SetInt(const std::string& key, int32_t value) {
    // Raised even when the value is the same; the checksum comparison in Save() then spares the
    // write.
    isChanged = true;
    if (UInteger* r = intPool.Find(key)) r->Value = value;
    else intPool.Put(key, {key, value});
}
void XPlayerPrefsSaveModel::SetFloat(const std::string& key, float value) {
    isChanged = true;
    if (UFloat* r = floatPool.Find(key)) r->Value = value;
    else floatPool.Put(key, {key, value});
}
void XPlayerPrefsSaveModel::SetBool(const std::string& key, bool value) {
    isChanged = true;
    if (UBoolean* r = boolPool.Find(key)) r->Value = value;
    else boolPool.Put(key, {key, value});
}
void XPlayerPrefsSaveModel::SetString(const std::string& key, const std::string& value) {
    isChanged = true;
    if (UString* r = strPool.Find(key)) r->Value = value;
    else strPool.Put(key, {key, value});
}
// A vector update replaces the whole record, its Key included.
void XPlayerPrefsSaveModel::SetVector2(const std::string& key, float x, float y) {
    isChanged = true;
    vector2Pool.Put(key, {key, x, y});
}
void XPlayerPrefsSaveModel::SetVector3(const std::string& key, float x, float y, float z) {
    isChanged = true;
    vector3Pool.Put(key, {key, x, y, z});
}

int32_t XPlayerPrefsSaveModel::GetInt(const std::string& key, int32_t defaultValue) const {
    const UInteger* r = intPool.Find(key);
    return r ? r->Value : defaultValue;
}
float XPlayerPrefsSaveModel::GetFloat(const std::string& key, float defaultValue) const {
    const UFloat* r = floatPool.Find(key);
    return r ? r->Value : defaultValue;
}
bool XPlayerPrefsSaveModel::GetBool(const std::string& key, bool defaultValue) const {
    const UBoolean* r = boolPool.Find(key);
    return r ? r->Value : defaultValue;
}
std::string XPlayerPrefsSaveModel::GetString(const std::string& key, const std::string& defaultValue) const {
    const UString* r = strPool.Find(key);
    return r ? r->Value : defaultValue;
}
engine::Vector2 XPlayerPrefsSaveModel::GetVector2(const std::string& key, engine::Vector2 defaultValue) const {
    const UVector2* r = vector2Pool.Find(key);
    return r ? r->ToVector2() : defaultValue;
}
engine::Vector3 XPlayerPrefsSaveModel::GetVector3(const std::string& key, engine::Vector3 defaultValue) const {
    const UVector3* r = vector3Pool.Find(key);
    return r ? r->ToVector3() : defaultValue;
}

// The pools are independent, so one key can hold an integer and a string at once; a hit in one of
// them is enough.
bool XPlayerPrefsSaveModel::HasKey(const std::string& key) const {
    return strPool.Contains(key) || floatPool.Contains(key) || intPool.Contains(key) || boolPool.Contains(key) ||
           vector2Pool.Contains(key) || vector3Pool.Contains(key);
}

// Clears the key from all six pools, since it may be present under several types.
void XPlayerPrefsSaveModel::RemoveKey(const std::string& key) {
    isChanged = true;
    boolPool.Remove(key);
    strPool.Remove(key);
    intPool.Remove(key);
    floatPool.Remove(key);
    vector2Pool.Remove(key);
    vector3Pool.Remove(key);
}

void XPlayerPrefsSaveModel::DeleteAll() {
    isChanged = true;
    strPool.Clear();
    floatPool.Clear();
    intPool.Clear();
    boolPool.Clear();
    vector2Pool.Clear();
    vector3Pool.Clear();
}

// ---- the file

std::string XPlayerPrefsSaveModel::Payload() const { return FrameworkUtils::JsonSerialize(*this, false); }

std::string XPlayerPrefsSaveModel::BuildImage() const {
    std::string payload = Payload();
    return MakeImage(payload, CRC32::GetCrc32(payload));
}

// Needs at least kHeaderSize bytes. Returns false for a damaged image and throws when a sound one
// holds no store. The pools are replaced only after the whole payload has been parsed, so a failed
// read leaves the present values alone.
bool XPlayerPrefsSaveModel::ReadImage(const std::string& bytes) {
    int32_t storedCrc = ReadInt32LE(bytes, 8);
    int32_t length = ReadInt32LE(bytes, 12);
    // A negative length is damage like any other, not a reason to lose the backup.
    if (length < 0) return false;
    // A cut-off image gives a short payload, which the checksum test below turns down; bytes after
    // the stated length are ignored.
    std::string payload = bytes.substr(kHeaderSize, static_cast<size_t>(length));  // shorter when the data ends
    if (bytes.compare(0, 4, "SAVE") != 0 || bytes.compare(4, 4, "DATA") != 0 ||
        CRC32::GetCrc32(payload) != storedCrc)
        return false;
    std::optional<XPlayerPrefsSaveModel> read = FrameworkUtils::JsonDeserialize<XPlayerPrefsSaveModel>(payload);
    if (!read) throw std::runtime_error("the prefs payload holds no store");
    strPool = std::move(read->strPool);
    floatPool = std::move(read->floatPool);
    intPool = std::move(read->intPool);
    boolPool = std::move(read->boolPool);
    vector2Pool = std::move(read->vector2Pool);
    vector3Pool = std::move(read->vector3Pool);
    return true;
}

void XPlayerPrefsSaveModel::LoadFromData(const std::string& folder, const std::string& name) {
    isChanged = true;  // the first save after a load writes the file again
    std::string path = (fs::path(folder) / name).string();
    std::error_code ec;
    // Without a file the store stays as it is; the backup is for a file that exists but is
    // damaged.
    if (!fs::exists(path, ec)) return;
    try {
        std::string bytes;
        if (!engine::ReadWholeFile(path, bytes)) throw std::runtime_error("cannot read " + path);
        // The size test must come first, as ReadImage reads the header without checking.
        if (bytes.size() < kHeaderSize || !ReadImage(bytes)) {
            isLoaded = true;
            LoadFromBackup(name);
        }
    } catch (const std::exception& e) {
        isLoaded = true;
        engine::Debug::LogError(e.what());
    }
}

void XPlayerPrefsSaveModel::LoadFromBackup(const std::string& name) {
    isChanged = true;
    try {
        std::string text = engine::Prefs::GetString(name + BK_SUFFIX, kNoBackup);
        if (text.empty()) return;
        // The backup is the same image as the file, in Base64 because the prefs hold text and the
        // image holds raw bytes; it passes the same tests.
        std::string bytes = DecodeBase64(text);
        if (bytes.size() < kHeaderSize || !ReadImage(bytes)) isLoaded = true;
    } catch (...) {
        // A backup that does not read leaves the store as it is.
    }
}

void XPlayerPrefsSaveModel::Save(const std::string& folder, const std::string& name,
                                 const std::function<void()>& onComplete) {
    // An unchanged store returns without calling onComplete. inFSWrite turns away a save started
    // while another is running.
    if (!isChanged || inFSWrite) return;
    isChanged = false;
    savePath = folder;
    saveName = name;
    inFSWrite = true;
    try {
        std::string payload = Payload();
        int32_t crc = CRC32::GetCrc32(payload);
        // A value set and then set back gives the same payload, so nothing is written, yet
        // onComplete still runs.
        if (crc != lastCrc) {
            std::string image = MakeImage(payload, crc);
            chunkdata = image;
            fs::create_directories(folder);
            // The backup copy goes first, so a failed file write still leaves it current.
            engine::Prefs::SetString(name + BK_SUFFIX, EncodeBase64(image));
            engine::Prefs::Save();
            std::string error;
            if (!engine::WriteFileAtomic((fs::path(folder) / name).string(), image, &error))
                throw std::runtime_error(error);
            // Recorded only once the file is written; set earlier, it would make the retry after a
            // failed write look unnecessary.
            lastCrc = crc;
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
        // The flag was cleared before writing, so it is raised again here for the next Save() to
        // retry.
        isChanged = true;
        inFSWrite = false;
        return;
    }
    // Cleared before the callback, so that onComplete may itself change values and save.
    inFSWrite = false;
    if (onComplete) onComplete();
}

// The game:: prefix is needed: inside the class the plain name means this member, which would call
// itself without end.
std::string XPlayerPrefsSaveModel::EncodeBase64(const std::string& bytes) { return game::EncodeBase64(bytes); }
std::string XPlayerPrefsSaveModel::DecodeBase64(const std::string& text) { return game::DecodeBase64(text); }

// ---- JSON form

void to_json(Json& j, const XPlayerPrefsSaveModel& m) {
    j = Json::object();
    j["strPool"] = m.strPool;
    j["floatPool"] = m.floatPool;
    j["intPool"] = m.intPool;
    j["boolPool"] = m.boolPool;
    j["vector2Pool"] = m.vector2Pool;
    j["vector3Pool"] = m.vector3Pool;
    // Written but not read back: from_json takes only the pools.
    j["IsLoaded"] = m.IsLoaded();
}

void from_json(const Json& j, XPlayerPrefsSaveModel& m) {
    if (!j.is_object()) throw std::runtime_error("the prefs payload is no JSON object");
    // Records are filed under the JSON object's keys, not their own Key. Keys that differ only in
    // letter case, such as "Volume" and "volume", merge into one record holding the value read
    // last.
    ReadMember(j, "strPool", m.strPool);
    ReadMember(j, "floatPool", m.floatPool);
    ReadMember(j, "intPool", m.intPool);
    ReadMember(j, "boolPool", m.boolPool);
    ReadMember(j, "vector2Pool", m.vector2Pool);
    ReadMember(j, "vector3Pool", m.vector3Pool);
}

}  // namespace game
