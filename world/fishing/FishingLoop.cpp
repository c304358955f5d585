// The fishing loop. The cat's clips report where the cast stands through
// Game::curFishingState; the loop waits for those states and answers with
// triggers on the cat. One cast:
//   basket check -> slack-off check -> wait for the throw -> aid mark -> bait ->
//   wait after the cast -> countdown -> bite -> lift -> outcome -> end of cast.
#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/util/Random.h"
#include "framework/config/Consts.h"
#include "framework/core/Log.h"
#include "world/fishing/CatAnimatorCtrl.h"
#include "world/fishing/FishingModel.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "world/camp/HUD.h"
#include "world/fishing/Game.h"

namespace game {
using namespace fishing;
using engine::NextFrame;
using engine::Seconds;
using engine::Until;

namespace {

// Scales the frame time during the lift: 7.8 s of lift time pass in about 2 s.
constexpr float kChumLiftSpeed = 3.9f;
constexpr float kIdleAnimationInterval = 4.0f;
constexpr float kBaitSinkSeconds = 2.0f;  // from the throw to the start of the bite wait
// The cat may slack off 600 s into a session; then every interval its chance grows by 10 %.
constexpr float kSlackOffFirstSeconds = 600.0f;
constexpr int kSlackOffChanceStep = 10;
constexpr int kGuideOpening = 9801;
constexpr int kGuideMiniGameOffer = 9803;

void CatAction(const char* trigger) {
    if (auto* cat = CatAnimatorCtrl::Instance) cat->SetAction(trigger);
}
float ChumTime() {
    MapInfo* map = CurMap();
    return map ? map->sprinkleBaitRemainTime : 0.0f;
}
bool GuideDone(int guide) { return TheModel().guideModel.IsCompletedGuid(guide); }
bool BasketFull() {
    // Signed 64-bit on both sides, so a negative capacity cannot turn into a huge unsigned one. A
    // basket above its capacity also counts as full.
    return static_cast<int64_t>(BackPack().fishBasket.size()) >= static_cast<int64_t>(Player().basketCapacity);
}
bool StateIs(FishingState state) { return Game::curFishingState == state; }

}  // namespace

// The handle is cleared even when its routine has already ended, so IsRunning is not asked of an
// old routine later.
void Game::StopRoutineHandle(engine::RoutineHandle& handle) {
    if (handle.IsRunning()) StopRoutine(handle);
    handle = {};
}

// Ends the rest timer and any rest under way, and clears the two flags through which SlackOffIE,
// SlackOffCountDownIE, FishingIE and the cat's click area work together.
void Game::StopSlackOff() {
    StopRoutineHandle(slackOffIE);
    // A rest cut short must not leave the cat's click area waiting for a startle.
    if (slackOffCountDownIE.IsRunning()) {
        StopRoutineHandle(slackOffCountDownIE);
        Send(EventType::OnStopSlackingOff);
    }
    slackingOff = false;
    startled = false;
}

// A repeated call replaces the running loop and rest timer instead of adding a second pair.
// FishingIE gives up a frame first, so the rest flags are already reset when it makes its first
// basket check.
void Game::StartFishing() {
    StopRoutineHandle(fishingIE);
    fishingIE = StartRoutine(FishingIE());
    StopSlackOff();
    slackOffIE = StartRoutine(SlackOffIE());
}

// Takes one bait for this cast and, when that was the last, chooses the bait for the next cast.
// With one piece of bait 5 held, baitCfg becomes the row of bait 5, the entry is erased and
// player.baitId moves to another usable bait or the free one.
void Game::SpendBait() {
    auto& player = Player();
    auto& held = BackPack().baitHold;
    bool switched = false;
    auto switchBait = [&](int usedId) {
        MapInfo* map = CurMap();
        auto spot = map ? map->mapCfg() : nullptr;
        const int next = spot ? FindUsableHeldBait(*spot) : 0;
        // Zero means no current spot or no usable bait; the free bait needs no entry in held, so
        // it can stand in.
        player.baitId = next != 0 ? next : Consts::FREE_BAIT;
        Log::Info(fmt::format("切换鱼饵：{0}", usedId));
        switched = true;
    };
    // A bait that is no longer held is not spent: the cast takes the next usable one.
    if (player.baitId != Consts::FREE_BAIT && !held.contains(player.baitId)) switchBait(player.baitId);

    // Read before the count falls: the bite later draws its pool from baitCfg, so the last piece
    // still counts for this cast although player.baitId may already have moved on.
    Game::baitCfg = player.baitCfg();
    const int id = player.baitId;
    if (id != Consts::FREE_BAIT) {
        int& count = held[id];
        count -= 1;
        if (count <= 0) {
            // Erased before the replacement is looked up, so the empty entry is no longer held.
            // The count reference is invalid from here on.
            held.erase(id);
            switchBait(id);
        }
    }
    // switched covers a fall back to the free bait before the cast: id is then the free bait, yet
    // the selection has changed.
    if (id != Consts::FREE_BAIT || switched) Send(EventType::OnBaitNumChange);
}

engine::Routine Game::FishingIE() {
    co_await NextFrame{};
    while (true) {
        // Basket check.
        fishCfg = nullptr;
        relativeDiff = 0;
        if (BasketFull()) {
            // A full basket is a rest of its own, so the slack-off timer is stopped here and
            // starts again from zero once there is room.
            StopSlackOff();
            Log::Info("鱼篓装满了！小猫休息中...");
            CatAction("Rest");
            if (auto* cat = CatAnimatorCtrl::Instance) cat->PlayBasketFullAni(true);
            StopRoutineHandle(randomAniIE);
            randomAniIE = StartRoutine(RandomAniIE());
            co_await Until{[] { return !BasketFull(); }};
            StopRoutineHandle(randomAniIE);
            slackOffIE = StartRoutine(SlackOffIE());
            CatAction("RestOver");
            if (auto* cat = CatAnimatorCtrl::Instance) cat->PlayBasketFullAni(false);
        }

        // Slack-off check: the cat rests while it wants to, unless chum is in the water.
        if (slackingOff && ChumTime() <= 0) {
            CatAction("Rest");
            Log::Info("小猫摸鱼中...");
            StopRoutineHandle(randomAniIE);
            randomAniIE = StartRoutine(RandomAniIE());
            // The flag falls through a startle, the end of the rest time or StopSlackOff. The
            // first two send the cat's trigger themselves, so none is sent here.
            if (slackingOff) co_await Until{[this] { return !slackingOff; }};
            StopRoutineHandle(randomAniIE);
        }

        if (!StateIs(FishingState::Throwing)) co_await Until{[] { return StateIs(FishingState::Throwing); }};

        // The cast, with the aid mark while a mini-game is offered.
        Log::Info("小猫抛出了钓竿！");
        if (MapInfo* map = CurMap(); map && map->minigameShow && ChumTime() <= 0) {
            Send(EventType::OnShowBtnAid);
            Log::Info("激活小游戏！");
            if (!GuideDone(kGuideMiniGameOffer)) {
                if (HUD::isInCampsite) co_await Until{[] { return !HUD::isInCampsite; }};
                // The cast stands still until this guide is completed; the bait is not spent
                // before that.
                Main::popMgr()->OpenGuidePopup(Main::prefabPaths()->PageGuide, ObjArray{kGuideMiniGameOffer});
                if (!GuideDone(kGuideMiniGameOffer)) co_await Until{[] { return GuideDone(kGuideMiniGameOffer); }};
            }
        }

        fishingTime = 0;
        StopRoutineHandle(timingIE);
        timingIE = StartRoutine(TimingIE());
        SpendBait();

        // The bait sinks; then the wait, shortened by the rod's strength.
        const PropertyView strength{Player().strengthCfg()};
        // The strength value counts in ten-thousandths: 2500 turns a 20 s wait into 15 s.
        float waitTime = static_cast<float>(engine::Random::Range(ConstValue(Consts::CONST_BITE_WAIT_MIN),
                                                                  ConstValue(Consts::CONST_BITE_WAIT_BOUND))) *
                         (1.0f - static_cast<float>(strength.attached(0)) / 10000.0f);
        // This delay is fixed: neither rod strength nor chum shortens it, and the cat cannot be
        // petted yet.
        co_await Seconds{kBaitSinkSeconds};
        curFishingState = FishingState::Waiting;
        pettable = true;
        Log::Info("等待中：" + ToText(waitTime) + "s");
        float idleTimer = kIdleAnimationInterval;

        // Countdown; chum or a started mini-game ends it at once.
        while (waitTime > 0 && ChumTime() <= 0 && !isAiding) {
            co_await NextFrame{};
            const float dt = engine::Time::deltaTime();
            idleTimer -= dt;
            if (idleTimer <= 0) {
                // Rolls below 20 yawn, 20 to 49 wink, and higher ones leave the cat as it is.
                const int r = engine::Random::Range(0, 100);
                if (r < 20) CatAction("Yawn");
                else if (r <= 49) CatAction("Wink");
                idleTimer = kIdleAnimationInterval;
            }
            waitTime -= dt;
        }

        pettable = false;
        if (!GuideDone(kGuideOpening)) co_await Until{[] { return GuideDone(kGuideOpening); }};

        // The bite.
        int allWeight = 0;
        // The call also fills allWeight, which the draw on the next line needs.
        const FishPool pool = GetAllFishInPool(baitCfg.get(), allWeight, true);
        fishCfg = GetFishByWeight(pool, allWeight);
        float weight = 0;
        bool glitter = false;
        // A draw without a fish is allowed: there is no shine, the lift time is zero, and Outcome
        // brings up trash unless a finished mini-game supplies the catch.
        if (fishCfg) {
            // Rolled once at the bite and handed to Outcome, so the fish in the paws and the one
            // in the basket agree.
            weight = GetSceneFishWeight(*fishCfg);
            glitter = IsRarityFish(*fishCfg);
        }
        Send(EventType::OnHideBtnAid);
        CatAction("TakeTheBait");
        if (!isAiding && fishCfg && CatAnimatorCtrl::Instance) CatAnimatorCtrl::Instance->SetShineColor(fishCfg->rare);
        if (!StateIs(FishingState::Lifting)) co_await Until{[] { return StateIs(FishingState::Lifting); }};

        // The lift: held during a mini-game, over at once when it has finished,
        // faster while chum is in the water. Nothing on the hook: over at once.
        Log::Info("上钩");
        float liftTime = fishCfg ? GetRodLiftTime(*fishCfg, relativeDiff) : 0.0f;
        while (liftTime > 0) {
            co_await NextFrame{};
            // Tested before isAiding, so a finished mini-game ends the lift whatever that flag
            // says. While isAiding alone is set, liftTime does not fall.
            if (isAidFinish) {
                liftTime = 0;
            } else if (!isAiding) {
                liftTime -= engine::Time::deltaTime() * (ChumTime() > 0 ? kChumLiftSpeed : 1.0f);
            }
        }

        // Awaited, so the next basket check already counts this catch.
        co_await Outcome(weight, glitter);

        Log::Info("本次钓鱼时间：" + std::to_string(fishingTime) + "s");
        curFishingState = FishingState::Waiting;
        if (MapInfo* map = CurMap()) map->CheckNpcTask();
    }
}

// Settles one lift: a finished mini-game comes first, then a judged success with one or several
// fish, and otherwise trash. Each path sets the picture in the paws before the lift trigger, and
// fills the basket only once the state is Successing.
engine::Routine Game::Outcome(float weight, bool glitter) {
    bool success = false;
    if (fishCfg) JudgeResult(*fishCfg, relativeDiff, success);
    auto* cat = CatAnimatorCtrl::Instance;
    auto waitForBasket = [] { return Until{[] { return StateIs(FishingState::Successing); }}; };
    // This coroutine reaches cat through the lambda's captures, which live in the frame of
    // Outcome. It must be awaited here and not started on its own; the same holds for
    // bringUpSeveral and the list it takes by reference.
    auto bringUpTrash = [&]() -> engine::Routine {
        FishInfoPtr trash = MakeTrashInfo();
        if (cat) cat->SetFishImage(trash->fishCfg(), false);
        CatAction("CatLiftFail");
        if (!StateIs(FishingState::Successing)) co_await waitForBasket();
        PutTrashIntoBasket(trash);
    };
    auto bringUpSeveral = [&](const FishList& list) -> engine::Routine {
        if (cat) cat->SetFishImage(list);
        CatAction("CatLiftSuccessMultiple");
        if (!StateIs(FishingState::Successing)) co_await waitForBasket();
        for (const auto& fish : list) PutFishIntoBasket(fish, true);
    };

    MapInfo* map = CurMap();
    if (map && map->minigameShow && isAidFinish) {
        Log::Info("完成小游戏：" + std::to_string(fishList.size()));
        FishList caught;
        for (const auto& fish : fishList) {
            // Empty entries are dropped; if nothing remains, the mini-game yields trash. Each
            // remaining fish gets its own weight and glitter roll, so the values from the bite are
            // not used on this path.
            if (!fish) continue;
            const float w = GetSceneFishWeight(*fish);
            const bool g = IsRarityFish(*fish);
            caught.push_back(GetFishInfo(*fish, w, g));
        }
        if (caught.empty()) co_await bringUpTrash();
        else co_await bringUpSeveral(caught);
        isAidFinish = false;
        // Looked up again because the current map may have changed during the waits above.
        if (MapInfo* now = CurMap()) {
            now->minigameShow = false;
            StartMinigameCountdown(now->minigameStored > 0);
        }
        co_return;
    }

    // A mini-game that ended on another map is not basketed here; it must not end later lifts.
    isAidFinish = false;
    if (success && fishCfg) {
        const int count = GetMultipleFishNum();
        if (ChumTime() > 0 && fishCfg->id <= Consts::MULTI_CATCH_FISH_LAST && count > 1) {
            Log::Info("一竿多鱼！" + std::to_string(count));
            // The first fish keeps the roll from the bite and the others, of the same kind, roll
            // their own: a count of 3 adds two in the loop.
            FishList list{GetFishInfo(*fishCfg, weight, glitter)};
            for (int i = 1; i < count; ++i) {
                const float w = GetSceneFishWeight(*fishCfg);
                const bool g = IsRarityFish(*fishCfg);
                list.push_back(GetFishInfo(*fishCfg, w, g));
            }
            co_await bringUpSeveral(list);
        } else {
            if (cat) cat->SetFishImage(fishCfg, glitter);
            CatAction("CatLiftSuccess");
            if (!StateIs(FishingState::Successing)) co_await waitForBasket();
            PutFishIntoBasket(GetFishInfo(*fishCfg, weight, glitter), true);
        }
    } else {
        co_await bringUpTrash();
    }
}

// Has no end of its own; FishingIE replaces it at each cast, after setting fishingTime to zero.
engine::Routine Game::TimingIE() {
    while (true) {
        co_await Seconds{1.0f};
        fishingTime += 1;
    }
}

engine::Routine Game::RandomAniIE() {
    while (true) {
        // The first roll comes at once, then one every 3 s until FishingIE stops the routine.
        // Rolls of 0 to 34 drink tea.
        if (engine::Random::Range(0, 100) <= 34) CatAction("DrinkTea");
        co_await Seconds{3.0f};
    }
}

// Decides when the cat wants to rest and limits how long it does. After each rest the long first
// wait and the chance start over.
engine::Routine Game::SlackOffIE() {
    const auto* consts = Consts::Instance();
    while (true) {
        Log::Info("开始摸鱼倒计时...");
        co_await Seconds{kSlackOffFirstSeconds};
        int chance = 0;
        while (true) {
            // The wait comes before the roll: with an interval of 60 s the first roll falls at 660
            // s against 10, the second at 720 s against 20.
            co_await Seconds{static_cast<float>(consts->SLACK_OFF_INTERVAL)};
            chance += kSlackOffChanceStep;
            if (engine::Random::Range(0, 100) < chance) break;
        }
        slackingOff = true;
        Log::Info("小猫想要摸鱼...");
        // slackingOff is only a wish until FishingIE reaches its check, so the rest time starts
        // with the resting state and a cast under way does not use it up.
        if (!StateIs(FishingState::SlackingOff)) co_await Until{[] { return StateIs(FishingState::SlackingOff); }};
        StopRoutineHandle(slackOffCountDownIE);
        slackOffCountDownIE = StartRoutine(SlackOffCountDownIE());
        co_await Seconds{static_cast<float>(consts->SLACK_OFF_TIME)};
        // Stopped before the timeout is handled, so a late click cannot add a startle to the
        // normal end of the rest.
        StopRoutineHandle(slackOffCountDownIE);
        // Already false after a startle, whose trigger and stop event were sent by
        // SlackOffCountDownIE. Even then the full SLACK_OFF_TIME passes before the next round
        // begins.
        if (slackingOff) {
            slackingOff = false;
            CatAction("RestOver");
            Send(EventType::OnStopSlackingOff);
        }
    }
}

// Waits for the player to break the rest. The start event opens the cat's click area for this, and
// a click there raises startled. Clearing slackingOff releases FishingIE and tells SlackOffIE that
// the rest is over.
engine::Routine Game::SlackOffCountDownIE() {
    Send(EventType::OnStartSlackingOff);
    if (!startled) co_await Until{[] { return Game::startled; }};
    Log::Info("打断摸鱼！");
    slackingOff = false;
    // Used up here, so that the next rest does not end at once.
    startled = false;
    CatAction("Startle");
    Send(EventType::OnStopSlackingOff);
}

}  // namespace game
