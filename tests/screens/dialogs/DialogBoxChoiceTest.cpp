// The NPC task dialog: which task and dialog it shows, what its two buttons do,
// the hand-in result, and the favour drawn after the submission booked it.
#include "framework/model/NpcInfo.h"
#include "screens/dialogs/DialogBoxChoice.h"
#include "screens/pages/PageCommit.h"
#include "screens/widgets/UiKit.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/screens/dialogs/DialogTables.h"

namespace {
using game::DialogBoxChoice;
using game::EventType;
using game::NpcInfo;

// Plays the NPC task dialog by clicks and checks the task it picks, its button labels, and what
// accepting, declining or handing in changes in the NPC model. Open queues a box for the shared
// `otter`, ToButtons clicks on to the choice, and Answer waits for the reply to a choice to be
// typed. A test sets the otter's fields before Open, and replaces the otter when it needs a fresh
// model for a further box. Rewards are read from AwardRecorder, whose list is static and has to be
// cleared between cases.
class DialogBoxChoiceTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // The tables are in place before the NPC is made, so whatever it looks up by its id comes
        // from them.
        UseTables(dialogtables::Tables());
        otter = std::make_shared<NpcInfo>(8021);
    }
    DialogBoxChoice* Open() {
        pop().OpenTip(paths().DialogBoxChoice, game::ObjArray{otter, engine::Vector2{0, 120}});
        // Two frames are enough to open the box yet leave its first sentence unfinished, which the
        // click tests rely on.
        engine::Engine::RunFrames(2);
        return TipScript<DialogBoxChoice>(paths().DialogBoxChoice);
    }
    static std::string Shown(const DialogBoxChoice* box) { return box->dialogText->GetText(); }
    static bool ButtonsShown(const DialogBoxChoice* box) {
        return box->btnSubmit->gameObject()->activeSelf() && box->btnNotSubmit->gameObject()->activeSelf();
    }
    static std::string Label(const engine::Ref<engine::Button>& b) { return game::UiKit::ButtonLabel(b.get())->GetText(); }
    void Next(DialogBoxChoice* box) { ClickOn(box->btnNext.get()); }
    // Clicks through the first dialog until its buttons show.
    void ToButtons(DialogBoxChoice* box) {
        // The limit of ten clicks keeps a box that never shows its buttons from hanging the test;
        // the checks that follow then fail instead.
        for (int i = 0; i < 10 && !ButtonsShown(box); ++i) Next(box);
    }
    // The answer typed out in full.
    std::string Answer(DialogBoxChoice* box) {
        // Waits instead of clicking, because a click on a finished answer leaves the box.
        RunSeconds(1.5);
        return Shown(box);
    }
    float LastPipFill(const DialogBoxChoice* box) const {
        // The pip of the current level is the last one shown: level 1 reads child 0. Its first
        // child is the image that fills.
        engine::Transform* pip = box->favorabilityContent->GetChild(otter->level() - 1);
        return pip->GetChild(0)->gameObject()->GetComponent<engine::Image>()->fillAmount;
    }

    game::NpcInfoPtr otter;
};

TEST_F(DialogBoxChoiceTest, TheChoiceTable) {
    struct Case {
        const char* name;
        int curDailyTask, specialTask, specialDialog;
        int task;  // 0: one of the level's daily tasks 501 (Carp ×2) and 502 (Carp ×3), drawn
        std::string lastSentence, submitLabel, notSubmitLabel;
    };
    // The fourth row has special task 601 too, but with its proposal dialog 720 still pending the
    // box offers a daily task, as for a new NPC.
    for (const Case& c : {Case{"new daily task", 0, 0, 0, 0, "I need Carp ×", "Accept", "Decline"},
                          Case{"accepted daily task", 502, 0, 0, 502, "Did you bring Carp ×3?", "Hand in", "Not yet"},
                          Case{"special task", 0, 601, 0, 601, "Please help me grow.", "Hand in", "Not yet"},
                          Case{"special proposal still pending", 0, 601, 720, 0, "I need Carp ×", "Accept",
                               "Decline"}}) {
        // A fixed seed makes the draw between the two daily tasks repeatable, though the checks
        // below accept either.
        engine::Random::InitState(20240312);
        otter = std::make_shared<NpcInfo>(8021);
        otter->curDailyTask = c.curDailyTask;
        otter->specialTask = c.specialTask;
        otter->specialDialog = c.specialDialog;
        DialogBoxChoice* box = Open();
        ASSERT_TRUE(box) << c.name;
        const int task = box->taskCfg->id;
        std::string last = c.lastSentence;
        if (c.task == 0) {
            EXPECT_TRUE(task == 501 || task == 502) << c.name;
            last += task == 501 ? "2." : "3.";
        } else {
            EXPECT_EQ(task, c.task) << c.name;
        }
        EXPECT_FALSE(ButtonsShown(box)) << c.name;
        ToButtons(box);
        EXPECT_EQ(Shown(box), last) << c.name;
        EXPECT_TRUE(ButtonsShown(box)) << c.name;
        // Next is locked once the buttons show, so the player cannot click past the choice.
        EXPECT_FALSE(box->btnNext->interactable()) << c.name;
        EXPECT_EQ(Label(box->btnSubmit), c.submitLabel) << c.name;
        EXPECT_EQ(Label(box->btnNotSubmit), c.notSubmitLabel) << c.name;
        pop().CloseAllDialog();
    }
    // The counts add up over the four boxes. They were closed without an answer, and each still
    // reported its finish.
    EXPECT_EQ(CountOf(EventType::OnStartTaskDialog), 4u);
    EXPECT_EQ(CountOf(EventType::OnFinishTaskDialog), 4u);
}

