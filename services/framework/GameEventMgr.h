// The service framework's own publish/subscribe bus, separate from the game's
// EventManager: handlers subscribe for an event id within a layer; a send calls at
// once, in subscription order, the handlers of that id in that layer.
//
// Listener key = layer * 65536 + id (32-bit). Ids outside 0..65535 are refused (they
// would reach a key of another layer). During a
// send a handler may unsubscribe itself (the walk goes on with the next one), and a
// handler appended during the send is reached in the same send. An exception thrown
// by a handler ends the send. Main thread only.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "services/framework/Singleton.h"
#include "services/framework/TEventLayer.h"

namespace game {

// A component that subscribes to the bus when created and unsubscribes when destroyed.
class IGameEventReceiver {
public:
    virtual ~IGameEventReceiver() = default;
    virtual void RegisterEvents() = 0;
    virtual void UnRegisterEvents() = 0;
};

// Settings of the bus; it has none.
class TGameEventMgrSettings {};

class GameEventMgr : public Singleton<GameEventMgr> {
public:
    using LayerEnum = TEventLayer::LayerEnum;

    // The handlers of one listener key, as a linked list in subscription order.
    class ListenerWrap {
    public:
        // False (and a log line naming `idName`) when an equal handler is already here.
        bool Add(const OnEvent& listener, const std::string& idName = {});
        void Remove(const OnEvent& listener);
        bool Fire(int key, const ObjArray& param);
        size_t Count() const;

    private:
        struct Node {
            OnEvent fn;
            std::shared_ptr<Node> next;
            Node* prev = nullptr;
        };
        bool hasList_ = false;  // the list exists once a first handler was added
        std::shared_ptr<Node> head_;
        Node* tail_ = nullptr;
    };

    template <class K>
    bool Subscribe(K key, const OnEvent& fun, LayerEnum layer) {
        return SubscribeId(static_cast<int32_t>(key), EventIdName(key), fun, layer);
    }
    template <class K>
    void Unsubscribe(K key, const OnEvent& fun, LayerEnum layer) {
        UnsubscribeId(static_cast<int32_t>(key), fun, layer);
    }
    // True when a handler list exists for the listener key.
    template <class K>
    bool Send(K key, LayerEnum layer, const ObjArray& param = {}) {
        return SendId(static_cast<int32_t>(key), EventIdName(key), layer, param);
    }
    // Drops every handler list of the layer (keys layer*65536 up to layer*65536 + 65535).
    void CleanUp(LayerEnum layer);
    void CleanUpAll();
    void InitModule() {}

    static int32_t ListenerKey(int32_t id, LayerEnum layer);

private:
    friend class SingletonCreator;
    GameEventMgr();

    bool SubscribeId(int32_t id, const std::string& name, const OnEvent& fun, LayerEnum layer);
    void UnsubscribeId(int32_t id, const OnEvent& fun, LayerEnum layer);
    bool SendId(int32_t id, const std::string& name, LayerEnum layer, const ObjArray& param);

    std::unordered_map<int32_t, std::shared_ptr<ListenerWrap>> mAllListenerMap;
};

}  // namespace game
