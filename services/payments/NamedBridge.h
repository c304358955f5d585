// Base of the platform payment managers: one registered component on a persistent
// object with a fixed name, made on first use. A second one destroys its own object
// at creation; the registered one forgets its registration when destroyed.
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

template <class T>
class NamedBridge : public engine::Component {
public:
    // The registered manager, or a new persistent object named T::kObjectName with one.
    static T* Instance() {
        if (s_instance) return s_instance.get();
        engine::GameObject* go = engine::GameObject::Create(T::kObjectName);
        if (!go) return nullptr;
        go->AddComponent<T>();
        return s_instance.get();
    }
    static bool Initialized() { return s_instance && s_instance->m_bInitialized; }

    void Awake() override {
        if (s_instance && s_instance.get() != this) {
            engine::GameObject::Destroy(gameObject());
            return;
        }
        s_instance.reset(static_cast<T*>(this));
        if (!gameObject()->parentObject()) engine::GameObject::DontDestroyOnLoad(gameObject());
    }
    void OnEnable() override {
        if (!s_instance && !gameObject()->destroyPending()) s_instance.reset(static_cast<T*>(this));
    }
    void OnDestroy() override {
        if (s_instance.raw() == this) s_instance.reset();
    }
    bool WantsUpdate() const override { return false; }

    bool m_bInitialized = false;

private:
    static inline engine::Ref<T> s_instance;
};

}  // namespace game
