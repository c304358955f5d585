// Saves the prefs store when the application quits and when it loses focus while
// paused; a persistent scene-object singleton made by the store's first use.
#pragma once
#include "services/framework/SingletonMono.h"

namespace game {

class XPlayerPrefsAppListener : public SingletonMono<XPlayerPrefsAppListener> {
public:
    bool isPause = false;
    bool isFocus = false;

    void Init();
    void NormalSave();
    void HookListener() {}

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    bool WantsUpdate() const override { return false; }
};

}  // namespace game
