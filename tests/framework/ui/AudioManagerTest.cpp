/*
 * Runs an AudioManager inside the engine's frame loop and reads its sources to check music fades,
 * ambience cross-fades, camp levels and muting on lost focus. The fixture fills a manager by hand
 * with short generated clips; a test then calls it and advances engine time, looking either in the
 * middle of a fade or just after its end. The current ambience name, the camp query and the mixer
 * parameters live outside the manager instance, so the fixture resets them around the tests.
 */
#include "framework/ui/AudioManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/util/Random.h"
#include "framework/core/Log.h"
#include "framework/model/Model.h"
#include "framework/model/ModelSounds.h"
#include "world/rules/Common.h"
#include "tests/engine/platform/TempDataDir.h"
#include "tests/framework/ui/UiTestKit.h"

using namespace game;
using engine::AudioClip;
using engine::Engine;

namespace {
// Makes a constant signal of seconds × 8000 samples: the default gives 8000 samples, a ten-second
// track 80000.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds = 1.0f) {
    std::vector<float> s(static_cast<size_t>(seconds * 8000), 0.1f);
    return AudioClip::FromSamples(name, s, 8000);
}

// A manager with three effects, two outdoor loops, an indoor loop and three tracks.
class AudioManagerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Log::ResetForTests();
        engine::AudioMixer::Main().ResetParameters();
        AudioManager::curAmbSound.clear();
        AudioManager::SetCampsiteQuery([this] { return inCamp; });
        mgr = Make();
        Engine::Step();  // Start makes the sources
    }
    void TearDown() override {
        // The query installed in SetUp captures this fixture. It has to be replaced before the
        // fixture is gone, or the manager would be left calling into a dead object.
        AudioManager::SetCampsiteQuery({});
        engine::AudioMixer::Main().ResetParameters();
        UiTest::TearDown();
        Log::ResetForTests();
    }
    AudioManager* Make() {
        auto* go = engine::GameObject::Create("AudioManager");
        // The object stays inactive while its sounds, tracks and music source are filled in, so
        // the manager first becomes active with all of them in place.
        go->SetActive(false);
        auto* m = go->AddComponent<AudioManager>();
        auto* music = engine::GameObject::Create("Music", go->transform())->AddComponent<engine::AudioSource>();
        // This becomes the full music level: tests expect fades to start from 0.6 and a new track
        // to return to it.
        music->SetVolume(0.6f);
        m->musicSource.reset(music);
        // With two groups, GetMusicGroup is expected to give 1 or 2.
        m->musicGroupNum = 2;
        auto add = [&](const std::string& name, SoundArea area, bool loop, float volume) {
            Sound s;
            s.clip = Clip(name);
            s.soundArea = area;
            s.loop = loop;
            s.volume = volume;
            m->sounds.push_back(s);
        };
        add("sfx_eat", SoundArea::All, false, 1);
        add("sfx_coin", SoundArea::All, false, 1);
        add("amb_lake", SoundArea::Outdoor, true, 0.8f);
        add("amb_rain", SoundArea::Outdoor, true, 0.8f);
        add("amb_campfire", SoundArea::Indoor, true, 0.8f);
        for (const char* t : {"start", "1_morning", "2_morning"}) m->music.push_back(Clip(t, 10));
        go->SetActive(true);
        return m;
    }
    // Uses at(), so a name without a source throws and fails the test instead of adding an empty
    // entry to the dictionary.
    engine::AudioSource* Src(const std::string& name) { return mgr->audioDict.at(name).get(); }
    std::string MusicClip() { return mgr->musicSource->clip ? mgr->musicSource->clip->name() : ""; }
    float MusicVolume() { return mgr->musicSource->volume(); }

    testutil::TempDataDir dataDir;  // the logger's files
    // The query reads this at the time it is called, so a test moves the player in or out of the
    // camp by assigning it.
    bool inCamp = false;
    AudioManager* mgr = nullptr;
};
}  // namespace

