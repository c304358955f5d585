// The small value types of the settings: the window state, the window facts of
// the settings file and the other settings (frame rate, tips, background mute).
#pragma once
#include <cstdint>
#include <memory>

namespace game {

enum class WindowState : int32_t { FullScreen = 0 };

// Saved members in order: width, height, posX, posY, Top.
struct WindowInfo {
    int width = 0;
    int height = 0;
    int posX = 0;
    int posY = 0;
    bool Top = false;
};

// Saved members in order: fps, closeTips, backgroundMute.
struct OtherSetting {
    int fps = 60;                 // frame-rate cap applied at start
    bool closeTips = false;       // catch toasts and first-catch cards are dropped
    bool backgroundMute = false;  // the master volume is muted while unfocused
};

using OtherSettingPtr = std::shared_ptr<OtherSetting>;

}  // namespace game
