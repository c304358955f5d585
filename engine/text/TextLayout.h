// Text layout in pixels: rich-text colour tags, one font per glyph (the chosen
// face, else the first fallback face that has the glyph), word and CJK wrapping,
// line spacing, nine-way alignment, vertical truncation and best fit. The visible
// character and line counts come from this layout.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/Font.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    std::string text;           // UTF-8
    Font* font = nullptr;       // the chosen face (null: the first fallback)
    int fontSize = 14;          // pixels
    float lineSpacing = 1.f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool richText = true;
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;
    Vector2 extents;            // the box, pixels (width, height)
    Color color = Color::white();
};

struct LaidGlyph {
    char32_t ch = 0;
    Font* font = nullptr;
    float x = 0;       // pen position from the box's left edge
    float advance = 0;
    Color color;
};

struct LaidLine {
    std::vector<LaidGlyph> glyphs;
    float width = 0;   // without trailing spaces
    float top = 0;     // from the box's top edge (down)
    float xOffset = 0; // alignment shift
};

struct TextLayoutResult {
    int fontSize = 0;            // size used (best fit may lower it)
    float lineHeight = 0;        // line advance (line skip × spacing)
    float ascent = 0;            // of the chosen face
    std::vector<LaidLine> lines; // the lines kept (truncation drops the rest)
    int visibleCharacterCount = 0;  // characters on kept lines (spaces and breaks count, tags do not)
    int lineCount() const { return static_cast<int>(lines.size()); }
    int characterCount = 0;      // characters of the text without tags
    float width = 0, height = 0; // extent of the kept lines
    Rect bounds;                 // box of the kept glyphs, pixels from the box's top-left (y down)
};

class TextLayout {
public:
    static TextLayoutResult Layout(const TextSettings& s);
    // Width of the widest line without wrapping, and the height with wrapping at `extents.x`.
    static float PreferredWidth(const TextSettings& s);
    static float PreferredHeight(const TextSettings& s);
    // Number of code points of a UTF-8 text (tags included).
    static int CodepointLength(const std::string& utf8);
    static std::u32string Decode(const std::string& utf8);
};

}  // namespace engine
