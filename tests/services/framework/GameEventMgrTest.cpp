/*
 * Checks the event manager, which files handlers under one integer key made from a layer and an
 * id. Listeners append their name and the received key to a shared list, so one comparison shows
 * who ran, in what order and for which key. The tests cover routing, duplicates, the limits of a
 * layer's id range, changes to the handlers during a send, exceptions and dropping a layer. The
 * manager is a shared instance, so the fixture empties it before and after each test.
 */
#include <string>
#include <vector>

#include "services/framework/GameEventMgr.h"
#include "tests/engine/core/EngineFixture.h"

using namespace game;
using Layer = TEventLayer::LayerEnum;

namespace {
// Records which handler ran with which key.
struct Listener {
    std::string name;
    std::vector<std::string>* calls;
    void Handle(int key, const ObjArray&) { calls->push_back(name + ":" + std::to_string(key)); }
    // Makes a new handler on each call, but two made from the same listener compare equal. That is
    // why a test can unsubscribe without keeping the object it subscribed.
    OnEvent Handler() { return OnEvent(this, &Listener::Handle); }
};

class GameEventMgrTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bus = GameEventMgr::Instance();
        // Clears handlers that earlier code in the same process may have left in the shared
        // manager.
        bus->CleanUpAll();
    }
    void TearDown() override {
        bus->CleanUpAll();
        EngineTest::TearDown();
    }
    bool Logged(const std::string& text) const {
        // The whole text has to match, not a part of it.
        for (auto& e : log)
            if (e.text == text) return true;
        return false;
    }
    GameEventMgr* bus = nullptr;
    std::vector<std::string> calls;
};
}  // namespace

TEST_F(GameEventMgrTest, SendReachesOnlyTheIdAndLayerSubscribed) {
    Listener focus{"focus", &calls}, background{"background", &calls}, audio{"audio", &calls};
    Listener pause{"pause", &calls};
    ASSERT_TRUE(bus->Subscribe(TGlobalEvents::APP_ISFOCUS, focus.Handler(), Layer::KERNEL_EVT));
    ASSERT_TRUE(bus->Subscribe(TGlobalEvents::APP_ISBACKGROUND, background.Handler(), Layer::KERNEL_EVT));
    ASSERT_TRUE(bus->Subscribe(TGlobalEvents::APP_ISFOCUS, audio.Handler(), Layer::AUDIO_EVT));
    ASSERT_TRUE(bus->Subscribe(TGlobalEvents::PAUSE_GAME, pause.Handler(), Layer::AUDIO_EVT));

    EXPECT_TRUE(bus->Send(TGlobalEvents::APP_ISFOCUS, Layer::KERNEL_EVT));
    EXPECT_TRUE(bus->Send(TGlobalEvents::PAUSE_GAME, Layer::AUDIO_EVT));
    // A key is layer * 65536 + id. PAUSE_GAME is 1000 and AUDIO_EVT is 2, which gives 131072 +
    // 1000 = 132072; KERNEL_EVT is 0, so there the key equals the id. The audio listener shares
    // the focus id but not the key, and stays silent.
    EXPECT_EQ(calls, (std::vector<std::string>{"focus:1003", "pause:132072"}));
}

TEST_F(GameEventMgrTest, SendResultTellsWhetherAHandlerListExists) {
    Listener a{"a", &calls};
    EXPECT_FALSE(bus->Send(TGlobalEvents::LIVE_GAME, Layer::AUDIO_EVT));
    bus->Subscribe(TGlobalEvents::LIVE_GAME, a.Handler(), Layer::AUDIO_EVT);
    bus->Unsubscribe(TGlobalEvents::LIVE_GAME, a.Handler(), Layer::AUDIO_EVT);  // a fresh, equal handler
    // Removing the last handler leaves an empty list behind, so Send still returns true although
    // nobody is called. It returned false before the first subscription.
    EXPECT_TRUE(bus->Send(TGlobalEvents::LIVE_GAME, Layer::AUDIO_EVT));
    EXPECT_TRUE(calls.empty());
    // Unsubscribing what is not there does nothing.
    bus->Unsubscribe(TGlobalEvents::LIVE_GAME, a.Handler(), Layer::AUDIO_EVT);
    bus->Unsubscribe(TGlobalEvents::UI_LOCALIZE, a.Handler(), Layer::UI_EVT);
}

