/*
 * Keeps reusable clones per template address and routes returned objects to the right pool. Each
 * clone a pool makes is entered in pathDic under its instance id, and Put follows that id to the
 * address and from there to the pool in poolDic. Idle clones wait in the pool's stack, inactive
 * under the manager's object; those in use are known only through pathDic. A pool makes new clones
 * only while its template is alive, so TryGet drops a pool that can no longer deliver.
 */
#include "framework/ui/PoolManager.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"

namespace game {

using engine::GameObject;

Pool::Pool(PoolManager& owner, const GameObject* obj, std::string path, int num)
    : prefabPath(std::move(path)), owner_(owner) {
    InitPool(obj, num);
}

void Pool::InitPool(const GameObject* obj, int num) {
    if (!HasTemplate() && obj) {
        // A registered template is shared with its registry, so it outlives the
        // loader's Release and a new registration.
        if (engine::Templates::Has(prefabPath)) {
            // Ownership is shared only when the registered template is the very object passed in;
            // otherwise the pool just watches obj and HasTemplate turns false once it dies.
            auto shared = engine::Templates::GetShared(prefabPath);
            if (shared.get() == obj) poolObj.shared = std::move(shared);
        }
        poolObj.object.reset(obj);
    }
    for (int i = 0; i < num; ++i) {
        GameObject* clone = MakeClone();
        if (!clone) return;
        clone->transform()->SetParent(owner_.root(), true);
        clone->SetActive(false);
        freeStack.emplace_back(clone);
    }
}

GameObject* Pool::MakeClone() {
    const GameObject* tpl = poolObj.get();
    if (!tpl) return nullptr;
    GameObject* clone = GameObject::Instantiate(*tpl);
    // Without this entry PoolManager::Put would take the clone for a foreign object and destroy
    // it.
    if (clone) owner_.pathDic[clone->GetInstanceID()] = prefabPath;
    return clone;
}

GameObject* Pool::Get() {
    if (!HasTemplate()) {
        engine::Debug::LogError("使用对象池请先InitPool");
        return nullptr;
    }
    while (!freeStack.empty()) {
        engine::Ref<GameObject> top = freeStack.back();
        freeStack.pop_back();
        // Idle clones can be destroyed from outside, so stale entries are skipped. A reused clone
        // is still inactive and a child of the pool root; the caller activates and reparents it,
        // as PopManager::ShowTip does.
        if (top && !top->destroyPending()) return top.get();
    }
    return MakeClone();
}

bool Pool::IsIdle(const GameObject* obj) const {
    for (auto& r : freeStack)
        if (r.raw() == obj && r.IsAlive()) return true;
    return false;
}

void Pool::Put(GameObject* obj) {
    freeStack.emplace_back(obj);
    obj->transform()->SetParent(owner_.root(), false);
    obj->SetActive(false);
}

// Clones in use are not touched and keep their pathDic entry. Put later destroys such a clone if
// its address has no pool, or adds it to a new pool of that address if one was made in the
// meantime.
void Pool::clear() {
    while (!freeStack.empty()) {
        engine::Ref<GameObject> top = freeStack.back();
        freeStack.pop_back();
        if (!top) continue;
        owner_.pathDic.erase(top->GetInstanceID());
        GameObject::Destroy(top.get());
    }
    // The template goes back to the catalogue once; a loader that already released
    // it (the popup layer does, right after making the pool) leaves nothing to give back.
    if (engine::Catalogue::UseCount(prefabPath) > 0) engine::Catalogue::Release(prefabPath);
    poolObj = {};
}

engine::Ref<PoolManager>& PoolManager::instance() {
    static auto* ref = new engine::Ref<PoolManager>();
    return *ref;
}

PoolManager* PoolManager::Instance() {
    auto& ref = instance();
    if (ref && !ref->gameObject()->destroyPending()) return ref.get();
    if (!engine::Engine::initialized()) return nullptr;
    GameObject* go = GameObject::Create("PoolManager");
    GameObject::DontDestroyOnLoad(go);
    ref.reset(go->AddComponent<PoolManager>());
    return ref.get();
}

void PoolManager::InitPool(const GameObject* obj, const std::string& path, int num) {
    if (HasPool(path)) return;
    poolDic[path] = std::make_unique<Pool>(*this, obj, path, num);
}

void PoolManager::InitPool(const engine::Asset& asset, const std::string& path, int num) {
    InitPool(asset.As<GameObject>().get(), path, num);
}

void PoolManager::InitPool(const std::string& path, int num) {
    if (HasPool(path)) return;
    // The load may finish after the manager is destroyed, so the callback holds a checked
    // reference instead of this.
    engine::Ref<PoolManager> self(this);
    engine::Catalogue::LoadAsync(
        path,
        [self, path, num](const engine::LoadResult& r) {
            if (!r.ok) {
                engine::Debug::LogError("加载路径为：" + path + " 的资源失败");
                return;
            }
            // Another request may have built the pool while this one was loading; the asset then
            // has no use here and its load is given back.
            if (!self || self->HasPool(path)) {
                engine::Catalogue::Release(r.asset);
                return;
            }
            self->InitPool(r.asset, path, num);
        },
        engine::AssetKind::Template);
}

bool PoolManager::TryGet(const std::string& prefabPath, GameObject*& obj) {
    obj = nullptr;
    auto it = poolDic.find(prefabPath);
    if (it == poolDic.end()) return false;
    obj = it->second->Get();
    if (obj) return true;
    // The template is gone: the pool cannot make anything any more. Dropping it
    // lets the caller's next load build a fresh one.
    Clear(prefabPath);
    return false;
}

void PoolManager::Put(GameObject* obj) {
    if (!obj) return;
    auto id = pathDic.find(obj->GetInstanceID());
    if (id == pathDic.end()) {
        GameObject::Destroy(obj);
        return;
    }
    auto pool = poolDic.find(id->second);
    if (pool == poolDic.end()) {
        pathDic.erase(id);
        GameObject::Destroy(obj);
        return;
    }
    // A clone handed back twice would otherwise be handed out twice.
    if (pool->second->IsIdle(obj)) return;
    pool->second->Put(obj);
}

void PoolManager::Clear(const std::string& path) {
    auto it = poolDic.find(path);
    if (it == poolDic.end()) return;
    it->second->clear();
    poolDic.erase(it);
}

void PoolManager::ClearAll() {
    for (auto& [path, pool] : poolDic) pool->clear();
    poolDic.clear();
    // This also forgets clones still in use, so handing one back later destroys it, even if its
    // address has a new pool by then.
    pathDic.clear();
}

}  // namespace game
