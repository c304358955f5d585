// The HUD's controls of the main scene ("UI/HUD"): counters, page buttons, the camp
// buttons, the clock and weather, the chum timer, the transitions and the "ani"
// child with the clips that hide, show and focus the interface.
#pragma once

#include "engine/core/Object.h"

namespace engine {
class Animation;
class Animator;
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace game::scene {

struct HudView {
    engine::GameObject* root = nullptr;  // "UI/HUD"
    engine::Button *btnCollection = nullptr, *btnFishBasket = nullptr, *btnToolbox = nullptr;
    engine::Button *btnCampsite = nullptr, *btnCloseCampsite = nullptr;
    engine::Button* btnFishTank = nullptr;
    engine::Button* btnClock = nullptr;
    engine::Button* btnHide = nullptr;
    engine::GameObject* showHideBtnArea = nullptr;
    engine::Button *btnSetting = nullptr, *btnDesktopPet = nullptr;
    engine::Button *btnUpgrade = nullptr, *btnChat = nullptr, *btnStore = nullptr, *btnAddBat = nullptr;
    engine::Text *storeText = nullptr, *showText = nullptr, *fishCountText = nullptr;
    engine::Text *moneyText = nullptr, *diamondText = nullptr;
    engine::Image* weatherImage = nullptr;
    engine::Text *baitText = nullptr, *catalogText = nullptr;
    engine::Animation* clockAnim = nullptr;   // on the clock; its child's animator has "ClockTime"
    engine::Animator* clockTime = nullptr;
    engine::GameObject* fishForecast = nullptr;
    engine::ParticleSystem* transitionCar = nullptr;  // its first child carries a clip player
    engine::Animation* transitionFast = nullptr;
    engine::Text* version = nullptr;
    engine::Transform* sprinkleBaitInfo = nullptr;
    engine::Transform* spinkleTimeRoot = nullptr;
    engine::Text *spinkleTime = nullptr, *remainSpinkle = nullptr;
    engine::Animation* ani = nullptr;  // "UI/HUD/ani": UIHide, UIShow, DialogFocus, DialogFocusEnd
};

// Builds the HUD under the canvas `ui` (active).
HudView BuildHud(engine::Transform* ui);

}  // namespace game::scene
