// Silences a set of sound sources while the framework is paused: PAUSE_GAME on
// AUDIO_EVT sets the pitch of every listed source to 0, LIVE_GAME sets it to 1
// (empty places are skipped). Placed by the scenes on the objects whose sources it
// lists; it subscribes when created and unsubscribes when destroyed.
#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/core/Object.h"
#include "services/framework/GameEventMgr.h"

namespace game {

class SoundPauseComponents : public engine::ComponentT<SoundPauseComponents>, public IGameEventReceiver {
public:
    // Set on the scene object.
    std::vector<engine::Ref<engine::AudioSource>> CAudiosources;

    void RegisterEvents() override;
    void UnRegisterEvents() override;
    void PauseSound();
    void RevertSound();

    void Awake() override { RegisterEvents(); }
    void OnDestroy() override { UnRegisterEvents(); }
    void OnCloned(engine::CloneContext& ctx) override {
        for (auto& source : CAudiosources) ctx.Remap(source);
    }
    bool WantsUpdate() const override { return false; }

private:
    void OnPause(int key, const ObjArray& param);
    void OnLive(int key, const ObjArray& param);
    void SetPitch(float pitch);
};

}  // namespace game
