// The quantity slider of the buy and use-item popups: a 0..1 slider over the
// quantities 1..maxNum. The position of q is (q - 1) / (maxNum - 1) (0 when
// maxNum is 1); a value v gives floor((maxNum - 1) * v + 1). Positions are
// single-precision, so the way back allows a little rounding: every quantity
// comes back as itself.
#pragma once

namespace engine {
class Slider;
}

namespace game {

class QuantitySlider {
public:
    static float Position(int quantity, int maxNum);
    // The quantity of a slider value, within 1..maxNum.
    static int Quantity(float value, int maxNum);
    // Moves the slider to the quantity's position without telling its listeners.
    static void Show(engine::Slider* slider, int quantity, int maxNum);
    // The quantity of `value`, with the slider snapped to its position.
    static int Snap(engine::Slider* slider, float value, int maxNum);
};

}  // namespace game
