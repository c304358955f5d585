// The diamond store in the booted game, opened by the HUD's store button and played
// with pointer clicks: the purchase tab with the shipped flags (no money rows) and
// with purchases on (the desktop store dialog), the exchange, the ad-for-diamonds
// row with its daily limit on the trusted clock, and the diamond rows through the
// buy popup.
#include <optional>

#include "engine/platform/Prefs.h"
#include "engine/util/DeviceClock.h"
#include "framework/config/Consts.h"
#include "framework/core/DateManager.h"
#include "screens/dialogs/PageAdError.h"
#include "screens/dialogs/PageConfirmAdAddDiamond.h"
#include "screens/pages/PageBuy.h"
#include "screens/pages/PageStore.h"
#include "screens/widgets/WidgetColours.h"
#include "services/game/AdManager.h"
#include "services/prefs/XPlayerPrefs.h"
#include "tests/app/PictureChecks.h"
#include "tests/screens/pages/ShopKit.h"
#include "tests/services/payments/PaymentTestKit.h"
#include "tests/services/payments/PurchaseFlags.h"
#include "world/camp/HUD.h"
#include "world/time/NetworkTimeManager.h"

namespace {

using engine::Transform;
using game::PageStore;

// Drives the diamond store with pointer clicks and checks the rows, the popups, the balances and
// the saved preferences that follow. A test prepares the model, opens the page with OpenStore(),
// finds a row by its name and clicks it, then reads whichever popup answered. Two derived fixtures
// add a clock that the test can move and a build with purchases switched on. The last test opens
// the ad offer directly, without the store. Preferences and the network time are shared by the
// whole process, so TearDown resets them.
class Store : public ShopPageTest {
protected:
    // The scene is taken down first, while the state it may still use is in place. The resets then
    // keep one test's purchase counts and trusted time from reaching the next.
    void TearDown() override {
        ShopPageTest::TearDown();
        engine::Prefs::Reload();
        game::XPlayerPrefs::ResetForTests();
        game::NetworkTimeManager::ResetForTests();
    }

    game::HUD* Hud() { return engine::GameObject::FindObjectOfType<game::HUD>(); }
    // Uses EXPECT with explicit null returns, because ASSERT cannot be used in a function that
    // returns a value. Callers must therefore check the pointer themselves.
    PageStore* OpenStore() {
        game::HUD* hud = Hud();
        EXPECT_NE(hud, nullptr);
        if (!hud) return nullptr;
        Click(*hud->btnStore);
        EXPECT_TRUE(RunUntil([this] { return OpenPage(paths().PageStore) != nullptr; }, 5.0)) << LogTail();
        RunSeconds(0.2);
        engine::GameObject* page = OpenPage(paths().PageStore);
        return page ? page->GetComponent<PageStore>() : nullptr;
    }
    // The purchase row named `name` ("Diamonds x60"), or null.
    static Transform* ProductRow(PageStore* store, const std::string& name) {
        // Returns the first match. With purchases on, two rows are named "Diamonds x10" and this
        // finds the upper one, the ad row; a lower namesake must be taken by its index.
        for (Transform* row : Rows(store->diamondContent.get()))
            if (TextOf(row, "name") == name) return row;
        return nullptr;
    }
    void ClickRow(Transform* row) {
        // Stops this helper for a missing row, but the calling test runs on, so its next check may
        // fail as well.
        ASSERT_NE(row, nullptr);
        Click(*row->gameObject()->GetComponent<engine::Button>());
        RunSeconds(0.1);
    }
    // The shown message of the open message box, or nothing.
    std::optional<std::string> Message() {
        // Gives the popup time to open before looking for it. A missing box returns nothing, which
        // differs from any text, even an empty one, so comparing with an expected message also
        // proves that the box is there.
        RunSeconds(0.1);
        engine::GameObject* page = OpenPage(paths().PageAdError);
        if (!page) return std::nullopt;
        return page->GetComponent<game::PageAdError>()->content->GetText();
    }
    // Has to follow each message that was read, since a box left open would be taken by the next
    // Message() for a new answer.
    void CloseMessage() { ASSERT_TRUE(ClickInPage(paths().PageAdError, "confirm")); RunSeconds(0.1); }
    static std::string Text(const char* key) { return game::ScreenTexts::Translate(key); }
    // A whole frame with the store's paper panel and the title drawn on it.
    static void ExpectStorePanel(const engine::Capture& shot, PageStore* store) {
        ASSERT_EQ(shot.width, 1280);
        ASSERT_EQ(shot.height, 720);
        for (auto [x, y] : {std::pair{120, 400}, std::pair{1065, 500}, std::pair{600, 630}}) {
            const auto c = shot.At(x, y);
            EXPECT_TRUE(c.r > 200 && c.g > 190 && c.b > 150) << x << "," << y;
        }
        // The paper alone would satisfy the three colour checks, so the title's own rectangle must
        // also contain drawn pixels.
        const testutil::PixelRect r = testutil::PictureRect(*store->textDiamond);
        EXPECT_GT(shots::Ink(shot, {r.x0, r.y0, r.x1, r.y1}, 60), 30) << "no title drawn";
    }
};

TEST_F(Store, TheHudButtonOpensThePurchaseTabWithOnlyTheAdAndExchangeRowsWhilePurchasesAreOff) {
    PageStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->textDiamond->GetText(), "Diamond Store");
    EXPECT_TRUE(store->diamondObject->activeSelf());
    EXPECT_FALSE(store->itemObject->activeSelf());
    EXPECT_FALSE(store->btnDiamond->interactable()) << "the selected tab cannot be pressed again";