TEST_F(AudioManagerTest, NamedSoundsPlayWithARandomPitchThatStays) {
    // A fixed seed makes both drawn pitches the same on every run, so the check that they differ
    // cannot fail by chance.
    engine::Random::InitState(7);
    mgr->PlayAudio("sfx_eat", false, true);
    float first = Src("sfx_eat")->pitch();
    mgr->PlayAudio("sfx_eat", false, true);
    float second = Src("sfx_eat")->pitch();
    for (float p : {first, second}) {
        EXPECT_GE(p, 0.7f);
        EXPECT_LE(p, 1.2f);
    }
    EXPECT_NE(first, second);
    mgr->PlayAudio("sfx_eat");
    EXPECT_EQ(Src("sfx_eat")->pitch(), second) << "a later plain play keeps the last pitch";
    EXPECT_TRUE(Src("sfx_eat")->isPlaying());
    mgr->StopAudio("sfx_eat");
    EXPECT_FALSE(Src("sfx_eat")->isPlaying());

    // Playing and stopping an unknown name each log the same error, which gives the count of two.
    mgr->PlayAudio("sfx_none");
    mgr->StopAudio("sfx_none");
    EXPECT_EQ(LogCount("名为sfx_none的音频不存在", engine::LogKind::Error), 2);
}

TEST_F(AudioManagerTest, MusicSwitchFadesOutPausesFourSecondsThenLoopsTheNewTrack) {
    mgr->PlayMusic("start", false);
    ASSERT_FLOAT_EQ(mgr->musicVolume, 0.6f) << "the music source's volume when the manager started";
    mgr->SwitchMusic("1_morning", 4);
    // Halfway through the four-second fade, 0.6 has come down to 0.3.
    Engine::RunFor(2);
    EXPECT_NEAR(MusicVolume(), 0.3f, 0.01f) << "linear fade";
    // Now at 4.05 s, just past the end of the fade.
    Engine::RunFor(2.05);
    EXPECT_EQ(MusicVolume(), 0.f);
    EXPECT_EQ(LogCount("播放1_morning", engine::LogKind::Message), 1);
    // Now at 7.85 s. Fade and pause together take 8 s, so the old clip is still set; the further
    // 0.3 s below reaches 8.15 s and the new track.
    Engine::RunFor(3.8);
    EXPECT_EQ(MusicVolume(), 0.f) << "four seconds of silence";
    EXPECT_EQ(MusicClip(), "start");
    Engine::RunFor(0.3);
    EXPECT_EQ(MusicClip(), "1_morning");
    EXPECT_FLOAT_EQ(MusicVolume(), 0.6f);
    EXPECT_TRUE(mgr->musicSource->loop);
    EXPECT_TRUE(mgr->musicSource->isPlaying());
}

TEST_F(AudioManagerTest, ASecondSwitchCancelsTheFirst) {
    mgr->PlayMusic("start", true);
    mgr->SwitchMusic("1_morning", 4);
    Engine::RunFor(1);
    // Asked one second into the first fade, so the first switch still has its fade and pause ahead
    // of it and must not go on to set its clip.
    mgr->SwitchMusic("2_morning", 4);
    bool heardFirst = false;
    for (int i = 0; i < 12 * 60; ++i) {
        Engine::Step();
        // Looking after each of the 720 steps catches the cancelled track even if it were set for
        // a single frame, which a check at the end would miss.
        heardFirst |= MusicClip() == "1_morning";
    }
    EXPECT_FALSE(heardFirst);
    EXPECT_EQ(MusicClip(), "2_morning");
    EXPECT_FLOAT_EQ(MusicVolume(), 0.6f);
}

