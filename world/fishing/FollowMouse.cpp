/*
 * Works in the parent's local space, so pointer position and fixed offset share one coordinate
 * system.
 */
#include "world/fishing/FollowMouse.h"

#include "framework/config/Consts.h"
#include "world/fishing/FishingModel.h"
#include "world/fishing/FishingPointer.h"

namespace game {

void FollowMouse::LateUpdate() {
    const engine::Vector2 local = fishing::PointerInRect(transform()->parent());
    transform()->SetLocalPosition({local.x + 55.0f, local.y + 5.0f, 0.0f});
    // At the limit no charge is refilling, so the bar is emptied.
    if (fishing::Player().curRemainSprinkleBateNum >= Consts::Instance()->BAIT_LAYER_LIMIT) restorePercent = 0;
    if (percent) percent->SetLocalScale({1.0f, restorePercent, 1.0f});
}

}  // namespace game