    const std::vector<Transform*> rows = Rows(store->diamondContent.get());
    // ASSERT, because the lines below index both rows. The ad row comes first and the exchange
    // second.
    ASSERT_EQ(rows.size(), 2u) << "no money rows with the shipped flags";
    EXPECT_EQ(TextOf(rows[0], "name"), "Diamonds x10");
    EXPECT_EQ(TextOf(rows[0], "price"), "Watch ad");
    EXPECT_EQ(TextOf(rows[0], "textinfo"), "Up to 5 a day");
    EXPECT_FALSE(rows[0]->Find("price/icon")->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(rows[1], "name"), "Gold x1000");
    EXPECT_EQ(TextOf(rows[1], "price"), "1") << "the exchange's price is in diamonds";
    EXPECT_TRUE(rows[1]->Find("price/icon")->gameObject()->activeSelf());
    for (Transform* row : rows) {
        auto* name = row->Find("name")->gameObject()->GetComponent<engine::Text>();
        // Counts code points and not bytes, since one character may take several bytes in UTF-8. A
        // smaller visible count means that the layout left out part of the name.
        EXPECT_EQ(name->visibleCharacterCount(), engine::TextLayout::CodepointLength(name->GetText())) << "text dropped";
    }
    ExpectStorePanel(Screenshot("store_purchases"), store);

    // The close button closes the store.
    ASSERT_TRUE(ClickInPage(paths().PageStore, "BtnClose"));
    RunSeconds(0.1);
    EXPECT_EQ(OpenPage(paths().PageStore), nullptr);
}

