// The NPC speech box: typing pace, clicks, gifts and favour, the merchant's
// automatic and report dialogs, and what a pooled box must not keep.
#include "framework/model/BusinessmanInfo.h"
#include "framework/model/FishCataLogInfo.h"
#include "screens/dialogs/DialogBox.h"
#include "screens/dialogs/DialogCommon.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/screens/dialogs/DialogTables.h"

namespace {
using game::BusinessmanInfo;
using game::DialogBox;
using game::DialogType;
using game::EventType;
using game::LanguageType;
using game::NpcInfo;

// Runs the NPC speech box through typing, clicks and closing, for an ordinary NPC and for the
// merchant, and checks the favour, gifts and events that result. Open and OpenMerchant queue a box
// and run two frames, so it is normally still typing its first sentence when a test gets it. The
// NPC models are members so that they can be read after the box has closed. Boxes are pooled: a
// later Open may return an object used before, and one test depends on that.
class DialogBoxTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        UseTables(dialogtables::Tables());
        otter = std::make_shared<NpcInfo>(8021);
    }
    DialogBox* Open(const game::NpcInfoPtr& npc, DialogType type = DialogType::Manual) {
        pop().OpenTip(paths().DialogBox, game::ObjArray{npc, engine::Vector2{0, 100}, type});
        engine::Engine::RunFrames(2);
        return TipScript<DialogBox>(paths().DialogBox);
    }
    DialogBox* OpenMerchant(int level, DialogType type) {
        merchant = std::make_shared<BusinessmanInfo>(80100);
        merchant->SetLevel(level);
        merchant->usedDialog = {901};
        pop().OpenTip(paths().DialogBox, game::ObjArray{merchant, engine::Vector2{0, 100}, type});
        engine::Engine::RunFrames(2);
        return TipScript<DialogBox>(paths().DialogBox);
    }
    static std::string Shown(const DialogBox* box) { return box->text->GetText(); }
    // Frames until the typed text has grown from `from` to `to` characters.
    static int FramesToType(DialogBox* box, size_t from, size_t to) {
        // Counts from the first frame that shows `from` characters, which leaves the opening
        // frames out of the measure. Gives -1 when the text has not reached `to` within 600
        // frames.
        int start = -1;
        for (int frame = 0; frame < 600; ++frame) {
            // Counts characters, not bytes, since a Chinese character takes several bytes in
            // UTF-8.
            const size_t n = game::DialogCommon::Characters(Shown(box)).size();
            if (start < 0 && n >= from) start = frame;
            if (n >= to) return frame - start;
            engine::Engine::Step();
        }
        return -1;
    }
    void Next(DialogBox* box) { ClickOn(box->btnNextDialog.get()); }

    game::NpcInfoPtr otter;
    game::BusinessmanInfoPtr merchant;
};

TEST_F(DialogBoxTest, TypesAtThePaceOfTheLanguage) {
    struct Case {
        LanguageType language;
        int framesPerCharacter;  // 0.018 s and 0.04 s at 60 frames a second
    };
    // A frame lasts about 0.0167 s, so a wait of 0.018 s ends on the second frame and one of 0.04
    // s on the third. The ten characters from 2 to 12 take 20 frames in English and 30 in Chinese.
    for (const Case& c : {Case{LanguageType::English, 2}, Case{LanguageType::Chinese, 3}}) {
        // The language is set before the box opens, and a fresh NPC keeps the first case's dialog
        // from carrying over into the second.
        model().settingModel.languageType = c.language;
        otter = std::make_shared<NpcInfo>(8021);
        DialogBox* box = Open(otter);
        ASSERT_TRUE(box);
        EXPECT_FLOAT_EQ(box->textInterval, c.language == LanguageType::English ? 0.018f : 0.04f);
        EXPECT_EQ(FramesToType(box, 2, 12), 10 * c.framesPerCharacter) << game::LanguageTypeName(c.language);
        pop().CloseAllDialog();
    }
}

