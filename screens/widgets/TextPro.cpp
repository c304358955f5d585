#include "screens/widgets/TextPro.h"

#include <algorithm>

#include "engine/text/Font.h"

namespace game {

namespace {

// The rule at the sizes of `s` (pixels): best fit walks from the largest size down with
// the layout's own best fit off; without best fit one layout at the label's size.
engine::TextLayoutResult FitLayout(engine::TextSettings s) {
    const bool bestFit = s.bestFit;
    s.bestFit = false;
    if (!bestFit) return engine::TextLayout::Layout(s);
    const int length = engine::TextLayout::CodepointLength(s.text);
    const int smallest = std::min(s.bestFitMinSize, s.bestFitMaxSize);
    engine::TextLayoutResult laid;
    for (int size = s.bestFitMaxSize; size >= smallest; --size) {
        s.fontSize = size;
        laid = engine::TextLayout::Layout(s);
        if (laid.visibleCharacterCount == length) break;
    }
    return laid;
}

bool HasInk(const engine::TextLayoutResult& laid) {
    for (const engine::LaidLine& line : laid.lines)
        for (const engine::LaidGlyph& g : line.glyphs)
            if (g.ch != U' ' && g.ch != U'\t' && g.ch != U'\n' && g.ch != U'\u3000') return true;
    return false;
}

}  // namespace

engine::TextLayoutResult TextPro::UseFitSettings() { return FitLayout(SettingsAt(1.f)); }

engine::TextLayoutResult TextPro::LayOut(const engine::TextSettings& s) {
    // Without any face there is nothing to lay out.
    if (!s.font && engine::Fonts::Fallbacks().empty()) return {};
    engine::TextLayoutResult laid = FitLayout(s);
    if (HasInk(laid)) visibleLines_ = laid.lineCount();
    return laid;
}

}  // namespace game
