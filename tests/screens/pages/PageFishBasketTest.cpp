// The basket page in the running main scene, opened by the HUD's basket button and
// worked by pointer clicks.
#include <numeric>

#include "framework/config/Consts.h"
#include "screens/pages/AutoSellingSetting.h"
#include "screens/widgets/UiKit.h"
#include "tests/app/PictureChecks.h"
#include "tests/screens/pages/BasketKit.h"

namespace {
using game::FishInfoPtr;
using game::PageFishBasket;

// Exercises the basket page against the live model: sorting, selecting, locking, selling, storing
// and the auto-sell permit. The fixtures fill the save through EditSave; a test then sets the sort
// order if it needs one, calls StartGame, opens the page by the HUD and acts on it by clicks. Page
// and model share the same fish objects, so a selection is compared by pointer and must stay on
// its fish when rows move. References to the basket follow the running game, which is why sizes
// and log positions are copied before the step they are compared with.
constexpr int kTreasure = 17001, kTaskItem = 18001;

// A full basket: a treasure, a task item, a locked fish and ordinary fish for the rest.
class FullBasket : public BasketTest {
protected:
    // The first three entries are the ones a sale must leave behind, caught 1, 2 and 3 minutes ago
    // so that Caught can tell them apart.
    FullBasket() {
        EditSave = [this](game::Model& m) {
            auto& basket = m.backPackModel.fishBasket;
            basket = {Entry(kTreasure, 0.3f, 1), Entry(kTaskItem, 0.2f, 2), Entry(10006, 0.9f, 3, true)};
            const int ordinary[] = {10001, 10002, 10003, 10004, 10005};
            // Fills up to the capacity in the save, whatever its value. Ids repeat every five fish
            // while weight and time keep rising: i = 0 is 10001 at 0.12 caught 10 minutes ago, and
            // i = 5 is 10001 again at 0.27 caught 15 minutes ago.
            for (int i = 0; static_cast<int>(basket.size()) < m.playerModel.basketCapacity; ++i)
                basket.push_back(Entry(ordinary[i % 5], 0.12f + 0.03f * static_cast<float>(i), 10 + i));
        };
    }
};

TEST_F(FullBasket, OpensInTheKeptOrderSelectAllAndSellPayOnceAndTheRestingCatCastsAgain) {
    // The order is a static that outlives the page, so it can be set before the page exists.
    // TearDown puts CatchOrder back for the next test.
    PageFishBasket::curSelectedOrder = PageFishBasket::Price;
    StartGame();
    // Waits for the log line saying that the basket is full, so the cat has stopped fishing before
    // the page is opened.
    ASSERT_TRUE(RunUntil([this] { return Logged("鱼篓装满了"); }, 20.0)) << LogTail();

    PageFishBasket* page = OpenBasketByHud();
    ASSERT_NE(page, nullptr) << LogTail();
    const auto& basket = model().backPackModel.fishBasket;
    EXPECT_EQ(page->curSelectBtn.get(), page->btnPrice.get());
    // The list equals the model's basket in order as well as in content, so choosing a sort order
    // rearranges the basket itself.
    EXPECT_EQ(page->listed, basket);
    EXPECT_TRUE(std::is_sorted(basket.begin(), basket.end(),
                               [](const FishInfoPtr& a, const FishInfoPtr& b) { return a->price() > b->price(); }));
    EXPECT_FALSE(page->autoSellingOn->gameObject()->activeSelf()) << "no auto-sell permit held";
    EXPECT_FALSE(page->autoSellingOff->gameObject()->activeSelf());
    EXPECT_FALSE(page->btnSell->interactable());

    // Ids from 17000 up, here the treasure and the task item, and locked fish add nothing to the
    // sum.
    int expected = 0;
    for (const FishInfoPtr& f : basket)
        if (f->fishCfgId < 17000 && !f->isLocked) expected += f->price();
    // Registered before the sale, since the listener collects only the payments made from now on.
    RecordPayments();
    Click(*page->btnAllSelect);
    EXPECT_EQ(page->priceSumText->GetText(), std::to_string(expected));
    EXPECT_TRUE(page->btnSell->interactable());
    EXPECT_EQ(MarkedRows(*page).count(Caught(1).get()), 0u) << "the treasure is kept back by the auto-sell filter";

    const engine::Capture shot = Screenshot("basket_page_selected");
    // The page covers the scene: its wooden frame and paper list, and rows of many colours.
    const shots::Rect list{150, 170, 1130, 600};
    double share = 0;
    const shots::Rgb paper = shots::Dominant(shot, list, &share);
    EXPECT_GT(paper.r, 180) << shots::ToString(paper);
    // More than three tenths of the list area must have the dominant paper colour, so a few light
    // spots are not enough.
    EXPECT_GT(share, 0.3);
    EXPECT_GT(shots::Colours(shot), 40);

    // Remembers where the log ends, so the search further down cannot match a cast from before the
    // sale.
    const size_t logBefore = log.size();
    Click(*page->btnSell);
    EXPECT_EQ(payments, std::vector<int>{expected}) << "one AddCoin of the total";
    // The save grants no gold, so the balance after the sale equals the total.
    EXPECT_EQ(model().backPackModel.goldCoin(), expected);
    EXPECT_EQ(Hud().moneyText->GetText(), std::to_string(expected));
    ASSERT_EQ(basket.size(), 3u);
    // Compared by pointer: the treasure, the task item and the locked fish must be the same
    // objects, not just three entries.
    EXPECT_EQ(Ids(basket), (std::set<game::FishInfo*>{Caught(1).get(), Caught(2).get(), Caught(3).get()}));
    RunSeconds(0.5);
    EXPECT_EQ(page->listed.size(), 3u) << "the list follows the basket";
    // The sale has made room, and the cat has to resume by itself; the page is still open at this
    // point.
    EXPECT_TRUE(RunUntil([&] { return log.find("小猫抛出了钓竿！", logBefore) != std::string::npos; }, 30.0))
        << "the cat casts again";
}

// Lock, select-all and storing on a basket of two locked fish, two open ones and a treasure.
class MixedBasket : public BasketTest {
protected:
    // Two locked and two open fish make the counts equal on purpose, so that comparing sizes and
    // comparing sets give different results.
    MixedBasket() {
        EditSave = [this](game::Model& m) {
            m.backPackModel.fishBasket = {Entry(10001, 0.2f, 50, true), Entry(10002, 0.2f, 40, true),
                                          Entry(10003, 0.3f, 30), Entry(10004, 0.3f, 20), Entry(kTreasure, 0.3f, 10)};
        };
    }
};

// The sort tabs' labels lie whole inside their buttons, clear of the rims, in the game's font.
TEST_F(FullBasket, TheSortTabsLabelsFitInsideTheirButtons) {
    StartGame();
    PageFishBasket* page = OpenBasketByHud();
    ASSERT_NE(page, nullptr) << LogTail();
    for (engine::Button* tab : {page->btnOrder.get(), page->btnRare.get(), page->btnPrice.get(), page->btnWeight.get()}) {
        engine::Text* label = game::UiKit::ButtonLabel(tab);
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->GetText());
        const float width = static_cast<engine::RectTransform*>(tab->transform())->rect().width;
        const engine::TextLayoutResult& laid = label->Layout();
        // Fewer visible characters than characters in all would mean that the layout had cut the
        // label short.
        EXPECT_EQ(laid.visibleCharacterCount, laid.characterCount) << "the whole label is drawn";
        // The padding is taken off twice, once for each side, so the text may fill only the space
        // between the rims.
        EXPECT_LE(laid.width, width - 2 * game::UiKit::kButtonLabelPadding);
    }
}

