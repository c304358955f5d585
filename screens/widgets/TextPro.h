// A text label that fits itself with its own best-fit rule and records how many lines
// its last layout has. With best fit on it tries each font size from the largest down
// and keeps the first at which every character of the text string is visible; rich-text
// tags count in the string's length but are never visible, so a tagged text settles at
// the smallest size. Everything else (text, font, sizes, alignment) is the label's own.
#pragma once
#include "engine/ui/Text.h"

namespace game {

class TextPro : public engine::ComponentT<TextPro, engine::Text> {
public:
    // The line count of the last layout that put glyphs on screen; a layout without
    // any (an empty text) leaves it as it was.
    int VisibleLines() const { return visibleLines_; }
    void SetVisibleLines(int lines) { visibleLines_ = lines; }

    // Lays the text out into the label's rectangle, in the label's own units, by the rule above.
    engine::TextLayoutResult UseFitSettings();

protected:
    engine::TextLayoutResult LayOut(const engine::TextSettings& s) override;

private:
    int visibleLines_ = 0;
};

}  // namespace game
