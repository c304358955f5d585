/*
 * Plays named clips on a game object one at a time, with a queue of clips to follow. Play,
 * PlayQueued and Stop only change which clip is current and its time; AnimateStep moves that time
 * on, fires the events passed and applies the pose. The current clip and the queue are indices
 * into the clip list, -1 meaning that nothing plays. A serial number, raised at each start or
 * stop, lets a step notice that an event handler switched clips.
 */
#include "engine/anim/Animation.h"

#include "engine/core/Debug.h"

namespace engine {

Animation::Animation(const Animation& o)
    : ComponentT<Animation, AnimatedComponent>(o), playAutomatically(o.playAutomatically),
      defaultClip(o.defaultClip), speed(o.speed), clips_(o.clips_) {}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name) {
    if (!clip) return;
    std::string n = name.empty() ? clip->name : name;
    // Replacing in place keeps the indices held by the current clip and the queue valid.
    if (int i = Find(n); i >= 0) clips_[static_cast<size_t>(i)].clip = std::move(clip);
    else clips_.push_back({n, std::move(clip)});
}

int Animation::Find(const std::string& name) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
    int i = Find(name);
    return i >= 0 ? clips_[static_cast<size_t>(i)].clip.get() : nullptr;
}

bool Animation::Play(const std::string& name) {
    int i = Find(name);
    if (i < 0) {
        Debug::LogWarning("The animation state " + name + " could not be played because it couldn't be found!");
        return false;
    }
    queue_.clear();
    playing_ = i;
    time_ = 0;
    ++serial_;
    return true;
}

bool Animation::Play() {
    // A default clip that is set but not in the list fails here, without falling back to the first
    // one.
    if (!defaultClip.empty()) return Play(defaultClip);
    return !clips_.empty() && Play(clips_.front().name);
}

bool Animation::PlayQueued(const std::string& name) {
    int i = Find(name);
    if (i < 0) return false;
    if (playing_ < 0) {
        playing_ = i;
        time_ = 0;
        ++serial_;
    } else {
        // A looping clip does not reach an end, so a clip queued behind it does not start while it
        // loops.
        queue_.push_back(i);
    }
    return true;
}

void Animation::Stop() {
    playing_ = -1;
    queue_.clear();
    ++serial_;
}

bool Animation::IsPlaying(const std::string& name) const {
    return playing_ >= 0 && clips_[static_cast<size_t>(playing_)].name == name;
}

const std::string& Animation::currentClip() const {
    static const std::string none;
    return playing_ >= 0 ? clips_[static_cast<size_t>(playing_)].name : none;
}

void Animation::OnAnimEnable() {
    if (playAutomatically) Play();
}

// Time left at a clip's end carries into the next queued one: at 0.9 in a clip of length 1.0, a
// step of 0.3 at speed 1 poses it at 1.0 and passes on 0.2. A speed of zero or less holds the time
// still.
void Animation::AnimateStep(float dt) {
    // An event handler may destroy this component, so the reference is tested before members are
    // used again.
    Ref<Component> self(this);
    double remaining = static_cast<double>(dt) * (speed > 0 ? speed : 0);
    for (int hop = 0; hop < 8 && playing_ >= 0; ++hop) {
        auto clip = clips_[static_cast<size_t>(playing_)].clip;  // kept alive through the events
        const uint64_t serial = serial_;
        double t0 = time_, t1 = t0 + remaining;
        bool ends = !clip->loop && t1 >= clip->length;
        double end = ends ? clip->length : t1;
        bool stopped = false;
        if (!clip->events.empty())
            ForEachClipEvent(*clip, clip->loop, t0, end, ends, [&](const AnimationEvent& e, double at) {
                // Set before the handler runs, so that a Play called there can reset it to 0
                // without being overwritten.
                time_ = at;
                DispatchAnimationEvent(*gameObject(), e, eventWarned_);
                stopped = !self || !isActiveAndEnabled() || serial_ != serial;
                return !stopped;
            });
        if (!self) return;
        if (stopped) {
            if (!isActiveAndEnabled()) return;
            break;  // another clip was started: it runs from the next frame
        }
        time_ = end;
        binding_.Apply(*gameObject(), *clip, WrapClipTime(time_, clip->length, clip->loop));
        if (!self || !ends) return;
        remaining = t1 - clip->length;
        if (queue_.empty()) {
            playing_ = -1;
            return;
        }
        playing_ = queue_.front();
        queue_.pop_front();
        time_ = 0;
        ++serial_;
    }
    // After a handler's switch or the eighth hop, the new clip is posed now and not a step later.
    if (self && playing_ >= 0) {
        auto& clip = *clips_[static_cast<size_t>(playing_)].clip;
        binding_.Apply(*gameObject(), clip, WrapClipTime(time_, clip.length, clip.loop));
    }
}

}  // namespace engine
