// Object pools: one pool of reusable, inactive clones per template address, without
// a size limit, on the persistent scene object "PoolManager" (the pool root, parent
// of every idle clone). Short-lived objects (tips, the tutorial popup, the HUD's
// "+N" labels, tank fish, gifts and pellets) are recycled through it.
//
// Calling pattern: TryGet(address, obj); when it answers false, load the template
// (AssetManager), InitPool(asset, address, 1) in the callback and TryGet again;
// hand the object back with Put when done; Clear(address) when the owner leaves.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"

namespace game {

class PoolManager;

// The template a pool clones: kept alive by the pool when it is a registered
// template; a scene object given as template is watched and may die.
struct PoolTemplate {
    std::shared_ptr<const engine::GameObject> shared;
    engine::Ref<const engine::GameObject> object;
    const engine::GameObject* get() const { return object.get(); }
};

// One address's pool (used by PoolManager only).
class Pool {
public:
    Pool(PoolManager& owner, const engine::GameObject* obj, std::string path, int num);

    std::string prefabPath;
    std::vector<engine::Ref<engine::GameObject>> freeStack;  // last in, first out
    PoolTemplate poolObj;

    // Makes `num` inactive clones under the pool root (keeps a template already set).
    void InitPool(const engine::GameObject* obj, int num);
    // The clone returned last, else a new clone at the top of the scene; null when
    // the template is gone.
    engine::GameObject* Get();
    void Put(engine::GameObject* obj);
    bool IsIdle(const engine::GameObject* obj) const;
    bool HasTemplate() const { return poolObj.get() != nullptr; }
    // Destroys the idle clones and gives the template back to the catalogue.
    void clear();

private:
    engine::GameObject* MakeClone();
    PoolManager& owner_;
};

class PoolManager : public engine::ComponentT<PoolManager> {
public:
    PoolManager() = default;
    PoolManager(const PoolManager& o) : engine::ComponentT<PoolManager>(o) {}  // a copy starts without pools

    // The single component; a new persistent object "PoolManager" when there is none
    // (or the former one was destroyed). Null while no engine runs.
    static PoolManager* Instance();

    // Makes the pool of `path` with `num` clones, unless it exists (then `num` is ignored).
    void InitPool(const engine::GameObject* obj, const std::string& path, int num);
    void InitPool(const engine::Asset& asset, const std::string& path, int num);
    // Loads the template of `path` first, then as above.
    void InitPool(const std::string& path, int num);

    // True with a clone when a usable pool of the address exists. A pool whose
    // template is gone is dropped (logging "使用对象池请先InitPool"): false.
    bool TryGet(const std::string& prefabPath, engine::GameObject*& obj);
    // Takes a clone back: inactive under the pool root. An object from no pool is
    // destroyed, as is one whose pool was cleared; one already idle is left alone.
    void Put(engine::GameObject* obj);
    // Destroys the idle clones of the address, releases its template, forgets the pool.
    void Clear(const std::string& path);
    void Release(const std::string& path) { Clear(path); }
    void ClearAll();

    bool HasPool(const std::string& path) const { return poolDic.count(path) != 0; }
    engine::Transform* root() const { return transform(); }

    std::map<std::string, std::unique_ptr<Pool>> poolDic;
    std::map<engine::InstanceId, std::string> pathDic;

private:
    static engine::Ref<PoolManager>& instance();
};

}  // namespace game
