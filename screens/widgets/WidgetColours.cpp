/*
 * Picks a price label's colour from the configured text colours; holding exactly the price is
 * enough, so 5 held against 5 gives white.
 */
#include "screens/widgets/WidgetColours.h"

#include "engine/ui/Text.h"
#include "framework/config/Consts.h"

namespace game {

engine::Color WidgetColours::Price(int held, int unitPrice) {
    const Consts& c = *Consts::Instance();
    return Of(held < unitPrice ? c.RED_TEXT_COLOR : c.WHITE_TEXT_COLOR);
}

void WidgetColours::ColourPrice(engine::Text* label, int held, int unitPrice) {
    if (label) label->color = Price(held, unitPrice);
}

}  // namespace game