TEST_F(AudioManagerTest, AnUnknownTrackEndsInSilenceWhilePlayMusicKeepsItsRule) {
    mgr->PlayMusic("start", true);
    mgr->SwitchMusic("nope", 4);
    EXPECT_EQ(LogCount("未找到背景音乐: nope", engine::LogKind::Warning), 1) << "told before the fade";
    // Ten seconds outlast the fade and the pause (4 + 4), the point at which a known track would
    // have started.
    Engine::RunFor(10);
    EXPECT_EQ(MusicVolume(), 0.f) << "the old track does not come back";
    EXPECT_EQ(MusicClip(), "start");

    // Switching to no track behaves like an unknown one: after the 3 s fade and the pause the
    // volume stays at zero.
    mgr->SwitchMusic(std::nullopt, 3);
    Engine::RunFor(8);
    EXPECT_EQ(MusicVolume(), 0.f);

    // Starts from the silence left by the switches, so the 0.6 below shows that PlayMusic restores
    // the volume even when it finds no clip.
    mgr->PlayMusic("nope", true);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.6f) << "PlayMusic of an unknown track: the old clip at full volume";
    EXPECT_EQ(MusicClip(), "start");
}

TEST_F(AudioManagerTest, MusicGroupsStartAtRandomAndAdvanceWrapping) {
    std::set<int> firsts;
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        // Zero means that no group has been chosen yet, so the next advance draws one. Stepping
        // from zero would give group 1 for each seed, and the set below would lack 2.
        mgr->curMusicGroup = 0;
        int g = mgr->GetMusicGroup(true);
        firsts.insert(g);
        // Passing false reads the current group without moving on.
        EXPECT_EQ(mgr->GetMusicGroup(false), g);
        EXPECT_EQ(mgr->GetMusicGroup(false), g);
    }
    EXPECT_EQ(firsts, (std::set<int>{1, 2})) << "the first group is drawn, not stepped";
    // From the last group an advance wraps round: 2 goes to 1, and then 1 to 2.
    mgr->curMusicGroup = 2;
    EXPECT_EQ(mgr->GetMusicGroup(true), 1);
    EXPECT_EQ(mgr->GetMusicGroup(true), 2);
}

TEST_F(AudioManagerTest, AmbienceCrossFadesOverTwoSeconds) {
    mgr->SwitchAmbSound("amb_lake");
    Engine::RunFor(2.1);
    EXPECT_EQ(AudioManager::curAmbSound, "amb_lake");
    EXPECT_FLOAT_EQ(Src("amb_lake")->volume(), 1.f);

    mgr->SwitchAmbSound("amb_lake");  // already current: nothing
    EXPECT_FLOAT_EQ(Src("amb_lake")->volume(), 1.f);
    mgr->SwitchAmbSound("amb_rain");
    mgr->SwitchAmbSound("amb_rain");  // already on its way: nothing
    // Halfway through the two-second fade the new loop has risen to 0.5 and the old one has fallen
    // to 0.5. The tolerance allows for the fade moving in whole frames.
    Engine::RunFor(1);
    EXPECT_NEAR(Src("amb_rain")->volume(), 0.5f, 0.02f);
    EXPECT_NEAR(Src("amb_lake")->volume(), 0.5f, 0.02f);
    EXPECT_EQ(AudioManager::curAmbSound, "amb_lake") << "changes when the fade ends";
    Engine::RunFor(1.1);
    EXPECT_EQ(AudioManager::curAmbSound, "amb_rain");
    EXPECT_FALSE(Src("amb_lake")->isPlaying());
    // No frame runs before the checks, so stopping takes effect within the call, without a fade.
    mgr->StopAmbSound();
    EXPECT_FALSE(Src("amb_rain")->isPlaying());
    EXPECT_EQ(AudioManager::curAmbSound, "");
}

