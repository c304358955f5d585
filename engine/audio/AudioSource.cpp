/*
 * Plays a clip by the unscaled clock and, when a device is open, on a mixer channel alongside it.
 * Play sets an anchor (time and clip position) and a rate; Position derives the current place from
 * them, so isPlaying and time() work without sound. SetPitch moves the anchor and restarts, holds
 * or resumes the channel. The Playing list holds raw pointers for gain refreshes and channel
 * resets, so the destructor must unlist the source.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
std::vector<AudioSource*>& Playing() {
    static auto* v = new std::vector<AudioSource*>();
    return *v;
}
constexpr float kMinPitch = 0.01f;
// The speed a pitch plays at: 0 (held) below the smallest pitch.
float Rate(float pitch) { return pitch < kMinPitch ? 0.f : pitch; }
}  // namespace

// Copies settings only: the channel, serial and clock anchor stay out, so two sources do not
// control one channel.
AudioSource::AudioSource(const AudioSource& o)
    : ComponentT<AudioSource>(o), clip(o.clip), loop(o.loop), playOnAwake(o.playOnAwake),
      outputAudioMixerGroup(o.outputAudioMixerGroup), volume_(o.volume_), pitch_(o.pitch_) {}

AudioSource::~AudioSource() {
    audio::Stop(channel_, owner_);
    Unlist();
}

void AudioSource::Unlist() {
    auto& p = Playing();
    p.erase(std::remove(p.begin(), p.end(), this), p.end());
}

float AudioSource::EffectiveGain() const {
    AudioMixerGroup* g = outputAudioMixerGroup ? outputAudioMixerGroup : AudioMixer::Main().master();
    return std::max(0.f, volume_) * (g ? g->Gain() : 1.f);
}

void AudioSource::SetVolume(float v) {
    volume_ = v;
    if (isPlaying()) audio::SetGain(channel_, owner_, EffectiveGain());
}

void AudioSource::Play() {
    audio::Stop(channel_, owner_);
    channel_ = -1;
    chunk_ = nullptr;
    if (!clip) {
        playing_ = false;
        Unlist();
        return;
    }
    owner_ = audio::NextOwner();
    playing_ = true;
    // Latched here, so changing loop during playback takes effect at the next Play.
    loopingNow_ = loop;
    clipLength_ = clip->length();
    anchorAt_ = Time::unscaledTime();
    anchorPos_ = 0;
    rate_ = Rate(pitch_);
    if (rate_ > 0) {
        chunk_ = clip->ChunkFor(rate_);
        StartChannel(0);
    }
    if (std::find(Playing().begin(), Playing().end(), this) == Playing().end()) Playing().push_back(this);
}

void AudioSource::SetPitch(float p) {
    pitch_ = p;
    if (!isPlaying()) return;
    // Must be read before anchorAt_ and rate_ change. After 2 s at rate 1 and then 1 s at rate 2,
    // the position is 2 + 1 * 2 = 4 s.
    anchorPos_ = Position();
    anchorAt_ = Time::unscaledTime();
    float rate = Rate(p);
    if (rate == rate_) return;
    rate_ = rate;
    if (rate == 0) {
        audio::Pause(channel_, owner_);
        return;
    }
    Mix_Chunk* next = clip ? clip->ChunkFor(rate) : nullptr;
    // The chunk is the same after a hold, or when the new pitch rounds to the same hundredth; the
    // channel can then go on where it is.
    if (next == chunk_ && audio::Resume(channel_, owner_)) return;
    audio::Stop(channel_, owner_);
    channel_ = -1;
    chunk_ = next;
    StartChannel(anchorPos_);
}

double AudioSource::Position() const { return anchorPos_ + (Time::unscaledTime() - anchorAt_) * rate_; }

void AudioSource::StartChannel(double clipSeconds) {
    if (!chunk_ || rate_ <= 0) return;
    if (loopingNow_ && clipLength_ > 0) clipSeconds = std::fmod(clipSeconds, clipLength_);
    // A chunk at rate 2 is half as long, so 3 s into the clip is 1.5 s into the chunk, frame
    // 66150.
    auto frame = static_cast<size_t>(std::max(0.0, clipSeconds / rate_ * Audio::kRate));
    // A loop entered part-way plays its rest once; ContinueLoop starts the whole loop after it.
    bool tail = loopingNow_ && frame > 0;
    channel_ = audio::Play(chunk_, loopingNow_ && !tail, EffectiveGain(), owner_, frame);
    // A new serial retires any ContinueLoop callback still waiting from an earlier start.
    uint64_t serial = ++tail_;
    if (tail && channel_ >= 0) ContinueLoop(serial);
}

void AudioSource::ContinueLoop(uint64_t tail) {
    Ref<AudioSource> self(this);
    Engine::RunNextFrame([self, tail] {
        AudioSource* s = self.get();
        if (!s || s->tail_ != tail || !s->isPlaying()) return;
        // Polls once a frame until the tail runs out; a paused channel counts as sounding, so a
        // held loop keeps waiting.
        if (audio::Sounding(s->channel_, s->owner_)) return s->ContinueLoop(tail);
        s->channel_ = audio::Play(s->chunk_, true, s->EffectiveGain(), s->owner_);
        ++s->tail_;
    });
}

void AudioSource::Stop() {
    audio::Stop(channel_, owner_);
    channel_ = -1;
    playing_ = false;
    Unlist();
}

bool AudioSource::isPlaying() const {
    if (playing_ && !loopingNow_ && Position() >= clipLength_ - 1e-9) playing_ = false;
    return playing_;
}

float AudioSource::time() const {
    if (!isPlaying()) return 0;
    double t = Position();
    if (loopingNow_ && clipLength_ > 0) t = std::fmod(t, clipLength_);
    return static_cast<float>(t);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}
void AudioSource::OnDisable() { Stop(); }

void AudioSource::RefreshAllGains() {
    // Iterates over a copy because Unlist erases from the list itself.
    for (AudioSource* s : std::vector(Playing()))
        if (s->isPlaying()) audio::SetGain(s->channel_, s->owner_, s->EffectiveGain());
        else s->Unlist();
}

void AudioSource::ForgetChannels() {
    // Only the channel goes: the clock keeps running, and later calls with channel -1 are ignored.
    for (AudioSource* s : Playing()) s->channel_ = -1;
}

}  // namespace engine
