#include "screens/widgets/QuantitySlider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Slider.h"

namespace game {
namespace {
// Far below one step of the slider (1 / 1999 at the largest stock), far above
// the error of a single-precision position.
constexpr double kRoundingSlack = 1e-3;
}  // namespace

float QuantitySlider::Position(int quantity, int maxNum) {
    if (maxNum <= 1) return 0.f;
    return static_cast<float>(static_cast<double>(quantity - 1) / static_cast<double>(maxNum - 1));
}

int QuantitySlider::Quantity(float value, int maxNum) {
    if (maxNum <= 1) return 1;
    const double q = std::floor(static_cast<double>(maxNum - 1) * static_cast<double>(value) + 1.0 + kRoundingSlack);
    return static_cast<int>(std::clamp(q, 1.0, static_cast<double>(maxNum)));
}

void QuantitySlider::Show(engine::Slider* slider, int quantity, int maxNum) {
    if (slider) slider->SetValueWithoutNotify(Position(quantity, maxNum));
}

int QuantitySlider::Snap(engine::Slider* slider, float value, int maxNum) {
    const int q = Quantity(value, maxNum);
    Show(slider, q, maxNum);
    return q;
}

}  // namespace game
