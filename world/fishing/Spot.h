// The root of a fishing spot's template: it plays the spot's ambience for the
// weather and tells whether an NPC dialog is open at the spot.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class ISpot {
public:
    virtual ~ISpot() = default;
    virtual bool IsInManualDialog() const = 0;
};

class Spot : public engine::ComponentT<Spot>, public ISpot {
public:
    // ---- set on the template ----
    std::string ambSoundSunny;
    std::string ambSoundRainy;
    std::vector<std::string> petModeMaterials;  // read by the desktop-pet view
    float orthographicSize = 7.186449f;
    engine::Vector2 cameraPosition;

    bool IsInManualDialog() const override { return isInManualDialog; }
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

    // The template address of a map's spot: "Assets/Prefabs/Spot/Spot_<map>.prefab".
    static std::string Address(int mapId);

    // The ambience of the current map's weather: rain has its own loop.
    void ApplyAmbience();

    bool isInManualDialog = false;
};

}  // namespace game
