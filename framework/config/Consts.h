// The game's named constants: save file names, timings, thresholds, colours,
// language codes, sound names and the id conventions of the tables.
#pragma once
#include <array>
#include <string>

#include "engine/util/OrderedMap.h"
#include "framework/config/ColorRGBA.h"
#include "framework/config/Enums.h"

namespace game {

class Consts {
public:
    // The single instance, created on first use (Main::consts holds it too).
    static Consts* Instance();

    // ---- read-only instance members (times in seconds unless stated) ----
    const std::string TEMP_FILE = "/Temp";
    const std::string BACKUPS_FILE = "/Backups";
    const std::string FISHPOLEDATA_FILE_NAME = "/SteamCloud_FishPoleData.sav";
    const std::string MAPDATA_FILE_NAME = "/SteamCloud_MapData.sav";
    const std::string BACKPACKDATA_FILE_NAME = "/SteamCloud_BackPackData.sav";
    const std::string SETTINGDATA_FILE_NAME = "/SteamCloud_SettingDatas.sav";
    const std::string GUIDEDATA_FILE_NAME = "/SteamCloud_GuideData.sav";
    const std::string TAG_BTN_CLOSE = "BtnClose";
    const int BAIT_ONE_LAYER_HOLD_TIME = 20;
    const int BAIT_LAYER_LIMIT = 5;
    const int BAIT_RESTORE_TIME = 600;

    const ColorRGBA RARE_COLOR_1 = ColorRGBA::FromBytes(237, 232, 210);
    const ColorRGBA RARE_COLOR_2 = ColorRGBA::FromBytes(151, 183, 168);
    const ColorRGBA RARE_COLOR_3 = ColorRGBA::FromBytes(150, 163, 176);
    const ColorRGBA RARE_COLOR_4 = ColorRGBA::FromBytes(182, 148, 189);
    const ColorRGBA RARE_COLOR_5 = ColorRGBA::FromBytes(221, 139, 78);
    const ColorRGBA RARE_COLOR_TEXT_DARK_1 = ColorRGBA::FromBytes(148, 100, 56);
    const ColorRGBA RARE_COLOR_TEXT_DARK_2 = ColorRGBA::FromBytes(79, 155, 104);
    const ColorRGBA RARE_COLOR_TEXT_DARK_3 = ColorRGBA::FromBytes(79, 107, 156);
    const ColorRGBA RARE_COLOR_TEXT_DARK_4 = ColorRGBA::FromBytes(126, 81, 156);
    const ColorRGBA RARE_COLOR_TEXT_DARK_5 = ColorRGBA::FromBytes(231, 150, 22);
    const ColorRGBA RARE_COLOR_TEXT_DARK_6 = ColorRGBA::FromBytes(159, 46, 53);
    const ColorRGBA RARE_COLOR_TEXT_LIGHT_1 = {0.7169812f, 0.6344901f, 0.5302955f, 1.0f};
    const ColorRGBA RARE_COLOR_TEXT_LIGHT_2 = {0.3101459f, 0.6792453f, 0.4320805f, 1.0f};
    const ColorRGBA RARE_COLOR_TEXT_LIGHT_3 = {0.3062299f, 0.5870773f, 0.8679245f, 1.0f};
    const ColorRGBA RARE_COLOR_TEXT_LIGHT_4 = {0.7562264f, 0.390566f, 1.0f, 1.0f};
    const ColorRGBA RARE_COLOR_TEXT_LIGHT_5 = {1.0f, 0.6124402f, 0.0f, 1.0f};
    const ColorRGBA RARE_COLOR_TEXT_LIGHT_6 = {0.8867924f, 0.1455678f, 0.1455678f, 1.0f};
    // Text colour by grade: C uses 1, B 2, A 3, S 5 (4 is not used).
    const ColorRGBA QUALITY_COLOR_TEXT_1 = ColorRGBA::FromBytes(162, 128, 104);
    const ColorRGBA QUALITY_COLOR_TEXT_2 = ColorRGBA::FromBytes(96, 112, 132);
    const ColorRGBA QUALITY_COLOR_TEXT_3 = ColorRGBA::FromBytes(236, 146, 29);
    const ColorRGBA QUALITY_COLOR_TEXT_4 = ColorRGBA::FromBytes(193, 67, 242);
    const ColorRGBA QUALITY_COLOR_TEXT_5 = ColorRGBA::FromBytes(222, 94, 254);
    const ColorRGBA WHITE_TEXT_COLOR = ColorRGBA::FromBytes(255, 249, 222);
    const ColorRGBA RED_TEXT_COLOR = {1.0f, 0.5529f, 0.6157f, 1.0f};

