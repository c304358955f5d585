// Event subscriptions of the camp's components: a table of (event, member handler)
// pairs subscribed together when a component is shown and removed together when it
// is hidden, keyed by the component's instance id.
#pragma once
#include <span>
#include <utility>

#include "framework/core/EventManager.h"
#include "framework/core/Main.h"

namespace game {

template <class T>
using EventHandler = void (T::*)(ObjArray* data);

template <class T>
using EventEntry = std::pair<EventType, EventHandler<T>>;

// Subscribes (on) or unsubscribes (off) every handler of the table.
template <class T>
void Listen(T* self, std::span<const EventEntry<T>> table, bool on) {
    EventManager* hub = Main::evtMgr();
    for (const auto& [type, handler] : table) {
        if (on) {
            hub->On(type, [self, handler](ObjArray* data) { (self->*handler)(data); }, self);
        } else {
            hub->Off(type, self);
        }
    }
}

}  // namespace game
