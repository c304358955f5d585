// The service bootstrap: the services it starts, a second copy that removes itself,
// the log switch, and the app-start count with its rating prompt.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/Platform.h"
#include "services/framework/NativeLayer.h"
#include "services/framework/QuenbyRec.h"
#include "services/framework/TXAppState.h"
#include "services/framework/TesselAppRate.h"
#include "services/game/GameAdManager.h"
#include "services/prefs/XPlayerPrefs.h"
#include "services/trackers/TesselTrackerMgr.h"
#include "tests/services/ServicesFixture.h"

using namespace game;

namespace {
class BootstrapTest : public ServicesTest {
protected:
    // The forced platform, the offline flag and the bootstrap's static state are shared by the
    // whole process, so each is put back before the next test.
    void TearDown() override {
        engine::Platform::ForcePlatformForTests("");
        engine::Platform::SetOffline(false);
        QuenbyRec::ResetForTests();
        ServicesTest::TearDown();
    }
    // A bootstrap on its scene object, woken as the title scene wakes it.
    static QuenbyRec* Place(const std::string& name = "MultiAdManager", bool logOn = true) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Adding the component to an inactive object delays its waking, so LogON is already set
        // when SetActive(true) starts the bootstrap.
        go->SetActive(false);
        auto* rec = go->AddComponent<QuenbyRec>();
        rec->LogON = logOn;
        go->SetActive(true);
        return rec;
    }
    // Counts 60 frames to a second: 1.5 s is 90 frames.
    static void RunSeconds(double s) { engine::Engine::RunFrames(static_cast<int>(s * 60)); }
    // The count in the prefs file, read afresh.
    static std::optional<int> StoredStarts() {
        XPlayerPrefs::ResetForTests();
        // An absent key is told apart from a stored 0, so a count that was never written shows as
        // nullopt.
        if (!XPlayerPrefs::HasKey(QuenbyRec::APPSTART_TIMES_KEY)) return std::nullopt;
        return XPlayerPrefs::GetInt(QuenbyRec::APPSTART_TIMES_KEY);
    }
};
}  // namespace

TEST_F(BootstrapTest, StartsTheServicesOnceAndKeepsItsObject) {
    // The platform has to be forced before the bootstrap wakes, since the rating object is
    // prepared during its start.
    engine::Platform::ForcePlatformForTests("Android");
    QuenbyRec* rec = Place();
    EXPECT_EQ(QuenbyRec::Instance(), rec);
    EXPECT_EQ(rec->gameObject()->scene(), engine::SceneManager::PersistentScene());
    ASSERT_NE(engine::GameObject::Find("TesselTrackerMgr"), nullptr) << "the trackers started under their name";
    EXPECT_TRUE(TesselTrackerMgr::Instance()->isInit);
    EXPECT_TRUE(Logged("[TesselSystem] 追踪器已启动"));
    EXPECT_TRUE(GameAdManager::Instance()->isInit);
    EXPECT_EQ(LogCount("GameAdManager init"), 1u);
    EXPECT_TRUE(TXAppState::Instance()->OnGameIsFocusedEvents.contains("QuenbyRec->OnGameRefocused"));
    // The rating object is prepared on Android: the activity's object, then its interval.
    const auto calls = NativeLayer::Calls();
    std::vector<std::string> rating;
    // Other services may make native calls too, so the list is narrowed to the rating class before
    // the order of its methods is compared.
    for (const NativeCall& c : calls)
        if (c.className.starts_with(TesselAppRate::JAVA_CLASS)) rating.push_back(c.method);
    EXPECT_EQ(rating, (std::vector<std::string>{"with", "setRemindInterval"}));

    // The title scene loaded again brings a second copy: it removes its object and starts nothing.
    QuenbyRec* copy = Place("MultiAdManager (again)");
    // The extra object disappears with the next frame, not at once. From then on copy serves as a
    // bare address to compare and must not be dereferenced.
    engine::Engine::RunFrames(1);
    EXPECT_EQ(engine::GameObject::Find("MultiAdManager (again)"), nullptr);
    EXPECT_EQ(QuenbyRec::Instance(), rec);
    EXPECT_NE(copy, rec);
    // Still one line each after the second Place, which shows that the copy left before starting
    // any service.
    EXPECT_EQ(LogCount("GameAdManager init"), 1u);
    EXPECT_EQ(LogCount("[TesselSystem] 追踪器已启动"), 1u);
}

