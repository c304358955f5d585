// The application-state notifier: turns the engine's pause and focus notices into the
// framework events APP_ISBACKGROUND and APP_ISFOCUS on KERNEL_EVT, and runs the actions
// bound to those moments by name.
//
// Both events come only from a focus notice that arrives while the application is
// marked paused: focus lost sends APP_ISBACKGROUND, focus gained APP_ISFOCUS. Their
// handlers run every action of the matching map once, in binding order. A scene-object
// singleton; the service bootstrap creates it. Main thread only.
#pragma once
#include <functional>
#include <string>

#include "engine/util/OrderedMap.h"
#include "framework/core/Object.h"
#include "services/framework/SingletonMono.h"

namespace game {

class TXAppState : public SingletonMono<TXAppState> {
public:
    using Action = std::function<void()>;

    bool isPause = false;
    bool isFocus = false;
    engine::OrderedMap<std::string, Action> OnGameInBackgroudEvents;
    engine::OrderedMap<std::string, Action> OnGameIsFocusedEvents;

    // Creating the singleton is all it takes.
    void Initialize() {}
    // Binds `action` under `eventName`; an action already bound under that name is replaced.
    void BindEvent_OnGameInBackgroud(Action action, const std::string& eventName);
    void BindEvent_OnGameIsFocused(Action action, const std::string& eventName);
    // Removes the name from both maps.
    void UnBindEvent(const std::string& eventName);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    bool WantsUpdate() const override { return false; }

private:
    void OnBackground(int key, const ObjArray& param);
    void OnFocused(int key, const ObjArray& param);
    static void RunAll(const engine::OrderedMap<std::string, Action>& actions);
};

}  // namespace game
