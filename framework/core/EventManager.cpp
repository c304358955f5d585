/*
 * Keeps one ordered listener table per event type and calls the listeners synchronously. On and
 * Off edit the table, while Send walks a copy and checks each entry against the live table, so
 * listeners may register or remove freely during a send.
 */
#include "framework/core/EventManager.h"

#include <vector>

namespace game {

EventManager* EventManager::Instacnce() {
    static EventManager* instance = new EventManager();
    return instance;
}

std::map<EventType, engine::OrderedMap<EventManager::Key, EventManager::Entry>>& EventManager::Table() {
    static auto* table = new std::map<EventType, engine::OrderedMap<Key, Entry>>();
    return *table;
}

void EventManager::On(EventType eventType, Callback callback, const engine::Object* func) {
    // A null owner has no instance id to serve as key, so nothing is registered.
    if (!func) return;
    On(eventType, std::move(callback), func->GetInstanceID());
}

void EventManager::Off(EventType eventType, Callback, const engine::Object* func) {
    if (!func) return;
    Off(eventType, func->GetInstanceID());
}

void EventManager::On(EventType eventType, Callback callback, Key func) {
    static uint64_t lastSerial = 0;
    auto& map = Table()[eventType];
    map.tryAdd(func, Entry{std::move(callback), ++lastSerial});  // the first registered callback stays
}

void EventManager::Off(EventType eventType, Key func) {
    auto& t = Table();
    auto it = t.find(eventType);
    if (it != t.end()) it->second.erase(func);
}

void EventManager::Send(EventType eventType, ObjArray* data) {
    auto& t = Table();
    auto it = t.find(eventType);
    if (it == t.end()) return;
    std::vector<std::pair<Key, Entry>> snapshot;
    snapshot.reserve(it->second.size());
    // The callbacks are copied too, so a listener that removes itself does not destroy the
    // function being run.
    for (auto& [k, entry] : it->second) snapshot.emplace_back(k, entry);
    for (auto& [k, entry] : snapshot) {
        // Skip entries removed during this send, also when their key came back
        // with a new registration: that one is called from the next send on.
        const Entry* live = Table()[eventType].find(k);
        // If key 7 was copied with serial 3, then removed and registered again with serial 4, the
        // serials differ and it is skipped.
        if (!live || live->serial != entry.serial) continue;
        if (entry.callback) entry.callback(data);
    }
}

size_t EventManager::ListenerCount(EventType eventType) const {
    auto& t = Table();
    auto it = t.find(eventType);
    return it == t.end() ? 0 : it->second.size();
}

void EventManager::ResetForTests() { Table().clear(); }

}  // namespace game
