// The ad plug-in manager's choice of plug-ins by platform and configuration, and the
// native ad SDK bridge: its calls, its answers (one answer per show), the banner
// layout, and the native side's pause messages.
#include <filesystem>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "services/ads/TXADSDK.h"
#include "services/ads/TesselAdMgr.h"
#include "services/ads/TesselAdPCStub.h"
#include "services/ads/TesselTXADSDKAndroid.h"
#include "services/framework/GameEventMgr.h"
#include "services/framework/NativeLayer.h"
#include "services/framework/SoundPauseComponents.h"
#include "services/framework/TesselSystem.h"
#include "services/game/GameAdManager.h"
#include "tests/services/ServicesFixture.h"

using namespace game;

namespace {
// Adds to the service fixture a reset of the ad manager and the pause state, both held in statics,
// and helpers that write ad configuration assets and play the native side's part.
class AdPluginTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        TesselAdMgr::ResetForTests();
        TesselSystem::ResetForTests();
    }
    // Drops the forced platform and the event listeners, which would otherwise reach the next
    // test, and leaves the base teardown for last because that ends the engine these objects live
    // in.
    void TearDown() override {
        engine::Platform::ForcePlatformForTests("");
        TesselAdMgr::ResetForTests();
        TesselSystem::ResetForTests();
        GameEventMgr::Instance()->CleanUpAll();
        ServicesTest::TearDown();
    }
    // Creates the parent folders first, as WriteFile does not: a path like
    // AndroidConfig/TXADLocalData.json needs one more level below Resources.
    void WriteResource(const std::string& path, const std::string& text) const {
        const std::string file = AssetDir() + "/Resources/" + path;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        WriteFile(file, text);
    }
    // The iOS fields are fixed at 0, so a plug-in other than the stub can come from the Android
    // fields alone.
    static std::string Config(int banner, int inst, int video) {
        return "{\"AndroidBannerPlatform\": " + std::to_string(banner) + ", \"AndroidInstPlatform\": " +
               std::to_string(inst) + ", \"AndroidVideoPlatform\": " + std::to_string(video) +
               ", \"IOSBannerPlatform\": 0, \"IOSInstPlatform\": 0, \"IOSVideoAdPlatform\": 0}";
    }
    // "stub" or "android": the plug-in type a kind got.
    static std::string Kind(const TesselAdTemplate* plugin) {
        // A null plug-in fails both casts without harm and ends as "none"; "other" would reveal a
        // type the tests do not expect.
        if (dynamic_cast<const TesselTXADSDKAndroid*>(plugin)) return "android";
        if (dynamic_cast<const TesselAdPCStub*>(plugin)) return "stub";
        return plugin ? "other" : "none";
    }
    // Delivers the native side's message on the next frame, as the plug-in answers.
    static void Answer(const std::string& target, const std::string& message) {
        NativeLayer::SendMessage(target, message, "");
        engine::Engine::Step();
    }
};
}  // namespace

