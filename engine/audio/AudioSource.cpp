#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
std::vector<AudioSource*>& Playing() {
    static auto* v = new std::vector<AudioSource*>();
    return *v;
}
constexpr float kMinPitch = 0.01f;
}  // namespace

AudioSource::AudioSource(const AudioSource& o)
    : ComponentT<AudioSource>(o), clip(o.clip), loop(o.loop), playOnAwake(o.playOnAwake), pitch(o.pitch),
      outputAudioMixerGroup(o.outputAudioMixerGroup), volume_(o.volume_) {}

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
    if (!clip) {
        playing_ = false;
        Unlist();
        return;
    }
    float p = std::max(pitch, kMinPitch);
    owner_ = audio::NextOwner();
    playing_ = true;
    loopingNow_ = loop;
    playPitch_ = p;
    startedAt_ = Time::unscaledTime();
    playLength_ = static_cast<double>(clip->length()) / p;
    // Silent (muted, no device), the clip is not decoded to be played nowhere.
    if (Audio::audible()) channel_ = audio::Play(clip->ChunkFor(p), loop, EffectiveGain(), owner_);
    if (std::find(Playing().begin(), Playing().end(), this) == Playing().end()) Playing().push_back(this);
}

void AudioSource::Stop() {
    audio::Stop(channel_, owner_);
    channel_ = -1;
    playing_ = false;
    Unlist();
}

bool AudioSource::isPlaying() const {
    if (playing_ && !loopingNow_ && Time::unscaledTime() - startedAt_ >= playLength_ - 1e-9) playing_ = false;
    return playing_;
}

float AudioSource::time() const {
    if (!isPlaying()) return 0;
    double t = Time::unscaledTime() - startedAt_;
    if (loopingNow_ && playLength_ > 0) t = std::fmod(t, playLength_);
    return static_cast<float>(t * playPitch_);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}
void AudioSource::OnDisable() { Stop(); }

void AudioSource::RefreshAllGains() {
    for (AudioSource* s : std::vector(Playing()))
        if (s->isPlaying()) audio::SetGain(s->channel_, s->owner_, s->EffectiveGain());
        else s->Unlist();
}

void AudioSource::ForgetChannels() {
    for (AudioSource* s : Playing()) s->channel_ = -1;
}

}  // namespace engine
