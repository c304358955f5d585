// Switches another scene object off whenever its own object is switched on.
#pragma once
#include "engine/core/Object.h"

namespace game {

class DisableObjectWhenAcitve : public engine::ComponentT<DisableObjectWhenAcitve> {
public:
    engine::Ref<engine::GameObject> objectDisabled;

    void OnEnable() override {
        if (objectDisabled) objectDisabled->SetActive(false);
    }
    void OnCloned(engine::CloneContext& ctx) override { ctx.Remap(objectDisabled); }
    bool WantsUpdate() const override { return false; }
};

}  // namespace game
