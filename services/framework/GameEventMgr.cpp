/*
 * Keeps one handler list per listener key and calls its handlers synchronously. Subscribing,
 * unsubscribing and sending all check the id, compute the key and look the list up in one map; the
 * list then does the work. Handlers may change the bus while a send is running, so lists and nodes
 * are held by shared pointers and the walk re-reads its links after each call.
 */
#include "services/framework/GameEventMgr.h"

#include <vector>

#include "engine/core/Debug.h"

namespace game {

std::string EventIdName(TGlobalEvents id) {
    switch (id) {
        case TGlobalEvents::PAUSE_GAME: return "PAUSE_GAME";
        case TGlobalEvents::LIVE_GAME: return "LIVE_GAME";
        case TGlobalEvents::APP_ISBACKGROUND: return "APP_ISBACKGROUND";
        case TGlobalEvents::APP_ISFOCUS: return "APP_ISFOCUS";
        case TGlobalEvents::UI_LOCALIZE: return "UI_LOCALIZE";
        case TGlobalEvents::RECORD_PURCHASE_REQUEST: return "RECORD_PURCHASE_REQUEST";
        case TGlobalEvents::RECORD_PURCHASE_PURCHASE_SUCCESS: return "RECORD_PURCHASE_PURCHASE_SUCCESS";
        case TGlobalEvents::RECORD_PURCHASE_PURCHASE_FAIL: return "RECORD_PURCHASE_PURCHASE_FAIL";
        case TGlobalEvents::RECORD_PURCHASE_PURCHASE_SUCCESSONLY: return "RECORD_PURCHASE_PURCHASE_SUCCESSONLY";
    }
    // An id without a name here still gets readable log text, its number.
    return std::to_string(static_cast<int32_t>(id));
}

namespace {
// Room reserved up front to avoid rehashing, not a limit on the number of keys.
constexpr size_t kInitialCapacity = 50;
const char* const kOutOfRange = "键值超出TEventLayer的极限范围:";

// Each layer owns the keys layer * 65536 + 0 .. 65535: an id outside 0..65535 would
// reach a key of the next (or the previous) layer.
bool InLayerRange(int32_t id) { return id >= 0 && id < TEventLayer::maxEventCount; }
}  // namespace

// ---- ListenerWrap

bool GameEventMgr::ListenerWrap::Add(const OnEvent& listener, const std::string& idName) {
    for (Node* n = head_.get(); n; n = n->next.get())
        if (n->fn == listener) {
            engine::Debug::Log("Already Register Same Event:" + idName);
            return false;
        }
    // Stays true even when the last handler is removed, so Fire then returns true without calling
    // anything.
    hasList_ = true;
    auto node = std::make_shared<Node>();
    node->fn = listener;
    // Ownership runs forward through `next` only; a shared `prev` would form cycles that never
    // free the nodes.
    node->prev = tail_;
    if (tail_) tail_->next = node;
    else head_ = node;
    tail_ = node.get();
    return true;
}

void GameEventMgr::ListenerWrap::Remove(const OnEvent& listener) {
    if (!hasList_) return;
    for (Node* n = head_.get(); n; n = n->next.get()) {
        if (!(n->fn == listener)) continue;
        // Unlinking drops the list's owning pointer to this node, yet its fields are still used
        // further down.
        std::shared_ptr<Node> self = n->prev ? n->prev->next : head_;  // keeps n alive below
        if (n->next) n->next->prev = n->prev;
        else tail_ = n->prev;
        if (n->prev) n->prev->next = n->next;
        else head_ = n->next;
        // A removed node has no successor, so a walk standing on it takes the one it remembered.
        n->next.reset();
        n->prev = nullptr;
        return;
    }
}

bool GameEventMgr::ListenerWrap::Fire(int key, const ObjArray& param) {
    if (!hasList_) return false;
    std::shared_ptr<Node> node = head_;
    while (node) {
        // Taken before the call because the handler may remove its own node, which clears `next`.
        // With A, B, C, when B removes itself the walk still goes on to C.
        std::shared_ptr<Node> remembered = node->next;
        node->fn(key, param);
        // Reading `next` again after the call is what reaches a handler appended meanwhile, even
        // when this node was the last.
        node = node->next ? node->next : remembered;
    }
    return true;
}

size_t GameEventMgr::ListenerWrap::Count() const {
    size_t n = 0;
    for (Node* p = head_.get(); p; p = p->next.get()) ++n;
    return n;
}

// ---- GameEventMgr

GameEventMgr::GameEventMgr() { mAllListenerMap.reserve(kInitialCapacity); }

int32_t GameEventMgr::ListenerKey(int32_t id, LayerEnum layer) {
    uint32_t key = static_cast<uint32_t>(layer) * static_cast<uint32_t>(TEventLayer::maxEventCount) +
                   static_cast<uint32_t>(id);
    return static_cast<int32_t>(key);
}

bool GameEventMgr::SubscribeId(int32_t id, const std::string& name, const OnEvent& fun, LayerEnum layer) {
    if (!InLayerRange(id)) {
        engine::Debug::Log(kOutOfRange + name);
        return false;
    }
    // The first subscription for a key creates an empty map slot, filled on the next line.
    auto& wrap = mAllListenerMap[ListenerKey(id, layer)];
    if (!wrap) wrap = std::make_shared<ListenerWrap>();
    return wrap->Add(fun, name);
}

void GameEventMgr::UnsubscribeId(int32_t id, const OnEvent& fun, LayerEnum layer) {
    if (!InLayerRange(id)) return;  // never subscribed
    auto it = mAllListenerMap.find(ListenerKey(id, layer));
    // The emptied list stays in the map until a clean-up, so a later send to this key still
    // returns true.
    if (it != mAllListenerMap.end()) it->second->Remove(fun);
}

bool GameEventMgr::SendId(int32_t id, const std::string& name, LayerEnum layer, const ObjArray& param) {
    if (!InLayerRange(id)) {
        engine::Debug::Log(kOutOfRange + name);
        return false;
    }
    int32_t key = ListenerKey(id, layer);
    auto it = mAllListenerMap.find(key);
    if (it == mAllListenerMap.end()) return false;
    // If a handler cleans up its layer, the map forgets the list but this send still walks the
    // remaining handlers.
    std::shared_ptr<ListenerWrap> wrap = it->second;  // stays alive if a handler cleans up
    return wrap->Fire(key, param);
}

void GameEventMgr::CleanUp(LayerEnum layer) {
    int64_t base = static_cast<int64_t>(layer) * TEventLayer::maxEventCount;
    // Keys are gathered first because erasing inside the range-for would invalidate its iterator.
    // Layer 2, for example, covers 131072 to 196607.
    std::vector<int32_t> doomed;
    for (auto& [k, wrap] : mAllListenerMap)
        if (k >= base && k < base + TEventLayer::maxEventCount) doomed.push_back(k);
    for (int32_t k : doomed) mAllListenerMap.erase(k);
}

void GameEventMgr::CleanUpAll() {
    mAllListenerMap = {};
    // The new map does not have the old one's reserved buckets, so they are requested again.
    mAllListenerMap.reserve(kInitialCapacity);
}

}  // namespace game