TEST_F(MixedBasket, SelectAllComparesSetsLockFollowsTheTableAndStoringMovesOnlyTheTreasure) {
    StartGame();
    PageFishBasket* page = OpenBasketByHud();
    ASSERT_NE(page, nullptr) << LogTail();
    const FishInfoPtr locked1 = Caught(50), locked2 = Caught(40), open1 = Caught(30), open2 = Caught(20),
                      treasure = Caught(10);

    // Two locked fish selected and exactly two sellable ones: select-all selects those two.
    ClickRow(*page, locked1);
    ClickRow(*page, locked2);
    // Locked fish can be selected, for instance to unlock them, but they add nothing to the price
    // and leave the sell button off.
    EXPECT_EQ(page->priceSumText->GetText(), "0");
    EXPECT_FALSE(page->btnSell->interactable());
    Click(*page->btnAllSelect);
    // Two fish were selected and two are sellable. A check of the counts alone would take
    // everything as chosen and clear the selection; comparing the sets replaces the locked pair
    // with the open one.
    EXPECT_EQ(MarkedRows(*page), Ids({open1, open2}));
    Click(*page->btnAllSelect);
    EXPECT_TRUE(MarkedRows(*page).empty()) << "all sellable were chosen: the second press clears";

    ClickRow(*page, locked1);
    ClickRow(*page, locked2);
    ClickRow(*page, open1);
    // The selection stays the same through the three presses. A mix of locked and open fish is
    // locked as a whole, and only a fully locked selection is unlocked.
    const struct {
        const char* step;
        bool locked;
    } presses[] = {{"2 locked + 1 open lock all", true}, {"all locked unlock all", false}, {"and lock again", true}};
    for (const auto& press : presses) {
        Click(*page->m_btnLock);
        for (const FishInfoPtr& f : {locked1, locked2, open1}) {
            EXPECT_EQ(f->isLocked, press.locked) << press.step << " " << f->fishCfgId;
            EXPECT_EQ(Shown(RowOf(*page, f), "Unlock"), press.locked) << press.step;
        }
        // The second open fish is not selected, so the lock button must leave it alone.
        EXPECT_FALSE(open2->isLocked) << press.step;
        // Selling follows the lock: with all three locked nothing in the selection can be sold,
        // and after unlocking the button is back.
        EXPECT_EQ(page->btnSell->interactable(), !press.locked) << press.step;
    }

    EXPECT_FALSE(page->btnPutToInventory->interactable());
    // Adding the treasure is enough to enable storing, although three ordinary fish are selected
    // with it.
    ClickRow(*page, treasure);
    ASSERT_TRUE(page->btnPutToInventory->interactable());
    const auto& hold = model().backPackModel.tankDecHold->itemHold;
    // The hold may have no entry for this treasure yet, so a missing key is read as 0 both here
    // and after the click.
    const int before = hold.contains(kTreasure) ? hold.at(kTreasure) : 0;
    Click(*page->btnPutToInventory);
    EXPECT_FALSE(InBasket(treasure));
    EXPECT_EQ(hold.contains(kTreasure) ? hold.at(kTreasure) : 0, before + 1);
    RunSeconds(0.5);
    // Storing removes only the stored treasure from the selection; the rows below it move, but the
    // marks must stay with their fish.
    EXPECT_EQ(MarkedRows(*page), Ids({locked1, locked2, open1})) << "the other fish stay selected";
    EXPECT_EQ(model().backPackModel.fishBasket.size(), 4u);
}

