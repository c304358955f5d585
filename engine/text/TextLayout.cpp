/*
 * Turns a UTF-8 string with optional colour tags into positioned lines of glyphs. Layout decodes
 * and parses the text once, then LayoutAt breaks it into lines, drops those that do not fit and
 * aligns the rest in the box. Best fit repeats LayoutAt at different sizes over the same parsed
 * characters. The preferred sizes take the same path with limits lifted, so measuring and drawing
 * agree on metrics and breaks.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {
struct RichChar {
    char32_t ch;
    Color color;
};

// Characters that permit a line break on either side without a space.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

std::string Narrow(const std::u32string& s) {
    std::string o;
    // One output character per input character; anything beyond ASCII becomes '?', which matches
    // no tag name.
    for (char32_t c : s) o += c < 128 ? static_cast<char>(c) : '?';
    return o;
}

// "<color=#RRGGBB>", "<color="#RRGGBB">" (also #RRGGBBAA), "</color>", and <b>, <i> which are dropped.
// Returns the tag length when `text` at `i` starts a tag.
size_t MatchTag(const std::u32string& t, size_t i, std::vector<Color>& stack) {
    size_t close = t.find(U'>', i);
    // Zero tells Parse that this is no tag, so the '<' is kept as ordinary text; the same goes for
    // unknown tags and unreadable colours.
    if (close == std::u32string::npos) return 0;
    std::string tag = Narrow(t.substr(i + 1, close - i - 1));
    size_t len = close - i + 1;
    if (tag == "/color") {
        // The base colour at the bottom is never popped, so a stray closing tag vanishes and the
        // stack is never empty.
        if (stack.size() > 1) stack.pop_back();
        return len;
    }
    if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") return len;
    if (tag.rfind("color=", 0) == 0) {
        std::string v = tag.substr(6);
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        Color c;
        if (Color::TryParseHtml(v.c_str(), c)) {
            stack.push_back(c);
            return len;
        }
    }
    return 0;
}

std::vector<RichChar> Parse(const std::string& text, bool rich, Color base) {
    std::u32string t = TextLayout::Decode(text);
    std::vector<RichChar> out;
    out.reserve(t.size());
    std::vector<Color> stack{base};
    for (size_t i = 0; i < t.size();) {
        if (rich && t[i] == U'<') {
            if (size_t n = MatchTag(t, i, stack)) {
                i += n;
                continue;
            }
        }
        // Dropping '\r' makes a CRLF pair count as one line break.
        if (t[i] != U'\r') out.push_back({t[i], stack.back()});
        ++i;
    }
    return out;
}

Font* Primary(Font* f) {
    if (f) return f;
    auto& fb = Fonts::Fallbacks();
    return fb.empty() ? nullptr : fb.front().get();
}

// Right edge of the last visible glyph. Trailing spaces do not count, so they neither widen a line
// nor shift its alignment.
float LineWidth(const std::vector<LaidGlyph>& g) {
    for (size_t i = g.size(); i-- > 0;)
        if (!IsSpace(g[i].ch) && g[i].ch != U'\n') return g[i].x + g[i].advance;
    return 0;
}

// Lines before truncation and alignment.
std::vector<LaidLine> Break(const std::vector<RichChar>& chars, Font* primary, int px, float maxWidth) {
    // Starts with one line, so lines.back() is valid even for empty text.
    std::vector<LaidLine> lines(1);
    float x = 0;
    for (const RichChar& rc : chars) {
        LaidLine* line = &lines.back();
        if (rc.ch == U'\n') {
            // The newline stays as a glyph of zero advance, so the glyph counts still add up to
            // the character count.
            line->glyphs.push_back({rc.ch, primary, x, 0, rc.color});
            lines.emplace_back();
            x = 0;
            continue;
        }
        Font* f = Fonts::ForGlyph(primary, rc.ch);
        float adv = f ? static_cast<float>(f->Advance(rc.ch, px)) : 0.f;
        // Spaces may hang past the edge, and a line with nothing visible yet takes the character
        // however wide it is, so narrow boxes still make progress.
        if (maxWidth > 0 && x + adv > maxWidth && !IsSpace(rc.ch) && LineWidth(line->glyphs) > 0) {
            // Break at the last opportunity: after a space, or around a CJK character.
            auto& g = line->glyphs;
            size_t k = 0;
            for (size_t j = g.size(); j-- > 1;) {
                if (IsSpace(g[j - 1].ch) || IsCjk(g[j - 1].ch) || IsCjk(g[j].ch)) {
                    k = j;
                    break;
                }
            }
            // The new character may itself start the next line, so nothing already placed has to
            // move.
            if (IsCjk(rc.ch) || (!g.empty() && IsSpace(g.back().ch))) k = g.size();
            // One long word has no opportunity, so it is split right before the new character.
            if (k == 0) k = g.size();
            LaidLine next;
            // With 10 px glyphs and a width of 50, adding "e" to "ab cd" gives k = 3 and shift =
            // 30: "c" and "d" move to 0 and 10 on the next line, and "e" lands at 20.
            float shift = k < g.size() ? g[k].x : x;
            for (size_t j = k; j < g.size(); ++j) {
                LaidGlyph m = g[j];
                m.x -= shift;
                next.glyphs.push_back(m);
            }
            g.resize(k);
            x -= shift;
            lines.push_back(std::move(next));
            line = &lines.back();
        }
        line->glyphs.push_back({rc.ch, f, x, adv, rc.color});
        x += adv;
    }
    for (auto& l : lines) l.width = LineWidth(l.glyphs);
    return lines;
}

TextLayoutResult LayoutAt(const TextSettings& s, const std::vector<RichChar>& chars, int px) {
    TextLayoutResult r;
    r.fontSize = px;
    r.characterCount = static_cast<int>(chars.size());
    Font* primary = Primary(s.font);
    if (!primary || px <= 0) return r;
    float fontHeight = static_cast<float>(primary->Height(px));
    r.lineHeight = static_cast<float>(primary->LineSkip(px)) * s.lineSpacing;
    r.ascent = static_cast<float>(primary->Ascent(px));
    float maxW = s.horizontalOverflow == HorizontalWrapMode::Wrap ? s.extents.x : 0.f;
    std::vector<LaidLine> lines = Break(chars, primary, px, maxW);
    // Empty text gives no lines, and so a height of 0 rather than one line's.
    if (lines.size() == 1 && lines[0].glyphs.empty()) lines.clear();
    // Vertical truncation: a line stays only when it fits whole.
    size_t keep = lines.size();
    if (s.verticalOverflow == VerticalWrapMode::Truncate && s.extents.y > 0) {
        // Only the last line needs its font height, not a full line step. With font height 20,
        // step 24 and box height 50, two lines need 44 and stay, while a third needs 68 and goes.
        keep = 0;
        while (keep < lines.size() && keep * r.lineHeight + fontHeight <= s.extents.y + 0.01f) ++keep;
    }
    lines.resize(keep);
    float blockH = lines.empty() ? 0.f : (lines.size() - 1) * r.lineHeight + fontHeight;
    float widest = 0;
    for (auto& l : lines) widest = std::max(widest, l.width);
    // A side without a limit takes the text's own size, so alignment has no spare room to share
    // out there.
    float boxW = s.extents.x > 0 ? s.extents.x : widest;
    float boxH = s.extents.y > 0 ? s.extents.y : blockH;
    int a = static_cast<int>(s.alignment);
    // Alignments run in rows of three: 5 gives column 2 and row 1, right-aligned in the middle.
    int col = a % 3, row = a / 3;
    float y0 = row == 0 ? 0.f : row == 1 ? (boxH - blockH) / 2 : boxH - blockH;
    // Whole pixels; text taller than the box gives a negative offset when centred or
    // bottom-aligned.
    y0 = std::floor(y0 + 0.5f);
    // Starts inverted, so the bounds stay at their default when no line holds a glyph.
    float bx0 = 1e30f, by0 = 1e30f, bx1 = -1e30f, by1 = -1e30f;
    for (size_t i = 0; i < lines.size(); ++i) {
        LaidLine& l = lines[i];
        float off = col == 0 ? 0.f : col == 1 ? (boxW - l.width) / 2 : boxW - l.width;
        l.xOffset = std::floor(off + 0.5f);
        l.top = std::floor(y0 + i * r.lineHeight + 0.5f);
        r.visibleCharacterCount += static_cast<int>(l.glyphs.size());
        if (!l.glyphs.empty()) {
            bx0 = std::min(bx0, l.xOffset);
            // Unlike the line width, the bounds include trailing spaces.
            bx1 = std::max(bx1, l.xOffset + std::max(l.width, l.glyphs.back().x + l.glyphs.back().advance));
            by0 = std::min(by0, l.top);
            by1 = std::max(by1, l.top + fontHeight);
        }
    }
    r.width = widest;
    r.height = blockH;
    if (bx1 >= bx0) r.bounds = {bx0, by0, bx1 - bx0, by1 - by0};
    r.lines = std::move(lines);
    return r;
}
}  // namespace

std::u32string TextLayout::Decode(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // An invalid lead byte or a sequence cut off by the end of the string yields U+FFFD and
        // consumes one byte, so the loop always advances.
        char32_t cp = 0xFFFD;
        size_t n = 1;
        if (c < 0x80) cp = c;
        else if ((c >> 5) == 6 && i + 1 < s.size()) { cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F); n = 2; }
        else if ((c >> 4) == 14 && i + 2 < s.size()) { cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F); n = 3; }
        else if ((c >> 3) == 30 && i + 3 < s.size()) {
            cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            n = 4;
        }
        out.push_back(cp);
        i += n;
    }
    return out;
}

int TextLayout::CodepointLength(const std::string& utf8) { return static_cast<int>(Decode(utf8).size()); }

TextLayoutResult TextLayout::Layout(const TextSettings& s) {
    std::vector<RichChar> chars = Parse(s.text, s.richText, s.color);
    if (!s.bestFit) return LayoutAt(s, chars, s.fontSize);
    // Keeps 1 <= lo <= hi even for swapped limits: a minimum of 20 and a maximum of 10 give 10 for
    // both.
    int lo = std::max(1, std::min(s.bestFitMinSize, s.bestFitMaxSize)), hi = std::max(lo, s.bestFitMaxSize);
    auto fits = [&](const TextLayoutResult& r) {
        // Truncated lines lower the visible count, so a size that loses text does not fit even
        // though the remaining block does.
        return r.visibleCharacterCount == r.characterCount &&
               (s.horizontalOverflow == HorizontalWrapMode::Overflow || s.extents.x <= 0 || r.width <= s.extents.x + 0.01f) &&
               (s.verticalOverflow == VerticalWrapMode::Overflow || s.extents.y <= 0 || r.height <= s.extents.y + 0.01f);
    };
    TextLayoutResult best = LayoutAt(s, chars, hi);
    if (fits(best)) return best;
    TextLayoutResult atMin = LayoutAt(s, chars, lo);
    // Even the smallest size is too big; it is used all the same, with whatever overflow or
    // truncation results.
    if (!fits(atMin)) return atMin;
    // Largest size that fits, between lo (fits) and hi (does not).
    best = std::move(atMin);
    // The search relies on smaller sizes fitting whenever larger ones do. From lo 10 and hi 14, 12
    // fits and 13 does not, so the loop ends with the layout at 12.
    while (hi - lo > 1) {
        int mid = (lo + hi) / 2;
        TextLayoutResult r = LayoutAt(s, chars, mid);
        if (fits(r)) {
            lo = mid;
            best = std::move(r);
        } else {
            hi = mid;
        }
    }
    return best;
}

float TextLayout::PreferredWidth(const TextSettings& s) {
    TextSettings t = s;
    // Without wrapping or a box, only explicit newlines break lines, so the result is the widest
    // of those.
    t.horizontalOverflow = HorizontalWrapMode::Overflow;
    t.verticalOverflow = VerticalWrapMode::Overflow;
    t.bestFit = false;
    t.extents = {0, 0};
    return LayoutAt(t, Parse(t.text, t.richText, t.color), t.fontSize).width;
}

float TextLayout::PreferredHeight(const TextSettings& s) {
    TextSettings t = s;
    t.verticalOverflow = VerticalWrapMode::Overflow;
    t.bestFit = false;
    // The width is left in place, so wrapped text is measured at the number of lines it will
    // really take.
    t.extents.y = 0;
    return LayoutAt(t, Parse(t.text, t.richText, t.color), t.fontSize).height;
}

}  // namespace engine
