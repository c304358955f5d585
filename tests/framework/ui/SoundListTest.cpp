/*
 * Checks that a JSON sound list fills an AudioManager with the right clips and settings, and that
 * bad entries are reported. The fixture writes small WAV files to a temporary folder, points the
 * catalogue at it and parses lists into an inactive manager. Expected clips and error reasons come
 * from the catalogue itself, loading one address at a time, so the list is measured against plain
 * loads. Use counts are checked too, since parsing must leave the catalogue's counts as it found
 * them.
 */
#include "framework/ui/SoundList.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/core/Log.h"
#include "framework/ui/AudioManager.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/engine/platform/TempDataDir.h"
#include "tests/framework/ui/UiTestKit.h"

using namespace game;
using engine::AudioClip;
using engine::Catalogue;
using testutil::Wav;

namespace {
// An assets folder of a few sounds and tracks (one file broken), and an inactive
// manager for the list to fill.
class SoundListTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Log::ResetForTests();
        std::filesystem::create_directories(root + "/Sounds");
        std::filesystem::create_directories(root + "/Music");
        std::vector<uint8_t> broken = Wav(22050, 2000);
        // 40 bytes are fewer than the 44 of a plain WAV header, so the file exists but cannot be
        // decoded.
        broken.resize(40);
        Write("Sounds/sfx_coin.wav", Wav(22050, 4000));
        Write("Sounds/sfx_eat.wav", Wav(44100, 3000, 2));
        Write("Sounds/sfx_broken.wav", broken);
        Write("Sounds/amb_lake.wav", Wav(22050, 60000));
        Write("Music/start.wav", Wav(22050, 90000));
        Write("Music/1_morning.wav", Wav(11025, 30000, 1, 8));
        // Present on disk but not audio, unlike sfx_gone, which the test list names without any
        // file being there.
        Write("Sounds/notes.txt", {'h', 'i'});
        Catalogue::SetRoot(root);
        auto* go = engine::GameObject::Create("AudioManager");
        // Switched off before the component is added, so the manager is created on an inactive
        // object.
        go->SetActive(false);
        mgr = go->AddComponent<AudioManager>();
    }
    void TearDown() override {
        UiTest::TearDown();
        // The members are destroyed after TearDown, so the logger is reset while its folder still
        // exists.
        Log::ResetForTests();
    }
    void Write(const std::string& file, const std::vector<uint8_t>& bytes) {
        testutil::WriteFile(root + "/" + file, bytes);
    }
    // The clip loaded on its own, as the catalogue gives it.
    static std::shared_ptr<const AudioClip> Alone(const std::string& address) {
        engine::LoadResult r = Catalogue::LoadNow(address, engine::AssetKind::AudioClip);
        if (!r.ok) return nullptr;
        // The shared pointer is taken before the release, so the clip outlives it and the use
        // count ends where it began.
        auto clip = r.asset.As<AudioClip>();
        Catalogue::Release(r.asset);
        return clip;
    }
    static void ExpectSameClip(const AudioClip& got, const AudioClip& want) {
        EXPECT_EQ(got.name(), want.name());
        EXPECT_EQ(got.frames(), want.frames()) << want.name();
        // Compared inside EXPECT_TRUE so that a mismatch prints the clip's name and not thousands
        // of samples.
        EXPECT_TRUE(got.samples() == want.samples()) << want.name() << ": the same samples";
    }
    std::vector<std::string> SoundNames() const {
        std::vector<std::string> names;
        for (auto& s : mgr->sounds) names.push_back(s.clip->name());
        return names;
    }

    // Must stay declared before root, whose initializer calls it.
    testutil::TempDataDir dataDir;  // the logger's files
    std::string root = dataDir.Path() + "/assets";
    AudioManager* mgr = nullptr;
};

// Three of the six sounds and two of the three tracks can be loaded. An entry without "file" is
// looked up by its name, in Assets/Sounds for a sound and Assets/Music for a track; the entry
// "eat" has a name that differs from its file's.
constexpr const char* kList = R"({"musicGroupNum": 3,
  "sounds": [{"name": "sfx_coin", "volume": 0.5},
             {"name": "sfx_broken", "group": "EMM"},
             {"name": "sfx_gone", "file": "Assets/Sounds/sfx_gone.wav"},
             {"name": "amb_lake", "group": "EMM", "loop": true, "area": "Outdoor"},
             {"name": "notes", "file": "Assets/Sounds/notes.txt"},
             {"name": "eat", "file": "Assets/Sounds/sfx_eat.wav", "playOnAwake": true}],
  "music": [{"name": "start"}, {"name": "1_morning"}, {"name": "sfx_broken", "file": "Assets/Sounds/sfx_broken.wav"}]})";
}  // namespace

