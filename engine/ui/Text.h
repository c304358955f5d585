// A UI text label: content, font, size, colour, nine-way alignment, line spacing,
// wrapping, best fit and rich-text colour tags. Laid out once and kept as a texture
// until its content, settings, rectangle or screen scale change.
#pragma once
#include <string>

#include "engine/render/Textures.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public ComponentT<Text, Graphic>, public ILayoutElement {
public:
    Text() = default;
    Text(const Text& o);  // settings and text: the copy lays out and draws its own texture (a cache per object)

    FontPtr font;  // null: the first fallback face
    int fontSize = 14;
    float lineSpacing = 1.f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    void SetText(std::string t) {
        if (t == content_) return;
        content_ = std::move(t);
        ++contentVersion_;
    }
    const std::string& GetText() const { return content_; }

    // The layout in the label's own units (font size as set, the rectangle's size).
    const TextLayoutResult& Layout();
    int visibleCharacterCount() { return Layout().visibleCharacterCount; }
    int lineCount() { return Layout().lineCount(); }
    // The size best fit settled on (the font size without best fit).
    int resultFontSize() { return Layout().fontSize; }
    // Settings for the layout of this label at a pixel scale.
    TextSettings SettingsAt(float scale) const;

    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }
    void AddLayoutInputs(LayoutInputs& in) const override;

    void DrawGraphic(RenderContext& ctx, float groupAlpha) override;
    // Renders the texture if needed (normally done while drawing).
    TexturePtr CachedTexture() const { return texture_; }
    int rebuilds() const { return rebuilds_; }

protected:
    // Every layout of the label (its own units and each drawn texture) is made here;
    // a subclass may lay the text out by its own rule.
    virtual TextLayoutResult LayOut(const TextSettings& s) { return TextLayout::Layout(s); }

private:
    struct Key {
        std::string text;
        const Font* font = nullptr;
        int size = 0, minSize = 0, maxSize = 0;
        float spacing = 0, scale = 0;
        int align = 0, hwrap = 0, vwrap = 0;
        bool rich = false, best = false;
        float w = 0, h = 0;
        Color color;
        bool operator==(const Key&) const = default;
    };
    Key MakeKey(float scale) const;

    std::string content_;
    uint64_t contentVersion_ = 0;
    Key layoutKey_, textureKey_;
    bool haveLayout_ = false, haveTexture_ = false;
    TextLayoutResult layout_;
    TexturePtr texture_;
    int boxX_ = 0, boxY_ = 0;
    float textureScale_ = 1;
    int rebuilds_ = 0;
    // Preferred sizes for the layout, kept with the settings they were measured for.
    mutable Key preferredKey_;
    mutable bool havePreferred_ = false;
    mutable float preferredW_ = 0, preferredH_ = 0;
    void MeasurePreferred() const;
};

}  // namespace engine
