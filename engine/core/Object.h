// The object model: named game objects with a transform, children and
// components; lifecycle hooks; deep clones; finding objects.
//
// Lifecycle rules (pinned by tests):
//  - Awake runs the first time the object is active in a loaded scene; OnEnable
//    after it whenever the component is enabled on an active object. Both run
//    synchronously inside AddComponent / SetActive / Instantiate / SetParent.
//  - Start runs just before the component's first Update (next frame phase).
//  - OnDisable runs when the object leaves the active hierarchy or the
//    component is disabled, and before OnDestroy.
//  - Destroy takes effect at the end of the frame. Instance ids are never reused.
//  - Routines of a component stop when its object is deactivated or it is destroyed;
//    delayed calls (Invoke) survive deactivation and end with the component.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Component;

// Counts changes of the object trees' shape: objects made, moved, reordered, activated,
// deactivated or destroyed, components added, enabled, disabled or destroyed. Caches
// built from a walk of the trees (the canvases' layout) are valid while it stays the same.
uint64_t HierarchyVersion();
void TouchHierarchy();

// A value found by walking the trees, kept while their shape stays the same; copies start empty.
template <class T>
struct HierarchyCache {
    T value{};
    uint64_t version = 0;
    HierarchyCache() = default;
    HierarchyCache(const HierarchyCache&) {}
    HierarchyCache& operator=(const HierarchyCache&) {
        version = 0;
        return *this;
    }
    bool valid() const { return version == HierarchyVersion(); }
    void Set(T v) {
        value = std::move(v);
        version = HierarchyVersion();
    }
};
class Transform;
class Scene;
class CloneContext;
class Routine;
class RoutineHandle;

// Base of everything with an instance id and a lifetime.
class Object {
public:
    Object();
    Object(const Object&);  // a copy is a new object: new id, new life
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();
    InstanceId GetInstanceID() const { return id_; }
    const std::shared_ptr<LifeToken>& LifeHandle() const { return life_; }
    bool IsAlive() const { return life_->alive; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    InstanceId id_;
    std::shared_ptr<LifeToken> life_;
};

// Argument of a method called by name (animation events, delayed calls).
using MethodArg = std::variant<std::monostate, int, float, std::string>;

// Per-type table of methods callable by name. Register once per type:
//   engine::Methods::Add<MyComp>("OnLand", &MyComp::OnLand);
class Methods {
public:
    using Fn = std::function<void(Component*, const MethodArg&)>;
    template <class T>
    static void Add(const std::string& name, void (T::*m)()) {
        Table(typeid(T))[name] = [m](Component* c, const MethodArg&) { (static_cast<T*>(c)->*m)(); };
    }
    template <class T>
    static void Add(const std::string& name, void (T::*m)(int)) {
        Table(typeid(T))[name] = [m](Component* c, const MethodArg& a) {
            (static_cast<T*>(c)->*m)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
        };
    }
    template <class T>
    static void Add(const std::string& name, void (T::*m)(float)) {
        Table(typeid(T))[name] = [m](Component* c, const MethodArg& a) {
            (static_cast<T*>(c)->*m)(std::holds_alternative<float>(a) ? std::get<float>(a) : 0.f);
        };
    }
    template <class T>
    static void Add(const std::string& name, void (T::*m)(const std::string&)) {
        Table(typeid(T))[name] = [m](Component* c, const MethodArg& a) {
            static const std::string empty;
            (static_cast<T*>(c)->*m)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : empty);
        };
    }
    static const Fn* Find(std::type_index type, const std::string& name);

private:
    static std::unordered_map<std::string, Fn>& Table(std::type_index type);
};

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o);  // copies the enabled flag only; hooks start afresh
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Hooks (override as needed).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
    // Whether the engine needs to call Update/LateUpdate/FixedUpdate at all (a speed hint).
    virtual bool WantsUpdate() const { return true; }

    // Deep copy of this component for a cloned tree. The default uses the copy
    // constructor of the concrete type through CloneAs<T>() in ComponentT.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // After the whole tree was cloned: remap references into the copy.
    virtual void OnCloned(CloneContext&) {}

    // Routines (coroutines). Starting runs the routine at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed calls by name (method registered through Methods, or a given function).
    void Invoke(const std::string& method, float seconds);
    void Invoke(const std::string& name, float seconds, std::function<void()> fn);
    void InvokeRepeating(const std::string& method, float seconds, float rate);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // Calls a method registered for this component's type by name; false when unknown.
    bool CallMethod(const std::string& name, const MethodArg& arg = {});

    // Finding (convenience forwards to the game object).
    template <class T>
    T* GetComponent() const;

    // Engine bookkeeping (internal).
    struct State {
        bool awoken = false;
        bool enabledCalled = false;  // OnEnable ran without a matching OnDisable
        bool started = false;
        bool destroyed = false;      // OnDestroy ran / pending removal
        bool destroyPending = false;
        size_t registryIndex = SIZE_MAX;
    };
    State& state() { return state_; }

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    State state_;
};

