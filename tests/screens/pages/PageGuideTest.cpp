// The tutorial popup: steps, captions, completion, and pictures that arrive late.
#include "engine/assets/Catalogue.h"
#include "screens/pages/PageGuide.h"
#include "tests/screens/ScreensFixture.h"

namespace {
using game::PageGuide;

class PageGuideTest : public ScreensTest {
protected:
    // Settling before the lookup gives the popup and its first picture time to arrive. The result
    // is null if no guide page is on the guide layer.
    PageGuide* Open(int guideId) {
        pop().OpenGuidePopup(paths().PageGuide, game::ObjArray{guideId});
        Settle();
        return Guide();
    }
    PageGuide* Guide() const { return guideLayer->GetComponentInChildren<PageGuide>(); }
    // An empty string stands for no image or no sprite yet, so a failed comparison shows what is
    // missing and the helper does not crash.
    static std::string Picture(const PageGuide* guide) {
        return guide->image && guide->image->sprite ? guide->image->sprite->address : std::string();
    }
    // Captions come in the order of useTexts, and one hidden through a parent is left out as well.
    static std::vector<std::string> Captions(const PageGuide* guide) {
        std::vector<std::string> out;
        for (const auto& t : guide->useTexts)
            if (t && t->gameObject()->activeInHierarchy()) out.push_back(t->GetText());
        return out;
    }
    // Settles after the click, so each step has its picture before the next begins. The test of
    // late pictures calls the handler directly to avoid this wait.
    void Next(PageGuide* guide) {
        ClickOn(guide->btnNext.get());
        Settle();
    }
};

TEST_F(PageGuideTest, ThreePicturesNeedThreeNextClicks) {
    PageGuide* guide = Open(9801);  // pictures 1, 2, 3 with one caption each
    ASSERT_TRUE(guide);
    EXPECT_TRUE(pop().isInGuide);
    EXPECT_EQ(Picture(guide), "Assets/Images/Tutorial/Tutorial_1.png");
    EXPECT_EQ(Captions(guide), std::vector<std::string>{"Your cat fishes all by itself. Sit back and watch!"});

    Next(guide);
    EXPECT_EQ(Picture(guide), "Assets/Images/Tutorial/Tutorial_2.png");
    EXPECT_EQ(Captions(guide).size(), 1u);
    Next(guide);
    EXPECT_EQ(Picture(guide), "Assets/Images/Tutorial/Tutorial_3.png");
    // Reaching the last picture does not complete the guide; that takes one more click, the third.
    EXPECT_TRUE(model().guideModel.completedGuides.empty());

    Next(guide);
    EXPECT_EQ(model().guideModel.completedGuides, std::vector<int>{9801});
    EXPECT_FALSE(pop().isInGuide);
    EXPECT_EQ(Guide(), nullptr);  // back in its pool
    // The popup is pooled and not destroyed, so the old pointer can still be read here to see that
    // it dropped its sprites.
    EXPECT_TRUE(guide->sprites.empty());
    for (int n : {1, 2, 3})
        EXPECT_EQ(engine::Catalogue::UseCount("Assets/Images/Tutorial/Tutorial_" + std::to_string(n) + ".png"), 0);
}

TEST_F(PageGuideTest, APictureForAStepAlreadyLeftIsDropped) {
    pop().OpenGuidePopup(paths().PageGuide, game::ObjArray{9801});
    Settle();
    PageGuide* guide = Guide();
    ASSERT_TRUE(guide);
    // Two quick clicks before the pictures of the steps arrive.
    guide->OnClickBtnNext();
    // No frame is run between the two calls, so the index goes from 0 to 2 while the picture of
    // step 1 is still on its way. When that picture arrives, its step no longer matches the index.
    guide->OnClickBtnNext();
    Settle();
    EXPECT_EQ(guide->index, 2);
    EXPECT_EQ(Picture(guide), "Assets/Images/Tutorial/Tutorial_3.png");
    EXPECT_EQ(Captions(guide), std::vector<std::string>{"Open the basket to sell your catch for gold."});
    // Only the pictures of the steps shown are kept; the skipped one went back at once.
    ASSERT_EQ(guide->sprites.size(), 2u);
    // Entry 0 belongs to the first step, so the picture of step 2 sits directly behind it, with no
    // gap for the skipped one.
    EXPECT_EQ(guide->sprites[1].address, "Assets/Images/Tutorial/Tutorial_3.png");
    EXPECT_EQ(engine::Catalogue::UseCount("Assets/Images/Tutorial/Tutorial_2.png"), 0);
}

TEST_F(PageGuideTest, CaptionsAreReusedAndMissingOnesSkipped) {
    // The three steps ask for one, four and one captions. Text 404 has no row in the text table,
    // so the second step shows three. The alignment pairs 1/1, 2/2 and 3/3 come out as upper left,
    // middle centre and lower right.
    UseTables({{"Fg_guide", R"([{"id": 9850, "images": [1, 2, 3], "texts": [[1], [1, 404, 2, 3], [2]]}])"},
               {"Fg_guide_text", R"([
                   {"id": 1, "text": "L_990912", "pos": [-100.0, 50.0], "alignment_LR": 1, "alignment_UD": 1},
                   {"id": 2, "text": "L_990913", "pos": [0.0, -390.0], "alignment_LR": 2, "alignment_UD": 2},
                   {"id": 3, "text": "L_990914", "pos": [100.0, 0.0], "alignment_LR": 3, "alignment_UD": 3}])"}});
    PageGuide* guide = Open(9850);
    ASSERT_TRUE(guide);
    ASSERT_EQ(guide->useTexts.size(), 1u);
    engine::Text* first = guide->useTexts[0].get();
    EXPECT_EQ(first->alignment, engine::TextAnchor::UpperLeft);
    EXPECT_FLOAT_EQ(first->transform()->localPosition().x, -100);

    Next(guide);  // three captions (404 is not in the table): one reused, two cloned
    EXPECT_EQ(Captions(guide), (std::vector<std::string>{"Confirm", "Cancel", "Next"}));
    // The single existing caption was taken again before any clone was made, so none is left idle.
    EXPECT_EQ(guide->idleTexts.size(), 0u);
    EXPECT_EQ(guide->useTexts[1]->alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(guide->useTexts[2]->alignment, engine::TextAnchor::LowerRight);
    EXPECT_FLOAT_EQ(guide->useTexts[1]->transform()->localPosition().y, -390);

    Next(guide);  // one caption: the other two wait hidden
    // The third step lists just text 2, so one label is given new text and the two left over move
    // to the idle list.
    EXPECT_EQ(Captions(guide), std::vector<std::string>{"Cancel"});
    EXPECT_EQ(guide->idleTexts.size(), 2u);
    for (const auto& idle : guide->idleTexts) EXPECT_FALSE(idle->gameObject()->activeSelf());
}

TEST_F(PageGuideTest, TheReusedPopupStartsAfreshForTheNextGuide) {
    PageGuide* guide = Open(9803);  // one picture
    // With one picture, a single click already completes the guide and sends the popup back to its
    // pool.
    Next(guide);
    EXPECT_EQ(model().guideModel.completedGuides, std::vector<int>{9803});
    PageGuide* again = Open(9802);
    // The same object is handed out again, so the index, picture and captions below show that the
    // state of guide 9803 was reset.
    EXPECT_EQ(again, guide);
    EXPECT_EQ(again->index, 0);
    EXPECT_EQ(Picture(again), "Assets/Images/Tutorial/Tutorial_4.png");
    EXPECT_EQ(Captions(again).size(), 1u);
}

}  // namespace
