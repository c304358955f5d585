// Buttons with sounds. Both play a random one of the three hover sounds when the
// pointer enters them (with enterButtonSound) and the click sound on every click.
// ButtonPro highlights at once on hover unless disabled or pressed and plays its
// sounds on every click it receives, interactable or not. ButtonProContinous is for
// fingers sliding over buttons: it highlights on hover only while a finger touches
// the screen.
#pragma once
#include <string>

#include "engine/ui/UI.h"

namespace game {

class ButtonPro : public engine::ComponentT<ButtonPro, engine::Button> {
public:
    std::string clickSoundName;  // a second sound after the click sound; empty for none
    bool enterButtonSound = true;

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // One of the three hover sounds, drawn uniformly.
    static void PlayEnterSound();
    static void PlaySound(const std::string& name);
};

class ButtonProContinous : public engine::ComponentT<ButtonProContinous, engine::Button> {
public:
    std::string soundName;  // played before the click sound; empty for none
    bool enterButtonSound = true;

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
};

}  // namespace game
