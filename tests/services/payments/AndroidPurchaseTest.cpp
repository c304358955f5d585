// Purchases on Android over the scripted native plug-in: start-up, the order after its
// delay, the answers that grant or fail, one purchase at a time and the time-out.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "services/framework/NativeLayer.h"
#include "services/payments/GameChannelFacade.h"
#include "services/trackers/TesselTrackerMgr.h"
#include "tests/services/payments/PaymentTestKit.h"

using namespace game;

namespace {

// Init runs after the kit's own set-up, so each test starts with the products registered and the
// price requests already sent.
class AndroidPurchaseTest : public testutil::PaymentTest {
protected:
    void SetUp() override {
        PaymentTest::SetUp();
        GameIAPManager::Init();
    }
    // Buys and lets the order go out to the plug-in.
    void Ordered(const std::string& productId) {
        Buy(productId);
        // An order leaves 0.2 s after the purchase starts, so 0.25 s is enough for it to reach the
        // plug-in and too short for a time-out.
        engine::Engine::RunFor(0.25);
    }
    // Keeps only purchase reports, because the tracker list can hold other kinds as well.
    std::vector<TrackerReport> Purchases() const {
        std::vector<TrackerReport> out;
        for (const TrackerReport& r : TrackerReports::All())
            if (r.kind == "purchase") out.push_back(r);
        return out;
    }
};

// Fails in both purchase hooks, to show that reporting cannot stop a grant. Both throw the same
// text, so the log prefix tells which report failed.
class ThrowingTracker : public TesselTrackerTemplate {
public:
    void OnRecordPurchaseRequest(const std::string&, const std::string&, float, const std::string&,
                                 const std::string&) override {
        throw std::runtime_error("tracker down");
    }
    void OnRecordPurchaseSuccess(const std::string&, const std::string&, float, const std::string&,
                                 const std::string&) override {
        throw std::runtime_error("tracker down");
    }
};

}  // namespace

TEST_F(AndroidPurchaseTest, InitRegistersTheEightProductsAndTheStorePricesReplaceTheBuiltInOnes) {
    // SetUp has already called Init. The single InitPlugin and SetEnvironment calls counted below
    // show that this second call is ignored.
    GameIAPManager::Init();  // once only
    const std::vector<std::string> ids = Payments().ProductDictionary.keys();
    // Compared as a list, so the order of registration is checked along with the ids.
    EXPECT_EQ(ids, (std::vector<std::string>{"Daily_Limit_Goods_Diamond", "remove_ads_1", "diamond_iap_10",
                                             "diamond_iap_60", "diamond_iap_140", "diamond_iap_240",
                                             "diamond_iap_500", "DiamondChange"}));
    EXPECT_FALSE(Payments().ProductDictionary.at("remove_ads_1").Consumable);
    EXPECT_TRUE(Payments().ProductDictionary.at("diamond_iap_60").Consumable);
    EXPECT_EQ(Payments().ProductDictionary.at("diamond_iap_60").ProductName, "diamond_iap_60");
    EXPECT_EQ(TesselPaymentMgr::GetLocalPrice("diamond_iap_140").Price, "9.99");
    EXPECT_EQ(NativeLayer::CallsTo("InitPlugin").size(), 1u);
    EXPECT_EQ(NativeLayer::CallsTo("SetEnvironment").size(), 1u);
    // The game's own request and the manager's.
    EXPECT_EQ(NativeLayer::CallsTo("GetPriceTable").size(), 2u);

    Answer("OnPriceGetCallback",
           R"({"diamond_iap_60":{"ProductID":"diamond_iap_60","Price":"5.49","LocalizedPrice":"5,49 €","CurrencyType":"EUR"}})");
    // Row 3 is diamond_iap_60. The store's answer is written into the shared product table, which
    // the price labels are then built from.
    EXPECT_EQ(IAPProductstTable::Data()[3].Price, "5.49");
    EXPECT_EQ(IAPProductstTable::Data()[3].LocalizedPrice, "5,49 €");
    // The label is put together from the currency's sign, Price and the currency code; the store's
    // LocalizedPrice, "5,49 €", is not used for it.
    EXPECT_EQ(GameIAPManager::GetPriceLabelByIndex(3), "€5.49 EUR");
    EXPECT_EQ(GameIAPManager::GetPriceLabelByIndex(2), "$0.99 USD");  // kept its built-in price
    // The eight rows have indexes 0 to 7, so 8 and -1 lie just outside and give an empty label.
    EXPECT_EQ(GameIAPManager::GetPriceLabelByIndex(8), "");
    EXPECT_EQ(GameIAPManager::GetPriceLabelByIndex(-1), "");

    // A price answer that does not read keeps every price; nobody waits for a second answer.
    Answer("OnPriceGetCallback", R"({"diamond_iap_60": 3})");
    EXPECT_EQ(IAPProductstTable::Data()[3].Price, "5.49");
}

