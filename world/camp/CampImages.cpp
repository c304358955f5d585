/*
 * Loads a sprite asynchronously and puts it on an image or a sprite renderer; both Set overloads
 * share Load and differ only in the apply step.
 */
#include "world/camp/CampImages.h"

#include "engine/assets/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/AssetManager.h"

namespace game::CampImages {

namespace {

template <class Target, class Apply>
void Load(Target* target, const std::string& url, Apply apply) {
    if (!target) return;
    // The target may be destroyed before the sprite arrives, so the callback holds a Ref and tests
    // it rather than keeping the raw pointer.
    engine::Ref<Target> ref(target);
    AssetManager::Instance()->LoadAssetAsync<engine::Sprite>(
        url, [ref, apply](const engine::Asset& asset, const std::string&, ObjArray*) {
            auto sprite = asset.As<engine::Sprite>();
            if (sprite && ref) apply(*ref, sprite);
        });
}

}  // namespace

void Set(engine::Image* image, const std::string& url, bool isNativeSize) {
    Load(image, url, [isNativeSize](engine::Image& img, const engine::SpriteHandle& sprite) {
        img.sprite = sprite;
        // The native size comes from the sprite, so the sprite must be set first.
        if (isNativeSize) img.SetNativeSize();
    });
}

void Set(engine::SpriteRenderer* sp, const std::string& url) {
    Load(sp, url, [](engine::SpriteRenderer& r, const engine::SpriteHandle& sprite) { r.sprite = sprite; });
}

}  // namespace game::CampImages
