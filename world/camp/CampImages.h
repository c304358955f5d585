// Pictures by address on the camp's images and sprite renderers, once loaded (the
// framework's Utils::SetImage is declared without a body so far; every picture of the
// camp, the HUD, the NPCs and the mini-game goes through here, so forwarding to it
// later is a change of this file only).
#pragma once
#include <string>

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

namespace game::CampImages {

// Nothing happens when the address yields no sprite or the target is gone by then.
void Set(engine::Image* image, const std::string& url, bool isNativeSize);
void Set(engine::SpriteRenderer* sp, const std::string& url);

}  // namespace game::CampImages
