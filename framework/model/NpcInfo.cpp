/*
 * Drives an NPC's friendship, from dialogs through tasks to levels. Handing in a daily task adds
 * favour, and UnlockUpgradeTask compares it with the current row's condition: it then either
 * starts the row's special task or upgrades at once. Handing in that special task leads to
 * Upgrade, which loads the next row's dialogs and gift. Both hand-ins grant items and sell the
 * fish through the backpack. Rows are looked up by id and level at each call, so a level change
 * takes effect immediately.
 */
#include "framework/model/NpcInfo.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/util/MathUtil.h"
#include "engine/util/Random.h"
#include "framework/config/Consts.h"
#include "framework/model/Model.h"
#include "framework/model/ModelConfig.h"
#include "framework/core/Log.h"
#include "world/rules/Common.h"

namespace game {
namespace {
constexpr int kDailyTaskType = 1;

std::shared_ptr<const Fg_friends> FriendRowOf(int npc, int level) { return ModelConfig::Friend(npc * 10 + level); }
}  // namespace

NpcInfo::NpcInfo(int friendId) : id(friendId / 10) {
    // Row 7021 gives NPC 702 at level 1; without a row these two stay set and the other fields
    // keep their defaults.
    level_ = friendId % 10;
    auto row = ModelConfig::Friend(friendId);
    if (!row) return;
    name = row->target_name;
    specialDialog = row->special_dialog;
    notUsedDialog = row->everyday_dialog;
    gift = row->gift;
    remainRefreshTime = 120000;
    canDialog = true;
}

std::shared_ptr<const Fg_friends> NpcInfo::CurRow() const { return FriendRowOf(id, level()); }

int NpcInfo::condition() const {
    auto row = CurRow();
    return row ? row->condition : 100;
}

std::vector<int> NpcInfo::dailyTasks() const {
    auto row = CurRow();
    return row ? row->daily_task : std::vector<int>{};
}

bool NpcInfo::item1Unlocked() const {
    if (id == Consts::MERCHANT_NPC || level() < 2) return false;
    auto row = FriendRowOf(id, 2);
    // Upgrade copies the gift of row 2 on reaching level 2, so this is true only once gift holds
    // another value.
    return row && gift != row->gift;
}

bool NpcInfo::item2Unlocked() const {
    if (id == Consts::MERCHANT_NPC) return false;
    auto row = FriendRowOf(id, 2);
    auto task = row ? ModelConfig::Task(row->special_task) : nullptr;
    if (!task || task->requirements.empty()) return false;
    // A key is enough: a fish revealed by an item but not yet caught counts too.
    return Main::model()->playerModel.collection.contains(task->requirements.front());
}

bool NpcInfo::item3Unlocked() const {
    if (id == Consts::MERCHANT_NPC || level() < 4) return false;
    auto row = FriendRowOf(id, 4);
    return row && gift != row->gift;
}

int NpcInfo::GetCurDialog() {
    // The special dialog is given once and comes first; unused dialogs follow in order, and random
    // repeats start only when they have run out.
    if (specialDialog != 0) {
        int dialog = specialDialog;
        specialDialog = 0;
        return dialog;
    }
    if (!notUsedDialog.empty()) {
        int dialog = notUsedDialog.front();
        notUsedDialog.erase(notUsedDialog.begin());
        usedDialog.push_back(dialog);
        return dialog;
    }
    if (usedDialog.empty()) return 0;
    return usedDialog[engine::Random::Range(0, static_cast<int>(usedDialog.size()))];
}

void NpcInfo::UnlockUpgradeTask() {
    int need = condition();
    // A condition of 0 ends the climb by favour, and a pending special task must block a second
    // pass, which would add its fish to taskFishs again.
    if (need == 0 || favorabilityLevel() < need || specialTask != 0) return;
    auto row = CurRow();
    if (!row) return;
    if (row->special_task == 0) {
        Upgrade();
        return;
    }
    specialTask = row->special_task;
    auto task = ModelConfig::Task(specialTask);
    if (!task) {
        Log::Warning(fmt::format("任务配置不存在：{}", specialTask));
        return;
    }
    // MapInfo::CheckNpcTask passes over the special task until GetCurDialog has taken this dialog.
    specialDialog = task->proposed_dialog;
    if (MapInfoPtr* map = Main::model()->mapModel.unlockMap.find(row->map); map && *map) {
        auto& fishs = (*map)->taskFishs;
        fishs.insert(fishs.end(), task->requirements.begin(), task->requirements.end());
    }
}

void NpcInfo::Upgrade() {
    // CurRow depends on the level, so the old row is read before the level rises; its condition is
    // charged below, where favour 130 with condition 100 leaves 30.
    auto oldRow = CurRow();
    SetLevel(level() + 1);
    auto newRow = CurRow();
    // Without a next row the level goes back, and favour, dialogs and gift are kept.
    if (!newRow) {
        SetLevel(level() - 1);
        return;
    }
    specialDialog = newRow->special_dialog;
    notUsedDialog.insert(notUsedDialog.end(), newRow->everyday_dialog.begin(), newRow->everyday_dialog.end());
    SetFavorabilityLevel(engine::WrapSub(favorabilityLevel(), oldRow ? oldRow->condition : 0));
    gift = newRow->gift;
}

int NpcInfo::RandomDailyTask() {
    std::vector<int> tasks = dailyTasks();
    if (tasks.empty()) return 0;
    return tasks[engine::Random::Range(0, static_cast<int>(tasks.size()))];
}

void NpcInfo::ReceivingDailyTask(int dailyTaskId) {
    std::vector<int> tasks = dailyTasks();
    if (std::find(tasks.begin(), tasks.end(), dailyTaskId) != tasks.end()) {
        curDailyTask = dailyTaskId;
    } else {
        Log::Error(fmt::format("任务id为{0}不是日常任务！！！！", dailyTaskId));
    }
}

void NpcInfo::GiveUpDailyTask(int taskId) {
    if (taskId == curDailyTask) {
        curDailyTask = 0;
    } else {
        Log::Error(fmt::format("要放弃的任务与当前的日常任务不是同一个任务，id为{0}", taskId));
    }
}

void NpcInfo::SubmitTask(const Fg_task* taskcfg, const FishList& fishInfos, bool satisfied) {
    if (!taskcfg) {
        Log::Error("提交任务失败！！！");
        return;
    }
    if (taskcfg->type == kDailyTaskType) {
        SubmitDailyTask(*taskcfg, fishInfos, satisfied);
    } else {
        SubmitSpecialTask(*taskcfg, fishInfos);
    }
    PlayerModel& player = Main::model()->playerModel;
    player.timesOfTasksComplete = engine::WrapAdd(player.timesOfTasksComplete, 1);
}

void NpcInfo::SubmitDailyTask(const Fg_task& taskcfg, const FishList& fishInfos, bool satisfied) {
    if (taskcfg.id != curDailyTask) {
        Log::Error(fmt::format("要提交的任务与当前的日常任务不是同一个任务，id为{0}", taskcfg.id));
        return;
    }
    curDailyTask = 0;
    // An unsatisfied hand-in still earns 1 favour, and one of each item below.
    SetFavorabilityLevel(engine::WrapAdd(favorabilityLevel(), satisfied ? taskcfg.favorability : 1));
    GrantRewards(taskcfg, satisfied);
    // Must follow the favour gain, which may have just reached the condition.
    UnlockUpgradeTask();
    SellHandedFish(fishInfos);
    arrivalNum = 0;
}

void NpcInfo::SubmitSpecialTask(const Fg_task& taskcfg, const FishList& fishInfos) {
    if (taskcfg.id != specialTask) {
        Log::Error(fmt::format("要提交的任务与当前的日常任务不是同一个任务，id为{0}", taskcfg.id));
        return;
    }
    specialTask = 0;
    // Added before Upgrade, which subtracts the level's condition: 100 + 20 - 100 leaves 20.
    SetFavorabilityLevel(engine::WrapAdd(favorabilityLevel(), taskcfg.favorability));
    GrantRewards(taskcfg, true);
    SellHandedFish(fishInfos);
    Upgrade();
}

void NpcInfo::GrantRewards(const Fg_task& taskcfg, bool fullCounts) {
    BackPackModel& backPack = Main::model()->backPackModel;
    for (const auto& pair : taskcfg.items) {
        backPack.AddItem(ValueAt(pair, 0), fullCounts ? ValueAt(pair, 1) : 1);
    }
}

void NpcInfo::SellHandedFish(const FishList& fishInfos) {
    BackPackModel& backPack = Main::model()->backPackModel;
    FishList& basket = backPack.fishBasket;
    int sum = 0;
    for (auto it = fishInfos.rbegin(); it != fishInfos.rend(); ++it) {
        if (!*it) continue;
        // fishInfos must be a list separate from the basket, as this erase would upset the
        // iterators walking it.
        if (auto found = std::find(basket.begin(), basket.end(), *it); found != basket.end()) basket.erase(found);
        sum = engine::WrapAdd(sum, (*it)->price());
    }
    backPack.AddCoin(sum, true);
}

bool NpcInfo::IsMeetTheTaskConditions(const Fg_task& taskcfg) const {
    int count = 0;
    for (const auto& entry : Main::model()->backPackModel.fishBasket) {
        if (!entry) continue;
        for (int wanted : taskcfg.requirements) {
            if (wanted != entry->fishCfgId) continue;
            // Lower scores pass: with require_quality 2, a score of 2 counts and 3 does not.
            if (static_cast<int>(Common::Instance()->GetFishScore(*entry)) > taskcfg.require_quality) continue;
            if (taskcfg.require_glitter == 1 && entry->fishVersion != FishVersion::Glitter) continue;
            // Matches of all wanted fish share one count, so a required 3 may be any mix; a
            // require_number of 0 still needs one match.
            if (++count >= taskcfg.require_number) return true;
        }
    }
    return false;
}

}  // namespace game
