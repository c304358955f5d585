/*
 * Finds font files, opens them as faces and hands out SDL_ttf handles per pixel size. A request
 * goes from Fonts::Find through Lookup, which picks a file, to Open, which shares one Font per
 * file and face index. A Font opens its sizes lazily in AtSize, and the metric methods go through
 * it. All caches sit in one FontsState without locking, so calls must not overlap between threads.
 * Clearing them releases the caches' ownership, so raw Font pointers need another owner to outlive
 * that.
 */
#include "engine/text/Font.h"

#include <SDL_ttf.h>
#include <dlfcn.h>
#include <strings.h>
#include <sys/stat.h>

#include <map>
#include <algorithm>
#include <cctype>

#include "engine/core/Debug.h"
#include "engine/text/TextRaster.h"

namespace engine {
namespace {
// Upper limit on the TTF_Font handles one face keeps open; AtSize closes the least recently used
// beyond it.
constexpr size_t kOpenSizesPerFace = 6;

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Debug::LogError(std::string("font rendering could not start: ") + TTF_GetError());
        return false;
    }
    return true;
}

bool FileExists(const std::string& p) {
    struct stat st {};
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// ---- fontconfig, loaded at run time when installed ----------------------------
struct FontConfigApi {
    // Stays loaded for the rest of the run, since the function pointers below point into it.
    void* lib = nullptr;
    void* config = nullptr;
    void* (*InitLoadConfigAndFonts)() = nullptr;
    void* (*NameParse)(const unsigned char*) = nullptr;
    int (*ConfigSubstitute)(void*, void*, int) = nullptr;
    void (*DefaultSubstitute)(void*) = nullptr;
    void* (*FontMatch)(void*, void*, int*) = nullptr;
    int (*PatternGetString)(const void*, const char*, int, unsigned char**) = nullptr;
    int (*PatternGetInteger)(const void*, const char*, int, int*) = nullptr;
    void (*PatternDestroy)(void*) = nullptr;
    // True only when the library loaded, every symbol resolved and a configuration was built;
    // Match does nothing otherwise.
    bool ok = false;

    FontConfigApi() {
        lib = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return;
        auto sym = [this](auto& fn, const char* name) {
            // The target type comes from the pointer passed in, so each declaration above must
            // match fontconfig's real signature.
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            return fn != nullptr;
        };
        ok = sym(InitLoadConfigAndFonts, "FcInitLoadConfigAndFonts") && sym(NameParse, "FcNameParse") &&
             sym(ConfigSubstitute, "FcConfigSubstitute") && sym(DefaultSubstitute, "FcDefaultSubstitute") &&
             sym(FontMatch, "FcFontMatch") && sym(PatternGetString, "FcPatternGetString") &&
             sym(PatternGetInteger, "FcPatternGetInteger") && sym(PatternDestroy, "FcPatternDestroy");
        if (ok) config = InitLoadConfigAndFonts();
        ok = ok && config;
    }

    // The matched file; with `family` set, only when the match carries that family.
    std::optional<FontFile> Match(const std::string& family, const std::string& lang) {
        if (!ok) return std::nullopt;
        std::string q = family.empty() ? "sans-serif" : family;
        // Builds a fontconfig pattern such as "DejaVu Sans:lang=ja".
        if (!lang.empty()) q += ":lang=" + lang;
        void* pat = NameParse(reinterpret_cast<const unsigned char*>(q.c_str()));
        if (!pat) return std::nullopt;
        // Fontconfig expects both substitutions to be applied to a pattern before it is matched.
        ConfigSubstitute(config, pat, 0 /* FcMatchPattern */);
        DefaultSubstitute(pat);
        int result = 0;
        void* m = FontMatch(config, pat, &result);
        PatternDestroy(pat);
        if (!m) return std::nullopt;
        std::optional<FontFile> out;
        unsigned char* file = nullptr;
        if (PatternGetString(m, "file", 0, &file) == 0 && file) {
            // FontMatch answers with the nearest font even when the family is not installed, so
            // the names are compared. A font may carry several names, hence the loop; an empty
            // family accepts whatever was matched.
            bool familyOk = family.empty();
            unsigned char* fam = nullptr;
            for (int i = 0; !familyOk && PatternGetString(m, "family", i, &fam) == 0; ++i)
                familyOk = strcasecmp(reinterpret_cast<char*>(fam), family.c_str()) == 0;
            int index = 0;
            PatternGetInteger(m, "index", 0, &index);
            // Copies the path while m is alive: `file` points into the pattern destroyed below.
            if (familyOk) out = FontFile{reinterpret_cast<char*>(file), index};
        }
        PatternDestroy(m);
        return out;
    }
};
FontConfigApi& Fc() {
    static FontConfigApi api;
    return api;
}

// Debian's paths of the families the game uses, for machines without fontconfig.
std::optional<FontFile> DebianPath(const std::string& family) {
    // Keys are lower case to match the folded name below. The number picks a face inside the
    // collection file, so the CJK families share one path.
    static const std::map<std::string, FontFile> known = {
        {"dejavu sans", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0}},
        {"dejavu sans bold", {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0}},
        {"noto sans cjk jp", {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0}},
        {"noto sans cjk kr", {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 1}},
        {"noto sans cjk sc", {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2}},
        {"noto sans cjk tc", {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 3}},
        {"noto sans cjk hk", {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 4}},
    };
    std::string key;
    for (char c : family) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = known.find(key);
    if (it == known.end() || !FileExists(it->second.path)) return std::nullopt;
    return it->second;
}

