// The merchant shop in the booted game, opened by clicking the camp's stall.
#include <algorithm>
#include <set>

#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/core/DateManager.h"
#include "screens/pages/PageShop.h"
#include "screens/widgets/ScreenTexts.h"
#include "tests/screens/pages/ShopKit.h"
#include "world/camp/Campsite.h"
#include "world/camp/HUD.h"

namespace {

using engine::Transform;

// Plays the merchant shop against a save prepared at merchant level 3, and checks what its tabs
// list, how the rows look and when the stock refills. The first two tests enter through Open(),
// then compare the page's rows with the commodity table and the model. The decorations test also
// needs the start time set here, because it waits for the hour to turn. The countdown text is also
// checked alone, with no scene, from pairs of times.
class Shop : public ShopPageTest {
protected:
    Shop() {
        // Replaces the start at twenty past that the base constructor has already set. With 50
        // seconds left the hour turns inside the test's wait, yet there is time to open the page
        // first.
        startUnixMs = kFirstHour + kHourMs - 50000;  // 59:10 past the hour
        EditSave = [](game::Model& m) {
            m.backPackModel.AddCoin(1000, false);
            m.backPackModel.businessmanInfo->SetLevel(3);
            m.backPackModel.banRefreshItem = {5020};  // one-time prop already bought
        };
    }
    static bool Shown(Transform* row, const std::string& name) { return row->Find(name)->gameObject()->activeSelf(); }
    static bool Pressable(Transform* row) { return row->gameObject()->GetComponent<engine::Button>()->interactable(); }
    // A whole 1280 x 720 frame with the shop's paper panel over the scene.
    static void ExpectPaperPanel(const engine::Capture& shot) {
        // A failed ASSERT here leaves this helper, not the calling test, so the pixels of a
        // wrongly sized frame are never read.
        ASSERT_EQ(shot.width, 1280);
        ASSERT_EQ(shot.height, 720);
        for (auto [x, y] : {std::pair{115, 400}, std::pair{1040, 400}, std::pair{600, 640}}) {
            const auto c = shot.At(x, y);
            EXPECT_TRUE(c.r > 200 && c.g > 190 && c.b > 150) << x << "," << y;
        }
    }
};

TEST_F(Shop, ItemsTabListsByMerchantLevelAndPrerequisites) {
    game::PageShop* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->lv->GetText(), "3");
    EXPECT_TRUE(page->itemObject->activeSelf());
    EXPECT_FALSE(page->decorObject->activeSelf());
    EXPECT_FALSE(page->btnItem->interactable()) << "the selected tab cannot be pressed again";
    EXPECT_FALSE(page->autoPurchasingOn->gameObject()->activeSelf()) << "no switch without prop 6030";
    EXPECT_FALSE(page->autoPurchasingOff->gameObject()->activeSelf());

    // Baits stay in table order; 5005 needs level 5.
    const std::vector<std::string> baits = {NameOf(5001), NameOf(5002), NameOf(5003), NameOf(5004), NameOf(5007)};
    EXPECT_EQ(Names(page->baitContent.get()), baits);

    struct Case {
        int id;
        bool listed, preview, soldOut;
        std::string count;
    };
    const std::vector<Case> cases = {
        {5012, true, false, false, "5"},         // hourly stock, full
        {5013, true, false, false, "5"},         // its prerequisite 5020 was bought
        {5014, false, false, false, ""},         // prerequisite 5021 not bought
        {5011, true, true, false, ""},           // condition 4: a locked preview
        {5022, false, false, false, ""},         // condition 5: not listed
        {5020, true, false, true, "<hidden>"},   // one-time, bought: sold out
        {5018, true, false, false, "<hidden>"},  // unlimited
    };
    Transform* props = page->propContent.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Transform* row = RowOf(props, c.id);
        // An unlisted commodity must give no row at all. The ASSERT settles that first, so the
        // checks below run with a row to read.
        ASSERT_EQ(row != nullptr, c.listed);
        if (!row) continue;
        EXPECT_EQ(TextOf(row, "count"), c.count);
        EXPECT_EQ(Shown(row, "SoldOut"), c.soldOut);
        EXPECT_EQ(Pressable(row), !c.soldOut && !c.preview);
        EXPECT_EQ(Shown(row, "price/icon"), !c.preview);
        // A preview shows a text in place of the number, so 5011 expects the translated L_990508
        // and 5012 its price from the table.
        EXPECT_EQ(TextOf(row, "price"),
                  c.preview ? game::ScreenTexts::Translate("L_990508") : std::to_string(Commodity(c.id)->price));
    }
    EXPECT_EQ(Names(props).back(), NameOf(5020)) << "a bought one-time row goes to the end";
    ExpectPaperPanel(Screenshot("shop_items"));
}

