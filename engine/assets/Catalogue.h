// The addressable asset catalogue: every file under the assets folder by its
// address ("Assets/" + path below the folder, e.g. "Assets/Images/Fishs/fish_1.png"),
// labels from assets/labels.json, object templates registered in engine::Templates
// and scenes registered in engine::SceneManager ("Assets/Scenes/" + name + ".scene").
//
// Loads are asynchronous: the answer (success or failure, never silence) comes on
// the main thread in a later frame, never inside the call. Each successful load
// counts one use of the asset; Release gives it back, and at no use the catalogue
// drops its copy (holders of the data keep theirs; templates stay built for good,
// so a pool can go on cloning one after its loader released it).
// docs/asset-catalogue.md has the file-to-address and label rules.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

struct LoadResult {
    bool ok = false;
    std::string address;
    std::string error;  // why it failed
    Asset asset;
};

struct MultiLoadResult {
    bool ok = false;
    std::string error;
    std::vector<Asset> assets;  // each matched asset once, in key order
};

enum class SceneLoadStatus { Succeeded, Failed };

class Catalogue {
public:
    using Callback = std::function<void(const LoadResult&)>;
    using MultiCallback = std::function<void(const MultiLoadResult&)>;

    // The assets folder (default: "assets" beside the executable, else in the working
    // directory). Setting it forgets everything loaded.
    static void SetRoot(const std::string& dir);
    static const std::string& root();
    // SVG pictures are rasterised at this scale × their own size (default 1).
    static void SetSvgScale(float scale);

    static bool Exists(const std::string& address);
    static AssetKind KindOf(const std::string& address);
    // Addresses of a label (sorted), or of a key that is an address itself.
    static std::vector<std::string> AddressesOf(const std::string& key);
    // Gives a code-registered asset (a template) a label.
    static void AddLabel(const std::string& label, const std::string& address);

    // One asset by address; `expected` other than Unknown refuses other kinds.
    static void LoadAsync(const std::string& address, Callback done, AssetKind expected = AssetKind::Unknown);
    template <class T>
    static void LoadAsync(const std::string& address, std::function<void(std::shared_ptr<const T>, const LoadResult&)> done) {
        LoadAsync(address, [done](const LoadResult& r) { done(r.asset.As<T>(), r); }, AssetKindOf<T>::value);
    }
    // Every asset matched by any key (addresses or labels), each once; with `only`,
    // just the assets of that kind. Fails as a whole (keeping nothing) when a key
    // matches nothing or an asset cannot be loaded.
    static void LoadAllAsync(const std::vector<std::string>& keys, MultiCallback done,
                             AssetKind only = AssetKind::Unknown);
    // The same at once, for tools and tests.
    static LoadResult LoadNow(const std::string& address, AssetKind expected = AssetKind::Unknown);

    static void Release(const std::string& address);
    static void Release(const Asset& asset) { Release(asset.address); }
    static int UseCount(const std::string& address);

    // Loads the scene at `address` in place of the active one; `done` gets the outcome.
    static void LoadSceneAsync(const std::string& address, std::function<void(SceneLoadStatus)> done);
    static std::string SceneAddress(const std::string& sceneName) { return "Assets/Scenes/" + sceneName + ".scene"; }
};

}  // namespace engine
