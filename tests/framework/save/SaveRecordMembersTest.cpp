/*
 * Tests the member tables of the real save records with files on disk: the order and values
 * written, and what loading does when a config row is gone or a setter has effects. Most reading
 * tests put a hand-written text into the data folder and load it through DataSaveLoadFile, as a
 * game file would be. The fixtures build on one another: the first provides models and files, the
 * next adds a running engine with a memory-only preference store for the ornament id counter, and
 * the last puts that store on disk so that its writes can be counted.
 */
#include "framework/save/SaveRecordMembers.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Prefs.h"
#include "framework/core/UniqueIDGenerator.h"
#include "framework/save/ProgressLoad.h"
#include "tests/framework/save/ModelSaveSupport.h"
#include "world/title/GameSave.h"

namespace game::testing {
namespace {

using Names = std::vector<std::string>;

class SaveRecordMembersTest : public ModelSaveTest {
protected:
    // Replaces the file with the text, then loads it the normal way. The result of TryLoad is not
    // returned separately, so callers must check the pointer for null before using it.
    template <class T>
    std::unique_ptr<T> LoadText(const std::string& fileName, const std::string& text) {
        WriteFile(engine::Platform::PersistentDataPath() + fileName, text);
        std::unique_ptr<T> out;
        DataSaveLoadFile::Instance()->TryLoad(fileName, out);
        return out;
    }
    // Bound when the fixture is constructed, before SetUp, and still used after
    // Main::ResetForTests, so that call must leave this instance in place.
    const Consts& c = *Consts::Instance();
};

TEST_F(SaveRecordMembersTest, MembersAreWrittenInTheFileOrder) {
    FishInfo fish = *Fish(1001);
    MapInfo map(2001);
    NpcInfo npc(8021);
    BusinessmanInfo merchant(80100);
    // Whole lists are compared, so an added, lost or moved member fails. BusinessmanInfo has all
    // the names of NpcInfo but not their order: level and condition come before id and name there.
    // Odd spellings such as taskFishs and isStopCalNcpLeaveTime are the names in the files, so
    // correcting one in a table would stop it matching saved data.
    const std::pair<Names, Names> cases[] = {
        {MemberNames(SaveRecordToJson(fish)),
         {"fishCfgId", "weight", "fishVersion", "getTime", "isTrash", "isNew", "lastEatTime", "fishCfg", "price",
          "tankIncome", "isLocked", "isTaskItem", "isDecorItem"}},
        {MemberNames(SaveRecordToJson(map)),
         {"mapId", "unlockNpc", "taskFishs", "minigameCooldown", "minigameRemainTime", "minigameShow",
          "minigameStored", "regionalSprinkleBait", "sprinkleBaitRemainTime", "totalTrashCaught", "mapCfg",
          "totalFishesCaught"}},
        {MemberNames(SaveRecordToJson(npc)),
         {"notUsedDialog", "usedDialog", "gift", "remainRefreshTime", "remainLeaveTime", "canDialog", "canShowTask",
          "isDialoging", "isShowing", "isStopCalNcpLeaveTime", "specialDialogFinished", "id", "level", "name",
          "boxPos", "specialDialog", "dailyTasks", "curDailyTask", "specialTask", "condition", "favorabilityLevel",
          "arrivalNum", "item1Unlocked", "item2Unlocked", "item3Unlocked"}},
        {MemberNames(SaveRecordToJson(merchant)),
         {"rewardAlreadyCheck", "notUsedDialog", "usedDialog", "gift", "remainRefreshTime", "remainLeaveTime",
          "canDialog", "canShowTask", "isDialoging", "isShowing", "isStopCalNcpLeaveTime", "specialDialogFinished",
          "level", "condition", "uniqueDialog", "rewardToBeCollected", "favorabilityLevel", "id", "name", "boxPos",
          "specialDialog", "dailyTasks", "curDailyTask", "specialTask", "arrivalNum", "item1Unlocked",
          "item2Unlocked", "item3Unlocked"}},
        {MemberNames(SaveRecordToJson(FishTankInfo())),
         {"tankDecItems", "fishInfos", "currentLight", "currentFrame", "currentSand", "currentWall"}},
        {MemberNames(SaveRecordToJson(FishCataLogInfo(true, 2))),
         {"glitterUnlocked", "maxWeight", "gotNum", "goalsCompleted", "newBadge", "isNew"}},
        {MemberNames(SaveRecordToJson(Framework::AutoSellingSetting())),
         {"retainedRarities", "retainedQualities", "retainedVersions", "retainedTreasures", "isOn",
          "applyingToSelectAll", "sellingInterval", "remainSeconds"}},
        {MemberNames(SaveRecordToJson(SettingData())),
         {"windowState", "windowInfo", "languageType", "overallVolume", "bgmVolume", "semVolume", "emmVolume",
          "otherSetting", "version"}},
    };
    for (const auto& [written, expected] : cases) EXPECT_EQ(written, expected);
}

TEST_F(SaveRecordMembersTest, AFishCarriesItsWholeRowAndItsComputedValues) {
    FishInfo fish = *Fish(1003, 1.99f, FishVersion::Glitter);
    const SaveJson json = SaveRecordToJson(fish);
    Names rowKeys;
    // The expected names come from the config type itself, so a new column must show up in the
    // saved row without a change here.
    for (const auto& m : Fg_fish::Members()) rowKeys.emplace_back(m.name);
    EXPECT_EQ(MemberNames(json["fishCfg"]), rowKeys);
    // The price inside fishCfg is the plain value of the row, while the outer price is computed
    // for this fish from its weight and version.
    EXPECT_EQ(json["fishCfg"]["price"], 30);
    EXPECT_EQ(json["price"], fish.price());
    EXPECT_EQ(json["tankIncome"], fish.tankIncome());
    EXPECT_EQ(json["fishVersion"], 1);
    // The float is written with its short digits, not with the longer ones it would show after
    // widening to double.
    EXPECT_EQ(json["weight"].dump(), "1.99");

    // Computed members in a file are ignored; the row's id sets the fish id again.
    FishInfo read;
    // The id 1001 is set first and then replaced by 1002 from the row. The text "x" as the row's
    // price raises no error, and price() still gives 20, so the saved row supplies its id and not
    // its other values.
    ReadValue(ParseSaveText(R"({"fishCfgId":1001,"fishCfg":{"id":1002,"price":"x"},"price":9999,"isTaskItem":true})"),
              read);
    EXPECT_EQ(read.fishCfgId, 1002);
    EXPECT_EQ(read.price(), 20);  // weight 0: grade C, the row's price
}

TEST_F(SaveRecordMembersTest, ModelsSurviveTheFilesUnchanged) {
    FillProfile();
    GameSave::SaveAllData(false, "");
    const auto first = FileTexts();
    // Without this count an empty result would let the comparison loop below pass without checking
    // anything.
    ASSERT_EQ(first.size(), 5u);

    // A fresh run: new models filled from the files as the title screen fills them.
    Main::ResetForTests();
    // Settings are loaded from their own file with their own call and put into the model before
    // the progress models are filled.
    std::unique_ptr<SettingData> settings;
    ASSERT_TRUE(DataSaveLoadFile::Instance()->TryLoadSetting(c.SETTINGDATA_FILE_NAME, settings));
    model().settingModel.Init(settings.get());
    LoadProgressModels(false);
    GameSave::SaveAllData(false, "");
    const auto second = FileTexts();
    // at throws when the second save did not write a file of that name, so a missing file fails
    // the test too.
    for (const auto& [name, text] : first) EXPECT_EQ(second.at(name), text) << name;

    // Fetched after the reset, so it refers to the refilled models. A member missing from both
    // texts would pass the comparison above, hence the checks on values in the models themselves.
    Model& m = model();
    EXPECT_EQ(m.playerModel.collection.keys(), (std::vector<int>{1001, 1002, 13001}));
    // 1002 has a null entry, and its key must survive the round trip; in fish lists, by contrast,
    // nulls are dropped.
    EXPECT_EQ(*m.playerModel.collection.find(1002), nullptr);
    EXPECT_EQ(m.mapModel.curMapId(), 2002);
    EXPECT_EQ(m.mapModel.unlockMap.at(2002)->totalFishesCaught(), 150);
    EXPECT_EQ(m.backPackModel.goldCoin(), 500);
    EXPECT_EQ(m.backPackModel.businessmanInfo->rewardToBeCollected, 2000);
    EXPECT_TRUE((*m.backPackModel.appreciateTanks[0]->tankDecItems)[0]->flip);
    EXPECT_EQ(m.backPackModel.autoSellingSetting->remainSeconds(), 450);
    EXPECT_EQ(m.settingModel.otherSetting->fps, 30);
    EXPECT_EQ(m.guideModel.completedGuides, (std::vector<int>{9801, 9803}));
}

TEST_F(SaveRecordMembersTest, EntriesWhoseRowIsGoneAreDroppedAndTheRestStays) {
    // Saving: the fish without a row is left out, the file is written.
    FillProfile();
    // Placed second, between good fish, so the test shows that saving goes on past the dropped one
    // and keeps the order of the rest.
    backPack().fishBasket.insert(backPack().fishBasket.begin() + 1, Fish(99999));
    GameSave::SaveBackPackData(false, "");
    EXPECT_TRUE(LogHas("99999"));
    // The saved text is read before LoadText writes it back, so the load sees exactly what
    // SaveBackPackData produced.
    auto saved = LoadText<BackPackData>(c.BACKPACKDATA_FILE_NAME,
                                        ReadFile(engine::Platform::PersistentDataPath() + c.BACKPACKDATA_FILE_NAME));
    ASSERT_NE(saved, nullptr);
    std::vector<int> ids;
    for (const auto& f : *saved->fishBasket) ids.push_back(f->fishCfgId);
    EXPECT_EQ(ids, (std::vector<int>{1001, 17001, 1003, 19901}));

    // Reading: an unknown id, a null row and a good fish.
    auto read = LoadText<BackPackData>(
        c.BACKPACKDATA_FILE_NAME,
        R"({"goldCoin":5,"fishBasket":[{"fishCfgId":4242},null,{"fishCfgId":1001,"fishCfg":null},{"fishCfg":null},)"
        R"({"fishCfgId":1002}],"incomeTank":{"fishInfos":[{"fishCfgId":7},{"fishCfgId":2002}]},)"
        R"("appreciateTanks":[null,{"fishInfos":[null]}]})");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->goldCoin, 5);
    ids.clear();
    for (const auto& f : *read->fishBasket) ids.push_back(f->fishCfgId);
    // 4242 has no row, null is no fish, and the entry with neither id nor row cannot be resolved,
    // so all three go. 1001 stays although its saved row is null, because its id still finds one.
    EXPECT_EQ(ids, (std::vector<int>{1001, 1002}));
    // The same rule reaches fish nested in a tank: 7 is dropped and 2002 stays.
    ASSERT_EQ(read->incomeTank->fishInfos.size(), 1u);
    EXPECT_EQ(read->incomeTank->fishInfos[0]->fishCfgId, 2002);
    ASSERT_EQ(read->appreciateTanks->size(), 1u);  // null entries mean nothing and go too
    // A tank that loses its last fish is kept as an empty tank.
    EXPECT_TRUE((*read->appreciateTanks)[0]->fishInfos.empty());
}

TEST_F(SaveRecordMembersTest, ACurrentMapWhoseRowIsGoneGivesWayToAnother) {
    // In the first case 2009 is gone and 2001 becomes current although 2002 stands first in the
    // file; without 2001, the second case falls back to 2002. A current map that still has its row
    // is left alone, as in the third. With no map left, mapId keeps 2009.
    struct Case {
        const char* file;
        int mapId;        // after reading
        Names unlocked;   // after reading; empty: no maps (a new game)
    } cases[] = {
        {R"({"mapId":2009,"unlockMap":{"2009":{"mapId":2009},"2002":{"mapId":2002},"2001":{"mapId":2001}}})", 2001,
         {"2002", "2001"}},
        {R"({"mapId":2009,"unlockMap":{"2009":{"mapId":2009},"2002":{"mapId":2002}}})", 2002, {"2002"}},
        {R"({"mapId":2002,"unlockMap":{"2009":{"mapCfg":null},"2002":{"mapCfg":{"id":2002}}}})", 2002, {"2002"}},
        {R"({"mapId":2009,"unlockMap":{"2009":{"mapId":2009}}})", 2009, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        auto read = LoadText<MapData>(c.MAPDATA_FILE_NAME, k.file);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->mapId, k.mapId);
        Names keys;
        // A null unlockMap and an empty one both give an empty list here, and both count as having
        // no maps.
        if (read->unlockMap) {
            for (int id : read->unlockMap->keys()) keys.push_back(std::to_string(id));
        }
        EXPECT_EQ(keys, k.unlocked);
        // Filling the model must give a usable current map in every case, even the last, where the
        // file leaves no maps and mapId names a missing row.
        maps().Init(read.get());
        EXPECT_NE(maps().curMapInfo(), nullptr);
    }
}

TEST_F(SaveRecordMembersTest, AMapsCatchTotalIsSetAfterItsNpcsSoTheSecondFriendJoinsWhileLoading) {
    // Reading follows the text, so friend 802 is already present when the total of 160 goes
    // through its setter, and 803 can join. This is why totalFishesCaught must stay behind
    // unlockNpc in the written order.
    auto read = LoadText<MapData>(
        c.MAPDATA_FILE_NAME,
        R"({"mapId":2001,"unlockMap":{"2001":{"mapId":2001,"unlockNpc":{"802":{"id":802,"level":1}},"totalFishesCaught":160}}})");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ((*read->unlockMap).at(2001)->unlockNpc.keys(), (std::vector<int>{802, 803}));
    // Two friends are present after loading, but just one unlock event may be raised.
    EXPECT_EQ(CountOf(EventType::OnNpcUnlock), 1u);
}

TEST_F(SaveRecordMembersTest, SettingsFileHoldsZeroWindowInfoAndTheRunningVersion) {
    FillProfile();
    GameSave::SaveSettingData(false, "");
    // The settings file lies under DataPath, unlike the progress files, which are read from
    // PersistentDataPath.
    const SaveJson json = ParseSaveText(ReadFile(engine::Platform::DataPath() + c.SETTINGDATA_FILE_NAME));
    // Comparing the dumped text checks names, order and values at once, including the capital
    // letter in Top.
    EXPECT_EQ(json["windowInfo"].dump(), R"({"width":0,"height":0,"posX":0,"posY":0,"Top":false})");
    EXPECT_EQ(json["version"], engine::Platform::Version());
    EXPECT_EQ(json["languageType"], 3);
    EXPECT_EQ(json["otherSetting"].dump(), R"({"fps":30,"closeTips":true,"backgroundMute":false})");
}

// An entry whose row is gone is dropped only when its table loaded whole: a cut table
// cannot tell a removed fish or map from a lost row.
TEST_F(SaveRecordMembersTest, EntriesWithoutARowAreDroppedOnlyFromWholeTables) {
    // In whole tables 99999 and 2999 have no row, while 1001 and 2001 do, so each list shrinks
    // from two to one only when dropping is allowed.
    const std::string backpack = R"({"fishBasket":[{"fishCfgId":1001,"weight":1.5},{"fishCfgId":99999,"weight":2}]})";
    const std::string maps = R"({"mapId":2001,"unlockMap":{"2001":{"mapId":2001},"2999":{"mapId":2999}}})";
    struct Case {
        const char* what;
        std::function<void()> damage;
        size_t fish, mapsKept;
    };
    // Copies, not references, because the cases cut or erase the stored table texts and each round
    // needs the full ones again.
    const std::string fishText = ConfigDataBase::dataDic().at("Fg_fish.json");
    const std::string spotText = ConfigDataBase::dataDic().at("Fg_spot.json");
    // Each damage affects only its own records: the cut fish table keeps both fish but still drops
    // map 2999, and the missing spot table keeps both maps but still drops fish 99999.
    const Case cases[] = {
        {"whole tables", [] {}, 1, 1},
        {"cut fish table", [&] { ConfigDataMan::SetTableText("Fg_fish", fishText.substr(0, fishText.size() / 2)); }, 2, 1},
        {"missing spot table", [] { ConfigDataBase::dataDic().erase("Fg_spot.json"); }, 1, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Undoes the damage of the round before, so the cases do not add up.
        ConfigDataMan::SetTableText("Fg_fish", fishText);
        ConfigDataMan::SetTableText("Fg_spot", spotText);
        k.damage();
        // Must follow the damage: tables already loaded would otherwise hide the changed texts
        // from the reads below.
        Main::config()->ClearTables();
        auto pack = LoadText<BackPackData>(c.BACKPACKDATA_FILE_NAME, backpack);
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->fishBasket->size(), k.fish);
        auto map = LoadText<MapData>(c.MAPDATA_FILE_NAME, maps);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->unlockMap->size(), k.mapsKept);
    }
    Main::config()->ClearTables();
}

