// The ad offers in the booted game, each opened by its real opener and answered with
// pointer clicks; the desktop ad plug-in grants every ad at once.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/text/TextLayout.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/core/DateManager.h"
#include "screens/dialogs/AdOffers.h"
#include "screens/widgets/ScreenTexts.h"
#include "tests/screens/pages/ShopKit.h"
#include "world/camp/HUD.h"
#include "world/fishing/CatAnimatorCtrl.h"

namespace {

using engine::Transform;

// Plays ad offers from opening to result: the tests prepare the state, wait for the offer's popup,
// click a button in it and read the outcome from the model, the screen or the game's events.
// WithOffers puts the shared helpers on top of either the main-scene or the shop fixture. EditSave
// shapes the save the game boots from, so it must be set before the start; AdOffers turns the
// automatic start off and its tests call StartGame themselves. Times that hold an offer back are
// reset later, on the running model.
game::HUD* Hud() { return engine::GameObject::FindObjectOfType<game::HUD>(); }
// False for a null component, and also when only a parent is switched off.
bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// What the offers' tests share, over the booted game's fixture `Base`.
template <class Base>
class WithOffers : public Base {
protected:
    // The offer's message label, once the offer is open.
    engine::Text* Content(const std::string& address) {
        // A closed offer has no confirm button, so this check also covers the OpenPage result
        // dereferenced on the next line.
        if (!this->PageButton(address, "confirm")) return nullptr;
        Transform* label = Base::FindDeep(Base::OpenPage(address)->transform(), "content");
        return label ? label->gameObject()->template GetComponent<engine::Text>() : nullptr;
    }
    // The label shows its whole text: the message of `key` with the count.
    void ExpectMessage(const std::string& address, const std::string& key, const std::string& suffix) {
        // Compares the translated text, then the number of characters shown with its length in
        // code points, so a label that has the right text but cuts it off still fails.
        engine::Text* content = Content(address);
        ASSERT_NE(content, nullptr) << this->LogTail();
        this->RunSeconds(0.1);
        EXPECT_EQ(content->GetText(), game::ScreenTexts::Translate(key) + suffix);
        EXPECT_EQ(content->visibleCharacterCount(), engine::TextLayout::CodepointLength(content->GetText()));
    }
    // The clock's offers wait while a first-catch card is queued: the cards stay off.
    static void NoCatchCards(game::Model& m) { m.settingModel.otherSetting->closeTips = true; }
    // A bait that was never held has no entry and counts as 0, so before-and-after differences
    // also work for a first gain.
    int Bait(int id) const {
        const int* held = Base::model().backPackModel.baitHold.find(id);
        return held ? *held : 0;
    }
};

class AdOffers : public WithOffers<MainSceneTest> {
protected:
    // Leaves time to set EditSave, in a test or in a derived fixture's constructor, before
    // StartGame.
    AdOffers() { autoStart = false; }
};

TEST_F(AdOffers, AddChumFromTheHudGivesOneChargeAndTheButtonGoesAtFive) {
    // One below the limit: the single ad watched here takes the count from 4 to 5, which both
    // grants a charge and hides the button.
    EditSave = [](game::Model& m) { m.playerModel.adAddBaitCount = 4; };
    StartGame();
    game::HUD* hud = Hud();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(Shown(hud->btnAddBat.get())) << "shown while fewer than five were watched";
    const int charges = model().playerModel.curRemainSprinkleBateNum;

    Click(*hud->btnAddBat);
    const std::string& address = paths().PageConfirmAdAddBait;
    ExpectMessage(address, "L_991201", " (4/5)");
    Screenshot("ad_offer_add_chum");
    ASSERT_TRUE(ClickInPage(address, "confirm"));
    RunSeconds(0.2);
    EXPECT_EQ(OpenPage(address), nullptr);
    EXPECT_EQ(model().playerModel.curRemainSprinkleBateNum, charges + 1);
    EXPECT_EQ(model().playerModel.adAddBaitCount, 5);
    // Both times are cut to whole seconds, because the clock has run on since the grant.
    EXPECT_EQ(model().playerModel.lastAdAddBaitTime / 1000, game::Main::dateMgr()->SafeNow() / 1000);
    EXPECT_FALSE(Shown(hud->btnAddBat.get())) << "hidden at five";

    // Opened anyway at five, the offer plays nothing.
    game::Main::popMgr()->OpenPopup(address, game::ObjArray{address});
    ExpectMessage(address, "L_991201", " (5/5)");
    // Confirm still closes the offer at the limit, but charges and count must stay as they were.
    ASSERT_TRUE(ClickInPage(address, "confirm"));
    RunSeconds(0.2);
    EXPECT_EQ(model().playerModel.curRemainSprinkleBateNum, charges + 1);
    EXPECT_EQ(model().playerModel.adAddBaitCount, 5);
    EXPECT_EQ(OpenPage(address), nullptr);
}

TEST_F(AdOffers, TheThirdCampEntryOffersABaitSupplyWithOnlyAConfirmButton) {
    StartGame();
    game::HUD* hud = Hud();
    ASSERT_NE(hud, nullptr);
    const std::string& address = paths().PageConfirmAdRVSupply;
    std::map<int, int> before;
    // Which supply bait is handed out is not known beforehand, so the holdings of all candidates
    // are noted.
    for (int id : game::Consts::RV_SUPPLY_RND_BAITS) before[id] = Bait(id);
    for (int entry = 1; entry <= 3; ++entry) {
        SCOPED_TRACE(entry);
        Click(*hud->btnCampsite);
        ASSERT_TRUE(RunUntil([&] { return Shown(hud->btnCloseCampsite.get()); }, 5.0));
        // Time for an offer to turn up, so that its absence on the first two entries means
        // something.
        RunSeconds(0.5);
        EXPECT_EQ(OpenPage(address) != nullptr, entry == 3);
        // The third entry stays in the camp with the offer open; leaving is only needed between
        // entries.
        if (entry == 3) break;
        Click(*hud->btnCloseCampsite);
        ASSERT_TRUE(RunUntil([&] { return Shown(hud->btnCampsite.get()); }, 5.0));
    }
    engine::Button* confirm = PageButton(address, "confirm");
    ASSERT_NE(confirm, nullptr);
    // With cancel hidden, the remaining button sits in the middle.
    EXPECT_EQ(static_cast<engine::RectTransform*>(confirm->transform())->anchoredPosition().x, 0.f);
    Transform* cancel = FindDeep(OpenPage(address)->transform(), "cancel");
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(cancel->gameObject()->activeSelf()) << "outside the CN build the supply can only be taken";

    Click(*confirm);
    RunSeconds(0.2);
    EXPECT_EQ(OpenPage(address), nullptr);
    int gained = 0, kinds = 0;
    for (int id : game::Consts::RV_SUPPLY_RND_BAITS) {
        // The two sums together pin the gift down: 3 + 2 of two baits would also gain 5 but count
        // 2 kinds, while five of one bait gives 5 and 1.
        gained += Bait(id) - before[id];
        kinds += Bait(id) != before[id];
    }
    EXPECT_EQ(gained, 5);
    EXPECT_EQ(kinds, 1) << "five of one supply bait";
}

// Two visitors at the spot when the game clock offers new ones.
class NpcOffer : public AdOffers {
protected:
    NpcOffer() {
        EditSave = [](game::Model& m) {
            NoCatchCards(m);
            auto map = m.mapModel.curMapInfo();
            // Run before the loop, which edits the visitors that unlockNpc holds by then.
            map->CheckNpcUnlock(true);
            for (auto& [id, npc] : map->unlockNpc) {
                // No wait before arriving and a long stay, so the visitors are there when the
                // offer comes and do not leave by themselves meanwhile.
                npc->remainRefreshTime = 0;
                npc->remainLeaveTime = 600000;
                npc->canDialog = false;
            }
        };
    }
};

TEST_F(NpcOffer, NewVisitorsSendTheOnesThereAwayAndBringThemBack) {
    StartGame();
    const auto map = model().mapModel.curMapInfo();
    // With fewer than two, "each left once" and the staggered return would hardly be tested.
    ASSERT_GE(map->unlockNpc.size(), 2u);
    for (auto& [id, npc] : map->unlockNpc) ASSERT_TRUE(RunUntil([&] { return npc->isShowing; }, 5.0)) << id;

    // The clock offers new visitors once the interval since the last offer has passed.
    model().playerModel.lastNpcAdRefreshTime = 0;
    const std::string& address = paths().PageConfirmAdNpcRefresh;
    ASSERT_TRUE(RunUntil([&] { return OpenPage(address) != nullptr; }, 40.0)) << LogTail();
    std::vector<game::NpcInfoPtr> left;
    int spotChanges = 0;
    engine::GameObject* listener = engine::GameObject::Create("listener");
    // Listening starts with the offer already open, so earlier departures are not counted.
    game::Main::evtMgr()->On(
        game::EventType::OnNpcLeave,
        [&](game::ObjArray* d) { left.push_back(*game::ArgPtr<game::NpcInfoPtr>(d, 0)); }, listener);
    game::Main::evtMgr()->On(game::EventType::OnSpotChange, [&](game::ObjArray*) { ++spotChanges; }, listener);

    ASSERT_TRUE(ClickInPage(address, "confirm"));
    // The handlers hold references to locals of this test and should count only what the confirm
    // caused, so they are removed before the visitors return.
    game::Main::evtMgr()->Off(game::EventType::OnNpcLeave, listener);
    game::Main::evtMgr()->Off(game::EventType::OnSpotChange, listener);
    // The list alone could hide a repeat: with two visitors, the same one leaving twice gives 2
    // events but only 1 distinct pointer.
    std::set<game::NpcInfo*> gone;
    for (const auto& npc : left) gone.insert(npc.get());
    EXPECT_EQ(left.size(), map->unlockNpc.size());
    EXPECT_EQ(gone.size(), map->unlockNpc.size()) << "each visitor left once";
    // One change for the whole group, not one per visitor.
    EXPECT_EQ(spotChanges, 1);
    for (auto& [id, npc] : map->unlockNpc) EXPECT_FALSE(npc->isShowing) << id;
    EXPECT_EQ(model().playerModel.lastNpcAdRefreshTime / 1000, game::Main::dateMgr()->SafeNow() / 1000);
    // The first comes back after 1 s; one on show slows the next one's arrival down.
    std::map<int, int> arrivals;
    // Taken while everybody is away. Each number must then be exactly one higher; a visitor who
    // arrived twice would keep the condition false until the time runs out.
    for (auto& [id, npc] : map->unlockNpc) arrivals[id] = npc->arrivalNum;
    EXPECT_TRUE(RunUntil(
        [&] {
            for (auto& [id, npc] : map->unlockNpc)
                if (!npc->isShowing || npc->arrivalNum != arrivals[id] + 1) return false;
            return true;
        },
        15.0))
        << "each came back once";
}

TEST_F(AdOffers, TheMiniGameOfferOpensTheMiniGame) {
    EditSave = &NoCatchCards;
    StartGame();
    // An old time makes the offer due at once; it opens when the clock next looks.
    model().playerModel.lastMiniGameAdRefreshTime = 0;
    const std::string& address = paths().PageConfirmAdMiniGame;
    ASSERT_TRUE(RunUntil([&] { return OpenPage(address) != nullptr; }, 40.0)) << LogTail();
    ASSERT_TRUE(ClickInPage(address, "confirm"));
    const auto map = model().mapModel.curMapInfo();
    EXPECT_TRUE(map->minigameShow);
    EXPECT_EQ(map->minigameCooldown, 0);
    EXPECT_EQ(map->minigameRemainTime, 600);

    // The cat's next cast shows the aid mark; clicking it starts the mini-game.
    game::CatAnimatorCtrl* cat = game::CatAnimatorCtrl::Instance;
    ASSERT_NE(cat, nullptr);
    ASSERT_TRUE(RunUntil([&] { return cat->exclamation && cat->exclamation->activeInHierarchy(); }, 60.0)) << LogTail();
    // The mark hangs in the world, not in the UI, so its position is projected to the screen point
    // to click.
    const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(cat->exclamation->transform()->position());
    Click(engine::Vector2{at.x, at.y});
    EXPECT_TRUE(RunUntil([&] { return OpenPage(paths().MiniGameZone) != nullptr; }, 5.0)) << LogTail();
}

// Everything of the hour's stock sold.
class ShopOffer : public WithOffers<ShopPageTest> {
protected:
    ShopOffer() {
        EditSave = [](game::Model& m) {
            // An entry of 0 makes a row sold out; once the map is empty, the rows show their full
            // stock again.
            for (const auto& row : game::Main::config()->Fg_commodity()->list())
                if (row->stock > 0) m.backPackModel.propShopStock.set(row->id, 0);
            // Dates the zeros to the current hour, so that they are not taken for an earlier
            // hour's stock.
            m.backPackModel.lastShopRefreshTime = kFirstHour;
        };
    }
};

TEST_F(ShopOffer, ASoldOutShopOffersOneRestockADay) {
    game::PageShop* page = Open();
    ASSERT_NE(page, nullptr);
    const std::string& address = paths().PageConfirmAdShopRefresh;
    EXPECT_EQ(OpenPage(address), nullptr) << "the items tab does not look at the decorations";
    Click(*page->btnDec);
    ASSERT_TRUE(RunUntil([&] { return OpenPage(address) != nullptr; }, 2.0)) << "the hour's decorations are sold out";
    ExpectMessage(address, "L_991202", " (0/1)");

    ASSERT_TRUE(ClickInPage(address, "confirm"));
    RunSeconds(0.2);
    EXPECT_EQ(OpenPage(address), nullptr);
    const game::BackPackModel& backPack = model().backPackModel;
    EXPECT_EQ(backPack.adShopRefreshCount, 1);
    EXPECT_TRUE(backPack.propShopStock.empty()) << "the bought counts are cleared";
    EXPECT_EQ(backPack.lastShopRefreshTime, kFirstHour) << "the current hour's stock";
    EXPECT_EQ(backPack.lastAdShopRefreshTime / 1000, game::Main::dateMgr()->SafeNow() / 1000);
    const auto drawn = backPack.GetCurrentRandomDecor();
    // An empty draw would let the loop below pass without checking a row.
    ASSERT_FALSE(drawn.empty());
    for (const auto& row : drawn) {
        Transform* shown = RowOf(page->tankDecContent.get(), row->id);
        ASSERT_NE(shown, nullptr) << row->id;
        EXPECT_EQ(TextOf(shown, "count"), std::to_string(row->stock)) << "the open shop shows the new stock";
    }

    // Sold out again the same day: no second offer.
    for (const auto& row : game::Main::config()->Fg_commodity()->list())
        if (row->stock > 0) model().backPackModel.propShopStock.set(row->id, 0);
    // The offer comes on switching to the decorations, so the test leaves the tab and returns. The
    // stock is at zero again, which leaves the day's used-up restock as the reason for no offer.
    Click(*page->btnItem);
    Click(*page->btnDec);
    RunSeconds(1.0);
    EXPECT_EQ(OpenPage(address), nullptr);
}

}  // namespace
