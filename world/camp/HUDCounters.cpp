// The HUD's counters: gold and diamonds with their "+N" labels, basket fill, bait,
// catalogue completion, chum charges and the chum timer, the clock with the day
// change at 04:00 and the weather icon.
#include <cmath>

#include <fmt/format.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/config/Consts.h"
#include "framework/core/EventManager.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/ui/AssetManager.h"
#include "framework/ui/PoolManager.h"
#include "framework/ui/PrefabPaths.h"
#include "world/camp/CampClock.h"
#include "world/camp/CampImages.h"
#include "world/camp/HUD.h"
#include "world/rules/Common.h"
#include "framework/config/TextKeys.h"

namespace game {

namespace {

constexpr engine::Color kFullBasket{0.9056604f, 0.3008782f, 0.2597365f, 1.f};
constexpr engine::Color kFullChum{1.f, 0.8f, 0.f, 1.f};
constexpr float kLabelSeconds = 3.f;
constexpr int kDayChangeHour = 4;
// Number of one-second ticks for which a day change stays latched. The latch has to outlast the
// two game minutes in which SetTimeShow's test holds, or OnDayChange would be sent again on the
// same day.
constexpr int kLatchTicks = 5;
constexpr const char* kWeatherPrefix = "Assets/Images/Weather/Weather_";
constexpr const char* kWeatherFiles[] = {"Sunny.png", "Cloudy.png", "Rainy.png", "Snowy.png", "Aurora.png", "Glowing.png"};

Model& M() { return *Main::model(); }

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

template <class T>
void SetVisible(const engine::Ref<T>& ref, bool on) {
    if (ref) ref->gameObject()->SetActive(on);
}

// Pads to two digits: 7 becomes "07" and 12 stays "12". It is meant for values from 0 up.
std::string TwoDigits(int v) { return v <= 9 ? "0" + std::to_string(v) : std::to_string(v); }

// A gain gets a plus sign, 5 giving "+5"; a loss already carries its minus, and 0 stays "0".
std::string Signed(int n) { return n > 0 ? "+" + std::to_string(n) : std::to_string(n); }

// Chum time left on the current map. Without a map it is 0, which the callers treat as no chum
// running.
float ChumTime() {
    const MapInfoPtr& map = M().mapModel.curMapInfo();
    return map ? map->sprinkleBaitRemainTime : 0.f;
}

}  // namespace

// ---- gold, diamonds, basket ----

void HUD::ShowMoney() { SetText(moneyText, std::to_string(M().backPackModel.goldCoin())); }
void HUD::ShowDiamond() { SetText(diamondText, std::to_string(M().backPackModel.diamond())); }

void HUD::OnMoneyChange(ObjArray* data) {
    ShowMoney();
    // The first argument is the amount gained or lost. An event without data refreshes the number
    // but shows no label.
    if (data && !data->empty()) ShowMoneyAni(ArgOr<int>(data, 0));
    ShowFishCount();
    CheckUpgradeable();
}

void HUD::OnDiamondChange(ObjArray* data) {
    ShowDiamond();
    if (data && !data->empty()) ShowDiamondAni(ArgOr<int>(data, 0));
    ShowFishCount();
    CheckUpgradeable();
}

void HUD::ShowFishCount(ObjArray*) {
    if (!fishCountText) return;
    const int count = static_cast<int>(M().backPackModel.fishBasket.size());
    const int capacity = M().playerModel.basketCapacity;
    fishCountText->SetText(std::to_string(count) + "/" + std::to_string(capacity));
    // A basket holding more than its capacity counts as full too. Both the colour and the blinking
    // are set on every call, so they also go back to normal once there is room.
    const bool full = count >= capacity;
    fishCountText->color = full ? kFullBasket : engine::Color::white();
    if (auto* blink = fishCountText->GetComponent<engine::Animation>()) blink->SetEnabled(full);
}

void HUD::CheckUpgradeable() {
    if (!btnUpgrade) return;
    const PlayerModel& player = M().playerModel;
    const int gold = M().backPackModel.goldCoin();
    bool affordable = false;
    // One affordable upgrade out of the four is enough to show the button, and gold equal to the
    // cost suffices. A missing row is skipped.
    for (const auto& row : {player.distanceCfg(), player.sizeCfg(), player.strengthCfg(), player.tankCfg()}) {
        if (row && gold >= row->cost) {
            affordable = true;
            break;
        }
    }
    btnUpgrade->gameObject()->SetActive(affordable);
}

// ---- "+N" labels ----

void HUD::ShowMoneyAni(int n) { ShowAddedLabel(Main::prefabPaths()->MoneyAdded, moneyText, n); }
void HUD::ShowDiamondAni(int n) { ShowAddedLabel(Main::prefabPaths()->DiamondAdded, diamondText, n); }

void HUD::ShowAddedLabel(const std::string& poolPath, const engine::Ref<engine::Text>& anchor, int n) {
    const std::string label = Signed(n);
    PoolManager* pools = PoolManager::Instance();
    engine::GameObject* obj = nullptr;
    // With a pool ready, the label appears at once. Otherwise the prefab is loaded first, and the
    // callback below sets up the pool and takes the label from it.
    if (pools->HasPool(poolPath) && pools->TryGet(poolPath, obj)) {
        PlaceAddedLabel(obj, anchor, label);
        return;
    }
    // The load may finish after the HUD is gone, so the callback holds a checked reference instead
    // of a bare this pointer.
    engine::Ref<HUD> self(this);
    AssetManager::Instance()->LoadAssetAsync<engine::GameObject>(
        poolPath,
        [self, anchor](const engine::Asset& asset, const std::string& path, ObjArray* data) {
            PoolManager* pools = PoolManager::Instance();
            // The pool is set up even when the HUD no longer exists, so the loaded prefab is still
            // there for later labels.
            pools->InitPool(asset, path, 1);
            engine::GameObject* taken = nullptr;
            if (!self || !pools->TryGet(path, taken)) return;
            const std::string* text = ArgPtr<std::string>(data, 0);
            self->PlaceAddedLabel(taken, anchor, text ? *text : std::string());
        },
        ObjArray{label});
}

void HUD::PlaceAddedLabel(engine::GameObject* label, const engine::Ref<engine::Text>& anchor, const std::string& text) {
    label->SetActive(true);
    // Places the label beside its counter, under the same parent. With no anchor, or an anchor
    // without a parent, it stays where it was.
    if (anchor && anchor->transform()->parent()) label->transform()->SetParent(anchor->transform()->parent(), false);
    if (auto* t = label->GetComponent<engine::Text>()) t->SetText(text);
    StartRoutine(ClosePopupLabel(engine::Ref<engine::GameObject>(label)));
}

engine::Routine HUD::ClosePopupLabel(engine::Ref<engine::GameObject> label) {
    co_await engine::Seconds{kLabelSeconds};
    // The label may have been destroyed during the wait, hence the check before it goes back to
    // the pool.
    if (label) PoolManager::Instance()->Put(label.get());
}

// ---- bait, catalogue, chum ----

void HUD::OnBaitNumChange(ObjArray*) {
    if (!baitText) return;
    const int bait = M().playerModel.baitId;
    // The free bait has no count to show, so its text from the language table takes the number's
    // place.
    if (bait == Consts::FREE_BAIT) {
        baitText->SetText(Main::config()->Fg_language()->GetLanguageText(TextKey("L_3001")).value_or(""));
        return;
    }
    // A bait that is not held shows 0, and the holdings stay as they are.
    const int* held = M().backPackModel.baitHold.find(bait);
    baitText->SetText(std::to_string(held ? *held : 0));
}

void HUD::OnUnlockFish(ObjArray*) {
    // The rate is a fraction: 0.256 is shown as "25.6%".
    SetText(catalogText, fmt::format("{:.1f}%", Common::Instance()->GetAllCompletionRate() * 100));
}

void HUD::SetCanUseSprinkleBaitNum(ObjArray*) {
    const PlayerModel& player = M().playerModel;
    const MapInfoPtr& map = M().mapModel.curMapInfo();
    if (remainSpinkle) {
        // Shows the player's own charges plus those of the current map: 2 and 1 give "3". The
        // colour below depends on the player's own charges alone.
        remainSpinkle->SetText(std::to_string(player.curRemainSprinkleBateNum + (map ? map->regionalSprinkleBait : 0)));
        remainSpinkle->color =
            player.curRemainSprinkleBateNum < Main::consts()->BAIT_LAYER_LIMIT ? engine::Color::white() : kFullChum;
    }
    // The button for more bait goes away once the day's allowance is used up.
    SetVisible(btnAddBat, player.adAddBaitCount < Consts::ADD_BAIT_PRE_DAY);
}

void HUD::OnClickBtnSprinkleBait(ObjArray*) {
    StartSprinkleBaitIE();
    SetCanUseSprinkleBaitNum(nullptr);
}

void HUD::OnRecvSpotChange(ObjArray*) {
    // A running timer routine reads the time of whichever map is current. On a spot without chum
    // it therefore ends by itself at its next tick and needs no stop here.
    if (ChumTime() > 0) StartSprinkleBaitIE();
    OnRecvWeatherChange(nullptr);
}

void HUD::StartSprinkleBaitIE() {
    // Two routines at once would each announce the end of the chum time, so the old one is stopped
    // first.
    if (sprinkleBaitIE.IsRunning()) StopRoutine(sprinkleBaitIE);
    sprinkleBaitIE = StartRoutine(SprinkleBaitIE());
}

engine::Routine HUD::SprinkleBaitIE() {
    SetVisible(m_spinkleTimeRoot, true);
    // The game clock's 1 s tick counts the time down.
    while (ChumTime() > 0) {
        SetSprinkleTime();
        co_await engine::Seconds{1};
    }
    Main::evtMgr()->Send(EventType::OnSprinkleBaitTimeOver);
    SetVisible(m_spinkleTimeRoot, false);
    // The countdown may pass zero. It is reset before the last SetSprinkleTime, since -1.2 would
    // otherwise be shown as "00:0-1".
    if (const MapInfoPtr& map = M().mapModel.curMapInfo()) map->sprinkleBaitRemainTime = 0;
    // Clears the handle of the routine that is now ending, so a later start finds nothing to stop.
    sprinkleBaitIE = {};
    SetSprinkleTime();
}

std::string HUD::SprinkleTimeText(float seconds) {
    // Rounding up keeps a started second on display: 75.2 becomes 76 and gives "01:16", and 59.5
    // gives "01:00".
    const int t = static_cast<int>(std::ceil(seconds));
    return TwoDigits(t / 60) + ":" + TwoDigits(t % 60);
}

void HUD::SetSprinkleTime() { SetText(spinkleTime, SprinkleTimeText(ChumTime())); }

// ---- clock and weather ----

engine::Routine HUD::ShowTimeAndWeather() {
    int counter = 0;
    while (true) {
        SetTimeShow();
        // The tick that sets the latch already counts as the first, so the latch falls on the
        // fifth tick, about 4 s later.
        if (isChangeWeather && ++counter >= kLatchTicks) {
            counter = 0;
            isChangeWeather = false;
        }
        co_await engine::Seconds{1};
    }
}

void HUD::SetTimeShow() {
    CampClock& clock = CampClock::Get();
    // The latch lets only the first tick inside 04:00 to 04:01 send the event. OnDayChange then
    // reaches OnRecvWeatherChange, which redraws the weather icon.
    if (clock.gameHour() == kDayChangeHour && clock.gameMinute() <= 1 && !isChangeWeather) {
        isChangeWeather = true;
        Main::evtMgr()->Send(EventType::OnDayChange);
    }
}

void HUD::OnRecvWeatherChange(ObjArray*) {
    if (!weatherImage) return;
    const MapInfoPtr& map = M().mapModel.curMapInfo();
    auto row = map ? map->mapCfg() : nullptr;
    const int w = row ? CampClock::Get().getCurWeather(*row) : 0;
    std::string url = kWeatherPrefix;
    // Weather numbers start at 1 and the file list at 0, so 1 gives "Sunny.png" and 6
    // "Glowing.png". Without a map row the number is 0 and no file name is added.
    if (w >= 1 && w <= 6) url += kWeatherFiles[w - 1];
    CampImages::Set(weatherImage.get(), url, true);
}

void HUD::ShowClock() {
    if (!clockAnim) return;
    clockAnim->gameObject()->SetActive(true);
    if (auto* animator = clockAnim->gameObject()->GetComponentInChildren<engine::Animator>()) {
        CampClock& clock = CampClock::Get();
        // The time of day as a fraction of 24 hours, used as the starting point in the clip:
        // 06:30:00 gives 6.5 / 24, about 0.27.
        const float t = (static_cast<float>(clock.gameHour()) + static_cast<float>(clock.gameMinute()) / 60.f +
                         static_cast<float>(clock.gameSecond()) / 3600.f) /
                        24.f;
        animator->Play("ClockTime", 0, t);
        // The speed falls as the game day grows longer: twice the day length halves it.
        animator->SetSpeed(24.f / Main::consts()->LENGTH_OF_THE_DAY);
    }
    OnRecvWeatherChange(nullptr);
}

}  // namespace game
