// The offline-income offer of the title's Start: watch an ad to double the income
// tank's offline coins, or collect them once. Opened with [its own address, the action
// that enters the game]. Unlike the other offers it stays open while its ad plays and
// closes with the claim: the coins (x2 after a watched ad, x1 after a failed one, on
// cancel, or when the trusted time is not synchronised) are paid once, saved, the
// popup closes and the action runs. The multiplier stays on the run's offline income,
// so the offline fishing the main scene claims later uses it too.
//
// While its ad plays every click is ignored, and the ad's answer claims only while the
// popup still exists and nothing has been claimed: one claim, one entry into the game.
#pragma once
#include <functional>
#include <memory>

#include "screens/dialogs/PageConfirmAd.h"

namespace game {

class PageConfirmAdOfflineReward : public engine::ComponentT<PageConfirmAdOfflineReward, PageConfirmAd> {
public:
    std::function<void()> m_onClose;

    void Init(ObjArray* data) override;
    void OnHide() override;
    void OnClickClose() override;
    void HandleOnClickCancel() override { Claim(1); }
    // The confirm button's own handler (in place of the base's).
    void OnClickConfirm();
    void OnClickCancel();

    bool adPending() const { return adPending_; }
    bool claimed() const { return claimed_; }

    static std::unique_ptr<engine::GameObject> BuildTemplate();

private:
    void Claim(int multiplier);
    bool adPending_ = false;
    bool claimed_ = false;
};

}  // namespace game
