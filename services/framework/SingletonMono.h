// Base of the framework's scene-object singletons: Instance() returns a T found in
// the loaded scenes, or a T on a new object "[Singleton]<T>" kept across scene loads.
// Destroying the registered T clears the registration (the next access finds or
// creates again); destroying another T, a duplicate, leaves it as it is.
//
//   class GameAdManager : public SingletonMono<GameAdManager> { ... };
//
// A subclass that overrides OnDestroy calls SingletonMono<T>::OnDestroy().
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "services/framework/ISingleton.h"
#include "services/framework/SingletonCreator.h"

namespace game {

template <class T>
class SingletonMono : public engine::ComponentT<T>, public ISingleton {
public:
    // Main thread only.
    static T* Instance() {
        if (!mInstance.IsAlive()) mInstance.reset(SingletonCreator::CreateSingletonMono<T>());
        return mInstance.get();
    }

    void OnSingletonInit() override {}
    void OnDestroy() override {
        if (mInstance.raw() == static_cast<T*>(this)) mInstance.reset();
    }

protected:
    SingletonMono() = default;
    SingletonMono(const SingletonMono&) = default;

private:
    static inline engine::Ref<T> mInstance;
};

}  // namespace game