TEST_F(DialogBoxTest, AClickCompletesTheSentenceTheNextAdvancesTheLastGivesTheGift) {
    DialogBox* box = Open(otter);
    ASSERT_TRUE(box);
    EXPECT_TRUE(otter->isDialoging);
    EXPECT_EQ(CountOf(EventType::OnStartManualDialog), 1u);
    EXPECT_EQ(box->targetName->GetText(), "Otter");
    EXPECT_FALSE(box->sign->activeSelf());

    // The first click on a sentence still being typed fills in the rest and leaves textIndex
    // alone; the click after it moves on.
    Next(box);  // completes the first sentence
    EXPECT_EQ(Shown(box), "Hello there, my old friend!");
    // The sign appears once the sentence is complete, as a hint that a click will go on.
    EXPECT_TRUE(box->sign->activeSelf());
    EXPECT_EQ(box->textIndex, 0);
    Next(box);  // types the second
    EXPECT_EQ(box->textIndex, 1);
    EXPECT_TRUE(box->typing());
    RunSeconds(1);
    EXPECT_EQ(Shown(box), "Fine weather today.");

    Next(box);  // the end: the level's gift, a point of favour, closed
    // find gives null for a prop not held, which counts as 0 here.
    EXPECT_EQ(model().backPackModel.propHold.find(6001) ? *model().backPackModel.propHold.find(6001) : 0, 1);
    // The gift is cleared as it is handed over, so a later dialog cannot give it again.
    EXPECT_EQ(otter->gift, 0);
    EXPECT_EQ(otter->favorabilityLevel(), 1);
    EXPECT_FALSE(otter->isDialoging);
    EXPECT_EQ(Queued(paths().DialogBox), 0u);
    EXPECT_EQ(CountOf(EventType::OnFinishManualDialog), 1u);
    Settle();
    // The prop is already in the backpack when the box closes; the award window is checked after
    // settling.
    EXPECT_EQ(AwardRecorder::opened, (std::vector<std::vector<int>>{{6001, 1}}));
}

TEST_F(DialogBoxTest, ATaggedSentenceShowsItsRestAtOnce) {
    otter->notUsedDialog = {102};
    DialogBox* box = Open(otter);
    ASSERT_TRUE(box);
    std::vector<std::string> steps;
    for (int frame = 0; frame < 60; ++frame) {
        if (steps.empty() || steps.back() != Shown(box)) steps.push_back(Shown(box));
        engine::Engine::Step();
    }
    ASSERT_GE(steps.size(), 2u);
    // Typing stops at the first tag and the rest comes in one step, " fish!" included. The task
    // dialog differs: it goes on typing after the coloured word.
    EXPECT_EQ(steps[steps.size() - 2], "Look: ");
    EXPECT_EQ(steps.back(), "Look: <color=#ff0000>red</color> fish!");
}

TEST_F(DialogBoxTest, TheMerchantsAutomaticDialogRunsAndClosesByItself) {
    DialogBox* box = OpenMerchant(0, DialogType::Auto);
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->btnNextDialog->gameObject()->activeSelf());
    EXPECT_FALSE(box->favorabilityContent->gameObject()->activeSelf());
    // Checks fall at 1, 5, 6.5, 10 and 11.5 seconds: the first sentence stands at 1 and still at
    // 5, the second is complete at 6.5, the box is still open at 10 and gone by 11.5.
    RunSeconds(1);
    EXPECT_EQ(Shown(box), "Fresh bait!");
    RunSeconds(4);
    EXPECT_EQ(Shown(box), "Fresh bait!");  // the pause between sentences
    RunSeconds(1.5);
    EXPECT_EQ(Shown(box), "Come and see.");
    RunSeconds(3.5);
    EXPECT_EQ(Queued(paths().DialogBox), 1u);  // the pause before closing
    RunSeconds(1.5);
    EXPECT_EQ(Queued(paths().DialogBox), 0u);
    EXPECT_FALSE(merchant->isDialoging);
    // An automatic dialog sends neither of the manual events and brings no favour or award.
    EXPECT_EQ(CountOf(EventType::OnStartManualDialog) + CountOf(EventType::OnFinishManualDialog), 0u);
    EXPECT_EQ(merchant->favorabilityLevel(), 0);
    EXPECT_TRUE(AwardRecorder::opened.empty());
}

