/*
 * Keeps one active and one persistent scene, plus the builders that fill scenes by name, in a
 * single shared state. LoadScene during a frame, and LoadSceneAsync, only note a name for
 * ProcessPendingLoad to act on; outside a frame LoadScene goes straight to LoadNow. LoadNow
 * unloads the old scene, builds the new one while it is marked not loaded, wakes its roots, then
 * tells the listeners. Root objects change hands as unique_ptr.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace engine {

Scene::~Scene() { roots_.clear(); }

void Scene::AddRoot(std::unique_ptr<GameObject> obj, int index) {
    TouchHierarchy();
    obj->SetSceneRoot(this);
    // An index outside 0..size appends, so the default -1 means last.
    if (index < 0 || index > static_cast<int>(roots_.size())) roots_.push_back(std::move(obj));
    else roots_.insert(roots_.begin() + index, std::move(obj));
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* obj) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == obj) {
            // Moved out before erase, which would otherwise destroy the object along with its
            // slot.
            auto self = std::move(*it);
            roots_.erase(it);
            return self;
        }
    return nullptr;
}

int Scene::RootIndex(const GameObject* obj) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == obj) return static_cast<int>(i);
    return -1;
}

void Scene::MoveRoot(GameObject* obj, int index) {
    auto self = TakeRoot(obj);
    if (!self) return;
    // The index counts places after the removal: with roots A B C D, moving A to 2 leaves B C D
    // and then gives B C A D. Clamping sends a negative index to the front, where AddRoot would
    // append.
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    AddRoot(std::move(self), index);
}

void Scene::Unload() {
    // Destroy hooks for every root, then free everything.
    auto roots = std::move(roots_);
    // With roots_ empty, a destroy hook that looks up or takes roots finds none and cannot disturb
    // the loop; the local vector frees the objects on return.
    roots_.clear();
    for (auto& r : roots) {
        GameObject::DestroyImmediate(r.get());
    }
    loaded_ = false;
}

namespace {
struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::string pending;
    std::vector<std::function<void(bool)>> pendingCallbacks;
    std::function<void()> startupHook;
    bool startupDone = false;
    std::map<int, std::function<void(const std::string&)>> loadedListeners;
    int nextId = 1;
};
SceneState& S() {
    static SceneState* s = new SceneState();
    return *s;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }
bool SceneManager::IsRegistered(const std::string& name) { return S().builders.count(name) != 0; }
void SceneManager::Unregister(const std::string& name) { S().builders.erase(name); }

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return false;
    }
    if (!detail::W().inFrame) {
        LoadNow(name);
        return true;
    }
    // A later request made before this one is processed replaces it; only the last name is loaded.
    S().pending = name;
    return true;
}

void SceneManager::LoadSceneAsync(const std::string& name, std::function<void(bool)> done) {
    if (!IsRegistered(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        if (done) Engine::RunNextFrame([done] { done(false); });
        return;
    }
    S().pending = name;
    if (done) S().pendingCallbacks.push_back(std::move(done));
}

Scene* SceneManager::GetActiveScene() { return S().active.get(); }

Scene* SceneManager::PersistentScene() {
    auto& s = S();
    if (!s.persistent) {
        s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
        s.persistent->SetLoaded(true);
    }
    return s.persistent.get();
}

void SceneManager::SetStartupHook(std::function<void()> hook) { S().startupHook = std::move(hook); }

int SceneManager::AddSceneLoaded(std::function<void(const std::string&)> fn) {
    int id = S().nextId++;
    S().loadedListeners[id] = std::move(fn);
    return id;
}
void SceneManager::RemoveSceneLoaded(int id) { S().loadedListeners.erase(id); }

bool SceneManager::HasPendingLoad() { return !S().pending.empty(); }

void SceneManager::ProcessPendingLoad() {
    auto& s = S();
    if (s.pending.empty()) return;
    // Request and callbacks are taken out first, so a load asked for while LoadNow or a callback
    // runs is kept for the next call instead of being cleared.
    std::string name = std::move(s.pending);
    s.pending.clear();
    auto callbacks = std::move(s.pendingCallbacks);
    s.pendingCallbacks.clear();
    LoadNow(name);
    for (auto& cb : callbacks) detail::Guard("scene load callback", [&] { cb(true); });
}

void SceneManager::LoadNow(const std::string& name) {
    auto& s = S();
    auto it = s.builders.find(name);
    if (it == s.builders.end()) return;
    if (s.active) {
        s.active->Unload();
        s.active.reset();
    }
    PersistentScene();
    s.active = std::make_unique<Scene>(name);
    Scene* scene = s.active.get();
    // Build while not yet loaded (no hooks), then wake every root in order.
    detail::Guard("scene builder", [&] { it->second(*scene); });
    scene->SetLoaded(true);
    // A snapshot: a root's hooks may move it to the persistent scene (DontDestroyOnLoad).
    std::vector<Ref<GameObject>> roots;
    for (auto& r : scene->roots()) roots.emplace_back(r.get());
    for (auto& ref : roots) {
        // Null when a hook of an earlier root destroyed this one.
        GameObject* r = ref.get();
        if (r && r->activeInHierarchy()) r->HierarchyActivated();
    }
    // Copied so that a listener may add or remove listeners; such changes count from the next
    // load.
    auto listeners = s.loadedListeners;
    for (auto& entry : listeners) detail::Guard("sceneLoaded", [&] { entry.second(name); });
    if (!s.startupDone) {
        // Set before the hook runs, so a load made by the hook does not run it again.
        s.startupDone = true;
        if (s.startupHook) detail::Guard("startup hook", s.startupHook);
    }
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    auto& s = S();
    // A scene still being built is left out, so object searches do not see it half filled.
    if (s.active && s.active->isLoaded()) out.push_back(s.active.get());
    if (s.persistent) out.push_back(s.persistent.get());
    return out;
}

void SceneManager::Shutdown() {
    auto& s = S();
    // Both scenes are unloaded before either is freed, so hooks can still reach both Scene
    // objects. Builders and the listener id counter are kept.
    if (s.active) s.active->Unload();
    if (s.persistent) s.persistent->Unload();
    s.active.reset();
    s.persistent.reset();
    s.pending.clear();
    s.pendingCallbacks.clear();
    s.startupDone = false;
    s.startupHook = nullptr;
    s.loadedListeners.clear();
}

}  // namespace engine
