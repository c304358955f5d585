/*
 * Follows NPC visits to a fishing spot over simulated time: countdown, arrival, stay, talk or
 * task, leaving and the next countdown. Each test builds a spot whose children are named after NPC
 * ids, sets the times in the shared NpcInfo records, and lets the controller start on the next
 * frame. From then on test and controller meet through those records and through events such as
 * OnNpcLeave, and the outcome is read from the objects and the record fields. The stay is counted
 * down only where a test creates GameTime; elsewhere the remaining time is set by hand.
 */
#include "world/camp/NpcControl.h"

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "tests/world/camp/CampTestKit.h"
#include "world/time/GameTime.h"

namespace game {
namespace {

using testing::CampTest;

class NpcControlTest : public CampTest {
protected:
    void SetUp() override {
        CampTest::SetUp();
        map = maps().curMapInfo();
        npc802 = *map->unlockNpc.find(802);
    }
    // The spot with its NPC objects; the controller starts on the next frame.
    void MakeSpot(std::vector<int> ids = {802, 803}) {
        // The children are named by id because Npc() finds them by that name. The list in the
        // controller has to be complete before the next frame, when it starts.
        spot = Make("Spot_2001");
        control = spot->AddComponent<NpcControl>();
        for (int id : ids) {
            auto* npc = Make(std::to_string(id), spot);
            for (const char* child : {"ChatSign", "img", "outline", "img1"}) {
                auto* c = Make(child, npc);
                if (std::string(child) != "ChatSign") c->AddComponent<engine::SpriteRenderer>();
                // This part belongs to a changed look and starts hidden; the friendship test shows
                // it being switched on.
                if (std::string(child) == "img1") c->SetActive(false);
            }
            control->npcs.push_back(npc);
        }
    }
    engine::GameObject* Npc(int id) { return spot->transform()->Find(std::to_string(id))->gameObject(); }
    bool Shown(int id) { return Npc(id)->activeSelf(); }
    bool SignShown(int id) { return Npc(id)->transform()->Find("ChatSign")->gameObject()->activeSelf(); }
    NpcInfoPtr AddSecondNpc() {
        // Unlocks through the map's own check, so the record gets its normal first countdown and
        // the controller, if there is one, hears of it.
        map->CheckNpcUnlock(true);  // NPC 803, 120 s to its first arrival
        return *map->unlockNpc.find(803);
    }
    // A visiting NPC with `leaveMs` of its stay left, shown by the controller at start.
    void Visiting(const NpcInfoPtr& npc, int64_t leaveMs) {
        // No time left until arrival together with time left to stay is what marks an NPC as
        // present when the controller starts.
        npc->remainRefreshTime = 0;
        npc->remainLeaveTime = leaveMs;
        npc->canDialog = true;
    }
    // The player talks to the NPC through the speech box, then closes it.
    void Chat(const NpcInfoPtr& npc) {
        // Goes through a real speech box, so the controller hears the same start and end of the
        // talk as in play. Settle() gives the box time to load before it is closed.
        pop->OpenTip(paths.DialogBox, ObjArray{npc, engine::Vector2{10, 20}});
        Settle();
        ASSERT_NE(ShownDialogBox(), nullptr);
        ShownDialogBox()->OnClickClose();
    }
    void Leave(const NpcInfoPtr& npc, int64_t nextArrivalMs) {
        // The record is changed before the event is sent, because the controller takes the next
        // countdown from it while handling the leave.
        npc->remainLeaveTime = 0;
        npc->remainRefreshTime = nextArrivalMs;
        Main::evtMgr()->Send(EventType::OnNpcLeave, ObjArray{npc});
    }

