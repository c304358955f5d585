// The service bootstrap: one sits on the "MultiAdManager" object of the title scene.
// When created it keeps its object for the whole run and starts, in order, the
// trackers (TesselSystem::InitAllSystem), the prefs store, the rating prompt, the
// application-state notifier with its foreground action, the ad policy, and a short
// routine that counts app starts; then it switches the engine's log on or off by
// LogON. A later copy (the title scene loaded again) destroys its own object and starts
// nothing.
//
// The app-start routine counts a start only when the device has network: 2 s of game
// time after the start it stores the count + 1 under "APPSTART_TIMES" (at most 100)
// and asks for the store rating when the stored count was 5 or 6, that is at the sixth
// and seventh counted start.
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class QuenbyRec : public engine::ComponentT<QuenbyRec> {
public:
    static constexpr const char* APPSTART_TIMES_KEY = "APPSTART_TIMES";
    static constexpr int kMostCountedStarts = 100;

    // Whether the engine's log stays on (set on the scene object).
    bool LogON = true;
    // The count stored at this start.
    static inline int app_start_times = 0;

    // The registered bootstrap, else the first one in the loaded scenes (registered
    // from then on); with none an error line and null.
    static QuenbyRec* Instance();
    static void ShowQuenbyAd() {}

    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

    // What a bootstrap leaves behind in this process (the prefs store and its folder,
    // the framework pause, the rating flag, the ad configuration, the bus's handlers,
    // the log switch), put back for the next test.
    static void ResetForTests();

private:
    void OnGameRefocused();
    void DebugLogStart() { LogON = true; }
    engine::Routine TryRateStars();

    bool isShownAd = false;
    int count = 0;
    static inline engine::Ref<QuenbyRec> _rec;
};

}  // namespace game
