// Font faces (a font file and its face index) opened at any pixel size, the
// per-language default faces, the fallback faces searched for glyphs a face lacks,
// and finding installed fonts (fontconfig when present, else the Debian paths).
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null (with an error logged) when the file cannot be opened as a font.
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0, std::string name = {});

    const std::string& path() const { return path_; }
    int faceIndex() const { return faceIndex_; }
    const std::string& name() const { return name_; }

    bool HasGlyph(char32_t ch);
    // Metrics at a pixel size.
    int Advance(char32_t ch, int px);
    int MinX(char32_t ch, int px);
    int LineSkip(int px);
    int Ascent(int px);
    int Height(int px);
    // The TTF_Font* at a pixel size (a few sizes are kept open per face).
    void* AtSize(int px);

private:
    Font() = default;
    struct Sized {
        int px;
        void* font;
        uint64_t used;
    };
    std::string path_;
    int faceIndex_ = 0;
    std::string name_;
    std::vector<Sized> sizes_;
    uint64_t useCounter_ = 0;
};

using FontPtr = std::shared_ptr<Font>;

// Where a font family lives.
struct FontFile {
    std::string path;
    int faceIndex = 0;
};

class Fonts {
public:
    // The installed face of a family for a language ("Noto Sans CJK JP", "DejaVu Sans" ...); null when none.
    static FontPtr Find(const std::string& family, const std::string& lang = {});
    // The default face of a language code ("zh_CN", "zh_TW", "ja", "ko": Noto Sans CJK regional
    // faces; every other code: DejaVu Sans), falling back to any installed face.
    static FontPtr ForLanguage(const std::string& code);
    // Faces searched, in order, for glyphs the chosen face lacks.
    static const std::vector<FontPtr>& Fallbacks();
    static void SetFallbacks(std::vector<FontPtr> fonts);
    // The face a glyph is drawn with: `primary` when it has it, else the first fallback that has it.
    static Font* ForGlyph(Font* primary, char32_t ch);
    // True when at least one usable font is installed; else `error` says what to install.
    static bool Available(std::string* error = nullptr);
    // Replaces the system lookup (tests); an empty function restores it.
    static void SetLookup(std::function<std::optional<FontFile>(const std::string& family, const std::string& lang)> fn);
    // Drops cached faces (after a lookup change).
    static void ClearCache();
};

}  // namespace engine
