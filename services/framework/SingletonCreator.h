// Makes the service singletons: plain ones through their non-public parameterless
// constructor, scene-object ones found in the loaded scenes or created on a new
// persistent object "[Singleton]<short type name>".
//
// A plain singleton type keeps its parameterless constructor private or protected and
// befriends SingletonCreator. A type whose parameterless constructor is public is
// refused at run time with "Non-public ctor() not found! in <full type name>"; a type
// with no parameterless constructor at all does not compile.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "services/framework/ISingleton.h"
#include "services/framework/TypeName.h"

namespace game {

class SingletonCreator {
public:
    SingletonCreator() = default;

    template <class T>
    static T* CreateSingleton() {
        static_assert(std::is_base_of_v<ISingleton, T>, "a singleton implements ISingleton");
        if constexpr (std::is_default_constructible_v<T>) {
            throw std::runtime_error("Non-public ctor() not found! in " + FullTypeName<T>());
        } else {
            std::unique_ptr<T> made(new T());
            made->OnSingletonInit();
            return made.release();
        }
    }

    template <class T>
    static T* CreateSingletonMono() {
        static_assert(std::is_base_of_v<ISingleton, T>, "a singleton implements ISingleton");
        if (T* found = engine::GameObject::FindObjectOfType<T>()) return found;
        engine::GameObject* go = engine::GameObject::Create("[Singleton]" + ShortTypeName<T>());
        if (!go) return nullptr;  // no scene loaded yet; the engine has logged it
        engine::GameObject::DontDestroyOnLoad(go);
        T* made = go->AddComponent<T>();
        made->OnSingletonInit();
        return made;
    }
};

}  // namespace game