// For each row the assets and the manager start afresh, then the three plug-in getters are
// compared with the expected kinds. The configuration matters on a device; on desktop and editor
// platforms the stub is chosen even when all three fields are 1.
TEST_F(AdPluginTest, PluginChoiceFollowsThePlatformAndTheConfiguration) {
    struct Case {
        const char* what;
        std::string platform;
        std::string config;  // empty: no configuration asset
        std::string banner, inst, video;
        bool notFoundLogged;
    };
    const Case cases[] = {
        {"this desktop build", "Linux", Config(1, 1, 1), "stub", "stub", "stub", false},
        {"the editor", "WindowsEditor", Config(1, 1, 1), "stub", "stub", "stub", false},
        {"the editor set to Android", "OSXEditor", Config(1, 1, 1), "stub", "stub", "stub", false},
        {"an Android device", "Android", Config(1, 1, 1), "android", "android", "android", false},
        {"video on no platform", "Android", Config(1, 1, 0), "android", "android", "stub", false},
        {"no configuration", "Android", "", "stub", "stub", "stub", true},
        {"a broken configuration", "Android", "{\"AndroidVideoPlatform\": ", "stub", "stub", "stub", true},
        {"iPhone reads the Android fields", "IPhonePlayer", Config(0, 1, 0), "stub", "android", "stub", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the configuration of the row before, which would otherwise be found by the row
        // that expects none.
        std::filesystem::remove_all(AssetDir() + "/Resources");
        if (!c.config.empty()) WriteResource("TXAdConfigData.json", c.config);
        // The reset and the forced platform must come before Instance(), so that the new manager
        // chooses its plug-ins for this row.
        TesselAdMgr::ResetForTests();
        engine::Platform::ForcePlatformForTests(c.platform);
        log.clear();
        TesselAdMgr* ads = TesselAdMgr::Instance();
        EXPECT_EQ(Kind(ads->GetBannerPlugin()), c.banner);
        EXPECT_EQ(Kind(ads->GetInstPlugin()), c.inst);
        EXPECT_EQ(Kind(ads->GetRewardPlugin()), c.video);
        EXPECT_EQ(Logged("Ad config ScriptableTXADConfig not found"), c.notFoundLogged);
        // Kinds with the same choice share one component.
        EXPECT_LE(ads->gameObject()->GetComponents<TesselAdTemplate>().size(), 2u);
        // Equal kinds must be the very same object: with stub, stub, stub the banner and reward
        // getters return one pointer.
        if (c.banner == c.video) EXPECT_EQ(ads->GetBannerPlugin(), ads->GetRewardPlugin());
        // Runs a frame after the destroy, so that the old manager is gone before the next row
        // makes its own.
        engine::GameObject::Destroy(ads->gameObject());
        engine::Engine::RunFrames(1);
    }
}

// A failed lookup must not be remembered, while a successful one must be: the first call returns
// null, the same call after the file is written returns the configuration, and later calls return
// that same object.
TEST_F(AdPluginTest, MissingConfigurationIsLookedForAgainAndItsIdsAreRead) {
    engine::Platform::ForcePlatformForTests("Android");
    EXPECT_EQ(TesselAdMgr::GetConfig(), nullptr);
    WriteResource("TXAdConfigData.json", Config(1, 1, 1));
    // Two keys here differ only in case, so a lookup of GAME.VIDEO matches both and shows that the
    // order in the file decides.
    WriteResource("AndroidConfig/TXADLocalData.json", R"({"Game.Video": "v-1", "game.video": "v-2", "game.inst": "i-1"})");
    auto config = TesselAdMgr::GetConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->GetAdConfigureID("GAME.VIDEO"), "v-1") << "the first key equal ignoring case";
    EXPECT_EQ(config->GetAdConfigureID("game.inst"), "i-1");
    // An unknown id gives no value at all, which callers can tell from an id that is present but
    // empty.
    EXPECT_EQ(config->GetAdConfigureID("game.banner"), std::nullopt);
    EXPECT_EQ(TesselAdMgr::GetConfig(), config) << "loaded once";

    // Ids that do not parse are logged and leave the ids read before.
    WriteResource("AndroidConfig/TXADLocalData.json", "{\"game.inst\": 3");
    // Loads again into the same object from text cut off before its closing brace; i-1 from the
    // first load must survive, so the old ids may not be dropped before the new ones have parsed.
    config->LoadConfigureJson();
    EXPECT_TRUE(LoggedError());
    EXPECT_EQ(config->GetAdConfigureID("game.inst"), "i-1");
}