    // The language codes of the language table; NoSet has none.
    const engine::OrderedMap<LanguageType, std::string> languageType = MakeLanguageCodes();

    const int NUM_OF_TRASH_TYPES = 4;
    const int SLACK_OFF_INTERVAL = 120;
    const int SLACK_OFF_TIME = 90;
    const float LENGTH_OF_THE_DAY = 1200.0f;
    const int SHOP_UPGRADE_COMPLETION_CONDITION_1 = 25;
    const int SHOP_UPGRADE_COMPLETION_CONDITION_2 = 55;
    // Overall completion percentage needed to leave merchant level 0 to 9, by level.
    const std::array<int, 10> SHOP_UPGRADE_ALL_COMPLETION_CONTITION = {5, 11, 17, 24, 31, 39, 47, 56, 65, 75};
    const int FISH_HUNGRY_TIME = 30;  // minutes
    const int MINIGAME_DURATION = 600;
    const int UNLOCK_NPC_FISH_NUMBER = 160;
    const std::string CLICK_BUTTON = "ClickButton";
    const std::string ENTER_BUTTON1 = "EnterButton1";
    const std::string ENTER_BUTTON2 = "EnterButton2";
    const std::string ENTER_BUTTON3 = "EnterButton3";

    // ---- writable statics (the debug panel changes some of them) ----
    static inline int DIALOG_ADD_FAVORABLE = 1;
    static inline int NPC_ARRIVAL_MIN_TIME = 720;
    static inline int NPC_ARRIVAL_MAX_TIME = 1200;  // exclusive
    static inline int NPC_LEAVE_TIME = 1200;
    static inline int NPC_LEAVE_MIN_TIME = 300;
    static inline int NPC_FINISHED_LEAVE_TIME = 120;
    static inline int MINIGAME_MIN_COOLDOWN = 700;
    static inline int MINIGAME_MAX_COOLDOWN = 1100;  // exclusive
    static inline int NPC_AD_REFRESH_INTERVAL = 1200;
    static inline std::array<int, 3> RV_SUPPLY_RND_BAITS = {3002, 3003, 3004};

    // ---- compile-time constants ----
    static constexpr int ADD_BAIT_PRE_DAY = 5;
    static constexpr int MINIGAME_AD_REFRESH_INTERVAL = 900;
    static constexpr int RV_SUPPLY_TRIGGER_COUNT = 3;

    // ---- id conventions of the tables ----
    static constexpr int ORDINARY_FISH_END = 13000;  // ordinary fish are the ids below; only they glitter
    static constexpr int MIRACLE_FISH_FIRST = 13001;
    static constexpr int MIRACLE_FISH_LAST = 13999;
    static constexpr int MIRACLE_PAGE_FIRST = 13000;  // the miracle catalogue page
    static constexpr int MIRACLE_PAGE_LAST = 16999;
    static constexpr int MIRACLE_REVEAL_FIRST = 13001;  // searched by the fish-revealing item
    static constexpr int MIRACLE_REVEAL_LAST = 14000;
    static constexpr int MULTI_CATCH_FISH_LAST = 16999;  // several at a time under chum, raised weight floor
    static constexpr int TREASURE_FIRST = 17000;
    static constexpr int TREASURE_LAST = 17999;
    static constexpr int TREASURE_DECORATION_FIRST = 17001;  // treasures that are also tank decorations
    static constexpr int TASK_ITEM_FIRST = 18000;
    static constexpr int TASK_ITEM_LAST = 18999;
    static constexpr int TREASURE_PAGE_FIRST = 17000;  // the catalogue's treasure page
    static constexpr int TREASURE_PAGE_LAST = 19000;
    static constexpr int TRASH_ABOVE = 19899;  // every id above is trash
    static constexpr int FIRST_TRASH = 19901;  // ordinary trash: FIRST_TRASH + kind below NUM_OF_TRASH_TYPES
    static constexpr int RARE_TRASH = 19990;
    static constexpr int FIRST_MAP = 2001;
    static constexpr int LAST_MAP = 2005;
    static constexpr int FREE_BAIT = 3001;
    static constexpr int START_BAIT = 3002;
    static constexpr int BAIT_MILD_PENALTY = 3008;  // a bait a fish does not list costs 4/5 instead of 1/5
    static constexpr int COMMODITY_AUTO_PURCHASING_OFF = 5033;
    static constexpr int ITEM_END = 7000;  // items are the ids below
    static constexpr int ITEM_SHOW_CLOCK_1 = 6008;
    static constexpr int ITEM_SHOW_CLOCK_2 = 6010;
    static constexpr int ITEM_MINIGAME_MORE_FISH = 6013;
    static constexpr int ITEM_DOUBLE_CATCH = 6014;
    static constexpr int ITEM_FISH_FORECAST = 6021;
    static constexpr int ITEM_EXTRA_CATCH = 6022;
    static constexpr int ITEM_MINIGAME_ONE_MISS = 6023;
    static constexpr int ITEM_GOAL_BOOST_1 = 6024;
    static constexpr int ITEM_MINIGAME_KEEP = 6025;
    static constexpr int ITEM_GOAL_BOOST_2 = 6026;
    static constexpr int ITEM_AUTO_SELL = 6028;
    static constexpr int ITEM_AUTO_PURCHASE = 6030;
    static constexpr int CAT_DECORATION_FIRST = 7000;
    static constexpr int CAT_DECORATION_LAST = 7199;
    static constexpr int FIRST_HAT = 7150;  // hat material index = id - FIRST_HAT
    static constexpr int TANK_DECORATION_FIRST = 7200;
    static constexpr int TANK_DECORATION_IGNORED_ABOVE = 75000;
    static constexpr int PROPERTY_BASE = 40000;  // property rows: 40000 + 100 x kind + level
    static constexpr int NO_INCOME_TANK = 40599;
    static constexpr int FIRST_INCOME_TANK = 40500;
    static constexpr int MERCHANT_NPC = 801;
    static constexpr int FIRST_GUIDE = 9801;
    static constexpr int LAST_GUIDE = 9806;
    static constexpr int CONST_BITE_WAIT_MIN = 1001;  // the Fg_const rows the game reads
    static constexpr int CONST_BITE_WAIT_BOUND = 1002;
    static constexpr int CONST_DISTANCE_LOSS = 1003;
    static constexpr int CONST_GLITTER_FACTOR = 1004;
    static constexpr int CONST_START_BASKET = 1006;

