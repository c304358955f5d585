/*
 * Tracks the merchant's level, favour, dialogs and one-time completion rewards. Favour comes in
 * through SetFavorabilityLevel, which tries an upgrade each time; an upgrade also needs the
 * current special dialog spoken and enough of the catalogue completed. GetCurDialog speaks the
 * waiting special dialog first, then a waiting reward, then a random line, and clears what it
 * hands out. CheckReward puts at most one reward in waiting, and a special dialog holds back both
 * rewards and upgrades.
 */
#include "framework/model/BusinessmanInfo.h"

#include "engine/util/MathUtil.h"
#include "engine/util/Random.h"
#include "framework/config/Consts.h"
#include "framework/core/EventManager.h"
#include "framework/model/Model.h"
#include "framework/model/ModelConfig.h"
#include "world/rules/Common.h"

namespace game {
namespace {
constexpr int kTreasureReward = 2000;
constexpr int kNoRowCondition = 999999;

// Merchant rows use two digits for the level: merchant 801 at level 3 reads row 80103.
std::shared_ptr<const Fg_friends> MerchantRow(int npc, int level) { return ModelConfig::Friend(npc * 100 + level); }

int RandomEntry(const std::vector<int>& list) {
    // Range needs at least one element to choose from; 0 stands for no dialog.
    if (list.empty()) return 0;
    return list[engine::Random::Range(0, static_cast<int>(list.size()))];
}

// The decoration a completion reward hands over (0 for other ids).
int RewardDecoration(int reward) {
    switch (reward) {
        case 2000: return 7037;
        case 2001: return 7808;
        case 2002: return 7209;
        case 2003: return 7208;
        case 2004: return 7807;
        case 2005: return 7207;
        default: return 0;
    }
}
}  // namespace

BusinessmanInfo::BusinessmanInfo(int friendId) {
    id = friendId / 100;
    level_ = friendId % 100;
    auto row = ModelConfig::Friend(friendId);
    if (!row) return;
    name = row->target_name;
    specialDialog = row->special_dialog;
    // Everyday lines pile up: each upgrade appends its own, so lines of earlier levels can still
    // be drawn.
    usedDialog.insert(usedDialog.end(), row->everyday_dialog.begin(), row->everyday_dialog.end());
    canDialog = true;
}

std::shared_ptr<const Fg_friends> BusinessmanInfo::CurRow() const { return MerchantRow(id, level()); }

int BusinessmanInfo::condition() const {
    auto row = CurRow();
    // Without a row the condition is set so high that ordinary favour does not reach it.
    return row ? row->condition : kNoRowCondition;
}

void BusinessmanInfo::SetFavorabilityLevel(int value) {
    favour_ = value;
    Upgrade(false);
}

std::vector<int> BusinessmanInfo::uniqueDialog() const {
    auto row = CurRow();
    return row ? row->unique_dialog : std::vector<int>{};
}

// ignoreJudging skips the favour and completion tests, but the top level, a waiting special dialog
// and a missing next row still stop the upgrade.
void BusinessmanInfo::Upgrade(bool ignoreJudging) {
    int lv = level();
    if (lv >= kTopLevel) return;
    if (!ignoreJudging && favour_ < condition()) return;
    if (!specialDialogFinished) {
        if (specialDialog != 0) return;
        specialDialogFinished = true;
    }
    const Consts& consts = *Consts::Instance();
    if (!ignoreJudging) {
        // Two levels share one map: levels 0 and 1 look at FIRST_MAP, levels 2 and 3 at the map
        // after it. Even levels use the first threshold, odd levels the second.
        float spotRate = Common::Instance()->GetSpotCompletionRate(Consts::FIRST_MAP + lv / 2) * 100.0f;
        int needed = lv % 2 == 0 ? consts.SHOP_UPGRADE_COMPLETION_CONDITION_1 : consts.SHOP_UPGRADE_COMPLETION_CONDITION_2;
        // The small margin absorbs float rounding: for a threshold of 50, a rate of 49.995 still
        // passes.
        if (spotRate < needed - 0.006) return;
        float allRate = Common::Instance()->GetAllCompletionRate() * 100.0f;
        if (allRate < consts.SHOP_UPGRADE_ALL_COMPLETION_CONTITION[lv]) return;
    }
    auto newRow = MerchantRow(id, lv + 1);
    if (!newRow) return;
    // Taken before the level changes, because CurRow follows the level and the old condition is
    // needed below.
    auto oldRow = CurRow();
    SetLevel(lv + 1);
    specialDialogFinished = false;
    specialDialog = newRow->special_dialog;
    usedDialog.insert(usedDialog.end(), newRow->everyday_dialog.begin(), newRow->everyday_dialog.end());
    // Carries the surplus over: favour 1200 against a condition of 500 leaves 700. This call tries
    // the next upgrade at once, so level and dialog must be set beforehand, and one gain can climb
    // several levels.
    SetFavorabilityLevel(engine::WrapSub(favour_, oldRow ? oldRow->condition : 0));
    Main::evtMgr()->Send(EventType::OnBusinussManUpgrade);
}

int BusinessmanInfo::GetCurDialog(DialogType dialogType, bool& isUnique, int& rewardId) {
    rewardId = 0;
    // Automatic chatter draws an everyday line and leaves a waiting special dialog or reward
    // untouched.
    if (dialogType == DialogType::Auto) {
        isUnique = false;
        return RandomEntry(usedDialog);
    }
    if (specialDialog != 0) {
        int dialog = specialDialog;
        specialDialog = 0;
        Main::evtMgr()->Send(EventType::OnCloseBtnChat);
        isUnique = false;
        return dialog;
    }
    if (rewardToBeCollected != 0) {
        int reward = rewardToBeCollected;
        // `gift` changes only when the reward has a decoration, so an id outside 2000 to 2005
        // keeps the previous gift.
        if (int decoration = RewardDecoration(reward)) gift = decoration;
        rewardId = reward;
        rewardToBeCollected = 0;
        Main::evtMgr()->Send(EventType::OnCloseBtnChat);
        isUnique = true;
        return reward == kTreasureReward ? 8010083 : 8010082;
    }
    isUnique = true;
    return RandomEntry(uniqueDialog());
}

bool BusinessmanInfo::SpotRewardEarned(int spotId) const {
    for (const auto& [fishId, entry] : Main::model()->playerModel.collection) {
        if (fishId > Consts::ORDINARY_FISH_END) continue;
        auto row = ModelConfig::Fish(fishId);
        if (!row || row->spot != spotId) continue;
        // A null entry, as left by revealing a fish with an item, has no completed goals and so
        // blocks the reward.
        if (!entry || entry->goalsCompleted.size() < 3) return false;
    }
    return true;
}

void BusinessmanInfo::CheckReward(int rewardId) {
    if (specialDialog != 0 || rewardAlreadyCheck.contains(rewardId) || rewardToBeCollected != 0) return;
    // Any id other than 2000 is taken as a spot id, whose collected fish are then checked.
    bool earned = rewardId == kTreasureReward ? Common::Instance()->GetTreasuresCompletionRate() == 1.0f
                                              : SpotRewardEarned(rewardId);
    if (!earned) return;
    // Set before the event, so a listener that calls CheckReward again is turned away by the test
    // at the top.
    rewardToBeCollected = rewardId;
    Main::evtMgr()->Send(EventType::OnBusinussManUpgrade);
    rewardAlreadyCheck.add(rewardId);
}

}  // namespace game
