// The game's publish/subscribe hub: synchronous delivery, listeners called in
// registration order (a registration after removals takes the most recently
// freed place).
#pragma once
#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/Object.h"
#include "engine/util/OrderedMap.h"
#include "framework/core/EventType.h"
#include "framework/core/Object.h"

namespace game {

class EventManager {
public:
    // The listener receives the very array the sender passed (null when absent).
    using Callback = std::function<void(ObjArray* data)>;
    // Listener keys compare by identity: an engine object's instance id (never reused).
    using Key = uint64_t;

    static EventManager* Instacnce();

    void On(EventType eventType, Callback callback, const engine::Object* func);
    void Off(EventType eventType, Callback callback, const engine::Object* func);
    void On(EventType eventType, Callback callback, Key func);
    void Off(EventType eventType, Key func);
    void Off(EventType eventType, const engine::Object* func) { Off(eventType, nullptr, func); }
    // Calls every listener of the id. A listener's exception ends the send and
    // passes to the sender. The walk goes over a snapshot: listeners removed during
    // it are skipped (also when their key is registered again), listeners added
    // are called from the next send on.
    void Send(EventType eventType, ObjArray* data = nullptr);
    void Send(EventType eventType, ObjArray data) { Send(eventType, &data); }

    size_t ListenerCount(EventType eventType) const;
    // Drops every listener (tests).
    static void ResetForTests();

private:
    // A registration: its callback and a number no other registration ever gets,
    // so a send can tell a key registered again apart from the entry it saw.
    struct Entry {
        Callback callback;
        uint64_t serial = 0;
    };
    static std::map<EventType, engine::OrderedMap<Key, Entry>>& Table();
};

}  // namespace game
