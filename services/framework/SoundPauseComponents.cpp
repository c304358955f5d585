#include "services/framework/SoundPauseComponents.h"

#include "engine/core/Debug.h"

namespace game {
namespace {
using Layer = TEventLayer::LayerEnum;
}  // namespace

void SoundPauseComponents::RegisterEvents() {
    GameEventMgr* bus = GameEventMgr::Instance();
    bus->Subscribe(TGlobalEvents::PAUSE_GAME, OnEvent(this, &SoundPauseComponents::OnPause), Layer::AUDIO_EVT);
    bus->Subscribe(TGlobalEvents::LIVE_GAME, OnEvent(this, &SoundPauseComponents::OnLive), Layer::AUDIO_EVT);
}

void SoundPauseComponents::UnRegisterEvents() {
    GameEventMgr* bus = GameEventMgr::Instance();
    bus->Unsubscribe(TGlobalEvents::PAUSE_GAME, OnEvent(this, &SoundPauseComponents::OnPause), Layer::AUDIO_EVT);
    bus->Unsubscribe(TGlobalEvents::LIVE_GAME, OnEvent(this, &SoundPauseComponents::OnLive), Layer::AUDIO_EVT);
}

void SoundPauseComponents::PauseSound() { SetPitch(0); }
void SoundPauseComponents::RevertSound() { SetPitch(1); }

void SoundPauseComponents::SetPitch(float pitch) {
    for (const auto& source : CAudiosources)
        if (engine::AudioSource* s = source.get()) s->SetPitch(pitch);
}

void SoundPauseComponents::OnPause(int, const ObjArray&) {
    engine::Debug::Log("SoundPauseEvents::SEND_GAME_PAUSE");
    PauseSound();
}

void SoundPauseComponents::OnLive(int, const ObjArray&) {
    engine::Debug::Log("SoundPauseEvents::SEND_GAME_LIVE");
    RevertSound();
}

}  // namespace game
