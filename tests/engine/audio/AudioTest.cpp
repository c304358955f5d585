/*
 * Tests sound playback: how mixer levels in decibels become gains, how a source keeps time under
 * pitch, looping and pausing, and how WAV bytes become clips. The fixture builds a fresh engine
 * with one source holding a half-second clip, and its tests run both unmuted and muted, so timing
 * must not depend on sound being heard. Tests move time on by stepping the engine, then compare
 * the source's position with the unscaled clock. Mixer levels and the mute flag are reached
 * through static calls, so the fixture sets both before each test.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/engine/core/EngineFixture.h"

using namespace engine;
using testutil::Wav;

namespace {
// The sample count is seconds times rate, cut down to a whole number: 0.5 s at 22050 Hz gives
// 11025 samples. The clip is built straight from floats, without going through the WAV decoder.
std::shared_ptr<AudioClip> Tone(float seconds, int rate = 22050) {
    std::vector<float> s(static_cast<size_t>(seconds * static_cast<float>(rate)));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(static_cast<float>(i) * 0.1f);
    return AudioClip::FromSamples("tone", s, rate);
}

// The bool parameter is the mute flag: false plays through the device path, true runs the same
// test muted.
class AudioTest : public EngineTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // The base set-up must come first, since it starts the engine and loads the scene that the
        // source's object is created in.
        EngineTest::SetUp();
        AudioMixer::Main().ResetParameters();
        Audio::SetMuted(GetParam());
        source = GameObject::Create("sfx")->AddComponent<AudioSource>();
        source->clip = Tone(0.5f);
    }
    void TearDown() override {
        // Mute is switched off again here so that a muted run does not leave it on for the tests
        // that follow.
        Audio::SetMuted(false);
        EngineTest::TearDown();
    }
    // Not owned here: the component belongs to its game object, so the pointer must not be used
    // once the base TearDown has shut the engine down.
    AudioSource* source = nullptr;
};
}  // namespace

TEST(AudioMixerTest, DecibelParametersGiveLinearGainsDownTheGroupTree) {
    AudioMixer& m = AudioMixer::Main();
    m.ResetParameters();
    struct Case {
        float db, gain;
    };
    // Gain is 10^(dB/20) inside the limits, so -10 dB gives 0.3162. At -80 dB the formula would
    // give 0.0001, which the tolerance of 1e-5 would reject, so silence there is a real floor. At
    // 40 dB it would give 100, but gain is capped at 10.
    for (Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{-10, 0.31622776f}, Case{-80, 0},
                   Case{-100, 0}, Case{6.0206f, 2}, Case{40, 10}})
        EXPECT_NEAR(AudioMixer::DbToGain(c.db), c.gain, 1e-5) << c.db;

    ASSERT_TRUE(m.SetFloat("Master", -6.0206f));
    ASSERT_TRUE(m.SetFloat("BGM", -20));
    float db = 0;
    ASSERT_TRUE(m.GetFloat("BGM", db));
    EXPECT_FLOAT_EQ(db, -20);
    // A group's gain is multiplied by its parent's: 0.5 for Master times 0.1 for BGM is 0.05. SEM
    // is still at 0 dB, so it shows Master's 0.5 alone. GetFloat above returns the group's own
    // setting, not this product.
    EXPECT_NEAR(m.FindGroup("BGM")->Gain(), 0.05f, 1e-5);
    EXPECT_NEAR(m.FindGroup("SEM")->Gain(), 0.5f, 1e-5);
    // An unknown name is refused by both calls with false rather than creating a new parameter.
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
    // Volume 0.8 times the group's 0.5 gives 0.4, with Master still at 0 dB.
    EXPECT_NEAR(source->EffectiveGain(), 0.4f, 1e-5);
    AudioMixer::Main().SetFloat("Master", -80);
    EXPECT_EQ(source->EffectiveGain(), 0.f);
    // SEM stays at about -6 dB while the source has no group, so a result of 0.8 also shows that
    // SEM no longer counts.
    source->outputAudioMixerGroup = nullptr;
    AudioMixer::Main().SetFloat("Master", 0);
    EXPECT_NEAR(source->EffectiveGain(), 0.8f, 1e-5) << "without a group it goes through Master";
}

// Playing time is clip length divided by pitch: 0.5 s takes 0.25 s at pitch 2 and 1 s at pitch
// 0.5. The end is seen only after a whole step, hence the tolerance of one 60 Hz frame.
TEST_P(AudioTest, PlaysForLengthOverPitchOnTheGameClock) {
    struct Case {
        float pitch;
        double seconds;
    };
    for (Case c : {Case{1, 0.5}, Case{2, 0.25}, Case{0.5f, 1.0}}) {
        source->SetPitch(c.pitch);
        source->Play();
        double start = Time::unscaledTime();
        EXPECT_TRUE(source->isPlaying());
        while (source->isPlaying()) Engine::Step();
        EXPECT_NEAR(Time::unscaledTime() - start, c.seconds, 1.0 / 60 + 1e-6) << c.pitch;
    }
    // The expected count depends on audible() and not on the test parameter, so an unmuted run
    // that still cannot be heard expects no copies either.
    EXPECT_EQ(source->clip->cachedPitches(), Audio::audible() ? 2u : 0u)
        << "one resampled copy per pitch, and none when nothing is heard";
}

TEST_P(AudioTest, PitchZeroHoldsAPlayingSourceWhereItIsAndPitchOneGoesOnFromThere) {
    constexpr double kFrame = 1.0 / 60;
    source->clip = AudioClip::Decode("tone", Wav(22050, 11025));  // a sound file's 0.5 s: the device opens
    ASSERT_TRUE(source->clip);
    for (bool looped : {false, true}) {
        source->loop = looped;
        source->SetPitch(1);
        source->Play();
        Engine::RunFor(0.2);
        const float at = source->time();
        source->SetPitch(0);
        Engine::RunFor(1.0);  // twice the clip's length
        EXPECT_TRUE(source->isPlaying()) << "a held source still plays; looped " << looped;
        EXPECT_FLOAT_EQ(source->time(), at) << "held where it was; looped " << looped;
        source->SetPitch(1);
        Engine::RunFor(0.2);
        EXPECT_NEAR(source->time(), at + 0.2, kFrame + 1e-4) << "on from there; looped " << looped;
        if (!looped) {
            // Engine time has already moved 0.2 s since the pitch went back to 1, so that is taken
            // off to get the moment of resuming. From there a clip held at 0.2 has 0.3 s left.
            double resumed = Time::unscaledTime() - 0.2;
            while (source->isPlaying()) Engine::Step();
            EXPECT_NEAR(Time::unscaledTime() - resumed, 0.5 - at, kFrame + 1e-4) << "the rest of the clip, no more";
        }
        // The looped pass would otherwise go on playing, as nothing else ends it.
        source->Stop();
    }
}

// Each case adds the time before the change to the remaining clip length divided by the later
// pitch. For 1 then 2 that is 0.1 + 0.4 / 2 = 0.3 s; for 0 then 2 nothing is used up while held,
// so it is 0.1 + 0.5 / 2 = 0.35 s.
TEST_P(AudioTest, APitchChangeWhilePlayingChangesTheSpeedOfTheRest) {
    struct Case {
        float startPitch;
        float laterPitch;
        double seconds;  // from the start to the end
    };
    source->clip = AudioClip::Decode("tone", Wav(22050, 11025));
    ASSERT_TRUE(source->clip);
    // Changed after 0.1 s: 0.1 s of the clip at pitch 1 (none while held), the rest at the later pitch.
    for (Case c : {Case{1, 2, 0.1 + 0.4 / 2}, Case{1, 0.5f, 0.1 + 0.4 / 0.5}, Case{0, 2, 0.1 + 0.5 / 2}}) {
        source->loop = false;
        source->SetPitch(c.startPitch);
        source->Play();
        double start = Time::unscaledTime();
        Engine::RunFor(0.1);
        source->SetPitch(c.laterPitch);
        while (source->isPlaying()) Engine::Step();
        EXPECT_NEAR(Time::unscaledTime() - start, c.seconds, 2.0 / 60) << c.startPitch << " then " << c.laterPitch;
    }
    // A loop sped up part-way plays the rest of its round faster, then loops on at that speed.
    source->loop = true;
    source->SetPitch(1);
    source->Play();
    Engine::RunFor(0.2);
    const float at = source->time();
    source->SetPitch(2);
    Engine::RunFor(0.1);
    EXPECT_NEAR(source->time(), at + 0.2f, 3.0 / 60);
    Engine::RunFor(0.2);
    // Since the speed-up 0.3 s have passed at pitch 2, which is 0.6 s of clip. Starting near 0.2
    // that makes 0.8, and wrapping at the 0.5 s length leaves about 0.3.
    EXPECT_NEAR(source->time(), std::fmod(at + 0.6f, 0.5f), 3.0 / 60) << "past the end of the clip: a new round";
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
}

TEST_P(AudioTest, LoopPlaysUntilStoppedAndTimeScaleDoesNotMatter) {
    source->loop = true;
    Time::SetTimeScale(0);
    source->Play();
    Engine::RunFor(3.1);
    EXPECT_TRUE(source->isPlaying());
    // The engine clock starts at zero for each test and Play comes before any step, so unscaled
    // time equals time played. After 3.1 s six full rounds of 0.5 s are over, which is the 3.0
    // taken off.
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
    // The clone is enabled before Instantiate returns, so it is already playing without a single
    // step. The detached template gets no such call.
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
    // Five bytes cannot hold a WAV header: the result is a null clip and the reason goes into the
    // error string. The pointer to that string may be left out, as in the call above.
    EXPECT_FALSE(AudioClip::Decode("junk", {1, 2, 3, 4, 5}, &error));
    EXPECT_FALSE(error.empty());
}

// Long WAV clips are measured from their headers and decoded only when played: the
// header's count must be the decoder's, whatever the rate, width and channels.
TEST_P(AudioTest, AWaveHeaderGivesTheFramesItsDecodingGives) {
    struct Case {
        int rate, frames, channels, bits;
    };
    for (const Case& c : std::vector<Case>{{22050, 90001, 1, 16},
                                           {44100, 5000, 2, 16},
                                           {48000, 12345, 2, 16},
                                           {11025, 3001, 1, 8},
                                           {8000, 777, 1, 16},
                                           {32000, 1001, 2, 8},
                                           {96000, 5003, 1, 16},
                                           {22050, 0, 1, 16}}) {
        SCOPED_TRACE(::testing::Message() << c.rate << " Hz, " << c.frames << " frames, " << c.channels << " ch, "
                                          << c.bits << " bits");
        std::vector<uint8_t> bytes = Wav(c.rate, c.frames, c.channels, c.bits);
        std::vector<int16_t> samples;
        std::string error;
        ASSERT_TRUE(audio::Decode(bytes, samples, error)) << error;
        auto frames = audio::WaveFrames(bytes);
        ASSERT_TRUE(frames);
        // Decoded samples are interleaved, so their count is divided by the output channels to get
        // frames. This holds for zero frames too.
        EXPECT_EQ(*frames, samples.size() / Audio::kChannels);
    }
    // The header promises 4000 frames of 2 bytes, 8000 in all, but only 7997 follow. The count in
    // the header no longer matches the data, so no frame count may be given from it.
    std::vector<uint8_t> cut = Wav(22050, 4000);
    cut.resize(cut.size() - 3);
    std::vector<uint8_t> wide = Wav(22050, 400);
    wide[34] = 24;  // a width the header alone does not settle
    for (const auto& bytes : {cut, wide, std::vector<uint8_t>{'R', 'I', 'F', 'F'}})
        EXPECT_FALSE(audio::WaveFrames(bytes)) << "left to the decoder";

    // A long clip loads without its samples and has them, all of them, once played.
    auto clip = AudioClip::Decode("long", Wav(22050, 200000));
    ASSERT_TRUE(clip);
    // Frames are counted at the output rate: 200000 frames at 22050 Hz become 400000, twice as
    // many.
    EXPECT_EQ(clip->frames(), 400000);
    std::vector<int16_t> samples;
    std::string error;
    ASSERT_TRUE(audio::Decode(Wav(22050, 200000), samples, error));
    EXPECT_TRUE(clip->samples() == samples);
}

TEST_P(AudioTest, ABatchDecodesSideBySideExactlyAsOneByOne) {
    std::string dir = ::testing::TempDir() + "/pebblecast-clip-batch-XXXXXX";
    // mkdtemp replaces the trailing X characters inside the string itself, so dir holds the real
    // directory name from here on.
    ASSERT_TRUE(mkdtemp(dir.data()));
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;  // empty: no file
    };
    std::vector<uint8_t> truncated = Wav(22050, 4000);
    // Thirty bytes end inside the 44-byte header, so this file has no sample data at all.
    truncated.resize(30);
    // The checks after the loop pick out the first, the fifth and the last entry by position, so
    // new cases must not shift these.
    const std::vector<Case> cases = {
        {"long_mono_22k.wav", Wav(22050, 90000)},     {"stereo_44k.wav", Wav(44100, 5000, 2)},
        {"truncated.wav", truncated},                 {"eight_bit_11k.wav", Wav(11025, 3000, 1, 8)},
        {"missing.wav", {}},                          {"not_a_sound.wav", {'h', 'e', 'l', 'l', 'o', '!'}},
        {"empty_mono_22k.wav", Wav(22050, 0)},       {"short_mono_22k.wav", Wav(22050, 700)},
        {"music_stereo_44k.wav", Wav(44100, 200000, 2)},  // read again from its file when played
    };
    std::vector<AudioClip::File> batch;
    for (const Case& c : cases) {
        if (!c.bytes.empty()) testutil::WriteFile(dir + "/" + c.file, c.bytes);
        batch.push_back({dir + "/" + c.file, std::string("clip_") + c.file, nullptr, {}});
    }
    // Results are written back into the batch entries, in the same order: a clip on success, an
    // error text on failure. One bad file must not affect its neighbours.
    AudioClip::LoadFiles(batch);
    ASSERT_EQ(batch.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].file);
        std::string error;
        auto alone = AudioClip::LoadFile(batch[i].path, batch[i].name, &error);
        ASSERT_EQ(static_cast<bool>(batch[i].clip), static_cast<bool>(alone));
        EXPECT_EQ(batch[i].error, error);
        if (!alone) {
            EXPECT_FALSE(error.empty());
            // Both clips are null here, so the comparisons below would dereference null.
            continue;
        }
        EXPECT_TRUE(error.empty());
        EXPECT_EQ(batch[i].clip->name(), alone->name());
        EXPECT_EQ(batch[i].clip->frames(), alone->frames());
        EXPECT_TRUE(batch[i].clip->samples() == alone->samples()) << "the same samples";
    }
    ASSERT_TRUE(batch[0].clip);
    EXPECT_NEAR(batch[0].clip->length(), 90000 / 22050.f, 1e-3);
    EXPECT_EQ(batch[4].error, "cannot open " + dir + "/missing.wav");
    std::vector<int16_t> music;
    std::string error;
    ASSERT_TRUE(audio::Decode(cases.back().bytes, music, error));
    ASSERT_TRUE(batch.back().clip);
    EXPECT_TRUE(batch.back().clip->samples() == music);
    // The directory goes last because the long music clip reads its file again when its samples
    // are asked for.
    std::filesystem::remove_all(dir);
}

// Each TEST_P above runs twice, with the suffix Device or Muted; the plain mixer test runs once.
INSTANTIATE_TEST_SUITE_P(DeviceAndMuted, AudioTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Muted" : "Device"; });