TEST_F(BootstrapTest, LogOffSilencesTheEngineLog) {
    Place("MultiAdManager", false);
    // Drops whatever was logged while the bootstrap was being placed, so the check sees just the
    // message that follows.
    log.clear();
    engine::Debug::Log("not written");
    EXPECT_TRUE(log.empty());
    // The switch acts on the engine's log as a whole; resetting the bootstrap turns the log back
    // on.
    QuenbyRec::ResetForTests();
    engine::Debug::Log("written");
    EXPECT_TRUE(Logged("written"));
}

TEST_F(BootstrapTest, CountsStartsWithNetworkAndAsksForARatingAtTheSixthAndSeventh) {
    struct Case {
        const char* what;
        std::string platform;
        bool online;
        std::optional<int> before, after;
        bool prompt;
    };
    // The count rises by one per online start and stops at 100, and 150 is brought down to 100.
    // The prompt depends on the new count: 5 becomes 6 and asks, 7 becomes 8 and does not. On
    // Linux the start is counted without a prompt.
    const Case cases[] = {
        {"first start", "Android", true, std::nullopt, 1, false},
        {"fifth counted", "Android", true, 4, 5, false},
        {"sixth counted", "Android", true, 5, 6, true},
        {"seventh counted", "Android", true, 6, 7, true},
        {"eighth counted", "Android", true, 7, 8, false},
        {"offline: not counted", "Android", false, 5, 5, false},
        {"at the top", "Android", true, 100, 100, false},
        {"above the top", "Android", true, 150, 100, false},
        {"desktop stays silent", "Linux", true, 5, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file is not enough, because values already loaded would survive in memory;
        // the reset drops those as well.
        std::filesystem::remove(XPlayerPrefs::GetSavePath());
        XPlayerPrefs::ResetForTests();
        if (c.before) XPlayerPrefs::SetInt(QuenbyRec::APPSTART_TIMES_KEY, *c.before);
        // Saving and then resetting makes the bootstrap load the starting count from the file, as
        // a new run of the game would.
        XPlayerPrefs::Save();
        XPlayerPrefs::ResetForTests();
        NativeLayer::Clear();
        engine::Platform::ForcePlatformForTests(c.platform);
        engine::Platform::SetOffline(!c.online);
        log.clear();

        QuenbyRec* rec = Place();
        RunSeconds(1.5);
        EXPECT_FALSE(Logged("app start times" + std::to_string(c.after.value_or(0)))) << "counted only after 2 s";
        // Brings the total to 2.5 s, or 150 frames, past the 2 s delay.
        RunSeconds(1.0);
        // Reads the file again, so a count raised in memory but never saved would fail here.
        EXPECT_EQ(StoredStarts(), c.after);
        EXPECT_EQ(NativeLayer::CallsTo("showRateDialogIfMeetsConditions").size(), c.prompt ? 1u : 0u);
        EXPECT_EQ(Logged("Show RateApp"), c.prompt);
        // An offline start neither logs nor sets the running count, so both checks are skipped for
        // it.
        if (c.online) EXPECT_TRUE(Logged("app start times" + std::to_string(*c.after)));
        if (c.online) EXPECT_EQ(QuenbyRec::app_start_times, *c.after);

        // The object goes first and the static state after it, so the next Place is taken as a
        // first bootstrap and not as a second copy.
        engine::GameObject::Destroy(rec->gameObject());
        engine::Engine::RunFrames(1);
        QuenbyRec::ResetForTests();
    }
}
