// The task hand-in page opened by the task dialog's hand-in button, and the
// offline-catch list opened by the offline fishing, in the running main scene.
#include <chrono>

#include "framework/core/DateManager.h"
#include "screens/dialogs/DialogBoxChoice.h"
#include "screens/pages/PageCommit.h"
#include "screens/pages/PageOfflineFishing.h"
#include "tests/app/PictureChecks.h"
#include "tests/screens/pages/BasketKit.h"
#include "tests/world/time/FakeNtpServer.h"
#include "world/time/NetworkTimeManager.h"
#include "world/time/OfflineIncome.h"

namespace {
using game::FishInfoPtr;

// Follows caught fish through two pages: handing two of them to an NPC for a daily task, and
// listing what was caught while the player was away. The hand-in test runs from the dialog to the
// page, clicks the parameter's fish, submits, and compares favour, gold and basket with values
// read beforehand. The offline test points the network clock at a local server before the game
// starts, so that the two hours of absence are confirmed at boot. Fish are found again by their
// catch time, which has to be unique within a save.
constexpr int kNpc = 802;
constexpr int kTwoPerch = 802102;  // daily: two Willow Perch (10006) of any grade

// One hand-in: the name becomes the test's suffix, and the picks are catch times that Caught turns
// into basket entries once the game has loaded.
struct HandIn {
    const char* name;
    std::vector<int> picks;  // minutes ago of the fish clicked, in order
    bool satisfied;
};

// Basket: two perch that meet the task, two other fish, a treasure and a task item.
class HandInTest : public BasketTest, public ::testing::WithParamInterface<HandIn> {
protected:
    HandInTest() {
        EditSave = [this](game::Model& m) {
            m.backPackModel.fishBasket = {Entry(10006, 0.6f, 60), Entry(10001, 0.2f, 50), Entry(10006, 0.8f, 40),
                                          Entry(10002, 0.2f, 30), Entry(17001, 0.3f, 20), Entry(18001, 0.2f, 10)};
            // The task is put directly on the NPC in the save, so the test does not depend on
            // which daily task the game would give out.
            auto npc = m.mapModel.curMapInfo()->unlockNpc.at(kNpc);
            npc->curDailyTask = kTwoPerch;
        };
    }
    // Looks the NPC up in the running model, so it can be used only after StartGame.
    game::NpcInfoPtr Npc() const { return model().mapModel.curMapInfo()->unlockNpc.at(kNpc); }
};

TEST_P(HandInTest, TheDialogsHandInListsMeetingFishFirstAndBooksBeforeItAnnounces) {
    const HandIn& c = GetParam();
    StartGame();
    const game::NpcInfoPtr npc = Npc();
    // Favour and gold are copied before the hand-in, because the checks at the end look at the
    // differences.
    const int favour = npc->favorabilityLevel();
    const int gold = model().backPackModel.goldCoin();

    game::Main::popMgr()->OpenTip(paths().DialogBoxChoice, game::ObjArray{npc, engine::Vector2{0, 120}});
    game::DialogBoxChoice* box = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            auto& queue = game::Main::popMgr()->tipsDic[paths().DialogBoxChoice];
            // The queue can be empty or hold a null front while the tip is still being opened, so
            // both are ruled out before the component is read.
            box = queue.empty() || !queue.front() ? nullptr : queue.front()->GetComponent<game::DialogBoxChoice>();
            return box && box->btnNext;
        },
        5.0));
    // The number of lines the NPC speaks first is not fixed here. Twenty clicks are the ceiling,
    // so a dialog without a hand-in button fails at the assertion instead of looping for ever.
    for (int i = 0; i < 20 && !box->btnSubmit->gameObject()->activeSelf(); ++i) Click(*box->btnNext);
    ASSERT_TRUE(box->btnSubmit->gameObject()->activeSelf());
    Click(*box->btnSubmit);
    auto* page = WaitPage<game::PageCommit>(paths().PageCommit);
    ASSERT_NE(page, nullptr) << LogTail();

    const FishInfoPtr perchA = Caught(60), perchB = Caught(40);
    // Compares the entries themselves and their order: the two 10006 fish lead, followed by 10001
    // and 10002, while 17001 and 18001 are left out.
    EXPECT_EQ(page->listed, (std::vector<FishInfoPtr>{perchB, perchA, Caught(50), Caught(30)}))
        << "meeting fish first, then the other ordinary fish; no treasure, no task item";
    EXPECT_TRUE(Shown(RowOf(*page, perchA), "task"));
    EXPECT_FALSE(Shown(RowOf(*page, Caught(50)), "task"));
    // Nothing is chosen yet. After two picks the button has to be on, even when the picks do not
    // meet the task.
    EXPECT_FALSE(page->btnSubmit->interactable());

    std::vector<FishInfoPtr> handed;
    for (int minutes : c.picks) {
        handed.push_back(Caught(minutes));
        ClickRow(*page, handed.back());
    }
    EXPECT_EQ(MarkedRows(*page), Ids(handed));
    ASSERT_TRUE(page->btnSubmit->interactable());
    // The picture is checked in one case only, since the page is drawn from the same basket in all
    // three.
    if (c.satisfied) {
        const engine::Capture shot = Screenshot("hand_in_page");
        double share = 0;
        const shots::Rgb paper = shots::Dominant(shot, {150, 240, 1130, 560}, &share);
        EXPECT_GT(paper.r, 180) << shots::ToString(paper);
        EXPECT_GT(shots::Colours(shot), 40);
    }

    // Summed while the fish are still at hand; the player is paid this price whether or not the
    // task is met.
    int price = 0;
    for (const FishInfoPtr& f : handed) price += f->price();
    struct Seen {
        bool sent = false, satisfied = false, handedGone = false;
        int favour = 0;
    } seen;
    // The listener copies the state at the moment of the event. Looking after the click would not
    // show whether the basket and the favour were changed before or after the announcement.
    game::Main::evtMgr()->On(
        game::EventType::OnSubmitTask,
        [&](game::ObjArray* d) {
            seen.sent = true;
            // The fallback is the opposite of the expected value, so an event sent without this
            // argument fails the test.
            seen.satisfied = game::ArgOr<bool>(d, 1, !c.satisfied);
            seen.handedGone = std::none_of(handed.begin(), handed.end(), [](const FishInfoPtr& f) { return InBasket(f); });
            seen.favour = npc->favorabilityLevel();
        },
        game::EventManager::Key{0xc0417});
    Click(*page->btnSubmit);
    // No frames are run explicitly between the click and this check, so the event is expected as
    // part of handling the click.
    ASSERT_TRUE(seen.sent);
    EXPECT_EQ(seen.satisfied, c.satisfied);
    EXPECT_TRUE(seen.handedGone) << "listeners see the booked basket";
    // A met task gives the favour from its config row, while other fish still give 1. For the
    // unmet cases a favour of 5 would become 6.
    const int gain = c.satisfied ? game::Main::config()->Fg_task()->GetValue(kTwoPerch)->favorability : 1;
    EXPECT_EQ(seen.favour, favour + gain);
    // The task is used up by either outcome, so a wrong hand-in cannot be followed by a second
    // try.
    EXPECT_EQ(npc->curDailyTask, 0);
    EXPECT_EQ(model().backPackModel.goldCoin(), gold + price);
    RunSeconds(0.5);
    EXPECT_EQ(OpenPage(paths().PageCommit), nullptr);
}

