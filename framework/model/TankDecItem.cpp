#include "framework/model/TankDecItem.h"

#include <utility>

#include "engine/util/DateTime.h"

namespace game {
namespace {
TankDecItem::IdSource& Source() {
    static TankDecItem::IdSource source;
    return source;
}
}  // namespace

TankDecItem::TankDecItem(int _id, float _posX, float _posY)
    : id(_id), instanceId(NewInstanceId()), posX(_posX), posY(_posY) {}

void TankDecItem::SetIdSource(IdSource source) { Source() = std::move(source); }

std::string TankDecItem::NewInstanceId() {
    if (auto& source = Source()) return source();
    static int next = 1;
    return std::to_string(engine::DateTime::Now().Ticks()) + "_" + std::to_string(next++);
}

}  // namespace game