TEST_F(Store, TheItemsAndDecorationsTabsSellTheDiamondRowsWithoutALevelFilter) {
    // Diamonds and level are set before the store opens, so the rows are built from them.
    model().backPackModel.AddDiamond(30, false);
    model().backPackModel.businessmanInfo->SetLevel(4);
    PageStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    Click(*store->btnItem);
    EXPECT_TRUE(store->itemObject->activeSelf());
    EXPECT_FALSE(store->diamondObject->activeSelf());
    EXPECT_EQ(Names(store->baitContent.get()), std::vector<std::string>{NameOf(5007)});
    // Merchant level 4: the rows within reach first (by function), then those beyond
    // it (5029 needs level 5, 5039 level 9), sold all the same.
    const std::vector<std::string> props = Names(store->propContent.get());
    // The order is not plain id order: sorted by id, 5029 would stand third, but it follows 5035
    // because it lies beyond level 4.
    const std::vector<std::string> expected = {NameOf(5010), NameOf(5011), NameOf(5030), NameOf(5033),
                                               NameOf(5035), NameOf(5029), NameOf(5038), NameOf(5039)};
    EXPECT_EQ(props, expected);
    struct Case {
        int id;
        bool red;
    };
    const game::Consts& consts = *game::Main::consts();
    for (const Case c : {Case{5007, false}, Case{5010, false}, Case{5029, true}}) {
        SCOPED_TRACE(c.id);
        // 5007 is a bait and the other two are props, so the row must be sought in the matching
        // list.
        Transform* row = RowOf(c.id == 5007 ? store->baitContent.get() : store->propContent.get(), c.id);
        ASSERT_NE(row, nullptr);
        // The label must come from the row's diamondprice, not from the gold price that the
        // merchant shop shows.
        EXPECT_EQ(TextOf(row, "price"), std::to_string(Commodity(c.id)->diamondprice));
        EXPECT_TRUE(row->Find("price/icon")->gameObject()->activeSelf());
        const engine::Color colour = row->Find("price")->gameObject()->GetComponent<engine::Text>()->color;
        // Compares with the configured colours, so a changed palette does not break the test while
        // a wrong choice between red and white does.
        EXPECT_EQ(colour, game::WidgetColours::Of(c.red ? consts.RED_TEXT_COLOR : consts.WHITE_TEXT_COLOR));
    }
    ExpectStorePanel(Screenshot("store_items"), store);

    Click(*store->btnDec);
    EXPECT_TRUE(store->decorObject->activeSelf());
    EXPECT_EQ(Names(store->catDecContent.get()), (std::vector<std::string>{NameOf(5055), NameOf(5058)}));
    EXPECT_EQ(Names(store->tankDecContent.get()),
              (std::vector<std::string>{NameOf(5215), NameOf(5219), NameOf(5233), NameOf(5234)}));
    ExpectStorePanel(Screenshot("store_decorations"), store);
}

TEST_F(Store, ADiamondRowGoesThroughTheBuyPopupAndChargesDiamonds) {
    model().backPackModel.AddDiamond(100, false);
    // Gold is given so that the later check means something: with an empty purse, an unchanged
    // balance could not show that no gold was charged.
    model().backPackModel.AddCoin(1000, false);
    PageStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    Click(*store->btnItem);
    // Too few diamonds: the click does nothing.
    ClickRow(RowOf(store->propContent.get(), 5039));
    EXPECT_EQ(OpenPage(paths().PageBuy), nullptr);

    ClickRow(RowOf(store->baitContent.get(), 5007));
    engine::GameObject* page = OpenPage(paths().PageBuy);
    ASSERT_NE(page, nullptr);
    auto* buy = page->GetComponent<game::PageBuy>();
    EXPECT_TRUE(buy->fromStore);
    // 100 diamonds would pay for 100 units at one each, but the stock holds 60, so the smaller
    // number is the limit.
    EXPECT_EQ(buy->maxNum, 60) << "a diamond a unit, within the hour's stock of 60";
    ASSERT_TRUE(ClickInPage(paths().PageBuy, "btnMax"));
    EXPECT_EQ(buy->costText->GetText(), "60");
    // Bait 3008 is what commodity 5007 delivers. The lookup gives null when none is held, which
    // counts as 0. The number is copied before the purchase because the pointer refers to the live
    // entry.
    const int* before = model().backPackModel.baitHold.find(3008);
    const int held = before ? *before : 0;
    ASSERT_TRUE(ClickInPage(paths().PageBuy, "btnConfirm"));
    RunSeconds(0.3);
    EXPECT_EQ(OpenPage(paths().PageBuy), nullptr);
    // 100 - 60 leaves 40 diamonds, and the same 60 units bring the stock from 60 to 0.
    EXPECT_EQ(model().backPackModel.diamond(), 40);
    EXPECT_EQ(model().backPackModel.goldCoin(), 1000) << "the store's rows cost no gold";
    EXPECT_EQ(*model().backPackModel.baitHold.find(3008), held + 60);
    EXPECT_EQ(*model().backPackModel.propShopStock.find(5007), 0);
    // The HUD label is read a second later than the model, to give the display time to follow.
    RunSeconds(1.0);
    EXPECT_EQ(Hud()->diamondText->GetText(), "40");
}

