// The ad offers that close at once and grant their reward when the ad succeeds: one
// more chum charge, a shop restock, fresh NPC visitors, an early mini-game, and the
// camper's bait supply. Each popup is opened with [its own address]; its confirm
// plays the ad (the bait supply an interstitial), cancel only closes. The rewards
// touch the models, never the popup, which has closed when a real ad ends.
#pragma once
#include <memory>

#include "screens/dialogs/PageConfirmAd.h"

namespace game {

// An offer with a daily limit: its label shows " (watched/limit)", and a confirm with
// the limit reached plays no ad (a log line only). The offers below say how many were
// watched, the limit, the log line and the reward.
class PageConfirmAdCounted : public engine::ComponentT<PageConfirmAdCounted, PageConfirmAd> {
public:
    engine::Ref<engine::Text> content;  // set on the template

    void Init(ObjArray* data) override;
    void HandleOnClickConfirm() override;

    virtual int Watched() const { return 0; }
    virtual int Limit() const { return 1; }
    virtual const char* LimitReachedLog() const { return ""; }
    using Reward = void (*)();
    virtual Reward RewardStep() const { return nullptr; }

    void OnCloned(engine::CloneContext& ctx) override {
        PageConfirmAd::OnCloned(ctx);
        ctx.Remap(content);
    }
};

// One more chum charge, at most 5 a day.
class PageConfirmAdAddBait : public engine::ComponentT<PageConfirmAdAddBait, PageConfirmAdCounted> {
public:
    static constexpr int kDailyLimit = 5;
    int Watched() const override;
    int Limit() const override { return kDailyLimit; }
    const char* LimitReachedLog() const override { return "今日广告获取撒饵次数已达上限"; }
    Reward RewardStep() const override { return &GrantChum; }
    // The reward of a watched ad.
    static void GrantChum();
    static std::unique_ptr<engine::GameObject> BuildTemplate();
};

// The merchant's stock restocked at once, once a day.
class PageConfirmAdShopRefresh : public engine::ComponentT<PageConfirmAdShopRefresh, PageConfirmAdCounted> {
public:
    static constexpr int kDailyLimit = 1;
    int Watched() const override;
    int Limit() const override { return kDailyLimit; }
    const char* LimitReachedLog() const override { return "今日商店广告刷新次数已达上限"; }
    Reward RewardStep() const override { return &GrantRestock; }
    static void GrantRestock();
    static std::unique_ptr<engine::GameObject> BuildTemplate();
};

// Every NPC of the current map leaves (OnNpcLeave for each visitor) and comes back 1 s
// later; then OnSpotChange.
class PageConfirmAdNpcRefresh : public engine::ComponentT<PageConfirmAdNpcRefresh, PageConfirmAd> {
public:
    static constexpr int64_t kArrivalMs = 1000;
    void HandleOnClickConfirm() override;
    static void Grant();
    static std::unique_ptr<engine::GameObject> BuildTemplate();
};

// The current map's mini-game shown now for its full duration (saved by the autosave).
class PageConfirmAdMiniGame : public engine::ComponentT<PageConfirmAdMiniGame, PageConfirmAd> {
public:
    void HandleOnClickConfirm() override;
    static void Grant();
    static std::unique_ptr<engine::GameObject> BuildTemplate();
};

// 5 of one of the supply baits, for an interstitial (shown even while ads are removed;
// a failed one grants nothing). Outside the CN build the offer has no cancel button:
// the confirm button moves to the middle.
class PageConfirmAdRvSupply : public engine::ComponentT<PageConfirmAdRvSupply, PageConfirmAd> {
public:
    static constexpr int kBaitCount = 5;
    void OnShow() override;
    void HandleOnClickConfirm() override;
    static void Grant();
    static std::unique_ptr<engine::GameObject> BuildTemplate();
};

}  // namespace game
