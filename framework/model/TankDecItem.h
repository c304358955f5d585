// One ornament placed in a tank: its decoration id, a unique instance id, its
// position in the tank view and whether it is drawn mirrored. All saved.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace game {

struct TankDecItem {
    // The given id and position, not flipped, with a new instance id.
    TankDecItem(int _id, float _posX, float _posY);

    int id = 0;
    std::string instanceId;
    float posX = 0;
    float posY = 0;
    bool flip = false;

    // A new instance id from the live unique id generator; while no generator is
    // live (no scene holds one yet), "<device local ticks>_<n>" from a counter of
    // this run, with a warning.
    static std::string NewInstanceId();
};

using TankDecItemPtr = std::shared_ptr<TankDecItem>;
using TankDecItemList = std::vector<TankDecItemPtr>;

}  // namespace game
