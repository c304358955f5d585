/*
 * Picks a music suffix by game hour and a scale, placement and canvas match by aspect ratio, using
 * only the argument given.
 */
#include "world/fishing/SceneTables.h"

namespace game {

std::optional<HourMusic> HourMusicOf(int h) {
    if (h >= 4 && h <= 8) return HourMusic{"_morning", true};
    if (h >= 10 && h <= 15) return HourMusic{"_noon", false};
    if (h >= 17 && h <= 20) return HourMusic{"_dusk", false};
    if (h >= 22 || (h >= 0 && h <= 2)) return HourMusic{"_night", false};
    return std::nullopt;
}

ScreenFitting ScreenFittingFor(float a) {
    constexpr float kWide = 1.7777778f;  // 16:9
    using S = ScreenFitting::Scale;
    using P = ScreenFitting::Place;
    // Tested from widest to narrowest, so each band needs only its lower bound. A ratio of 2.0
    // scales by 1.125; 2.4 reaches 1.35, which wider windows keep.
    if (a > 2.4f) return {S::Uniform, 1.35f, P::Kept, 0, 1};
    if (a > kWide) return {S::Uniform, a / kWide, P::Origin, 0, 1};
    if (a >= 1.64f) return {S::Kept, 1, P::Origin, 0, 1};
    if (a >= 1.4f) return {S::Flat, 1, P::AtX, 1, 1};
    if (a >= 1.1f) return {S::Flat, 1, P::AtX, 2.8f, 0.4f};
    if (a >= 0.8f) return {S::Flat, 1, P::AtX, 5, 0.1f};
    return {S::Flat, 1, P::AtX, 7, 0.1f};
}

}  // namespace game
