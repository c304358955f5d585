// The heartbeat of the fishing world: the shared game clock (one game day is 20
// real minutes and begins at minutes 0, 20 and 40 of every UTC hour), the weather
// of each spot for the current game day and its four-day forecast, the 1 s tick
// (clock, chum refill and duration, NPC leave countdowns, hourly shop refresh, the
// two ad prompts) and the 0.08 s tick that pays the income tank's coins. It passes
// the application's focus changes on to the trusted time service.
//
// It lives on the persistent object "GameTime", made on first use of Instance and
// kept across scene loads, so its ticks run once per run of the application.
// The clock and the weather read the trusted UTC time (network time while the last
// sync succeeded, else the device clock); everything else reads the safe now.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/util/DateTime.h"
#include "engine/util/OrderedMap.h"

namespace game {

struct Fg_spot;

class GameTime : public engine::ComponentT<GameTime> {
public:
    // The single live clock.
    static inline engine::Ref<GameTime> instance;

    // The clock, creating the persistent object "GameTime" on first use; null while
    // the engine does not run.
    static GameTime* Instance();

    // The game clock: 0..23, 0..59, 0..59 (0 until the first tick).
    int gameHour = 0;
    int gameMinute = 0;
    int gameSecond = 0;
    // Whole seconds since 1970 (safe now) when the clock started.
    int64_t gameStartTime = 0;
    // Seconds after gameStartTime before the NPC and the mini-game ad prompts may open.
    int64_t npcAdDelayTime = 0;
    int64_t miniGameAdDelayTime = 0;
    engine::RoutineHandle oneSecondTickIE;
    engine::RoutineHandle oneFrameTickIE;
    // Income-tank coins earned and not yet paid.
    float allIncome = 0;
    bool isChangingMusic = false;
    int musicChangeIndex = 0;

    // The trusted UTC now of the clock and the weather.
    static engine::DateTime TrustedUtcNow();

    // The weather id of the spot for the current game day (0 for an empty weather
    // list). Reseeds the shared generator from the time afterwards.
    int GetCurWeather(const Fg_spot& mapCfg);
    // For every unlocked map id: the weather of the current game day and the next three.
    engine::OrderedMap<int, std::vector<int>> GetWeatherForecast();
    // The weather of a spot's rows for the game day holding the UTC time `utc`, seeded
    // with the spot id (no reseed after).
    static int WeatherAt(const engine::DateTime& utc, int spotId, const Fg_spot& mapCfg);

    // "HH:M0": the hour with two digits and the minute rounded down to tens.
    std::string GetFormatGameTime() const;
    // Switches to the music of the time of day at game hours 4, 10, 17 and 22.
    void SetMusic();
    // Counts the time since the last save off every map's chum time.
    void CalUnderlineSprinkleTime();
    // Counts the time since the last save off every NPC's leave countdown.
    void CalNpcUnderlineLeaveTime();

    // ---- tick work, in the order of the 1 s tick ----
    void CalTime();
    void CalSprinkleTime();
    void CalNpcLeaveTime();
    void CheckShopStatus();
    void CheckNpcAdRefresh();
    void CheckMiniGameAdRefresh();
    // ---- the 0.08 s tick ----
    void CheckFrameIncome();
    float CalFrameIncome() const;

    engine::Routine OneSecondTickIE();
    engine::Routine OneFrameTickIE();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    bool WantsUpdate() const override { return false; }

private:
    // One ad prompt: opens `path` when allowed and due, else restarts its interval.
    void CheckAdPrompt(bool allowed, int64_t delaySeconds, int64_t intervalMs, int64_t& lastTime,
                       const std::string& path);
};

}  // namespace game