// The world keeps fishing and auto-selling behind the page.
class FishingBehindThePage : public BasketTest {
protected:
    FishingBehindThePage() {
        EditSave = [this](game::Model& m) {
            auto& b = m.backPackModel;
            // Lighter than any catch: a catch sorts above all of them by weight.
            b.fishBasket = {Entry(10001, 0.01f, 60), Entry(10002, 0.01f, 50), Entry(10003, 0.01f, 40),
                            Entry(10006, 0.01f, 30), Entry(10004, 0.01f, 20)};
            b.propHold[game::Consts::ITEM_AUTO_SELL] = 1;
            auto& rules = *b.autoSellingSetting;
            // Auto-sell starts switched off, so the basket can grow to six before the popup turns
            // it on.
            rules.isOn = false;
            rules.applyingToSelectAll = false;
            rules.retainedRarities.add(2);  // keeps 10006
            // A short remaining time lets the sale come well within the 10 seconds waited for
            // below.
            rules.SetRemainSeconds(3);
        };
    }
};

TEST_F(FishingBehindThePage, ACatchAndAnAutoSellLeaveTheSelectionOnTheSameFish) {
    PageFishBasket::curSelectedOrder = PageFishBasket::Weight;
    StartGame();
    PageFishBasket* page = OpenBasketByHud();
    ASSERT_NE(page, nullptr) << LogTail();
    // One fish of the retained rarity and one without it: both are selected, but auto-sell may
    // take only the second.
    const FishInfoPtr kept = Caught(30), sold = Caught(50);
    ClickRow(*page, kept);
    ClickRow(*page, sold);
    ASSERT_EQ(MarkedRows(*page), Ids({kept, sold}));

    auto& basket = model().backPackModel.fishBasket;
    // Five entries from the save plus one catch make six. The wait is long because the time until
    // a bite is not fixed by the test.
    ASSERT_TRUE(RunUntil([&] { return basket.size() == 6; }, 120.0)) << "no catch came: " << LogTail();
    RunSeconds(0.5);
    EXPECT_EQ(page->listed.front()->weight > 0.01f, true) << "the catch sorts to the top";
    // The new catch pushes the old rows down, so a selection kept by row index would now mark
    // other fish.
    EXPECT_EQ(MarkedRows(*page), Ids({kept, sold})) << "the marks stay on the same fish";

    // Auto-sell switched on in its popup sells everything but the kept rarity.
    Click(*page->autoSellingOff);
    auto* popup = WaitPopup();
    ASSERT_NE(popup, nullptr) << LogTail();
    // The button's name tells the state it shows, not what it does: btnTurnOff is the one visible
    // while auto-sell is off, and clicking it switches it on.
    Click(*popup->btnTurnOff);
    EXPECT_TRUE(model().backPackModel.autoSellingSetting->isOn);
    ASSERT_TRUE(ClickInPage(paths().AutoSellingSetting, "BtnClose"));
    EXPECT_TRUE(page->autoSellingOn->gameObject()->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return !InBasket(sold); }, 10.0)) << LogTail();
    RunSeconds(0.5);
    // The sold fish must also leave the page's own selection; otherwise the sale below would still
    // count it.
    EXPECT_EQ(Ids(page->selected), Ids({kept}));
    EXPECT_EQ(MarkedRows(*page), Ids({kept}));

    // Recording begins after the auto-sell, so the gold it paid is not among the payments.
    RecordPayments();
    // The catch may or may not have been sold by now, so the size is read here and not assumed.
    const auto left = basket.size();
    Click(*page->btnSell);
    EXPECT_EQ(payments, std::vector<int>{kept->price()}) << "only the selected fish is sold";
    EXPECT_FALSE(InBasket(kept));
    EXPECT_EQ(basket.size(), left - 1);
}

