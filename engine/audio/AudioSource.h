// A sound source component: plays its clip (looped or once) at its volume and
// pitch through a mixer group. What plays is kept on the game clock (unscaled
// time): a clip plays for length / pitch seconds, a looped one until stopped,
// whether or not an audio device exists. A pitch change applies at once, also
// while playing: pitch 0 holds the source silent where it is (it still counts as
// playing), any other pitch plays on from there at that speed.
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
    // Mixer group the source plays through; none: straight into "Master".
    AudioMixerGroup* outputAudioMixerGroup = nullptr;

    float volume() const { return volume_; }
    void SetVolume(float v);   // applies at once, also while playing
    float pitch() const { return pitch_; }
    void SetPitch(float p);    // applies at once (a resampled copy plays); below 0.01: held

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
    // Clip seconds (at pitch 1) played by now, loops included.
    double Position() const;
    // Starts the device on chunk_ from `clipSeconds` (nothing while held or silent).
    void StartChannel(double clipSeconds);
    // A looped source started inside its loop plays the rest once, then the loop.
    void ContinueLoop(uint64_t tail);
    float volume_ = 1;
    float pitch_ = 1;
    mutable bool playing_ = false;
    bool loopingNow_ = false;
    double clipLength_ = 0;
    double anchorAt_ = 0;   // unscaled time of the start or of the last pitch change
    double anchorPos_ = 0;  // clip seconds played by then
    float rate_ = 1;        // the speed now: the pitch, 0 while held
    Mix_Chunk* chunk_ = nullptr;  // the samples the channel plays (those of rate_ when it last ran)
    int channel_ = -1;
    uint64_t owner_ = 0;
    uint64_t tail_ = 0;     // serial of the latest channel start, for ContinueLoop
};

}  // namespace engine