TEST_F(AdPluginTest, AndroidPluginForwardsToTheNativeBridge) {
    WriteResource("TXAdConfigData.json", Config(1, 1, 1));
    engine::Platform::ForcePlatformForTests("Android");
    TesselAdMgr* ads = TesselAdMgr::Instance();
    // Init is called twice on purpose: with three kinds on one plug-in, repeated starts must still
    // reach the native SDK once.
    ads->Init();
    ads->Init();
    EXPECT_EQ(ads->gameObject()->name(), "TesselAdMgr");
    // Three kinds share the plug-in: the native SDK starts once.
    EXPECT_EQ(NativeLayer::CallsTo("initialize").size(), 1u);
    // This object must exist under exactly this name, because the native side addresses its ad
    // answers to it by name.
    EXPECT_NE(engine::GameObject::Find("TXADPlinthMgr"), nullptr);
    EXPECT_TRUE(TXADSDK::Initialized());

    // The banner layout: top stays top, everything else is the bottom.
    for (auto [asked, sent] : {std::pair{48, "48"}, {80, "80"}, {0, "80"}, {17, "80"}}) {
        // Clears the recorded calls, so that the count of 1 below belongs to this layout alone.
        NativeLayer::Clear();
        ads->GetBannerPlugin()->SetBannerLayout(asked, 320, 50);
        const auto calls = NativeLayer::CallsTo("setBannerLayoutGravity");
        ASSERT_EQ(calls.size(), 1u) << asked;
        // The gravity is the sole argument, sent as text; the width 320 and height 50 are not
        // passed on in this call.
        EXPECT_EQ(calls[0].args, std::vector<std::string>{sent}) << asked;
        EXPECT_EQ(calls[0].className, TXADSDK::MGR_CLASS_NAME);
    }

    NativeLayer::Clear();
    // A std::map is walked in key order, so level comes before spot in the expected JSON, and the
    // numbers stay quoted because the values are strings.
    const std::map<std::string, std::string> values{{"level", "3"}, {"spot", "2001"}};
    ads->GetRewardPlugin()->ReportCustomEvent("spot_enter", &values);
    ads->GetRewardPlugin()->ReportCustomEvent("no_values", nullptr);
    ads->GetBannerPlugin()->ShowBanner();
    ads->GetBannerPlugin()->HideBanner();
    const auto events = NativeLayer::CallsTo("reportCustomEvent");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].args, (std::vector<std::string>{"spot_enter", R"({"level":"3","spot":"2001"})"}));
    // A null map is sent as an empty string and not as an empty JSON object.
    EXPECT_EQ(events[1].args, (std::vector<std::string>{"no_values", ""}));
    EXPECT_EQ(NativeLayer::CallsTo("showBannerAd").size(), 1u);
    EXPECT_EQ(NativeLayer::CallsTo("hideBannerAd").size(), 1u);
}

