#include "services/framework/TXCoreUtils.h"

#include <unistd.h>

#include <climits>
#include <exception>
#include <filesystem>
#include <mutex>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "services/framework/Md5.h"
#include "services/framework/NativeLayer.h"

namespace game {
namespace fs = std::filesystem;

namespace {
const char* const kGameConfFile = "GameConf.json";
const char* const kUnknown = "unknown";

std::mutex& RootLock() {
    static std::mutex m;
    return m;
}
std::string& RootOverride() {
    static std::string root;
    return root;
}

std::string ExecutableFolder() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return ".";
    return fs::path(std::string(buf, size_t(n))).parent_path().string();
}

// A plain relative path that stays inside the asset folder.
bool IsAssetName(const std::string& name) {
    if (name.empty()) return false;
    fs::path p(name);
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

void Native(const std::string& method, std::vector<std::string> args = {}) {
    NativeLayer::Call(TXCoreUtils::JAVA_CLASS, method, std::move(args));
}
}  // namespace

std::string TXCoreUtils::AssetRoot() {
    std::lock_guard<std::mutex> hold(RootLock());
    if (!RootOverride().empty()) return RootOverride();
    return (fs::path(ExecutableFolder()) / "assets").string();
}

void TXCoreUtils::SetAssetRoot(const std::string& dir) {
    std::lock_guard<std::mutex> hold(RootLock());
    RootOverride() = dir;
}

std::string TXCoreUtils::ReadTextFileFromAssets(const std::string& fileName) {
    if (!IsAssetName(fileName)) {
        engine::Debug::LogWarning("ReadTextFileFromAssets: not an asset name: " + fileName);
        return {};
    }
    std::string text;
    if (!engine::ReadWholeFile((fs::path(AssetRoot()) / fileName).string(), text)) return {};
    return text;
}

GameConf TXCoreUtils::BuildFlags() {
    GameConf flags;
    flags.IsCn = false;
    return flags;
}

GameConf TXCoreUtils::GetGameConf() {
    const fs::path path = fs::path(AssetRoot()) / kGameConfFile;
    std::error_code ec;
    if (!fs::exists(path, ec)) return GameConf{};
    std::string why;
    try {
        std::string text;
        if (!engine::ReadWholeFile(path.string(), text)) {
            why = "the file cannot be read";
        } else if (std::optional<GameConf> read = FrameworkUtils::JsonDeserialize<GameConf>(text)) {
            return *read;
        } else {
            why = "the file holds no flags";
        }
    } catch (const std::exception& e) {
        why = e.what();
    }
    engine::Debug::LogError(path.string() + ": " + why + "; the flags of this build are used");
    return BuildFlags();
}

void TXCoreUtils::SocialShare(const std::string& title, const std::string& desc, const std::string& url,
                              const std::string& imagePath) {
    std::string text = title.empty() ? fmt::format("{0} {1}", desc, url)
                                     : fmt::format("【{0}】", title) + "\n" + fmt::format("{0} {1}", desc, url);
    Native("openShareDialog", {text, imagePath});
}

void TXCoreUtils::ShowAlertDialog(const std::string& title, const std::string& desc) {
    // No native dialog here: the alert goes to the log, as in desktop runs.
    engine::Debug::Log(fmt::format("[{0}]{1}", title, desc));
}

void TXCoreUtils::BroadcastCommand(int code, const std::string& command) {
    Native("broadcastCommand", {std::to_string(code), command});
}

void TXCoreUtils::UnlockAchievement(const std::string& achievementId) {
    engine::Debug::Log("UnlockAchievement: " + achievementId);
    BroadcastCommand(1003, achievementId);
}

void TXCoreUtils::ShowAchievement() { BroadcastCommand(1004, ""); }

std::string TXCoreUtils::EncodeBase64(const std::string& value) {
    Native("encodeBase64", {value});
    return {};
}

std::string TXCoreUtils::DecodeBase64(const std::string& value) {
    Native("decodeBase64", {value});
    return {};
}

std::string TXCoreUtils::GetDeviceCRC() {
    Native("getDeviceCRC");
    return kUnknown;
}

std::string TXCoreUtils::GetAppName() {
    Native("getAppName");
    return kUnknown;
}

std::string TXCoreUtils::GetAppVersion() {
    Native("getAppVersion");
    return kUnknown;
}

bool TXCoreUtils::IsDebugVersion() {
    Native("isDebugVersion");
    return false;
}

bool TXCoreUtils::IsAppOnDevice(const std::string& packageName) {
    Native("isAppOnDevice", {packageName});
    return false;
}

bool TXCoreUtils::JoinQQGroup() {
    NativeLayer::Call("currentActivity", "joinQQGroup");
    return false;
}

std::string TXCoreUtils::GetMD5Hash(const std::string& msg) {
    std::string out;
    for (uint8_t b : Md5Digest(msg)) out += fmt::format("{:02x}", b);
    return out;
}

bool TXCoreUtils::isChineseUser() {
    return engine::Platform::GetSystemLanguage() == engine::SystemLanguage::ChineseSimplified;
}

void to_json(Json& j, const GameConf& c) { WriteJsonMembers(j, c); }

void from_json(const Json& j, GameConf& c) {
    if (!j.is_object()) throw std::runtime_error("the flags are no JSON object");
    ReadJsonMembers(j, c);
}

}  // namespace game
