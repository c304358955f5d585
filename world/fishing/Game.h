// The fishing controller of the main scene: it sets the scene up (game clock,
// autosave, the hour's music, the spot, camp pictures, auto-sell, mini-game
// schedule, offline fishing), runs the cat's endless fishing loop together with
// the cat's animation events, and owns the static catch rules and basket entry
// that offline fishing uses without a scene.
//
// Sections of the implementation:
//   GameRules.cpp      fish pool, pick, weights, glitter, lift, success, count, trash, bait choice
//   GameBasket.cpp     basket entry of fish and trash
//   FishingLoop.cpp    the fishing loop, cast timer, idle animations, slack-off
//   MiniGameSchedule.cpp  offer cooldown and availability, start and finish
//   FishingScene.cpp   set-up, spot loading and change, time of day, music, auto-sell,
//                      fitting the scene to the window (tables in SceneTables.h)
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/config/Enums.h"
#include "framework/config/Fg_bait.h"
#include "framework/config/Fg_fish.h"
#include "framework/config/Fg_spot.h"
#include "framework/core/Object.h"
#include "framework/model/FishInfo.h"

namespace game {

class SpriteView;

using FishRow = std::shared_ptr<const Fg_fish>;
// The fish of a mini-game: its opening data and its result (`OnAidFinish` data[0]).
using FishRowList = std::vector<FishRow>;

// One entry of a fish pool; weight 0 stays listed but is never picked.
struct FishPoolEntry {
    FishRow fish;
    int weight = 0;
};
using FishPool = std::vector<FishPoolEntry>;

class Game : public engine::ComponentT<Game> {
public:
    // ---- shared state of the loop, the slack-off, the click areas and the forecast tip ----
    static inline FishingState curFishingState = FishingState::Waiting;
    static inline bool startled = false;
    static inline bool pettable = false;
    static inline std::shared_ptr<const Fg_bait> baitCfg;  // the bait of the current cast

    // ---- catch rules (no scene needed) ----
    static FishPool GetAllFishInPool(const Fg_bait* baitCfg, int& allWeight, bool task);
    static FishRow GetFishByWeight(const FishPool& pool, int allWeight);
    static bool IsInCurWeather(const Fg_fish& fishCfg);
    static bool IsInCurTime(const Fg_fish& fishCfg);
    static bool IsFishInBaitData(const Fg_bait* baitCfg, const Fg_fish& fishCfg);
    static bool IsRarityFish(const Fg_fish& fishCfg);
    // The weight roll of a catch in the scene.
    static float GetSceneFishWeight(const Fg_fish& fishCfg);
    // The weight roll of offline fishing, with its floor rising with the catches.
    static float GetFishRealWeight(const Fg_fish& fishCfg);
    static FishInfoPtr GetFishInfo(const Fg_fish& fishCfg, float realWeight, bool isRatity);
    static float GetRodLiftTime(const Fg_fish& fishCfg, int& relativeDiff);
    static void JudgeResult(const Fg_fish& fishCfg, int relativeDiff, bool& fishingResult);
    // How many fish one lift brings up (items 6014 and 6022).
    static int GetMultipleFishNum();
    // The trash of a failed lift.
    static FishInfoPtr MakeTrashInfo();
    // The time band of a game hour: 4-8 1, 9-15 2, 16-20 3, else 4.
    static int TimeBandOf(int gameHour);
    // Whether the bait may be used at the current map.
    static bool IsBaitUsable(const Fg_bait& baitCfg);
    // The last bait of the spot's usable list that is held or free (3001); 0 when none.
    static int FindUsableHeldBait(const Fg_spot& mapCfg);

    // ---- basket entry (no scene needed) ----
    static void PutFishIntoBasket(const FishInfoPtr& fishInfo, bool showTip);
    static void PutTrashIntoBasket(const FishInfoPtr& trashInfo);

    // ---- scene objects (set when the scene is built) ----
    engine::Ref<engine::Transform> spotContent;
    engine::Ref<engine::GameObject> campsite;
    engine::Ref<engine::Animator> campsiteAnim;
    engine::Ref<SpriteView> campsiteSky;
    engine::Ref<SpriteView> campsiteScene;
    engine::Ref<engine::Animator> timeAnim;
    engine::Ref<engine::GameObject> canvasScaler;

    // ---- runtime ----
    engine::Ref<engine::Animator> spotAnim;
    int lastWidth = 0;
    int lastHeight = 0;
    int fishingTime = 0;
    bool isAiding = false;
    bool isAidFinish = false;
    FishRowList fishList;
    FishRow fishCfg;
    int relativeDiff = 0;
    bool slackingOff = false;
    engine::RoutineHandle fishingIE, slackOffIE, slackOffCountDownIE, timingIE, randomAniIE;
    engine::RoutineHandle minigameCountdownIE, minigameAwayIE, autoSellingIE;

    Game();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // ---- the loop ----
    void StartFishing();
    engine::Routine FishingIE();
    engine::Routine TimingIE();
    engine::Routine RandomAniIE();
    engine::Routine SlackOffIE();
    engine::Routine SlackOffCountDownIE();

    // ---- mini-game ----
    void StartMinigameCountdown(bool showAgain);
    void OnAid(ObjArray* data);
    void OnAidFinish(ObjArray* data);

    // ---- scene ----
    void ChangeSpot();
    void OnSpotChange(ObjArray* data);
    void OnDayChange(ObjArray* data);
    void OnShowCampsite(ObjArray* data);
    void OnHideCampsite(ObjArray* data);
    void OnAutoSellingOn(ObjArray* data);
    void OnAutoSellingOff(ObjArray* data);
    // Places a loaded spot template under spotContent and starts fishing.
    void PlaceSpot(const engine::GameObject& spotTemplate);
    void AlignTimeOfDay(bool campOnly);
    // Fits the scene root and the canvas to a width / height ratio.
    void FitScreen(float aspect);

private:
    engine::Routine MinigameCountdownIE(bool showAgain);
    engine::Routine MinigameAwayIE();
    engine::Routine MusicIE();
    engine::Routine AutoSellingIE();
    void LoadCurrentSpot();
    void LoadCampPictures();
    void StopSlackOff();
    void StopRoutineHandle(engine::RoutineHandle& handle);
    // The bait of this cast: spent one unit, switched when used up or not held.
    void SpendBait();
    // The end of a cast: its outcome, basketed once the catch reaches the basket.
    engine::Routine Outcome(float weight, bool glitter);
};

}  // namespace game
