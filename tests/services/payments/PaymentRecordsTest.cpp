// The payment records: subscription states from receipts, reading them back, the
// store's purchase details and which paid purchases the trackers report, prices and
// currency symbols.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/framework/NativeLayer.h"
#include "services/payments/RawPurchaseDetailInfo.h"
#include "services/payments/SubscriptionDetail.h"
#include "services/trackers/TesselTrackerMgr.h"
#include "tests/services/payments/PaymentTestKit.h"

using namespace game;
using engine::DateTime;

namespace {
using PaymentRecordsTest = testutil::PaymentTest;

// Builds a store receipt around one reading of the clock, so its dates stay whole days apart. An
// offset of 0 leaves that date unset, a negative one puts it in the past. The ids differ on
// purpose: "sub_month" is not the sku the test passes in, and "t2" is not the original "t1", so a
// mixed-up field shows.
AppleInAppPurchaseReceipt Receipt(int type, int expiryDays, int cancelDays) {
    const DateTime now = DateTime::UtcNow();
    AppleInAppPurchaseReceipt r;
    r.productID = "sub_month";
    r.transactionID = "t2";
    r.originalTransactionIdentifier = "t1";
    r.productType = type;
    r.purchaseDate = now.AddDays(-3);
    if (expiryDays) r.subscriptionExpirationDate = now.AddDays(expiryDays);
    if (cancelDays) r.cancellationDate = now.AddDays(cancelDays);
    return r;
}
}  // namespace

