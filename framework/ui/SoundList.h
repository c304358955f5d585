// Reads the sound list (a JSON text asset) into an audio manager's scene data:
//   {"musicGroupNum": 2,
//    "sounds": [{"name", "file", "group", "volume", "loop", "playOnAwake", "area"}],
//    "music":  [{"name", "file"}]}
// Clips are found through the catalogue by their "file" address and decoded side by
// side on worker threads; the outcome is that of loading each in list order.
#pragma once
#include <string>

namespace game {

class AudioManager;

class SoundList {
public:
    // False (logged) when the list cannot be read; a clip that cannot be loaded is
    // logged and left out.
    static bool Load(const std::string& address, AudioManager& mgr);
    static bool Parse(const std::string& text, AudioManager& mgr);
};

}  // namespace game
