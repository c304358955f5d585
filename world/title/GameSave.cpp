/*
 * Copies the live model into save records and writes them through DataSaveLoadFile: once at start,
 * then every minute, and once more on quit. Instance puts the component on a holder object in the
 * active scene, and Start launches the routine, whose handle stays in saveDataIE so it can be
 * stopped. Each pass of the routine works out the backup folder and calls SaveAllData, which runs
 * the five writers in turn. The writers only read the model.
 */
#include "world/title/GameSave.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "framework/config/Consts.h"
#include "framework/core/DateManager.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/save/DataSaveLoadFile.h"
#include "framework/save/SaveRecordMembers.h"

namespace game {

engine::Ref<GameSave> GameSave::instance;

// Returns the live object or makes one on demand. Before the engine is initialised, or without an
// active scene, it gives null, so callers must check.
GameSave* GameSave::Instance() {
    if (GameSave* live = instance.get()) return live;
    if (!engine::Engine::initialized() || !engine::SceneManager::GetActiveScene()) return nullptr;
    engine::GameObject* holder = engine::GameObject::Create("GameSave");
    if (!holder) return nullptr;
    instance = holder->AddComponent<GameSave>();
    return instance.get();
}

// Writes no last save; a caller that needs one has to save first.
void GameSave::StopRunning() {
    GameSave* live = instance.get();
    if (!live) return;
    live->StopRoutine(live->saveDataIE);
    // Cleared before the object is destroyed, so a later Instance call makes a new one instead of
    // finding this one.
    instance.reset();
    engine::GameObject::Destroy(live->gameObject());
}

void GameSave::Start() {
    // Stops a routine that is already running, since two loops would both write the same files.
    if (saveDataIE.IsRunning()) StopRoutine(saveDataIE);
    saveDataIE = StartRoutine(SaveDataRoutine());
}

void GameSave::OnDestroy() {
    // Only the registered object clears the reference; the end of any other GameSave leaves it
    // alone.
    if (instance.raw() == this) instance.reset();
}

// Keeps the progress made since the last minute's save. It is no backup, so the folder stays
// empty.
void GameSave::OnApplicationQuit() { SaveAllData(false, ""); }

// Save 0 at once, then one a minute; saves 1, 15, 30, 45 ... are also backups.
engine::Routine GameSave::SaveDataRoutine() {
    const engine::Seconds minute{60};
    for (int count = 0;;) {
        // Built anew on each pass, because a backup appends its own folder name to it.
        std::string dir = engine::Platform::PersistentDataPath() + Consts::Instance()->BACKUPS_FILE + "/";
        // The test for count > 0 is needed because 0 % 15 is also 0 and would turn the first save
        // into a backup.
        const bool backup = count == 1 || (count > 0 && count % 15 == 0);
        if (backup) dir += BackupFolderName(DateManager::Instance()->SafeNow());
        ++count;
        SaveAllData(backup, dir);
        co_await minute;
    }
}

std::string GameSave::BackupFolderName(int64_t time) {
    const engine::DateTime local = DateManager::Instance()->UnixTimeToDateTime(time);
    // Month to second are padded to two digits, so 7 becomes 07 and the names sort by local time
    // as plain text.
    return fmt::format("{}{:02}{:02}{:02}{:02}{:02}", local.Year(), local.Month(), local.Day(), local.Hour(),
                       local.Minute(), local.Second());
}

void GameSave::SaveAllData(bool isBackups, const std::string& backUpsDir) {
    Log::Info("保存中...");
    SaveFishPoleData(isBackups, backUpsDir);
    SaveMapData(isBackups, backUpsDir);
    SaveBackPackData(isBackups, backUpsDir);
    SaveSettingData(isBackups, backUpsDir);
    SaveGuideData(isBackups, backUpsDir);
    Log::Info("保存完毕！");
}

void GameSave::SaveFishPoleData(bool isBackups, const std::string& backUpsDir) {
    // A field added to the model is not saved until it is copied here too; the same holds for the
    // other writers.
    const PlayerModel& m = Main::model()->playerModel;
    PlayerData data;
    data.attractionLevel = m.attractionLevel;
    data.distanceLevel = m.distanceLevel;
    data.strengthLevel = m.strengthLevel;
    data.sizeLevel = m.sizeLevel;
    data.tankLevel = m.tankLevel;
    data.baitId = m.baitId;
    data.sprinkleBaitRemainTime = m.sprinkleBaitRemainTime;
    data.curRemainSprinkleBateNum = m.curRemainSprinkleBateNum;
    data.collection.emplace(m.collection);
    data.basketCapacity = m.basketCapacity;
    data.baitChumLimit = m.baitChumLimit;
    data.baitRestoreRemainTime = m.baitRestoreRemainTime;
    data.timesOfSprinkleBait = m.timesOfSprinkleBait;
    data.timesOfTasksComplete = m.timesOfTasksComplete;
    data.adAddBaitCount = m.adAddBaitCount;
    data.lastAdAddBaitTime = m.lastAdAddBaitTime;
    // OfflineIncome subtracts this from the login time to get the away time, so each save moves
    // the start of that time forward.
    data.lastSaveTime = DateManager::Instance()->SafeNow();
    // Save receives the address of a local record, so it must be finished with it when it returns.
    DataSaveLoadFile::Instance()->Save(&data, Consts::Instance()->FISHPOLEDATA_FILE_NAME, isBackups, backUpsDir);
}

void GameSave::SaveMapData(bool isBackups, const std::string& backUpsDir) {
    const MapModel& m = Main::model()->mapModel;
    MapData data;
    data.mapId = m.curMapId();
    data.unlockMap.emplace(m.unlockMap);
    DataSaveLoadFile::Instance()->Save(&data, Consts::Instance()->MAPDATA_FILE_NAME, isBackups, backUpsDir);
}

void GameSave::SaveBackPackData(bool isBackups, const std::string& backUpsDir) {
    const BackPackModel& m = Main::model()->backPackModel;
    BackPackData data;
    data.diamond = m.diamond();
    data.goldCoin = m.goldCoin();
    data.allGoldCoin = m.allGoldCoin();
    data.fishBasket.emplace(m.fishBasket);
    data.fishTank.emplace(m.fishTank);
    data.baitHold.emplace(m.baitHold);
    data.propHold.emplace(m.propHold);
    data.banRefreshItem.emplace(m.banRefreshItem);
    data.propShopStock.emplace(m.propShopStock);
    data.lastShopRefreshTime = m.lastShopRefreshTime;
    data.businessmanInfo = m.businessmanInfo;
    data.appreciateTanks.emplace(m.appreciateTanks);
    // The tank whose fish CalcTankOfflineIncome prices.
    data.incomeTank = m.incomeTank;
    data.catDecHold.emplace(m.catDecHold);
    data.curCatDec = m.curCatDec;
    data.tankDecHold = m.tankDecHold;
    data.adShopRefreshCount = m.adShopRefreshCount;
    data.lastAdShopRefreshTime = m.lastAdShopRefreshTime;
    data.autoSellingSetting = m.autoSellingSetting;
    data.autoPurchasingSetting = m.autoPurchasingSetting;
    DataSaveLoadFile::Instance()->Save(&data, Consts::Instance()->BACKPACKDATA_FILE_NAME, isBackups, backUpsDir);
}

// The backup arguments are unnamed because they are not used: settings go through SaveSetting,
// which takes no folder, on backup passes as well.
void GameSave::SaveSettingData(bool, const std::string&) {
    const SettingModel& m = Main::model()->settingModel;
    SettingData data;
    data.windowState = m.windowState;
    data.languageType = m.languageType;
    data.overallVolume = m.overallVolume;
    data.bgmVolume = m.bgmVolume;
    data.semVolume = m.semVolume;
    data.emmVolume = m.emmVolume;
    data.otherSetting = m.otherSetting;
    // The one value here that comes from the platform and not from the model, so the record names
    // the version that wrote it.
    data.version = engine::Platform::Version();
    DataSaveLoadFile::Instance()->SaveSetting(&data, Consts::Instance()->SETTINGDATA_FILE_NAME);
}

void GameSave::SaveGuideData(bool isBackups, const std::string& backUpsDir) {
    const GuideModel& m = Main::model()->guideModel;
    GuideData data;
    data.isFirstOpeningGame = m.isFirstOpeningGame;
    data.completedGuides.emplace(m.completedGuides);
    // Unlike the settings, guide progress passes the backup arguments on.
    DataSaveLoadFile::Instance()->Save(&data, Consts::Instance()->GUIDEDATA_FILE_NAME, isBackups, backUpsDir);
}

}  // namespace game
