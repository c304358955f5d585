/*
 * Plays sounds by clip name, cross-fades one ambient sound into another and runs the background
 * music. Create fills an inactive object so that Awake finds its data; Awake registers the one
 * kept instance, and Start then gives each sound that has a clip a child source, found later
 * through audioDict. Ambience, camp and music fades are routines that move volumes frame by frame,
 * and a new request stops the routine it replaces. A non-empty ambTarget_ marks a cross-fade in
 * progress, with ambLeaving_ holding the sounds on their way out.
 */
#include "framework/ui/AudioManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/util/Random.h"
#include "framework/core/Log.h"
#include "framework/ui/AudioWiring.h"
#include "framework/ui/SoundList.h"

namespace game {

namespace {
// Allocated once and never freed, so it stays usable while other statics are destroyed at exit.
engine::Ref<AudioManager>& KeptInstance() {
    static auto* ref = new engine::Ref<AudioManager>();
    return *ref;
}
std::function<bool()>& CampsiteQuery() {
    static auto* q = new std::function<bool()>();
    return *q;
}
constexpr float kAmbFade = 2.0f;
constexpr float kCampFade = 0.5f;
constexpr float kMusicPause = 4.0f;
}  // namespace

AudioManager::AudioManager(const AudioManager& o)
    : engine::ComponentT<AudioManager>(o), audioMixer(o.audioMixer), musicSource(o.musicSource),
      musicGroupNum(o.musicGroupNum), sounds(o.sounds), music(o.music) {
    // The copied references point to the original's sources; Start makes new ones for the copy,
    // whose dictionaries and fade state are not copied either.
    for (auto& s : sounds) s.source = nullptr;
}

void AudioManager::OnCloned(engine::CloneContext& ctx) { ctx.Remap(musicSource); }

AudioManager* AudioManager::Instance() { return KeptInstance().get(); }

void AudioManager::SetCampsiteQuery(std::function<bool()> query) { CampsiteQuery() = std::move(query); }

// Without a query set the answer is false.
bool AudioManager::InCampsite() { return CampsiteQuery() && CampsiteQuery()(); }

AudioManager* AudioManager::Create(const std::string& soundListAddress) {
    engine::GameObject* go = engine::GameObject::Create("AudioManager");
    go->SetActive(false);  // the manager wakes once its scene data is in place
    auto* mgr = go->AddComponent<AudioManager>();
    engine::GameObject* musicObj = engine::GameObject::Create("Music", go->transform());
    auto* src = musicObj->AddComponent<engine::AudioSource>();
    src->loop = true;
    src->outputAudioMixerGroup = mgr->audioMixer->FindGroup("BGM");
    mgr->musicSource.reset(src);
    SoundList::Load(soundListAddress, *mgr);
    go->SetActive(true);
    return mgr;
}

// The first manager to wake becomes the instance. A later one destroys its own object and returns
// before it can replace the instance or install the wiring again.
void AudioManager::Awake() {
    if (Instance() && Instance() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    KeptInstance().reset(this);
    engine::GameObject::DontDestroyOnLoad(gameObject());
    for (auto& clip : music)
        if (clip) musicDict[clip->name()] = clip;
    AudioWiring::Install(*this);
}

void AudioManager::Start() {
    if (Instance() != this) return;
    // The level found here is the full music volume that fades are measured against and PlayMusic
    // returns to.
    if (musicSource) musicVolume = musicSource->volume();
    for (size_t i = 0; i < sounds.size(); ++i) {
        Sound& s = sounds[i];
        if (!s.clip) continue;
        auto* child = engine::GameObject::Create(s.clip->name(), transform());
        auto* src = child->AddComponent<engine::AudioSource>();
        src->clip = s.clip;
        src->playOnAwake = s.isPlayOnAwake;
        src->loop = s.loop;
        src->SetVolume(s.volume);
        src->outputAudioMixerGroup = s.outputGroup;
        s.source.reset(src);
        if (s.isPlayOnAwake) src->Play();
        // Sounds are keyed by clip name: if two entries share one, the later takes the place of
        // the earlier here, though both have a source.
        audioDict[s.clip->name()] = s.source;
        // Holds positions in `sounds`, which also key campFades_, so that list must not be
        // reordered or shortened after this.
        if (s.soundArea == SoundArea::Outdoor) outdoorAudioList.push_back(i);
    }
}

engine::AudioSource* AudioManager::Source(const std::string& name) {
    auto it = audioDict.find(name);
    if (it == audioDict.end() || !it->second) {
        Log::Error("名为" + name + "的音频不存在");
        return nullptr;
    }
    return it->second.get();
}

void AudioManager::PlayAudio(const std::string& name, bool /*isWait*/, bool randomPitch) {
    engine::AudioSource* src = Source(name);
    if (!src) return;
    if (randomPitch) src->SetPitch(engine::Random::Range(0.7f, 1.2f));
    src->Play();
}

void AudioManager::StopAudio(const std::string& name) {
    if (engine::AudioSource* src = Source(name)) src->Stop();
}

// Switching from A to B and, during that fade, to C stops the fade and lets both A and B leave
// while C rises. Going back to A instead takes A out of the leaving list and lets it rise from its
// present volume, without a restart.
void AudioManager::SwitchAmbSound(const std::string& newAmbSound) {
    // Compared with where the ambience is heading: during a fade, its new sound.
    if (newAmbSound == (ambTarget_.empty() ? curAmbSound : ambTarget_)) return;
    if (!Source(newAmbSound)) return;
    engine::Ref<engine::AudioSource> next = audioDict[newAmbSound];
    std::vector<engine::Ref<engine::AudioSource>> leaving;
    if (!ambTarget_.empty()) {
        StopRoutine(ambFade_);
        leaving = std::move(ambLeaving_);
        leaving.push_back(audioDict[ambTarget_]);
    } else if (auto it = audioDict.find(curAmbSound); it != audioDict.end()) {
        leaving.push_back(it->second);
    }
    // Back to a sound that was fading out: it rises again from where it is.
    auto back = std::find(leaving.begin(), leaving.end(), next);
    bool restart = back == leaving.end();
    std::erase(leaving, next);
    // Both are set before the routine starts, because CrossFade reads ambLeaving_ and clears the
    // two when it ends.
    ambTarget_ = newAmbSound;
    ambLeaving_ = std::move(leaving);
    ambFade_ = StartRoutine(CrossFade(newAmbSound, restart));
}

engine::Routine AudioManager::CrossFade(std::string newAmbSound, bool restart) {
    engine::Ref<engine::AudioSource> next = audioDict[newAmbSound];
    if (restart) {
        next->SetVolume(0);
        next->Play();
    }
    // A frame of 0.02 s moves each volume by 0.01, so a rise from 0 to 1 takes about two seconds.
    // In the camp the loop ends at once: the old sounds stop and the new one keeps the volume it
    // has, which is 0 after a restart.
    while (next && next->volume() < 1.0f && !InCampsite()) {
        float step = engine::Time::deltaTime() / kAmbFade;
        for (auto& old : ambLeaving_)
            if (old) old->SetVolume(std::max(0.f, old->volume() - step));
        next->SetVolume(std::min(1.f, next->volume() + step));
        co_await engine::NextFrame{};
    }
    for (auto& old : ambLeaving_)
        if (old) old->Stop();
    ambLeaving_.clear();
    ambTarget_.clear();
    curAmbSound = newAmbSound;
}

void AudioManager::StopAmbSound() {
    if (!ambTarget_.empty()) {
        StopRoutine(ambFade_);
        for (auto& old : ambLeaving_)
            if (old) old->Stop();
        ambLeaving_.clear();
        if (auto it = audioDict.find(ambTarget_); it != audioDict.end() && it->second) it->second->Stop();
        ambTarget_.clear();
    }
    if (auto it = audioDict.find(curAmbSound); it != audioDict.end() && it->second) it->second->Stop();
    // Cleared so that SwitchAmbSound can start the same sound again instead of returning early.
    curAmbSound.clear();
}

void AudioManager::StartCampFade(size_t sound, engine::Routine fade) {
    // Entering and leaving the camp in quick succession: the newer fade wins.
    if (auto it = campFades_.find(sound); it != campFades_.end()) StopRoutine(it->second);
    campFades_[sound] = StartRoutine(std::move(fade));
}

void AudioManager::SwitchIndoors() { SwitchCamp(false); }
void AudioManager::SwitchOutdoors() { SwitchCamp(true); }

void AudioManager::SwitchCamp(bool outdoors) {
    for (size_t i : outdoorAudioList) {
        engine::AudioSource* src = sounds[i].source.get();
        if (!src) continue;
        if (src->isPlaying()) {
            StartCampFade(i, outdoors ? FadeIn(i) : FadeOut(i));
            continue;
        }
        // A fade still running would go on changing the volume set on the next line.
        if (auto it = campFades_.find(i); it != campFades_.end()) StopRoutine(it->second);
        src->SetVolume(outdoors ? sounds[i].volume : 0.f);
    }
}

engine::Routine AudioManager::FadeOut(size_t sound) {
    engine::Ref<engine::AudioSource> src = sounds[sound].source;
    const float start = src->volume();
    while (src && src->volume() > 0) {
        // Steps are a share of the starting volume, so the fade takes about half a second from any
        // level: from 0.6, a frame of 0.05 s takes off 0.06.
        src->SetVolume(src->volume() - start * engine::Time::deltaTime() / kCampFade);
        co_await engine::NextFrame{};
    }
    if (src) src->SetVolume(0);
}

engine::Routine AudioManager::FadeIn(size_t sound) {
    engine::Ref<engine::AudioSource> src = sounds[sound].source;
    const float target = sounds[sound].volume;
    while (src && src->volume() < target) {
        // Steps are a share of the target, not of the distance left, so a rise from 0.4 to 0.8
        // takes only about a quarter of a second.
        src->SetVolume(src->volume() + target * engine::Time::deltaTime() / kCampFade);
        co_await engine::NextFrame{};
    }
    // Removes the overshoot of the last step. A source already above its target, as a cross-fade
    // rising to 1 can leave it, skips the loop and drops to the target here.
    if (src) src->SetVolume(target);
}

void AudioManager::PlayMusic(const std::string& musicName, bool loop) {
    if (!musicSource) return;
    // Needed because Switch leaves the volume at 0 when it fades a track out.
    musicSource->SetVolume(musicVolume);
    auto it = musicDict.find(musicName);
    if (it == musicDict.end()) {
        Log::Warning("未找到背景音乐: " + musicName);
        return;
    }
    musicSource->clip = it->second;
    musicSource->loop = loop;
    musicSource->Play();
}

int AudioManager::GetMusicGroup(bool next) {
    // 0 means that no group is chosen yet, so the first call draws one even when `next` is set.
    // Later calls with `next` go round: with 3 groups, 1, 2, 3 and then 1 again.
    if (curMusicGroup == 0) {
        curMusicGroup = engine::Random::Range(1, std::max(musicGroupNum, 1) + 1);
    } else if (next) {
        curMusicGroup = curMusicGroup >= musicGroupNum ? 1 : curMusicGroup + 1;
    }
    return curMusicGroup;
}

void AudioManager::SwitchMusic(std::optional<std::string> newMusicName, float fadeDuration) {
    // This also cancels a track still waiting in the pause after its fade, so the latest request
    // wins.
    if (fadeMusicIE.valid()) StopRoutine(fadeMusicIE);
    // An unknown track would leave the old one playing again at full volume after
    // the pause: it ends in silence like an absent one.
    if (newMusicName && !musicDict.count(*newMusicName)) {
        Log::Warning("未找到背景音乐: " + *newMusicName);
        newMusicName.reset();
    }
    fadeMusicIE = StartRoutine(Switch(std::move(newMusicName), fadeDuration));
}

engine::Routine AudioManager::Switch(std::optional<std::string> newMusicName, float fadeDuration) {
    while (musicSource && musicSource->volume() > 0) {
        // With a full volume of 0.5 and a duration of 2 s, a frame of 0.02 s takes off 0.005. A
        // duration of 0 or less silences the music in one step.
        float step = fadeDuration > 0 ? musicVolume * engine::Time::deltaTime() / fadeDuration : musicVolume;
        musicSource->SetVolume(std::max(0.f, musicSource->volume() - step));
        co_await engine::NextFrame{};
    }
    // The old clip stays on the source at volume 0 until PlayMusic sets a new one.
    if (!newMusicName) co_return;
    Log::Info("播放" + *newMusicName);
    co_await engine::Seconds{kMusicPause};
    PlayMusic(*newMusicName, true);
    if (musicSource) musicSource->SetVolume(musicVolume);
}

void AudioManager::SetMusicLoop(bool loop) {
    if (musicSource) musicSource->loop = loop;
}

void AudioManager::OnApplicationFocus(bool focus) { AudioWiring::OnFocus(focus); }

}  // namespace game