// Reading placed ornaments builds each through its constructor, which draws an id.
class OrnamentIdsTest : public SaveRecordMembersTest {
protected:
    void SetUp() override {
        SaveRecordMembersTest::SetUp();
        // Switched on before the engine starts and before an id is drawn, so the counter does not
        // touch the store on disk.
        engine::Prefs::UseMemoryOnly(true);
        engine::EngineOptions o;
        o.startUnixMs = kTestNow;
        engine::Engine::Init(o);
        engine::SceneManager::Register("Empty", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Empty");
    }
    void TearDown() override {
        // The engine goes down while the store is still in memory here, so a write during shutdown
        // would not reach the disk; only then is the normal mode restored.
        engine::Engine::Shutdown();
        engine::SceneManager::Shutdown();
        engine::Prefs::UseMemoryOnly(false);
        SaveRecordMembersTest::TearDown();
    }
};

TEST_F(OrnamentIdsTest, ThreeOrnamentsAdvanceTheCounterByThreeAndKeepTheirIds) {
    engine::Prefs::SetInt("NextDecorId", 40);
    // No generator exists yet, and reading the first ornament has to bring one into being.
    ASSERT_EQ(UniqueIDGenerator::Instance(), nullptr);
    auto read = LoadText<BackPackData>(
        c.BACKPACKDATA_FILE_NAME,
        R"({"incomeTank":{"tankDecItems":[{"id":7547,"instanceId":"1_1","posX":1.5,"posY":-2,"flip":true},)"
        R"({"id":7548,"instanceId":"1_2"},{"id":7549,"instanceId":"1_3"}]}})");
    ASSERT_NE(read, nullptr);
    ASSERT_NE(UniqueIDGenerator::Instance(), nullptr);
    // Each constructor draws an id, so 40 + 3 = 43, even though the saved instanceId then replaces
    // the drawn one.
    EXPECT_EQ(engine::Prefs::GetInt("NextDecorId"), 43);
    const auto& items = *read->incomeTank->tankDecItems;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->instanceId, "1_1");
    EXPECT_EQ(items[0]->id, 7547);
    EXPECT_EQ(items[0]->posX, 1.5f);
    EXPECT_TRUE(items[0]->flip);
    EXPECT_EQ(items[2]->instanceId, "1_3");
}


