// An on/off switch (its graphic shows when on), optionally in a group where at most
// one is on; value-changed listeners get the new state.
#pragma once
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public ComponentT<Toggle, Selectable>, public IPointerClickHandler {
public:
    Toggle() = default;
    // The copy takes over the state and the group reference but is not in the group's list until
    // OnEnable or SetGroup registers it.
    Toggle(const Toggle&) = default;
    ~Toggle() override;

    Ref<Graphic> graphic;          // the check mark
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(CloneContext& ctx) override {
        Selectable::OnCloned(ctx);
        ctx.Remap(graphic);
        ctx.Remap(group_);
    }

private:
    // The group writes isOn_ and calls ShowGraphic itself when it switches a member off.
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    // On by default, so the first toggle enabled in a group stays on until another one is enabled
    // or switched on.
    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public ComponentT<ToggleGroup> {
public:
    // When false, Set refuses to switch off the last active toggle that is on; it does not turn
    // one on by itself.
    bool allowSwitchOff = false;
    void NotifyToggleOn(Toggle* t, bool notify = true);
    void SetAllTogglesOff(bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    bool WantsUpdate() const override { return false; }

private:
    // Holds no toggle twice; an entry can turn null, so get() is checked before use.
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