TEST_F(GameEventMgrTest, SameHandlerTwiceIsRefusedAndCalledOnce) {
    Listener a{"a", &calls};
    EXPECT_TRUE(bus->Subscribe(TGlobalEvents::PAUSE_GAME, a.Handler(), Layer::AUDIO_EVT));
    EXPECT_FALSE(bus->Subscribe(TGlobalEvents::PAUSE_GAME, a.Handler(), Layer::AUDIO_EVT));
    EXPECT_TRUE(Logged("Already Register Same Event:PAUSE_GAME"));
    // The refused second subscription must not leave a duplicate, so one send makes one call.
    bus->Send(TGlobalEvents::PAUSE_GAME, Layer::AUDIO_EVT);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(GameEventMgrTest, OnlyIdsInsideTheLayerAreAccepted) {
    // Id 65535 is the last key of a layer; 65536 on KERNEL_EVT would be key 0 of UI_EVT,
    // and -1 on UI_EVT the last key of KERNEL_EVT.
    struct Case {
        int32_t id;
        Layer layer;
        bool accepted;
    };
    const Case cases[] = {
        {0, Layer::KERNEL_EVT, true},      {65535, Layer::KERNEL_EVT, true}, {65536, Layer::KERNEL_EVT, false},
        {65537, Layer::KERNEL_EVT, false}, {-1, Layer::UI_EVT, false},
    };
    Listener victim{"victim", &calls};
    // The victims sit on the keys that out-of-range ids would spill into: 65536 on KERNEL_EVT
    // computes to 65536, and -1 on UI_EVT to 65535.
    ASSERT_TRUE(bus->Subscribe(0, victim.Handler(), Layer::UI_EVT));         // key 65536
    ASSERT_TRUE(bus->Subscribe(65535, victim.Handler(), Layer::KERNEL_EVT));  // key 65535
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        calls.clear();
        log.clear();
        Listener a{"a", &calls};
        EXPECT_EQ(bus->Subscribe(c.id, a.Handler(), c.layer), c.accepted);
        EXPECT_EQ(bus->Send(c.id, c.layer), c.accepted);
        const std::string refused = "键值超出TEventLayer的极限范围:" + std::to_string(c.id);
        EXPECT_EQ(Logged(refused), !c.accepted);
        if (c.accepted) {
            // Looks at the last call because on key 65535 the victim was subscribed earlier and
            // runs before this listener.
            EXPECT_EQ(calls.back(), "a:" + std::to_string(GameEventMgr::ListenerKey(c.id, c.layer)));
        } else {
            EXPECT_TRUE(calls.empty()) << "a refused id reaches no other layer's handlers";
        }
        // This listener ends with the pass, so its handler has to leave the manager before a later
        // send could call it.
        bus->Unsubscribe(c.id, a.Handler(), c.layer);
        // Tries to remove the victim through the refused id; without the range check this would
        // hit the neighbouring layer's key.
        if (!c.accepted) bus->Unsubscribe(c.id, victim.Handler(), c.layer);
    }
    calls.clear();
    bus->Send(0, Layer::UI_EVT);
    bus->Send(65535, Layer::KERNEL_EVT);
    EXPECT_EQ(calls, (std::vector<std::string>{"victim:65536", "victim:65535"}))
        << "unsubscribing with a refused id removed nothing of the neighbouring layers";
}