// Shows go through GameAdManager while the answers come from the native side, so the whole path is
// tested: the first close or failure uses up the pending callbacks, and whatever follows finds
// nothing to run.
TEST_F(AdPluginTest, OneAnswerPerShowGrantsOrFailsOnce) {
    WriteResource("TXAdConfigData.json", Config(1, 1, 1));
    engine::Platform::ForcePlatformForTests("Android");
    GameAdManager* policy = GameAdManager::Instance();
    policy->Init();
    std::vector<std::string> journal;
    // The name is copied into the callbacks because they run after this lambda has returned; the
    // journal is captured by reference and outlives them.
    auto show = [&](const std::string& name) {
        policy->ShowVideo([&journal, name] { journal.push_back(name + " reward"); },
                          [&journal, name] { journal.push_back(name + " failed"); });
    };
    struct Case {
        const char* what;
        std::vector<std::string> answers;
        std::vector<std::string> journal;
        int videoCount;
    };
    const Case cases[] = {
        {"two close messages", {"onADCloseCallback", "onADCloseCallback"}, {"ad reward"}, 1},
        {"a failure after the close", {"onADCloseCallback", "onShowFailedCallback"}, {"ad reward"}, 1},
        {"a close after a failure", {"onShowFailedCallback", "onADCloseCallback"}, {"ad failed"}, 0},
        {"only the other messages", {"onShowSuccessCallback", "onADCompleteCallback", "onADClickCallback"}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        NativeLayer::Clear();
        // The stored count carries over from row to row, so the growth is compared and not the
        // total: the second row starts from the 1 left by the first.
        const int countBefore = XPlayerPrefs::GetInt(GameAdManager::VIDEO_AD_COUNT_KEY, 0);
        show("ad");
        EXPECT_EQ(NativeLayer::CallsTo("showVideoAd").size(), 1u);
        EXPECT_TRUE(journal.empty()) << "nothing happens before the native side answers";
        // Each answer gets its own frame, so a second message arrives after the first has been
        // fully handled. In the second row the close gives the reward and adds 1, and the later
        // failure changes neither journal nor count.
        for (const std::string& answer : c.answers) Answer("TXADPlinthMgr", answer);
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(XPlayerPrefs::GetInt(GameAdManager::VIDEO_AD_COUNT_KEY, 0) - countBefore, c.videoCount);
        // Whatever was left pending is answered away before the next case.
        Answer("TXADPlinthMgr", "onShowFailedCallback");
    }

    // A new show replaces what an unanswered one kept; answers without a show are only logged.
    journal.clear();
    // The callbacks of the first show are dropped without running: neither its reward nor its
    // failure may appear in the journal.
    show("first");
    show("second");
    Answer("TXADPlinthMgr", "onADCloseCallback");
    EXPECT_EQ(journal, std::vector<std::string>{"second reward"});
    log.clear();
    // The close above already used up the pending show, so this failure has no callback to run and
    // must leave the journal as it was.
    Answer("TXADPlinthMgr", "onShowFailedCallback");
    EXPECT_TRUE(Logged("onShowFailedCallback - failAction is null"));
    EXPECT_EQ(journal, std::vector<std::string>{"second reward"});
}

// Follows one pause from the native message to the clock and the audio sources, then checks that a
// repeated pause does not overwrite the saved time scale and that a destroyed listener stays
// silent.
TEST_F(AdPluginTest, NativePauseMessagesStopTheClockAndTheListedSounds) {
    WriteResource("TXAdConfigData.json", Config(1, 1, 1));
    engine::Platform::ForcePlatformForTests("Android");
    TesselAdMgr::Instance()->Init();
    engine::GameObject* music = engine::GameObject::Create("Sounds");
    auto* a = engine::GameObject::Create("a", music->transform())->AddComponent<engine::AudioSource>();
    auto* b = engine::GameObject::Create("b", music->transform())->AddComponent<engine::AudioSource>();
    // A pitch other than 1 shows that resuming sets the pitch to 1 and does not bring back the
    // earlier value.
    b->SetPitch(0.7f);
    auto* pause = music->AddComponent<SoundPauseComponents>();
    // The empty reference in the middle must be skipped without ending the walk, or b behind it
    // would keep its pitch.
    pause->CAudiosources = {engine::Ref<engine::AudioSource>(a), {}, engine::Ref<engine::AudioSource>(b)};
    // With a scale of 1.5, a resume that simply set the clock to 1 would be noticed.
    engine::Time::SetTimeScale(1.5f);
    // 8000 samples at 8000 per second make one second of sound. About half a second is played in
    // all, so the position does not wrap round and can be compared directly.
    a->clip = engine::AudioClip::FromSamples("music", std::vector<float>(8000, 0.1f), 8000);
    a->loop = true;
    a->Play();
    engine::Engine::RunFor(0.25);

    // Two pauses, one resume: the clock comes back to what it was before the first.
    Answer("TesselAdMgr", "SEND_GAME_PAUSE");
    const float held = a->time();
    engine::Engine::RunFor(0.5);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FLOAT_EQ(a->time(), held) << "the music holds during the ad";
    EXPECT_TRUE(TesselSystem::IsGamePause());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_EQ(a->pitch(), 0.f);
    EXPECT_EQ(b->pitch(), 0.f);
    // The scale is already 0 now; saving it again here would make the resume bring back 0 in place
    // of 1.5.
    Answer("TesselAdMgr", "SEND_GAME_PAUSE");
    EXPECT_EQ(LogCount("SoundPauseEvents::SEND_GAME_PAUSE"), 2u);
    Answer("TesselAdMgr", "SEND_GAME_LIVE");
    EXPECT_FALSE(TesselSystem::IsGamePause());
    EXPECT_EQ(engine::Time::timeScale(), 1.5f);
    EXPECT_EQ(a->pitch(), 1.f);
    EXPECT_EQ(b->pitch(), 1.f) << "every listed source plays at pitch 1 again";
    engine::Engine::RunFor(0.25);
    EXPECT_NEAR(a->time(), held + 0.25f, 0.02f) << "and goes on from where it was held";
    EXPECT_TRUE(Logged("SoundPauseEvents::SEND_GAME_LIVE"));

    // Destroyed, the component no longer answers.
    engine::GameObject::Destroy(pause);
    engine::Engine::RunFrames(1);
    log.clear();
    // Pauses directly, without a native message: the clock stops as before, but nothing changes
    // the pitch of the sources any more.
    TesselSystem::SetGamePauseActive(true);
    EXPECT_EQ(a->pitch(), 1.f);
    EXPECT_FALSE(Logged("SoundPauseEvents::SEND_GAME_PAUSE"));
    // Lifts the pause again, so the test does not end with the clock stopped.
    TesselSystem::SetGamePauseActive(false);
}
