// Routes the audio source on its object to the game mixer's first group named
// audioMixerGroup before its first frame; without such a group the source keeps
// its output. AudioPlayer is a marker of sound objects and does nothing.
#pragma once
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "framework/ui/AudioManager.h"

namespace game {

class AudioOutputReassign : public engine::ComponentT<AudioOutputReassign> {
public:
    std::string audioMixerGroup = "EMM";

    void Start() override {
        auto* source = GetComponent<engine::AudioSource>();
        AudioManager* audio = AudioManager::Instance();
        engine::AudioMixer* mixer = audio ? audio->audioMixer : &engine::AudioMixer::Main();
        if (!source || !mixer) return;
        const auto groups = mixer->FindMatchingGroups(audioMixerGroup);
        if (!groups.empty()) source->outputAudioMixerGroup = groups.front();
    }
    bool WantsUpdate() const override { return false; }
};

class AudioPlayer : public engine::ComponentT<AudioPlayer> {
public:
    bool WantsUpdate() const override { return false; }
};

}  // namespace game
