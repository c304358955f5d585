// The legacy clip player: plays named clips on its object, one at a time, with
// an is-playing test and a queue for sequences (a clip's last event can call back
// when the sequence ends).
#pragma once
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipBinding.h"

namespace engine {

class Animation : public ComponentT<Animation, AnimatedComponent> {
public:
    Animation() = default;
    Animation(const Animation& o);  // settings and clips: the play queue and the binding to objects are per object

    // Plays `defaultClip` (or the first clip) each time the component is enabled.
    bool playAutomatically = true;
    std::string defaultClip;
    float speed = 1;

    void AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name = "");
    const AnimationClip* GetClip(const std::string& name) const;
    int clipCount() const { return static_cast<int>(clips_.size()); }

    // Starts the clip from its beginning (a playing clip restarts); false when unknown.
    bool Play(const std::string& name);
    bool Play();
    // Plays `name` when the current clip ends (at once when nothing plays).
    bool PlayQueued(const std::string& name);
    void Stop();
    bool isPlaying() const { return playing_ >= 0; }
    bool IsPlaying(const std::string& name) const;
    const std::string& currentClip() const;
    float time() const { return static_cast<float>(time_); }

    void AnimateStep(float dt) override;

protected:
    void OnAnimEnable() override;

private:
    int Find(const std::string& name) const;
    struct Entry {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
    };
    std::vector<Entry> clips_;
    std::deque<int> queue_;
    int playing_ = -1;
    double time_ = 0;
    uint64_t serial_ = 0;
    ClipBinding binding_;
    std::set<std::string> eventWarned_;
};

}  // namespace engine
