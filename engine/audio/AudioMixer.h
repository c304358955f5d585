// The audio mixer: a tree of groups, each with a volume in decibels, some of
// them exposed as named float parameters (SetFloat/GetFloat). A source's gain is
// its own volume times the linear gain of its group and every group above it.
#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioMixerGroup {
public:
    const std::string& name() const { return name_; }
    AudioMixerGroup* parent() const { return parent_; }
    std::string path() const;  // "Master/BGM"
    float volumeDb() const { return volumeDb_; }
    // Linear gain of this group and all above it.
    float Gain() const;

private:
    friend class AudioMixer;
    std::string name_;
    AudioMixerGroup* parent_ = nullptr;
    float volumeDb_ = 0;
};

class AudioMixer {
public:
    // The game's mixer: "Master" with the children "BGM", "SEM" and "EMM"; each group's
    // volume is exposed under the group's own name.
    static AudioMixer& Main();

    AudioMixerGroup* AddGroup(const std::string& name, AudioMixerGroup* parent, const std::string& exposedAs = "");
    AudioMixerGroup* FindGroup(const std::string& name) const;
    // Groups whose name or path begins with `subPath`, in creation order.
    std::vector<AudioMixerGroup*> FindMatchingGroups(const std::string& subPath) const;
    AudioMixerGroup* master() const { return groups_.empty() ? nullptr : groups_.front().get(); }

    // Sets an exposed parameter (decibels); false when no parameter has that name.
    bool SetFloat(const std::string& parameter, float db);
    bool GetFloat(const std::string& parameter, float& db) const;
    // Every group back to 0 dB.
    void ResetParameters();

    // Decibels to linear gain: -80 dB or less is silence; at most +20 dB.
    static float DbToGain(float db);

private:
    std::deque<std::unique_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, AudioMixerGroup*> exposed_;
};

}  // namespace engine
