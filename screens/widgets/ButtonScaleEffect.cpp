/*
 * Runs at most one scaling routine at a time: each pointer event stops the current one before
 * starting another, so two never write the scale in the same frame. Both directions are factors of
 * the scale captured on enable.
 */
#include "screens/widgets/ButtonScaleEffect.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

void ButtonScaleEffect::OnEnable() { restScale_ = transform()->localScale(); }

void ButtonScaleEffect::OnDisable() {
    StopScaling();
    transform()->SetLocalScale(restScale_);
}

void ButtonScaleEffect::StopScaling() {
    if (scaling_.valid()) StopRoutine(scaling_);
    scaling_ = {};
}

void ButtonScaleEffect::OnPointerDown(engine::PointerEventData&) {
    StopScaling();
    scaling_ = StartRoutine(ScaleRoutine(1, downScale, downDuration));
}

void ButtonScaleEffect::OnPointerUp(engine::PointerEventData&) {
    StopScaling();
    // Turns the current scale back into a factor of rest, so a release at 0.98 grows from 0.98
    // without a jump. A rest x of 0 cannot be divided by, so 1 is used.
    const float now = restScale_.x != 0 ? transform()->localScale().x / restScale_.x : 1;
    scaling_ = StartRoutine(ScaleRoutine(now, 1, upDuration));
}

engine::Routine ButtonScaleEffect::ScaleRoutine(float begin, float end, float duration) {
    auto scaled = [this](float f) { return engine::Vector3{restScale_.x * f, restScale_.y * f, restScale_.z * f}; };
    float t = 0;
    while (t < duration) {
        transform()->SetLocalScale(scaled(begin + std::clamp(t / duration, 0.f, 1.f) * (end - begin)));
        t += engine::Time::fixedDeltaTime();
        co_await engine::NextFrame{};
    }
    // The loop stops before writing the end factor; a duration of 0 skips it and lands here at
    // once.
    transform()->SetLocalScale(scaled(end));
}

}  // namespace game
