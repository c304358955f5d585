/*
 * Builds ids from the clock and a static counter that Awake reads back from the preferences. Both
 * GenerateUniqueId and ResetIds pass through StoreNextId, which writes the counter. It then saves
 * at once or leaves the save to the outermost SaveBatch.
 */
#include "framework/core/UniqueIDGenerator.h"

#include "engine/platform/Prefs.h"
#include "engine/util/DateTime.h"

namespace game {

int UniqueIDGenerator::nextId = 1;
engine::Ref<UniqueIDGenerator> UniqueIDGenerator::_instance;
int UniqueIDGenerator::batchDepth_ = 0;
bool UniqueIDGenerator::batchPending_ = false;

UniqueIDGenerator::SaveBatch::SaveBatch() { ++batchDepth_; }

UniqueIDGenerator::SaveBatch::~SaveBatch() {
    // Inner batches only lower the depth; the save happens at depth 0, and only if the counter was
    // stored meanwhile.
    if (--batchDepth_ > 0 || !batchPending_) return;
    batchPending_ = false;
    engine::Prefs::Save();
}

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
    // A duplicate destroyed by Awake must not clear the reference to the live generator.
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
    if (batchDepth_ > 0) {
        batchPending_ = true;
        return;
    }
    engine::Prefs::Save();
}

}  // namespace game
