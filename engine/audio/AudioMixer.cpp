/*
 * Keeps a tree of volume groups and computes the linear gain that sources multiply into their own
 * volume. Groups store decibels as given; conversion and limits apply when Gain is read. SetFloat
 * and ResetParameters call Audio::RefreshGains, so sounds already playing follow at once.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"

namespace engine {

std::string AudioMixerGroup::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

float AudioMixerGroup::Gain() const {
    float g = AudioMixer::DbToGain(volumeDb_);
    // Gains multiply up to the root: -20 dB under a -20 dB parent gives 0.1 * 0.1 = 0.01, and a
    // parent at -80 dB silences its children.
    return parent_ ? g * parent_->Gain() : g;
}

AudioMixer& AudioMixer::Main() {
    static AudioMixer* m = [] {
        auto* mixer = new AudioMixer();
        // Added first because master() returns the front group.
        AudioMixerGroup* master = mixer->AddGroup("Master", nullptr, "Master");
        for (const char* g : {"BGM", "SEM", "EMM"}) mixer->AddGroup(g, master, g);
        return mixer;
    }();
    return *m;
}

AudioMixerGroup* AudioMixer::AddGroup(const std::string& name, AudioMixerGroup* parent, const std::string& exposedAs) {
    auto g = std::make_unique<AudioMixerGroup>();
    g->name_ = name;
    g->parent_ = parent;
    AudioMixerGroup* raw = g.get();
    groups_.push_back(std::move(g));
    // A name exposed twice ends up pointing at the newer group.
    if (!exposedAs.empty()) exposed_[exposedAs] = raw;
    return raw;
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
    for (auto& g : groups_)
        if (g->name() == name) return g.get();
    return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
    std::vector<AudioMixerGroup*> out;
    for (auto& g : groups_)
        if (g->name().rfind(subPath, 0) == 0 || g->path().rfind(subPath, 0) == 0) out.push_back(g.get());
    return out;
}

bool AudioMixer::SetFloat(const std::string& parameter, float db) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    it->second->volumeDb_ = db;
    Audio::RefreshGains();
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& db) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    db = it->second->volumeDb_;
    return true;
}

void AudioMixer::ResetParameters() {
    for (auto& g : groups_) g->volumeDb_ = 0;
    Audio::RefreshGains();
}

float AudioMixer::DbToGain(float db) {
    if (db <= -80.f) return 0.f;
    // 20 dB is a factor of 10, so -20 dB gives 0.1, and 40 dB is held at 10.
    return std::pow(10.f, std::min(db, 20.f) / 20.f);
}

}  // namespace engine