    MapInfoPtr map;
    NpcInfoPtr npc802;
    engine::GameObject* spot = nullptr;
    NpcControl* control = nullptr;
};

TEST_F(NpcControlTest, FirstArrivalComesTwoMinutesAfterTheUnlock) {
    MakeSpot();
    Frames(1);
    EXPECT_FALSE(Shown(802));
    // 119.5 s is just short of the 120 s countdown; the further second carries it past.
    RunFor(119.5);
    EXPECT_FALSE(Shown(802));
    RunFor(1.0);
    ASSERT_TRUE(Shown(802));
    EXPECT_TRUE(SignShown(802));
    EXPECT_TRUE(npc802->isShowing && npc802->canDialog && !npc802->canShowTask);
    EXPECT_EQ(npc802->arrivalNum, 1);
    // A stay lasts 1200000 ms, which is 20 minutes, and is set on arrival.
    EXPECT_EQ(npc802->remainLeaveTime, 1200000);
    EXPECT_TRUE(LogHas("802剩余抵达时间：120"));
    EXPECT_TRUE(LogHas("802伙伴抵达！"));
    EXPECT_TRUE(LogHas("802,等级：1,好感：0,对话：True,任务：False,当前日常任务：0,当前特殊任务：0"));
}

TEST_F(NpcControlTest, ArrivalsSlowDownWhileAnotherNpcIsShown) {
    struct Case {
        bool otherShown;
        // The same 5 s countdown ends after about 5 s when 802 is alone, but only after about 34 s
        // while 803 is shown.
        double notYet, shownBy;
    } cases[] = {{false, 4.5, 5.5}, {true, 33.5, 34.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.otherShown);
        // A new game brings new records, so the map and the NPC are fetched again; the old
        // pointers would change a game no longer played.
        NewGame();
        map = maps().curMapInfo();
        npc802 = *map->unlockNpc.find(802);
        NpcInfoPtr npc803 = AddSecondNpc();
        npc802->remainRefreshTime = 5000;
        if (c.otherShown) {
            Visiting(npc803, 600000);
        } else {
            // An hour away, so 803 cannot arrive during this row and slow the countdown.
            npc803->remainRefreshTime = 3600000;
        }
        MakeSpot();
        Frames(1);
        EXPECT_EQ(Shown(803), c.otherShown);
        RunFor(c.notYet);
        EXPECT_FALSE(Shown(802));
        RunFor(c.shownBy - c.notYet);
        EXPECT_TRUE(Shown(802));
        // The old controller has to be gone before the next row, or it would still react to that
        // row's events.
        engine::GameObject::Destroy(spot);
        Frames(1);
    }
}

TEST_F(NpcControlTest, LeavingStartsTheNextArrivalOnceEvenWhenTheLeaveComesTwice) {
    Visiting(npc802, 60000);
    MakeSpot({802});
    Frames(1);
    ASSERT_TRUE(Shown(802));
    EXPECT_EQ(npc802->arrivalNum, 0);  // shown as before, not a new visit

    // The next arrival is due at 10 s. The second leave comes at 5 s and must not restart the
    // countdown: the NPC is away at 9.5 s and back at 10.5 s, where a restart would have meant 15
    // s.
    Leave(npc802, 10000);
    EXPECT_FALSE(Shown(802));  // no leave animation on this object: hidden at once
    EXPECT_FALSE(npc802->isShowing);
    EXPECT_FALSE(control->npcShowing);
    RunFor(5.0);
    Main::evtMgr()->Send(EventType::OnNpcLeave, ObjArray{npc802});  // a second leave while away
    RunFor(4.5);
    EXPECT_FALSE(Shown(802));
    RunFor(1.0);
    EXPECT_TRUE(Shown(802));
    RunFor(10.0);
    // After ten more seconds the count is still one; a second countdown would have added another
    // arrival.
    EXPECT_EQ(npc802->arrivalNum, 1);
    int leaves = 0;
    // The comparison adds 1 for a matching line and 0 for any other.
    for (const auto& line : log.Lines()) leaves += line.find("802伙伴离开！") != std::string::npos;
    EXPECT_EQ(leaves, 1);
}

TEST_F(NpcControlTest, TheGameClockSendsAVisitorAwayWhenItsStayEnds) {
    Visiting(npc802, 5000);
    MakeSpot({802});
    GameTime::Instance();  // its 1 s tick counts the stays down
    Frames(1);
    ASSERT_TRUE(Shown(802));
    // The stay of 5 s is checked on both sides: present at 3.5 s, gone at 5.5 s.
    RunFor(3.5);
    EXPECT_TRUE(Shown(802));
    RunFor(2.0);
    EXPECT_FALSE(Shown(802));
    EXPECT_EQ(CountOf(EventType::OnNpcLeave), 1u);
    // The bound lies under 720 s because the new countdown has already been running for a moment.
    EXPECT_GE(npc802->remainRefreshTime, 700000);  // its next visit: 720 s to 1199 s away, counting
    EXPECT_LT(npc802->remainRefreshTime, 1200000);
}

TEST_F(NpcControlTest, LeavesOfOtherMapsAreIgnoredAndALeaveClosesTheOpenDialog) {
    Visiting(npc802, 60000);
    MakeSpot({802});
    Frames(1);
    // A separate record that does not belong to this map. It is marked as showing, so that flag
    // alone cannot be the reason why its leave is ignored.
    auto stranger = std::make_shared<NpcInfo>(8021);
    stranger->isShowing = true;
    Main::evtMgr()->Send(EventType::OnNpcLeave, ObjArray{stranger});
    EXPECT_TRUE(Shown(802));

    pop->OpenTip(paths.DialogBox, ObjArray{npc802, engine::Vector2{0, 0}});
    Settle();
    ASSERT_TRUE(npc802->isDialoging);
    EXPECT_FALSE(SignShown(802));  // hidden while talking
    // Cleared after the box has opened, so that the finish event counted below can only come from
    // the leave.
    ClearRecords();
    Leave(npc802, 700000);
    EXPECT_EQ(ShownDialogBox(), nullptr);
    EXPECT_EQ(CountOf(EventType::OnFinishManualDialog), 1u);
    EXPECT_FALSE(Shown(802));
}

TEST_F(NpcControlTest, AChatWithNothingLeftShortensTheStay) {
    struct Case {
        int64_t leftMs;
        int64_t shortenedMs;
        // The talk takes 900000 ms off the stay: 1000000 leaves 100000, while 600000 goes down to
        // -300000. The negative value is kept during the pause, and the NPC leaves when the pause
        // ends.
        bool goneAfterPause;
    } cases[] = {{1000000, 100000, false}, {600000, -300000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftMs);
        NewGame();
        map = maps().curMapInfo();
        npc802 = *map->unlockNpc.find(802);
        Visiting(npc802, c.leftMs);
        npc802->arrivalNum = 0;  // never offers a task
        MakeSpot({802});
        Frames(1);
        Chat(npc802);
        EXPECT_FALSE(SignShown(802));
        EXPECT_FALSE(npc802->canShowTask);
        EXPECT_EQ(npc802->remainLeaveTime, c.shortenedMs);
        EXPECT_TRUE(npc802->isStopCalNcpLeaveTime);
        // The pause lasts 120 s. The NPC remains visible throughout, even when its time is already
        // below zero.
        RunFor(119.5);
        EXPECT_TRUE(Shown(802));
        EXPECT_TRUE(npc802->isStopCalNcpLeaveTime);
        RunFor(1.0);
        EXPECT_FALSE(npc802->isStopCalNcpLeaveTime);
        EXPECT_EQ(Shown(802), !c.goneAfterPause);
        if (c.goneAfterPause) {
            // Leaving sets the negative rest to zero and draws the next visit, between 720 s and
            // just under 1200 s away.
            EXPECT_EQ(npc802->remainLeaveTime, 0);
            EXPECT_GE(npc802->remainRefreshTime, 720000 - 1000);
            EXPECT_LT(npc802->remainRefreshTime, 1200000);
        } else {
            EXPECT_EQ(npc802->remainLeaveTime, c.shortenedMs);  // the game clock counts the rest
        }
        engine::GameObject::Destroy(spot);
        Frames(1);
    }
}

TEST_F(NpcControlTest, ChatsOfFrequentVisitorsOfferATask) {
    Visiting(npc802, 600000);
    npc802->arrivalNum = 4;  // 100 %
    MakeSpot({802});
    Frames(1);
    Chat(npc802);
    EXPECT_TRUE(SignShown(802));
    EXPECT_TRUE(npc802->canShowTask);
    EXPECT_FALSE(npc802->isStopCalNcpLeaveTime);
    // With a task on offer there is still something to do, so the stay is neither shortened nor
    // paused.
    EXPECT_EQ(npc802->remainLeaveTime, 600000);
    EXPECT_TRUE(LogHas("刷新任务的概率：100%"));
}

TEST_F(NpcControlTest, TaskSignsFollowTheBasketAndTheTaskBox) {
    Visiting(npc802, 600000);
    npc802->curDailyTask = 501;  // two fish 1001 of grade C or better
    // With talking ruled out, the sign depends on the task alone.
    npc802->canDialog = false;
    MakeSpot({802});
    Frames(1);
    EXPECT_FALSE(SignShown(802));
    EXPECT_TRUE(npc802->canShowTask);

    Main::evtMgr()->Send(EventType::OnNpcTaskComplete, ObjArray{npc802, true});
    EXPECT_TRUE(SignShown(802));
    Main::evtMgr()->Send(EventType::OnNpcTaskComplete, ObjArray{npc802, false});
    EXPECT_FALSE(SignShown(802));
    npc802->canDialog = true;
    Main::evtMgr()->Send(EventType::OnNpcTaskComplete, ObjArray{npc802, true});
    Main::evtMgr()->Send(EventType::OnNpcTaskComplete, ObjArray{npc802, false});
    EXPECT_TRUE(SignShown(802));  // it can still chat

    // The task box closes without a task left: the stay is shortened.
    pop->OpenTip(paths.DialogBoxChoice, ObjArray{npc802, engine::Vector2{0, 0}});
    Settle();
    ASSERT_NE(ShownTaskBox(), nullptr);
    EXPECT_FALSE(SignShown(802));
    // Cleared by hand, as if the task had been handed in while the box was open. Closing it then
    // counts as having nothing left, and 600000 - 900000 gives the -300000 below.
    npc802->curDailyTask = 0;
    npc802->canShowTask = false;
    ShownTaskBox()->OnClickClose();
    EXPECT_TRUE(npc802->isStopCalNcpLeaveTime);
    EXPECT_EQ(npc802->remainLeaveTime, -300000);
}

TEST_F(NpcControlTest, LeavingTheSpotEndsThePausesAndAnNpcAlreadyDueComesBackASecondAfter) {
    Visiting(npc802, 600000);
    MakeSpot({802});
    Frames(1);
    Chat(npc802);
    ASSERT_TRUE(npc802->isStopCalNcpLeaveTime);
    engine::GameObject::Destroy(spot);
    Frames(1);
    // The record outlives the spot. If the pause were left set, the stay of this NPC would remain
    // stopped with no controller to release it.
    EXPECT_FALSE(npc802->isStopCalNcpLeaveTime);

    MakeSpot({802});
    Frames(1);
    // The NPC does not stand there from the first frame; it arrives between 0.5 s and 1.5 s after
    // the start.
    RunFor(0.5);
    EXPECT_FALSE(Shown(802));
    RunFor(1.0);
    EXPECT_TRUE(Shown(802));
}

TEST_F(NpcControlTest, AnUnlockedNpcArrivesTwoMinutesLater) {
    MakeSpot();
    Frames(1);
    // An hour away, so that 802 does not arrive and slow the countdown of 803.
    npc802->remainRefreshTime = 3600000;
    AddSecondNpc();
    RunFor(119.5);
    EXPECT_FALSE(Shown(803));
    RunFor(1.0);
    EXPECT_TRUE(Shown(803));
    // The handler must simply pass over an id that has no object on this spot.
    Main::evtMgr()->Send(EventType::OnNpcUnlock, ObjArray{8991});  // no such NPC object
}

TEST_F(NpcControlTest, FriendshipLevelsChangeTheLooks) {
    struct Case {
        int friendRow;
        bool changed;
    } cases[] = {{8093, true}, {8103, false}, {8114, true}};
    SetTable("Fg_friends", R"([{"id": 8093}, {"id": 8103}, {"id": 8114}, {"id": 8024}])");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.friendRow);
        // The last digit is the level and the rest is the NPC: 8093 is NPC 809 at level 3.
        auto* npc = Make(std::to_string(c.friendRow / 10));
        auto* img = Make("img", npc)->AddComponent<engine::SpriteRenderer>();
        auto* outline = Make("outline", npc)->AddComponent<engine::SpriteRenderer>();
        engine::Catalogue::SetRoot("");
        NpcControl::CheckNpcVariation(npc, NpcInfo(c.friendRow));
        Settle();
        // The renderers start without a sprite, so having one afterwards means that the look was
        // changed.
        EXPECT_EQ(img->sprite != nullptr, c.changed);
        EXPECT_EQ(outline->sprite != nullptr, c.changed);
    }
    auto* fox = Make("802");
    auto* extra = Make("img1", fox);
    extra->SetActive(false);
    // This NPC changes by switching on an extra part, not by swapping the sprites of `img` and
    // `outline`.
    NpcControl::CheckNpcVariation(fox, NpcInfo(8024));
    EXPECT_TRUE(extra->activeSelf());
}

