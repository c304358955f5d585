/*
 * Caches one built object per address. Register stores only a builder; the first Get or GetShared
 * runs it, and Release drops the result so that a later request builds anew. A pointer from
 * GetShared keeps its object alive past Release, while the raw pointer from Get does not.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {
namespace {
struct Entry {
    Templates::Builder builder;
    std::shared_ptr<GameObject> built;
};
std::map<std::string, Entry>& T() {
    static auto* t = new std::map<std::string, Entry>();
    return *t;
}
}  // namespace

void Templates::Register(const std::string& address, Builder builder) {
    auto& e = T()[address];
    e.builder = std::move(builder);
    // The cached object came from the old builder; dropping it makes the next request use the new
    // one.
    e.built.reset();
}
bool Templates::Has(const std::string& address) { return T().count(address) != 0; }

const GameObject* Templates::Get(const std::string& address) { return GetShared(address).get(); }

std::shared_ptr<const GameObject> Templates::GetShared(const std::string& address) {
    auto it = T().find(address);
    if (it == T().end()) return nullptr;
    // A builder that threw or returned null leaves nothing cached, so the next request runs it
    // again.
    if (!it->second.built) {
        detail::Guard("template builder", [&] { it->second.built = it->second.builder(); });
        if (!it->second.built) Debug::LogError("template '" + address + "' built nothing");
    }
    return it->second.built;
}

void Templates::Release(const std::string& address) {
    auto it = T().find(address);
    if (it != T().end()) it->second.built.reset();
}
void Templates::Unregister(const std::string& address) { T().erase(address); }

std::vector<std::string> Templates::Addresses() {
    std::vector<std::string> out;
    for (auto& [k, v] : T()) out.push_back(k);
    return out;
}
void Templates::Clear() { T().clear(); }

}  // namespace engine