TEST_F(DialogBoxTest, GiftsAndFavourAtTheEndOfAManualDialog) {
    // A seed whose first draw lies between the daily-gift chances of levels 1
    // (0.30) and 5 (0.54): the daily gift comes at level 5 only.
    int seed = 1;
    for (;; ++seed) {
        engine::Random::InitState(seed);
        const float draw = engine::Random::Value();
        // The limits lie 0.01 inside the two chances, so a draw that is accepted cannot sit on
        // either edge.
        if (draw >= 0.31f && draw < 0.53f) break;
    }
    struct Case {
        const char* name;
        int gift;
        int specialTask;
        int level;
        int favourGained;
        std::vector<std::vector<int>> awards;
    };
    // The draw fails the chance of 0.30 at level 1 but passes 0.54 at level 5, hence 6002 in the
    // last row alone. A pending special task holds back the favour but not the level's gift, and
    // the top level gains no favour.
    for (const Case& c : {Case{"the level's gift", 6001, 0, 1, 1, {{6001, 1}}},
                          Case{"a pending special task", 6001, 601, 1, 0, {{6001, 1}}},
                          Case{"no gift, no luck", 0, 0, 1, 1, {}},
                          Case{"no gift at the top level", 0, 0, 5, 0, {{6002, 1}}}}) {
        // Seeded anew for each case, because the chosen seed promises something about its first
        // draw only.
        engine::Random::InitState(seed);
        AwardRecorder::opened.clear();
        otter = std::make_shared<NpcInfo>(8020 + c.level);
        otter->gift = c.gift;
        otter->specialTask = c.specialTask;
        otter->notUsedDialog = {101};
        DialogBox* box = Open(otter);
        ASSERT_TRUE(box) << c.name;
        // Dialog 101 has one sentence: the first click completes it and the second ends the
        // dialog.
        Next(box);
        Next(box);
        Settle();
        EXPECT_EQ(otter->favorabilityLevel(), c.favourGained) << c.name;
        EXPECT_EQ(AwardRecorder::opened, c.awards) << c.name;
    }
}

TEST_F(DialogBoxTest, FavourPipsFollowLevelAndFavourAndAreFullAtTheTop) {
    struct Case {
        int level;
        int favour;
        int shown;
        float lastFill;
    };
    // Level 1 with favour 3 shows one pip at 3/6 = 0.5. Level 3 with favour 0 shows three, the
    // first two full and the last empty. Level 5 is the top, so its last pip is full although the
    // favour is 0.
    for (const Case& c : {Case{1, 3, 1, 0.5f}, Case{3, 0, 3, 0.f}, Case{5, 0, 5, 1.f}}) {
        otter = std::make_shared<NpcInfo>(8020 + c.level);
        otter->SetFavorabilityLevel(c.favour);
        DialogBox* box = Open(otter);
        ASSERT_TRUE(box);
        engine::Transform* pips = box->favorabilityContent.get();
        for (int i = 0; i < pips->childCount(); ++i) {
            engine::GameObject* pip = pips->GetChild(i)->gameObject();
            EXPECT_EQ(pip->activeSelf(), i < c.shown) << "level " << c.level << " pip " << i;
            // Hidden pips are not checked for their fill.
            if (i >= c.shown) continue;
            const float fill = pip->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()->fillAmount;
            EXPECT_FLOAT_EQ(fill, i == c.shown - 1 ? c.lastFill : 1.f) << "level " << c.level << " pip " << i;
        }
        pop().CloseAllDialog();
    }
}

TEST_F(DialogBoxTest, TheMerchantsReportAtTheTopLevelWatchesTheLastSpot) {
    model().playerModel.collection.set(5001, std::make_shared<game::FishCataLogInfo>(false, 1.5f));
    DialogBox* box = OpenMerchant(10, DialogType::Manual);
    ASSERT_TRUE(box);
    // The report's figures are already filled into the sentences when the box opens, so they can
    // be read without typing them out.
    ASSERT_EQ(box->textContent.size(), 3u);
    EXPECT_EQ(box->textContent[1], "Spot 2.78 of 25.00, all 0.56 of 75.00.");
    EXPECT_EQ(box->textContent[2], "Gold 0 of 0.");
    EXPECT_FALSE(box->isMainStoryDialog);
}