// With the auto-sell permit held: the countdown and the settings popup.
class AutoSellPermit : public BasketTest {
protected:
    AutoSellPermit() {
        EditSave = [this](game::Model& m) {
            auto& b = m.backPackModel;
            b.fishBasket = {Entry(10006, 0.5f, 5, true)};  // locked: nothing is sold in this test
            // Holding the permit is what makes the page show one of the two auto-sell switches;
            // FullBasket has no permit and sees neither.
            b.propHold[game::Consts::ITEM_AUTO_SELL] = 1;
            b.autoSellingSetting->isOn = true;
            b.autoSellingSetting->SetRemainSeconds(3600);
        };
    }
};

TEST_F(AutoSellPermit, TheCountdownRunsAndThePopupsTogglesChangeOnlyTheirOwnSets) {
    StartGame();
    PageFishBasket* page = OpenBasketByHud();
    ASSERT_NE(page, nullptr) << LogTail();
    ASSERT_TRUE(page->autoSellingOn->gameObject()->activeSelf());
    EXPECT_FALSE(page->autoSellingOff->gameObject()->activeSelf());
    // A copy of the text, so the comparison two seconds later has the old value to differ from.
    const std::string first = page->autoSellingCountDown->GetText();
    EXPECT_TRUE(first == "60:00" || first == "59:59") << first;  // read as the page opened
    RunSeconds(2.0);
    EXPECT_NE(page->autoSellingCountDown->GetText(), first) << "it counts down";

    auto& rules = *model().backPackModel.autoSellingSetting;
    // Collects the settings by value, because make_tuple copies them; later clicks cannot alter a
    // snapshot that has been taken.
    const auto snapshot = [&rules] {
        return std::make_tuple(rules.retainedRarities.items(), rules.retainedQualities.items(),
                               rules.retainedVersions.items(), rules.retainedTreasures, rules.applyingToSelectAll,
                               rules.isOn, rules.sellingInterval());
    };
    const auto before = snapshot();
    Click(*page->autoSellingOn);
    game::AutoSellingSetting* popup = WaitPopup();
    ASSERT_NE(popup, nullptr) << LogTail();
    EXPECT_EQ(snapshot(), before) << "opening changes nothing";
    EXPECT_TRUE(popup->btnTurnOn->gameObject()->activeSelf());

    Click(*popup->rarityList[2]);
    // Index 2 stands for rarity 3, while index 0 of the quality list stands for quality 0, so the
    // two lists start counting at different values.
    EXPECT_EQ(rules.retainedRarities.items(), std::vector<int>{3});
    Click(*popup->qualityList[0]);
    EXPECT_EQ(rules.retainedQualities.items(), std::vector<int>{0});
    Click(*popup->versionList[1]);
    EXPECT_EQ(rules.retainedVersions.items(), std::vector<game::FishVersion>{game::FishVersion::Glitter});
    // Both flags are read before either is clicked, and each check expects the opposite of the
    // value it started with.
    const bool treasures = rules.retainedTreasures, apply = rules.applyingToSelectAll;
    Click(*popup->treasures);
    EXPECT_EQ(rules.retainedTreasures, !treasures);
    Click(*popup->applyToSelectAll);
    EXPECT_EQ(rules.applyingToSelectAll, !apply);
    Click(*popup->rarityList[2]);
    EXPECT_TRUE(rules.retainedRarities.empty()) << "a second click gives it back";
    // Taking the rarity back must not touch the quality chosen before, which shows that the sets
    // are kept apart.
    EXPECT_EQ(rules.retainedQualities.items(), std::vector<int>{0});

    Click(*popup->btnTurnOn);
    EXPECT_FALSE(rules.isOn);
    EXPECT_TRUE(popup->btnTurnOff->gameObject()->activeSelf());
    // The page behind the popup follows at once: the switches change places and the countdown
    // routine stops, then it runs again after the next click.
    EXPECT_FALSE(page->autoSellingOn->gameObject()->activeSelf());
    EXPECT_TRUE(page->autoSellingOff->gameObject()->activeSelf());
    EXPECT_FALSE(page->autoSellCountDownIE.IsRunning());
    Click(*popup->btnTurnOff);
    EXPECT_TRUE(rules.isOn);
    EXPECT_TRUE(page->autoSellingOn->gameObject()->activeSelf());
    EXPECT_TRUE(page->autoSellCountDownIE.IsRunning());
}

// Minutes are not carried over into hours, so 6000 seconds give 100:00. Below that both parts are
// padded to two digits: 65 is 1 * 60 + 5 and reads 01:05.
TEST(BasketCountdown, ShowsMinutesAndSecondsWithLeadingZeros) {
    const struct {
        int seconds;
        const char* shown;
    } cases[] = {{3600, "60:00"}, {3599, "59:59"}, {600, "10:00"}, {599, "09:59"}, {65, "01:05"}, {9, "00:09"},
                 {6000, "100:00"}};
    for (const auto& c : cases) EXPECT_EQ(PageFishBasket::CountdownText(c.seconds), c.shown) << c.seconds;
}

}  // namespace
