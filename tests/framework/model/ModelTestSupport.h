// Test support for the models and the fish formulas: a fresh service root and
// model per test, configuration tables from small JSON fixtures, a fixed
// device clock, a seeded shared generator, and records of the events sent and
// the sounds played.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/util/DeviceClock.h"
#include "engine/util/Random.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/core/EventManager.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/model/ModelConfig.h"
#include "framework/model/ModelSounds.h"
#include "framework/model/SaveRecords.h"
#include "tests/engine/util/ScopedEnv.h"
#include "world/time/NetworkTimeManager.h"
#include "tests/framework/config/ConfigTestSupport.h"

namespace game::testing {

// 2024-03-12 15:30:00 UTC (23:30 in the tests' zone, Asia/Shanghai, UTC+8).
constexpr int64_t kTestNow = 1710257400000;

// One sent event as the recorder saw it. The arguments are copied, so a test can read them after
// the sender's array is gone, and hasData tells an event sent without an array from one sent with
// an empty array.
struct SentEvent {
    EventType type;
    ObjArray data;
    bool hasData;
};

// The catalogue, spots, friends, tasks, items, shop and constants most model
// tests share. Ordinary fish of spot 2001 are 1001..1003 (rarity 1, 3, 4),
// of spot 2002 2001..2002; 13001 is a miracle fish, 17001..17003 treasures
// (17003 hidden), 18001 a task item of NPC 802 on spot 2001, 19901 trash.
inline const std::map<std::string, std::string>& DefaultTables() {
    // Built on the first call and shared by the tests that follow, hence const; a test that needs
    // other rows goes through SetTable. Friend rows encode id and level: 8021 to 8024 are NPC 802
    // at levels 1 to 4, while 80100 to 80103 are NPC 801 at levels 0 to 3. Task items are pairs of
    // item id and count, so [6005, 3] is three of item 6005. Rows lean on each other, for example
    // friend 8022 on task 601 and that task on fish 1002 and 1003, so changing an id or a number
    // here can break tests in several places.
    static const std::map<std::string, std::string> tables = {
        {"Fg_const", R"([{"id": 1006, "value": 20}])"},
        {"Fg_fish", R"([
            {"id": 1001, "rare": 1, "weight": [1.0, 2.0], "price": 10, "spot": 2001},
            {"id": 1002, "rare": 3, "weight": [1.0, 2.0], "price": 20, "spot": 2001},
            {"id": 1003, "rare": 4, "weight": [1.0, 2.0], "price": 30, "spot": 2001},
            {"id": 2001, "rare": 3, "weight": [1.0, 2.0], "price": 40, "spot": 2002, "hidden": 1},
            {"id": 2002, "rare": 5, "weight": [1.0, 2.0], "price": 50, "spot": 2002},
            {"id": 13001, "rare": 6, "weight": [5.0, 9.0], "price": 500, "spot": 2001},
            {"id": 17001, "rare": 5, "weight": [1.0, 1.0], "price": 100, "spot": 2001},
            {"id": 17002, "rare": 5, "weight": [1.0, 1.0], "price": 120, "spot": 2002},
            {"id": 17003, "rare": 5, "weight": [1.0, 1.0], "price": 140, "spot": 2002, "hidden": 1},
            {"id": 18001, "rare": 2, "weight": [1.0, 1.0], "price": 5, "spot": 2001},
            {"id": 19901, "rare": 0, "weight": [1.0, 1.0], "price": 1, "spot": 0}
        ])"},
        {"Fg_spot", R"([
            {"id": 2001, "initial_friend": 8021, "secondary_friend": 8031},
            {"id": 2002, "initial_friend": 8041, "secondary_friend": 0},
            {"id": 2003, "initial_friend": 8051, "secondary_friend": 8061},
            {"id": 2004, "initial_friend": 0, "secondary_friend": 0},
            {"id": 2005, "initial_friend": 0, "secondary_friend": 0}
        ])"},
        {"Fg_friends", R"([
            {"id": 8021, "target_name": "L8021", "everyday_dialog": [101, 102, 103], "condition": 10,
             "daily_task": [501, 502], "map": 2001, "gift": 6001},
            {"id": 8022, "target_name": "L8021", "everyday_dialog": [104], "special_dialog": 110, "condition": 20,
             "daily_task": [501], "special_task": 601, "map": 2001, "gift": 6002},
            {"id": 8023, "target_name": "L8021", "everyday_dialog": [105], "condition": 30, "map": 2001, "gift": 6003},
            {"id": 8024, "target_name": "L8021", "everyday_dialog": [106], "condition": 0, "map": 2001, "gift": 6004},
            {"id": 8031, "target_name": "L8031", "everyday_dialog": [201], "condition": 10, "map": 2001, "gift": 6007},
            {"id": 8041, "target_name": "L8041", "everyday_dialog": [301], "condition": 10, "map": 2002, "gift": 6008},
            {"id": 80100, "target_name": "L801", "everyday_dialog": [900], "condition": 100, "unique_dialog": [950, 951]},
            {"id": 80101, "target_name": "L801", "everyday_dialog": [901], "condition": 200, "unique_dialog": [952]},
            {"id": 80102, "target_name": "L801", "everyday_dialog": [902], "special_dialog": 990, "condition": 300},
            {"id": 80103, "target_name": "L801", "everyday_dialog": [903], "condition": 400}
        ])"},
        {"Fg_task", R"([
            {"id": 501, "type": 1, "requirements": [1001], "require_number": 2, "require_quality": 3,
             "favorability": 5, "items": [[6005, 3], [6009, 2]]},
            {"id": 502, "type": 1, "requirements": [1002], "require_number": 1, "require_quality": 1,
             "require_glitter": true, "favorability": 4, "items": []},
            {"id": 601, "type": 2, "requirements": [1002, 1003], "require_number": 1, "require_quality": 3,
             "favorability": 10, "items": [[6005, 2]], "proposed_dialog": 700}
        ])"},
        {"Fg_item", R"([
            {"id": 6001, "enter_backpack": 1, "use_pattern": 1},
            {"id": 6002, "enter_backpack": 1, "use_pattern": 1},
            {"id": 6003, "enter_backpack": 1, "use_pattern": 1},
            {"id": 6004, "enter_backpack": 1, "use_pattern": 1, "replace_item": [6001, 6002]},
            {"id": 6005, "enter_backpack": 1, "use_pattern": 1, "stackable": 1},
            {"id": 6007, "enter_backpack": 1, "use_pattern": 1},
            {"id": 6008, "enter_backpack": 1, "use_pattern": 1},
            {"id": 6009, "enter_backpack": 0, "function": 5},
            {"id": 6010, "enter_backpack": 1, "use_pattern": 1},
            {"id": 6100, "enter_backpack": 1, "use_pattern": 1, "consumable": 1, "stackable": 1,
             "function": 2, "parameter": [10]},
            {"id": 6101, "enter_backpack": 1, "use_pattern": 1, "consumable": 1, "stackable": 1, "function": 7},
            {"id": 6102, "enter_backpack": 1, "use_pattern": 1, "consumable": 1, "stackable": 1,
             "function": 1, "parameter": [2002]},
            {"id": 6103, "enter_backpack": 1, "use_pattern": 1, "consumable": 1, "stackable": 1,
             "function": 4, "parameter": [2002]},
            {"id": 6104, "enter_backpack": 1, "use_pattern": 1, "consumable": 1, "stackable": 1,
             "function": 3, "parameter": [2001]},
            {"id": 6105, "enter_backpack": 1, "use_pattern": 1, "consumable": 1, "stackable": 1,
             "function": 3, "parameter": [1]},
            {"id": 6106, "enter_backpack": 1, "use_pattern": 1, "consumable": 1, "stackable": 1,
             "function": 9, "parameter": [100]},
            {"id": 6107, "enter_backpack": 1, "use_pattern": 0, "stackable": 1, "function": 6},
            {"id": 6108, "enter_backpack": 0, "function": 2, "parameter": [10]}
        ])"},
        {"Fg_property", R"([
            {"id": 40500, "value": 5, "attached_value": [1]},
            {"id": 40503, "value": 8, "attached_value": [5]},
            {"id": 40599, "value": 0, "attached_value": []}
        ])"},
        {"Fg_commodity", R"([
            {"id": 5001, "item_id": 3002, "type": 1, "price": 30, "stock": 50, "condition": 0},
            {"id": 5002, "item_id": 3003, "type": 1, "price": 30, "stock": 50, "condition": 0},
            {"id": 5003, "item_id": 3004, "type": 1, "price": 10, "stock": 50, "condition": 3}
        ])"},
    };
    return tables;
}

