// Purchases on the desktop, where the stand-in asks the player with its store dialog.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "services/payments/FakeStoreDialog.h"
#include "services/payments/GameChannelFacade.h"
#include "tests/services/payments/PaymentTestKit.h"

using namespace game;

namespace {
class DesktopPurchaseTest : public testutil::PaymentTest {
protected:
    const char* Platform() const override { return ""; }
    void SetUp() override {
        PaymentTest::SetUp();
        GameIAPManager::Init();
    }
    // Null when no dialog is on show, which the tests use to check that it has closed.
    static FakeStoreDialog* OpenDialog() { return testutil::ShownStoreDialog(); }
    // The object must carry a Canvas, because the component is used without a check.
    static int SortingOrderOf(const engine::GameObject* g) { return g->GetComponent<engine::Canvas>()->sortingOrder(); }
};
}  // namespace

TEST_F(DesktopPurchaseTest, TheDialogAsksAboveTheOverlayOkGrantsAndCancelFails) {
    EXPECT_TRUE(Logged("TesselPaymentPCStubMgr::Init()"));
    EXPECT_EQ(Payments().ProductDictionary.size(), 8u);
    EXPECT_EQ(IAPProductstTable::Data()[3].Price, "4.99");  // the empty price answer keeps the built-in prices

    struct Case {
        const char* button;
        std::vector<std::string> granted, failed;
    };
    // Cancel must reach the failure callback exactly once, so its failed list has one entry, while
    // the OK row expects none.
    const Case cases[] = {{"DialogPanel/ButtonOK", {"diamond_iap_60"}, {}}, {"DialogPanel/ButtonCancel", {}, {""}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        granted.clear();
        failed.clear();
        Buy("diamond_iap_60");
        // The desktop purchase also waits out the order delay before it asks, so the dialog is
        // looked up only after 0.25 s.
        engine::Engine::RunFor(0.25);
        FakeStoreDialog* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->mDialogMessage->GetText(), "Buy diamond_iap_60 ?");
        ASSERT_TRUE(OverlayShown());
        // Both are visible at once. A dialog sorted below the waiting overlay would be covered by
        // it, and the player could not answer.
        EXPECT_GT(SortingOrderOf(dialog->gameObject()), SortingOrderOf(engine::GameObject::Find("_Tessel_ModelWait")));

        // Find takes a path below the dialog's own transform. The frame after the press lets the
        // dialog go before the test checks that it has.
        dialog->transform()->Find(c.button)->gameObject()->GetComponent<engine::Button>()->Press();
        engine::Engine::RunFrames(1);
        EXPECT_EQ(granted, c.granted);
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(OpenDialog(), nullptr);
        EXPECT_FALSE(OverlayShown());
    }

    // An id the store does not know: no dialog.
    std::vector<std::string> facadeFailed;
    // The unknown id is reported through the failure callback after the usual delay, and the
    // overlay must not stay behind.
    GameChannelFacade::BuyItem("not_registered", true, nullptr,
                               [&](const IPaymentCallbackMsg& msg) { facadeFailed.push_back(msg.GetMsg()); });
    engine::Engine::RunFor(0.25);
    EXPECT_EQ(facadeFailed, std::vector<std::string>{"product not found"});
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_FALSE(OverlayShown());

    std::optional<std::vector<std::string>> restored;
    GameIAPManager::RestorePurchase([&](const std::vector<std::string>& ids) { restored = ids; });
    engine::Engine::RunFor(0.6);
    ASSERT_TRUE(restored);
    // The callback did run, since restored is set; with nothing owned it receives an empty list.
    EXPECT_TRUE(restored->empty());
}

TEST_F(DesktopPurchaseTest, ADialogLeftOpenTimesOutAndCloses) {
    Buy("remove_ads_1");
    // Adds up to 0.35 s more than the time-out, enough for the 0.2 s order delay and the whole
    // wait that follows it.
    engine::Engine::RunFor(0.25 + TesselPaymentMgr::kPurchaseTimeout + 0.1);
    EXPECT_EQ(failed, std::vector<std::string>{TesselPaymentMgr::kTimeoutMsg});
    // One more frame lets the closed dialog disappear before it is looked for. The player never
    // answered, so nothing may be granted.
    engine::Engine::RunFrames(1);
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(granted.empty());
}