// CRTP helper giving a component its Clone() from its copy constructor.
template <class Derived, class Base = Component>
class ComponentT : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// Position, rotation (degrees about z) and scale relative to the parent.
class Transform : public ComponentT<Transform> {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; Changed(); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; Changed(); }
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e) { localEuler_ = e; Changed(); }
    float localRotationZ() const { return localEuler_.z; }

    Vector3 position() const;  // world
    void SetPosition(Vector3 world);
    float rotationZ() const;   // world
    void SetRotationZ(float worldDeg);
    Vector3 lossyScale() const;
    // Sets the world position, rotation and scale under the current parent.
    void SetWorldPlacement(Vector3 worldPosition, float worldRotationZ, Vector3 worldScale);
    Affine2D localToWorld() const;
    Affine2D worldToLocal() const { return localToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return localToWorld().Apply(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocal().Apply(world); }

    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int i) const;
    Transform* Find(std::string_view pathOrName) const;  // "a/b/c" relative, includes inactive
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // The local-to-parent matrix; RectTransform overrides to place by anchors.
    virtual Affine2D localMatrix() const;
    // Called after any change of this transform's placement (for caches).
    virtual void Changed() { ++version_; }
    uint64_t version() const { return version_; }
    bool WantsUpdate() const override { return false; }

protected:
    Vector3 localPosition_{};
    Vector3 localScale_{1, 1, 1};
    Vector3 localEuler_{};
    uint64_t version_ = 0;

private:
    // The world matrix as last computed: it holds while the trees keep their shape and no
    // transform from this one up to its root has changed (versions only grow, so their sum
    // names the state of the chain).
    struct KeptWorld {
        Affine2D matrix;
        uint64_t versions = 0;
    };
    mutable HierarchyCache<KeptWorld> world_;
};

class GameObject : public Object {
public:
    // Creates an object in the active scene (at the root, or under `parent`).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Creates a detached object (no scene: templates, builders). Its hooks run once
    // it is attached to an active scene hierarchy.
    static std::unique_ptr<GameObject> CreateDetached(std::string name);
    // As above with a transform of a derived type (e.g. RectTransform).
    template <class T>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr);
    template <class T>
    static std::unique_ptr<GameObject> CreateDetachedWith(std::string name);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer = 0;

    Transform* transform() const { return transform_.get(); }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);
    Scene* scene() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> c);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Children in sibling order.
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* parentObject() const { return parent_; }

    // Deep clone. With a parent, keeps the source's world placement (or local, when
    // worldPositionStays is false); without one, at the active scene's root.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    // Clone without attaching anywhere (no hooks run).
    static std::unique_ptr<GameObject> CloneDetached(const GameObject& original);

    // Destroy at the end of the frame (object and its children).
    static void Destroy(GameObject* obj);
    static void Destroy(Component* c);
    static void DestroyImmediate(GameObject* obj);
    // Keep a root object across scene loads.
    static void DontDestroyOnLoad(GameObject* obj);

    // Finding among loaded scenes (active objects only).
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Walk this object and its descendants (pre-order).
    void ForEachInTree(const std::function<void(GameObject&)>& fn, bool includeInactive = true);

    // Internal: attach / detach in the hierarchy.
    void AttachChild(std::unique_ptr<GameObject> child, int index = -1);
    std::unique_ptr<GameObject> DetachFromParent();
    void SetSceneRoot(Scene* s) { scene_ = s; }
    bool destroyPending() const { return destroyPending_; }

private:
    friend class Transform;
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    explicit GameObject(std::string name);
    void SetTransform(std::unique_ptr<Transform> t);
    void HierarchyActivated();    // became active in hierarchy
    void HierarchyDeactivated();  // left active hierarchy
    void RunDestroyHooks();
    void CollectComponents(const std::function<void(Component*)>& fn, bool includeInactive);

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool hierarchyActive_ = false;  // last notified hierarchy state
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots of a loaded scene
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// Maps originals to copies while a tree is cloned.
class CloneContext {
public:
    void Add(const Object* original, Object* copy) { map_[original->GetInstanceID()] = copy; }
    Object* Lookup(const Object* original) const {
        if (!original) return nullptr;
        auto it = map_.find(original->GetInstanceID());
        return it == map_.end() ? nullptr : it->second;
    }
    // A reference into the cloned tree becomes a reference to the copy; others stay.
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (!ref.raw()) return;
        if (Object* o = Lookup(ref.raw())) ref.reset(static_cast<T*>(o));
    }
    template <class T>
    void Remap(T*& ptr) const {
        if (Object* o = Lookup(ptr)) ptr = static_cast<T*>(o);
    }
    template <class T>
    void Remap(std::vector<Ref<T>>& refs) const {
        for (auto& r : refs) Remap(r);
    }

private:
    std::unordered_map<InstanceId, Object*> map_;
};

// ---- template bodies ----
template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <class T>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
    GameObject* g = Create(std::move(name), parent);
    auto t = std::make_unique<T>();
    g->SetTransform(std::move(t));
    return g;
}
template <class T>
std::unique_ptr<GameObject> GameObject::CreateDetachedWith(std::string name) {
    auto g = CreateDetached(std::move(name));
    g->SetTransform(std::make_unique<T>());
    return g;
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (auto* t = dynamic_cast<T*>(transform_.get())) return t;
    }
    for (auto& c : components_)
        if (!c->state_.destroyPending)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (auto* t = dynamic_cast<T*>(transform_.get())) out.push_back(t);
    }
    for (auto& c : components_)
        if (!c->state_.destroyPending)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<GameObject*>(this)->ForEachInTree(
        [&](GameObject& g) {
            for (auto* t : g.GetComponents<T>()) out.push_back(t);
        },
        includeInactive);
    return out;
}
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine
