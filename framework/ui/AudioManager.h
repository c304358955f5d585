// The game's audio service: short named sounds, one looping ambience of the spot
// with a 2 s cross-fade, the camp's fades of the outdoor sounds, background music
// with a fade-out, a 4 s pause and the next track, the mixer volumes, and muting
// while the application is in the background when the player asked for it.
//
// It lives on a scene object of the first scene (Create builds one from the sound
// list) and is kept across scene changes; a manager of a later scene destroys its
// own object. Fades and the music switch run on scaled game time.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/ui/Sound.h"

namespace game {

class AudioManager : public engine::ComponentT<AudioManager> {
public:
    // The sound list of the art kit (docs/art.md): every sound with its file, mixer
    // group, volume, loop flag and area, the music tracks and the number of groups.
    static constexpr const char* kSoundListAddress = "Assets/Sounds/sounds.json";

    AudioManager() = default;
    AudioManager(const AudioManager& o);  // the scene data; a copy starts without sources

    // The kept manager; null when none.
    static AudioManager* Instance();
    // A new object "AudioManager" in the active scene, set up from the sound list
    // (a sound without "file" is "Assets/Sounds/<name>.wav", a track "Assets/Music/<name>.wav").
    static AudioManager* Create(const std::string& soundListAddress = kSoundListAddress);
    // Whether the camp is shown (the HUD's camp flag); nothing installed: never.
    static void SetCampsiteQuery(std::function<bool()> query);

    // Scene data.
    engine::AudioMixer* audioMixer = &engine::AudioMixer::Main();
    engine::Ref<engine::AudioSource> musicSource;
    int musicGroupNum = 1;
    std::vector<Sound> sounds;
    std::vector<std::shared_ptr<const engine::AudioClip>> music;

    // State.
    float musicVolume = 0.3f;  // the music's full volume: musicSource's once started
    static inline std::string curAmbSound;  // empty: none
    int curMusicGroup = 0;
    std::map<std::string, engine::Ref<engine::AudioSource>> audioDict;
    std::map<std::string, std::shared_ptr<const engine::AudioClip>> musicDict;
    std::vector<size_t> outdoorAudioList;  // indices into sounds, in list order
    engine::RoutineHandle fadeMusicIE;

    // (Re)starts the named sound; with randomPitch its pitch becomes a random value
    // in [0.7, 1.2] first and stays so. Unknown name: "名为" + name + "的音频不存在".
    void PlayAudio(const std::string& name, bool isWait = false, bool randomPitch = false);
    void StopAudio(const std::string& name);

    // Cross-fades over 2 s to another ambient sound (at once while the camp is shown).
    // A switch during a cross-fade replaces it: whatever that fade brought in or was
    // taking out fades out, so only the last ambience asked for goes on playing.
    void SwitchAmbSound(const std::string& newAmbSound);
    // Stops the current ambience and a cross-fade under way.
    void StopAmbSound();
    // Fades the outdoor sounds out (indoors) or back to their volume (outdoors) in
    // 0.5 s; a new fade of a source replaces its running one.
    void SwitchIndoors();
    void SwitchOutdoors();

    // Plays the track at musicVolume; unknown: warning "未找到背景音乐: " + name.
    void PlayMusic(const std::string& musicName, bool loop);
    // The current group, chosen at random on first use, advanced (wrapping) with next.
    int GetMusicGroup(bool next);
    // Replaces a running switch: fade out over fadeDuration, then after 4 s the new
    // track at musicVolume, looped. No name, or an unknown one: the music fades to silence.
    void SwitchMusic(std::optional<std::string> newMusicName, float fadeDuration);
    void SetMusicLoop(bool loop);

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focus) override;
    void OnCloned(engine::CloneContext& ctx) override;
    bool WantsUpdate() const override { return false; }

private:
    engine::AudioSource* Source(const std::string& name);
    engine::Routine CrossFade(std::string newAmbSound, bool restart);
    engine::Routine FadeOut(size_t sound);
    engine::Routine FadeIn(size_t sound);
    engine::Routine Switch(std::optional<std::string> newMusicName, float fadeDuration);
    void SwitchCamp(bool outdoors);
    void StartCampFade(size_t sound, engine::Routine fade);
    static bool InCampsite();

    std::map<size_t, engine::RoutineHandle> campFades_;
    // The cross-fade under way: the sound it brings in (empty: none) and those it takes out.
    engine::RoutineHandle ambFade_;
    std::string ambTarget_;
    std::vector<engine::Ref<engine::AudioSource>> ambLeaving_;
};

}  // namespace game
