// The auto-purchase popup in the booted game: unlocked by buying commodity 5033 in
// the merchant shop and opened by the shop's switch, all by pointer clicks.
#include "screens/pages/AutoPurchasingSetting.h"
#include "screens/pages/PageBuy.h"
#include "tests/screens/pages/ShopKit.h"

namespace {

// Follows one purchase through three places: the shop's switch, the popup's toggles and the
// player's backpack. The save gets coins and a merchant level first, so that the commodity can be
// bought by clicks. The shop and popup show their state by which of two buttons is active, and the
// stored settings must agree with both after each click.
class AutoPurchase : public ShopPageTest {
protected:
    AutoPurchase() {
        EditSave = [](game::Model& m) {
            m.backPackModel.AddCoin(20000, false);
            m.backPackModel.businessmanInfo->SetLevel(3);
        };
    }
    int BaitsHeld() const {
        int n = 0;
        // Sums all baits held except the free one, so a change in the total can come only from
        // other baits.
        for (const auto& [id, count] : model().backPackModel.baitHold) n += id == game::Consts::FREE_BAIT ? 0 : count;
        return n;
    }
    static bool Shown(const engine::Ref<engine::Button>& b) { return b->gameObject()->activeSelf(); }
};

TEST_F(AutoPurchase, BuyingTheSwitchThenTurningItOnWithBaitBuysAtOnce) {
    game::PageShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    // Before the purchase neither face may show, as there is no switch to turn yet.
    EXPECT_FALSE(Shown(shop->autoPurchasingOn));
    EXPECT_FALSE(Shown(shop->autoPurchasingOff));
    engine::Transform* row = RowOf(shop->propContent.get(), game::PageBuy::kAutoPurchaseCommodity);
    ASSERT_NE(row, nullptr);
    Click(*row->gameObject()->GetComponent<engine::Button>());
    ASSERT_TRUE(ClickInPage(paths().PageBuy, "btnConfirm"));
    RunSeconds(0.3);
    EXPECT_TRUE(model().backPackModel.propHold.contains(game::PageShop::kAutoPurchaseProp));
    EXPECT_TRUE(Shown(shop->autoPurchasingOff)) << "the bought switch shows off";
    EXPECT_FALSE(Shown(shop->autoPurchasingOn));

    Click(*shop->autoPurchasingOff);
    ASSERT_TRUE(RunUntil([this] { return OpenPage(paths().AutoPurchasingSetting) != nullptr; }, 5.0));
    RunSeconds(0.2);
    auto* popup = OpenPage(paths().AutoPurchasingSetting)->GetComponent<game::AutoPurchasingSetting>();
    // A reference to the stored settings, not a copy, so the later checks see what each click
    // changed.
    auto& settings = *model().backPackModel.autoPurchasingSetting;
    // The buttons are named for the state they show, not for what a click does: btnTurnOff is
    // visible while the switch is off, and clicking it turns the switch on.
    EXPECT_FALSE(Shown(popup->btnTurnOn));
    EXPECT_TRUE(Shown(popup->btnTurnOff));
    EXPECT_FALSE(popup->bait->isOn());
    // Taken before any toggle, so the same numbers serve for both steps: unchanged after the bait
    // toggle, then less gold and more bait once the switch is on.
    const int gold = model().backPackModel.goldCoin(), baits = BaitsHeld();

    // The bait toggle alone buys nothing while the switch is off.
    Click(*popup->bait);
    EXPECT_TRUE(settings.autoPurchaseBait);
    EXPECT_FALSE(settings.isOn);
    EXPECT_EQ(model().backPackModel.goldCoin(), gold);
    EXPECT_EQ(BaitsHeld(), baits);

    Click(*popup->btnTurnOff);  // the off face turns it on
    EXPECT_TRUE(settings.isOn);
    EXPECT_TRUE(Shown(popup->btnTurnOn));
    EXPECT_LT(model().backPackModel.goldCoin(), gold) << "bait bought at once";
    // Buying at once must stop at what the player can pay and never leave a debt.
    EXPECT_GE(model().backPackModel.goldCoin(), 0);
    EXPECT_GT(BaitsHeld(), baits);
    EXPECT_TRUE(Shown(shop->autoPurchasingOn)) << "the shop shows it on";
    EXPECT_FALSE(Shown(shop->autoPurchasingOff));
    Screenshot("shop_autopurchase");

    // Turning off is checked in the settings and in the shop behind the popup, which must follow
    // without being opened again.
    Click(*popup->btnTurnOn);  // and off again
    EXPECT_FALSE(settings.isOn);
    EXPECT_TRUE(Shown(shop->autoPurchasingOff));
    EXPECT_FALSE(settings.autoPurchaseDecor) << "the decoration toggle was left alone";
}

}  // namespace
