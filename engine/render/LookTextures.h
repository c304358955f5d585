// Pictures drawn with a material's look: the silhouette copy (white with the
// picture's alpha, so the tint gives its colour) and the grey copy of a picture,
// made on first use and kept while they are in use. Plain looks, render targets
// and pictures without pixels come back unchanged.
#pragma once
#include "engine/assets/Sprite.h"
#include "engine/render/Renderer.h"

namespace engine {

class LookTextures {
public:
    static const Texture* For(const Texture* picture, PictureLook look);
    // The pixel of a look, RGBA.
    static void Apply(PictureLook look, uint8_t* rgba);
    static void Clear();
};

}  // namespace engine
