// The catch toast and the first-catch card.
#include "framework/model/FishInfo.h"
#include "screens/dialogs/FishTips.h"
#include "screens/dialogs/ItemTips.h"
#include "screens/dialogs/UnlockFishTips.h"
#include "tests/screens/ScreensFixture.h"
#include "world/rules/Common.h"

namespace {
using game::FishInfo;
using game::FishTips;
using game::FishVersion;
using game::UnlockFishTips;

// Opens the catch toast and the first-catch card with hand-made fish and reads back their labels,
// sprites and drawn pixels. Catch sets id, weight and version on a FishInfo, which goes as the
// argument to OpenTip; after Settle, TipScript gives the script of the tip in front and Queued
// counts the tips of that path, the shown one included. Toasts leave the queue by time and the
// card by its close button, so a test that opens several toasts has to let each run out before it
// looks at the next.
game::FishInfoPtr Catch(int id, float weight, FishVersion version = FishVersion::Normal) {
    auto fish = std::make_shared<FishInfo>();
    fish->fishCfgId = id;
    fish->weight = weight;
    fish->fishVersion = version;
    return fish;
}

std::string PictureOf(const engine::Ref<engine::Image>& image) {
    return image && image->sprite ? image->sprite->address : std::string();
}

class CatchTipsTest : public ScreensTest {};

TEST_F(CatchTipsTest, ToastsShowOneAfterAnotherAndCloseWhenTheirClipEnds) {
    pop().OpenTip(paths().FishTips, game::ObjArray{Catch(10001, 0.2f)});
    Settle();
    pop().OpenTip(paths().FishTips, game::ObjArray{Catch(10002, 0.3f)});
    Settle();
    // The count includes the toast on screen: two opened toasts give 2, while the script in front
    // is still that of fish 10001.
    ASSERT_EQ(Queued(paths().FishTips), 2u);
    FishTips* first = TipScript<FishTips>(paths().FishTips);
    EXPECT_TRUE(first->gameObject()->activeInHierarchy());
    EXPECT_EQ(first->fishName->GetText(), "Pebble Minnow");
    EXPECT_FALSE(dimmer->enabled());  // toasts do not dim the scene

    RunSeconds(2.5);  // the clip of the first toast has ended
    ASSERT_EQ(Queued(paths().FishTips), 1u);
    // The script is fetched again because the front of the queue has changed; `first` belongs to
    // the toast that has closed.
    FishTips* second = TipScript<FishTips>(paths().FishTips);
    EXPECT_TRUE(second->gameObject()->activeInHierarchy());
    EXPECT_EQ(PictureOf(second->fishImage), "Assets/Images/Fishs/fish_10002.png");

    RunSeconds(2.5);
    EXPECT_EQ(Queued(paths().FishTips), 0u);
}

TEST_F(CatchTipsTest, TheToastShowsPictureWeightAndGrade) {
    struct Case {
        int id;
        float weight;
        FishVersion version;
        std::string picture, weightText, score;
        bool glitter;
    };
    // All three cases use fish 10003, so the differences come from weight and version. The glitter
    // version appends a 1 to the picture's id, 10003 to 100031, and 0.5 is printed with two
    // decimals as 0.50KG. At 0.17 the grade picture changes from 01 to 04.
    for (const Case& c :
         {Case{10003, 0.5f, FishVersion::Normal, "fish_10003.png", "0.50KG", "iconScore01.png", false},
          Case{10003, 1.5f, FishVersion::Glitter, "fish_100031.png", "1.50KG", "iconScore01.png", true},
          Case{10003, 0.17f, FishVersion::Normal, "fish_10003.png", "0.17KG", "iconScore04.png", false}}) {
        auto fish = Catch(c.id, c.weight, c.version);
        pop().OpenTip(paths().FishTips, game::ObjArray{fish});
        Settle();
        FishTips* tips = TipScript<FishTips>(paths().FishTips);
        ASSERT_TRUE(tips);
        EXPECT_EQ(PictureOf(tips->fishImage), "Assets/Images/Fishs/" + c.picture);
        EXPECT_EQ(tips->glitter->activeSelf(), c.glitter) << c.picture;
        EXPECT_EQ(tips->weight->GetText(), c.weightText);
        EXPECT_EQ(PictureOf(tips->scoreImage), "Assets/Images/Score/" + c.score) << c.weightText;
        // The expected colour comes from the fish's score through the same rules class, so a
        // change of the colour table needs no change here.
        const game::ColorRGBA quality =
            game::Common::Instance()->GetQualityTextColorByFishScore(game::Common::Instance()->GetFishScore(*fish));
        EXPECT_FLOAT_EQ(tips->weight->color.r, quality.r);
        // The toast has to end before the next case, or TipScript would still return this one.
        RunSeconds(2.5);
    }
}

TEST_F(CatchTipsTest, TheCatalogueTextOfTheCard) {
    game::Fg_fish anyTime;
    anyTime.id = 10001;
    anyTime.level = 2;
    // A 0 stands for no limit here, in the flat weather list as well as in the nested time list.
    anyTime.weather_limit = {0};
    anyTime.time_limit = {{0}};
    anyTime.bait = {3001};
    anyTime.price = 5;
    anyTime.spot = 2001;
    game::Fg_fish picky = anyTime;
    picky.level = 4;
    picky.weather_limit = {1, 3};
    // The text names the times of the first group: {2, 4} gives Daytime and Night, and the 1 of
    // the second group does not appear.
    picky.time_limit = {{2, 4}, {1}};
    picky.bait = {3001, 3002};
    picky.price = 88;
    game::Fg_fish treasure = anyTime;
    // With this id the same row gives the short form: level and spot, without weather, time, bait
    // or price.
    treasure.id = 17001;
    treasure.level = 3;

    EXPECT_EQ(UnlockFishTips::GetCatalogInfoTipText(anyTime),
              "Level2\nWeather:Any weather\nTime:Any time\nBait:Bread Crust\nPrice:5");
    EXPECT_EQ(UnlockFishTips::GetCatalogInfoTipText(picky),
              "Level4\nWeather:Sunny, Rainy\nTime:Daytime, Night\nBait:Bread Crust, Earthworm\nPrice:88");
    EXPECT_EQ(UnlockFishTips::GetCatalogInfoTipText(treasure), "Level 3\nSpot: Willow Pond");
}

TEST_F(CatchTipsTest, TheCardDimsTheSceneShowsItsFactsOnALongPressAndCloses) {
    pop().OpenTip(paths().UnlockFishTips, game::ObjArray{Catch(10018, 6.0f)});
    Settle();
    UnlockFishTips* card = TipScript<UnlockFishTips>(paths().UnlockFishTips);
    ASSERT_TRUE(card);
    EXPECT_TRUE(dimmer->enabled());
    EXPECT_EQ(card->fishName->GetText(), "Willow Koi Queen");
    EXPECT_EQ(PictureOf(card->fishImage), "Assets/Images/Fishs/fish_10018.png");

    // Hold the picture: the facts appear beside it.
    const engine::Vector2 at = ScreenPointOf(card->fishImage.get());
    // The pointer moves onto the picture before it goes down, then stays down for 32 frames, a
    // little over half a second at 60 frames a second.
    MoveTo(at);
    Press(at);
    engine::Engine::RunFrames(32);
    game::ItemTips* facts = card->transform()->Find("ItemTips")->gameObject()->GetComponent<game::ItemTips>();
    EXPECT_TRUE(facts->gameObject()->activeSelf());
    EXPECT_EQ(facts->nameText->GetText(), "Willow Koi Queen");
    EXPECT_EQ(facts->des2Text->GetText(),
              UnlockFishTips::GetCatalogInfoTipText(*game::Main::config()->Fg_fish()->GetValue(10018)));
    EXPECT_EQ(facts->des1Text->GetText().back(), '\n');
    Release(at);
    // The release hides the facts but leaves the card open, so its close button can still be
    // clicked below.
    EXPECT_FALSE(facts->gameObject()->activeSelf());

    ClickOn(card->transform()->Find("card/BtnClose")->gameObject()->GetComponent<engine::Button>());
    EXPECT_EQ(Queued(paths().UnlockFishTips), 0u);
    EXPECT_FALSE(dimmer->enabled());
}

TEST_F(CatchTipsTest, TheEnglishCardIsDrawnWithItsTexts) {
    pop().OpenTip(paths().UnlockFishTips, game::ObjArray{Catch(10018, 6.0f)});
    Settle();
    UnlockFishTips* card = TipScript<UnlockFishTips>(paths().UnlockFishTips);
    ASSERT_TRUE(card);
    engine::Engine::Step();
    const engine::Capture shot = engine::Screenshot::CaptureNow();
    ASSERT_FALSE(shot.empty());
    engine::Screenshot::SavePng(shot, ShotPath("first_catch_card_en.png"));
    // The pixel counts are lower bounds, not a comparison with a stored picture; the short button
    // label gets the smaller one.
    EXPECT_GT(TextPixels(shot, card->fishName.get()), 150);
    const engine::Text* ok = card->transform()->Find("card/ok/Text")->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(ok->GetText(), "Confirm");
    EXPECT_GT(TextPixels(shot, ok), 40);
}

}  // namespace