TEST_F(PaymentRecordsTest, AReceiptGivesTheSubscriptionStateByItsDates) {
    using S = SubscriptionStates;
    // With type 3 the dates decide. An expiry a day ago means expired, and a cancellation a day
    // ago means cancelled although the term has five days left. A cancellation two days ahead does
    // not count yet, so that record is still purchased.
    struct Case {
        const char* name;
        int type, expiryDays, cancelDays;  // 0: not set
        int state;
        bool autoRenewing;
        const char* transaction;
    };
    const Case cases[] = {
        {"running", 3, 1, 0, S::SUBSCRIPTION_PURCHASED, true, "t2"},
        {"expired", 3, -1, 0, S::SUBSCRIPTION_EXPIRED, false, "t2"},
        {"cancelled before its end", 3, 5, -1, S::SUBSCRIPTION_CANCEL, false, "t2"},
        {"cancellation still ahead", 3, 5, 2, S::SUBSCRIPTION_PURCHASED, true, "t2"},
        {"neither date", 3, 0, 0, S::SUBSCRIPTION_UNAVAILABLE, true, "t2"},
        {"type 2", 2, 5, 0, S::SUBSCRIPTION_CANCEL, false, "t2"},
        {"another type", 1, 5, 0, S::SUBSCRIPTION_UNAVAILABLE, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SubscriptionDetail d("sku_month", Receipt(c.type, c.expiryDays, c.cancelDays));
        EXPECT_EQ(d.state, c.state);
        // Renewal does not simply mirror the purchased state: a type 3 receipt with neither date
        // is unavailable and still renews.
        EXPECT_EQ(d.IsAutoRenewing(), c.autoRenewing);
        EXPECT_EQ(d.IsExpired(), c.state == S::SUBSCRIPTION_EXPIRED);
        // Type 1 is the one case that leaves the transaction id empty, yet its product id and
        // purchase date are still filled in, as the checks below show.
        EXPECT_EQ(d.transactionId, c.transaction);
        EXPECT_EQ(d.GetProductId(), "sub_month");  // the receipt's id; the sku keeps the given one
        EXPECT_EQ(d.sku, "sku_month");
        // The field holds Unix milliseconds, whatever its name suggests, so it must equal the
        // converted date.
        EXPECT_EQ(d.GetPurchaseDate().ToUnixMs(), d.purchaseDateTicks);
    }

    // A record made from a sku alone has no receipt behind it. Its purchase date reads as MinValue
    // while the stored number lies before 2000, and moving it to the purchased state turns renewal
    // on.
    SubscriptionDetail early("x");
    early.purchaseDateTicks = 1000;  // 1970: before 2000
    EXPECT_EQ(early.GetPurchaseDate(), DateTime::MinValue());
    early.UpdateState(S::SUBSCRIPTION_PURCHASED);
    EXPECT_TRUE(early.IsAutoRenewing());
}

TEST_F(PaymentRecordsTest, ReadingARecordCopiesOnlyMembersOfTheRightKind) {
    // `read` is what FromJson returns. It is true for a JSON object even when no member could be
    // used, and false for an array, broken text or no text, which leave the record as it was. A
    // state of 2.5 is not rounded to 2; the member keeps its 0.
    struct Case {
        const char* name;
        std::optional<std::string> json;
        bool read;
        int state;
        std::string sku;
    };
    const Case cases[] = {
        {"state", R"({"state": 2})", true, SubscriptionStates::SUBSCRIPTION_CANCEL, "s"},
        {"wrong kinds left alone", R"({"state": 2.5, "sku": 7, "autoRenewing": "yes"})", true, 0, "s"},
        {"all", R"({"state": 13, "sku": "new", "purchaseDateTicks": 1700000000000})", true, 13, "new"},
        {"array", R"([{"state": 2}])", false, 0, "s"},
        {"not JSON", "{state: 2", false, 0, "s"},
        {"absent", std::nullopt, false, 0, "s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each case, so a value read in one case cannot pass for a result in the
        // next.
        SubscriptionDetail d("s");
        EXPECT_EQ(d.FromJson(c.json), c.read);
        EXPECT_EQ(d.state, c.state);
        EXPECT_EQ(d.sku, c.sku);
        EXPECT_FALSE(d.autoRenewing);
    }
    // The JSON form reads back whole.
    SubscriptionDetail d("s");
    ASSERT_TRUE(d.FromJson(R"({"state": 13, "freeTrial": true, "purchaseDateTicks": 1700000000000})"));
    // Comparing the two JSON texts covers every member that is written, without naming them one by
    // one.
    SubscriptionDetail copy;
    ASSERT_TRUE(copy.FromJson(d.ToJson()));
    EXPECT_EQ(copy.ToJson(), d.ToJson());

    SubscriptionResponseData answer;
    // Both records start with product id "a", and only the second one's sku is then changed.
    // Getting "later" back shows that the lookup goes by product id, not sku, and that the last of
    // two duplicates wins.
    SubscriptionDetail first("a"), second("a");
    second.sku = "later";
    answer.result = std::vector<SubscriptionDetail>{first, SubscriptionDetail("b"), second};
    ASSERT_NE(answer.GetDetailByProductId("a"), nullptr);
    EXPECT_EQ(answer.GetDetailByProductId("a")->sku, "later");
    // Product ids are matched with their case.
    EXPECT_EQ(answer.GetDetailByProductId("A"), nullptr);
    answer.code = 1;
    // A code other than 0 hides the details, although the list still holds them.
    EXPECT_EQ(answer.GetDetailByProductId("a"), nullptr);
}

TEST_F(PaymentRecordsTest, OnlyPurchasesTheStoreVouchesForAreReportedByBothTrackers) {
    WriteGameConf(R"({"IsCn": false})");
    GameIAPManager::Init();
    // A purchase is reported when its detail carries a signature, whatever the product, or carries
    // purchase data for the very product bought. Purchase data for "other" is not enough for
    // "diamond_iap_60".
    struct Case {
        const char* name;
        const char* detail;  // the plug-in's JSON for the order
        bool reported;
    };
    const Case cases[] = {
        {"signed, another product", R"({"ProductId":"other","ChannelRawSignature":"sig"})", true},
        {"same product with purchase data", R"({"ProductId":"diamond_iap_60","ChannelRawPurchaseData":"d"})", true},
        {"same product without data", R"({"ProductId":"diamond_iap_60"})", false},
        {"another product with data", R"({"ProductId":"other","ChannelRawPurchaseData":"d"})", false},
        {"unknown order", "", false},
        {"not JSON", "{ProductId", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reports pile up across purchases, so they are emptied before each case.
        TrackerReports::Clear();
        const std::string detail = c.detail;
        NativeLayer::SetResult("FindRawPurchaseDetailInfoByCpOrder", [detail](const std::vector<std::string>& args) {
            return args.at(0) == "o9" ? detail : std::string();
        });
        TesselTrackerMgr::Instance()->GetPlugin().OnRecordPurchaseSuccess("o9", "diamond_iap_60", 4.99f, "USD", "card");
        std::vector<std::string> services;
        for (const TrackerReport& r : TrackerReports::All()) {
            services.push_back(r.service);
            if (r.service == "analytics") {
                EXPECT_EQ(r.name, "purchase");
                EXPECT_EQ(r.parameters["item_id"], "diamond_iap_60");
                // The price travels as a float. 4.99f widened to double is about 4.98999977, so a
                // comparison with the double 4.99 would fail.
                EXPECT_DOUBLE_EQ(r.parameters["value"].get<double>(), static_cast<double>(4.99f));
                EXPECT_EQ(r.parameters["currency"], "USD");
            }
        }
        // Comparing whole lists checks the order too, attribution before analytics, and that
        // neither service reports twice.
        const std::vector<std::string> both{"attribution", "analytics"};
        EXPECT_EQ(services, c.reported ? both : std::vector<std::string>());
    }
    const RawPurchaseDetailInfo read = RawPurchaseDetailInfo::FromJson(
        R"({"ChannelId":"gp","CpOrderNumber":"o9","ChannelRawSku":"sku","ChannelRawSignature":"sig"})");
    EXPECT_EQ(read.ChannelId, "gp");
    EXPECT_EQ(read.CpOrderNumber, "o9");
    EXPECT_EQ(read.ChannelRawSku, "sku");
    // JSON null gives an empty record instead of a failure.
    EXPECT_EQ(RawPurchaseDetailInfo::FromJson("null").ChannelRawSignature, "");
}

TEST_F(PaymentRecordsTest, PricesAndCurrencySymbols) {
    // Lower-case codes find their symbols too, and an empty code falls back to the dollar sign.
    const std::pair<const char*, const char*> tags[] = {
        {"eur", "€"}, {"jpy", "￥"}, {"CNY", "￥"}, {"KRW", "₩"}, {"KOR", "₩"}, {"USD", "$"}, {"", "$"},
    };
    for (const auto& [code, tag] : tags) EXPECT_EQ(TesselPaymentMgr::GetCurrencyTag(code), tag) << code;

    // An unpriced product gives a placeholder, recognisable by the text "null" as its id, with
    // price "0" in CNY.
    const GProductPrice unknown = TesselPaymentMgr::GetLocalPrice("never_priced");
    EXPECT_EQ(unknown.ProductID, "null");
    EXPECT_EQ(unknown.Price, "0");
    EXPECT_EQ(unknown.CurrencyType, "CNY");
    TesselPaymentMgr::UpdateLocalPrice("p", "1.99", "USD");
    // A second price for the same product replaces the first. The localized price is then the
    // plain number, without a currency symbol.
    TesselPaymentMgr::UpdateLocalPrice("p", "2.49", "EUR");
    EXPECT_EQ(TesselPaymentMgr::GetLocalPrice("p").Price, "2.49");
    EXPECT_EQ(TesselPaymentMgr::GetLocalPrice("p").LocalizedPrice, "2.49");

    // Outer spaces and thousands commas are dropped, so " 1,299.5 " gives 1299.5. The rest must be
    // a number to its end: "4.99 USD" gives 0, not 4.99.
    const std::pair<const char*, float> amounts[] = {
        {"4.99", 4.99f}, {" 1,299.5 ", 1299.5f}, {"-2", -2.f}, {"1e2", 100.f}, {"free", 0.f}, {"", 0.f}, {"4.99 USD", 0.f},
    };
    for (const auto& [text, amount] : amounts) EXPECT_FLOAT_EQ(GProductPrice("p", text, "USD").Amount(), amount) << text;

    EXPECT_TRUE(GameProducts::IsNoncosumable("remove_ads_1"));
    EXPECT_FALSE(GameProducts::IsNoncosumable("REMOVE_ADS_1"));
    EXPECT_FALSE(GameProducts::IsNoncosumable("diamond_iap_10"));
    // The map is keyed by product, and an entry may lack members such as ProductID. JSON that is
    // not an object gives an empty map.
    EXPECT_EQ(GProductPrice::ParseJsonData(R"({"a":{"Price":"1","CurrencyType":"EUR"}})").at("a").CurrencyType, "EUR");
    EXPECT_TRUE(GProductPrice::ParseJsonData("[1]").empty());
}

// Records written by an earlier version read back whole and are written again byte for byte.
TEST_F(PaymentRecordsTest, StoredRecordsReadBackAndAreWrittenTheSame) {
    // The text fixes the member names, their order and the compact form. Renaming or reordering a
    // member in the record breaks the comparison below.
    const std::string subscription =
        R"({"productId":"vip","sku":"vip_m","transactionId":"t2","originalTransactionId":"t1","state":2,)"
        R"("autoRenewing":false,"freeTrial":true,"introductoryPricePeriod":true,"purchaseDateTicks":1700000000000})";
    SubscriptionDetail detail;
    ASSERT_TRUE(detail.FromJson(subscription));
    EXPECT_EQ(detail.sku, "vip_m");
    EXPECT_EQ(detail.originalTransactionId, "t1");
    EXPECT_EQ(detail.state, SubscriptionStates::SUBSCRIPTION_CANCEL);
    EXPECT_TRUE(detail.freeTrial && detail.introductoryPricePeriod);
    EXPECT_EQ(detail.purchaseDateTicks, 1700000000000);
    EXPECT_EQ(detail.ToJson(), subscription);
    // The general deserializer must agree with the record's own FromJson on the same text.
    const auto viaLibrary = FrameworkUtils::JsonDeserialize<SubscriptionDetail>(subscription);
    ASSERT_TRUE(viaLibrary);
    EXPECT_EQ(viaLibrary->ToJson(), subscription);

    // The subscription text is nested unchanged, so the list form is held to the same bytes as the
    // single record.
    const std::string answer = R"({"code":0,"result":[)" + subscription + "]}";
    const auto response = FrameworkUtils::JsonDeserialize<SubscriptionResponseData>(answer);
    ASSERT_TRUE(response);
    EXPECT_EQ(FrameworkUtils::JsonSerialize(*response, false), answer);

    const std::string purchase =
        R"({"ChannelId":"gp","ProductId":"diamond_iap_60","CpOrderNumber":"o9","ChannelRawPrice":"4.99",)"
        R"("ChannelRawCurrency":"USD","ChannelRawTransaction":"GPA.1","ChannelRawSku":"sku",)"
        R"("ChannelRawPurchaseData":"d","ChannelRawSignature":"sig"})";
    const RawPurchaseDetailInfo raw = RawPurchaseDetailInfo::FromJson(purchase);
    EXPECT_EQ(raw.ChannelRawTransaction, "GPA.1");
    EXPECT_EQ(FrameworkUtils::JsonSerialize(raw, false), purchase);

    // The localized price differs from the plain one here, which shows that it is read from the
    // text and not derived from Price.
    const std::string price = R"({"ProductID":"p","Price":"1.99","LocalizedPrice":"$1.99","CurrencyType":"USD"})";
    const auto read = FrameworkUtils::JsonDeserialize<GProductPrice>(price);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->LocalizedPrice, "$1.99");
    EXPECT_EQ(FrameworkUtils::JsonSerialize(*read, false), price);
}
