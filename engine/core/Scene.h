// Scenes: a registry of scene builders by name; loading replaces the active
// scene; objects marked DontDestroyOnLoad live in a persistent scene.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    void AddRoot(std::unique_ptr<GameObject> obj, int index = -1);
    std::unique_ptr<GameObject> TakeRoot(GameObject* obj);
    int RootIndex(const GameObject* obj) const;
    void MoveRoot(GameObject* obj, int index);
    void Unload();  // runs hooks and destroys every object
    void SetLoaded(bool on) { loaded_ = on; TouchHierarchy(); }

private:
    std::string name_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // Registers a scene builder under its name (and its catalogue address).
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    static void Unregister(const std::string& name);
    // Loads `name` in place of the active scene at the end of this frame (or at
    // once when no frame is running). False when no such scene is registered.
    static bool LoadScene(const std::string& name);
    // As LoadScene; `done(success)` is called on the main thread once loaded.
    static void LoadSceneAsync(const std::string& name, std::function<void(bool)> done);
    static Scene* GetActiveScene();
    static Scene* PersistentScene();
    // Hook run once, right after the first scene has loaded.
    static void SetStartupHook(std::function<void()> hook);
    // Listeners called after every scene load (name).
    static int AddSceneLoaded(std::function<void(const std::string&)> fn);
    static void RemoveSceneLoaded(int id);

    // Engine side.
    static void ProcessPendingLoad();
    static bool HasPendingLoad();
    static void LoadNow(const std::string& name);
    static std::vector<Scene*> LoadedScenes();
    static void Shutdown();
};

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& r : s->roots())
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& r : s->roots())
            for (auto* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

}  // namespace engine