TEST_F(DialogBoxChoiceTest, AcceptingAndDecliningANewDailyTask) {
    DialogBoxChoice* box = Open();
    ASSERT_TRUE(box);
    const int task = box->taskCfg->id;
    ToButtons(box);
    ClickOn(box->btnSubmit.get());
    EXPECT_EQ(otter->curDailyTask, task);
    EXPECT_FALSE(ButtonsShown(box));
    EXPECT_EQ(Answer(box), "Thank you!");
    // Next was locked during the choice, so this click also shows that the answer unlocks it.
    Next(box);  // after the answer the box can be left
    EXPECT_EQ(Queued(paths().DialogBoxChoice), 0u);
    EXPECT_FALSE(otter->isDialoging);

    otter = std::make_shared<NpcInfo>(8021);
    // Starts from 4 so that the reset to 0 on declining can be seen. Putting off an accepted task
    // keeps the number, as the hand-in test checks.
    otter->arrivalNum = 4;
    box = Open();
    ToButtons(box);
    ClickOn(box->btnNotSubmit.get());
    EXPECT_EQ(Answer(box), "Maybe later.");
    EXPECT_EQ(otter->curDailyTask, 0);
    EXPECT_EQ(otter->arrivalNum, 0);
}

TEST_F(DialogBoxChoiceTest, AnAcceptedTaskIsHandedInThroughTheSubmissionPage) {
    otter->curDailyTask = 501;
    otter->arrivalNum = 4;
    DialogBoxChoice* box = Open();
    ASSERT_TRUE(box);
    ToButtons(box);
    ClickOn(box->btnSubmit.get());
    Settle();
    // The submission page opens for this NPC; the dialog waits for its result.
    ASSERT_EQ(pop().popDic.count(paths().PageCommit), 1u);
    auto* page = pop().popDic.at(paths().PageCommit)->GetComponent<game::PageCommit>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->npcInfo, otter);
    EXPECT_EQ(page->taskCfg ? page->taskCfg->id : 0, 501);
    // The box stays on its choice while the page is open. Closing the page without a hand-in
    // therefore leaves both buttons usable, and the second one is clicked next.
    EXPECT_TRUE(ButtonsShown(box));
    pop().ClosePopup(paths().PageCommit);  // closed without a hand-in
    Settle();

    ClickOn(box->btnNotSubmit.get());  // not yet: nothing changes in the model
    EXPECT_EQ(Answer(box), "No hurry.");
    EXPECT_EQ(otter->curDailyTask, 501);
    EXPECT_EQ(otter->arrivalNum, 4);
}

TEST_F(DialogBoxChoiceTest, TheHandInResultShowsRewardAnswerAndTheBookedFavour) {
    struct Case {
        bool satisfied;
        std::vector<int> award;
        std::string answer;
        float fill;  // favour 3 of 6, or 1 of 6
    };
    // The awards are pairs of prop id and count: two of 6003 for a satisfied hand-in, one
    // otherwise. Favour starts at 0, so the current pip ends at 3/6 = 0.5 or at 1/6.
    for (const Case& c : {Case{true, {6003, 2}, "Wonderful!", 0.5f}, Case{false, {6003, 1}, "Not quite.", 1.f / 6}}) {
        AwardRecorder::opened.clear();
        otter = std::make_shared<NpcInfo>(8021);
        otter->curDailyTask = 501;
        DialogBoxChoice* box = Open();
        ASSERT_TRUE(box);
        ToButtons(box);
        EXPECT_FLOAT_EQ(LastPipFill(box), 0.f);
        // As the submission page does: the result first, then the booking.
        auto task = game::Main::config()->Fg_task()->GetValue(501);
        game::Main::evtMgr()->Send(EventType::OnSubmitTask, game::ObjArray{task, c.satisfied});
        otter->SubmitTask(task.get(), {}, c.satisfied);
        // The favour is still the old one while the event is handled, so a pip filled at that
        // moment would stay at 0. The frame lets the box draw the booked value.
        engine::Engine::Step();
        EXPECT_FLOAT_EQ(LastPipFill(box), c.fill);
        Settle();
        EXPECT_EQ(AwardRecorder::opened, std::vector<std::vector<int>>{c.award});
        EXPECT_EQ(Answer(box), c.answer);
        pop().CloseAllDialog();
    }
}