TEST_F(AudioManagerTest, AfterAnySequenceOfSwitchesOnlyTheLastAmbiencePlays) {
    struct Case {
        std::vector<std::string> asks;  // "" stops the ambience
        double gap;                     // seconds between two asks
        std::string last;
    };
    const std::vector<std::string> ambiences = {"amb_lake", "amb_rain", "amb_campfire"};
    // The gaps above zero are shorter than the two-second fade, so the next ask arrives while the
    // last fade is still running. With a gap of 0 no time passes between the asks. The third and
    // fourth cases go back to a sound that was asked for before.
    for (const Case& c : {Case{{"amb_lake", "amb_rain"}, 1.0, "amb_rain"},
                          Case{{"amb_lake", "amb_rain", "amb_campfire"}, 0.5, "amb_campfire"},
                          Case{{"amb_lake", "amb_rain", "amb_lake"}, 0.7, "amb_lake"},
                          Case{{"amb_rain", "amb_lake", "amb_rain", "amb_lake"}, 0, "amb_lake"},
                          Case{{"amb_lake", "amb_rain", ""}, 1.0, ""}}) {
        std::string seen;
        for (const std::string& ask : c.asks) {
            // Collects the asks for the failure message, for example "amb_lake amb_rain stop ".
            seen += (ask.empty() ? "stop" : ask) + " ";
            if (ask.empty()) mgr->StopAmbSound();
            else mgr->SwitchAmbSound(ask);
            Engine::RunFor(c.gap);
        }
        // Long enough for a fade begun by the last ask to finish, whatever was cut short before
        // it.
        Engine::RunFor(2.1);
        EXPECT_EQ(AudioManager::curAmbSound, c.last) << seen;
        for (const std::string& name : ambiences)
            EXPECT_EQ(Src(name)->isPlaying(), name == c.last) << name << " after " << seen;
        if (!c.last.empty()) EXPECT_FLOAT_EQ(Src(c.last)->volume(), 1.f) << seen;
        // Each case has to start from silence, since the manager and the current ambience carry
        // over to the next one.
        mgr->StopAmbSound();
        Engine::Step();
    }
}

TEST_F(AudioManagerTest, WeatherChangeInTheCampStartsSilentAndFadesInOutside) {
    mgr->SwitchAmbSound("amb_lake");
    Engine::RunFor(2.1);
    // The flag is set before the call so that the query and the manager's indoor state agree when
    // the weather changes.
    inCamp = true;
    mgr->SwitchIndoors();
    Engine::RunFor(0.6);
    mgr->SwitchAmbSound("amb_rain");
    // One frame is enough in the camp, where the change skips the cross-fade. Outside, the name
    // would change only after two seconds.
    Engine::Step();
    EXPECT_EQ(AudioManager::curAmbSound, "amb_rain");
    EXPECT_FALSE(Src("amb_lake")->isPlaying()) << "the old loop stops at once";
    EXPECT_TRUE(Src("amb_rain")->isPlaying());
    EXPECT_EQ(Src("amb_rain")->volume(), 0.f);

    inCamp = false;
    mgr->SwitchOutdoors();
    Engine::RunFor(0.6);
    // Coming outside ends at the 0.8 given in Make, whereas a cross-fade ends at 1.
    EXPECT_FLOAT_EQ(Src("amb_rain")->volume(), 0.8f) << "its configured volume";
    EXPECT_FLOAT_EQ(Src("amb_lake")->volume(), 0.8f) << "an idle outdoor sound is set at once";
}

TEST_F(AudioManagerTest, LeavingTheCampWithinHalfASecondEndsAtFullVolume) {
    // The sources are started directly instead of through SwitchAmbSound, so no cross-fade is
    // running and the volume starts at exactly 0.8.
    Src("amb_lake")->SetVolume(0.8f);
    Src("amb_lake")->Play();
    Src("amb_campfire")->Play();
    mgr->SwitchIndoors();
    EXPECT_EQ(Src("amb_rain")->volume(), 0.f) << "an idle outdoor sound goes silent at once";
    // Half of the half-second fade: 0.8 has come down to about 0.4 when the player turns back.
    Engine::RunFor(0.25);
    EXPECT_NEAR(Src("amb_lake")->volume(), 0.4f, 0.03f);
    mgr->SwitchOutdoors();
    Engine::RunFor(0.6);
    EXPECT_FLOAT_EQ(Src("amb_lake")->volume(), 0.8f);
    // The extra wait gives a fade-out that was not cancelled the time to pull the volume down
    // again.
    Engine::RunFor(0.5);
    EXPECT_FLOAT_EQ(Src("amb_lake")->volume(), 0.8f) << "no fade-out left running";
    EXPECT_FLOAT_EQ(Src("amb_campfire")->volume(), 0.8f) << "indoor sounds are left alone";
    EXPECT_FLOAT_EQ(Src("amb_rain")->volume(), 0.8f);
}