TEST_F(Store, TheExchangeTurnsOneDiamondIntoAThousandGoldAfterItsConfirmation) {
    // Exactly one diamond, so the cancelled try must leave it for the confirmed one, and the third
    // click finds none.
    model().backPackModel.AddDiamond(1, false);
    PageStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    // The starting gold comes from the save, so the test checks the change and not a fixed total.
    const int gold = model().backPackModel.goldCoin();

    // Cancel exchanges nothing.
    ClickRow(ProductRow(store, "Gold x1000"));
    ASSERT_TRUE(ClickInPage(paths().PageConfirmExchangeGold, "cancel"));
    RunSeconds(0.1);
    EXPECT_EQ(model().backPackModel.diamond(), 1);
    EXPECT_EQ(model().backPackModel.goldCoin(), gold);

    ClickRow(ProductRow(store, "Gold x1000"));
    EXPECT_EQ(model().backPackModel.diamond(), 1) << "nothing taken before the confirmation";
    ASSERT_TRUE(ClickInPage(paths().PageConfirmExchangeGold, "confirm"));
    RunSeconds(0.1);
    EXPECT_EQ(OpenPage(paths().PageConfirmExchangeGold), nullptr);
    EXPECT_EQ(model().backPackModel.diamond(), 0);
    EXPECT_EQ(model().backPackModel.goldCoin(), gold + 1000);
    // A lower bound, because this total may already hold earlier gains from the save.
    EXPECT_GE(model().backPackModel.allGoldCoin(), 1000) << "a gold gain counts for the merchant";

    // With no diamond left the row answers with the failure message.
    ClickRow(ProductRow(store, "Gold x1000"));
    // Without a diamond the confirmation is skipped altogether, and the click leads straight to
    // the message.
    EXPECT_EQ(OpenPage(paths().PageConfirmExchangeGold), nullptr);
    EXPECT_EQ(Message(), Text("L_991114"));
}

// The ad-for-diamonds row on a trusted clock that the test moves.
class StoreAdDiamonds : public Store {
protected:
    void SetUp() override {
        Store::SetUp();
        // Needs the booted scene from the base SetUp. Trusted time starts at the same moment as
        // the scene's own clock.
        Trust(startUnixMs);
    }
    void TearDown() override {
        // The replaced device clock is global, so it goes back before the rest is taken down and
        // cannot leak into a later test.
        engine::DeviceClock::ResetProvider();
        Store::TearDown();
    }
    // Stands in for a finished network sync: the time is handed over in ticks, then the status is
    // set to success. Calling it again moves the trusted time without touching the device clock.
    static void Trust(int64_t utcMs) {
        game::NetworkTimeManager& ntm = *game::NetworkTimeManager::Instance();
        ntm.ApplySyncResult(game::NetworkTimeManager::e_TimeSource::NTP, engine::DateTime::FromUnixMs(utcMs).Ticks());
        ntm.SetStatus(game::NetworkTimeManager::e_SyncStatus::Success);
    }
    // The time is kept as text in whole seconds, while Trust() takes milliseconds, hence the
    // factor 1000 in the callers. A missing entry reads as 0.
    static int64_t LastReward() { return std::stoll(engine::Prefs::GetString(PageStore::kLastBuyTimeKey, "0")); }
    // Clicks the ad row; returns the offer's label when the offer opened.
    std::optional<std::string> ClickAdRow(PageStore* store) {
        // Nothing is returned when the click was refused. The reason is then in the message box,
        // which the caller reads with Message().
        ClickRow(ProductRow(store, "Diamonds x10"));
        engine::GameObject* offer = OpenPage(paths().PageConfirmAdAddDiamond);
        if (!offer) return std::nullopt;
        return offer->GetComponent<game::PageConfirmAdAddDiamond>()->content->GetText();
    }
};