TEST_F(DialogBoxChoiceTest, AResultForAnotherTaskIsIgnored) {
    otter->curDailyTask = 501;
    DialogBoxChoice* box = Open();
    ToButtons(box);
    auto other = game::Main::config()->Fg_task()->GetValue(502);
    // The box is about task 501 and the result names 502: the box logs one error, keeps its choice
    // open and gives no award.
    game::Main::evtMgr()->Send(EventType::OnSubmitTask, game::ObjArray{other, true});
    Settle();
    EXPECT_EQ(LogCount("提交的任务与当前的任务不一致！！！！", engine::LogKind::Error), 1);
    EXPECT_TRUE(ButtonsShown(box));
    EXPECT_TRUE(AwardRecorder::opened.empty());
}

TEST_F(DialogBoxChoiceTest, ClickingIntoTheLastSentenceShowsTheButtonsAtOnce) {
    otter->notUsedDialog.clear();
    otter->curDailyTask = 0;
    DialogBoxChoice* box = Open();
    // The daily task is drawn at random, so the expected sentence follows the one the box picked.
    const std::string last = box->taskCfg->id == 501 ? "I need Carp ×2." : "I need Carp ×3.";
    Next(box);  // completes the first sentence
    EXPECT_EQ(Shown(box), "Could you help me?");
    EXPECT_FALSE(ButtonsShown(box));
    Next(box);  // types the last one
    EXPECT_TRUE(box->typing());
    Next(box);  // completes it: the buttons come with it
    EXPECT_EQ(Shown(box), last);
    EXPECT_TRUE(ButtonsShown(box));
    // The image behind Next must stop taking pointer hits, or it could catch clicks meant for the
    // buttons.
    EXPECT_FALSE(box->btnNext->GetComponent<engine::Image>()->raycastTarget);
}

TEST_F(DialogBoxChoiceTest, AQueuedBoxTypesWhenItComesToTheFront) {
    DialogBoxChoice* first = Open();
    auto beaver = std::make_shared<NpcInfo>(8021);
    beaver->curDailyTask = 501;
    pop().OpenTip(paths().DialogBoxChoice, game::ObjArray{beaver, engine::Vector2{0, 0}});
    Settle();
    ASSERT_EQ(Queued(paths().DialogBoxChoice), 2u);
    pop().CloseTip(paths().DialogBoxChoice, first->gameObject());
    // Closing the first box brings the beaver's to the front, and TipScript now returns that one.
    DialogBoxChoice* second = TipScript<DialogBoxChoice>(paths().DialogBoxChoice);
    ASSERT_NE(second, first);
    RunSeconds(1.5);
    // No click was made on this box: its single sentence types itself out and the buttons follow.
    EXPECT_EQ(Shown(second), "Did you bring Carp ×2?");
    EXPECT_TRUE(ButtonsShown(second));
}

TEST_F(DialogBoxChoiceTest, AColouredSpanTypesInOneStep) {
    auto tables = dialogtables::Tables();
    std::string& dialogs = tables["Fg_dialog"];
    const std::string proposal = R"("id": 700, "dialog_sentences": ["L_700001", "L_700002"])";
    // Swaps the proposal's two sentences for one with a coloured word. The searched text has to
    // match the table exactly: if it is not found, replace throws std::out_of_range.
    dialogs.replace(dialogs.find(proposal), proposal.size(), R"("id": 700, "dialog_sentences": ["L_102001"])");
    UseTables(tables);
    DialogBoxChoice* box = Open();
    ASSERT_TRUE(box);
    std::vector<std::string> steps;
    for (int frame = 0; frame < 90; ++frame) {
        // Keeps a text only when it differs from the last one, so `steps` holds one entry per
        // typed step however many frames it lasted.
        if (steps.empty() || steps.back() != Shown(box)) steps.push_back(Shown(box));
        engine::Engine::Step();
    }
    const std::string span = "Look: <color=#ff0000>red</color>";
    auto at = std::find(steps.begin(), steps.end(), span);
    ASSERT_NE(at, steps.end());
    EXPECT_EQ(*(at - 1), "Look: ");
    // The coloured word arrives with both its tags in one step, and typing then goes on by single
    // characters, starting with the space.
    EXPECT_EQ(*(at + 1), span + " ");
    EXPECT_EQ(steps.back(), span + " fish!");
}

}  // namespace