struct FontsState {
    std::function<std::optional<FontFile>(const std::string&, const std::string&)> lookup;
    std::map<std::string, FontPtr> byKey;  // path#index
    std::map<std::string, FontPtr> byFamily;
    std::vector<FontPtr> fallbacks;
    // Tells a list deliberately set to empty from one not built yet.
    bool fallbacksSet = false;
};
FontsState& FS() {
    static FontsState s;
    return s;
}

// A replacement lookup has the last word, even when it finds nothing. Otherwise fontconfig is
// asked first, then the fixed paths. An empty family means any face, so there the two default
// families are tried in turn.
std::optional<FontFile> Lookup(const std::string& family, const std::string& lang) {
    auto& s = FS();
    if (s.lookup) return s.lookup(family, lang);
    if (auto f = Fc().Match(family, lang)) return f;
    if (!family.empty()) return DebianPath(family);
    for (const char* fam : {"DejaVu Sans", "Noto Sans CJK SC"})
        if (auto f = DebianPath(fam)) return f;
    return std::nullopt;
}

// Two families that resolve to the same file and index share one Font, which keeps the name it was
// first opened under. A failed load is not remembered and is tried again next time.
FontPtr Open(const FontFile& f, const std::string& name) {
    auto& s = FS();
    std::string key = f.path + "#" + std::to_string(f.faceIndex);
    auto it = s.byKey.find(key);
    if (it != s.byKey.end()) return it->second;
    FontPtr font = Font::Load(f.path, f.faceIndex, name);
    if (font) s.byKey[key] = font;
    return font;
}

// Turns a game language code into fontconfig's form, for example "pt_BR" into "pt-br".
std::string FcLang(const std::string& code) {
    if (code == "zh_CN") return "zh-cn";
    if (code == "zh_TW") return "zh-tw";
    std::string out;
    for (char c : code) out += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

// ---- Font ---------------------------------------------------------------------
FontPtr Font::Load(const std::string& path, int faceIndex, std::string name) {
    if (!EnsureTtf()) return nullptr;
    TTF_Font* probe = TTF_OpenFontIndex(path.c_str(), 16, faceIndex);
    if (!probe) {
        Debug::LogError("font could not be opened: " + path + " (" + TTF_GetError() + ")");
        return nullptr;
    }
    // Opened only to know that it is a font: the faces of languages never shown would
    // otherwise each hold their tables for the whole run. Sizes open on first use.
    TTF_CloseFont(probe);
    // The constructor is private, which rules out make_shared.
    auto f = FontPtr(new Font());
    f->path_ = path;
    f->faceIndex_ = faceIndex;
    f->name_ = name.empty() ? path : std::move(name);
    return f;
}

Font::~Font() {
    // Once SDL_ttf has shut down, its fonts can no longer be closed, so a face that outlives it
    // leaves the handles alone.
    if (!TTF_WasInit()) return;
    for (auto& s : sizes_) TTF_CloseFont(static_cast<TTF_Font*>(s.font));
}

// Returns an open handle of this size or opens one. The face keeps ownership, and a later call
// with a new size may close the handle, so callers must fetch it again rather than store it.
void* Font::AtSize(int px) {
    if (px < 1) px = 1;
    ++useCounter_;
    for (auto& s : sizes_)
        if (s.px == px) {
            s.used = useCounter_;
            return s.font;
        }
    TTF_Font* f = TTF_OpenFontIndex(path_.c_str(), px, faceIndex_);
    // When the size cannot be opened, any size already open stands in, so the result may differ
    // from px; null comes back only when none is open.
    if (!f) return sizes_.empty() ? nullptr : sizes_.front().font;
    // Eviction waits until the new size has opened, so a failed open costs no cached one. With six
    // sizes open, a seventh closes the one with the lowest use stamp.
    if (sizes_.size() >= kOpenSizesPerFace) {
        auto lru = std::min_element(sizes_.begin(), sizes_.end(), [](auto& a, auto& b) { return a.used < b.used; });
        TTF_CloseFont(static_cast<TTF_Font*>(lru->font));
        sizes_.erase(lru);
    }
    sizes_.push_back({px, f, useCounter_});
    return f;
}

bool Font::HasGlyph(char32_t ch) {
    // Which glyphs a face has does not depend on size, so any open handle will do and no extra
    // size is opened.
    auto* f = static_cast<TTF_Font*>(sizes_.empty() ? AtSize(16) : sizes_.front().font);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(ch)) != 0;
}

