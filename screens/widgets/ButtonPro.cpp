/*
 * Adds sounds and explicit highlight changes to the engine's button. Each handler calls the
 * engine's own version first and then adds its part, so clicks still reach their listeners.
 * ButtonPro reacts to any pointer, ButtonProContinous highlights only while a touch is present.
 */
#include "screens/widgets/ButtonPro.h"

#include "engine/input/Input.h"
#include "engine/util/Random.h"
#include "framework/config/Consts.h"
#include "framework/core/Main.h"
#include "framework/ui/AudioManager.h"

namespace game {

void ButtonPro::PlaySound(const std::string& name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(name);
}

void ButtonPro::PlayEnterSound() {
    const Consts& c = *Main::consts();
    // Splits the range into near thirds: 0.2 plays the first sound, 0.5 the second and 0.9 the
    // third.
    const float r = engine::Random::Value();
    PlaySound(r < 0.33f ? c.ENTER_BUTTON1 : r < 0.67f ? c.ENTER_BUTTON2 : c.ENTER_BUTTON3);
}

void ButtonPro::OnPointerEnter(engine::PointerEventData& e) {
    engine::Button::OnPointerEnter(e);
    // While the button is held down its pressed look stays, and no enter sound plays.
    if (!IsInteractable() || isPointerDown()) return;
    DoStateTransition(State::Highlighted, true);
    if (enterButtonSound) PlayEnterSound();
}

void ButtonPro::OnPointerExit(engine::PointerEventData& e) {
    engine::Button::OnPointerExit(e);
    if (IsInteractable() && !isPointerDown()) DoStateTransition(State::Normal, true);
}

void ButtonPro::OnPointerClick(engine::PointerEventData& e) {
    engine::Button::OnPointerClick(e);
    PlaySound(Main::consts()->CLICK_BUTTON);
    // Played in addition to the common click sound, not instead of it.
    if (!clickSoundName.empty()) PlaySound(clickSoundName);
}

void ButtonPro::OnPointerUp(engine::PointerEventData& e) { engine::Button::OnPointerUp(e); }

void ButtonProContinous::OnPointerEnter(engine::PointerEventData& e) {
    engine::Button::OnPointerEnter(e);
    // With no finger on the screen, as when a mouse hovers, there is neither highlight nor sound.
    if (!IsInteractable() || engine::Input::touchCount() < 1) return;
    DoStateTransition(State::Highlighted, true);
    if (enterButtonSound) ButtonPro::PlayEnterSound();
}

void ButtonProContinous::OnPointerExit(engine::PointerEventData& e) {
    engine::Button::OnPointerExit(e);
    if (IsInteractable() && !isPointerDown()) DoStateTransition(State::Normal, true);
}

void ButtonProContinous::OnPointerClick(engine::PointerEventData& e) {
    engine::Button::OnPointerClick(e);
    // Returns to the highlight after a click; OnPointerExit later sets the normal state.
    if (IsInteractable()) DoStateTransition(State::Highlighted, false);
    if (!soundName.empty()) ButtonPro::PlaySound(soundName);
    ButtonPro::PlaySound(Main::consts()->CLICK_BUTTON);
}

}  // namespace game
