// The merchant (NPC 801, friend rows 80100 to 80110): an NPC held by the
// backpack whose favour is the gold earned and whose level (0 to 10) also needs
// the catalogue's completion; it hands out completion rewards.
//
// Saved members, in file order: rewardAlreadyCheck, the NpcInfo fields from
// notUsedDialog to specialDialogFinished, level(), condition() (computed),
// uniqueDialog() (computed), rewardToBeCollected, favorabilityLevel(), then id,
// name, boxPos, specialDialog, dailyTasks() (computed), curDailyTask,
// specialTask, arrivalNum and the three keepsakes (computed, always false).
#pragma once
#include <memory>
#include <vector>

#include "engine/util/OrderedMap.h"
#include "framework/config/Enums.h"
#include "framework/model/NpcInfo.h"

namespace game {

class BusinessmanInfo : public NpcInfo {
public:
    static constexpr int kTopLevel = 10;

    // The empty merchant of file reading.
    BusinessmanInfo() = default;
    // The merchant of a friend row (a new game: 80100).
    explicit BusinessmanInfo(int friendId);

    engine::OrderedSet<int> rewardAlreadyCheck;  // reward ids already granted
    int rewardToBeCollected = 0;                 // a reward waiting to be announced

    // Favour needed to leave the level; 999999 without a row.
    int condition() const override;
    int favorabilityLevel() const override { return favour_; }
    // Stores the favour, then attempts an upgrade.
    void SetFavorabilityLevel(int value) override;

    std::shared_ptr<const Fg_friends> CurRow() const;
    // The current row's unique dialogs, a new list (empty without a row).
    std::vector<int> uniqueDialog() const;
    bool isFullLevel() const { return level() >= kTopLevel; }

    // Raises the merchant one level when favour, the level's special dialog and
    // the completion gates allow (favour and completion are not judged when
    // ignoreJudging); the favour setter chains further levels. Sends
    // OnBusinussManUpgrade after the chained ones.
    void Upgrade(bool ignoreJudging);
    // Auto: a random used dialog. Manual: the pending special dialog, else a
    // pending completion reward (unique, with its id), else a random unique
    // dialog. 0 when there is no dialog to give.
    int GetCurDialog(DialogType dialogType, bool& isUnique, int& rewardId);
    // Grants the completion reward of a spot (or 2000: the treasures) once.
    void CheckReward(int rewardId);

private:
    bool SpotRewardEarned(int spotId) const;

    int favour_ = 0;
};

using BusinessmanInfoPtr = std::shared_ptr<BusinessmanInfo>;

}  // namespace game
