// The sprite handle the render side draws: a region of a texture with its pivot,
// pixels per world unit and nine-slice border. The asset catalogue's sprites map
// onto it through RegionOf(); everything that draws sprites takes a SpriteHandle.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct TextureRegion {
    TexturePtr texture;
    Rect rect;                     // pixels, origin at the texture's top-left
    Vector2 pivot{0.5f, 0.5f};     // fraction of the rect, from its bottom-left
    float pixelsPerUnit = 100.f;
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;  // nine-slice, pixels
    std::string name;

    Vector2 size() const { return {rect.width, rect.height}; }
    bool hasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
    // The whole texture as one sprite.
    static std::shared_ptr<const TextureRegion> Whole(TexturePtr texture, float pixelsPerUnit = 100.f,
                                                      Vector2 pivot = {0.5f, 0.5f});
};

using SpriteHandle = std::shared_ptr<const TextureRegion>;

inline const TextureRegion* RegionOf(const SpriteHandle& s) { return s.get(); }

}  // namespace engine
