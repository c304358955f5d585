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
    OnEvent Handler() { return OnEvent(this, &Listener::Handle); }
};

class GameEventMgrTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bus = GameEventMgr::Instance();
        bus->CleanUpAll();
    }
    void TearDown() override {
        bus->CleanUpAll();
        EngineTest::TearDown();
    }
    bool Logged(const std::string& text) const {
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
    EXPECT_EQ(calls, (std::vector<std::string>{"focus:1003", "pause:132072"}));
}

TEST_F(GameEventMgrTest, SendResultTellsWhetherAHandlerListExists) {
    Listener a{"a", &calls};
    EXPECT_FALSE(bus->Send(TGlobalEvents::LIVE_GAME, Layer::AUDIO_EVT));
    bus->Subscribe(TGlobalEvents::LIVE_GAME, a.Handler(), Layer::AUDIO_EVT);
    bus->Unsubscribe(TGlobalEvents::LIVE_GAME, a.Handler(), Layer::AUDIO_EVT);  // a fresh, equal handler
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
    bus->Send(TGlobalEvents::PAUSE_GAME, Layer::AUDIO_EVT);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(GameEventMgrTest, IdsAboveTheLayerSizeAreRefused) {
    Listener a{"a", &calls};
    EXPECT_TRUE(bus->Subscribe(65536, a.Handler(), Layer::KERNEL_EVT));
    EXPECT_TRUE(bus->Send(65536, Layer::KERNEL_EVT));
    EXPECT_FALSE(bus->Subscribe(65537, a.Handler(), Layer::KERNEL_EVT));
    EXPECT_TRUE(Logged("键值超出TEventLayer的极限范围:65537"));
    log.clear();
    EXPECT_FALSE(bus->Send(65537, Layer::KERNEL_EVT));
    EXPECT_TRUE(Logged("键值超出TEventLayer的极限范围:65537"));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:65536"}));
}

TEST_F(GameEventMgrTest, HandlersRunInOrderAndMayLeaveOrJoinDuringASend) {
    Listener first{"first", &calls}, third{"third", &calls}, late{"late", &calls};
    bool joined = false;
    int selfTag = 7;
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
    EXPECT_EQ(calls, (std::vector<std::string>{"first:132072", "leaver:132072", "third:132072", "late:132072"}));
    calls.clear();
    bus->Send(TGlobalEvents::PAUSE_GAME, Layer::AUDIO_EVT);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:132072", "third:132072", "late:132072"}));
}

TEST_F(GameEventMgrTest, AThrowingHandlerEndsTheSend) {
    Listener after{"after", &calls};
    int tag = 0;
    bus->Subscribe(TGlobalEvents::LIVE_GAME, OnEvent(&tag, 1, [](int, const ObjArray&) { throw std::runtime_error("x"); }),
                   Layer::AUDIO_EVT);
    bus->Subscribe(TGlobalEvents::LIVE_GAME, after.Handler(), Layer::AUDIO_EVT);
    EXPECT_THROW(bus->Send(TGlobalEvents::LIVE_GAME, Layer::AUDIO_EVT), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameEventMgrTest, CleanUpDropsOneLayerWhole) {
    Listener a{"a", &calls};
    bus->Subscribe(TGlobalEvents::PAUSE_GAME, a.Handler(), Layer::AUDIO_EVT);
    bus->Subscribe(TGlobalEvents::LIVE_GAME, a.Handler(), Layer::AUDIO_EVT);
    bus->Subscribe(TGlobalEvents::PAUSE_GAME, a.Handler(), Layer::KERNEL_EVT);

    bus->CleanUp(Layer::AUDIO_EVT);
    EXPECT_FALSE(bus->Send(TGlobalEvents::PAUSE_GAME, Layer::AUDIO_EVT));
    EXPECT_FALSE(bus->Send(TGlobalEvents::LIVE_GAME, Layer::AUDIO_EVT));
    EXPECT_TRUE(bus->Send(TGlobalEvents::PAUSE_GAME, Layer::KERNEL_EVT));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1000"}));

    bus->CleanUpAll();
    EXPECT_FALSE(bus->Send(TGlobalEvents::PAUSE_GAME, Layer::KERNEL_EVT));
}
