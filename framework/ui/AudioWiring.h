// The audio manager's links to the rest of the game: the mixer levels the settings
// set, the sounds the models play, and the background mute of the settings.
#pragma once

namespace game {

class AudioManager;

class AudioWiring {
public:
    // Called when `mgr` becomes the kept manager.
    static void Install(AudioManager& mgr);
    // Focus change: with background mute on in the settings, "Master" goes silent on
    // losing focus and back to the player's overall volume on regaining it.
    static void OnFocus(bool focus);
};

}  // namespace game
