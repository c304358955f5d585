// The five save records the models fill themselves from: plain members named
// as in the files, in file order. An optional or null member is one the file
// left out or held as null ("not present" to the models).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/OrderedMap.h"
#include "framework/config/Enums.h"
#include "framework/model/AutoPurchasingSetting.h"
#include "framework/model/AutoSellingSetting.h"
#include "framework/model/BusinessmanInfo.h"
#include "framework/model/CatDecorationSet.h"
#include "framework/model/FishCataLogInfo.h"
#include "framework/model/FishTankInfo.h"
#include "framework/model/IModel.h"
#include "framework/model/MapInfo.h"
#include "framework/model/SettingTypes.h"
#include "framework/model/TankDecorationStorage.h"

namespace game {

using IntCountMap = engine::OrderedMap<int, int>;

// Plain numbers start at 0, so PlayerModel::Init cannot tell a member that was left out from a
// stored 0. It replaces a 0 in basketCapacity, baitChumLimit and baitRestoreRemainTime, and raises
// a tankLevel of 0 to 40503; the other levels are taken as they are.
struct PlayerData : ISaveData {
    int distanceLevel = 0;
    int strengthLevel = 0;
    int attractionLevel = 0;
    int sizeLevel = 0;
    int tankLevel = 0;
    int basketLevel = 0;  // always 0; nothing reads it
    int baitId = 0;
    float sprinkleBaitRemainTime = 0;
    int curRemainSprinkleBateNum = 0;
    // In the unit of SafeNow(): Init subtracts it from the current time and divides by 1000 to get
    // seconds away.
    int64_t lastSaveTime = 0;
    // Init moves the value out and empties this member, so the record can hand it over once.
    std::optional<FishCollection> collection;
    int basketCapacity = 0;
    int baitChumLimit = 0;
    // Starts at 600 instead of 0, so an untouched record gives Init a timer of 600, and the
    // constant is used only for a stored 0.
    int baitRestoreRemainTime = 600;
    int timesOfSprinkleBait = 0;
    int timesOfTasksComplete = 0;
    int adAddBaitCount = 0;
    int64_t lastAdAddBaitTime = 0;
};

// The optional keeps a missing map apart from one that is present but empty.
struct MapData : ISaveData {
    int mapId = 0;
    std::optional<engine::OrderedMap<int, MapInfoPtr>> unlockMap;
};

// Test each optional and pointer before use. The plain counts and times have no such mark: 0 may
// be stored or left out.
struct BackPackData : ISaveData {
    int diamond = 0;
    int goldCoin = 0;
    int allGoldCoin = 0;
    std::optional<FishList> fishBasket;
    std::optional<FishList> fishTank;
    std::optional<IntCountMap> baitHold;
    std::optional<IntCountMap> propHold;
    std::optional<std::vector<int>> banRefreshItem;
    std::optional<IntCountMap> propShopStock;
    int64_t lastShopRefreshTime = 0;
    BusinessmanInfoPtr businessmanInfo;
    std::optional<std::vector<FishTankInfoPtr>> appreciateTanks;
    FishTankInfoPtr incomeTank;
    std::optional<engine::OrderedSet<int>> catDecHold;
    CatDecorationSetPtr curCatDec;
    // A shared pointer: copies of the record refer to the same storage, and a change through one
    // shows in the others.
    TankDecorationStoragePtr tankDecHold;
    int adShopRefreshCount = 0;
    int64_t lastAdShopRefreshTime = 0;
    Framework::AutoSellingSettingPtr autoSellingSetting;
    Framework::AutoPurchasingSettingPtr autoPurchasingSetting;
};

// The volumes start at 0, not at the model's 1.0, and SettingModel::Init copies them unchecked, so
// whoever fills a record must set all four.
struct SettingData : ISaveData {
    WindowState windowState = WindowState::FullScreen;
    WindowInfo windowInfo;
    // NoSet makes SettingModel::Init use the device language.
    LanguageType languageType = LanguageType::NoSet;
    float overallVolume = 0;
    float bgmVolume = 0;
    float semVolume = 0;
    float emmVolume = 0;
    OtherSettingPtr otherSetting;
    // When absent, the model's version becomes an empty string, so its VersionPrefix() is empty
    // too.
    std::optional<std::string> version;
};

struct GuideData : ISaveData {
    bool isFirstOpeningGame = false;
    std::optional<std::vector<int>> completedGuides;
};

}  // namespace game