TEST_F(StoreAdDiamonds, EachWatchedAdGrantsTenAndCountsUntilTheDailyLimitWhichTheDeviceClockCannotReset) {
    PageStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    const std::string offer = Text("L_991160");
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        // Exactly 300 seconds after the last reward is enough. The first round has no earlier
        // reward to wait for.
        if (n > 0) Trust((LastReward() + 300) * 1000);  // the spacing has passed
        // The label shows the ads already watched, so it runs from 0/5 to 4/5 over the five
        // rounds.
        EXPECT_EQ(ClickAdRow(store), offer + " (" + std::to_string(n) + "/5)");
        if (n == 0) Screenshot("store_ad_offer");
        ASSERT_TRUE(ClickInPage(paths().PageConfirmAdAddDiamond, "confirm"));
        RunSeconds(0.1);
        EXPECT_EQ(OpenPage(paths().PageConfirmAdAddDiamond), nullptr);
        EXPECT_EQ(model().backPackModel.diamond(), 10 * (n + 1)) << "the stand-in ad is watched at once";
        EXPECT_EQ(engine::Prefs::GetInt(PageStore::kBuyCountKey), n + 1);
        // The reward is stamped with the trusted time in seconds, not with the device's time.
        EXPECT_EQ(LastReward(), game::Main::dateMgr()->SafeNow() / 1000);
        // The refusal during the spacing is tried once, after the first reward; later rounds go
        // straight on.
        if (n > 0) continue;
        // 100 s later the spacing still holds for 3 min 20 s.
        Trust((LastReward() + 100) * 1000 + 500);
        // 300 - 100 leaves 200 seconds, or 3 min 20 s. The extra 500 ms keeps the clock in the
        // middle of a second, so the short runs inside the click and the message do not change the
        // text.
        EXPECT_EQ(ClickAdRow(store), std::nullopt);
        EXPECT_EQ(Message(), "购买冷却中，还需等待3分20秒才能再次购买");
        CloseMessage();
    }

    // The sixth of the day is refused, also once the device says it is a week later.
    Trust((LastReward() + 300) * 1000);
    // The spacing has passed again, so this refusal can come from the daily count alone.
    EXPECT_EQ(ClickAdRow(store), std::nullopt);
    EXPECT_EQ(Message(), PageStore::kDailyLimitText);
    EXPECT_TRUE(Logged(std::string("广告钻石购买失败: ") + PageStore::kDailyLimitText));
    CloseMessage();
    // Read before the provider is replaced and captured as a fixed number. Asking the device clock
    // inside the provider would call the provider itself without end.
    const int64_t weekLater = engine::DeviceClock::UtcUnixMs() + 7 * 86400000LL;
    engine::DeviceClock::SetProvider([weekLater] { return weekLater; });
    EXPECT_EQ(ClickAdRow(store), std::nullopt);
    EXPECT_EQ(Message(), PageStore::kDailyLimitText);
    CloseMessage();
    // Five rewards of ten; none of the refused clicks added anything.
    EXPECT_EQ(model().backPackModel.diamond(), 50);

    // The trusted next day starts a new count.
    Trust((LastReward() + 86400) * 1000);
    EXPECT_EQ(ClickAdRow(store), offer + " (0/5)");
    // The click alone clears the saved time, before another ad is watched.
    EXPECT_EQ(engine::Prefs::GetString(PageStore::kLastBuyTimeKey), "0");
}

// The offer is modal: while it is open a click on the store's tabs beside it does nothing.
TEST_F(StoreAdDiamonds, TheOfferTakesTheClicksMeantForTheStoreBelowIt) {
    PageStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    // The offer must really be open, or the blocked click below would prove nothing.
    ASSERT_TRUE(ClickAdRow(store).has_value());
    Click(*store->btnDec);
    EXPECT_FALSE(store->decorObject->activeSelf());
    EXPECT_NE(OpenPage(paths().PageConfirmAdAddDiamond), nullptr);
    ASSERT_TRUE(ClickInPage(paths().PageConfirmAdAddDiamond, "cancel"));
    RunSeconds(0.1);
    // The same click works once the offer is gone, which shows that the offer and not a wrong
    // position stopped it before.
    Click(*store->btnDec);
    EXPECT_TRUE(store->decorObject->activeSelf());
}

// The store with the build's purchases on: the money rows go through the desktop
// store dialog, clicked like a player.
class StoreWithPurchases : public Store {
protected:
    // A member, so the flags are set before SetUp runs and stay until the fixture is destroyed. It
    // relies on the base class having created the data folder already.
    testutil::PurchaseFlags purchasesOn{data.Path()};

