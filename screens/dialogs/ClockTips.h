// The HUD's condition tips. ClockTips, on the clock button, is a long-press tip whose
// name line is "period, weather" of the current hour and spot, rebuilt each time the
// pointer enters; once the forecast prop 6010 is held its "weatherForecast" section
// shows every unlocked spot's weather for now and the next three game days.
// FishForecastTips, a text in the HUD's "FishForecast" panel (shown once prop 6021
// is used), lists the fish that can bite now with the bait in use, in rarity
// colours, "???" for those not caught yet; it is rebuilt each time it is shown.
#pragma once
#include "engine/ui/UI.h"
#include "screens/dialogs/ItemTipsBtn.h"

namespace game {

class ClockTips : public engine::ComponentT<ClockTips, ItemTipsBtn> {
public:
    static constexpr int kForecastProp = 6010;

    void OnPointerEnter(engine::PointerEventData& e) override;

    // Puts a ClockTips with its tip panel (name line and forecast section, hidden)
    // on the clock button; the panel goes under `tipParent`.
    static ClockTips* Attach(engine::Button& clock, engine::Transform* tipParent);
};

class FishForecastTips : public engine::ComponentT<FishForecastTips> {
public:
    engine::Ref<engine::Text> text;  // the text on this object

    void Awake() override;
    void OnEnable() override;
    void OnCloned(engine::CloneContext& ctx) override { ctx.Remap(text); }
    bool WantsUpdate() const override { return false; }

    // Puts the forecast text into the HUD's forecast panel.
    static FishForecastTips* Attach(engine::GameObject& panel);
};

}  // namespace game
