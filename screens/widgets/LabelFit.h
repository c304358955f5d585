// Labels of the game shrink their text to fit their box: a text that is wider or
// taller than its box at the label's size is drawn smaller (down to half the size)
// instead of losing the words that do not fit.
#pragma once
#include "engine/ui/Text.h"

namespace game {

// Best fit between half the label's font size (at least 8) and the font size.
void ShrinkToFit(engine::Text& text);

}  // namespace game
