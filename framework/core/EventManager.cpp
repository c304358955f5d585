#include "framework/core/EventManager.h"

#include <vector>

namespace game {

EventManager* EventManager::Instacnce() {
    static EventManager* instance = new EventManager();
    return instance;
}

std::map<EventType, engine::OrderedMap<EventManager::Key, EventManager::Callback>>& EventManager::Table() {
    static auto* table = new std::map<EventType, engine::OrderedMap<Key, Callback>>();
    return *table;
}

void EventManager::On(EventType eventType, Callback callback, const engine::Object* func) {
    if (!func) return;
    On(eventType, std::move(callback), func->GetInstanceID());
}

void EventManager::Off(EventType eventType, Callback, const engine::Object* func) {
    if (!func) return;
    Off(eventType, func->GetInstanceID());
}

void EventManager::On(EventType eventType, Callback callback, Key func) {
    auto& map = Table()[eventType];
    map.tryAdd(func, std::move(callback));  // the first registered callback stays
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
    std::vector<std::pair<Key, Callback>> snapshot;
    snapshot.reserve(it->second.size());
    for (auto& [k, cb] : it->second) snapshot.emplace_back(k, cb);
    for (auto& [k, cb] : snapshot) {
        // Skip listeners removed (or replaced) during this send.
        auto& live = Table()[eventType];
        if (!live.contains(k)) continue;
        if (cb) cb(data);
    }
}

size_t EventManager::ListenerCount(EventType eventType) const {
    auto& t = Table();
    auto it = t.find(eventType);
    return it == t.end() ? 0 : it->second.size();
}

void EventManager::ResetForTests() { Table().clear(); }

}  // namespace game
