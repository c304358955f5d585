// Connects the fishing scene's ports to the game's services: the popup layer, the
// audio manager, asset loading, the autosave, the pointer looks, the canvas scaler
// and the conversions between the world camera, the screen and the UI.
#pragma once

namespace game::scene {

// Installs every port whose service is part of the game (once at boot; again is harmless).
void InstallFishingServices();

}  // namespace game::scene
