/*
 * Switches a toggle on and off and lets a group keep its members exclusive. Changes made by clicks
 * and setters meet in Toggle::Set, which applies the group's rule, stores the state, has the group
 * switch the others off, and then updates the graphic and notifies. Toggles belong to the group's
 * list only between registering and unregistering, so disabled ones do not count.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = g;
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        // Joining while on switches the others off and tells their listeners; OnEnable does the
        // same silently.
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this, false);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    // group_ is kept, so OnEnable can join the same group again.
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup* g = group_.get();
    // In a group that must keep one on, the last one on stays on.
    if (!on && g && isActiveAndEnabled() && !g->allowSwitchOff) {
        bool another = false;
        for (Toggle* t : g->ActiveToggles())
            if (t != this) another = true;
        if (!another) return;
    }
    isOn_ = on;
    // The others go off first, so their listeners hear false before this toggle's hear true.
    if (on && g && isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* gr = graphic.get()) gr->CrossFadeAlpha(isOn_ ? 1.f : 0.f, 0.f);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (std::none_of(toggles_.begin(), toggles_.end(), [t](auto& r) { return r.get() == t; })) toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Entries whose toggle no longer exists are dropped along the way.
    std::erase_if(toggles_, [t](auto& r) { return !r.get() || r.raw() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // A copy is walked because a listener may register or unregister toggles during the loop.
    auto list = toggles_;
    for (auto& r : list)
        if (Toggle* t = r.get(); t && t != on && t->isOn_) {
            // Set directly and not through Set, which would run the group's rule again for each
            // toggle.
            t->isOn_ = false;
            t->ShowGraphic();
            if (notify) t->onValueChanged.Invoke(false);
        }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = allowSwitchOff;
    // Lifted for the loop, since otherwise the last toggle on would refuse to go off, and put back
    // afterwards.
    allowSwitchOff = true;
    auto list = toggles_;
    for (auto& r : list)
        if (Toggle* t = r.get()) {
            if (notify) t->SetIsOn(false);
            else t->SetIsOnWithoutNotify(false);
        }
    allowSwitchOff = old;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
    return out;
}

}  // namespace engine
