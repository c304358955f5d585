/*
 * Looks sprites up in a process-wide map and goes to the catalogue only on the first request for
 * an address.
 */
#include "engine/render/SpriteCache.h"

#include <map>

#include "engine/assets/Catalogue.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {
std::map<std::string, SpriteHandle>& Cache() {
    static std::map<std::string, SpriteHandle> c;
    return c;
}
}  // namespace

SpriteHandle SpriteCache::Find(const std::string& address) {
    auto& c = Cache();
    auto it = c.find(address);
    if (it != c.end()) return it->second;
    LoadResult r = Catalogue::LoadNow(address, AssetKind::Sprite);
    SpriteHandle s = r.ok ? r.asset.As<Sprite>() : nullptr;
    if (!s) Debug::LogWarning("sprite not found: " + address + (r.error.empty() ? "" : " (" + r.error + ")"));
    // A failed load is stored as null too, so an animation asking each frame neither loads nor
    // warns again until Clear.
    c[address] = s;
    return s;
}

void SpriteCache::Clear() { Cache().clear(); }

}  // namespace engine
