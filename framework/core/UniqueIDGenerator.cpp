#include "framework/core/UniqueIDGenerator.h"

#include "engine/platform/Prefs.h"
#include "engine/util/DateTime.h"

namespace game {

int UniqueIDGenerator::nextId = 1;
engine::Ref<UniqueIDGenerator> UniqueIDGenerator::_instance;

void UniqueIDGenerator::Awake() {
    if (_instance && _instance.get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    nextId = engine::Prefs::GetInt(kPrefsKey, 1);
}

void UniqueIDGenerator::OnDestroy() {
    if (_instance.raw() == this) _instance.reset();
}

std::string UniqueIDGenerator::GenerateUniqueId() {
    const int64_t ticks = engine::DateTime::Now().Ticks();
    std::string id = std::to_string(ticks) + "_" + std::to_string(nextId);
    ++nextId;
    StoreNextId();
    return id;
}

void UniqueIDGenerator::ResetIds() {
    nextId = 1;
    StoreNextId();
}

void UniqueIDGenerator::StoreNextId() {
    engine::Prefs::SetInt(kPrefsKey, nextId);
    engine::Prefs::Save();
}

}  // namespace game
