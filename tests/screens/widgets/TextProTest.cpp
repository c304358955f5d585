/*
 * Checks how a label picks its font size and counts its lines. One test lays out labels with best
 * fit on and off and confirms the chosen size by laying the same text out again at fixed sizes.
 * The other follows one label from text to empty to text again, comparing screenshots. In both,
 * the line count is read only after a capture, because the capture is what draws the label.
 */
#include "screens/widgets/TextPro.h"

#include <gtest/gtest.h>

#include "engine/render/Screenshot.h"
#include "tests/screens/widgets/WidgetSceneFixture.h"

namespace {

using engine::Screenshot;

class TextProTest : public WidgetSceneTest {
protected:
    game::TextPro* Label(const std::string& text, engine::Vector2 size) {
        auto* label = Rect("Label", {0, 0}, size)->gameObject()->AddComponent<game::TextPro>();
        label->font = GameFont();
        label->color = engine::Color::black();
        label->SetText(text);
        return label;
    }
    // Whether every character of the text is visible at a size (the label's other settings).
    static bool FitsAt(game::TextPro* label, int size) {
        // Works on a copy of the settings. Best fit is switched off there so that the layout uses
        // exactly the given size instead of searching for its own.
        engine::TextSettings s = label->SettingsAt(1.f);
        s.bestFit = false;
        s.fontSize = size;
        return engine::TextLayout::Layout(s).visibleCharacterCount == engine::TextLayout::CodepointLength(s.text);
    }
};

TEST_F(TextProTest, BestFitTakesTheLargestSizeAtWhichTheWholeStringIsVisible) {
    ASSERT_NE(GameFont(), nullptr);
    struct Case {
        const char* what;
        const char* text;
        bool bestFit;
        int expected;  // the size laid out; 0: some size between the smallest and the largest
    } cases[] = {
        {"a short text fits at the largest", "Sell all", true, 40},
        {"a tagged text counts its tags", "<color=#FFD700>Sell all</color>", true, 12},
        {"a long text comes down until it fits", "The merchant buys every fish in the basket at today's price, glitter ones at double", true, 0},
        {"without best fit the label's size", "The merchant buys every fish in the basket at today's price", false, 24},
    };
    for (const Case& c : cases) {
        game::TextPro* label = Label(c.text, {300, 90});
        label->resizeTextForBestFit = c.bestFit;
        label->resizeTextMinSize = 12;
        label->resizeTextMaxSize = 40;
        label->fontSize = 24;
        const engine::TextLayoutResult laid = label->UseFitSettings();
        // The tagged string is 31 code points with its markup. No size shows them all, so the
        // search ends at the minimum, 12.
        if (c.expected) {
            EXPECT_EQ(laid.fontSize, c.expected) << c.what;
        } else {
            // Strictly inside 12 to 40, so the size comes from the search and not from a limit,
            // and one size larger was still allowed.
            EXPECT_GT(laid.fontSize, 12) << c.what;
            EXPECT_LT(laid.fontSize, 40) << c.what;
            EXPECT_TRUE(FitsAt(label, laid.fontSize)) << c.what;
            // Fitting at this size and failing at the next one shows that it is the largest that
            // fits.
            EXPECT_FALSE(FitsAt(label, laid.fontSize + 1)) << c.what;
        }
        ASSERT_FALSE(Screenshot::CaptureNow().empty());  // draws the label
        EXPECT_EQ(label->VisibleLines(), laid.lineCount()) << c.what;
        EXPECT_GE(label->VisibleLines(), 1) << c.what;
        engine::GameObject::DestroyImmediate(label->gameObject());
    }
}

TEST_F(TextProTest, AnEmptyTextDrawsNothingAndKeepsTheLineCount) {
    game::TextPro* label = Label("First line\nSecond line\nThird line", {400, 200});
    label->fontSize = 30;
    const engine::Capture shown = Screenshot::CaptureNow();
    EXPECT_EQ(label->VisibleLines(), 3);

    // The count stays at 3 from the earlier text, since an empty text does not reset it.
    label->SetText("");
    const engine::Capture empty = Screenshot::CaptureNow();
    EXPECT_EQ(label->VisibleLines(), 3);
    // With the label disabled, the capture serves as the blank reference for the other two.
    label->SetEnabled(false);
    const engine::Capture without = Screenshot::CaptureNow();
    EXPECT_EQ(empty.MaxRgbDifference(without), 0) << "the emptied label leaves no glyph on screen";
    // Shows that the comparison can detect text at all; otherwise the zero difference above would
    // prove nothing.
    EXPECT_GT(shown.MaxRgbDifference(without), 100);

    label->SetEnabled(true);
    label->SetText("One line again");
    Screenshot::CaptureNow();
    EXPECT_EQ(label->VisibleLines(), 1);
}

}  // namespace
