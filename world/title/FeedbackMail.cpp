/*
 * Gathers the device facts into a fixed mail form, packs it with the address and subject into a
 * link and hands that to the platform. Open calls Link, Link calls Body, and Body asks the two
 * getters, so the facts are read afresh for each mail. A fact that cannot be read becomes a
 * placeholder and does not stop the mail. No state is kept between calls.
 */
#include "world/title/FeedbackMail.h"

#include <optional>

#include "engine/platform/Platform.h"
#include "framework/core/Log.h"
#include "services/framework/NativeLayer.h"
#include "services/framework/PlatformKind.h"

namespace game {
namespace {

// "BRAND MODEL" of the phone's build facts, read through the Java bridge; no value (with
// the reason) where there is no bridge. A phone that names neither gives an empty text.
std::optional<std::string> BrandAndModel(std::string& error) {
    static const std::string kBuild = "android.os.Build";
    if (!PlatformKind::IsAndroidDevice()) {
        error = "no Java bridge on this platform (" + kBuild + ")";
        return std::nullopt;
    }
    const std::string brand = NativeLayer::CallForResult(kBuild, "BRAND", {}, "");
    const std::string model = NativeLayer::CallForResult(kBuild, "MODEL", {}, "");
    // An empty text differs from no value: GetDeviceModel then skips the engine's device model and
    // goes straight to the placeholder.
    if (brand.empty() && model.empty()) return std::string();
    return brand + " " + model;
}

}  // namespace

std::string FeedbackMail::GetDeviceModel() {
    std::string error;
    std::optional<std::string> model = BrandAndModel(error);
    if (!model) {
        Log::Warning("Android获取机型失败，使用默认信息：" + error);
        model = engine::Platform::DeviceModel();
    }
    return model->empty() ? std::string("未知机型") : *model;
}

std::string FeedbackMail::GetSystemVersion() {
    const std::string system = engine::Platform::OperatingSystem();
    return system.empty() ? std::string("未知系统版本") : system;
}

std::string FeedbackMail::Body() {
    return "我在使用游戏时遇到了相关问题，以下是我的设备信息：\n—————— 设备信息自动生成 ——————\n"
           "机型（Device Model）：" + GetDeviceModel() +
           "\n系统版本（System Version）：" + GetSystemVersion() +
           "\n引擎版本（Engine Version）：" + std::string(PEBBLECAST_VERSION) +
           "\n设备标识（Device ID）：" + engine::Platform::DeviceUniqueIdentifier() +
           "\n—————— 请在此处描述你的问题 ——————\n\n问题描述：\n1. 问题现象：\n2. 复现步骤：\n3. 预期效果：\n";
}

std::string FeedbackMail::Link(const std::string& targetEmail, const std::string& subject) {
    // Subject and body are escaped because a raw "&" or line break in them would cut the link
    // short. The address goes in unchanged, so it must already be fit for a link.
    return "mailto:" + targetEmail + "?subject=" + EscapeURL(subject) + "&body=" + EscapeURL(Body());
}

void FeedbackMail::Open(const std::string& targetEmail, const std::string& subject) {
    // The caller learns nothing of the outcome; it goes only to the log.
    if (engine::Platform::OpenURL(Link(targetEmail, subject))) {
        Log::Info("成功打开系统邮件客户端，已自动填充设备信息");
    } else {
        Log::Error("打开邮件失败：the link opener could not be started");
    }
}

std::string FeedbackMail::EscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // A byte grows to three characters at most, so the text never has to be moved while it is
    // built.
    out.reserve(text.size() * 3);
    // The unsigned type keeps c >> 4 within 0 to 15 for bytes above 0x7f: 0xE6 gives indexes 14
    // and 6, hence "%E6".
    for (unsigned char c : text) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (keep) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

}  // namespace game
