/*
 * Drives the event manager with registrations, removals and sends, and reads the result from one
 * string. Listeners made by the fixture each append a letter, so the string shows who ran and in
 * which order. A listener is identified by its event id and key object, not by its callback. The
 * manager is shared by the whole process, so it is reset before each test.
 */
#include "framework/core/EventManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace game;

namespace {
struct Key : engine::Object {};

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override { EventManager::ResetForTests(); }
    // Bound while the fixture is constructed, before SetUp runs. The tests therefore rely on
    // ResetForTests clearing the manager in place; a replaced instance would leave this reference
    // dangling.
    EventManager& em = *EventManager::Instacnce();
    std::string calls;
    EventManager::Callback Rec(char c) {
        return [this, c](ObjArray*) { calls += c; };
    }
};
}  // namespace

// The first send gives "ABC". Removing B frees the middle place and D moves into it, so the second
// send adds "ADC" rather than "ACD".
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

// A second registration under a key already held for that id is ignored: '1' stays and '2' never
// runs.
TEST_F(EventManagerTest, FirstCallbackOfAKeyStays) {
    Key a;
    em.On(EventType::OnDayChange, Rec('1'), &a);
    em.On(EventType::OnDayChange, Rec('2'), &a);
    em.Send(EventType::OnDayChange);
    em.Send(EventType::OnSpotChange);  // nobody registered
    EXPECT_EQ(calls, "1");
}

// A runs, B throws and C is not reached, hence "A". The exception passes through Send, and all
// three registrations survive it.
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
    // Writes into the sender's array, so the next listener copies 7 instead of the 1 that was
    // sent.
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
    // B repeats its changes here, but c is already gone and late already registered, so "L"
    // appears just once.
    em.Send(EventType::OnMoneyChange, ObjArray{1});
    EXPECT_EQ(calls, "L");
}

// Listener B changes the listeners of the id during the first of two sends.
struct SendChangeCase {
    const char* name;
    // The last argument is a callback that appends 'N', for cases that register something new.
    std::function<void(EventManager&, Key& b, Key& c, Key& late, EventManager::Callback n)> change;
    const char* firstSend;
    const char* secondSend;
};

TEST_F(EventManagerTest, ChangesDuringASendApplyFromTheNextSend) {
    const EventType id = EventType::OnMoneyChange;
    const std::vector<SendChangeCase> cases = {
        {"a removed listener is skipped", [&](EventManager& m, Key&, Key& c, Key&, auto) { m.Off(id, &c); }, "AB", "AB"},
        {"an added listener waits", [&](EventManager& m, Key&, Key&, Key& late, auto n) { m.On(id, n, &late); }, "ABC", "ABCN"},
        {"a key removed and registered again runs only its new callback, from the next send",
         [&](EventManager& m, Key&, Key& c, Key&, auto n) {
             m.Off(id, &c);
             m.On(id, n, &c);
         },
         "AB", "ABN"},
        {"a listener that registers itself again", [&](EventManager& m, Key& b, Key&, Key&, auto n) {
             m.Off(id, &b);
             m.On(id, n, &b);
         },
         "ABC", "ANC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventManager::ResetForTests();
        calls.clear();
        Key a, b, cKey, late;
        bool changed = false;
        em.On(id, Rec('A'), &a);
        em.On(id, [&](ObjArray*) {
            calls += 'B';
            // Limits the change to the first send. Without the flag, the second send would alter
            // the list again and no longer show the settled state.
            if (changed) return;
            changed = true;
            c.change(em, b, cKey, late, Rec('N'));
        }, &b);
        em.On(id, Rec('C'), &cKey);
        em.Send(id);
        EXPECT_EQ(calls, c.firstSend);
        calls.clear();
        em.Send(id);
        EXPECT_EQ(calls, c.secondSend);
    }
}
