// Properties that animation clips and tweens set on components other than the
// transform (sprite frame, colour, alpha, enabled...). A component that can be
// animated implements IAnimatable; the animators find it on the target object.
//
// Property names used by the engine's clips and tweens:
//   "sprite"   string: sprite address or name of the frame to show
//   "color.r", "color.g", "color.b", "color.a"   float 0..1
//   "alpha"    float 0..1 (same as "color.a" for most renderers)
//   "enabled"  bool: the component's enabled flag
// Transform properties ("localPosition.x" ...) and "active" are handled by the
// engine itself and never reach IAnimatable.
#pragma once
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// A value of an animated property.
using AnimValue = std::variant<float, bool, int, std::string>;

class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    // Sets the property; false when this component has no such property.
    virtual bool SetAnimatedProperty(std::string_view property, const AnimValue& value) = 0;
    // Reads the property (for tweens' start values and for restoring defaults).
    virtual bool GetAnimatedProperty(std::string_view property, AnimValue& out) const {
        (void)property;
        (void)out;
        return false;
    }
};

// Float view of a value (bools and ints convert; strings give 0).
inline float AnimFloat(const AnimValue& v) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1.f : 0.f;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    return 0.f;
}

}  // namespace engine
