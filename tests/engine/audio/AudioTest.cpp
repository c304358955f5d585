#include <cmath>
#include <cstring>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "tests/engine/core/EngineFixture.h"

using namespace engine;

namespace {
std::shared_ptr<AudioClip> Tone(float seconds, int rate = 22050) {
    std::vector<float> s(static_cast<size_t>(seconds * static_cast<float>(rate)));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(static_cast<float>(i) * 0.1f);
    return AudioClip::FromSamples("tone", s, rate);
}

// A mono 16-bit WAV file in memory.
std::vector<uint8_t> Wav(int rate, int frames) {
    std::vector<uint8_t> b(44 + static_cast<size_t>(frames) * 2);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&b[at], &v, 2); };
    std::memcpy(&b[0], "RIFF", 4);
    put32(4, static_cast<uint32_t>(b.size() - 8));
    std::memcpy(&b[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, static_cast<uint32_t>(rate));
    put32(28, static_cast<uint32_t>(rate * 2));
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&b[36], "data", 4);
    put32(40, static_cast<uint32_t>(frames * 2));
    return b;
}

class AudioTest : public EngineTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioMixer::Main().ResetParameters();
        Audio::SetMuted(GetParam());
        source = GameObject::Create("sfx")->AddComponent<AudioSource>();
        source->clip = Tone(0.5f);
    }
    void TearDown() override {
        Audio::SetMuted(false);
        EngineTest::TearDown();
    }
    AudioSource* source = nullptr;
};
}  // namespace

TEST(AudioMixerTest, DecibelParametersGiveLinearGainsDownTheGroupTree) {
    AudioMixer& m = AudioMixer::Main();
    m.ResetParameters();
    struct Case {
        float db, gain;
    };
    for (Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{-10, 0.31622776f}, Case{-80, 0},
                   Case{-100, 0}, Case{6.0206f, 2}, Case{40, 10}})
        EXPECT_NEAR(AudioMixer::DbToGain(c.db), c.gain, 1e-5) << c.db;

    ASSERT_TRUE(m.SetFloat("Master", -6.0206f));
    ASSERT_TRUE(m.SetFloat("BGM", -20));
    float db = 0;
    ASSERT_TRUE(m.GetFloat("BGM", db));
    EXPECT_FLOAT_EQ(db, -20);
    EXPECT_NEAR(m.FindGroup("BGM")->Gain(), 0.05f, 1e-5);
    EXPECT_NEAR(m.FindGroup("SEM")->Gain(), 0.5f, 1e-5);
    EXPECT_FALSE(m.SetFloat("Music", 0));
    EXPECT_FALSE(m.GetFloat("Music", db));
    auto emm = m.FindMatchingGroups("EMM");
    ASSERT_EQ(emm.size(), 1u);
    EXPECT_EQ(emm[0]->path(), "Master/EMM");
    m.ResetParameters();
}

TEST_P(AudioTest, SourceGainFollowsItsVolumeAndGroup) {
    source->outputAudioMixerGroup = AudioMixer::Main().FindGroup("SEM");
    source->SetVolume(0.8f);
    AudioMixer::Main().SetFloat("SEM", -6.0206f);
    EXPECT_NEAR(source->EffectiveGain(), 0.4f, 1e-5);
    AudioMixer::Main().SetFloat("Master", -80);
    EXPECT_EQ(source->EffectiveGain(), 0.f);
    source->outputAudioMixerGroup = nullptr;
    AudioMixer::Main().SetFloat("Master", 0);
    EXPECT_NEAR(source->EffectiveGain(), 0.8f, 1e-5) << "without a group it goes through Master";
}

TEST_P(AudioTest, PlaysForLengthOverPitchOnTheGameClock) {
    struct Case {
        float pitch;
        double seconds;
    };
    for (Case c : {Case{1, 0.5}, Case{2, 0.25}, Case{0.5f, 1.0}}) {
        source->pitch = c.pitch;
        source->Play();
        double start = Time::unscaledTime();
        EXPECT_TRUE(source->isPlaying());
        while (source->isPlaying()) Engine::Step();
        EXPECT_NEAR(Time::unscaledTime() - start, c.seconds, 1.0 / 60 + 1e-6) << c.pitch;
    }
    EXPECT_EQ(source->clip->cachedPitches(), 2u) << "one resampled copy per pitch";
}

TEST_P(AudioTest, LoopPlaysUntilStoppedAndTimeScaleDoesNotMatter) {
    source->loop = true;
    Time::SetTimeScale(0);
    source->Play();
    Engine::RunFor(3.1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), Time::unscaledTime() - 3.0, 1e-4) << "time within the current loop";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    Time::SetTimeScale(1);
}

TEST_P(AudioTest, PlayOnAwakeStartsOnEnableAndDisablingStops) {
    auto tmpl = GameObject::CreateDetached("amb");
    auto* s = tmpl->AddComponent<AudioSource>();
    s->clip = Tone(1);
    s->playOnAwake = true;
    s->loop = true;
    GameObject* live = GameObject::Instantiate(*tmpl);
    auto* copy = live->GetComponent<AudioSource>();
    EXPECT_TRUE(copy->isPlaying());
    EXPECT_FALSE(s->isPlaying()) << "the template itself never plays";
    live->SetActive(false);
    EXPECT_FALSE(copy->isPlaying());
}

TEST_P(AudioTest, DecodesSoundFilesAndReportsBadOnes) {
    auto clip = AudioClip::Decode("beep", Wav(22050, 11025));
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.5f, 1e-3);
    std::string error;
    EXPECT_FALSE(AudioClip::Decode("junk", {1, 2, 3, 4, 5}, &error));
    EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(DeviceAndMuted, AudioTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Muted" : "Device"; });
