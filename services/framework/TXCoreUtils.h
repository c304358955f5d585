// Native core utilities: the build's feature flags from "GameConf.json" in the
// installed assets, and the small device and dialog services of the native layer
// (on this platform its stand-in, which answers as a device without them).
#pragma once
#include <string>

#include "services/framework/FrameworkUtils.h"

namespace game {

class TXCoreUtils {
public:
    // The build's feature flags; a member the file lacks keeps its default.
    struct GameConf {
        bool ShowQuenbyAd = true;
        bool ShowExternalLinks = true;
        bool ShowContact = true;
        bool EnableFcm = false;
        bool EnableIap = true;
        bool IsCn = true;
        std::string AnalyticsChannelID = "AppStore";
        bool operator==(const GameConf&) const = default;

        template <class Self, class Fn>
        static void JsonMembers(Self& c, Fn&& fn) {
            fn("ShowQuenbyAd", c.ShowQuenbyAd);
            fn("ShowExternalLinks", c.ShowExternalLinks);
            fn("ShowContact", c.ShowContact);
            fn("EnableFcm", c.EnableFcm);
            fn("EnableIap", c.EnableIap);
            fn("IsCn", c.IsCn);
            fn("AnalyticsChannelID", c.AnalyticsChannelID);
        }
    };

    static inline const std::string JAVA_CLASS = "com.corvane.txjniutils.txcoreutils.TXCoreUtils";

    // Reads and parses the flag file anew on every call; a missing file gives the
    // defaults. A file that is there but empty, unreadable or not a JSON object of flags
    // is logged as an error and gives BuildFlags().
    static GameConf GetGameConf();
    // The flags this build ships with (its "GameConf.json"): the desktop store build.
    static GameConf BuildFlags();
    // The text of a file of the installed assets; empty text when it cannot be read or
    // the name is not a plain relative path inside the assets.
    static std::string ReadTextFileFromAssets(const std::string& fileName);

    static void SocialShare(const std::string& title, const std::string& desc, const std::string& url,
                            const std::string& imagePath);
    static void ShowAlertDialog(const std::string& title, const std::string& desc);
    static void BroadcastCommand(int code, const std::string& command);
    // Broadcast command 1003 with the achievement id.
    static void UnlockAchievement(const std::string& achievementId);
    // Broadcast command 1004 with empty text.
    static void ShowAchievement();
    static std::string EncodeBase64(const std::string& value);
    static std::string DecodeBase64(const std::string& value);
    static std::string GetDeviceCRC();
    static std::string GetAppName();
    static std::string GetAppVersion();
    static bool IsDebugVersion();
    static bool IsAppOnDevice(const std::string& packageName);
    static bool JoinQQGroup();
    // 32 lower-case hexadecimal digits of the MD5 of the UTF-8 text.
    static std::string GetMD5Hash(const std::string& msg);
    // True when the system language is simplified Chinese.
    static bool isChineseUser();

    // The folder of the installed assets: "<executable folder>/assets" unless set.
    static std::string AssetRoot();
    // Moves the asset folder (tests); empty text restores the default.
    static void SetAssetRoot(const std::string& dir);
};

using GameConf = TXCoreUtils::GameConf;

void to_json(Json& j, const GameConf& c);
void from_json(const Json& j, GameConf& c);

}  // namespace game
