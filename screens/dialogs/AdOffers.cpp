/*
 * Builds the ad offer popups and applies their rewards. A confirm passes a plain static function
 * to the ad service, so the reward needs no popup instance and works on the shared models alone.
 * Each reward changes the model first, then sends the events that make listeners read it again;
 * all but the mini-game finish by saving. Offers with a daily limit share PageConfirmAdCounted,
 * which asks the derived class for its count, limit and reward.
 */
#include "screens/dialogs/AdOffers.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/util/Random.h"
#include "framework/config/Consts.h"
#include "framework/core/DateManager.h"
#include "framework/core/EventManager.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/config/TextKeys.h"
#include "screens/widgets/UiKit.h"
#include "services/ads/TesselAdMgr.h"
#include "services/framework/TXCoreUtils.h"
#include "services/game/AdManager.h"
#include "world/title/GameSave.h"

namespace game {
namespace {
constexpr const char* kWatchAdKey = TextKey("L_991123");

void SaveNow() {
    GameSave::Instance();
    GameSave::SaveAllData(false, std::string());
}

int64_t Now() { return Main::dateMgr()->SafeNow(); }

void PlayRewardAd(void (*grant)()) { AdManager::Instance()->PlayRewardAd(grant, nullptr); }

// An offer's popup: the message of `messageKey`, a "Watch ad" confirm and a cancel.
// Offers with a count keep the message label as their `content`.
template <class Offer>
std::unique_ptr<engine::GameObject> OfferTemplate(const std::string& name, const std::string& messageKey) {
    auto root = UiKit::PopupRoot(name);
    auto* page = root->AddComponent<Offer>();
    // The page component has to exist before this call, which receives it; the confirm button is
    // read from the page only afterwards.
    engine::Text* label = PageConfirmAd::BuildPanel(*root, *page, messageKey);
    if (engine::Text* confirm = UiKit::ButtonLabel(page->btnConfirm.get())) confirm->SetText(kWatchAdKey);
    // Decided at compile time: for an offer type without a `content` member this statement is
    // dropped, so one template serves both kinds.
    if constexpr (requires { page->content; }) page->content.reset(label);
    return root;
}
}  // namespace

// ---- offers with a daily limit

void PageConfirmAdCounted::Init(ObjArray* data) {
    PageConfirmAd::Init(data);
    // Appended to the message already on the label, for example " (2/5)" after two of five ads.
    // The count is taken when the popup opens.
    if (content) content->SetText(content->GetText() + fmt::format(" ({0}/{1})", Watched(), Limit()));
}

void PageConfirmAdCounted::HandleOnClickConfirm() {
    // The same as watched >= limit: with a limit of 5, a count of 4 still plays the ad and 5 does
    // not.
    if (Watched() > Limit() - 1) {
        engine::Debug::Log(LimitReachedLog());
        return;
    }
    PlayRewardAd(RewardStep());
}

// ---- add chum

int PageConfirmAdAddBait::Watched() const { return Main::model()->playerModel.adAddBaitCount; }

// Runs only as the ad's reward callback, so an ad that is not completed leaves the daily count
// alone.
void PageConfirmAdAddBait::GrantChum() {
    PlayerModel& player = Main::model()->playerModel;
    player.curRemainSprinkleBateNum += 1;
    player.adAddBaitCount += 1;
    player.lastAdAddBaitTime = Now();
    // Sent after the new charge is stored, so a listener that reads the model sees the raised
    // number.
    Main::evtMgr()->Send(EventType::OnSprinkleBateNumChange);
    SaveNow();
}

std::unique_ptr<engine::GameObject> PageConfirmAdAddBait::BuildTemplate() {
    return OfferTemplate<PageConfirmAdAddBait>("PageConfirmAdAddBait", TextKey("L_991201"));
}

// ---- shop refresh

int PageConfirmAdShopRefresh::Watched() const { return Main::model()->backPackModel.adShopRefreshCount; }

void PageConfirmAdShopRefresh::GrantRestock() {
    BackPackModel& backPack = Main::model()->backPackModel;
    backPack.adShopRefreshCount += 1;
    backPack.lastAdShopRefreshTime = Now();
    // An hour that differs from the current one: the refresh clears the bought counts.
    backPack.lastShopRefreshTime = 0;
    // Must follow the zeroed time, which is what makes this check restock now, and come before the
    // event that redraws the shop.
    backPack.CheckShopRefresh();
    Main::evtMgr()->Send(EventType::OnRefreshPageShop);
    SaveNow();
}

std::unique_ptr<engine::GameObject> PageConfirmAdShopRefresh::BuildTemplate() {
    return OfferTemplate<PageConfirmAdShopRefresh>("PageConfirmAdShopRefresh", TextKey("L_991202"));
}

// ---- NPC refresh

void PageConfirmAdNpcRefresh::HandleOnClickConfirm() { PlayRewardAd(&Grant); }

void PageConfirmAdNpcRefresh::Grant() {
    Model& model = *Main::model();
    const MapInfoPtr map = model.mapModel.curMapInfo();
    // Without a current map nothing is changed, and neither the refresh time nor a save is
    // written.
    if (!map) return;
    for (auto& [id, npc] : map->unlockNpc) {
        if (!npc) continue;
        // Only an NPC with leave time left counts as a visitor. One with 30000 left drops to 0 and
        // sends OnNpcLeave; one already at 0 sends nothing. Both then get a refresh time of 1000.
        if (npc->remainLeaveTime >= 1) {
            npc->remainLeaveTime = 0;
            Main::evtMgr()->Send(EventType::OnNpcLeave, ObjArray{npc});
        }
        npc->remainRefreshTime = kArrivalMs;
    }
    Main::evtMgr()->Send(EventType::OnSpotChange);
    model.playerModel.lastNpcAdRefreshTime = Now();
    SaveNow();
    engine::Debug::Log("通过观看广告刷新了访客");
}

std::unique_ptr<engine::GameObject> PageConfirmAdNpcRefresh::BuildTemplate() {
    return OfferTemplate<PageConfirmAdNpcRefresh>("PageConfirmAdNpcRefresh", TextKey("L_991203"));
}

// ---- mini-game

void PageConfirmAdMiniGame::HandleOnClickConfirm() { PlayRewardAd(&Grant); }

void PageConfirmAdMiniGame::Grant() {
    const MapInfoPtr map = Main::model()->mapModel.curMapInfo();
    if (!map) return;
    // The cooldown, the flag and the remaining time are set together before OnSpotChange, so
    // listeners find a mini-game that is showing with its full time.
    map->minigameCooldown = 0;
    map->minigameShow = true;
    map->minigameRemainTime = Main::consts()->MINIGAME_DURATION;
    Main::evtMgr()->Send(EventType::OnSpotChange);
}

std::unique_ptr<engine::GameObject> PageConfirmAdMiniGame::BuildTemplate() {
    return OfferTemplate<PageConfirmAdMiniGame>("PageConfirmAdMiniGame", TextKey("L_991204"));
}

// ---- bait supply

void PageConfirmAdRvSupply::OnShow() {
    PageConfirmAd::OnShow();
    if (TXCoreUtils::GetGameConf().IsCn) return;
    if (btnCancel) btnCancel->gameObject()->SetActive(false);
    if (btnConfirm) {
        auto* rt = static_cast<engine::RectTransform*>(btnConfirm->transform());
        // Only x changes; the button keeps the height the panel gave it.
        rt->SetAnchoredPosition({0, rt->anchoredPosition().y});
    }
}

void PageConfirmAdRvSupply::HandleOnClickConfirm() {
    TesselAdMgr::Instance()->GetInstPlugin()->ShowInterstitial(&Grant, [] {});
}

void PageConfirmAdRvSupply::Grant() {
    const auto& baits = Consts::RV_SUPPLY_RND_BAITS;
    // The index runs from 0 to size - 1, so the bait list must not be empty.
    const int bait = baits[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(baits.size())))];
    Main::model()->backPackModel.AddBait(bait, kBaitCount);
    Main::evtMgr()->Send(EventType::OnBaitNumChange);
    SaveNow();
    // The 5 is written into the text, so a change to kBaitCount has to be made here too.
    engine::Debug::Log(fmt::format("进入房车3次补给：获得了 {0} x5", bait));
}

std::unique_ptr<engine::GameObject> PageConfirmAdRvSupply::BuildTemplate() {
    return OfferTemplate<PageConfirmAdRvSupply>("PageConfirmAdRvSupply", TextKey("L_991205"));
}

}  // namespace game
