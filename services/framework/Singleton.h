// Base of the framework's plain singletons, created once under a per-type lock and
// reached through Singleton<T>::Instance().
//
//   class GameEventMgr : public Singleton<GameEventMgr> {
//       friend class SingletonCreator;
//       GameEventMgr() = default;
//   };
#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "services/framework/ISingleton.h"
#include "services/framework/SingletonCreator.h"

namespace game {

template <class T>
class Singleton : public ISingleton {
public:
    // The registered instance, created on first access. The lock is taken on every
    // access; the constructor and OnSingletonInit run inside it, so neither may ask
    // for the Instance of the same type.
    static T* Instance() {
        std::lock_guard<std::mutex> hold(mLock);
        if (!mInstance) mInstance = SingletonCreator::CreateSingleton<T>();
        return mInstance;
    }

    // Forgets the registered instance; the next access creates a new one. The old
    // object stays valid for whoever still holds it.
    void Dispose() {
        std::lock_guard<std::mutex> hold(mLock);
        if (mInstance) Retired().emplace_back(mInstance);
        mInstance = nullptr;
    }

    void OnSingletonInit() override {}

protected:
    Singleton() = default;

private:
    static std::vector<std::unique_ptr<T>>& Retired() {
        static std::vector<std::unique_ptr<T>> retired;
        return retired;
    }
    static inline T* mInstance = nullptr;
    static inline std::mutex mLock;
};

}  // namespace game