    enum class PropertyKind : int { Distance = 1, Strength = 2, Attraction = 3, Size = 4, Tank = 5 };
    enum class TankDecorationKind : int { None = 0, Wall = 2, Light = 3, Frame = 4, CountedItem = 5, Sand = 8 };

    static constexpr bool IsOrdinaryFish(int id) { return id < ORDINARY_FISH_END; }
    static constexpr bool IsMiracleFish(int id) { return id >= MIRACLE_FISH_FIRST && id <= MIRACLE_FISH_LAST; }
    static constexpr bool IsTreasure(int id) { return id >= TREASURE_FIRST && id <= TREASURE_LAST; }
    static constexpr bool IsTaskItem(int id) { return id >= TASK_ITEM_FIRST && id <= TASK_ITEM_LAST; }
    static constexpr bool IsTrash(int id) { return id > TRASH_ABOVE; }
    static constexpr bool IsMap(int id) { return id >= FIRST_MAP && id <= LAST_MAP; }
    static constexpr bool IsItem(int id) { return id < ITEM_END; }
    static constexpr bool IsCatDecoration(int id) { return id >= CAT_DECORATION_FIRST && id <= CAT_DECORATION_LAST; }
    static constexpr int PropertyId(int kind, int level) { return PROPERTY_BASE + 100 * kind + level; }
    static constexpr int PropertyId(PropertyKind kind, int level) { return PropertyId(static_cast<int>(kind), level); }
    // The Fg_friends row of an NPC level; the merchant's rows are NPC id x 100 + level.
    static constexpr int FriendRowId(int npc, int level) {
        return npc * (npc == MERCHANT_NPC ? 100 : 10) + level;
    }
    // The kind of a tank decoration id: treasures from 17001 are counted items;
    // below that the hundreds digit tells the kind; ids above 75000 are ignored.
    static constexpr TankDecorationKind TankDecorationKindOf(int id) {
        using enum TankDecorationKind;
        if (id < TANK_DECORATION_FIRST || id > TANK_DECORATION_IGNORED_ABOVE) return None;
        if (id >= TREASURE_DECORATION_FIRST) return CountedItem;
        switch ((id / 100) % 10) {
            case 2: return Wall;
            case 3: return Light;
            case 4: return Frame;
            case 5: return CountedItem;
            case 8: return Sand;
            default: return None;
        }
    }

    Consts(const Consts&) = delete;
    Consts& operator=(const Consts&) = delete;

private:
    Consts() = default;
    static engine::OrderedMap<LanguageType, std::string> MakeLanguageCodes();
};

}  // namespace game
