// Text layout: per-language faces and glyph fallback, wrapping (words and CJK),
// truncation and the visible counts, rich-text colour tags, line spacing,
// alignment and best fit.
#include <gtest/gtest.h>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

using namespace engine;

// Holds the Latin face and short builders for the layout tests. Expected widths and heights are
// measured from the face itself, so the tests don't depend on fixed pixel values.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        latin = Fonts::ForLanguage("en");
        ASSERT_TRUE(latin) << "DejaVu Sans is needed (fonts-dejavu-core)";
    }
    // The settings keep a raw font pointer, so the FontPtr it came from must outlive every layout
    // made with them. An extent of 0 sets no limit in that direction.
    TextSettings S(const std::string& text, Vector2 box, int size = 20) const {
        TextSettings s;
        s.text = text;
        s.font = latin.get();
        s.fontSize = size;
        s.extents = box;
        return s;
    }
    float W(const std::string& text, int size = 20) const { return TextLayout::PreferredWidth(S(text, {0, 0}, size)); }
    // Keeps ASCII only: glyphs of other scripts are left out of the string, so count those through
    // the glyphs instead.
    static std::string LineText(const LaidLine& l) {
        std::string s;
        for (auto& g : l.glyphs)
            if (g.ch < 128) s += static_cast<char>(g.ch);
        return s;
    }
    FontPtr latin;
};

TEST(Fonts, EachLanguageGetsItsFace) {
    struct Case {
        const char* code;
        int faceIndex;  // in NotoSansCJK-Regular.ttc; -1: DejaVu Sans
    } cases[] = {{"ja", 0}, {"ko", 1}, {"zh_CN", 2}, {"zh_TW", 3}, {"en", -1}, {"ru", -1}, {"TR", -1}, {"pt_BR", -1}};
    for (auto& c : cases) {
        FontPtr f = Fonts::ForLanguage(c.code);
        ASSERT_TRUE(f) << c.code;
        // For the -1 rows only the file is checked, not the face index.
        if (c.faceIndex >= 0) {
            EXPECT_NE(f->path().find("NotoSansCJK"), std::string::npos) << c.code;
            EXPECT_EQ(f->faceIndex(), c.faceIndex) << c.code;
        } else {
            EXPECT_NE(f->path().find("DejaVuSans"), std::string::npos) << c.code;
        }
    }
}

TEST(Fonts, MissingFontsAreReportedClearly) {
    // A lookup that finds nothing stands in for a machine without fonts. It is shared by the whole
    // process, so it must be reset below before other tests load a face.
    Fonts::SetLookup([](const std::string&, const std::string&) { return std::optional<FontFile>(); });
    std::string error;
    EXPECT_FALSE(Fonts::Available(&error));
    EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos);
    Fonts::SetLookup(nullptr);
    EXPECT_TRUE(Fonts::Available());
    EXPECT_EQ(Font::Load("/nonexistent.ttf"), nullptr);
}

TEST_F(TextLayoutTest, GlyphsMissingInTheFaceComeFromAFallback) {
    TextLayoutResult r = TextLayout::Layout(S("ab 鱼", {0, 0}));
    ASSERT_EQ(r.lineCount(), 1);
    auto& g = r.lines[0].glyphs;
    // The space has a glyph too, which puts the fish at index 3.
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[0].font, latin.get());
    EXPECT_NE(g[3].font, latin.get());
    EXPECT_TRUE(g[3].font->HasGlyph(U'鱼'));
    // Without this the test would prove nothing: a face that had the character would need no
    // fallback.
    EXPECT_FALSE(latin->HasGlyph(U'鱼'));
}

