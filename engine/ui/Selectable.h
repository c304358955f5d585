// Base of the pressable widgets: interactable (with the canvas groups above), the
// pointer state (normal, highlighted, pressed, disabled) and its look: a colour
// tint of the target graphic, a sprite swap, or a scale of the target's transform.
#pragma once
#include "engine/render/Textures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;
};

struct ScaleBlock {
    float normalScale = 1.f, highlightedScale = 1.05f, pressedScale = 0.95f, disabledScale = 1.f;
    float duration = 0.1f;
};

struct SpriteState {
    SpriteHandle highlightedSprite, pressedSprite, disabledSprite;
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap, Scale };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    Selectable() = default;
    Selectable(const Selectable& o);  // settings only: pointer, shown state and scale tween start afresh

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    ScaleBlock scales;
    SpriteState spriteState;
    Ref<Graphic> targetGraphic;   // defaults to the graphic on the same object

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    State currentState() const;

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    void Awake() override;
    void OnCloned(CloneContext& ctx) override { ctx.Remap(targetGraphic); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool WantsUpdate() const override { return true; }

protected:
    // Shows a state; `instant` skips the fade.
    virtual void DoStateTransition(State state, bool instant);
    void EvaluateAndTransition(bool instant);

private:
    bool interactable_ = true;
    bool pointerInside_ = false, pointerDown_ = false;
    State shown_ = State::Normal;
    bool lastInteractable_ = true;
    mutable HierarchyCache<CanvasGroup::Chain> groups_;
    SpriteHandle normalSprite_;
    bool haveNormalSprite_ = false;
    Vector3 restScale_{1, 1, 1};
    bool haveRestScale_ = false;
    float scaleFrom_ = 1, scaleTo_ = 1;
    double scaleStart_ = 0;
};

}  // namespace engine
