// The colour properties that clips and tweens animate on renderers and UI graphics:
// "color.r", "color.g", "color.b", "color.a" and "alpha" (floats 0..1).
#pragma once
#include <string_view>

#include "engine/anim/Animatable.h"
#include "engine/core/Math.h"

namespace engine {

inline float* ColorChannel(Color& c, std::string_view p) {
    if (p == "color.r") return &c.r;
    if (p == "color.g") return &c.g;
    if (p == "color.b") return &c.b;
    if (p == "color.a" || p == "alpha") return &c.a;
    return nullptr;
}

inline bool SetColorProperty(Color& c, std::string_view p, const AnimValue& v) {
    float* ch = ColorChannel(c, p);
    if (ch) *ch = AnimFloat(v);
    return ch != nullptr;
}

inline bool GetColorProperty(const Color& c, std::string_view p, AnimValue& out) {
    float* ch = ColorChannel(const_cast<Color&>(c), p);
    if (ch) out = *ch;
    return ch != nullptr;
}

}  // namespace engine
