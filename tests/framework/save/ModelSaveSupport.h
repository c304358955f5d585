// Test support for saving the models: the model fixture with a fresh data folder, a
// profile that uses every saved member, and the texts of the five files.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "framework/config/Consts.h"
#include "framework/save/DataSaveLoadFile.h"
#include "framework/save/SaveRecordMembers.h"
#include "tests/engine/platform/TempDataDir.h"
#include "tests/framework/model/ModelTestSupport.h"
#include "tests/framework/save/SaveTestSupport.h"

namespace game::testing {

class ModelSaveTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The hooks are set through a static call and may outlast the test that set them. Empty
        // ones make sure that no simulated error from an earlier test reaches these saves.
        DataSaveLoadFile::SetFaultsForTests({});
    }

    // A played game: every saved member holds something other than its start value.
    void FillProfile() {
        Model& m = model();
        m.settingModel.version = "1.2.0";
        PlayerModel& p = m.playerModel;
        // Init comes before the assignments here and in the other models, so that the values below
        // are laid over a fresh start and not overwritten by it.
        p.Init(nullptr);
        p.distanceLevel = 40105;
        p.strengthLevel = 40203;
        p.attractionLevel = 40301;
        p.sizeLevel = 40402;
        p.tankLevel = 40503;
        p.baitId = 3003;
        p.sprinkleBaitRemainTime = 12.5f;
        p.curRemainSprinkleBateNum = 3;
        // The three collection entries differ on purpose: one with its fields changed, one null
        // and one as Entry builds it. The null entry is a key without a value, which has to remain
        // distinct from a missing key.
        auto best = Entry(3, 31);
        best->glitterUnlocked = true;
        best->maxWeight = 1.9f;
        best->newBadge = true;
        best->isNew = false;
        p.collection.set(1001, best);
        p.collection.set(1002, nullptr);  // revealed, not caught
        p.collection.set(13001, Entry(1));
        p.basketCapacity = 30;
        p.baitChumLimit = 6;
        p.baitRestoreRemainTime = 321;
        p.timesOfSprinkleBait = 7;
        p.timesOfTasksComplete = 4;
        p.adAddBaitCount = 2;
        p.lastAdAddBaitTime = now - 1000;

        MapModel& maps = m.mapModel;
        maps.Init(nullptr);
        auto second = std::make_shared<MapInfo>(2002);
        second->taskFishs = {1002, 1003};
        second->minigameCooldown = 99;
        second->minigameRemainTime = 42;
        second->minigameShow = true;
        second->minigameStored = 2;
        second->regionalSprinkleBait = 4;
        second->sprinkleBaitRemainTime = 7.25f;
        second->totalTrashCaught = 11;
        second->StoreTotalFishesCaught(150);
        maps.unlockMap.set(2002, second);
        // Set after 2002 has been put into unlockMap, so that the current map is one the profile
        // owns.
        maps.SetCurMapId(2002);
        // Map 2001 and NPC 802 are not added in this method. They have to exist once Init has run,
        // because at() looks them up without creating them.
        NpcInfo& npc = *maps.unlockMap.at(2001)->unlockNpc.at(802);
        npc.usedDialog = {101};
        npc.notUsedDialog = {102, 103};
        npc.remainRefreshTime = 5000;
        npc.remainLeaveTime = 70000;
        npc.isShowing = true;
        npc.canShowTask = true;
        npc.curDailyTask = 501;
        npc.arrivalNum = 3;
        npc.boxPos = std::vector<float>{1.5f, -2.0f};
        npc.SetFavorabilityLevel(6);

        BackPackModel& bag = m.backPackModel;
        bag.Init(nullptr);
        // Adds to whatever Init left, so the balance is the starting amount plus 500. A test
        // should read the total from the model.
        bag.AddCoin(500, false);
        bag.AddDiamond(7, false);
        // The basket entries cover different shapes: a plain fish, a locked one, a glitter one
        // marked new, and a last entry built through another constructor.
        bag.fishBasket = {Fish(1001, 1.5f), Fish(17001, 1.0f), Fish(1003, 1.99f, FishVersion::Glitter)};
        bag.fishBasket[1]->isLocked = true;
        bag.fishBasket[2]->isNew = true;
        bag.fishBasket.push_back(std::make_shared<FishInfo>(true, 19901));
        auto tank = std::make_shared<FishTankInfo>();
        // The decorations must be set before one is flipped, and the list needs at least one item
        // for index 0 to exist.
        tank->tankDecItems = BackPackModel::InitNewTankDecorations();
        (*tank->tankDecItems)[0]->flip = true;
        tank->fishInfos = {Fish(1002, 1.2f)};
        tank->currentWall = 7202;
        bag.appreciateTanks.push_back(tank);
        bag.incomeTank->fishInfos = {Fish(2002, 1.7f)};
        bag.propHold.set(6005, 3);
        bag.banRefreshItem = {5002};
        bag.propShopStock.set(5001, 12);
        // Rounds now down to a multiple of 3600000: a now of 7500000 has a remainder of 300000 and
        // gives 7200000.
        bag.lastShopRefreshTime = now - now % 3600000;
        bag.catDecHold.add(7001);
        // Both decorations are added to the held set before they are worn below, which keeps the
        // record consistent.
        bag.catDecHold.add(7151);
        bag.curCatDec->catDecFront = 7001;
        bag.curCatDec->SetCatDecHat(7151);
        bag.tankDecHold->itemHold.set(7547, 2);
        bag.adShopRefreshCount = 1;
        bag.lastAdShopRefreshTime = now - 500;
        bag.autoSellingSetting->retainedRarities.add(5);
        bag.autoSellingSetting->retainedVersions.add(FishVersion::Glitter);
        bag.autoSellingSetting->isOn = true;
        bag.autoSellingSetting->SetSellingInterval(900);
        // Set after the interval and inside it, 450 of 900.
        bag.autoSellingSetting->SetRemainSeconds(450);
        bag.autoPurchasingSetting->autoPurchaseDecor = true;
        bag.businessmanInfo->rewardAlreadyCheck.add(2001);
        bag.businessmanInfo->rewardToBeCollected = 2000;

        SettingModel& s = m.settingModel;
        s.languageType = LanguageType::English;
        // The four volumes are all different, so two members swapped on saving or loading would
        // show. They are also exact in binary, so they suffer no rounding as text.
        s.overallVolume = 0.5f;
        s.bgmVolume = 0.25f;
        s.semVolume = 0.75f;
        s.emmVolume = 0.125f;
        s.otherSetting->fps = 30;
        s.otherSetting->closeTips = true;

        m.guideModel.isFirstOpeningGame = false;
        m.guideModel.completedGuides = {9801, 9803};
    }

    // File name -> text of every save file that exists.
    std::map<std::string, std::string> FileTexts() const {
        // A file that does not exist gets no key, so a test can tell a file that was not written
        // from an empty one. The settings file is looked up apart from the others because it lies
        // under DataPath.
        std::map<std::string, std::string> out;
        const Consts& c = *Consts::Instance();
        for (const std::string& name : DataSaveLoadFile::ProgressFileNames()) {
            const std::string path = engine::Platform::PersistentDataPath() + name;
            if (std::filesystem::exists(path)) out[name] = ReadFile(path);
        }
        const std::string settings = engine::Platform::DataPath() + c.SETTINGDATA_FILE_NAME;
        if (std::filesystem::exists(settings)) out[c.SETTINGDATA_FILE_NAME] = ReadFile(settings);
        return out;
    }

    // Keeps the order in which the object yields its members, without sorting. The argument must
    // be a JSON object, since array elements have no keys.
    static std::vector<std::string> MemberNames(const SaveJson& object) {
        std::vector<std::string> keys;
        for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
        return keys;
    }

    // As a member it is built before SetUp runs and destroyed after TearDown. GoogleTest makes a
    // new fixture for each test, so no saved file passes from one test to the next.
    testutil::TempDataDir dataDir;
};

}  // namespace game::testing