TEST_F(TextLayoutTest, WrapsAtSpacesBetweenCjkCharactersAndInsideLongWords) {
    float two = W("aaa bbb");
    // The box holds "aaa bbb" with one pixel to spare, so "ccc" has to wrap. The space at the
    // break stays in the first line's glyphs, yet the line's width must still be within the box.
    TextLayoutResult r = TextLayout::Layout(S("aaa bbb ccc", {two + 1, 0}));
    ASSERT_EQ(r.lineCount(), 2);
    EXPECT_EQ(LineText(r.lines[0]), "aaa bbb ");
    EXPECT_EQ(LineText(r.lines[1]), "ccc");
    EXPECT_LE(r.lines[0].width, two + 1);
    // A word longer than the line breaks between characters.
    r = TextLayout::Layout(S("abcdefghij", {W("abcd") + 1, 0}));
    // Four letters fit on the first line; the other six take two more.
    ASSERT_EQ(r.lineCount(), 3);
    EXPECT_EQ(LineText(r.lines[0]), "abcd");
    // CJK text breaks between any two characters.
    FontPtr ja = Fonts::ForLanguage("ja");
    TextSettings s = S("釣りの時間です", {0, 0});
    s.font = ja.get();
    // Seven characters of equal width, so a box of three and a pixel gives lines of 3, 3 and 1.
    float one = TextLayout::PreferredWidth(s) / 7;
    s.extents = {one * 3 + 1, 0};
    r = TextLayout::Layout(s);
    EXPECT_EQ(r.lineCount(), 3);
    EXPECT_EQ(r.visibleCharacterCount, 7);
    // Explicit breaks always start a line; without wrapping nothing else does.
    s = S("one\ntwo three", {W("one") + 1, 0});
    // The box is only as wide as "one", so "two three" would wrap if overflow were not set. The
    // explicit break alone gives the two lines.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    r = TextLayout::Layout(s);
    EXPECT_EQ(r.lineCount(), 2);
}

TEST_F(TextLayoutTest, TruncationDropsWholeLinesAndTheirCharacters) {
    // Wraps to "aaa ", "aaa " and "aaa": 4 + 4 + 3 = 11 characters. The zero height cuts nothing
    // while the line height is read.
    TextSettings s = S("aaa aaa aaa", {W("aaa") + 1, 0});
    float lineH = TextLayout::Layout(s).lineHeight;
    int height = latin->Height(20);
    // The first line needs the font height and each further one a line advance, so this is exactly
    // two lines. The third is dropped with its 3 characters, leaving 8 visible of 11.
    s.extents.y = lineH + height;  // two lines fit
    TextLayoutResult r = TextLayout::Layout(s);
    EXPECT_EQ(r.lineCount(), 2);
    EXPECT_EQ(r.visibleCharacterCount, 8);
    EXPECT_EQ(r.characterCount, 11);
    s.extents.y = height - 1.f;  // not even one line
    EXPECT_EQ(TextLayout::Layout(s).lineCount(), 0);
    // The box is still too low for one line, but with overflow nothing is cut.
    s.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(TextLayout::Layout(s).visibleCharacterCount, 11);
}

TEST_F(TextLayoutTest, ColourTagsInBothFormsColourTheTextAndAreNotCounted) {
    TextSettings s = S("a<color=#FF0000>b</color><color=\"#00FF00\">c</color>d<b>e</b><size=3>", {0, 0});
    s.color = Color::white();
    TextLayoutResult r = TextLayout::Layout(s);
    ASSERT_EQ(r.lineCount(), 1);
    auto& g = r.lines[0].glyphs;
    std::string shown = LineText(r.lines[0]);
    EXPECT_EQ(shown, "abcde<size=3>");  // unknown tags stay text
    EXPECT_EQ(g[0].color, Color::white());
    EXPECT_EQ(g[1].color, Color(1, 0, 0, 1));
    EXPECT_EQ(g[2].color, Color(0, 1, 0, 1));
    EXPECT_EQ(g[3].color, Color::white());
    // Five letters plus the 8 characters of "<size=3>"; the recognised tags add nothing.
    EXPECT_EQ(r.characterCount, 13);
    EXPECT_LT(r.characterCount, TextLayout::CodepointLength(s.text));
    // Without rich text the tags are plain characters.
    s.richText = false;
    EXPECT_EQ(TextLayout::Layout(s).characterCount, TextLayout::CodepointLength(s.text));
}

