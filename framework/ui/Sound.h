// One named sound of the audio manager: its clip (whose name is the sound's name),
// mixer group, configured volume, start and loop flags, and the area that decides
// whether the camp fades it.
#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

namespace game {

// Only Outdoor changes behaviour: outdoor sounds fade out in the camp and back in outside.
enum class SoundArea { All = 0, Indoor = 1, Outdoor = 2 };

struct Sound {
    std::shared_ptr<const engine::AudioClip> clip;
    engine::AudioMixerGroup* outputGroup = nullptr;
    float volume = 1;
    bool isPlayOnAwake = false;
    bool loop = false;
    SoundArea soundArea = SoundArea::All;
    engine::Ref<engine::AudioSource> source;  // made when the manager starts
};

}  // namespace game