TEST_F(GameEventMgrTest, HandlersRunInOrderAndMayLeaveOrJoinDuringASend) {
    Listener first{"first", &calls}, third{"third", &calls}, late{"late", &calls};
    bool joined = false;
    int selfTag = 7;
    // This handler is identified by the address of selfTag and the number 1, so the value 7 plays
    // no part. The Unsubscribe inside passes the same pair with a null function and still finds
    // it.
    OnEvent leaver(&selfTag, 1, [&](int key, const ObjArray&) {
        calls.push_back("leaver:" + std::to_string(key));
        bus->Unsubscribe(TGlobalEvents::PAUSE_GAME, OnEvent(&selfTag, 1, nullptr), Layer::AUDIO_EVT);
        if (!joined) {
            joined = true;
            bus->Subscribe(TGlobalEvents::PAUSE_GAME, late.Handler(), Layer::AUDIO_EVT);
        }
    });
    bus->Subscribe(TGlobalEvents::PAUSE_GAME, first.Handler(), Layer::AUDIO_EVT);
    bus->Subscribe(TGlobalEvents::PAUSE_GAME, leaver, Layer::AUDIO_EVT);
    bus->Subscribe(TGlobalEvents::PAUSE_GAME, third.Handler(), Layer::AUDIO_EVT);

    bus->Send(TGlobalEvents::PAUSE_GAME, Layer::AUDIO_EVT);
    // Removing the running handler must not make the send skip third, which moves up behind it.
    // The handler added meanwhile is reached in the same send.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:132072", "leaver:132072", "third:132072", "late:132072"}));
    calls.clear();
    bus->Send(TGlobalEvents::PAUSE_GAME, Layer::AUDIO_EVT);
    // The leaver is gone for good, and late was added once, so it runs once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:132072", "third:132072", "late:132072"}));
}

TEST_F(GameEventMgrTest, AThrowingHandlerEndsTheSend) {
    Listener after{"after", &calls};
    int tag = 0;
    bus->Subscribe(TGlobalEvents::LIVE_GAME, OnEvent(&tag, 1, [](int, const ObjArray&) { throw std::runtime_error("x"); }),
                   Layer::AUDIO_EVT);
    bus->Subscribe(TGlobalEvents::LIVE_GAME, after.Handler(), Layer::AUDIO_EVT);
    // The exception passes through Send to the caller, and handlers later in the list are not run.
    EXPECT_THROW(bus->Send(TGlobalEvents::LIVE_GAME, Layer::AUDIO_EVT), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameEventMgrTest, CleanUpDropsOneLayerWhole) {
    Listener a{"a", &calls};
    bus->Subscribe(TGlobalEvents::PAUSE_GAME, a.Handler(), Layer::AUDIO_EVT);
    bus->Subscribe(TGlobalEvents::LIVE_GAME, a.Handler(), Layer::AUDIO_EVT);
    bus->Subscribe(TGlobalEvents::PAUSE_GAME, a.Handler(), Layer::KERNEL_EVT);

    bus->CleanUp(Layer::AUDIO_EVT);
    // Unlike unsubscribing, cleaning up removes the lists themselves, so Send returns false here
    // and not true.
    EXPECT_FALSE(bus->Send(TGlobalEvents::PAUSE_GAME, Layer::AUDIO_EVT));
    EXPECT_FALSE(bus->Send(TGlobalEvents::LIVE_GAME, Layer::AUDIO_EVT));
    EXPECT_TRUE(bus->Send(TGlobalEvents::PAUSE_GAME, Layer::KERNEL_EVT));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1000"}));

    // The layer's last key goes with it; the next layer's first key stays.
    calls.clear();
    // Keys 65535 and 65536 are neighbours on either side of the layer border, so a range wrong by
    // one at its upper end would fail one of the two checks below.
    bus->Subscribe(65535, a.Handler(), Layer::KERNEL_EVT);
    bus->Subscribe(0, a.Handler(), Layer::UI_EVT);
    bus->CleanUp(Layer::KERNEL_EVT);
    EXPECT_FALSE(bus->Send(65535, Layer::KERNEL_EVT));
    EXPECT_TRUE(bus->Send(0, Layer::UI_EVT));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:65536"}));

    bus->CleanUpAll();
    EXPECT_FALSE(bus->Send(TGlobalEvents::PAUSE_GAME, Layer::KERNEL_EVT));
}