TEST_F(TextLayoutTest, LineSpacingScalesTheLineAdvance) {
    TextSettings s = S("a\nb", {0, 0});
    TextLayoutResult one = TextLayout::Layout(s);
    s.lineSpacing = 1.5f;
    TextLayoutResult wide = TextLayout::Layout(s);
    EXPECT_FLOAT_EQ(one.lineHeight, static_cast<float>(latin->LineSkip(20)));
    EXPECT_FLOAT_EQ(wide.lineHeight, latin->LineSkip(20) * 1.5f);
    // Two lines have one advance between them, so the second top and the total height both grow by
    // half a line skip. The pixel of tolerance leaves room for rounding.
    EXPECT_NEAR(wide.lines[1].top - one.lines[1].top, latin->LineSkip(20) * 0.5f, 1.f);
    EXPECT_NEAR(wide.height - one.height, latin->LineSkip(20) * 0.5f, 1.f);
}

TEST_F(TextLayoutTest, NineWayAlignment) {
    float w = W("abc"), h = static_cast<float>(latin->Height(20));
    const float boxW = 200, boxH = 100;
    // Relies on the anchors being numbered row by row: a % 3 is the column and a / 3 the row. For
    // a = 5 that is right and middle, so x = 200 - w and y = (100 - h) / 2.
    for (int a = 0; a < 9; ++a) {
        TextSettings s = S("abc", {boxW, boxH});
        s.alignment = static_cast<TextAnchor>(a);
        TextLayoutResult r = TextLayout::Layout(s);
        float x = a % 3 == 0 ? 0 : a % 3 == 1 ? (boxW - w) / 2 : boxW - w;
        float y = a / 3 == 0 ? 0 : a / 3 == 1 ? (boxH - h) / 2 : boxH - h;
        // Half a pixel of tolerance, as centring may round to a whole pixel.
        EXPECT_NEAR(r.lines[0].xOffset, x, 0.51f) << a;
        EXPECT_NEAR(r.lines[0].top, y, 0.51f) << a;
    }
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeAtWhichEverythingFits) {
    struct Case {
        const char* text;
        Vector2 box;
        int min, max;
    } cases[] = {
        {"short", {300, 60}, 10, 40},
        {"a text that has to wrap onto a few lines to fit", {200, 80}, 8, 40},
        {"never fits in this tiny box at all", {20, 10}, 10, 30},
        {"釣りの時間です、魚がたくさん", {120, 90}, 6, 48},
        {"<color=#FF0000>tagged</color> text", {150, 40}, 10, 40},
    };
    // Declared outside the loop to keep the face alive while the settings point to it.
    FontPtr ja = Fonts::ForLanguage("ja");
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        TextSettings s = S(c.text, c.box);
        if (std::string(c.text).find("釣") == 0) s.font = ja.get();
        s.bestFit = true;
        s.bestFitMinSize = c.min;
        s.bestFitMaxSize = c.max;
        TextLayoutResult got = TextLayout::Layout(s);
        // The same choice by trying every size from the largest down.
        int expected = c.min;
        // Starting from c.min and stopping at the first size that fits, this gives the largest
        // one, or the minimum when none fits, as in the tiny box.
        for (int size = c.max; size >= c.min; --size) {
            TextSettings t = s;
            t.bestFit = false;
            t.fontSize = size;
            TextLayoutResult r = TextLayout::Layout(t);
            // Fitting takes both: no characters cut off by the height, and a width inside the box
            // with a little room for float error.
            if (r.visibleCharacterCount == r.characterCount && r.width <= c.box.x + 0.01f) {
                expected = size;
                break;
            }
        }
        EXPECT_EQ(got.fontSize, expected);
    }
    // A text that fits at the largest size keeps it.
    TextSettings s = S("ok", {300, 100});
    s.bestFit = true;
    s.bestFitMaxSize = 30;
    EXPECT_EQ(TextLayout::Layout(s).fontSize, 30);
}