    // Clicks the row, then the store dialog's button; the message box's text after.
    std::optional<std::string> Buy(Transform* row, const char* button) {
        // The row's click only starts the purchase. The dialog appears a little later, and its
        // button decides between success and cancel. No dialog gives nothing back, which fails the
        // caller's comparison with a text.
        ClickRow(row);
        EXPECT_TRUE(RunUntil([] { return testutil::ShownStoreDialog() != nullptr; }, 1.0)) << LogTail();
        game::FakeStoreDialog* dialog = testutil::ShownStoreDialog();
        if (!dialog) return std::nullopt;
        Click(*dialog->transform()->Find(std::string("DialogPanel/") + button));
        RunSeconds(0.1);
        return Message();
    }
};

TEST_F(StoreWithPurchases, TheMoneyRowsBuyThroughTheStoreDialogAndTheFirstPackIsDoubled) {
    PageStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    std::vector<std::string> names;
    for (Transform* row : Rows(store->diamondContent.get())) names.push_back(TextOf(row, "name"));
    const std::vector<std::string> expected = {"Diamonds x10",  "Remove Ads x1", "Diamonds x10",  "Diamonds x60",
                                               "Diamonds x140", "Diamonds x240",  "Diamonds x500", "Gold x1000"};
    EXPECT_EQ(names, expected);
    // Index 3 is the pack of 60 in the list above. The price and the note are read before any
    // purchase changes them.
    Transform* pack = Rows(store->diamondContent.get())[3];
    EXPECT_EQ(TextOf(pack, "price"), "$4.99");
    EXPECT_EQ(TextOf(pack, "textinfo"), Text("L_991124"));
    ExpectStorePanel(Screenshot("store_purchases_on"), store);

    struct Case {
        const char* button;
        int diamonds;
        const char* message;
        bool noteShown;
    };
    // The diamonds are running totals: 2 x 60 = 120, then 120 + 60 = 180, and the cancelled
    // purchase leaves 180. The order of the cases therefore matters.
    const Case cases[] = {
        {"ButtonOK", 120, "L_991112", false},     // the first purchase is doubled
        {"ButtonOK", 180, "L_991112", false},     // the next one is not
        {"ButtonCancel", 180, "L_991114", false}, // cancelled: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.diamonds));
        // The row is looked up again in each round, so the test does not depend on a row surviving
        // the previous purchase.
        pack = Rows(store->diamondContent.get())[3];
        EXPECT_EQ(Buy(pack, c.button), Text(c.message));
        EXPECT_EQ(model().backPackModel.diamond(), c.diamonds);
        // The mark is set by the first purchase and must still stand after the cancelled one.
        EXPECT_EQ(engine::Prefs::GetString("diamond_iap_60x2"), PageStore::kDoubleUsed);
        EXPECT_EQ(TextOf(Rows(store->diamondContent.get())[3], "textinfo"), "<hidden>");
        EXPECT_FALSE(testutil::PurchaseOverlayShown());
        CloseMessage();
    }
    // The doubling is remembered for each pack separately, so using it up on 60 leaves the note on
    // the pack of 140.
    EXPECT_EQ(TextOf(Rows(store->diamondContent.get())[4], "textinfo"), Text("L_991124")) << "other packs keep theirs";

    // Removing ads for good.
    EXPECT_EQ(Buy(ProductRow(store, "Remove Ads x1"), "ButtonOK"), Text("L_991112"));
    EXPECT_EQ(game::XPlayerPrefs::GetInt("tx_ad_remove", 0), 1);
    EXPECT_TRUE(Logged("[GameAdManager]Remove Banner ad"));
}