// Counts the times a file is written in place through a rename (as the preference store
// writes it) while it lives.
class RenameCounter {
public:
    // Watches the folder and not the file, since a rename puts a different file under the name and
    // a watch on the old one would miss it. Only renames after construction are seen, and writing
    // a temporary file beside it does not count.
    explicit RenameCounter(const std::string& path) : name_(std::filesystem::path(path).filename().string()) {
        // Non-blocking, so that Count stops when no events are waiting instead of hanging.
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0) inotify_add_watch(fd_, std::filesystem::path(path).parent_path().c_str(), IN_MOVED_TO);
    }
    ~RenameCounter() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Drains the waiting events and returns the total since construction, not since the last call:
    // one write and then another give 1 and then 2.
    int Count() {
        // Events are read in place through a cast, so the buffer needs their alignment.
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                auto* event = reinterpret_cast<inotify_event*>(p);
                // An event without a name has len 0 and must be skipped before the name is
                // compared.
                if (event->len && name_ == event->name) ++count_;
                // Events vary in size: len covers the name with its padding, so this step lands on
                // the next header.
                p += sizeof(inotify_event) + event->len;
            }
        }
        return count_;
    }
    bool ok() const { return fd_ >= 0; }

private:
    std::string name_;
    int fd_ = -1;
    int count_ = 0;
};