TEST_F(Shop, DecorationsTabShowsTheHoursDrawAndTheCountdownRunsToTheHour) {
    game::PageShop* page = Open();
    ASSERT_NE(page, nullptr);
    Click(*page->btnDec);
    EXPECT_TRUE(page->decorObject->activeSelf());
    EXPECT_FALSE(page->itemObject->activeSelf());
    std::set<std::string> hourly, drawn;
    // Both sides are sets because the order of the rows is not under test. Equal names would
    // merge, so a size of 5 also proves five different decorations.
    for (const auto& c : model().backPackModel.GetCurrentRandomDecor()) drawn.insert(NameOf(c->id));
    for (Transform* row : Rows(page->tankDecContent.get()))
        if (TextOf(row, "count") != "<hidden>") hourly.insert(TextOf(row, "name"));
    EXPECT_EQ(drawn.size(), 5u) << "five decorations at level 3";
    EXPECT_EQ(hourly, drawn) << "the shop shows exactly the hour's draw";
    std::vector<std::string> cats = Names(page->catDecContent.get());
    EXPECT_EQ(cats.size(), 6u) << "cat decorations up to condition 4";
    ExpectPaperPanel(Screenshot("shop_decorations"));

    // The countdown reaches 00:01 one second before the hour, then the refill starts a new hour.
    const int64_t hourEnd = kFirstHour + kHourMs;
    // Opening the page has used part of the 50 seconds, so 70 is a ceiling and not the expected
    // wait.
    ASSERT_TRUE(RunUntil([&] { return page->refreshCountDown->GetText() == "00:01"; }, 70.0))
        << page->refreshCountDown->GetText();
    EXPECT_EQ(game::Main::dateMgr()->SafeNow() / 1000, hourEnd / 1000 - 1);
    // Matches the start of the text, so 59:50 to 59:59 all pass and the poll need not hit one
    // exact second.
    ASSERT_TRUE(RunUntil([&] { return page->refreshCountDown->GetText().rfind("59:5", 0) == 0; }, 5.0))
        << page->refreshCountDown->GetText();
    // The stored time is the hour boundary itself, not the slightly later moment at which the
    // refill was noticed.
    EXPECT_EQ(model().backPackModel.lastShopRefreshTime, hourEnd);
}

// The time left counts from the last refill in whole elapsed seconds. For 3599999 ms that is 3600
// - 3599 = 1, shown as 00:01. A full hour shows 00:00, and one second more wraps to 59:59.
TEST(ShopCountDown, WholeSecondsToTheNextRefill) {
    struct Case {
        int64_t last, now;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {0, 3599000, "00:01"},  {0, 3599999, "00:01"}, {0, 0, "60:00"},         {0, 1000, "59:59"},
        {0, 3000000, "10:00"},  {0, 3060500, "09:00"}, {0, 3600000, "00:00"},   {0, 3601000, "59:59"},
        {5000, 3604999, "00:01"},
    };
    for (const Case& c : cases) EXPECT_EQ(game::PageShop::CountDownText(c.last, c.now), c.shown) << c.now;
}

}  // namespace
