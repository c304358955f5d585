/*
 * Sets best-fit limits from the font size: 30 may shrink to 15, 12 to 8, while 6 stays 6 because
 * the minimum is capped at the font size.
 */
#include "screens/widgets/LabelFit.h"

#include <algorithm>

namespace game {

void ShrinkToFit(engine::Text& text) {
    text.resizeTextForBestFit = true;
    text.resizeTextMaxSize = text.fontSize;
    text.resizeTextMinSize = std::min(text.fontSize, std::max(8, text.fontSize / 2));
}

}  // namespace game
