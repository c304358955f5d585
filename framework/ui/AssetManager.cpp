/*
 * Passes load requests on to engine::Catalogue and turns each result into a call of the caller's
 * success or failure callback. The manager holds no state; what a pending load needs travels
 * inside its lambda. Release hands an address back to the catalogue.
 */
#include "framework/ui/AssetManager.h"

#include <memory>

#include "engine/assets/Catalogue.h"
#include "engine/core/Debug.h"

namespace game {

AssetManager* AssetManager::Instance() {
    static AssetManager* instance = new AssetManager();
    return instance;
}

void AssetManager::LoadAssetAsync(const std::string& path, engine::AssetKind kind, Callback callback,
                                  std::optional<ObjArray> data, FailCallback onFailed) {
    // Shared, so that copies of the lambda refer to one array; the callback gets a plain pointer
    // that does not keep it alive.
    auto held = data ? std::make_shared<ObjArray>(std::move(*data)) : nullptr;
    engine::Catalogue::LoadAsync(
        path,
        [path, callback = std::move(callback), held, onFailed = std::move(onFailed)](const engine::LoadResult& r) {
            if (!r.ok) {
                engine::Debug::LogError("路径为:" + path + " 的资源加载失败");
                if (onFailed) onFailed(path, r.error);
                return;
            }
            if (!r.asset) return;
            if (callback) callback(r.asset, path, held.get());
        },
        kind);
}

void AssetManager::LoadAssetsAsync(const std::vector<std::string>& keys, engine::AssetKind kind, ListCallback callback,
                                   FailCallback onFailed) {
    // Copied now because the result comes in a later frame, when the caller's list may be gone. An
    // empty list reports an empty key.
    std::string first = keys.empty() ? std::string() : keys.front();
    engine::Catalogue::LoadAllAsync(
        keys,
        [first, callback = std::move(callback), onFailed = std::move(onFailed)](const engine::MultiLoadResult& r) {
            if (!r.ok || r.assets.empty()) {
                if (onFailed) onFailed(first, r.ok ? "nothing to load" : r.error);
                return;
            }
            if (callback) callback(r.assets);
        },
        kind);
}

void AssetManager::Release(const engine::Asset& asset) { Release(asset.address); }

void AssetManager::Release(const std::string& address) {
    if (!address.empty()) engine::Catalogue::Release(address);
}

}  // namespace game
