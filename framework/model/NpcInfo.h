// One NPC friend met on a spot: its level (friend row NPC id x 10 + level),
// favour, dialogs, tasks, gift and visit timers, with the rules of levelling up
// through favour, dialogs and tasks.
//
// Saved members, in file order: notUsedDialog, usedDialog, gift,
// remainRefreshTime, remainLeaveTime, canDialog, canShowTask, isDialoging,
// isShowing, isStopCalNcpLeaveTime, specialDialogFinished, id, level(), name,
// boxPos, specialDialog, dailyTasks() (computed), curDailyTask, specialTask,
// condition() (computed), favorabilityLevel(), arrivalNum, item1Unlocked(),
// item2Unlocked(), item3Unlocked() (computed). Reading sets level and favour
// through SetLevel / SetFavorabilityLevel.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/config/Fg_friends.h"
#include "framework/config/Fg_task.h"
#include "framework/model/FishInfo.h"

namespace game {

class NpcInfo {
public:
    // The empty NPC of file reading.
    NpcInfo() = default;
    // The NPC of a friend row at that row's level (only id and level without a row).
    explicit NpcInfo(int friendId);
    virtual ~NpcInfo() = default;
    NpcInfo(const NpcInfo&) = default;
    NpcInfo& operator=(const NpcInfo&) = default;

    std::vector<int> notUsedDialog;  // everyday dialogs not yet shown, in row order
    std::vector<int> usedDialog;     // everyday dialogs already shown
    int gift = 0;                    // item handed over with the level's dialog
    int64_t remainRefreshTime = 0;   // ms until the next visit
    int64_t remainLeaveTime = -1000; // ms until a visiting NPC leaves; <= 0 when not visiting
    bool canDialog = false;
    bool canShowTask = false;
    bool isDialoging = false;
    bool isShowing = false;
    bool isStopCalNcpLeaveTime = false;
    bool specialDialogFinished = true;  // merchant only
    int id = 0;
    std::optional<std::string> name;             // language key of the display name
    std::optional<std::vector<float>> boxPos;    // carried in files only
    int specialDialog = 0;                       // pending special dialog, 0 when none
    int curDailyTask = 0;                        // accepted daily task, 0 when none
    int specialTask = 0;                         // pending level-up task, 0 when none
    int arrivalNum = 0;                          // visits since the last daily task was handed in

    virtual int level() const { return level_; }
    virtual void SetLevel(int value) { level_ = value; }
    // Favour needed to leave the level (0 at the top level, 100 without a row).
    virtual int condition() const;
    virtual int favorabilityLevel() const { return favorabilityLevel_; }
    virtual void SetFavorabilityLevel(int value) { favorabilityLevel_ = value; }

    // The current row's daily tasks, a new list on every call (empty without a row).
    std::vector<int> dailyTasks() const;
    // The three catalogue keepsakes; always false for the merchant.
    bool item1Unlocked() const;
    bool item2Unlocked() const;
    bool item3Unlocked() const;

    // The friend row of the current level (null when missing).
    std::shared_ptr<const Fg_friends> CurRow() const;

    // The next dialog: a pending special dialog (cleared), else the first unused
    // everyday dialog (moved to the used ones), else a random used one; 0 when
    // the NPC has no dialog at all.
    int GetCurDialog();
    // With enough favour and no pending special task: levels up, or takes the
    // level's special task with its proposal dialog and asks for its fish.
    void UnlockUpgradeTask();
    bool isFullLevel() const { return condition() == 0; }
    void Upgrade();
    // A random daily task of the level; 0 when the level has none.
    int RandomDailyTask();
    void ReceivingDailyTask(int dailyTaskId);
    void GiveUpDailyTask(int taskId);
    void SubmitTask(const Fg_task* taskcfg, const FishList& fishInfos, bool satisfied);
    void SubmitDailyTask(const Fg_task& taskcfg, const FishList& fishInfos, bool satisfied);
    void SubmitSpecialTask(const Fg_task& taskcfg, const FishList& fishInfos);
    // Whether the basket holds enough fish of the task's kinds, grade and version.
    bool IsMeetTheTaskConditions(const Fg_task& taskcfg) const;

protected:
    int level_ = 0;

private:
    // Removes the handed fish from the basket (from the last) and pays their prices.
    static void SellHandedFish(const FishList& fishInfos);
    static void GrantRewards(const Fg_task& taskcfg, bool fullCounts);

    int favorabilityLevel_ = 0;
};

using NpcInfoPtr = std::shared_ptr<NpcInfo>;

}  // namespace game
