#include "framework/core/EventManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace game;

namespace {
struct Key : engine::Object {};

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override { EventManager::ResetForTests(); }
    EventManager& em = *EventManager::Instacnce();
    std::string calls;
    EventManager::Callback Rec(char c) {
        return [this, c](ObjArray*) { calls += c; };
    }
};
}  // namespace

TEST_F(EventManagerTest, OrderAfterOffAndOnTakesTheFreedPlace) {
    Key a, b, c, d;
    em.On(EventType::OnMoneyChange, Rec('A'), &a);
    em.On(EventType::OnMoneyChange, Rec('B'), &b);
    em.On(EventType::OnMoneyChange, Rec('C'), &c);
    em.Send(EventType::OnMoneyChange);
    em.Off(EventType::OnMoneyChange, Rec('x'), &b);  // the callback plays no part
    em.On(EventType::OnMoneyChange, Rec('D'), &d);
    em.Send(EventType::OnMoneyChange);
    EXPECT_EQ(calls, "ABCADC");
}

TEST_F(EventManagerTest, FirstCallbackOfAKeyStays) {
    Key a;
    em.On(EventType::OnDayChange, Rec('1'), &a);
    em.On(EventType::OnDayChange, Rec('2'), &a);
    em.Send(EventType::OnDayChange);
    em.Send(EventType::OnSpotChange);  // nobody registered
    EXPECT_EQ(calls, "1");
}

TEST_F(EventManagerTest, ThrowingListenerStopsTheSendAndReachesTheSender) {
    Key a, b, c;
    em.On(EventType::OnAid, Rec('A'), &a);
    em.On(EventType::OnAid, [](ObjArray*) { throw std::runtime_error("x"); }, &b);
    em.On(EventType::OnAid, Rec('C'), &c);
    EXPECT_THROW(em.Send(EventType::OnAid), std::runtime_error);
    EXPECT_EQ(calls, "A");
    EXPECT_EQ(em.ListenerCount(EventType::OnAid), 3u);
}

TEST_F(EventManagerTest, ListenersShareTheArrayAndChangesDuringASendFollowTheSnapshotRule) {
    Key a, b, c, late;
    ObjArray seen;
    em.On(EventType::OnMoneyChange, [](ObjArray* d) { (*d)[0] = 7; }, &a);
    em.On(EventType::OnMoneyChange, [&](ObjArray* d) {
        seen = *d;
        em.Off(EventType::OnMoneyChange, &c);                // removed: skipped in this send
        em.On(EventType::OnMoneyChange, Rec('L'), &late);    // added: called from the next send
    }, &b);
    em.On(EventType::OnMoneyChange, Rec('C'), &c);
    em.Send(EventType::OnMoneyChange, ObjArray{1});
    EXPECT_EQ(std::any_cast<int>(seen[0]), 7);
    EXPECT_EQ(calls, "");
    em.Send(EventType::OnMoneyChange, ObjArray{1});
    EXPECT_EQ(calls, "L");
}
