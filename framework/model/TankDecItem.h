// One ornament placed in a tank: its decoration id, a unique instance id, its
// position in the tank view and whether it is drawn mirrored. All saved.
#pragma once
#include <functional>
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

    // Where new instance ids come from: the unique id generator installs itself
    // here. Until then ids are "<device ticks>_<n>" from a counter of this run.
    using IdSource = std::function<std::string()>;
    static void SetIdSource(IdSource source);
    static std::string NewInstanceId();
};

using TankDecItemPtr = std::shared_ptr<TankDecItem>;
using TankDecItemList = std::vector<TankDecItemPtr>;

}  // namespace game