TEST_F(AudioManagerTest, AManagerOfALaterSceneDestroysItsOwnObject) {
    // A Ref turns false once its object is destroyed, so it can be tested after the step where a
    // plain pointer would dangle.
    engine::Ref<engine::GameObject> second(Make()->gameObject());
    Engine::Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(AudioManager::Instance(), mgr);
    EXPECT_EQ(mgr->gameObject()->scene(), engine::SceneManager::PersistentScene());
    engine::SceneManager::LoadScene("Empty");
    Engine::Step();
    EXPECT_EQ(AudioManager::Instance(), mgr) << "kept across scene changes";
}

TEST_F(AudioManagerTest, SettingsReachTheMixerAndModelsPlaySounds) {
    Common::Instance()->SetVolume("BGM", 0.5f);
    float db = 0;
    ASSERT_TRUE(engine::AudioMixer::Main().GetFloat("BGM", db));
    // Half volume is expected at -10 dB, not the roughly -6 dB of 20·log10(0.5), so the slider
    // does not follow the usual amplitude formula.
    EXPECT_FLOAT_EQ(db, -10.f);
    ModelSounds::Play("sfx_coin");
    EXPECT_TRUE(Src("sfx_coin")->isPlaying());
}

TEST_F(AudioManagerTest, BackgroundMuteSilencesMasterWhileUnfocused) {
    auto master = [] {
        float db = 0;
        engine::AudioMixer::Main().GetFloat("Master", db);
        return db;
    };
    Engine::NotifyFocus(false);
    EXPECT_EQ(master(), 0.f) << "no settings yet: nothing";
    SettingModel& settings = Main::model()->settingModel;
    settings.overallVolume = 0.5f;
    Engine::NotifyFocus(false);
    EXPECT_EQ(master(), 0.f) << "background mute is off";
    settings.otherSetting->backgroundMute = true;
    Engine::NotifyFocus(false);
    EXPECT_EQ(master(), -80.f) << "silence";
    // Regaining focus works the level out from the setting, where 0.5 gives -10 dB. It does not
    // bring back the 0 dB that stood before the mute.
    Engine::NotifyFocus(true);
    EXPECT_FLOAT_EQ(master(), -10.f) << "the player's overall volume";
}

TEST_F(AudioManagerTest, TheArtKitsSoundListSetsUpEveryNameAndGroup) {
    // The fixture's manager has to go at once, because a second manager destroys itself while one
    // exists. From here on mgr must not be used.
    engine::GameObject::DestroyImmediate(mgr->gameObject());
    ShippedAssets();
    AudioManager* kit = AudioManager::Create();
    Engine::Step();
    ASSERT_EQ(AudioManager::Instance(), kit);
    for (const char* name : {"sfx_coin", "sfx_glitter", "sfx_enter_room", "sfx_dialog", "sfx_throw", "sfx_lift_repeat_1",
                             "sfx_lift_repeat_2", "sfx_lift_end", "sfx_enter_basket", "sfx_eat", "sfx_car", "ClickButton"})
        EXPECT_TRUE(kit->audioDict.count(name)) << name;
    EXPECT_EQ(kit->musicGroupNum, 2);
    for (const char* track : {"start", "1_morning", "1_noon", "1_dusk", "1_night", "2_night"})
        EXPECT_TRUE(kit->musicDict.count(track)) << track;
    std::vector<std::string> outdoor;
    // The outdoor list holds indexes into sounds, so the clip names are looked up through it.
    for (size_t i : kit->outdoorAudioList) outdoor.push_back(kit->sounds[i].clip->name());
    EXPECT_EQ(std::count(outdoor.begin(), outdoor.end(), "amb_lake"), 1);
    EXPECT_EQ(std::count(outdoor.begin(), outdoor.end(), "amb_campfire"), 0);
    EXPECT_EQ(kit->audioDict.at("sfx_coin")->outputAudioMixerGroup->name(), "SEM");
    EXPECT_EQ(kit->audioDict.at("amb_lake")->outputAudioMixerGroup->name(), "EMM");
    EXPECT_EQ(kit->musicSource->outputAudioMixerGroup->name(), "BGM");
}
