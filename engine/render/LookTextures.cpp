/*
 * Makes recoloured copies of pictures on the CPU and hands out raw pointers to them. For looks in
 * the live map, then in the retired one, and on a miss in both reads the pixels, runs Apply over
 * them and builds a new texture. The maps own the copies and are shared by all callers, so Clear
 * ends the life of the pointers handed out.
 */
#include "engine/render/LookTextures.h"

#include <map>
#include <tuple>

#include "engine/render/Textures.h"

namespace engine {
namespace {
using Key = std::tuple<const Texture*, uint64_t, int, int, PictureLook>;
constexpr size_t kKept = 256;
// When the copies in use pass kKept, they move to `retired` for one more round,
// so a copy handed out this frame stays alive while it is drawn.
std::map<Key, TexturePtr>& Live() {
    static std::map<Key, TexturePtr> live;
    return live;
}
std::map<Key, TexturePtr>& Retired() {
    static std::map<Key, TexturePtr> retired;
    return retired;
}
}  // namespace

void LookTextures::Apply(PictureLook look, uint8_t* p) {
    if (look == PictureLook::Silhouette) {
        p[0] = p[1] = p[2] = 255;
    } else if (look == PictureLook::Grey) {
        // The weights add up to 1000, so white stays 255, and pure red becomes 255 * 299 / 1000 =
        // 76.
        const int y = (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
        p[0] = p[1] = p[2] = static_cast<uint8_t>(y);
    }
}

const Texture* LookTextures::For(const Texture* picture, PictureLook look) {
    if (!picture || look == PictureLook::Plain || Textures::IsTarget(*picture) || !picture->HasPixels()) return picture;
    const Key key{picture, picture->id, picture->width, picture->height, look};
    auto& live = Live();
    if (auto it = live.find(key); it != live.end()) return it->second.get();
    // A retired copy that is asked for again goes back into live, so it survives the next round.
    if (auto it = Retired().find(key); it != Retired().end()) return (live[key] = it->second).get();
    std::vector<uint8_t> pixels = picture->Pixels();
    if (pixels.size() < static_cast<size_t>(picture->width) * picture->height * 4) return picture;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) Apply(look, &pixels[i]);
    // Assigning over the retired map frees the older round.
    if (live.size() >= kKept) Retired() = std::move(live), live.clear();
    TexturePtr copy = Textures::FromPixels(picture->width, picture->height, pixels.data());
    return (live[key] = std::move(copy)).get();
}

void LookTextures::Clear() {
    Live().clear();
    Retired().clear();
}

}  // namespace engine