int Font::Advance(char32_t ch, int px) {
    int minx, maxx, miny, maxy, adv = 0;
    auto* f = static_cast<TTF_Font*>(AtSize(px));
    // Without a font or metrics the advance is 0, so the character takes no room in a layout.
    if (!f || TTF_GlyphMetrics32(f, static_cast<Uint32>(ch), &minx, &maxx, &miny, &maxy, &adv) != 0) return 0;
    return adv;
}

// Distance from the pen position to the glyph's left edge; negative when the glyph reaches left of
// the pen.
int Font::MinX(char32_t ch, int px) {
    int minx = 0, maxx, miny, maxy, adv;
    auto* f = static_cast<TTF_Font*>(AtSize(px));
    if (!f || TTF_GlyphMetrics32(f, static_cast<Uint32>(ch), &minx, &maxx, &miny, &maxy, &adv) != 0) return 0;
    return minx;
}

int Font::LineSkip(int px) {
    auto* f = static_cast<TTF_Font*>(AtSize(px));
    // With no handle, this and the two methods below fall back to the pixel size as a rough
    // measure.
    return f ? TTF_FontLineSkip(f) : px;
}
int Font::Ascent(int px) {
    auto* f = static_cast<TTF_Font*>(AtSize(px));
    return f ? TTF_FontAscent(f) : px;
}
int Font::Height(int px) {
    auto* f = static_cast<TTF_Font*>(AtSize(px));
    return f ? TTF_FontHeight(f) : px;
}

// ---- Fonts --------------------------------------------------------------------
FontPtr Fonts::Find(const std::string& family, const std::string& lang) {
    auto& s = FS();
    std::string key = family + "|" + lang;
    auto it = s.byFamily.find(key);
    if (it != s.byFamily.end()) return it->second;
    FontPtr f;
    if (auto file = Lookup(family, lang)) f = Open(*file, family);
    // Only hits are cached; a missing family is looked up again on each call.
    if (f) s.byFamily[key] = f;
    return f;
}

FontPtr Fonts::ForLanguage(const std::string& code) {
    static const std::map<std::string, std::string> cjk = {
        {"zh_CN", "Noto Sans CJK SC"}, {"zh_TW", "Noto Sans CJK TC"}, {"ja", "Noto Sans CJK JP"}, {"ko", "Noto Sans CJK KR"}};
    auto it = cjk.find(code);
    std::string family = it != cjk.end() ? it->second : "DejaVu Sans";
    // For "ja" this tries Noto Sans CJK JP, then any face matched for Japanese, then any face at
    // all. Null means that all three failed.
    if (FontPtr f = Find(family, FcLang(code))) return f;
    if (FontPtr f = Find("", FcLang(code))) return f;
    return Find("", "");
}

// Built on first use. The reference is to the live list, which SetFallbacks and ClearCache change.
const std::vector<FontPtr>& Fonts::Fallbacks() {
    auto& s = FS();
    if (!s.fallbacksSet) {
        s.fallbacksSet = true;
        for (const char* fam : {"DejaVu Sans", "Noto Sans CJK SC"})
            if (FontPtr f = Find(fam)) s.fallbacks.push_back(f);
    }
    return s.fallbacks;
}

void Fonts::SetFallbacks(std::vector<FontPtr> fonts) {
    FS().fallbacks = std::move(fonts);
    FS().fallbacksSet = true;
}

Font* Fonts::ForGlyph(Font* primary, char32_t ch) {
    if (primary && primary->HasGlyph(ch)) return primary;
    for (auto& f : Fallbacks())
        if (f.get() != primary && f->HasGlyph(ch)) return f.get();
    // No face has the glyph: the primary is returned anyway, or the first fallback when there is
    // no primary, so null means there is no face at all.
    return primary ? primary : (Fallbacks().empty() ? nullptr : Fallbacks().front().get());
}

bool Fonts::Available(std::string* error) {
    if (ForLanguage("en")) return true;
    if (error)
        *error = "no usable font is installed (install the Debian packages fonts-dejavu-core and fonts-noto-cjk)";
    return false;
}

void Fonts::SetLookup(std::function<std::optional<FontFile>(const std::string&, const std::string&)> fn) {
    FS().lookup = std::move(fn);
    // Faces found through the previous lookup would otherwise keep being served from the caches.
    ClearCache();
}

void Fonts::ClearCache() {
    auto& s = FS();
    s.byFamily.clear();
    s.byKey.clear();
    // Also drops a list given to SetFallbacks; the next Fallbacks call builds the default one
    // again.
    s.fallbacks.clear();
    s.fallbacksSet = false;
    TextRaster::ClearCache();
}

}  // namespace engine
