/*
 * Gives each request a serial number and remembers the newest one per image. When a load ends, in
 * success or failure, only the request whose number is still recorded removes the entry, so a slow
 * older load cannot replace a newer picture.
 */
#include "screens/widgets/ScreenImages.h"

#include <unordered_map>

#include "engine/assets/Sprite.h"
#include "framework/ui/AssetManager.h"

namespace game {
namespace {
// The latest request of each image that is still loading.
std::unordered_map<engine::InstanceId, uint64_t>& Latest() {
    static std::unordered_map<engine::InstanceId, uint64_t> latest;
    return latest;
}
uint64_t nextSerial = 0;

// True (and forgotten) when `serial` is the image's latest request.
bool TakeLatest(engine::InstanceId id, uint64_t serial) {
    auto it = Latest().find(id);
    if (it == Latest().end() || it->second != serial) return false;
    Latest().erase(it);
    return true;
}
}  // namespace

void ScreenImages::Set(engine::Image* image, const std::string& url, bool isNativeSize) {
    if (!image) return;
    const engine::InstanceId id = image->GetInstanceID();
    const uint64_t serial = ++nextSerial;
    // Recorded before the load starts, so that even a callback run at once finds its number.
    Latest()[id] = serial;
    engine::Ref<engine::Image> target(image);
    AssetManager::Instance()->LoadAssetAsync<engine::Sprite>(
        url,
        [target, id, serial, isNativeSize](const engine::Asset& asset, const std::string&, ObjArray*) {
            // TakeLatest comes first so the entry is removed even when the image is gone. If
            // requests 1 and 2 are pending and 2 arrives first, it erases the entry and 1 then
            // finds none and stops.
            if (!TakeLatest(id, serial) || !target) return;
            target->sprite = asset.As<engine::Sprite>();
            if (isNativeSize) target->SetNativeSize();
        },
        std::nullopt, [id, serial](const std::string&, const std::string&) { TakeLatest(id, serial); });
}

}  // namespace game
