// A colour of the named constants: red, green, blue and alpha from 0 to 1.
#pragma once

namespace game {

struct ColorRGBA {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    // A colour given as whole numbers from 0 to 255 (each divided by 255), opaque.
    static constexpr ColorRGBA FromBytes(int red, int green, int blue) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f};
    }
    bool operator==(const ColorRGBA&) const = default;
};

}  // namespace game
