// The ad configuration of the build: which ad platform serves each kind of ad per
// operating system (the built-in resource "TXAdConfigData", a JSON object of these
// field names with the platforms' numbers), and the ad ids of the native plug-in
// (the resource "AndroidConfig/TXADLocalData", a JSON object of strings).
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/util/OrderedMap.h"

namespace game {

enum class E_AndroidAdPlatform : int { NONE = 0, TXADSDK = 1 };
enum class E_IOSAdPlatform : int { NONE = 0, Mediation = 2 };

class ScriptableTXADConfig {
public:
    static constexpr const char* kResourceName = "TXAdConfigData";
    static constexpr const char* kLocalDataName = "AndroidConfig/TXADLocalData";

    static constexpr const char* BANNER_SUFFIX = ".banner";
    static constexpr const char* APPID_SUFFIX = ".appid";
    static constexpr const char* APPKEY_SUFFIX = ".appkey";
    static constexpr const char* INST_SUFFIX = ".inst";
    static constexpr const char* VIDEO_SUFFIX = ".video";
    static constexpr const char* VERSION_SUFFIX = ".version";
    static constexpr const char* CHANNEL_SUFFIX = ".channel";

    struct GameADIDItem {
        std::string Key, Value;
    };

    E_AndroidAdPlatform AndroidBannerPlatform = E_AndroidAdPlatform::TXADSDK;
    E_IOSAdPlatform IOSBannerPlatform = E_IOSAdPlatform::Mediation;
    E_AndroidAdPlatform AndroidInstPlatform = E_AndroidAdPlatform::TXADSDK;
    E_IOSAdPlatform IOSInstPlatform = E_IOSAdPlatform::Mediation;
    E_AndroidAdPlatform AndroidVideoPlatform = E_AndroidAdPlatform::TXADSDK;
    E_IOSAdPlatform IOSVideoAdPlatform = E_IOSAdPlatform::Mediation;

    // The asset "TXAdConfigData"; nothing when the resource is missing, or (logged as
    // an error) when it is no JSON object of platform numbers.
    static std::shared_ptr<ScriptableTXADConfig> LoadResource();

    // Reads the ad ids from "AndroidConfig/TXADLocalData" when present; a text that is
    // no JSON object of strings is logged and leaves the ids as they were.
    void LoadConfigureJson();
    // The id whose key equals `key` ignoring case (the first such key in file order).
    std::optional<std::string> GetAdConfigureID(const std::string& key) const;

private:
    engine::OrderedMap<std::string, std::string> AdConfigureIDs;
};

}  // namespace game
