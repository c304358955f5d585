// The buy popup in the booted game, opened from the merchant shop's rows by pointer clicks.
#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "framework/config/ConfigDataMan.h"
#include "screens/pages/PageBuy.h"
#include "screens/pages/PageShop.h"
#include "screens/widgets/ScreenTexts.h"
#include "tests/screens/pages/ShopKit.h"
#include "world/camp/HUD.h"

namespace {

using engine::Transform;

// Tests how many units the buy popup offers and what a confirmed purchase books. Three tests open
// the shop, reach the popup through ClickRow and press btnConfirm, then compare gold, stock and
// bait in the running model with figures worked out by hand. The fourth hands commodities straight
// to the popup manager to compare their upper limits. The expected numbers rest on the 1000 gold
// granted in the constructor, so changing that amount shifts them.
class Buy : public ShopPageTest {
protected:
    Buy() {
        // The bait held is also made the current one, so the HUD's bait count can be compared with
        // Bait(3008) after a purchase.
        EditSave = [](game::Model& m) {
            m.backPackModel.AddCoin(1000, false);
            m.backPackModel.businessmanInfo->SetLevel(3);
            m.backPackModel.baitHold.set(3008, 2);
            m.playerModel.baitId = 3008;
        };
    }
    // Clicks the shop's row of commodity `id` and waits for the buy popup.
    game::PageBuy* ClickRow(Transform* group, int id) {
        Transform* row = RowOf(group, id);
        EXPECT_NE(row, nullptr) << id;
        // EXPECT_NE records the failure but carries on, and an ASSERT cannot be used in a function
        // that returns a value. This return therefore keeps the null row from being used, and
        // callers have to check the result.
        if (!row) return nullptr;
        Click(*row->gameObject()->GetComponent<engine::Button>());
        EXPECT_TRUE(RunUntil([this] { return OpenPage(paths().PageBuy) != nullptr; }, 5.0));
        engine::GameObject* page = OpenPage(paths().PageBuy);
        return page ? page->GetComponent<game::PageBuy>() : nullptr;
    }
    // A bait without an entry in the hold counts as 0.
    int Bait(int id) const {
        const int* n = model().backPackModel.baitHold.find(id);
        return n ? *n : 0;
    }
};

TEST_F(Buy, SliderAtHalfBuysThirteenBaitsForFiveHundredTwenty) {
    // A stock of -1 means unlimited, so gold alone sets the limit: 1000 / 40 = 25.
    EditRow(5007, [](game::Fg_commodity& c) { c.price = 40, c.stock = -1; });
    game::PageShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    game::PageBuy* buy = ClickRow(shop->baitContent.get(), 5007);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->maxNum, 25);
    EXPECT_EQ(buy->num->GetText(), "1");
    EXPECT_EQ(buy->costText->GetText(), "40");
    Click(*buy->slider);  // the middle of the bar: 0.5
    // 13 is the middle of the range 1 to 25, and 13 * 40 = 520 leaves 480 of the 1000 gold.
    EXPECT_EQ(buy->curNum, 13);
    EXPECT_EQ(buy->costText->GetText(), "520");
    Screenshot("shop_buy");
    // Read before confirming, so that the check below measures the gain and not the total.
    const int before = Bait(3008);
    ASSERT_TRUE(ClickInPage(paths().PageBuy, "btnConfirm"));
    RunSeconds(0.3);
    EXPECT_EQ(OpenPage(paths().PageBuy), nullptr) << "confirm closes the popup";
    EXPECT_EQ(model().backPackModel.goldCoin(), 480);
    EXPECT_EQ(Bait(3008), before + 13);
    game::HUD* hud = engine::GameObject::FindObjectOfType<game::HUD>();
    EXPECT_EQ(hud->moneyText->GetText(), "480");
    EXPECT_EQ(hud->baitText->GetText(), std::to_string(Bait(3008)));
}

TEST_F(Buy, TheLastUnitOfTheHourSellsOutAndKeepsItsPlace) {
    model().backPackModel.propShopStock.set(5012, 1);  // the last chum of this hour
    game::PageShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    Transform* props = shop->propContent.get();
    // The order is copied before the purchase, as it is compared with the rows after the stock has
    // reached 0.
    const std::vector<std::string> order = Names(props);
    game::PageBuy* buy = ClickRow(props, 5012);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->maxNum, 1);
    ASSERT_TRUE(ClickInPage(paths().PageBuy, "btnConfirm"));
    RunSeconds(0.3);
    // The entry stays in the stock table with the value 0; it is not removed, so find still
    // returns a pointer.
    EXPECT_EQ(*model().backPackModel.propShopStock.find(5012), 0);
    // One unit at 80 takes the 1000 gold to 920.
    EXPECT_EQ(model().backPackModel.goldCoin(), 920);
    EXPECT_EQ(Names(props), order) << "a sold-out hourly row keeps its place";
    Transform* row = RowOf(props, 5012);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(TextOf(row, "count"), "0");
    EXPECT_TRUE(row->Find("SoldOut")->gameObject()->activeSelf());
    EXPECT_FALSE(row->gameObject()->GetComponent<engine::Button>()->interactable());
}

