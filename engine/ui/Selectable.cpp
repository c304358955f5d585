/*
 * Turns pointer events and interactability into one shown state and gives the widget the look for
 * it. The pointer handlers set pointerInside_ and pointerDown_, then call EvaluateAndTransition,
 * which gets the state from currentState and hands it to DoStateTransition. Colour fades are
 * passed on to the target graphic and sprites are swapped at once, while a scale change is set up
 * there and carried forward by Update. Update also polls IsInteractable and starts a transition
 * when the answer has changed.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Members are copied by hand: a new setting missing from this list would silently take its default
// in the copy.
Selectable::Selectable(const Selectable& o)
    : Component(o),
      IPointerEnterHandler(),
      IPointerExitHandler(),
      IPointerDownHandler(),
      IPointerUpHandler(),
      transition(o.transition),
      colors(o.colors),
      scales(o.scales),
      spriteState(o.spriteState),
      targetGraphic(o.targetGraphic),
      interactable_(o.interactable_) {}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
    if (!interactable_ || !gameObject()) return false;
    // The chain is looked up again only when the cache is invalid, but the groups in it are
    // consulted on every call that gets this far.
    if (!groups_.valid()) groups_.Set(CanvasGroup::ChainFor(*gameObject()));
    return CanvasGroup::InteractableIn(groups_.value);
}

// The order ranks the states: disabled hides a press and a press hides the highlight, so a widget
// held down stays pressed when the pointer slides off it.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // Recorded here so that the next Update does not take the present answer for a change and
    // start a second transition.
    lastInteractable_ = IsInteractable();
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    // Without this, a widget disabled in the middle of a press would come back pressed.
    pointerInside_ = pointerDown_ = false;
    DoStateTransition(State::Normal, true);
}

void Selectable::Update() {
    // Canvas groups can change interaction at any time.
    bool now = IsInteractable();
    if (now != lastInteractable_) {
        lastInteractable_ = now;
        EvaluateAndTransition(false);
    }
    if (transition == Transition::Scale && haveRestScale_) {
        float d = scales.duration;
        // From 1 to 1.05 over 0.1 s, for example, t is 0.5 after 0.05 s and f is 1.025. A duration
        // of 0 goes straight to the end.
        float t = d > 0 ? std::clamp(static_cast<float>((Time::unscaledTime() - scaleStart_) / d), 0.f, 1.f) : 1.f;
        float f = scaleFrom_ + (scaleTo_ - scaleFrom_) * t;
        Graphic* g = targetGraphic.get();
        Transform* tr = g ? g->transform() : transform();
        Vector3 s{restScale_.x * f, restScale_.y * f, restScale_.z};
        // Written only when different, but compared on each Update, so a scale set from elsewhere
        // is overwritten once the rest scale is known.
        if (!(tr->localScale() == s)) tr->SetLocalScale(s);
    }
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransition(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransition(false);
}
void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) EventSystem::SetSelectedGameObject(gameObject());
    // The press is noted even when not interactable; currentState reports Disabled until that
    // changes.
    pointerDown_ = true;
    EvaluateAndTransition(false);
}
void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (!isActiveAndEnabled() && !instant) return;
    DoStateTransition(currentState(), instant);
}

void Selectable::DoStateTransition(State state, bool instant) {
    shown_ = state;
    Graphic* g = targetGraphic.get();
    switch (transition) {
        case Transition::None: break;
        case Transition::ColorTint: {
            if (!g) break;
            Color c = state == State::Highlighted ? colors.highlightedColor
                      : state == State::Pressed   ? colors.pressedColor
                      : state == State::Selected  ? colors.selectedColor
                      : state == State::Disabled  ? colors.disabledColor
                                                  : colors.normalColor;
            c = {c.r * colors.colorMultiplier, c.g * colors.colorMultiplier, c.b * colors.colorMultiplier,
                 c.a * colors.colorMultiplier};
            g->CrossFadeColor(c, instant ? 0.f : colors.fadeDuration, true, true);
            break;
        }
        case Transition::SpriteSwap: {
            auto* img = dynamic_cast<Image*>(g);
            if (!img) break;
            // Taken before the first swap and kept from then on, so a sprite assigned to the image
            // later gives way to this one at the next transition.
            if (!haveNormalSprite_) {
                normalSprite_ = img->sprite;
                haveNormalSprite_ = true;
            }
            SpriteHandle s = state == State::Highlighted ? spriteState.highlightedSprite
                             : state == State::Pressed   ? spriteState.pressedSprite
                             : state == State::Disabled  ? spriteState.disabledSprite
                                                         : nullptr;
            img->sprite = s ? s : normalSprite_;
            break;
        }
        case Transition::Scale: {
            Transform* tr = g ? g->transform() : transform();
            // The factors multiply this first reading and not the current scale, so repeated
            // transitions do not compound.
            if (!haveRestScale_) {
                restScale_ = tr->localScale();
                haveRestScale_ = true;
            }
            float target = state == State::Highlighted ? scales.highlightedScale
                           : state == State::Pressed   ? scales.pressedScale
                           : state == State::Disabled  ? scales.disabledScale
                                                       : scales.normalScale;
            // Starting from the factor now on screen lets an interrupted tween turn round without
            // a jump: rest x 2 and current x 2.1 give 1.05. A rest x of 0 cannot be divided by and
            // counts as 1.
            float cur = restScale_.x != 0 ? tr->localScale().x / restScale_.x : 1.f;
            scaleFrom_ = instant ? target : cur;
            scaleTo_ = target;
            scaleStart_ = Time::unscaledTime();
            if (instant) tr->SetLocalScale({restScale_.x * target, restScale_.y * target, restScale_.z});
            break;
        }
    }
}

}  // namespace engine
