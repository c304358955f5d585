// A coin gift dropped by a fed tank fish: it pays its coins once, when the pointer
// first touches it, plays its collection clip and goes back to its pool 0.85 s later.
#pragma once
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Animation;
class Image;
class Rigidbody2D;
class Text;
}  // namespace engine

namespace game {

class FishGift : public engine::ComponentT<FishGift>, public engine::IPointerEnterHandler {
public:
    int num = 1;             // the coins it pays
    bool recycling = false;  // collection has started
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Animation> ani;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> image;  // the touch target

    void SetNum(int _num);
    // Gives the gift, placed in its area, a push `impulse` in the area's own units. Its
    // fall and push follow the area's drawn scale, so it moves alike in the tank
    // however large the tank is shown.
    void Launch(engine::Vector2 impulse);
    // Pays the gift and starts its collection; nothing once started.
    void TryCollect();
    void SelfRecycle();

    void Awake() override;
    void OnEnable() override;
    void OnPointerEnter(engine::PointerEventData&) override { TryCollect(); }
    bool WantsUpdate() const override { return false; }
};

}  // namespace game
