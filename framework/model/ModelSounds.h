// The models' way to the audio manager: the sounds they play (the coin sound of
// AddCoin ...) go through a player function that the audio manager installs.
// Without one the models stay silent.
#pragma once
#include <functional>
#include <string>

namespace game {

class ModelSounds {
public:
    // Plays a named sound without waiting and without random pitch.
    using Player = std::function<void(const std::string& name)>;
    static void SetPlayer(Player player);
    static void Play(const std::string& name);
};

}  // namespace game
