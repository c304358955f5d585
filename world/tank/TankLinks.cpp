// The tank's service calls. Until the framework's asset loader, pools, popup
// layer and audio manager are part of the build, small stand-ins below keep their
// contract: loads answer in a later frame, a pool hands out inactive clones and
// takes them back under its root, a page is opened by address under the object
// tagged "pageLayer" and named after its address.
#include "world/tank/TankLinks.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/assets/Catalogue.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Debug.h"
#include "framework/model/ModelSounds.h"
#include "world/tank/TankPopupBase.h"

namespace game::TankLinks {

using engine::GameObject;
using engine::Ref;

std::string Address(const std::string& relativePath) { return "Assets/Prefabs/" + relativePath + ".prefab"; }

const Paths& paths() {
    static const Paths p;
    return p;
}

std::string DecorTemplateAddress(int decorId) { return Address("TankDec/TankDec_" + std::to_string(decorId)); }

// ---- loads ----

namespace {
void LogLoadFailure(const std::string& address) { engine::Debug::LogError("路径为:" + address + " 的资源加载失败"); }
}  // namespace

void LoadTemplate(const std::string& address, std::function<void(const GameObject*)> done) {
    engine::Catalogue::LoadAsync(
        address,
        [address, done](const engine::LoadResult& r) {
            auto tmpl = r.ok ? r.asset.As<GameObject>() : nullptr;
            if (!tmpl) LogLoadFailure(address);
            if (done) done(tmpl.get());
        },
        engine::AssetKind::Template);
}

void LoadSprite(const std::string& address, std::function<void(engine::SpriteHandle)> done) {
    engine::Catalogue::LoadAsync(
        address,
        [address, done](const engine::LoadResult& r) {
            auto sprite = r.ok ? r.asset.As<engine::Sprite>() : nullptr;
            if (!sprite) {
                LogLoadFailure(address);
                return;
            }
            if (done) done(sprite);
        },
        engine::AssetKind::Sprite);
}

void SetImage(engine::Image* image, const std::string& url, bool isNativeSize) {
    if (!image) return;
    Ref<engine::Image> target(image);
    LoadSprite(url, [target, isNativeSize](engine::SpriteHandle sprite) {
        engine::Image* img = target.get();
        if (!img) return;
        img->sprite = std::move(sprite);
        if (isNativeSize) img->SetNativeSize();
    });
}

// ---- pools ----

namespace {
struct Pool {
    Ref<const GameObject> tmpl;
    std::vector<Ref<GameObject>> freeStack;  // last in, first out
};
struct Pools {
    std::map<std::string, Pool> byAddress;
    std::map<engine::InstanceId, std::string> addressOf;  // every clone made, by instance id
    Ref<GameObject> root;
};
Pools& P() {
    static auto* p = new Pools();
    return *p;
}

engine::Transform* PoolRoot() {
    Pools& p = P();
    if (!p.root || p.root->destroyPending()) {
        GameObject* g = GameObject::Create("TankPools");
        GameObject::DontDestroyOnLoad(g);
        p.root.reset(g);
    }
    return p.root->transform();
}

GameObject* MakeClone(Pool& pool, const std::string& address) {
    const GameObject* tmpl = pool.tmpl.get();
    if (!tmpl) return nullptr;
    GameObject* clone = GameObject::Instantiate(*tmpl, PoolRoot(), false);
    clone->SetActive(false);
    P().addressOf[clone->GetInstanceID()] = address;
    return clone;
}
}  // namespace

void InitPool(const GameObject* tmpl, const std::string& address, int num) {
    if (HasPool(address) || !tmpl) return;
    Pool& pool = P().byAddress[address];
    pool.tmpl.reset(tmpl);
    for (int i = 0; i < num; ++i)
        if (GameObject* clone = MakeClone(pool, address)) pool.freeStack.emplace_back(clone);
}

bool TryGet(const std::string& address, GameObject*& obj) {
    obj = nullptr;
    auto it = P().byAddress.find(address);
    if (it == P().byAddress.end()) return false;
    Pool& pool = it->second;
    while (!pool.freeStack.empty() && !obj) {
        Ref<GameObject> top = pool.freeStack.back();
        pool.freeStack.pop_back();
        if (top && !top->destroyPending()) obj = top.get();
    }
    if (!obj) obj = MakeClone(pool, address);
    if (!obj) {
        engine::Debug::LogError("使用对象池请先InitPool");
        ClearPool(address);
    }
    return obj != nullptr;
}

void Put(GameObject* obj) {
    if (!obj) return;
    Pools& p = P();
    auto id = p.addressOf.find(obj->GetInstanceID());
    auto pool = id == p.addressOf.end() ? p.byAddress.end() : p.byAddress.find(id->second);
    if (pool == p.byAddress.end()) {
        if (id != p.addressOf.end()) p.addressOf.erase(id);
        GameObject::Destroy(obj);
        return;
    }
    auto& stack = pool->second.freeStack;
    if (std::any_of(stack.begin(), stack.end(), [obj](const Ref<GameObject>& r) { return r.get() == obj; })) return;
    stack.emplace_back(obj);
    obj->transform()->SetParent(PoolRoot(), false);
    obj->SetActive(false);
}

void ClearPool(const std::string& address) {
    Pools& p = P();
    auto it = p.byAddress.find(address);
    if (it == p.byAddress.end()) return;
    for (auto& clone : it->second.freeStack) {
        if (!clone) continue;
        p.addressOf.erase(clone->GetInstanceID());
        GameObject::Destroy(clone.get());
    }
    p.byAddress.erase(it);
}

bool HasPool(const std::string& address) { return P().byAddress.count(address) != 0; }

// ---- popup layer ----

namespace {
struct Pages {
    std::vector<std::pair<std::string, Ref<GameObject>>> open;  // opening order
    void Prune() {
        std::erase_if(open, [](const auto& e) { return !e.second || e.second->destroyPending(); });
    }
    bool IsOpen(const std::string& address) {
        Prune();
        return std::any_of(open.begin(), open.end(), [&](const auto& e) { return e.first == address; });
    }
};
Pages& Pg() {
    static auto* p = new Pages();
    return *p;
}

void Show(const std::string& address, std::optional<ObjArray> data, const char* layerTag) {
    LoadTemplate(address, [address, data, layerTag](const GameObject* tmpl) mutable {
        if (!tmpl || Pg().IsOpen(address)) return;
        GameObject* layer = GameObject::FindWithTag(layerTag);
        if (!layer) {
            engine::Debug::LogError(std::string("该场景没有") + layerTag + "或者没有给" + layerTag + "添加标签");
            return;
        }
        GameObject* page = GameObject::Instantiate(*tmpl, layer->transform(), false);
        page->SetName(address);
        page->SetActive(true);
        Pg().open.emplace_back(address, Ref<GameObject>(page));
        if (auto* popup = page->GetComponent<TankPopupBase>()) popup->Init(data ? &*data : nullptr);
    });
}
}  // namespace

void OpenPopup(const std::string& address, std::optional<ObjArray> data) {
    if (Pg().IsOpen(address)) {
        engine::Debug::LogWarning("已经有相同的弹窗是打开状态了，请不要重复打开！！！！");
        return;
    }
    Show(address, std::move(data), "pageLayer");
}

void OpenGuidePopup(const std::string& address, std::optional<ObjArray> data) {
    Show(address, std::move(data), "GuideLayer");
}

void ClosePopup(const std::string& address) {
    Pages& p = Pg();
    p.Prune();
    auto it = std::find_if(p.open.begin(), p.open.end(), [&](const auto& e) { return e.first == address; });
    if (it == p.open.end()) return;
    GameObject::Destroy(it->second.get());
    p.open.erase(it);
}

bool IsTopPopup(const std::string& address) {
    Pages& p = Pg();
    p.Prune();
    return !p.open.empty() && p.open.back().first == address;
}

// ---- sounds, clock, decoration page ----

void PlaySound(const std::string& name, bool) { ModelSounds::Play(name); }

namespace {
GameClockSource& ClockSource() {
    static auto* s = new GameClockSource();
    return *s;
}
}  // namespace

void SetGameClockSource(GameClockSource source) { ClockSource() = std::move(source); }

GameClockTime GameClock() { return ClockSource() ? ClockSource()() : GameClockTime{}; }

void RefreshDecorationPage(GameObject* page) {
    if (!page) return;
    for (auto& c : page->components())
        if (auto* ui = dynamic_cast<ITankDecorationPage*>(c.get())) {
            ui->SetUI();
            return;
        }
}

void ResetForTests() {
    P() = Pools();
    Pg() = Pages();
    ClockSource() = nullptr;
}

}  // namespace game::TankLinks
