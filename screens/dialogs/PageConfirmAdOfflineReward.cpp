/*
 * Offers double offline income in return for watching an ad. Confirm starts the ad and its answer
 * leads to Claim, with multiplier 2 on success and 1 on failure. Claim pays out, saves, closes the
 * popup and then runs the action from the opening data. Two flags guard the path: adPending_
 * blocks clicks and closing while the ad is awaited, and claimed_ lets Claim do its work once.
 */
#include "screens/dialogs/PageConfirmAdOfflineReward.h"

#include "framework/config/TextKeys.h"
#include "screens/widgets/UiKit.h"
#include "services/game/AdManager.h"
#include "world/time/NetworkTimeManager.h"
#include "world/time/OfflineIncome.h"
#include "world/title/GameSave.h"

namespace game {

void PageConfirmAdOfflineReward::Init(ObjArray* data) {
    PageConfirmAd::Init(data);
    if (data && data->size() > 1) {
        if (const auto* action = ArgPtr<std::function<void()>>(data, 1)) m_onClose = *action;
    }
    // Shown before Init: the base's handlers are already on the buttons.
    if (btnConfirm) {
        // The base's handler is not virtual and would close the popup at once, before the ad could
        // answer, so it is swapped for this class's own.
        btnConfirm->onClick.RemoveListener<PageConfirmAd>(this, &PageConfirmAd::OnClickConfirm);
        btnConfirm->onClick.AddListener(this, &PageConfirmAdOfflineReward::OnClickConfirm);
    }
    if (btnCancel) {
        btnCancel->onClick.RemoveListener<PageConfirmAd>(this, &PageConfirmAd::OnClickCancel);
        btnCancel->onClick.AddListener(this, &PageConfirmAdOfflineReward::OnClickCancel);
    }
}

void PageConfirmAdOfflineReward::OnHide() {
    PageConfirmAd::OnHide();
    // The base's OnHide removes just its own handlers; those added in Init have to be taken off
    // here.
    if (btnConfirm) btnConfirm->onClick.RemoveListener(this, &PageConfirmAdOfflineReward::OnClickConfirm);
    if (btnCancel) btnCancel->onClick.RemoveListener(this, &PageConfirmAdOfflineReward::OnClickCancel);
}

void PageConfirmAdOfflineReward::OnClickClose() {
    if (adPending_ && !claimed_) return;  // the ad's answer closes it
    PageConfirmAd::OnClickClose();
}

void PageConfirmAdOfflineReward::OnClickConfirm() {
    if (adPending_ || claimed_) return;
    // Without a synchronized network time no ad is tried and the player gets the single amount
    // right away.
    if (!NetworkTimeManager::Instance()->IsSynchronized()) {
        Claim(1);
        return;
    }
    // Set before the call, because an answer given during PlayRewardAd clears the flag in Claim;
    // setting it afterwards would leave it stuck on.
    adPending_ = true;
    // The answer may come when the page no longer exists, so the callbacks hold a Ref and test it
    // instead of capturing the bare pointer.
    engine::Ref<PageConfirmAdOfflineReward> self(this);
    AdManager::Instance()->PlayRewardAd(
        [self] {
            if (PageConfirmAdOfflineReward* page = self.get()) page->Claim(2);
        },
        [self](const std::string&) {
            if (PageConfirmAdOfflineReward* page = self.get()) page->Claim(1);
        });
}

void PageConfirmAdOfflineReward::OnClickCancel() {
    if (adPending_ || claimed_) return;
    PageConfirmAd::OnClickCancel();
}

void PageConfirmAdOfflineReward::Claim(int multiplier) {
    // The first answer wins; a later one from the ad finds the flag set and pays nothing.
    if (claimed_) return;
    claimed_ = true;
    adPending_ = false;
    // Income that is missing or already claimed skips just the payout; saving, closing and the
    // follow-up action still run.
    if (OfflineIncome* income = OfflineIncome::Instance();
        income && !income->HasClaimed(OfflineIncome::e_OfflineIncomeType::Tank)) {
        // The claim call takes no argument, so the multiplier has to be in place before it.
        income->multiplierThisTIme = multiplier;
        income->ClaimTankOfflineIncome();
    }
    GameSave::Instance();
    // Saving comes before the close and the follow-up action, so the payout is handed to the save
    // first.
    GameSave::SaveAllData(false, std::string());
    OnClickClose();
    if (m_onClose) {
        // Runs from a copy, so the function outlives any change to m_onClose made while it is
        // running.
        const std::function<void()> enter = m_onClose;
        enter();
    }
}

std::unique_ptr<engine::GameObject> PageConfirmAdOfflineReward::BuildTemplate() {
    auto root = UiKit::PopupRoot("PageConfirmAdOfflineReward");
    auto* page = root->AddComponent<PageConfirmAdOfflineReward>();
    PageConfirmAd::BuildPanel(*root, *page, TextKey("L_991206"));
    if (engine::Text* confirm = UiKit::ButtonLabel(page->btnConfirm.get())) confirm->SetText(TextKey("L_991123"));
    if (engine::Text* cancel = UiKit::ButtonLabel(page->btnCancel.get())) cancel->SetText(TextKey("L_991207"));
    // Only the two answers: closing without one would leave the title with the income unclaimed.
    if (engine::Transform* close = root->transform()->Find("panel/BtnClose")) close->gameObject()->SetActive(false);
    return root;
}

}  // namespace game
