// A sound source component: plays its clip (looped or once) at its volume and
// pitch through a mixer group. What plays is kept on the game clock (unscaled
// time): a clip plays for length / pitch seconds, a looped one until stopped,
// whether or not an audio device exists.
#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Object.h"

namespace engine {

class AudioSource : public ComponentT<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);  // settings only; a copy starts silent
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;         // read when Play starts
    bool playOnAwake = false;  // plays each time the component is enabled
    float pitch = 1;           // read when Play starts (a resampled copy plays)
    // Mixer group the source plays through; none: straight into "Master".
    AudioMixerGroup* outputAudioMixerGroup = nullptr;

    float volume() const { return volume_; }
    void SetVolume(float v);   // applies at once, also while playing

    // Starts the clip from its beginning (a playing source restarts).
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds since Play on the game clock (within the current loop for looped sources).
    float time() const;
    // Volume × the gain of the mixer groups it goes through.
    float EffectiveGain() const;

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

    // Audio side: re-apply gains after a mixer change; drop channel handles on close.
    static void RefreshAllGains();
    static void ForgetChannels();

private:
    void Unlist();
    float volume_ = 1;
    mutable bool playing_ = false;
    bool loopingNow_ = false;
    double startedAt_ = 0;
    double playLength_ = 0;
    float playPitch_ = 1;
    int channel_ = -1;
    uint64_t owner_ = 0;
};

}  // namespace engine
