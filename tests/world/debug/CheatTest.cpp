/*
 * Presses the buttons and flips the toggles of the cheat panel and checks the effect on the
 * backpack, the catalogue, the maps and the tuning constants. The panel connects its handlers when
 * shown and drops them when hidden, so the fixture wires all widgets first and activates it last.
 * The switches are static and the constants are global, so both outlive a panel and are shared by
 * the whole process.
 */
#include "world/debug/Cheat.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/config/Consts.h"
#include "tests/world/camp/CampTestKit.h"

namespace game {
namespace {

using testing::CampTest;

class CheatTest : public CampTest {
protected:
    void SetUp() override {
        CampTest::SetUp();
        panel = Make("Cheat");
        // Kept hidden while the widget fields are filled in, because showing the panel reads the
        // toggles and connects the buttons.
        panel->SetActive(false);
        cheat = panel->AddComponent<Cheat>();
        cheat->addMoney = Add<engine::Button>("addMoney", panel);
        cheat->unlockCatalog = Add<engine::Button>("unlockCatalog", panel);
        cheat->addItem = Add<engine::Button>("addItem", panel);
        cheat->addDecor = Add<engine::Button>("addDecor", panel);
        cheat->addFish = Add<engine::Button>("addFish", panel);
        cheat->unlockNpc = Add<engine::Button>("unlockNpc", panel);
        cheat->close = Add<engine::Button>("close", panel);
        cheat->npcRefresh = Add<engine::Toggle>("npcRefresh", panel);
        cheat->npcFastUprade = Add<engine::Toggle>("npcFastUprade", panel);
        cheat->npcFastCommit = Add<engine::Toggle>("npcFastCommit", panel);
        cheat->minigameFast = Add<engine::Toggle>("minigameFast", panel);
        panel->SetActive(true);
    }
    engine::GameObject* panel = nullptr;
    Cheat* cheat = nullptr;
};

TEST_F(CheatTest, TogglesShowTheSwitchesWhenShownAndHandlersGoWhenHidden) {
    // The switch is changed behind the panel's back, so the toggle can only pick it up by being
    // refreshed on the next show.
    Cheat::fastCommit = true;
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_TRUE(cheat->npcFastCommit->isOn());
    EXPECT_FALSE(cheat->npcRefresh->isOn());

    cheat->addMoney->Press();
    EXPECT_EQ(backPack().goldCoin(), 1000000);
    panel->SetActive(false);
    // The widget itself can still be pressed, but hiding has disconnected the handler, so the gold
    // stays at one press's worth.
    cheat->addMoney->Press();
    EXPECT_EQ(backPack().goldCoin(), 1000000);

    panel->SetActive(true);
    // The close button working here also shows that the handlers come back after a hide and a
    // show.
    cheat->close->Press();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(CheatTest, FullCatalogueReplacesEveryEntryAndSkipsTrash) {
    auto stale = Entry(0, 3);
    player().collection.set(1001, stale);
    cheat->unlockCatalog->Press();
    // The second press finds a full catalogue and still announces itself: two presses give two
    // events, one for the whole batch and not one for each fish.
    cheat->unlockCatalog->Press();
    EXPECT_EQ(CountOf(EventType::OnUnlockFish), 2u);
    EXPECT_FALSE(player().collection.contains(19901));
    auto entry = *player().collection.find(1001);
    ASSERT_TRUE(entry);
    // Compares the pointers, not the contents: the entry is a new object, so code still holding
    // the old one does not see the change.
    EXPECT_NE(entry, stale);
    EXPECT_TRUE(entry->glitterUnlocked);
    EXPECT_FLOAT_EQ(entry->maxWeight, 2.0f);
    EXPECT_EQ(entry->gotNum, 30);
    EXPECT_EQ(entry->goalsCompleted.size(), 3u);
    EXPECT_TRUE(entry->newBadge);
    EXPECT_TRUE(player().collection.contains(18001));
    EXPECT_TRUE(player().collection.contains(13001));
}

TEST_F(CheatTest, ItemsAreGrantedOnceUnlessStackable) {
    // One piece is held beforehand and must remain one after two presses, while 6002 is granted by
    // the first press and skipped by the second.
    backPack().propHold.set(6001, 1);
    cheat->addItem->Press();
    cheat->addItem->Press();
    EXPECT_EQ(*backPack().propHold.find(6001), 1);
    EXPECT_EQ(*backPack().propHold.find(6002), 1);
    EXPECT_EQ(*backPack().propHold.find(6005), 1998);  // stackable: 999 a press
    EXPECT_FALSE(backPack().propHold.contains(6009));   // never enters the backpack
}

TEST_F(CheatTest, FishGoIntoEvenAFullBasket) {
    // The replaced table has three rows, so the press must add three fish in row order.
    SetTable("Fg_fish", R"([
        {"id": 10001, "rare": 1, "weight": [1.0, 4.0], "price": 10, "spot": 2001},
        {"id": 11001, "rare": 1, "weight": [1.0, 4.0], "price": 10, "spot": 2001},
        {"id": 13005, "rare": 6, "weight": [5.0, 9.0], "price": 500, "spot": 2001}
    ])");
    // With no room at all, an entry that respected the capacity would be refused.
    player().basketCapacity = 0;
    const size_t before = backPack().fishBasket.size();
    cheat->addFish->Press();
    ASSERT_EQ(backPack().fishBasket.size(), before + 3);
    auto& b = backPack().fishBasket;
    EXPECT_EQ(b[before]->fishCfgId, 10001);
    EXPECT_EQ(b[before]->fishVersion, FishVersion::Normal);
    EXPECT_EQ(b[before + 1]->fishVersion, FishVersion::Glitter);
    EXPECT_FLOAT_EQ(b[before + 1]->weight, 4.0f);
    EXPECT_EQ(b[before + 2]->fishCfgId, 13005);
    // The three fish are announced by a single count event.
    EXPECT_EQ(CountOf(EventType::OnFishCountChange), 1u);
}

TEST_F(CheatTest, DecorationsSkipWhatIsHeld) {
    // The held piece stays at 1 and is not topped up, while decorations not yet held arrive in
    // their own quantities, such as 5 of 7560 and 2 of 17001.
    backPack().tankDecHold->itemHold.set(7501, 1);
    cheat->addDecor->Press();
    auto& hold = *backPack().tankDecHold;
    EXPECT_EQ(*hold.itemHold.find(7501), 1);
    EXPECT_EQ(*hold.itemHold.find(7560), 5);
    EXPECT_EQ(*hold.itemHold.find(17001), 2);
    // Each kind of decoration has to land in its own hold: wall, light, frame and sand are kept
    // apart from the items.
    EXPECT_TRUE(hold.wallHold.contains(7209));
    EXPECT_TRUE(hold.lightHold.contains(7311));
    EXPECT_TRUE(hold.frameHold.contains(7405));
    EXPECT_TRUE(hold.sandHold.contains(7808));
}

TEST_F(CheatTest, SecondNpcIsUnlockedOnEveryMapWithOne) {
    cheat->unlockNpc->Press();
    EXPECT_TRUE(maps().curMapInfo()->unlockNpc.contains(803));
    EXPECT_EQ(CountOf(EventType::OnNpcUnlock), 1u);
}

TEST_F(CheatTest, NpcSwitchShortensVisitsAndOffRestoresTheOffValues) {
    auto& npcs = maps().curMapInfo()->unlockNpc;
    // The reference is to the object behind the shared pointer, so it stays valid when another
    // entry is added to the map below.
    NpcInfo& away = **npcs.find(802);
    away.remainRefreshTime = 700000;
    auto visiting = std::make_shared<NpcInfo>(8031);
    // A refresh time of 0 with leave time remaining stands for a visitor already present. The
    // switch must leave that 0 alone and shorten the stay from 900000 to 5000; for the absent one
    // it cuts the wait from 700000 to 3000.
    visiting->remainRefreshTime = 0;
    visiting->remainLeaveTime = 900000;
    npcs.set(803, visiting);

    cheat->npcRefresh->SetIsOn(true);
    EXPECT_TRUE(Cheat::fastRefresh);
    EXPECT_EQ(away.remainRefreshTime, 3000);
    EXPECT_EQ(visiting->remainRefreshTime, 0);
    EXPECT_EQ(visiting->remainLeaveTime, 5000);
    // Minimum and maximum become equal, so the next arrival time no longer varies.
    EXPECT_EQ(Consts::NPC_ARRIVAL_MIN_TIME, 5);
    EXPECT_EQ(Consts::NPC_ARRIVAL_MAX_TIME, 5);
    EXPECT_EQ(Consts::NPC_LEAVE_TIME, 30);
    EXPECT_EQ(Consts::NPC_LEAVE_MIN_TIME, 5);

    // Switching off is checked on the constants, which govern later visits.
    cheat->npcRefresh->SetIsOn(false);
    EXPECT_EQ(Consts::NPC_ARRIVAL_MIN_TIME, 600);
    EXPECT_EQ(Consts::NPC_ARRIVAL_MAX_TIME, 900);
    EXPECT_EQ(Consts::NPC_LEAVE_TIME, 1200);
    EXPECT_EQ(Consts::NPC_LEAVE_MIN_TIME, 300);
}

TEST_F(CheatTest, MiniGameAndFavourSwitchesRewriteTheirConstants) {
    cheat->minigameFast->SetIsOn(true);
    cheat->npcFastUprade->SetIsOn(true);
    // This switch is checked through its static flag, whereas the other two are also seen in the
    // constants they rewrite.
    cheat->npcFastCommit->SetIsOn(true);
    EXPECT_TRUE(Cheat::fastMinigame);
    EXPECT_TRUE(Cheat::fastCommit);
    // With both bounds at 0, whatever cooldown is drawn between them is 0.
    EXPECT_EQ(Consts::MINIGAME_MIN_COOLDOWN, 0);
    EXPECT_EQ(Consts::MINIGAME_MAX_COOLDOWN, 0);
    EXPECT_EQ(Consts::DIALOG_ADD_FAVORABLE, 4);
    cheat->minigameFast->SetIsOn(false);
    cheat->npcFastUprade->SetIsOn(false);
    EXPECT_EQ(Consts::MINIGAME_MIN_COOLDOWN, 600);
    EXPECT_EQ(Consts::MINIGAME_MAX_COOLDOWN, 1200);
    EXPECT_EQ(Consts::DIALOG_ADD_FAVORABLE, 1);
}

}  // namespace
}  // namespace game