TEST_F(DialogBoxTest, AMissingMerchantDialogLeavesNoEarlierSentences) {
    // A box with sentences is opened and closed first, so the pool holds one that has something to
    // forget.
    DialogBox* box = Open(otter);
    ASSERT_TRUE(box);
    pop().CloseAllDialog();
    merchant = std::make_shared<BusinessmanInfo>(80100);
    merchant->specialDialog = 424242;  // not in the dialog table
    pop().OpenTip(paths().DialogBox, game::ObjArray{merchant, engine::Vector2{0, 0}, DialogType::Manual});
    engine::Engine::RunFrames(2);
    DialogBox* again = TipScript<DialogBox>(paths().DialogBox);
    // The test proves something only if the same object comes back, so it stops here when the pool
    // gives another.
    ASSERT_EQ(again, box);  // the pooled box
    EXPECT_EQ(LogCount("id为424242的对话在对话表中没找到！！！", engine::LogKind::Error), 1);
    EXPECT_TRUE(again->textContent.empty());
    RunSeconds(1);
    EXPECT_EQ(Shown(again), "");
    // With no sentences there is nothing to complete, and a single click closes the box.
    Next(again);  // nothing to say: the click ends the dialog
    EXPECT_EQ(Queued(paths().DialogBox), 0u);
}

TEST_F(DialogBoxTest, TheMainStoryDialogUpgradesTheMerchantWhenHidden) {
    merchant = std::make_shared<BusinessmanInfo>(80100);
    // A special dialog not yet finished makes this a main story dialog; the report at level 10
    // above was not one.
    merchant->specialDialog = 901;
    merchant->specialDialogFinished = false;
    pop().OpenTip(paths().DialogBox, game::ObjArray{merchant, engine::Vector2{0, 0}, DialogType::Manual});
    engine::Engine::RunFrames(2);
    DialogBox* box = TipScript<DialogBox>(paths().DialogBox);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isMainStoryDialog);
    // The box is closed from outside with its dialog unread. Hiding it is enough to mark the story
    // dialog finished and to send both finish events.
    pop().CloseAllDialog();
    EXPECT_TRUE(merchant->specialDialogFinished);
    EXPECT_EQ(CountOf(EventType::OnFinishMainStoryDialog), 1u);
    EXPECT_EQ(CountOf(EventType::OnFinishManualDialog), 1u);
}

TEST_F(DialogBoxTest, AQueuedBoxTypesWhenItComesToTheFront) {
    DialogBox* first = Open(otter);
    auto beaver = std::make_shared<NpcInfo>(8021);
    beaver->notUsedDialog = {101};
    pop().OpenTip(paths().DialogBox, game::ObjArray{beaver, engine::Vector2{0, 0}, DialogType::Manual});
    Settle();
    ASSERT_EQ(Queued(paths().DialogBox), 2u);
    // The box closes itself, which brings the beaver's to the front; it has to be typing by then
    // without a click.
    first->CloseBox();
    DialogBox* second = TipScript<DialogBox>(paths().DialogBox);
    ASSERT_NE(second, first);
    EXPECT_TRUE(second->typing());
    RunSeconds(1);
    EXPECT_EQ(Shown(second), "See you.");
    // The log must also be free of such a warning from the time the second box waited behind the
    // first.
    EXPECT_EQ(LogCount("couldn't be started", engine::LogKind::Warning), 0);
}

TEST_F(DialogBoxTest, ChineseSpeechBoxIsDrawnWithItsText) {
    model().settingModel.languageType = LanguageType::Chinese;
    // The model's language and the font are set separately, both before the box opens.
    fonts->ApplyLanguageFont(LanguageType::Chinese);
    DialogBox* box = Open(otter);
    ASSERT_TRUE(box);
    Next(box);  // the whole sentence at once
    engine::Engine::Step();
    EXPECT_EQ(box->text->font, engine::Fonts::ForLanguage("zh_CN"));
    const engine::Capture shot = engine::Screenshot::CaptureNow();
    ASSERT_FALSE(shot.empty());
    engine::Screenshot::SavePng(shot, ShotPath("speech_box_zh.png"));
    // The name is short and needs 40 text pixels, the full sentence 200; both are lower bounds.
    EXPECT_GT(TextPixels(shot, box->targetName.get()), 40);
    EXPECT_GT(TextPixels(shot, box->text.get()), 200);
}

}  // namespace
