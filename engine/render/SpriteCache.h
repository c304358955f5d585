// Sprites by catalogue address for animated frames ("sprite" keys of clips): each
// address is loaded once and kept; a missing one is warned about once.
#pragma once
#include <string>

#include "engine/render/Textures.h"

namespace engine {

class SpriteCache {
public:
    // The sprite at an address, or null (warned once per address).
    static SpriteHandle Find(const std::string& address);
    static void Clear();
};

}  // namespace engine
