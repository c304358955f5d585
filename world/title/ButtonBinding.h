// Binding a component's handler to a button's click while the component is enabled.
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

template <class T>
void BindClick(const engine::Ref<engine::Button>& button, T* owner, void (T::*handler)()) {
    if (engine::Button* b = button.get()) b->onClick.AddListener(owner, handler);
}
template <class T>
void UnbindClick(const engine::Ref<engine::Button>& button, T* owner, void (T::*handler)()) {
    if (engine::Button* b = button.get()) b->onClick.RemoveListener(owner, handler);
}

}  // namespace game
