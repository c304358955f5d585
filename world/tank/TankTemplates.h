// The tank's object templates: the popup ("Pages/Tank"), the swimmer ("Fish/Fish"),
// the food pellet ("Fish/Bait"), the coin gift ("Fish/FishGift") and one free
// decoration per ornament and treasure ("TankDec/TankDec_<id>").
#pragma once
#include <functional>

namespace engine {
class GameObject;
}

namespace game {

// Registers every tank template with engine::Templates under its address.
void RegisterTankTemplates();

// Fills the popup's decoration page panel (named "PageTankDecoration") when the
// popup template is built: the screens' decoration page puts its content there.
using TankDecorationPageBuilder = std::function<void(engine::GameObject& panel)>;
void SetTankDecorationPageBuilder(TankDecorationPageBuilder builder);

}  // namespace game
