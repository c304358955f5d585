/*
 * Builds a placed ornament and gives it an instance id, from the generator or from a local
 * fallback.
 */
#include "framework/model/TankDecItem.h"

#include "engine/util/DateTime.h"
#include "framework/core/UniqueIDGenerator.h"
#include "framework/core/Log.h"

namespace game {

TankDecItem::TankDecItem(int _id, float _posX, float _posY)
    : id(_id), instanceId(NewInstanceId()), posX(_posX), posY(_posY) {}

std::string TankDecItem::NewInstanceId() {
    if (UniqueIDGenerator* generator = UniqueIDGenerator::Instance()) return generator->GenerateUniqueId();
    static int next = 1;
    // The counter is 1 only on the first fallback, so the warning appears once per run.
    if (next == 1) Log::Warning("UniqueIDGenerator不存在，使用临时装饰ID");
    return std::to_string(engine::DateTime::Now().Ticks()) + "_" + std::to_string(next++);
}

}  // namespace game
