// Colours of the screens' labels: configured colours as drawing colours, and the
// price colour (red when the player cannot pay one unit, else white).
#pragma once
#include "engine/core/Math.h"
#include "framework/config/ColorRGBA.h"

namespace engine {
class Text;
}

namespace game {

class WidgetColours {
public:
    static engine::Color Of(const ColorRGBA& c) { return {c.r, c.g, c.b, c.a}; }
    static engine::Color Price(int held, int unitPrice);
    // Colours a price label; a null label is skipped.
    static void ColourPrice(engine::Text* label, int held, int unitPrice);
};

}  // namespace game
