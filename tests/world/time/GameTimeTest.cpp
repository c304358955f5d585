/*
 * Checks how real time drives the game: the clock and its weather, the countdowns of chum,
 * visiting NPCs and the shop, the ad prompts, and the income of the tank. A typical test pins the
 * device's date, calls one step of the clock by hand and reads the fields, player data or recorded
 * events it changed. Without frames the ticks cannot disturb the result; where frames are needed
 * to start the clock, the start values are set afterwards. The last group lets the engine run the
 * ticks, through a scene load, a focus change and a shutdown.
 */
#include "world/time/GameTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/util/Random.h"
#include "framework/config/Consts.h"
#include "framework/config/Fg_spot.h"
#include "framework/core/Utils.h"
#include "tests/world/time/TimeTestSupport.h"

namespace game {
namespace {

using testing::kHourStartMs;
using testing::WorldTimeTest;

// Both are in milliseconds, like kHourStartMs and the times given to PinDevice.
// GameTime::gameStartTime is in whole seconds, which is why the tests divide by 1000 before
// setting or comparing it.
constexpr int64_t kMinute = 60'000;
constexpr int64_t kSecond = 1'000;

class GameTimeTest : public WorldTimeTest {
protected:
    void SetUp() override {
        WorldTimeTest::SetUp();
        maps().Init(nullptr);  // map 2001 with its first NPC
        backPack().Init(nullptr);
        // Cleared last, so that nothing the two Init calls may have raised is counted by a test.
        ClearRecords();
    }
    // The clock object before its first frame: no tick has run yet.
    GameTime& Clock() { return *GameTime::Instance(); }
    // Dereferences begin() unchecked, so the current map must have an unlocked NPC; the Init call
    // in SetUp provides it.
    NpcInfo& FirstNpc() { return *maps().curMapInfo()->unlockNpc.begin()->second; }
    Fg_spot Spot(int id, IntGrid weather) {
        Fg_spot spot;
        spot.id = id;
        spot.weather = std::move(weather);
        return spot;
    }
};

// ---- game clock ----

TEST_F(GameTimeTest, GameClockRunsThreeGameDaysAnHourFromTheUtcMinutesAndSeconds) {
    struct Case {
        int64_t utc;
        int hour, minute, second;
    };
    // Twenty real minutes make one game day, so game time runs 72 times as fast and starts at
    // 04:00. One second gives 72 game seconds, 04:01:12. At 19:59 it is 1199 * 72 = 86328 s, or
    // 23:58:48, and adding the 4 hours wraps past midnight to 03:58:48. The hour itself does not
    // matter: 5:59:59 later shows the same time.
    const Case cases[] = {
        {kHourStartMs, 4, 0, 0},
        {kHourStartMs + 20 * kMinute, 4, 0, 0},
        {kHourStartMs + 40 * kMinute, 4, 0, 0},
        {kHourStartMs + 10 * kMinute, 16, 0, 0},
        {kHourStartMs + 30 * kMinute, 16, 0, 0},
        {kHourStartMs + 19 * kMinute + 59 * kSecond, 3, 58, 48},
        {kHourStartMs + 5 * 3600 * kSecond + 59 * kMinute + 59 * kSecond, 3, 58, 48},
        {kHourStartMs + 1 * kSecond, 4, 1, 12},
    };
    GameTime& clock = Clock();
    for (const Case& c : cases) {
        PinDevice(c.utc);
        clock.CalTime();
        EXPECT_EQ(clock.gameHour, c.hour) << c.utc;
        EXPECT_EQ(clock.gameMinute, c.minute) << c.utc;
        EXPECT_EQ(clock.gameSecond, c.second) << c.utc;
    }
}

TEST_F(GameTimeTest, ClockReadsNetworkTimeOnlyWhileTheLastSyncSucceeded) {
    PinDevice(kHourStartMs);
    // The two sources are ten minutes apart, half a game day, so the hour alone tells which one
    // was read: 4 for the device, 16 for the network.
    TrustNetworkTime(kHourStartMs + 10 * kMinute);
    GameTime& clock = Clock();
    clock.CalTime();
    EXPECT_EQ(clock.gameHour, 16);

    // A failed re-sync keeps the network baseline, but the clock goes back to the device.
    NetworkTimeManager::Instance()->SetStatus(NetworkTimeManager::e_SyncStatus::Failed);
    clock.CalTime();
    EXPECT_EQ(clock.gameHour, 4);
}

TEST_F(GameTimeTest, FormattedTimeShowsTheHourAndTheTensOfMinutes) {
    GameTime& clock = Clock();
    const std::vector<std::tuple<int, int, std::string>> cases = {
        {4, 37, "04:30"}, {16, 5, "16:00"}, {0, 0, "00:00"}, {23, 59, "23:50"}};
    // The fields are set by hand because the text is built from them as they stand, without a new
    // CalTime. The minutes are cut, not rounded: 37 gives 30 and 59 gives 50.
    for (const auto& [h, m, text] : cases) {
        clock.gameHour = h;
        clock.gameMinute = m;
        EXPECT_EQ(clock.GetFormatGameTime(), text);
    }
}

// ---- weather ----

TEST_F(GameTimeTest, WeatherStaysForTheGameDayAndTheForecastNamesTheNextDays) {
    const IntGrid six = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}};
    // The forecast takes its weights from this table, while GetCurWeather gets them from the spot
    // passed in. The row for 2001 must therefore equal `six`, or the two could not be compared.
    SetTable("Fg_spot", R"([{"id": 2001, "weather": [[1,1],[2,1],[3,1],[4,1],[5,1],[6,1]]},
                            {"id": 2002, "weather": [[1,1]]}, {"id": 2003, "weather": []}])");
    maps().unlockMap.set(2002, std::make_shared<MapInfo>(2002));
    maps().unlockMap.set(2003, std::make_shared<MapInfo>(2003));
    GameTime& clock = Clock();
    const Fg_spot spot = Spot(2001, six);

    // 5 s and 19 min 55 s lie in the same 20-minute game day, so both lookups must give the same
    // weather.
    PinDevice(kHourStartMs + 5 * kSecond);
    const int today = clock.GetCurWeather(spot);
    const auto forecast = clock.GetWeatherForecast();
    PinDevice(kHourStartMs + 19 * kMinute + 55 * kSecond);
    EXPECT_EQ(clock.GetCurWeather(spot), today);

    // One entry per unlocked map: 2001 from SetUp and the two added above. Each holds four days,
    // today first.
    ASSERT_EQ(forecast.size(), 3u);
    const std::vector<int>& days = forecast.at(2001);
    ASSERT_EQ(days.size(), 4u);
    EXPECT_EQ(days[0], today);
    for (int i = 1; i < 4; ++i) {
        // Moves on by one whole game day per step, so the weather looked up on that day must equal
        // the forecast made at the start.
        PinDevice(kHourStartMs + i * 20 * kMinute);
        EXPECT_EQ(clock.GetCurWeather(spot), days[i]) << i;
    }
    // A single choice leaves nothing to chance, so 2002 has the same weather on each day. An empty
    // list gives 0 instead of failing.
    EXPECT_EQ(forecast.at(2002), std::vector<int>(4, static_cast<int>(Weather::Sunny)));
    EXPECT_EQ(forecast.at(2003), std::vector<int>(4, 0));

    // Every device agrees: the weather is the seeded pick of the date, slot and spot.
    engine::Random::InitState(3 * 100'000'000 + 12 * 1'000'000 + 10 * 10'000 + 0 * 100 + 1);
    // The pick draws from the shared generator, so it must come straight after InitState; a draw
    // in between would shift the result. The seed adds up to 312,100,001, which fits in 32 bits.
    EXPECT_EQ(today, Utils::Instance()->GetDataByWeight(six));
}

