// Facts about the application and the device it runs on, its data folders, opening
// links in the desktop's browser, and network reachability.
//
// Folders (created on first use, returned without a trailing '/'):
//  - persistent data folder: $XDG_DATA_HOME/pebblecast (default ~/.local/share/pebblecast);
//  - application data folder, which holds the settings file and plays the engine's data
//    folder, so its name ends in "Assets": $XDG_CONFIG_HOME/pebblecast/Assets (default
//    ~/.config/pebblecast/Assets).
//  SetDataDir(dir) moves both below one folder: dir/data and dir/app/Assets.
// Thread-safe.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The device's system language as the engine reports it.
enum class SystemLanguage {
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    English,
    Japanese,
    Korean,
    German,
    Russian,
    French,
    Spanish,
    Portuguese,
    Turkish,
    Unknown,
};

// The enumerator's name ("ChineseSimplified").
std::string_view SystemLanguageName(SystemLanguage language);

// The graphics device as the renderer describes it.
struct GraphicsDevice {
    int id = 0;
    std::string name = "software";
    std::string vendor = "SDL";
    std::string version = "software renderer";
    int memoryMB = 0;
    int shaderLevel = 0;
};

class Platform {
public:
    // ---- folders
    // Puts both data folders under `dir` (made absolute); an empty text restores the
    // XDG folders. Also resets what is kept per installation (the device identifier).
    static void SetDataDir(const std::string& dir);
    static std::string PersistentDataPath();
    static std::string DataPath();
    // Makes both data folders and writes a probe file in each: empty when they can be used,
    // else one line saying which folder fails and why. Logs nothing.
    static std::string DataFoldersProblem();
    // Counts the SetDataDir calls, so that caches of folder contents know when to reload.
    static uint64_t DataDirGeneration();

    // ---- application
    static std::string Version();
    // "Linux", unless a test has made the game believe it runs on another platform
    // ("Android", "WindowsPlayer", ...): code that branches on the platform reads this.
    static std::string PlatformName();
    static bool IsAndroid() { return PlatformName() == "Android"; }
    // Pretends to run on `name`; an empty text restores the real platform.
    static void ForcePlatformForTests(const std::string& name);
    // From LC_ALL, LC_MESSAGES, LANG and then LANGUAGE (its first entry): the first that
    // is set and is not the plain "C"/"POSIX" locale decides.
    static SystemLanguage GetSystemLanguage();
    // "zh_CN.UTF-8" -> ChineseSimplified, "pt_BR" -> Portuguese, "it_IT" -> Unknown ...
    static SystemLanguage LanguageFromLocale(std::string_view locale);
    static bool InternetReachable();
    static void SetOffline(bool offline);

    // Opens a link with the desktop's opener (xdg-open), the link passed as the one
    // argument of a new process; no shell is involved. False when the opener cannot be
    // started or the link is empty, starts with '-' or holds control characters.
    static bool OpenURL(const std::string& url);
    // The opener program (a path, or a name looked up in PATH); empty restores xdg-open.
    static void SetUrlOpener(const std::string& program);

    // ---- device
    static std::string DeviceModel();
    static std::string DeviceName();
    // A random identifier made once per installation and kept in the persistent data
    // folder ("device-id").
    static std::string DeviceUniqueIdentifier();
    // "Linux <kernel release> <distribution> 64bit".
    static std::string OperatingSystem();
    static std::string ProcessorType();
    static int ProcessorCount();
    static int SystemMemorySize();  // MB
    static GraphicsDevice Graphics();
    static void SetGraphics(const GraphicsDevice& device);

    // A new random identifier: 32 lower-case hexadecimal digits (a version-4 GUID
    // without dashes).
    static std::string NewGuidHex();
};

}  // namespace engine