TEST_F(SoundListTest, ClipsDecodedTogetherAreThoseOfOneByOneLoadsInListOrder) {
    ASSERT_TRUE(SoundList::Parse(kList, *mgr));
    EXPECT_EQ(mgr->musicGroupNum, 3);
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"sfx_coin", "amb_lake", "sfx_eat"}))
        << "the clip's name is its file's; clips that cannot be loaded are left out";
    const char* sounds[] = {"Assets/Sounds/sfx_coin.wav", "Assets/Sounds/amb_lake.wav", "Assets/Sounds/sfx_eat.wav"};
    for (size_t i = 0; i < 3; ++i) ExpectSameClip(*mgr->sounds[i].clip, *Alone(sounds[i]));
    ASSERT_EQ(mgr->music.size(), 2u);
    ExpectSameClip(*mgr->music[0], *Alone("Assets/Music/start.wav"));
    ExpectSameClip(*mgr->music[1], *Alone("Assets/Music/1_morning.wav"));
    EXPECT_FLOAT_EQ(mgr->sounds[0].volume, 0.5f);
    EXPECT_EQ(mgr->sounds[1].outputGroup->name(), "EMM");
    EXPECT_TRUE(mgr->sounds[1].loop);
    EXPECT_EQ(mgr->sounds[1].soundArea, SoundArea::Outdoor);
    EXPECT_TRUE(mgr->sounds[2].isPlayOnAwake);

    // Each failure is logged in list order with the catalogue's own reason.
    auto reason = [](const std::string& address) {
        // Takes the reason from a fresh load, so the test does not depend on the catalogue's
        // wording.
        return "sound clip cannot be loaded: " + address + " (" +
               Catalogue::LoadNow(address, engine::AssetKind::AudioClip).error + ")";
    };
    // The broken file is listed twice because a sound and a track both name it, and each attempt
    // logs its own error.
    std::vector<std::string> want = {reason("Assets/Sounds/sfx_broken.wav"), reason("Assets/Sounds/sfx_gone.wav"),
                                     reason("Assets/Sounds/notes.txt"), reason("Assets/Sounds/sfx_broken.wav")};
    // Each text is cut from "sound clip" on, so whatever the log puts before it does not matter.
    std::vector<std::string> got;
    for (auto& e : log)
        if (e.kind == engine::LogKind::Error && e.text.find("sound clip cannot be loaded") != std::string::npos)
            got.push_back(e.text.substr(e.text.find("sound clip")));
    EXPECT_EQ(got, want);
    for (const char* a : sounds) EXPECT_EQ(Catalogue::UseCount(a), 0) << a << ": the catalogue keeps nothing";
}

TEST_F(SoundListTest, AClipTheCatalogueAlreadyHoldsIsShared) {
    // Held during the parse, so the list meets a clip that is already loaded.
    engine::LoadResult held = Catalogue::LoadNow("Assets/Sounds/amb_lake.wav");
    ASSERT_TRUE(held.ok);
    ASSERT_TRUE(SoundList::Parse(kList, *mgr));
    ASSERT_EQ(SoundNames().at(1), "amb_lake");
    // Compares pointers, not samples: the manager must hold the very same clip object.
    EXPECT_EQ(mgr->sounds[1].clip, held.asset.As<AudioClip>());
    // The one use left is the test's own, so the parse has given back whatever it took.
    EXPECT_EQ(Catalogue::UseCount("Assets/Sounds/amb_lake.wav"), 1);
    Catalogue::Release(held.asset);
}

TEST_F(SoundListTest, AMalformedEntryKeepsWhatCameBeforeIt) {
    struct Case {
        const char* list;
        std::vector<std::string> sounds;
        size_t tracks;
        bool ok;
    };
    // A sound without a name, or with a text for its volume, ends the parse there, so later sounds
    // and the music are not read and the count of tracks is 0. In the third case the bad volume
    // belongs to a clip that cannot be loaded; that entry is skipped and the parse succeeds. In
    // the fourth the fault is in the music, so the sound and the first track stay. The last list
    // lacks its closing brace, is not valid JSON and yields nothing.
    const Case cases[] = {
        {R"({"sounds": [{"name": "sfx_coin"}, {"file": "Assets/Sounds/amb_lake.wav"}], "music": [{"name": "start"}]})",
         {"sfx_coin"}, 0, false},
        {R"({"sounds": [{"name": "sfx_coin"}, {"name": "amb_lake", "volume": "loud"}, {"name": "sfx_eat"}]})",
         {"sfx_coin"}, 0, false},
        {R"({"sounds": [{"name": "sfx_broken", "volume": "loud"}, {"name": "amb_lake"}], "music": [{"name": "start"}]})",
         {"amb_lake"}, 1, true},
        {R"({"sounds": [{"name": "sfx_coin"}], "music": [{"name": "start"}, {"file": "Assets/Music/start.wav"}]})",
         {"sfx_coin"}, 1, false},
        {R"({"sounds": [{"name": "sfx_coin"}])", {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // The cases share one manager and one log, so both are emptied to keep results from an
        // earlier case out of the counts.
        mgr->sounds.clear();
        mgr->music.clear();
        log.clear();
        EXPECT_EQ(SoundList::Parse(c.list, *mgr), c.ok);
        EXPECT_EQ(SoundNames(), c.sounds);
        EXPECT_EQ(mgr->music.size(), c.tracks);
        // A rejected list logs this error exactly once; the third case may log a clip failure but
        // not this.
        EXPECT_EQ(LogCount("sound list is malformed", engine::LogKind::Error), c.ok ? 0 : 1);
    }
}
