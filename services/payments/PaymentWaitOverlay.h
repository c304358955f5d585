// The purchase wait overlay and the canvas the payment layer's own screens draw on.
#pragma once
#include <memory>

#include "engine/core/Object.h"

namespace game {

// The purchase wait overlay "UI/_Tessel_ModelWait": a dimmed screen that takes every
// pointer press while a purchase is under way.
struct PaymentWaitOverlay {
    static constexpr int kSortingOrder = 32000;
    static std::unique_ptr<engine::GameObject> BuildTemplate();
};

// A root canvas of its own drawn over everything at `order`, laid out for 1280 × 720.
engine::GameObject* MakeOverlayCanvas(engine::GameObject& root, int order);

}  // namespace game