TEST_F(Buy, ConfirmRechecksFundsAndStockThatMovedWhileOpen) {
    model().backPackModel.propShopStock.set(5012, 5);
    game::PageShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    game::PageBuy* buy = ClickRow(shop->propContent.get(), 5012);
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(ClickInPage(paths().PageBuy, "btnMax"));
    // Gold would pay for 12 units at 80, so the stock of 5 is the tighter bound here.
    EXPECT_EQ(buy->curNum, 5);
    // Meanwhile the hour's automatic buying spent gold and another purchase took stock.
    model().backPackModel.AddCoin(-840, false);  // 160 left: two at 80
    // The popup still shows 5, while the model now allows the lesser of 3 in stock and 160 / 80 =
    // 2.
    model().backPackModel.propShopStock.set(5012, 3);
    ASSERT_TRUE(ClickInPage(paths().PageBuy, "btnConfirm"));
    RunSeconds(0.3);
    EXPECT_EQ(model().backPackModel.goldCoin(), 160) << "nothing bought on the stale quantity";
    EXPECT_EQ(*model().backPackModel.propShopStock.find(5012), 3);
    ASSERT_NE(OpenPage(paths().PageBuy), nullptr) << "the popup stays with what can be bought now";
    // The same popup object is still open, so the old pointer can be read. The first confirm cut
    // the quantity to 2, and the second one buys it: 160 - 2 * 80 = 0 gold and 3 - 2 = 1 in stock.
    EXPECT_EQ(buy->maxNum, 2);
    EXPECT_EQ(buy->curNum, 2);
    ASSERT_TRUE(ClickInPage(paths().PageBuy, "btnConfirm"));
    RunSeconds(0.3);
    EXPECT_EQ(model().backPackModel.goldCoin(), 0);
    EXPECT_EQ(*model().backPackModel.propShopStock.find(5012), 1);

    // With nothing left to pay with, Confirm closes without buying.
    model().backPackModel.propShopStock.set(5012, 5);
    // 100 gold pays for one unit when the popup opens. It is withdrawn only after that, so Confirm
    // itself has to notice the change.
    model().backPackModel.AddCoin(100, false);
    buy = ClickRow(shop->propContent.get(), 5012);
    ASSERT_NE(buy, nullptr);
    model().backPackModel.AddCoin(-100, false);
    ASSERT_TRUE(ClickInPage(paths().PageBuy, "btnConfirm"));
    RunSeconds(0.3);
    EXPECT_EQ(OpenPage(paths().PageBuy), nullptr);
    EXPECT_EQ(model().backPackModel.goldCoin(), 0);
    EXPECT_EQ(*model().backPackModel.propShopStock.find(5012), 5);
}

TEST_F(Buy, MaxNumByStockKindAndGoods) {
    EditRow(5031, [](game::Fg_commodity& c) { c.stock = -1, c.price = 100; });  // prop 6008 does not stack
    // A price of 0 gives no quotient of gold by price, so this case covers the limit for a row
    // without one.
    EditRow(5018, [](game::Fg_commodity& c) { c.price = 0; });
    game::PageShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    // Stock is set below the 12 units that 1000 gold would buy at 80, so a result of 3 can come
    // only from the stock.
    model().backPackModel.propShopStock.set(5012, 3);
    struct Case {
        int id;
        int maxNum;
        const char* why;
    };
    // Row 5031 is unlimited and costs 100, so gold would pay for 10; the expected 1 shows that not
    // stacking overrides both stock and gold.
    for (const Case& c : {Case{5012, 3, "hourly: the stock left"}, Case{5017, 2, "unlimited: what the gold pays for"},
                          Case{5050, 1, "cat decoration"}, Case{5031, 1, "a prop that does not stack"},
                          Case{5018, 1, "an unpriced row is sold one at a time"}}) {
        SCOPED_TRACE(c.why);
        // Opened without a row click, so the cases do not depend on which shop tab lists the
        // commodity. The shop is passed along as the popup's second argument.
        game::Main::popMgr()->OpenPopup(paths().PageBuy,
                                        game::ObjArray{Commodity(c.id), engine::Ref<game::BaseScriptPopup>(shop)});
        ASSERT_TRUE(RunUntil([this] { return OpenPage(paths().PageBuy) != nullptr; }, 5.0));
        auto* buy = OpenPage(paths().PageBuy)->GetComponent<game::PageBuy>();
        EXPECT_EQ(buy->maxNum, c.maxNum);
        EXPECT_FALSE(buy->fromStore);
        // Closed before the next case, so that the wait for an open PageBuy is not met by this
        // round's popup.
        game::Main::popMgr()->ClosePopup(paths().PageBuy);
        RunSeconds(0.1);
    }
}

}  // namespace
