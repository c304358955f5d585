/*
 * Builds the object tree and drives the life cycle of components. A parent's child list or a scene
 * owns a placed GameObject, which owns its components and, apart from them, its transform.
 * Attaching and detaching objects only moves ownership; SetParent, Create and Instantiate then run
 * the activation hooks where the active state has changed. OnEnable and OnDisable are paired
 * through a flag in each component, and Start is left to a queue that the frame loop empties.
 * Destroy marks and queues, while DestroyImmediate runs the hooks and removes the object at once.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Debug.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

// ---- Object ---------------------------------------------------------------------
namespace {
// Atomic, so objects made on different threads still get different ids.
std::atomic<InstanceId> g_nextId{1};
uint64_t g_hierarchyVersion = 1;
}

uint64_t HierarchyVersion() { return g_hierarchyVersion; }
void TouchHierarchy() { ++g_hierarchyVersion; }

Object::Object() : id_(g_nextId++), life_(std::make_shared<LifeToken>()) {}
// A copy is an object of its own, with a new id and a new life token, so whatever refers to the
// original does not follow the copy.
Object::Object(const Object&) : Object() {}
// The token is shared, so a holder can still read it after the object is gone and see that it
// died.
Object::~Object() { life_->alive = false; }

// ---- Methods --------------------------------------------------------------------
std::unordered_map<std::string, Methods::Fn>& Methods::Table(std::type_index type) {
    static auto* tables = new std::unordered_map<std::type_index, std::unordered_map<std::string, Fn>>();
    // Looking up a type without a table creates an empty one. References to the tables stay valid
    // as more types are added.
    return (*tables)[type];
}
const Methods::Fn* Methods::Find(std::type_index type, const std::string& name) {
    auto& t = Table(type);
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

// ---- Component ------------------------------------------------------------------
Component::Component(const Component& o) : Object(o), enabled_(o.enabled_) {}

Component::~Component() {
    // SIZE_MAX marks a component that is not in the active list. A listed one has to leave it
    // here, or the frame loop would call a freed component.
    if (state_.registryIndex != SIZE_MAX) detail::UnregisterActive(this);
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::name() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->name() : empty;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->hierarchyActive_ && !state_.destroyPending;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    TouchHierarchy();
    // On an inactive object only the setting changes; HierarchyActivated reads it when the object
    // becomes active.
    if (!gameObject_ || !gameObject_->hierarchyActive_ || state_.destroyPending) return;
    if (on && !state_.enabledCalled) {
        // Set before the hook, so an OnEnable that disables its own component gets the matching
        // OnDisable.
        state_.enabledCalled = true;
        detail::RegisterActive(this);
        // A component that has had its Start is not queued again when it is re-enabled.
        if (!state_.started) detail::W().startQueue.emplace_back(this);
        detail::Guard("OnEnable", [this] { OnEnable(); });
    } else if (!on && state_.enabledCalled) {
        state_.enabledCalled = false;
        detail::UnregisterActive(this);
        detail::Guard("OnDisable", [this] { OnDisable(); });
    }
}

bool Component::CallMethod(const std::string& name, const MethodArg& arg) {
    // Looks under the run-time type alone, so only that type's own table is searched. The result
    // says whether the method was found, not whether it succeeded.
    const Methods::Fn* fn = Methods::Find(typeid(*this), name);
    if (!fn) return false;
    detail::Guard(name.c_str(), [&] { (*fn)(this, arg); });
    return true;
}

// ---- Transform ------------------------------------------------------------------
Affine2D Transform::localMatrix() const {
    return Affine2D::FromTRS(localPosition_, localEuler_.z, localScale_);
}

Affine2D Transform::localToWorld() const {
    uint64_t versions = 0;
    // The cache key is the sum of the versions from here up to the root. With versions 2 and 5 it
    // is 7; a change to the parent makes it 8, and the matrix is built again.
    for (const Transform* t = this; t; t = t->parent()) versions += t->version_;
    if (world_.valid() && world_.value.versions == versions) return world_.value.matrix;
    Affine2D m = localMatrix();
    // Each parent goes on the left, so a point passes through its own local matrix first and the
    // root's last.
    for (Transform* p = parent(); p; p = p->parent()) m = p->localMatrix() * m;
    world_.Set({m, versions});
    return m;
}

Vector3 Transform::position() const { return localToWorld().Apply({0, 0, 0}); }

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    Vector3 local = p ? p->worldToLocal().Apply(world) : world;
    // The local matrix may add an offset of its own (anchors): correct for it.
    Affine2D lm = localMatrix();
    Vector3 placed = lm.Apply({0, 0, 0});
    // Moves by the difference, not to the target: with localPosition 10 and an anchor offset of 50
    // the object is placed at 60, so a target of 100 adds 40 and gives localPosition 50.
    localPosition_ = localPosition_ + (local - placed);
    Changed();
}

float Transform::rotationZ() const {
    float r = localEuler_.z;
    // A plain sum that is not wrapped: 350 degrees under a parent at 20 gives 370.
    for (Transform* p = parent(); p; p = p->parent()) r += p->localEuler_.z;
    return r;
}

void Transform::SetRotationZ(float worldDeg) {
    float parentRot = parent() ? parent()->rotationZ() : 0.f;
    localEuler_.z = worldDeg - parentRot;
    Changed();
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) {
        // Multiplied axis by axis without regard to rotation, so under rotated parents the result
        // is only an approximation of the real extent.
        s.x *= p->localScale_.x;
        s.y *= p->localScale_.y;
        s.z *= p->localScale_.z;
    }
    return s;
}

void Transform::SetWorldPlacement(Vector3 worldPos, float worldRot, Vector3 worldScale) {
    // Position goes last: SetPosition works from the local matrix, which must already have the new
    // rotation and scale, and its Changed call also covers the scale written directly here.
    SetRotationZ(worldRot);
    Transform* p = parent();
    Vector3 ps = p ? p->lossyScale() : Vector3{1, 1, 1};
    // A world scale of 6 under a parent scale of 2 gives a local 3. A parent scale of 0 cannot be
    // divided out, so the world value is then taken as it is.
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                   ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    SetPosition(worldPos);
}

Transform* Transform::parent() const {
    GameObject* g = gameObject();
    return g && g->parent_ ? g->parent_->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* g = gameObject();
    if (!g) return;
    // With no new parent, a root that already belongs to a scene stays there, even if that scene
    // is not the active one.
    if (parent() == newParent && (newParent || g->scene_)) return;
    // Walks up from the new parent, this transform itself included: a cycle would own itself and
    // be cut off from every scene.
    for (Transform* p = newParent; p; p = p->parent())
        if (p == this) {
            Debug::LogError("SetParent: cannot parent an object under itself");
            return;
        }
    // A refused move leaves the object where it was (with its hooks intact).
    Scene* rootScene = newParent ? nullptr : SceneManager::GetActiveScene();
    if (!newParent && !rootScene) {
        Debug::LogError("SetParent: no active scene");
        return;
    }
    // Read before detaching, while the old parents still take part in the result.
    Vector3 worldPos = position();
    float worldRot = rotationZ();
    Vector3 worldScale = lossyScale();
    bool wasActive = g->hierarchyActive_;

    // From here until it is attached again, this pointer is the object's only owner; a return in
    // between would delete it.
    std::unique_ptr<GameObject> self = g->DetachFromParent();
    if (!self) return;  // not owned anywhere (should not happen)
    if (newParent) newParent->gameObject()->AttachChild(std::move(self));
    else rootScene->AddRoot(std::move(self));
    if (worldPositionStays) SetWorldPlacement(worldPos, worldRot, worldScale);
    Changed();
    // hierarchyActive_ still has the state from before the move, so going from one active parent
    // to another runs no OnDisable or OnEnable.
    bool nowActive = g->activeInHierarchy();
    if (nowActive && !wasActive) g->HierarchyActivated();
    else if (!nowActive && wasActive) g->HierarchyDeactivated();
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children_.size()); }

Transform* Transform::GetChild(int i) const {
    auto& ch = gameObject()->children_;
    if (i < 0 || i >= static_cast<int>(ch.size())) return nullptr;
    return ch[static_cast<size_t>(i)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        // "Panel/Title" goes to the child Panel, then to its child Title. The first child with a
        // matching name is taken, with no second try at a later namesake. An empty path returns
        // this transform, and a missing part ends the walk with null.
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& c : cur->gameObject()->children_)
            if (c->name() == part) {
                next = c->transform();
                break;
            }
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    GameObject* g = gameObject();
    if (g->parent_) {
        auto& ch = g->parent_->children_;
        for (size_t i = 0; i < ch.size(); ++i)
            if (ch[i].get() == g) return static_cast<int>(i);
    } else if (g->scene_) {
        return g->scene_->RootIndex(g);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* g = gameObject();
    if (g->parent_) {
        auto& ch = g->parent_->children_;
        int cur = GetSiblingIndex();
        auto item = std::move(ch[static_cast<size_t>(cur)]);
        ch.erase(ch.begin() + cur);
        // The index counts after the removal: in [A, B, C], moving A to 2 gives [B, C, A]. Values
        // out of range go to the nearest end.
        index = std::clamp(index, 0, static_cast<int>(ch.size()));
        ch.insert(ch.begin() + index, std::move(item));
    } else if (g->scene_) {
        g->scene_->MoveRoot(g, index);
    }
    TouchHierarchy();
    Changed();
}

void Transform::SetAsLastSibling() {
    GameObject* g = gameObject();
    size_t n = g->parent_ ? g->parent_->children_.size() : (g->scene_ ? g->scene_->roots().size() : 1);
    SetSiblingIndex(static_cast<int>(n) - 1);
}

// ---- GameObject -----------------------------------------------------------------
GameObject::GameObject(std::string name) : name_(std::move(name)) {
    // Not part of components_, so loops over the components do not meet the transform.
    transform_ = std::make_unique<Transform>();
    transform_->gameObject_ = this;
}

GameObject::~GameObject() {
    TouchHierarchy();
    // Children first, then components (their destructors unregister them).
    children_.clear();
    // No OnDisable or OnDestroy comes from here; RunDestroyHooks sees to those earlier. Routines
    // and delayed calls have to end before the component they belong to is freed.
    for (auto& c : components_) {
        detail::StopRoutinesOf(c.get());
        detail::CancelInvokesOf(c.get());
    }
    components_.clear();
    MarkDead();
}

void GameObject::SetTransform(std::unique_ptr<Transform> t) {
    Transform* old = transform_.get();
    t->SetLocalPosition(old->localPosition());
    t->SetLocalScale(old->localScale());
    t->SetLocalEulerAngles(old->localEulerAngles());
    t->gameObject_ = this;
    // Frees the old transform, so pointers to it must not be used afterwards. The tree is
    // unaffected, as its links run between game objects.
    transform_ = std::move(t);
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = obj.get();
    if (parent) {
        parent->gameObject()->AttachChild(std::move(obj));
    } else if (Scene* s = SceneManager::GetActiveScene()) {
        s->AddRoot(std::move(obj));
    } else {
        Debug::LogError("GameObject::Create: no active scene");
        return nullptr;
    }
    // There are no components yet, but this records the object as active, so those attached later
    // get Awake at once.
    if (raw->activeInHierarchy()) raw->HierarchyActivated();
    return raw;
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    // Only a root has its scene set; AttachChild clears it on children.
    return g->scene_;
}

// Works the state out afresh, whereas hierarchyActive_ is the state the hooks were last run for.
// Callers compare the two to see which hooks are due.
bool GameObject::activeInHierarchy() const {
    if (!activeSelf_) return false;
    if (parent_) return parent_->activeInHierarchy();
    return scene_ && scene_->isLoaded();
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    TouchHierarchy();
    bool was = hierarchyActive_;
    activeSelf_ = on;
    bool now = activeInHierarchy();
    if (now && !was) HierarchyActivated();
    else if (!now && was) HierarchyDeactivated();
}

void GameObject::HierarchyActivated() {
    if (hierarchyActive_ || destroyPending_) return;
    hierarchyActive_ = true;
    TouchHierarchy();
    // The size is read again each round because a hook may attach components. AttachComponent has
    // already run their hooks, and their flags make this loop pass over them.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!hierarchyActive_) return;  // a hook deactivated us
        if (c->state_.destroyPending) continue;
        if (!c->state_.awoken) {
            c->state_.awoken = true;
            detail::Guard("Awake", [c] { c->Awake(); });
        }
        // Tested after Awake, which may have disabled or destroyed the component, deactivated the
        // object, or already brought on OnEnable.
        if (hierarchyActive_ && c->enabled_ && !c->state_.enabledCalled && !c->state_.destroyPending) {
            c->state_.enabledCalled = true;
            detail::RegisterActive(c);
            if (!c->state_.started) detail::W().startQueue.emplace_back(c);
            detail::Guard("OnEnable", [c] { c->OnEnable(); });
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        GameObject* ch = children_[i].get();
        if (hierarchyActive_ && ch->activeSelf_) ch->HierarchyActivated();
    }
}

void GameObject::HierarchyDeactivated() {
    if (!hierarchyActive_) return;
    // Cleared before the hooks, so they see the object as inactive and a nested call returns at
    // the top.
    hierarchyActive_ = false;
    TouchHierarchy();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Applies to disabled components as well. Delayed calls are not cancelled here, unlike
        // when the component is destroyed.
        detail::StopRoutinesOf(c);
        if (c->state_.enabledCalled) {
            c->state_.enabledCalled = false;
            detail::UnregisterActive(c);
            detail::Guard("OnDisable", [c] { c->OnDisable(); });
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->HierarchyDeactivated();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    TouchHierarchy();
    // On an inactive or detached object, Awake and OnEnable wait for HierarchyActivated.
    if (hierarchyActive_) {
        raw->state_.awoken = true;
        detail::Guard("Awake", [raw] { raw->Awake(); });
        if (hierarchyActive_ && raw->enabled_ && !raw->state_.enabledCalled && !raw->state_.destroyPending) {
            raw->state_.enabledCalled = true;
            detail::RegisterActive(raw);
            detail::W().startQueue.emplace_back(raw);
            detail::Guard("OnEnable", [raw] { raw->OnEnable(); });
        }
    }
    return raw;
}

void GameObject::AttachChild(std::unique_ptr<GameObject> child, int index) {
    child->parent_ = this;
    child->scene_ = nullptr;
    TouchHierarchy();
    if (index < 0 || index > static_cast<int>(children_.size())) children_.push_back(std::move(child));
    else children_.insert(children_.begin() + index, std::move(child));
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    TouchHierarchy();
    if (parent_) {
        auto& ch = parent_->children_;
        for (auto it = ch.begin(); it != ch.end(); ++it)
            if (it->get() == this) {
                // Moved out before the erase, which would otherwise delete the object.
                auto self = std::move(*it);
                ch.erase(it);
                parent_ = nullptr;
                return self;
            }
    } else if (scene_) {
        Scene* s = scene_;
        scene_ = nullptr;
        return s->TakeRoot(this);
    }
    return nullptr;
}

void GameObject::ForEachInTree(const std::function<void(GameObject&)>& fn, bool includeInactive) {
    // Without includeInactive, an inactive object hides its whole subtree.
    if (!includeInactive && !activeInHierarchy()) return;
    fn(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(fn, includeInactive);
}

void GameObject::CollectComponents(const std::function<void(Component*)>& fn, bool includeInactive) {
    ForEachInTree(
        [&](GameObject& g) {
            // fn must not add or remove components on the object being visited, as that would
            // invalidate this loop.
            for (auto& c : g.components_) fn(c.get());
        },
        includeInactive);
}

std::unique_ptr<GameObject> GameObject::CloneDetached(const GameObject& original) {
    auto root = std::unique_ptr<GameObject>(new GameObject(original.name()));
    // The transform is cloned first (it may be a RectTransform).
    CloneContext ctx;
    std::vector<Component*> made;
    std::function<void(const GameObject&, GameObject&)> rec = [&](const GameObject& s, GameObject& d) {
        auto t = s.transform()->Clone();
        d.transform_.reset(static_cast<Transform*>(t.release()));
        d.transform_->gameObject_ = &d;
        d.activeSelf_ = s.activeSelf_;
        d.SetName(s.name());
        ctx.Add(&s, &d);
        ctx.Add(s.transform(), d.transform());
        d.SetTag(s.tag());
        d.layer = s.layer;
        for (auto& c : s.components_) {
            if (c->state_.destroyPending) continue;
            auto copy = c->Clone();
            // Pairs each original with its copy, so that OnCloned can look up the copy of an
            // object within the tree.
            ctx.Add(c.get(), copy.get());
            made.push_back(copy.get());
            // The clone is in no scene yet, so attaching runs no hooks: Awake waits until the
            // clone is complete and placed.
            d.AttachComponent(std::move(copy));
        }
        for (auto& ch : s.children_) {
            if (ch->destroyPending_) continue;
            auto cc = std::unique_ptr<GameObject>(new GameObject(ch->name()));
            GameObject* raw = cc.get();
            d.AttachChild(std::move(cc));
            rec(*ch, *raw);
        }
    };
    rec(original, *root);
    root->ForEachInTree([&](GameObject& g) { made.push_back(g.transform()); });
    // Comes after the whole tree is built, because a component may refer to an object that is
    // cloned later than itself.
    for (Component* c : made) c->OnCloned(ctx);
    return root;
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    auto clone = CloneDetached(original);
    GameObject* raw = clone.get();
    const Transform* source = original.transform();
    if (parent) {
        parent->gameObject()->AttachChild(std::move(clone));
        // Without the flag the clone keeps the original's local values under the new parent. With
        // no parent the flag is not used, and those local values count from the scene root.
        if (worldPositionStays)
            raw->transform()->SetWorldPlacement(source->position(), source->rotationZ(), source->lossyScale());
    } else if (Scene* s = SceneManager::GetActiveScene()) {
        s->AddRoot(std::move(clone));
    } else {
        Debug::LogError("Instantiate: no active scene");
        return nullptr;
    }
    raw->transform()->Changed();
    if (raw->activeInHierarchy()) raw->HierarchyActivated();
    return raw;
}

void GameObject::Destroy(GameObject* obj) {
    if (!obj || obj->destroyPending_) return;
    TouchHierarchy();
    // The whole tree is marked at once, but only its top is queued, since freeing that frees the
    // rest. A later Destroy on an object in the tree returns early.
    obj->ForEachInTree([](GameObject& g) {
        g.destroyPending_ = true;
    });
    detail::W().destroyObjects.push_back(obj);
}

void GameObject::Destroy(Component* c) {
    if (!c || c->state_.destroyPending) return;
    if (dynamic_cast<Transform*>(c)) {
        Debug::LogError("Destroy: a transform cannot be destroyed alone");
        return;
    }
    // From now on the component gets no updates; ProcessDestroys calls its last hooks and frees it
    // at the end of the frame.
    c->state_.destroyPending = true;
    TouchHierarchy();
    detail::W().destroyComponents.push_back(c);
}

void GameObject::RunDestroyHooks() {
    // Leave the hierarchy first (OnDisable), then OnDestroy, children first.
    if (hierarchyActive_) {
        destroyPending_ = false;  // let the deactivation hooks run
        HierarchyDeactivated();
        destroyPending_ = true;
    }
    // Deactivation has already gone down the tree, so this recursion is mainly there for the
    // children's OnDestroy.
    for (auto& ch : children_) ch->RunDestroyHooks();
    for (auto& c : components_) {
        detail::StopRoutinesOf(c.get());
        detail::CancelInvokesOf(c.get());
        // A component that never had Awake gets no OnDestroy, and the flag keeps the hook from
        // running twice.
        if (c->state_.awoken && !c->state_.destroyed) {
            c->state_.destroyed = true;
            Component* raw = c.get();
            detail::Guard("OnDestroy", [raw] { raw->OnDestroy(); });
        }
    }
}

void GameObject::DestroyImmediate(GameObject* obj) {
    if (!obj) return;
    TouchHierarchy();
    obj->ForEachInTree([](GameObject& g) { g.destroyPending_ = true; });
    obj->RunDestroyHooks();
    auto& q = detail::W().destroyObjects;
    q.erase(std::remove(q.begin(), q.end(), obj), q.end());
    // Takes the pointers into this tree out of both queues, or ProcessDestroys would later follow
    // them into freed memory.
    obj->ForEachInTree([&](GameObject& g) {
        for (auto& c : g.components_) {
            auto& cq = detail::W().destroyComponents;
            cq.erase(std::remove(cq.begin(), cq.end(), c.get()), cq.end());
        }
        q.erase(std::remove(q.begin(), q.end(), &g), q.end());
    });
    // When neither a parent nor a scene owns the object this gives null, and nothing is freed
    // here.
    auto self = obj->DetachFromParent();
    self.reset();
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    if (obj->parent_) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects");
        return;
    }
    Scene* p = SceneManager::PersistentScene();
    if (obj->scene_ == p) return;
    bool was = obj->hierarchyActive_;
    auto self = obj->DetachFromParent();
    if (!self) return;
    p->AddRoot(std::move(self));
    // An object that was already active changes scene without hooks; they run only if the move is
    // what makes it active.
    if (!was && obj->activeInHierarchy()) obj->HierarchyActivated();
}

namespace {
GameObject* FindByPath(std::string_view path) {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& r : s->roots()) {
            if (r->name() != first || !r->activeInHierarchy()) continue;
            if (slash == std::string_view::npos) return r.get();
            Transform* t = r->transform()->Find(path.substr(slash + 1));
            // If the rest of the path leads nowhere under this root, the search goes on with the
            // next root of the same name.
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) {
        // With a leading slash only roots match: "/Menu" finds a root called Menu, while "Menu"
        // finds one at any depth.
        if (!nameOrPath.empty() && nameOrPath[0] == '/') nameOrPath.remove_prefix(1);
        return FindByPath(nameOrPath);
    }
    GameObject* found = nullptr;
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& r : s->roots()) {
            if (found) return found;
            r->ForEachInTree(
                [&](GameObject& g) {
                    // The tree walk cannot be stopped early, so the first match is kept and later
                    // ones are ignored.
                    if (!found && g.name() == nameOrPath) found = &g;
                },
                false);
        }
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& r : s->roots())
            r->ForEachInTree(
                [&](GameObject& g) {
                    if (g.tag() == tag) out.push_back(&g);
                },
                false);
    return out;
}

}  // namespace engine
