#include "services/framework/TXAppState.h"

#include <vector>

#include "engine/core/Debug.h"
#include "services/framework/GameEventMgr.h"

namespace game {
namespace {
using Layer = TEventLayer::LayerEnum;
}  // namespace

void TXAppState::BindEvent_OnGameInBackgroud(Action action, const std::string& eventName) {
    OnGameInBackgroudEvents.set(eventName, std::move(action));
}

void TXAppState::BindEvent_OnGameIsFocused(Action action, const std::string& eventName) {
    OnGameIsFocusedEvents.set(eventName, std::move(action));
}

void TXAppState::UnBindEvent(const std::string& eventName) {
    OnGameInBackgroudEvents.erase(eventName);
    OnGameIsFocusedEvents.erase(eventName);
}

void TXAppState::Awake() {
    GameEventMgr* bus = GameEventMgr::Instance();
    bus->Subscribe(TGlobalEvents::APP_ISBACKGROUND, OnEvent(this, &TXAppState::OnBackground), Layer::KERNEL_EVT);
    bus->Subscribe(TGlobalEvents::APP_ISFOCUS, OnEvent(this, &TXAppState::OnFocused), Layer::KERNEL_EVT);
}

void TXAppState::OnDestroy() {
    SingletonMono<TXAppState>::OnDestroy();
    GameEventMgr* bus = GameEventMgr::Instance();
    bus->Unsubscribe(TGlobalEvents::APP_ISBACKGROUND, OnEvent(this, &TXAppState::OnBackground), Layer::KERNEL_EVT);
    bus->Unsubscribe(TGlobalEvents::APP_ISFOCUS, OnEvent(this, &TXAppState::OnFocused), Layer::KERNEL_EVT);
    OnGameInBackgroudEvents = {};
    OnGameIsFocusedEvents = {};
}

void TXAppState::OnApplicationPause(bool paused) { isPause = paused; }

void TXAppState::OnApplicationFocus(bool focused) {
    isFocus = focused;
    if (!isPause) return;
    GameEventMgr::Instance()->Send(focused ? TGlobalEvents::APP_ISFOCUS : TGlobalEvents::APP_ISBACKGROUND,
                                   Layer::KERNEL_EVT, {});
}

void TXAppState::OnBackground(int, const ObjArray&) {
    engine::Debug::Log("[TXAppState]应用切入到了后台");
    RunAll(OnGameInBackgroudEvents);
}

void TXAppState::OnFocused(int, const ObjArray&) {
    engine::Debug::Log("[TXAppState]应用回到了前台");
    RunAll(OnGameIsFocusedEvents);
}

void TXAppState::RunAll(const engine::OrderedMap<std::string, Action>& actions) {
    // A copy: an action may bind or unbind while the others wait their turn.
    std::vector<Action> once;
    for (const auto& [name, action] : actions) once.push_back(action);
    for (const Action& action : once)
        if (action) action();
}

}  // namespace game
