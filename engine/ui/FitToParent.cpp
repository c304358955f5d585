/*
 * Sizes the rectangle to the reference size and scales it uniformly by the smaller of the two axis
 * ratios.
 */
#include "engine/ui/FitToParent.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void FitToParent::Fit() {
    auto* own = dynamic_cast<RectTransform*>(transform());
    auto* parent = own ? dynamic_cast<RectTransform*>(own->parent()) : nullptr;
    if (!parent || referenceSize.x <= 0 || referenceSize.y <= 0) return;
    const Vector2 room = parent->size();
    if (room.x <= 0 || room.y <= 0) return;
    // A 1280 x 1440 parent and the default reference give min(0.5, 1) = 0.5.
    const float scale = std::min(room.x / referenceSize.x, room.y / referenceSize.y);
    // Written only on a difference, so LateUpdate leaves a settled layout alone.
    if (own->sizeDelta() != referenceSize) own->SetSizeDelta(referenceSize);
    const Vector3 current = own->localScale();
    if (current.x != scale || current.y != scale) own->SetLocalScale({scale, scale, 1});
}

}  // namespace engine
