// Object templates: builder functions registered under an address. Loading a
// template runs its builder once and keeps the result as a detached (sceneless)
// object; Instantiate clones it like any live object, so pools can clone it too.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Templates {
public:
    using Builder = std::function<std::unique_ptr<GameObject>()>;
    static void Register(const std::string& address, Builder builder);
    static bool Has(const std::string& address);
    // The built template (built on first use); null when no builder is registered.
    static const GameObject* Get(const std::string& address);
    // The same, shared: holders (pools) keep the object alive across Release/Register.
    static std::shared_ptr<const GameObject> GetShared(const std::string& address);
    // Drops the built object (it is rebuilt on next Get); the builder stays.
    static void Release(const std::string& address);
    static void Unregister(const std::string& address);
    static std::vector<std::string> Addresses();
    static void Clear();
};

}  // namespace engine