// The preference store on disk: each id drawn while reading would write it once.
class OrnamentIdsOnDiskTest : public OrnamentIdsTest {
protected:
    void SetUp() override {
        OrnamentIdsTest::SetUp();
        // Comes after the base SetUp, which turns memory-only mode on; from here on, changes reach
        // the disk. The base TearDown already ends in this mode, so none is needed here.
        engine::Prefs::UseMemoryOnly(false);
    }
};

TEST_F(OrnamentIdsOnDiskTest, ReadingManyOrnamentsSavesTheIdStoreOnce) {
    engine::Prefs::SetInt("NextDecorId", 40);
    // Puts the starting value 40 on disk before the counter exists, so this write is not counted.
    ASSERT_TRUE(engine::Prefs::Save());
    std::string items;
    for (int i = 0; i < 300; ++i) {
        items += (i ? "," : "") + std::string(R"({"id":7547,"instanceId":"1_)") + std::to_string(i) + R"("})";
    }
    RenameCounter writes(engine::Prefs::FilePath());
    ASSERT_TRUE(writes.ok());
    auto read = LoadText<BackPackData>(c.BACKPACKDATA_FILE_NAME, R"({"incomeTank":{"tankDecItems":[)" + items + "]}}");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->incomeTank->tankDecItems->size(), 300u);
    EXPECT_EQ(read->incomeTank->tankDecItems->back()->instanceId, "1_299");
    // 300 ids are drawn but the store is written once, so saving must be held back until the read
    // is over.
    EXPECT_EQ(writes.Count(), 1);
    // Drops the values in memory, so the 340 checked next (40 + 300) must come from the file.
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt("NextDecorId"), 340);

    // Outside a read each new id is saved at once, as before.
    UniqueIDGenerator::Instance()->GenerateUniqueId();
    // The running total rises from 1 to 2, which shows that the holding back ended with the read.
    EXPECT_EQ(writes.Count(), 2);
}

}  // namespace
}  // namespace game::testing