// Base fixture of the model tests. Derived fixtures that override SetUp must call this one first,
// since it creates the services and tables their own steps use. Tests then act on the model
// through the accessors and read back the events, sounds and log lines it caused.
class ModelTest : public ConfigTextsTest {
protected:
    void SetUp() override {
        ConfigTextsTest::SetUp();
        engine::Debug::SetConsole(false);
        Log::EnableSave = false;
        // Services are renewed before anything is attached to them; the event recorder has to come
        // after both resets, or it would listen on a manager that the test does not use.
        Main::ResetForTests();
        EventManager::ResetForTests();
        for (const auto& [name, text] : DefaultTables()) ConfigDataMan::SetTableText(name, text);
        // Drops rows parsed by an earlier test, so that the texts just set are the ones read.
        ModelConfig::Tables().ClearTables();
        SetNow(kTestNow);
        // A fixed seed makes random dialogs and tasks repeat from run to run. Adding a draw shifts
        // the later ones, so tests should check a set of possible results instead of one exact
        // pick.
        engine::Random::InitState(12345);
        ModelSounds::SetPlayer([this](const std::string& name) { sounds.push_back(name); });
        // Comes last, so nothing sent while the fixture is being prepared enters the record.
        RecordAllEvents();
    }
    void TearDown() override {
        // The sound player, the clock and the event handlers all capture this fixture. They must
        // be detached before it is destroyed, or a later call would reach a dead object.
        ModelSounds::SetPlayer(nullptr);
        engine::DeviceClock::ResetProvider();
        NetworkTimeManager::ResetForTests();
        EventManager::ResetForTests();
        ModelConfig::Tables().ClearTables();
        Main::ResetForTests();
        engine::Debug::SetConsole(true);
        Log::EnableSave = true;
        // The base is taken down last, in reverse of SetUp, because the steps above still work on
        // what it prepared.
        ConfigTextsTest::TearDown();
    }