TEST_F(AndroidPurchaseTest, TheOrderGoesOutAfterAFifthOfASecondOfRealTimeAndThePaidAnswerGrantsThenHides) {
    engine::Time::SetTimeScale(0);  // an ad may have paused the game
    // Upper case on purpose: the lookup ignores case and the order below carries the table's
    // spelling, yet the grant must hand back the caller's.
    Buy("REMOVE_ADS_1");
    EXPECT_TRUE(OverlayShown());
    // Checks at 0.15 s and 0.25 s enclose the 0.2 s delay. With the time scale at 0, only a timer
    // on real time gets there.
    engine::Engine::RunFor(0.15);
    EXPECT_EQ(Orders(), 0u);
    engine::Engine::RunFor(0.1);
    ASSERT_EQ(Orders(), 1u);
    // The plug-in gets one comma-separated string: the product id three times, the consumable
    // flag, and an empty last field.
    EXPECT_EQ(NativeLayer::CallsTo("PurchaseItem")[0].args,
              std::vector<std::string>{"remove_ads_1,remove_ads_1,remove_ads_1,false,"});

    // Knows only order GPA.77, so the receipt in the report below proves that the order id from
    // the store's answer was used for the lookup.
    NativeLayer::SetResult("FindRawPurchaseDetailInfoByCpOrder", [](const std::vector<std::string>& args) {
        return args.at(0) == "GPA.77" ? R"({"ProductId":"remove_ads_1","ChannelRawPurchaseData":"receipt",
                                            "ChannelRawSignature":"sig"})"
                                      : "";
    });
    // This answer only says that the request was made: it carries the order id, product and
    // payment method, and must not grant anything yet.
    Answer("OnRequestPurchaseCallback", "GPA.77,remove_ads_1,-,googleplay");
    EXPECT_TRUE(granted.empty());
    // The fields are product id, result code and order id. This is the answer that grants.
    Answer("OnProcessPurchaseCallback", "remove_ads_1,9000,GPA.77");
    EXPECT_EQ(granted, std::vector<std::string>{"REMOVE_ADS_1"});  // as the caller wrote it
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(overlayAtAnswer, std::vector<bool>{true});  // the grant runs before the overlay hides
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(Payments().IsPurchasing());

    // Reported after the grant, with the local price and the request's payment method.
    const std::vector<TrackerReport> paid = Purchases();
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].service, "attribution");
    EXPECT_EQ(paid[0].parameters["currency"], "USD");
    EXPECT_FLOAT_EQ(paid[0].parameters["amount"].get<float>(), 6.99f);
    EXPECT_EQ(paid[0].parameters["receipt"], "receipt");

    // The answer again grants nothing: the purchase has ended.
    Answer("OnProcessPurchaseCallback", "remove_ads_1,9000,GPA.77");
    EXPECT_EQ(granted.size(), 1u);
}