// The last two cases pair a perch with another fish in both click orders, so the verdict cannot
// depend on the first or the last pick alone.
INSTANTIATE_TEST_SUITE_P(Cases, HandInTest,
                         ::testing::Values(HandIn{"BothPerch", {60, 40}, true},
                                           HandIn{"PerchThenAnotherFish", {60, 50}, false},
                                           HandIn{"AnotherFishThenPerch", {30, 40}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two hours away with the time confirmed by a time server on 127.0.0.1.
class OfflineCatches : public BasketTest {
protected:
    // The basket starts empty, so whatever it holds after the boot was caught during the absence.
    OfflineCatches() {
        online = true;
        EditSave = [](game::Model& m) { m.backPackModel.fishBasket.clear(); };
    }
    // The base goes first, while the clock and the offline income are still in place. The resets
    // then keep the local server's address and the shifted time from reaching the next test.
    void TearDown() override {
        BasketTest::TearDown();
        game::OfflineIncome::ResetForTests();
        game::NetworkTimeManager::ResetForTests();
    }
};

TEST_F(OfflineCatches, TwoHoursAwayOpenTheOfflineCatchList) {
    // The save is written now (device clock); the server says it is two hours later.
    const auto nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    testutil::NtpReply reply;
    // NTP counts seconds from 1900 and the system clock from 1970, which lie 2,208,988,800 seconds
    // apart. The two hours are added in milliseconds, 7,200,000, before the division by 1000.
    reply.seconds = static_cast<uint32_t>((nowMs + 2 * 3'600'000) / 1000 + 2'208'988'800LL);
    testutil::FakeNtpServer ntp({reply});
    game::NetworkTimeManager::Settings s = game::NetworkTimeManager::Instance()->GetSettings();
    s.offline = false;
    s.ntpServers = {ntp.Entry()};
    // With no HTTP sources and a single NTP entry, the local server is the only one that can
    // confirm the time.
    s.httpUrls.clear();
    s.ntpReceiveTimeout = 2.0;
    // Has to come before StartGame, because the absence is worked out while the game boots.
    game::NetworkTimeManager::Instance()->SetSettings(s);

    StartGame();
    ASSERT_TRUE(game::NetworkTimeManager::Instance()->IsSynchronized()) << LogTail();
    auto* page = WaitPage<game::PageOfflineFishing>(paths().PageOfflineFishing);
    ASSERT_NE(page, nullptr) << LogTail();
    const auto& basket = model().backPackModel.fishBasket;
    // Without this check, an empty page and an empty basket would pass the comparison below.
    ASSERT_FALSE(page->fishInfos.empty());
    EXPECT_EQ(page->fishInfos, basket) << "every catch went into the basket and is listed";
    engine::Transform* first = page->svl->itemDic.at(0)->transform();
    EXPECT_FALSE(first->Find("name")->gameObject()->GetComponent<engine::Text>()->GetText().empty());
    const size_t caught = basket.size();
    ASSERT_TRUE(ClickInPage(paths().PageOfflineFishing, "BtnClose"));
    RunSeconds(0.2);
    EXPECT_EQ(OpenPage(paths().PageOfflineFishing), nullptr);
    // The reference follows the live basket. At least as many is asked for, not exactly as many,
    // because fishing may add a catch while frames run.
    EXPECT_GE(basket.size(), caught) << "closing takes nothing out of the basket";
}

}  // namespace
