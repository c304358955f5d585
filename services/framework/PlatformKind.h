// What the services ask of the platform's name (engine::Platform::PlatformName, which
// tests may force): the editor, an Android device, iPhone.
#pragma once
#include <string>

#include "engine/platform/Platform.h"

namespace game {

struct PlatformKind {
    static constexpr const char* kAndroid = "Android";
    static constexpr const char* kIPhone = "IPhonePlayer";
    static constexpr const char* kLinux = "Linux";

    // Running inside the editor ("OSXEditor", "WindowsEditor", "LinuxEditor").
    static bool IsEditor() { return engine::Platform::PlatformName().ends_with("Editor"); }
    // An Android build on its device (the editor set to Android does not count).
    static bool IsAndroidDevice() { return engine::Platform::IsAndroid(); }
};

}  // namespace game