TEST_F(AndroidPurchaseTest, EachAnswerEndsThePurchaseOnceAndOnlyAnswersForThePendingProductCount) {
    // One row of the table. When granted and failed are both empty, the answer must be ignored and
    // the purchase must stay open.
    struct Case {
        const char* name;
        bool network;
        std::vector<std::pair<const char*, const char*>> answers;  // message, payload
        std::vector<std::string> granted, failed;
    };
    // In these rows 9000 for the pending product grants. The code 6001 and payloads with fewer
    // than three fields fail, and the failure callback receives the raw payload as its message.
    const Case cases[] = {
        {"paid", true, {{"OnProcessPurchaseCallback", "diamond_iap_60,9000,o1"}}, {"diamond_iap_60"}, {}},
        {"stray success for another product", true, {{"OnProcessPurchaseCallback", "diamond_iap_10,9000,o0"}}, {}, {}},
        {"declined", true, {{"OnProcessPurchaseCallback", "diamond_iap_60,6001,o1"}}, {}, {"diamond_iap_60,6001,o1"}},
        {"too few fields", true, {{"OnProcessPurchaseCallback", "diamond_iap_60,9000"}}, {}, {"diamond_iap_60,9000"}},
        {"no fields", true, {{"OnProcessPurchaseCallback", "broken"}}, {}, {"broken"}},
        {"failure message", true, {{"OnPurchaseFailedCallback", "user cancelled"}}, {}, {"user cancelled"}},
        {"no network", false, {}, {}, {"Network Error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        granted.clear();
        failed.clear();
        // Set again in each round, because the result would otherwise stay as the previous row
        // left it.
        NativeLayer::SetResult("GetNetworkAndIMEI", [&c](const std::vector<std::string>&) {
            return c.network ? "true" : "false";
        });
        // Orders add up over the rows, so each is compared with the count before it: one more with
        // a network, none without.
        const size_t ordersBefore = Orders();
        Ordered("diamond_iap_60");
        EXPECT_EQ(Orders(), ordersBefore + (c.network ? 1 : 0));
        for (const auto& [message, payload] : c.answers) Answer(message, payload);
        EXPECT_EQ(granted, c.granted);
        EXPECT_EQ(failed, c.failed);
        if (c.granted.empty() && c.failed.empty()) {
            // Ignored: the purchase still waits for its own answer.
            EXPECT_TRUE(OverlayShown());
            // Ends the purchase that the stray answer left open; otherwise the next row would be
            // refused as busy.
            Answer("OnProcessPurchaseCallback", "diamond_iap_60,9000,o1");
            EXPECT_EQ(granted, std::vector<std::string>{"diamond_iap_60"});
            // Emptied again because this row expects no grants, and the lists are compared once
            // more after the late answers.
            granted.clear();
        }
        EXPECT_FALSE(OverlayShown());
        EXPECT_FALSE(Payments().IsPurchasing());
        // Late answers of an ended purchase change nothing.
        Answer("OnProcessPurchaseCallback", "diamond_iap_60,9000,o1");
        Answer("OnPurchaseFailedCallback", "late");
        EXPECT_EQ(granted, c.granted);
        EXPECT_EQ(failed, c.failed);
    }
}

TEST_F(AndroidPurchaseTest, ASecondPurchaseWhileOneWaitsFailsAtOnceAndTheAnswerGrantsTheFirst) {
    Buy("diamond_iap_10");
    // No time has passed, so the first order has not gone out yet. The manager is busy from the
    // moment Buy is called, not from the order.
    Buy("diamond_iap_500");
    EXPECT_EQ(failed, std::vector<std::string>{TesselPaymentMgr::kBusyMsg});
    engine::Engine::RunFor(0.25);
    Buy("diamond_iap_500");  // also once the order is out
    EXPECT_EQ(failed.size(), 2u);
    ASSERT_EQ(Orders(), 1u);
    // "diamond_iap_10," is 15 characters long; including the comma keeps a longer id with the same
    // beginning from matching.
    EXPECT_EQ(NativeLayer::CallsTo("PurchaseItem")[0].args[0].substr(0, 15), "diamond_iap_10,");
    EXPECT_TRUE(OverlayShown());

    Answer("OnProcessPurchaseCallback", "diamond_iap_10,9000,o1");
    EXPECT_EQ(granted, std::vector<std::string>{"diamond_iap_10"});
    EXPECT_FALSE(OverlayShown());

    // Straight to the bridge, past the manager: still refused while the store works on one.
    Ordered("diamond_iap_140");
    std::vector<std::string> bridgeFailed;
    GameStorePurchaserOptions second;
    second.product = "diamond_iap_240";
    // ADD_FAILURE marks the test as failed if the refused purchase is ever granted, but lets the
    // rest of the test run.
    second.consumableDelegate = [&](const IPaymentCallbackMsg&) { ADD_FAILURE() << "granted"; };
    second.failDelegate = [&](const IPaymentCallbackMsg& msg) { bridgeFailed.push_back(msg.GetMsg()); };
    Payments().BuyConsumable(second);
    EXPECT_EQ(bridgeFailed, std::vector<std::string>{TesselPaymentMgr::kBusyMsg});
    Answer("OnProcessPurchaseCallback", "diamond_iap_140,9000,o2");
    // The refused second purchase did not disturb the first: diamond_iap_140 is still granted by
    // its own answer.
    EXPECT_EQ(granted, (std::vector<std::string>{"diamond_iap_10", "diamond_iap_140"}));
}

TEST_F(AndroidPurchaseTest, AThrowingTrackerStillGrantsAndIsLogged) {
    TesselTrackerMgr::Instance()->GetPlugin().RegisterAddon<ThrowingTracker>();
    NativeLayer::SetResult("FindRawPurchaseDetailInfoByCpOrder",
                           [](const std::vector<std::string>&) { return R"({"ChannelRawSignature":"sig"})"; });
    Ordered("diamond_iap_60");
    // Makes the request report throw; the paid answer after it makes the purchase report throw as
    // well. Neither exception may leave the message handler or keep the overlay up.
    Answer("OnRequestPurchaseCallback", "o1,diamond_iap_60,-,card");
    Answer("OnProcessPurchaseCallback", "diamond_iap_60,9000,o1");
    EXPECT_EQ(granted, std::vector<std::string>{"diamond_iap_60"});
    EXPECT_TRUE(failed.empty());
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(Logged("[TesselPaymentAndroidMgr] purchase report failed: tracker down"));
    EXPECT_TRUE(Logged("[TesselPaymentAndroidMgr] purchase request report failed: tracker down"));
}

TEST_F(AndroidPurchaseTest, APurchaseWithoutAnAnswerTimesOutHidesTheOverlayAndTheNextOneGoesAhead) {
    Ordered("diamond_iap_60");
    // Counted from Buy, this stands at 0.25 s plus the time-out less 1 s, which is 0.75 s before a
    // time-out could be due.
    engine::Engine::RunFor(TesselPaymentMgr::kPurchaseTimeout - 1);
    EXPECT_TRUE(failed.empty());
    EXPECT_TRUE(OverlayShown());
    // Now 0.35 s past the time-out counted from Buy. That also covers a timer that starts only
    // with the order, 0.2 s later.
    engine::Engine::RunFor(1.1);
    EXPECT_EQ(failed, std::vector<std::string>{TesselPaymentMgr::kTimeoutMsg});
    // The failure callback still sees the overlay, which hides only afterwards, in the same order
    // as for a grant.
    EXPECT_EQ(overlayAtAnswer, std::vector<bool>{true});
    EXPECT_FALSE(OverlayShown());

    Answer("OnProcessPurchaseCallback", "diamond_iap_60,9000,o1");  // too late
    EXPECT_TRUE(granted.empty());

    Ordered("diamond_iap_60");
    // A second order shows that the timed-out purchase no longer blocks the store.
    EXPECT_EQ(Orders(), 2u);
    Answer("OnProcessPurchaseCallback", "diamond_iap_60,9000,o2");
    EXPECT_EQ(granted, std::vector<std::string>{"diamond_iap_60"});
}

TEST_F(AndroidPurchaseTest, WrongIdsAndAMissingEnvironmentFailWithoutReachingTheStore) {
    // Fails in the table lookup, before any order or waiting state, so the purchase by kind on the
    // next line is not refused as busy.
    Buy("remove_ads");
    GameIAPManager::BuyItem(E_ITEMIAPType::item2, [this](const std::string& id) { granted.push_back(id); }, nullptr);
    engine::Engine::RunFor(0.25);
    EXPECT_EQ(failed, std::vector<std::string>{"IAPProdcutItem is null, check your productId: remove_ads"});
    // The only order is the one from item2, which stands for diamond_iap_10 here; the unknown id
    // produced none.
    ASSERT_EQ(Orders(), 1u);  // the kind buys its first row
    EXPECT_EQ(NativeLayer::CallsTo("PurchaseItem")[0].args[0], "diamond_iap_10,diamond_iap_10,diamond_iap_10,true,");
    Answer("OnProcessPurchaseCallback", "diamond_iap_10,9000,o1");
    EXPECT_EQ(granted, std::vector<std::string>{"diamond_iap_10"});

    std::vector<std::string> facadeFailed;
    Payments().BuyProduct("not_registered", nullptr,
                          [&](const IPaymentCallbackMsg& msg) { facadeFailed.push_back(msg.GetMsg()); });
    // The product used next is registered, so its failure can come only from this flag.
    Payments().bIsEnvSet = false;
    Payments().BuyProduct("diamond_iap_10", nullptr,
                          [&](const IPaymentCallbackMsg& msg) { facadeFailed.push_back(msg.GetMsg()); });
    EXPECT_EQ(facadeFailed, (std::vector<std::string>{"error: please try AddProducts", TesselPaymentMgr::kEnvNotSetMsg}));
    EXPECT_FALSE(OverlayShown());
    // Still the one order from before, so neither facade failure reached the plug-in.
    EXPECT_EQ(Orders(), 1u);
}

TEST_F(AndroidPurchaseTest, TheChannelFacadeBuysWithTheFlagItIsGivenAndPassesTheStoreAnswersOn) {
    // Registered as consumable, bought as not: the paid answer finds only the overlay's step.
    bool succeeded = false, failedToo = false;
    GameChannelFacade::BuyItem("diamond_iap_10", false, [&](const IPaymentCallbackMsg&) { succeeded = true; },
                               [&](const IPaymentCallbackMsg&) { failedToo = true; });
    engine::Engine::RunFor(0.25);
    ASSERT_TRUE(OverlayShown());
    Answer("OnProcessPurchaseCallback", "diamond_iap_10,9000,o1");
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(succeeded || failedToo);

    // Both callbacks may be null. The answer must then pass without a call, and a later login must
    // still get its own answer.
    GameChannelFacade::Login(nullptr, nullptr);
    EXPECT_EQ(NativeLayer::CallsTo("Login").size(), 1u);
    Answer("OnLoginComplete", "ok");
    std::string loggedIn;
    GameChannelFacade::Login([&](const std::string& m) { loggedIn = m; }, nullptr);
    Answer("OnLoginComplete", "player-1");
    Answer("OnLoginComplete", "again");  // forgotten after the answer
    EXPECT_EQ(loggedIn, "player-1");

    // Price requests made before the answer each get it once.
    std::vector<std::string> priceAnswers;
    Answer("OnPriceGetCallback", "{}");  // the start-up requests
    for (int i = 0; i < 2; ++i)
        GameChannelFacade::RequestNetworkPrice([&](const std::string& a) { priceAnswers.push_back(a); });
    Answer("OnPriceGetCallback", "{}");
    // Written with a space so that it differs from the first answer. A callback that was kept
    // would show up as a third entry.
    Answer("OnPriceGetCallback", "{ }");
    EXPECT_EQ(priceAnswers, (std::vector<std::string>{"{}", "{}"}));

    std::vector<std::string> subscriptions;
    Payments().GetSubscriptionDetails([&](const SubscriptionResponseData* data) {
        // The lookup goes by product id and the recorded value is the sku, so a good answer gives
        // "vip_m". Null data or an unknown product would give "none".
        const SubscriptionDetail* d = data ? data->GetDetailByProductId("vip") : nullptr;
        subscriptions.push_back(d ? d->sku : "none");
    });
    // An answer that does not parse leaves the callback waiting, which is why the next, readable
    // one can still reach it.
    Answer("OnSubscriptionDetailResponse", "not json");  // not called
    Answer("OnSubscriptionDetailResponse", R"({"code":0,"result":[{"productId":"vip","sku":"vip_m","state":1}]})");
    // If the callback were still held, the empty result would add "none" to the list.
    Answer("OnSubscriptionDetailResponse", R"({"code":0,"result":[]})");  // forgotten after the answer
    EXPECT_EQ(subscriptions, std::vector<std::string>{"vip_m"});
}
