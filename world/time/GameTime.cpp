/*
 * Runs the game clock and the timers that go with it, in two routines begun by Start. Once a
 * second the first derives the game time from real UTC time, then counts down bait and NPC stays
 * and checks the shop and the ad prompts; the second pays the income tank's coins in small steps.
 * The clock is computed afresh each time and cannot drift, while the countdowns lose a fixed
 * amount per tick. Weather is not stored but drawn from the shared random generator after seeding
 * it with time and spot, so the generator has to be reseeded afterwards. Most of the counters live
 * in the player's saved model.
 */
#include "world/time/GameTime.h"

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/util/Random.h"
#include "framework/config/Consts.h"
#include "framework/config/Fg_spot.h"
#include "framework/core/DateManager.h"
#include "framework/core/EventManager.h"
#include "framework/core/Main.h"
#include "framework/core/Utils.h"
#include "framework/model/Model.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/PopManager.h"
#include "world/fishing/FollowMouse.h"
#include "world/rules/Common.h"
#include "world/time/NetworkTimeManager.h"
#include "framework/ui/PrefabPaths.h"

namespace game {
namespace {
constexpr int kNpcAdGuide = 9802;
constexpr int kMiniGameAdGuide = 9805;

int64_t SafeNow() { return Main::dateMgr()->SafeNow(); }

// Draws after a weather lookup depend on the current time in hundredths of a second.
void ReseedFromTime() {
    // Hundredths of a second since the epoch do not fit 32 bits, so the casts keep only the low
    // ones, which are those that change.
    engine::Random::InitState(static_cast<int32_t>(static_cast<uint32_t>(SafeNow() / 10)));
}

int DayLength() { return static_cast<int>(Consts::Instance()->LENGTH_OF_THE_DAY); }

constexpr int32_t kSecondsPerDay = 24 * 3600;
// A game day begins at 04:00 (4 h into the game clock). The shift is added before the division by
// the day length, so it is 04:00 in seconds times the day length of 1200 real seconds.
constexpr int32_t kDayStartShift = 4 * 3600 * 1200;

constexpr int kForecastDays = 4;
constexpr int32_t kShopRefreshSeconds = 3600;
// The income tank pays its hourly income in steps of one tick: 0.08 s, 0.08 / 3600 of an hour.
constexpr float kIncomeTickSeconds = 0.08f;
constexpr float kIncomeTickShareOfAnHour = 2.2222222e-5f;
// The first NPC and mini-game ad prompts wait 10..29 s after the start, at least 5 s apart.
constexpr int kAdPromptDelayMin = 10, kAdPromptDelayEnd = 30, kAdPromptDelaysApart = 5;
// A music change holds further changes off for a few calls, while the clock still reads minute 00 or 01.
constexpr int kMusicChangeQuietTicks = 4;
constexpr float kMusicFadeSeconds = 4.0f;

// Month, day, hour, game-day slot of the hour and spot.
int32_t WeatherSeed(const engine::DateTime& utc, int spotId) {
    // The day length has to be at least 60 s, or this becomes a division by zero. With 1200 s a
    // slot is 20 minutes: 12 March, 14:45, spot 7 gives slot 2 and the seed 312140207. The year is
    // not part of it.
    const int slotMinutes = static_cast<int>(Consts::Instance()->LENGTH_OF_THE_DAY / 60);
    return utc.Month() * 100'000'000 + utc.Day() * 1'000'000 + utc.Hour() * 10'000 +
           utc.Minute() / slotMinutes * 100 + spotId % 1000;
}

bool AnyNpcDialoging(const MapInfoPtr& map) {
    if (!map) return false;
    for (const auto& [id, npc] : map->unlockNpc)
        if (npc && npc->isDialoging) return true;
    return false;
}

int64_t NpcArrivalDelayMs() {
    // Widened before the multiplication, so the step from seconds to milliseconds is done in 64
    // bits.
    return static_cast<int64_t>(engine::Random::Range(Consts::NPC_ARRIVAL_MIN_TIME, Consts::NPC_ARRIVAL_MAX_TIME)) *
           1000;
}
}  // namespace

// Returns null until the engine is initialized, so callers have to check. After that it returns
// the live clock or creates one that survives scene changes.
GameTime* GameTime::Instance() {
    if (!engine::Engine::initialized()) return nullptr;
    if (GameTime* live = instance.get()) return live;
    engine::GameObject* object = engine::GameObject::Create("GameTime");
    engine::GameObject::DontDestroyOnLoad(object);
    return object->AddComponent<GameTime>();
}

void GameTime::Awake() {
    // The first clock wins. A second one does not replace it, and the test in OnDestroy keeps the
    // second from clearing the first.
    if (!instance) instance = this;
}

void GameTime::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

engine::DateTime GameTime::TrustedUtcNow() {
    NetworkTimeManager* ntm = NetworkTimeManager::Instance();
    // Until the network time has synchronized, the device's own UTC clock is used.
    if (ntm->Status() == NetworkTimeManager::e_SyncStatus::Success) return ntm->Now();
    return engine::DateTime::UtcNow();
}

// ---- weather ----

int GameTime::WeatherAt(const engine::DateTime& utc, int spotId, const Fg_spot& mapCfg) {
    // Leaves the shared generator in a state that depends only on the slot and spot. Callers run
    // ReseedFromTime when done, or later draws elsewhere would repeat.
    engine::Random::InitState(WeatherSeed(utc, spotId));
    return Utils::Instance()->GetDataByWeight(mapCfg.weather);
}

int GameTime::GetCurWeather(const Fg_spot& mapCfg) {
    const int weather = WeatherAt(TrustedUtcNow(), mapCfg.id, mapCfg);
    ReseedFromTime();
    return weather;
}

engine::OrderedMap<int, std::vector<int>> GameTime::GetWeatherForecast() {
    const engine::DateTime base = TrustedUtcNow();
    engine::OrderedMap<int, std::vector<int>> forecast;
    for (const auto& [mapId, map] : Main::model()->mapModel.unlockMap) {
        std::vector<int>& days = forecast[mapId];
        const auto cfg = map ? map->mapCfg() : nullptr;
        for (int i = 0; i < kForecastDays; ++i) {
            // Steps by whole game days starting with the present one: with 1200 s these are now
            // and 20, 40 and 60 minutes ahead. Each step falls into a new slot and so gets its own
            // seed.
            const engine::DateTime day = base.AddSeconds(static_cast<double>(Consts::Instance()->LENGTH_OF_THE_DAY) * i);
            // A map without configuration gets 0, so every list has four entries.
            days.push_back(cfg ? WeatherAt(day, mapId, *cfg) : 0);
        }
    }
    ReseedFromTime();
    return forecast;
}

// ---- start and focus ----

void GameTime::Start() {
    gameStartTime = SafeNow() / 1000;
    npcAdDelayTime = engine::Random::Range(kAdPromptDelayMin, kAdPromptDelayEnd);
    // Draws again until the two delays are far enough apart. With 15 for the NPC prompt, 11 to 19
    // are rejected; some value between 10 and 29 fits in every case, so the loop ends.
    do {
        miniGameAdDelayTime = engine::Random::Range(kAdPromptDelayMin, kAdPromptDelayEnd);
    } while (std::llabs(miniGameAdDelayTime - npcAdDelayTime) < kAdPromptDelaysApart);
    // A second Start would otherwise leave two sets of routines running and count everything
    // twice.
    if (oneSecondTickIE.IsRunning()) StopRoutine(oneSecondTickIE);
    if (oneFrameTickIE.IsRunning()) StopRoutine(oneFrameTickIE);
    oneSecondTickIE = StartRoutine(OneSecondTickIE());
    oneFrameTickIE = StartRoutine(OneFrameTickIE());
}

void GameTime::OnApplicationFocus(bool hasFocus) { NetworkTimeManager::Instance()->OnFocusChanged(hasFocus); }

// ---- ticks ----

engine::Routine GameTime::OneSecondTickIE() {
    while (true) {
        // Runs before the first wait, so the clock is set as soon as the routine starts.
        CalTime();
        CalSprinkleTime();
        CalNpcLeaveTime();
        CheckShopStatus();
        CheckNpcAdRefresh();
        CheckMiniGameAdRefresh();
        co_await engine::Seconds{1.0f};
    }
}

engine::Routine GameTime::OneFrameTickIE() {
    while (true) {
        co_await engine::Seconds{kIncomeTickSeconds};
        CheckFrameIncome();
    }
}

void GameTime::CalTime() {
    const engine::DateTime now = TrustedUtcNow();
    const int32_t m = now.Minute(), s = now.Second();
    // With a day of 1200 s, the full real hour gives 17280000 / 1200 = 14400, which is 04:00. Five
    // minutes past gives 43200000 / 1200 = 36000, which is 10:00, and twenty past is 04:00 again.
    // Multiplying before dividing keeps the precision, and the largest sum, about 328 million,
    // fits 32 bits.
    int32_t t = ((m * 60 + s) * kSecondsPerDay + kDayStartShift) / DayLength();
    t %= kSecondsPerDay;
    gameHour = t / 3600;
    gameMinute = t % 3600 / 60;
    gameSecond = t % 60;
}

void GameTime::CalSprinkleTime() {
    Model* model = Main::model();
    PlayerModel& player = model->playerModel;
    const int restoreTime = Consts::Instance()->BAIT_RESTORE_TIME;
    if (player.curRemainSprinkleBateNum < player.baitChumLimit) {
        const int r = player.baitRestoreRemainTime;
        // Grows from 0 with the full wait left to 1 with none. The bait is added on the tick that
        // finds the counter at 0, not on the one that brings it there.
        FollowMouse::restorePercent = 1.0f - static_cast<float>(r) / static_cast<float>(restoreTime);
        if (r <= 0) {
            player.curRemainSprinkleBateNum += 1;
            player.baitRestoreRemainTime = restoreTime;
            Main::evtMgr()->Send(EventType::OnSprinkleBateNumChange);
        } else {
            player.baitRestoreRemainTime -= 1;
        }
    }
    for (auto& [mapId, map] : model->mapModel.unlockMap) {
        if (!map || map->sprinkleBaitRemainTime <= 0) continue;
        map->sprinkleBaitRemainTime -= 1;
        if (map->sprinkleBaitRemainTime < 0) map->sprinkleBaitRemainTime = 0;
    }
}

void GameTime::CalNpcLeaveTime() {
    for (auto& [mapId, map] : Main::model()->mapModel.unlockMap) {
        if (!map) continue;
        for (auto& [npcId, npc] : map->unlockNpc) {
            // An NPC at 0 has already left; skipping it keeps the leave event from being sent
            // again. Talking or a set stop flag only pauses the countdown.
            if (!npc || npc->remainLeaveTime <= 0 || npc->isDialoging || npc->isStopCalNcpLeaveTime) continue;
            // Counted in milliseconds, one second per tick: 2500 goes to 1500, 500, then below
            // zero, and the NPC leaves on the third tick. Its new state is written before the
            // event, so listeners see it.
            npc->remainLeaveTime -= 1000;
            if (npc->remainLeaveTime > 0) continue;
            npc->remainLeaveTime = 0;
            npc->remainRefreshTime = NpcArrivalDelayMs();
            Main::evtMgr()->Send(EventType::OnNpcLeave, ObjArray{npc});
        }
    }
}

void GameTime::CheckShopStatus() {
    BackPackModel& backPack = Main::model()->backPackModel;
    const int32_t d = static_cast<int32_t>(SafeNow() / 1000 - backPack.lastShopRefreshTime / 1000);
    // Exactly 3600 s does not refresh yet, 3601 does. A negative difference, with the last refresh
    // ahead of the current time, refreshes at once.
    if (d <= kShopRefreshSeconds && d >= 0) return;
    backPack.CheckShopRefresh();
    Main::evtMgr()->Send(EventType::OnRefreshPageShop);
    if (backPack.autoPurchasingSetting) backPack.autoPurchasingSetting->CheckIfAutoPurchase();
}

// `lastTime` refers to the player model's field, so what is written here is kept there. The start
// delay is in seconds, the interval in milliseconds. Since every held-back tick restarts the
// interval, the prompt needs a whole interval without interruption.
void GameTime::CheckAdPrompt(bool allowed, int64_t delaySeconds, int64_t intervalMs, int64_t& lastTime,
                             const std::string& path) {
    const int64_t now = SafeNow();
    if (!allowed) {
        // Held back: the interval counts from the last moment the prompt could not open.
        lastTime = now;
        return;
    }
    if (now / 1000 - gameStartTime < delaySeconds) return;
    if (now - lastTime < intervalMs) return;
    lastTime = now;
    Main::popMgr()->OpenPopup(path, ObjArray{path});
}

void GameTime::CheckNpcAdRefresh() {
    Model* model = Main::model();
    if (!model) return;
    const GuideModel& guide = model->guideModel;
    const bool allowed = guide.IsCompletedGuid(kNpcAdGuide) && !guide.isFirstOpeningGame &&
                         !AnyNpcDialoging(model->mapModel.curMapInfo()) && !PopManager::isInMainStroyDialog &&
                         !Main::popMgr()->IsHaveOpenPopup();
    CheckAdPrompt(allowed, npcAdDelayTime, static_cast<int64_t>(Consts::NPC_AD_REFRESH_INTERVAL) * 1000,
                  model->playerModel.lastNpcAdRefreshTime, Main::prefabPaths()->PageConfirmAdNpcRefresh);
}

void GameTime::CheckMiniGameAdRefresh() {
    Model* model = Main::model();
    if (!model) return;
    const bool allowed = model->guideModel.IsCompletedGuid(kMiniGameAdGuide) &&
                         !AnyNpcDialoging(model->mapModel.curMapInfo()) && !PopManager::isInMainStroyDialog &&
                         !Main::popMgr()->IsHaveOpenPopup();
    CheckAdPrompt(allowed, miniGameAdDelayTime, static_cast<int64_t>(Consts::MINIGAME_AD_REFRESH_INTERVAL) * 1000,
                  model->playerModel.lastMiniGameAdRefreshTime, Main::prefabPaths()->PageConfirmAdMiniGame);
}

float GameTime::CalFrameIncome() const {
    const FishTankInfoPtr& tank = Main::model()->backPackModel.incomeTank;
    float sum = 0;
    if (tank)
        for (const FishInfoPtr& fish : tank->fishInfos)
            if (fish) sum += static_cast<float>(fish->tankIncome()) * kIncomeTickShareOfAnHour;
    // Fish earning 4500 an hour together give 0.1 coin per tick; a bonus of 20 percent makes it
    // 0.12.
    return sum * (1.0f + static_cast<float>(Common::Instance()->GetFishAdd()) / 100.0f);
}

void GameTime::CheckFrameIncome() {
    allIncome += CalFrameIncome();
    if (allIncome <= 1) return;
    // Only whole coins are paid and the fraction is carried over: 2.3 pays 2 and keeps 0.3.
    const int n = static_cast<int>(allIncome);
    allIncome -= static_cast<float>(n);
    Main::model()->backPackModel.AddCoin(n, false);
}

// ---- offered without a caller in the game ----

std::string GameTime::GetFormatGameTime() const {
    // Minutes are rounded down to tens, so 9:47 reads "09:40" and 12:05 reads "12:00".
    const int tens = gameMinute / 10 * 10;
    return (gameHour < 10 ? "0" : "") + std::to_string(gameHour) + ":" + (tens == 0 ? "00" : std::to_string(tens));
}

void GameTime::SetMusic() {
    if (isChangingMusic) {
        // The fifth call after a change clears the flag but still returns, so the sixth is the
        // first that can switch again.
        if (musicChangeIndex++ == kMusicChangeQuietTicks) {
            musicChangeIndex = 0;
            isChangingMusic = false;
        }
        return;
    }
    // With a day of 1200 s one real second moves the clock by 72 game seconds, from 04:00:00 to
    // 04:01:12. Accepting both minutes still catches the hour when one second was missed.
    if (gameMinute != 0 && gameMinute != 1) return;
    const char* part = nullptr;
    bool next = false;
    switch (gameHour) {
        case 4: part = "_morning"; next = true; break;
        case 10: part = "_noon"; break;
        case 17: part = "_dusk"; break;
        case 22: part = "_night"; break;
        default: return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->SwitchMusic(std::to_string(audio->GetMusicGroup(next)) + part, kMusicFadeSeconds);
    isChangingMusic = true;
}

void GameTime::CalUnderlineSprinkleTime() {
    Model* model = Main::model();
    // Counts from the last save, so calling this twice before the next save would subtract the
    // same time twice.
    const int64_t away = (SafeNow() - model->playerModel.lastSaveTime) / 1000;
    for (auto& [mapId, map] : model->mapModel.unlockMap) {
        if (!map || map->sprinkleBaitRemainTime <= 0) continue;
        map->sprinkleBaitRemainTime -= static_cast<float>(away);
        if (map->sprinkleBaitRemainTime < 0) map->sprinkleBaitRemainTime = 0;
    }
}

void GameTime::CalNpcUnderlineLeaveTime() {
    Model* model = Main::model();
    const int64_t lastSave = model->playerModel.lastSaveTime;
    const int64_t now = SafeNow();
    for (auto& [mapId, map] : model->mapModel.unlockMap) {
        if (!map) continue;
        for (auto& [npcId, npc] : map->unlockNpc) {
            if (!npc) continue;
            npc->isStopCalNcpLeaveTime = false;
            // Takes the milliseconds since the last save off the stay: 300000 left and 120 s away
            // leave 180000. If the stay ran out meanwhile, the next arrival is drawn, but no leave
            // event is sent.
            npc->remainLeaveTime = lastSave + npc->remainLeaveTime - now;
            if (npc->remainLeaveTime > 0) continue;
            npc->remainLeaveTime = 0;
            npc->remainRefreshTime = NpcArrivalDelayMs();
        }
    }
}

}  // namespace game