TEST_F(StoreWithPurchases, AnAnswerAfterTheStoreClosedGrantsWithoutTouchingThePage) {
    PageStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    ClickRow(ProductRow(store, "Diamonds x60"));
    ASSERT_TRUE(RunUntil([] { return testutil::ShownStoreDialog() != nullptr; }, 1.0)) << LogTail();
    // The store goes (its scene's popups closed) while the purchase waits.
    game::Main::popMgr()->ClosePopup(paths().PageStore);
    RunSeconds(0.2);
    ASSERT_EQ(OpenPage(paths().PageStore), nullptr);
    // Looks for the component as well as the page's address, so a store that was merely dropped
    // from the popup list would be noticed.
    ASSERT_EQ(engine::GameObject::FindObjectOfType<PageStore>(), nullptr);
    // The dialog outlives the store and still takes the click, so the answer arrives when there is
    // no page left to update.
    Click(*testutil::ShownStoreDialog()->transform()->Find("DialogPanel/ButtonOK"));
    EXPECT_EQ(Message(), Text("L_991112"));
    // The first purchase of this pack is doubled here too: 2 x 60 = 120.
    EXPECT_EQ(model().backPackModel.diamond(), 120);
    EXPECT_EQ(OpenPage(paths().PageStore), nullptr);
    EXPECT_FALSE(Logged("Exception")) << LogTail();
}

TEST_F(StoreWithPurchases, TheFacadesPurchaseReportsItsOwnFailureMessageAndShowsTheFailurePopup) {
    // Calls the purchase directly with no store open, so the result reaches just the two callbacks
    // given here.
    game::AdManager* facade = game::AdManager::Instance();
    ASSERT_NE(facade, nullptr);
    struct Case {
        const char* button;
        std::vector<std::string> calls;
        std::optional<std::string> message;
    };
    const Case cases[] = {{"ButtonOK", {"success"}, std::nullopt},
                          {"ButtonCancel", {"failed: 支付失败"}, Text("L_991114")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A fresh list for each case. Comparing the whole list also catches a second call, or both
        // callbacks firing for one purchase.
        std::vector<std::string> calls;
        facade->OnPurchase(
            "diamond_iap_10", [&] { calls.push_back("success"); },
            [&](const std::string& message) { calls.push_back("failed: " + message); });
        ASSERT_TRUE(RunUntil([] { return testutil::ShownStoreDialog() != nullptr; }, 1.0)) << LogTail();
        Click(*testutil::ShownStoreDialog()->transform()->Find(std::string("DialogPanel/") + c.button));
        EXPECT_EQ(calls, c.calls);
        // Success must show no box, so nothing is expected there; a cancel shows the popup's own
        // text, which differs from the one passed to the callback.
        EXPECT_EQ(Message(), c.message);
        if (c.message) CloseMessage();
    }
    // The product was bought successfully once, yet the balance stays at 0: adding the diamonds is
    // up to the caller's success callback.
    EXPECT_EQ(model().backPackModel.diamond(), 0) << "the facade grants nothing itself";
}

}  // namespace

namespace {

TEST_F(Store, TheAdOfferKeepsItsAuthoredLabelWithoutACountAndConfirmWithoutAnActionOnlyCloses) {
    const std::string& address = paths().PageConfirmAdAddDiamond;
    const std::string authored = Text("L_991160");
    int runs = 0;
    // Holds a reference to the counter, so setting it to 0 in the loop also works for the copies
    // stored in the cases.
    game::PopupAction action = [&runs] { ++runs; };
    struct Case {
        const char* name;
        game::ObjArray data;
        std::string label;
        int runs;
    };
    // The popup's data is read by position: address, action, count, limit. A count given as the
    // text "3" is not taken as a number, so the label stays as authored, but the action still
    // runs. With the address alone, confirm has nothing to call.
    const Case cases[] = {
        {"count and limit", {address, action, 3, 5}, authored + " (3/5)", 1},
        {"no count", {address, action}, authored, 1},
        {"a count that is no number", {address, action, std::string("3"), 5}, authored, 1},
        {"no action", {address}, authored, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runs = 0;
        game::Main::popMgr()->OpenPopup(address, c.data);
        ASSERT_TRUE(RunUntil([&] { return OpenPage(address) != nullptr; }, 2.0));
        EXPECT_EQ(OpenPage(address)->GetComponent<game::PageConfirmAdAddDiamond>()->content->GetText(), c.label);
        ASSERT_TRUE(ClickInPage(address, "confirm"));
        RunSeconds(0.1);
        EXPECT_EQ(OpenPage(address), nullptr);
        // Checked after the page has closed, so a confirm that ran the action twice would show
        // here.
        EXPECT_EQ(runs, c.runs);
    }
}

}  // namespace