    // Replaces one table text for the rest of the test.
    void SetTable(const std::string& name, const std::string& text) {
        ConfigDataMan::SetTableText(name, text);
        // Without this, a table already parsed from the old text would go on answering. Replace a
        // table before building the objects that read it in their constructors.
        ModelConfig::Tables().ClearTables();
    }
    void SetNow(int64_t ms) {
        now = ms;
        // The provider reads the member on each call, so the clock stands still until a test
        // changes it, and assigning `now` directly moves it as well.
        engine::DeviceClock::SetProvider([this] { return now; });
    }

    // Looked up through Main on each call instead of being kept, so the accessors below always
    // reach the model of the current test and not one dropped by a reset.
    Model& model() { return *Main::model(); }
    PlayerModel& player() { return model().playerModel; }
    MapModel& maps() { return model().mapModel; }
    BackPackModel& backPack() { return model().backPackModel; }

    // The names of the events sent so far, in order.
    std::vector<EventType> EventTypes() const {
        // Types only, in sending order. Comparing the whole vector also proves that no other event
        // was sent, which a count of one type cannot show.
        std::vector<EventType> out;
        for (const auto& e : events) out.push_back(e.type);
        return out;
    }
    size_t CountOf(EventType type) const {
        size_t n = 0;
        // The comparison binds tighter than the addition, so each matching event adds 1 and each
        // other one adds 0.
        for (const auto& e : events) n += e.type == type;
        return n;
    }
    void ClearRecords() {
        // Forgets what was recorded but leaves the model as it is. Call it after preparation, so
        // that later counts and order checks start from nothing.
        events.clear();
        sounds.clear();
        log.Clear();
    }
    // Whether a log line holds `text`; a leading "I:", "W:" or "E:" also asks for
    // that kind of line.
    bool LogHas(const std::string& text) const {
        std::string kind, wanted = text;
        // Just the second character is tested. "E:abc" splits into kind "E:" and text "abc"; a
        // text of two characters or fewer is searched whole. Chinese text is not split by mistake,
        // because the second byte of such a UTF-8 character is never a colon.
        if (text.size() > 2 && text[1] == ':') {
            kind = text.substr(0, 2);
            wanted = text.substr(2);
        }
        for (const auto& line : log.Lines()) {
            // An empty kind matches the start of any line. Otherwise the line must begin with the
            // kind, while the text may stand anywhere in it. Both must hold for the same line.
            if (line.compare(0, kind.size(), kind) == 0 && line.find(wanted) != std::string::npos) return true;
        }
        return false;
    }

    // A fish of a row at a weight.
    static FishInfoPtr Fish(int id, float weight = 1.5f, FishVersion version = FishVersion::Normal) {
        // A new object on each call: two fish of equal row and weight are still different fish
        // when a basket is compared by pointer. The default weight lies in the middle of the 1.0
        // to 2.0 range that the ordinary rows use.
        auto fish = std::make_shared<FishInfo>();
        fish->fishCfgId = id;
        fish->weight = weight;
        fish->fishVersion = version;
        return fish;
    }
    // A caught catalogue entry with the given number of goals.
    static std::shared_ptr<FishCataLogInfo> Entry(int goals, int gotNum = 1) {
        // Stands for a fish really caught; a fish that is only revealed is stored as a null entry
        // instead.
        auto entry = std::make_shared<FishCataLogInfo>(false, 1.0f);
        entry->gotNum = gotNum;
        // Goals are filled from the lowest enum value up: 2 adds the values 0 and 1, and 0 leaves
        // the set empty. The tests pass 3 where all goals are meant.
        for (int g = 0; g < goals; ++g) entry->goalsCompleted.add(static_cast<FishGoals>(g));
        return entry;
    }

    // As a member it is set before SetUp runs and restored after TearDown, so local time is the
    // same throughout the test whatever zone the machine has.
    testutil::ScopedEnv zone{"TZ", "Asia/Shanghai"};
    int64_t now = kTestNow;
    // Filled by the handlers in sending order across all types, so positions can be compared
    // between different events.
    std::vector<SentEvent> events;
    std::vector<std::string> sounds;

private:
    void RecordAllEvents() {
        // Subscribes to each value below the count, so a new event type is recorded without a
        // change here as long as the enum has no gaps.
        for (int t = 0; t < kEventTypeCount; ++t) {
            auto type = static_cast<EventType>(t);
            Main::evtMgr()->On(
                type,
                [this, type](ObjArray* data) {
                    events.push_back({type, data ? *data : ObjArray{}, data != nullptr});
                },
                EventManager::Key{0xC0FFEE});
        }
    }
};

}  // namespace game::testing
