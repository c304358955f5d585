// Hands out the instance ids of placed tank decorations, "<local ticks>_<n>",
// and keeps the sequence number n under the preference key "NextDecorId", saved
// after every id, so that ids stay unique across runs even with the clock turned back.
//
// A scene component: the first one created becomes the live generator and
// survives scene changes; any later one destroys its own object.
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

class UniqueIDGenerator : public engine::ComponentT<UniqueIDGenerator> {
public:
    static constexpr const char* kPrefsKey = "NextDecorId";

    // The live generator, or nothing when none has been created yet.
    static UniqueIDGenerator* Instance() { return _instance.get(); }

    // The next sequence number.
    static int nextId;

    // A new id: the tick count of the device's local now, "_", the sequence number.
    std::string GenerateUniqueId();
    // Starts the sequence at 1 again (stored and saved at once).
    void ResetIds();

    // While one lives, new ids are stored in the preference store but it is saved once,
    // when the last one ends (reading a file of many ornaments).
    class SaveBatch {
    public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;
    };

    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

private:
    static void StoreNextId();
    static engine::Ref<UniqueIDGenerator> _instance;
    static int batchDepth_;
    static bool batchPending_;
};

}  // namespace game