TEST_F(NpcControlTest, TheDebugSwitchMakesVisitsShort) {
    auto* panel = Make("Cheat");
    // Inactive until the toggle is wired, so the panel's startup code finds it in place.
    panel->SetActive(false);
    auto* cheat = panel->AddComponent<Cheat>();
    cheat->npcRefresh = Add<engine::Toggle>("npcRefresh", panel);
    panel->SetActive(true);
    cheat->npcRefresh->SetIsOn(true);
    // The switch acts at once on a countdown already running: 3 s in place of the usual 120 s.
    EXPECT_EQ(npc802->remainRefreshTime, 3000);
    MakeSpot({802});
    Frames(1);
    RunFor(3.5);
    ASSERT_TRUE(Shown(802));
    EXPECT_EQ(npc802->remainLeaveTime, 30000);
    npc802->arrivalNum = 0;
    Chat(npc802);  // 30 s - 25 s: 5 s left, paused for 120 s
    EXPECT_EQ(npc802->remainLeaveTime, 5000);
    npc802->remainLeaveTime = 0;  // the game clock would have counted it off after the pause
    RunFor(120.5);
    EXPECT_FALSE(Shown(802));
    EXPECT_EQ(npc802->remainRefreshTime, 5000);  // drawn between 5 and 5 s
}

}  // namespace
}  // namespace game