TEST_F(GameTimeTest, WeatherLookupReseedsTheSharedGeneratorFromTheTime) {
    PinDevice(kHourStartMs + 123'456);
    Clock().GetCurWeather(Spot(2001, {{1, 1}}));
    // The lookup seeds the shared generator for its own pick, then seeds it again from the time in
    // hundredths of a second. Otherwise later draws in the game would repeat the weather's fixed
    // sequence. The same seed in a separate generator must give the same next number.
    engine::Rng expected(static_cast<int32_t>((kHourStartMs + 123'456) / 10));
    EXPECT_EQ(engine::Random::Range(0, 1'000'000), expected.Range(0, 1'000'000));
    EXPECT_EQ(Clock().GetCurWeather(Spot(2001, {})), 0);
}

// ---- 1 s tick ----

TEST_F(GameTimeTest, AChumChargeRefillsEvery601TicksBelowTheLimit) {
    GameTime& clock = Clock();
    player().curRemainSprinkleBateNum = player().baitChumLimit - 1;
    player().baitRestoreRemainTime = 600;
    // The timer goes from 600 to 0 in 600 ticks without a refill; the charge comes on the next
    // tick, which finds it at 0. The fraction is still 1 - 1/600, which fits the timer's value of
    // 1 before the last step down.
    for (int i = 0; i < 600; ++i) clock.CalSprinkleTime();
    EXPECT_EQ(CountOf(EventType::OnSprinkleBateNumChange), 0u);
    EXPECT_EQ(player().baitRestoreRemainTime, 0);
    EXPECT_FLOAT_EQ(FollowMouse::restorePercent, 1.0f - 1.0f / 600.0f);

    clock.CalSprinkleTime();
    EXPECT_EQ(CountOf(EventType::OnSprinkleBateNumChange), 1u);
    EXPECT_EQ(player().curRemainSprinkleBateNum, player().baitChumLimit);
    EXPECT_EQ(player().baitRestoreRemainTime, 600);
    EXPECT_FLOAT_EQ(FollowMouse::restorePercent, 1.0f);

    // At the limit the timer and the fraction stay.
    FollowMouse::restorePercent = -1;
    clock.CalSprinkleTime();
    EXPECT_EQ(player().baitRestoreRemainTime, 600);
    EXPECT_EQ(FollowMouse::restorePercent, -1);
    EXPECT_EQ(CountOf(EventType::OnSprinkleBateNumChange), 1u);
}

TEST_F(GameTimeTest, ChumAtEverySpotCountsDownToZero) {
    auto other = std::make_shared<MapInfo>(2002);
    maps().unlockMap.set(2002, other);
    // Less than one tick is left here, so the result must stop at 0 and not reach -0.6. The second
    // map is not the current one and must count down as well.
    maps().curMapInfo()->sprinkleBaitRemainTime = 0.4f;
    other->sprinkleBaitRemainTime = 5.0f;
    Clock().CalSprinkleTime();
    EXPECT_EQ(maps().curMapInfo()->sprinkleBaitRemainTime, 0.0f);
    EXPECT_EQ(other->sprinkleBaitRemainTime, 4.0f);
}

TEST_F(GameTimeTest, VisitingNpcsCountDownUnlessTalkingOrStopped) {
    struct Case {
        int64_t leave;
        bool dialoging, stopped;
        int64_t after;
        bool leaves;
    };
    // A tick takes 1000 ms off. The NPC leaves only when that brings a positive time to 0, so a
    // time that is already 0 or negative stays as it is and raises no second leave event. Talking
    // and the stop flag each freeze the countdown on their own.
    const Case cases[] = {
        {1000, false, false, 0, true}, {2500, false, false, 1500, false}, {1000, true, false, 1000, false},
        {1000, false, true, 1000, false}, {0, false, false, 0, false},   {-1000, false, false, -1000, false},
    };
    for (const Case& c : cases) {
        NpcInfo& npc = FirstNpc();
        npc.remainLeaveTime = c.leave;
        npc.remainRefreshTime = 0;
        npc.isDialoging = c.dialoging;
        npc.isStopCalNcpLeaveTime = c.stopped;
        ClearRecords();
        Clock().CalNpcLeaveTime();
        EXPECT_EQ(npc.remainLeaveTime, c.after) << c.leave;
        EXPECT_EQ(CountOf(EventType::OnNpcLeave), c.leaves ? 1u : 0u) << c.leave;
        if (!c.leaves) continue;
        // On leaving, the NPC gets a random wait of 12 to 20 minutes, in whole seconds with the
        // upper end excluded. It was set to 0 above, so a value in this range must come from the
        // call.
        EXPECT_GE(npc.remainRefreshTime, 720'000);
        EXPECT_LT(npc.remainRefreshTime, 1'200'000);
        EXPECT_EQ(npc.remainRefreshTime % 1000, 0);
        EXPECT_EQ(ArgOr<NpcInfoPtr>(&events.back().data, 0).get(), &npc);
    }
}

TEST_F(GameTimeTest, ShopRefreshesAfterAnHourOrWhenTheLastRefreshLiesAhead) {
    // The limit is strict: 3600 s is not enough and 3601 s is. A last refresh one second in the
    // future, as after the device's date was set back, refreshes at once instead of blocking the
    // shop until then.
    const std::vector<std::pair<int64_t, bool>> cases = {{3601, true}, {3600, false}, {10, false}, {-1, true}};
    for (const auto& [agoSeconds, refreshes] : cases) {
        backPack().lastShopRefreshTime = DeviceMs() - agoSeconds * kSecond;
        ClearRecords();
        Clock().CheckShopStatus();
        EXPECT_EQ(CountOf(EventType::OnRefreshPageShop), refreshes ? 1u : 0u) << agoSeconds;
    }
}

// ---- ad prompts ----

std::string NpcPromptPath() { return Main::prefabPaths()->PageConfirmAdNpcRefresh; }
std::string MiniGamePromptPath() { return Main::prefabPaths()->PageConfirmAdMiniGame; }

// What differs between the two prompts. Pointers to members let the same tests drive either check
// with its own stored time and delay. The path is a function because the parameters are built when
// the tests are registered, before a fixture has set up the data it reads.
struct PromptCase {
    const char* name;
    int guide;
    int64_t intervalSeconds;
    void (GameTime::*check)();
    int64_t PlayerModel::*last;
    int64_t GameTime::*delay;
    std::string (*path)();
};

class AdPromptTest : public GameTimeTest, public ::testing::WithParamInterface<PromptCase> {
protected:
    void SetUp() override {
        GameTimeTest::SetUp();
        PinDevice(kHourStartMs);
        Clock();
        Settle();  // the clock has started: the frames that load the prompts leave it be
        guide().completedGuides = {9802, 9805};
        guide().isFirstOpeningGame = false;
        GameTime& clock = Clock();
        // Started 100 s ago with a delay of 10 s, and last shown at time 0, so the prompt is due
        // at once. These values must follow Settle, because the clock's start writes its own start
        // time and delays.
        clock.gameStartTime = kHourStartMs / 1000 - 100;
        clock.*(GetParam().delay) = 10;
        player().*(GetParam().last) = 0;
    }
    GuideModel& guide() { return model().guideModel; }
    void Check() { (Clock().*(GetParam().check))(); }
    // Runs frames first, since a page asked for by Check opens only after loading. The count
    // covers the whole test, so a second prompt shows as 2.
    size_t Prompts() {
        Settle();
        return OpenedAt(GetParam().path());
    }
};

TEST_P(AdPromptTest, OpensWithItsOwnAddressWhenDueAndRestartsItsInterval) {
    Check();
    ASSERT_EQ(Prompts(), 1u);
    EXPECT_EQ(ArgOr<std::string>(&opened.back().data, 0), GetParam().path());
    EXPECT_EQ(player().*(GetParam().last), kHourStartMs);
    // One second short of the interval must open nothing, and the exact interval must. This early
    // check must not restart the interval either, or the next one would fail.
    PinDevice(kHourStartMs + (GetParam().intervalSeconds - 1) * kSecond);
    Check();
    EXPECT_EQ(Prompts(), 1u);
    PinDevice(kHourStartMs + GetParam().intervalSeconds * kSecond);
    Check();
    EXPECT_EQ(Prompts(), 2u);
}

TEST_P(AdPromptTest, APromptHeldBackByAPopupComesAFullIntervalAfterItCloses) {
    SetPageOpen(true);
    int64_t t = kHourStartMs;
    for (; t <= kHourStartMs + 30 * kMinute; t += kSecond) {
        PinDevice(t);
        Check();
    }
    EXPECT_EQ(Prompts(), 0u);
    SetPageOpen(false);
    // The loop leaves t one second past the last check, so this is the time of that check. Each
    // held check restarts the interval, due or not. Were it only the due ones, the NPC prompt
    // would restart at 0 and 1200 s and come at 2400 s, just 600 s after the popup closed at 1800
    // s.
    const int64_t closed = t - kSecond;
    PinDevice(closed + (GetParam().intervalSeconds - 1) * kSecond);
    Check();
    EXPECT_EQ(Prompts(), 0u);
    PinDevice(closed + GetParam().intervalSeconds * kSecond);
    Check();
    EXPECT_EQ(Prompts(), 1u);
}

TEST_P(AdPromptTest, WaitsForItsDelayAfterTheClockStarted) {
    Clock().gameStartTime = kHourStartMs / 1000;
    PinDevice(kHourStartMs + 9 * kSecond);
    Check();
    EXPECT_EQ(Prompts(), 0u);
    // The check at 9 s came too early but must leave the stored time alone; had it restarted the
    // interval, nothing would open here.
    PinDevice(kHourStartMs + 10 * kSecond);
    Check();
    EXPECT_EQ(Prompts(), 1u);
}

TEST_P(AdPromptTest, IsHeldBackWithoutItsGuideOrDuringDialogsAndTheMainStory) {
    const std::vector<std::function<void(bool)>> holds = {
        [this](bool on) { guide().completedGuides = on ? std::vector<int>{} : std::vector<int>{9802, 9805}; },
        [this](bool on) { FirstNpc().isDialoging = on; },
        [](bool on) { PopManager::isInMainStroyDialog = on; },
    };
    for (const auto& hold : holds) {
        // The previous hold moved this to the present, so it is set back to make the prompt due
        // again. Otherwise the next hold would pass without being tested.
        player().*(GetParam().last) = 0;
        hold(true);
        Check();
        EXPECT_EQ(Prompts(), 0u);
        EXPECT_EQ(player().*(GetParam().last), kHourStartMs);  // the interval starts again
        hold(false);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, AdPromptTest,
    ::testing::Values(PromptCase{"Npc", 9802, 1200, &GameTime::CheckNpcAdRefresh, &PlayerModel::lastNpcAdRefreshTime,
                                 &GameTime::npcAdDelayTime, &NpcPromptPath},
                      PromptCase{"MiniGame", 9805, 900, &GameTime::CheckMiniGameAdRefresh,
                                 &PlayerModel::lastMiniGameAdRefreshTime, &GameTime::miniGameAdDelayTime,
                                 &MiniGamePromptPath}),
    [](const ::testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

TEST_F(GameTimeTest, TheFirstOpeningHoldsOnlyTheNpcPrompt) {
    PinDevice(kHourStartMs);
    model().guideModel.completedGuides = {9802, 9805};
    model().guideModel.isFirstOpeningGame = true;
    GameTime& clock = Clock();
    Settle();  // the clock starts
    // Set after the clock has started, which would overwrite it. 100 s is past both random delays,
    // so only the first-opening flag can hold a prompt back.
    clock.gameStartTime = kHourStartMs / 1000 - 100;
    player().lastNpcAdRefreshTime = player().lastMiniGameAdRefreshTime = 0;
    clock.CheckNpcAdRefresh();
    clock.CheckMiniGameAdRefresh();
    Settle();
    EXPECT_EQ(OpenedAt(NpcPromptPath()), 0u);
    EXPECT_EQ(OpenedAt(MiniGamePromptPath()), 1u);
}

// ---- 0.08 s tick ----

TEST_F(GameTimeTest, IncomeTankPaysWholeCoinsAndKeepsTheFraction) {
    AddFishRow(1, 135'000);  // grade C: 135000 a sale, 45000 coins an hour in the tank
    backPack().incomeTank->fishInfos = {TankFish(1)};
    GameTime& clock = Clock();
    EXPECT_EQ(clock.CalFrameIncome(), 1.0f);
    const int gold = backPack().goldCoin();
    // 45000 coins an hour is 12.5 a second, or exactly 1 per 0.08 s. A sum of exactly 1 is not
    // paid yet; the second check finds 2 and pays both, hence the steps of two and only two money
    // events.
    const std::vector<int> paid = {0, 2, 2, 4};
    for (int expected : paid) {
        clock.CheckFrameIncome();
        EXPECT_EQ(backPack().goldCoin() - gold, expected);
    }
    EXPECT_EQ(clock.allIncome, 0.0f);
    EXPECT_EQ(CountOf(EventType::OnMoneyChange), 2u);
    EXPECT_TRUE(sounds.empty());  // no coin effect
}

TEST_F(GameTimeTest, IncomeCountsTheTankBonus) {
    AddFishRow(1, 135'000);
    backPack().incomeTank->fishInfos = {TankFish(1), TankFish(1)};  // two of a kind: +4 %
    EXPECT_FLOAT_EQ(Clock().CalFrameIncome(), 2.0f * 1.04f);
}

// ---- running in the engine ----

TEST_F(GameTimeTest, StartsBothTicksOnceAndKeepsThemAcrossSceneLoads) {
    AddFishRow(1, 135'000);
    backPack().incomeTank->fishInfos = {TankFish(1)};
    player().curRemainSprinkleBateNum = 0;
    player().baitRestoreRemainTime = 600;
    GameTime* clock = GameTime::Instance();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(GameTime::Instance(), clock);
    EXPECT_EQ(clock->gameObject()->name(), "GameTime");

    // A tick runs at once and then each second, so 3.5 s hold four of them: 600 - 4 = 596. The
    // timer moves only because the charges are below the limit.
    engine::Engine::RunFor(3.5);
    EXPECT_EQ(clock->gameStartTime, kHourStartMs / 1000);
    EXPECT_GE(clock->npcAdDelayTime, 10);
    EXPECT_LT(clock->npcAdDelayTime, 30);
    // The two random delays keep at least 5 s between them, so the prompts do not fall due
    // together after the start.
    EXPECT_GE(std::llabs(clock->miniGameAdDelayTime - clock->npcAdDelayTime), 5);
    EXPECT_EQ(player().baitRestoreRemainTime, 596);  // ticks at 0, 1, 2 and 3 s
    EXPECT_EQ(clock->gameHour, 4);
    EXPECT_EQ(clock->gameMinute, 3);  // 3 s into the hour: 216 game seconds
    const int gold = backPack().goldCoin();
    EXPECT_GE(gold, 40);  // about one coin per 0.08 s
    EXPECT_LE(gold, 44);

    engine::SceneManager::Register("Other", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Other");
    // Two more seconds bring two more ticks, 596 to 594. A second set of ticks started by the
    // scene load would take off more, and a clock lost with the old scene nothing.
    engine::Engine::RunFor(2.0);
    EXPECT_EQ(GameTime::Instance(), clock);
    EXPECT_EQ(player().baitRestoreRemainTime, 594);
    EXPECT_GT(backPack().goldCoin(), gold + 20);
}

TEST_F(GameTimeTest, FocusChangesReachTheTrustedTimeService) {
    NetworkTimeManager& ntm = *NetworkTimeManager::Instance();
    auto settings = ntm.GetSettings();
    // Being offline makes the outcome visible without a network: Failed can only come from a sync
    // that was started. Losing the focus must not start one, so the status stays NotStarted until
    // the focus returns.
    settings.offline = true;  // a sync sends nothing and fails at once
    ntm.SetSettings(settings);
    GameTime::Instance();
    engine::Engine::NotifyFocus(false);
    EXPECT_EQ(ntm.Status(), NetworkTimeManager::e_SyncStatus::NotStarted);
    engine::Engine::NotifyFocus(true);
    engine::Engine::RunFrames(3);
    EXPECT_EQ(ntm.Status(), NetworkTimeManager::e_SyncStatus::Failed);
}

TEST_F(GameTimeTest, NoClockWithoutARunningEngine) {
    engine::Engine::Shutdown();
    // Callers that may run during or after shutdown must expect null here, as no new clock is made
    // without an engine.
    EXPECT_EQ(GameTime::Instance(), nullptr);
}

}  // namespace
}  // namespace game
