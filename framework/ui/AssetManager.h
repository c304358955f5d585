// Asynchronous loading through the engine's asset catalogue: one asset by address,
// or every asset of a set of labels and addresses, handed to a completion callback
// on the main thread in a later frame. It keeps no cache of its own.
//
// A failed load is logged and never reaches the success callback; callers that must
// not wait for ever (the title screen) also pass a failure callback.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "framework/core/Object.h"

namespace game {

class AssetManager {
public:
    // (asset, the address that was loaded, the caller's data passed through; null when absent).
    using Callback = std::function<void(const engine::Asset& asset, const std::string& path, ObjArray* data)>;
    using ListCallback = std::function<void(const std::vector<engine::Asset>& assets)>;
    // (the key or address, why it failed).
    using FailCallback = std::function<void(const std::string& path, const std::string& error)>;

    static AssetManager* Instance();

    // One asset of kind T (engine::GameObject for templates, engine::Sprite,
    // engine::TextAsset, engine::AudioClip ...). On failure logs
    // "路径为:" + path + " 的资源加载失败" and calls only `onFailed`.
    template <class T>
    void LoadAssetAsync(const std::string& path, Callback callback, std::optional<ObjArray> data = std::nullopt,
                        FailCallback onFailed = {}) {
        LoadAssetAsync(path, engine::AssetKindOf<T>::value, std::move(callback), std::move(data), std::move(onFailed));
    }
    void LoadAssetAsync(const std::string& path, engine::AssetKind kind, Callback callback,
                        std::optional<ObjArray> data = std::nullopt, FailCallback onFailed = {});

    // Every asset of kind T matched by any key (union, each once). A failed load, or
    // one that gives nothing, calls only `onFailed` (with the first key).
    template <class T>
    void LoadAssetsAsync(const std::vector<std::string>& keys, ListCallback callback, FailCallback onFailed = {}) {
        LoadAssetsAsync(keys, engine::AssetKindOf<T>::value, std::move(callback), std::move(onFailed));
    }
    void LoadAssetsAsync(const std::vector<std::string>& keys, engine::AssetKind kind, ListCallback callback,
                         FailCallback onFailed = {});

    // Gives the asset back to the catalogue (one use less).
    void Release(const engine::Asset& asset);
    void Release(const std::string& address);
};

}  // namespace game
