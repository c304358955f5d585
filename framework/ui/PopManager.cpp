/*
 * Opens and closes pages, tips and the guide popup, and keeps the dimmer behind them in step. A
 * page is instantiated from its loaded template and held in popDic by address, with popList giving
 * the opening order. Tips and the guide come from PoolManager; on a miss the template is loaded, a
 * pool is made and the clone is taken from it. Tips of one address form a queue in tipsDic of
 * which the front one is shown. Loads finish later, so the finish methods check again what the
 * opening methods checked.
 */
#include "framework/ui/PopManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/ui/AssetManager.h"
#include "framework/ui/BaseScriptPopup.h"
#include "framework/ui/PoolManager.h"
#include "framework/ui/PrefabPaths.h"

namespace game {

using engine::Debug;
using engine::GameObject;

namespace {
// A layer whose object is already marked for destruction still resolves, so it has to count as
// gone too.
bool Gone(const engine::Ref<engine::Transform>& t) { return !t || t->gameObject()->destroyPending(); }
}  // namespace

PopManager* PopManager::Instance() {
    static PopManager* instance = new PopManager();
    return instance;
}

void PopManager::ResetForTests() {
    *Instance() = PopManager();
    isInMainStroyDialog = false;
}

// ---- layers ----

engine::Transform* PopManager::Layer(engine::Ref<engine::Transform>& cache, const char* tag) {
    // The tag search runs only when the cached layer is gone, for example after a scene change; a
    // layer that is not found is searched for again on the next call.
    if (!Gone(cache)) return cache.get();
    cache.reset();
    if (GameObject* g = GameObject::FindWithTag(tag)) cache.reset(g->transform());
    return cache.get();
}

engine::Transform* PopManager::pageLayer() { return Layer(_pageLayer, "pageLayer"); }
engine::Transform* PopManager::guideLayer() { return Layer(_guideLayer, "GuideLayer"); }

engine::Transform* PopManager::lowTipLayer() {
    // Read before Layer refreshes the cache, because afterwards a replaced layer can no longer be
    // told from an old one and _blackImage would keep pointing at the former dimmer.
    bool fresh = Gone(_lowTipLayer);
    engine::Transform* layer = Layer(_lowTipLayer, "lowTipLayer");
    if (fresh) _blackImage.reset(layer ? layer->gameObject()->GetComponent<engine::Image>() : nullptr);
    return layer;
}

engine::Image* PopManager::blackImage() {
    // Called for its side effect: it renews _blackImage when the layer has changed.
    lowTipLayer();
    return _blackImage.get();
}

// ---- dimmer ----

bool PopManager::DimmerNeeded() const {
    // An open page or a waiting unlock card needs the dimmer; other tips do not turn it on.
    if (!popDic.empty()) return true;
    auto it = tipsDic.find(Main::prefabPaths()->UnlockFishTips);
    return it != tipsDic.end() && !it->second.empty();
}

void PopManager::DimmerOnWhenNeeded() {
    engine::Image* dimmer = blackImage();
    if (dimmer && DimmerNeeded() && !dimmer->enabled()) dimmer->SetEnabled(true);
}

void PopManager::DimmerOffWhenUnneeded() {
    engine::Image* dimmer = blackImage();
    if (dimmer && !DimmerNeeded() && dimmer->enabled()) dimmer->SetEnabled(false);
}

// ---- pages ----

void PopManager::ForgetDestroyedPages() {
    // A page destroyed without ClosePopup leaves a null reference behind. Left in place, its
    // address would count as open and OpenPopup would refuse it.
    for (auto it = popDic.begin(); it != popDic.end();) {
        if (it->second) {
            ++it;
            continue;
        }
        std::erase(popList, it->first);
        it = popDic.erase(it);
    }
}

void PopManager::OpenPopup(const std::string& path, std::optional<ObjArray> data) {
    ForgetDestroyedPages();
    if (popDic.count(path)) {
        Debug::LogWarning("已经有相同的弹窗是打开状态了，请不要重复打开！！！！");
        return;
    }
    AssetManager::Instance()->LoadAssetAsync<GameObject>(
        path, [this](const engine::Asset& a, const std::string& p, ObjArray* d) { LoadPopupFinish(a, p, d); },
        std::move(data));
}

void PopManager::LoadPopupFinish(const engine::Asset& asset, const std::string& path, ObjArray* data) {
    ForgetDestroyedPages();
    // popDic is filled only at the end of this method, so two requests made while the template
    // loads both pass the check in OpenPopup; the one that finishes second stops here.
    if (popDic.count(path)) {
        Debug::Log("该页面已经打开过一次了");
        return;
    }
    auto tpl = asset.As<GameObject>();
    if (!tpl) {
        Debug::LogError("路径为：" + path + " 的弹窗加载失败！！！");
    } else if (engine::Transform* layer = pageLayer(); !layer) {
        Debug::LogError("该场景没有pageLayer或者没有给pageLayer添加标签");
    } else {
        GameObject* page = GameObject::Instantiate(*tpl, layer, false);
        page->SetName(path);
        page->SetActive(true);
        page->transform()->SetLocalPosition({0, 0, 0});
        if (auto* popup = page->GetComponent<BaseScriptPopup>()) {
            popup->Init(data);
        } else {
            Debug::LogError("弹窗没有继承BaseScriptPopup");
        }
        // The page is registered after Init has run, so a popup that calls ClosePopup from inside
        // its own Init finds no entry to close.
        popDic[path] = page;
        popList.push_back(path);
    }
    DimmerOnWhenNeeded();
}

void PopManager::ClosePopup(const std::string& path) {
    if (auto it = popDic.find(path); it != popDic.end()) {
        GameObject::Destroy(it->second.get());
        popDic.erase(it);
        if (auto at = std::find(popList.begin(), popList.end(), path); at != popList.end()) popList.erase(at);
    }
    // Must follow the erase, since DimmerNeeded judges by what is left in popDic: closing one of
    // two pages keeps the dimmer on.
    DimmerOffWhenUnneeded();
}

bool PopManager::IsHaveOpenPopup() {
    ForgetDestroyedPages();
    auto it = tipsDic.find(Main::prefabPaths()->UnlockFishTips);
    bool cardQueued = it != tipsDic.end() && !it->second.empty();
    return !popDic.empty() || cardQueued || isInGuide || isInMainStroyDialog;
}

bool PopManager::IsTipOpen(const std::string& path) {
    auto it = tipsDic.find(path);
    return it != tipsDic.end() && !it->second.empty();
}

bool PopManager::IsTopPopop(const std::string& path) {
    ForgetDestroyedPages();
    // popList is in opening order, so the last entry is the page opened most recently.
    return !popList.empty() && popList.back() == path;
}

// ---- tips ----

bool PopManager::TipsSwitchedOff(const std::string& path) const {
    const PrefabPaths& paths = *Main::prefabPaths();
    // The setting silences just these two fish tips; tips of other addresses open regardless.
    if (path != paths.FishTips && path != paths.UnlockFishTips) return false;
    const auto& other = Main::model()->settingModel.otherSetting;
    return other && other->closeTips;
}

void PopManager::OpenTip(const std::string& path, std::optional<ObjArray> data) {
    if (TipsSwitchedOff(path)) return;
    tipsDic[path];  // the address's queue, empty until its first tip is ready
    GameObject* tip = nullptr;
    if (!PoolManager::Instance()->TryGet(path, tip)) {
        AssetManager::Instance()->LoadAssetAsync<GameObject>(
            path, [this](const engine::Asset& a, const std::string& p, ObjArray* d) { LoadTipFinish(a, p, d); },
            std::move(data));
        return;
    }
    ObjArray* d = data ? &*data : nullptr;
    ShowTip(tip, path, d);
    DimmerOnWhenNeeded();
}

void PopManager::ShowTip(GameObject* tip, const std::string& path, ObjArray* data) {
    auto it = tipsDic.find(path);
    if (it == tipsDic.end()) {
        // CloseAll emptied the queues while this tip was loading.
        PoolManager::Instance()->Put(tip);
        return;
    }
    auto& queue = it->second;
    queue.emplace_back(tip);
    // One tip per address is visible at a time: the first makes the queue size 1 and is shown, a
    // second makes it 2 and stays inactive until CloseTip brings it to the front.
    tip->SetActive(queue.size() < 2);
    tip->transform()->SetParent(lowTipLayer(), false);
    // The search includes inactive objects, because a tip waiting behind another must receive its
    // data now; nothing calls Init again when CloseTip activates it.
    if (auto* popup = tip->GetComponentInChildren<BaseScriptPopup>(true)) popup->Init(data);
}

void PopManager::LoadTipFinish(const engine::Asset& asset, const std::string& path, ObjArray* data) {
    if (!asset.As<GameObject>()) {
        Debug::LogError("路径为：" + path + " 的tip弹窗加载失败！！！");
    } else {
        if (lowTipLayer()) {
            PoolManager* pool = PoolManager::Instance();
            // Does nothing when an earlier load of the same address already made the pool; TryGet
            // then draws from that one.
            pool->InitPool(asset, path, 1);
            GameObject* tip = nullptr;
            if (pool->TryGet(path, tip)) ShowTip(tip, path, data);
        } else {
            Debug::LogError("该场景没有tipLayer或者没有给tipLayer添加标签");
        }
        AssetManager::Instance()->Release(asset);  // the pool keeps using it as its template
    }
    DimmerOnWhenNeeded();
}

void PopManager::CloseTip(const std::string& path, GameObject* popup) {
    PoolManager::Instance()->Put(popup);
    if (auto it = tipsDic.find(path); it != tipsDic.end()) {
        auto& queue = it->second;
        // The tip is found by identity, not position, since a waiting tip may be closed before the
        // front one.
        auto at = std::find_if(queue.begin(), queue.end(), [popup](auto& r) { return r.raw() == popup; });
        if (at != queue.end()) queue.erase(at);
        // With A and B queued, closing A brings B to the front and shows it; closing B instead
        // leaves A in front, where it is active already.
        if (!queue.empty() && queue.front()) queue.front()->SetActive(true);
    }
    DimmerOffWhenUnneeded();
}

void PopManager::CloseAllDialog() {
    const PrefabPaths& paths = *Main::prefabPaths();
    for (const std::string* path : {&paths.DialogBox, &paths.DialogBoxChoice}) {
        auto it = tipsDic.find(*path);
        if (it == tipsDic.end()) continue;
        for (auto& tip : it->second) PoolManager::Instance()->Put(tip.get());
        // The queue is emptied but its key stays, so a dialog still loading is shown when it
        // arrives, whereas CloseAll removes the key and such a tip goes back to the pool.
        it->second.clear();
    }
}

// ---- guide popup ----

void PopManager::OpenGuidePopup(const std::string& path, std::optional<ObjArray> data) {
    GameObject* guide = nullptr;
    if (PoolManager::Instance()->TryGet(path, guide)) {
        ShowGuide(guide, data ? &*data : nullptr);
    } else {
        AssetManager::Instance()->LoadAssetAsync<GameObject>(
            path, [this](const engine::Asset& a, const std::string& p, ObjArray* d) { LoadGuidePopupFinish(a, p, d); },
            std::move(data), [this](const std::string& p, const std::string&) {
                // Left set, every input would be ignored for the rest of the run.
                Debug::LogError("路径为：" + p + " 的tip弹窗加载失败！！！");
                isInGuide = false;
            });
    }
    // Set from the request on, so IsHaveOpenPopup answers true while the guide's template is still
    // loading.
    isInGuide = true;
}

void PopManager::ShowGuide(GameObject* guide, ObjArray* data) {
    // The pool hands out a reused clone inactive, so it is switched on here; the data follows at
    // the end through Init.
    guide->SetActive(true);
    guide->transform()->SetParent(guideLayer(), false);
    guide->transform()->SetLocalPosition({0, 0, 0});
    if (auto* popup = guide->GetComponent<BaseScriptPopup>()) popup->Init(data);
}

void PopManager::LoadGuidePopupFinish(const engine::Asset& asset, const std::string& path, ObjArray* data) {
    if (!asset.As<GameObject>()) {
        Debug::LogError("路径为：" + path + " 的tip弹窗加载失败！！！");
        isInGuide = false;
        return;
    }
    if (guideLayer()) {
        PoolManager* pool = PoolManager::Instance();
        // The pool starts with one clone, which the TryGet below takes at once; later guides of
        // this address reuse it after CloseGuidePopup.
        pool->InitPool(asset, path, 1);
        GameObject* guide = nullptr;
        if (pool->TryGet(path, guide)) ShowGuide(guide, data);
    } else {
        Debug::LogError("该场景没有GuideLayer或者没有给GuideLayer添加标签");
        isInGuide = false;  // nothing is shown that could clear it
    }
    AssetManager::Instance()->Release(asset);
}

void PopManager::CloseGuidePopup(const std::string&, GameObject* popup) {
    // The address is not needed, because the pool is found by the popup's instance id.
    PoolManager::Instance()->Put(popup);
    isInGuide = false;
}

// ---- everything ----

void PopManager::CloseAll() {
    // Pages are destroyed for good, while the tips below go back to their pools for reuse.
    for (auto& [path, page] : popDic) GameObject::Destroy(page.get());
    popDic.clear();
    popList.clear();
    for (auto& [path, queue] : tipsDic) {
        while (!queue.empty()) {
            PoolManager::Instance()->Put(queue.back().get());
            queue.pop_back();
        }
    }
    // Removing the keys, not just the tips, is what ShowTip tests to turn away a tip that finishes
    // loading after this call.
    tipsDic.clear();
}

}  // namespace game
