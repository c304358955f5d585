/*
 * Lays text out and draws it from a cached texture. Three results are cached separately: the
 * layout in local units, the preferred sizes and the texture at screen scale. Each is stored with
 * the Key it was made for and made again when a fresh MakeKey differs, so setters need not
 * invalidate anything. SettingsAt supplies the matching layout settings for a given scale.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/text/TextRaster.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A new setting has to be added to this list, to SettingsAt and to MakeKey; the caches are left
// out, so their flags start false.
Text::Text(const Text& o)
    : ComponentT<Text, Graphic>(o),
      font(o.font),
      fontSize(o.fontSize),
      lineSpacing(o.lineSpacing),
      alignment(o.alignment),
      horizontalOverflow(o.horizontalOverflow),
      verticalOverflow(o.verticalOverflow),
      supportRichText(o.supportRichText),
      resizeTextForBestFit(o.resizeTextForBestFit),
      resizeTextMinSize(o.resizeTextMinSize),
      resizeTextMaxSize(o.resizeTextMaxSize),
      content_(o.content_) {}

TextSettings Text::SettingsAt(float scale) const {
    TextSettings s;
    s.text = content_;
    s.font = font ? font.get() : nullptr;
    // Sizes become whole pixels and never drop below 1: 14 at scale 1.5 gives 21, and at 0.02 it
    // gives 1 instead of 0.
    s.fontSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.richText = supportRichText;
    s.bestFit = resizeTextForBestFit;
    s.bestFitMinSize = std::max(1, static_cast<int>(std::lround(resizeTextMinSize * scale)));
    s.bestFitMaxSize = std::max(1, static_cast<int>(std::lround(resizeTextMaxSize * scale)));
    if (RectTransform* rt = rectTransform()) {
        Rect r = rt->rect();
        s.extents = {r.width * scale, r.height * scale};
    }
    s.color = color;
    return s;
}

// Whatever SettingsAt reads must be in the key too, or a change to it would leave a stale layout
// or texture. Sizes go in unscaled, since the scale is a field of its own.
Text::Key Text::MakeKey(float scale) const {
    Key k;
    k.text = content_;
    k.font = font.get();
    k.size = fontSize;
    k.minSize = resizeTextMinSize;
    k.maxSize = resizeTextMaxSize;
    k.spacing = lineSpacing;
    k.scale = scale;
    k.align = static_cast<int>(alignment);
    k.hwrap = static_cast<int>(horizontalOverflow);
    k.vwrap = static_cast<int>(verticalOverflow);
    k.rich = supportRichText;
    k.best = resizeTextForBestFit;
    if (RectTransform* rt = rectTransform()) {
        Rect r = rt->rect();
        k.w = r.width;
        k.h = r.height;
    }
    k.color = color;
    return k;
}

const TextLayoutResult& Text::Layout() {
    Key k = MakeKey(1.f);
    if (!haveLayout_ || !(k == layoutKey_)) {
        layout_ = LayOut(SettingsAt(1.f));
        layoutKey_ = k;
        haveLayout_ = true;
    }
    return layout_;
}

void Text::MeasurePreferred() const {
    Key k = MakeKey(1.f);
    if (havePreferred_ && k == preferredKey_) return;
    TextSettings s = SettingsAt(1.f);
    // Measured by TextLayout directly, so a subclass's LayOut has no part in these numbers.
    preferredW_ = TextLayout::PreferredWidth(s);
    preferredH_ = TextLayout::PreferredHeight(s);
    preferredKey_ = k;
    havePreferred_ = true;
}

void Text::AddLayoutInputs(LayoutInputs& in) const {
    // The counter stands in for the text itself: SetText raises it on each real change, even when
    // the length stays the same.
    in.Add(contentVersion_);
    in.Add(content_.size());
    in.Add(font.get());
    in.Add(fontSize);
    in.Add(lineSpacing);
    in.Add(alignment);
    in.Add(horizontalOverflow);
    in.Add(verticalOverflow);
    in.Add(supportRichText);
    in.Add(resizeTextForBestFit);
    in.Add(resizeTextMinSize);
    in.Add(resizeTextMaxSize);
    if (RectTransform* rt = rectTransform()) in.Add(rt->size());
}

float Text::preferredWidth() const {
    MeasurePreferred();
    return preferredW_;
}
float Text::preferredHeight() const {
    MeasurePreferred();
    return preferredH_;
}

void Text::DrawGraphic(RenderContext& ctx, float groupAlpha) {
    RectTransform* rt = rectTransform();
    if (!rt || content_.empty()) return;
    // Pixels per local unit on this target.
    Affine2D m = transform()->localToWorld();
    // The distance in pixels between the mapped origin and the mapped point one unit along x is
    // the scale.
    Vector2 o = ctx.ToPixel(m.Apply({0, 0, 0})), ux = ctx.ToPixel(m.Apply({1, 0, 0}));
    // Rounding to hundredths keeps tiny scale changes from rebuilding the texture: 1.503 and 1.498
    // both give 1.5. A scale under 0.005 becomes 0 and draws nothing.
    float scale = std::round(Vector2::Distance(o, ux) * 100.f) / 100.f;
    if (scale <= 0) return;
    Key k = MakeKey(scale);
    if (!haveTexture_ || !(k == textureKey_)) {
        TextSettings s = SettingsAt(scale);
        TextLayoutResult lay = LayOut(s);
        TextImage img = TextRaster::Render(lay, s.extents);
        // An empty image leaves a null texture but still counts as built, so it is not rendered
        // again on every draw.
        texture_ = img.empty() ? nullptr : Textures::FromPixels(img.width, img.height, img.rgba.data());
        boxX_ = img.boxX;
        boxY_ = img.boxY;
        textureScale_ = scale;
        textureKey_ = k;
        haveTexture_ = true;
        ++rebuilds_;
    }
    if (!texture_) return;
    Rect r = rt->rect();
    // The box offsets and texture size are in pixels, so dividing by the scale brings them back to
    // local units: at scale 2, a 200 pixel texture covers 100 units. The top is measured from the
    // rectangle's upper edge, as y points up.
    float left = r.x - boxX_ / textureScale_, top = r.y + r.height + boxY_ / textureScale_;
    float w = texture_->width / textureScale_, h = texture_->height / textureScale_;
    Color c = DrawColor(groupAlpha);
    // Colours are in the texture: only the fade and group alpha tint it.
    Color tint = tintMultiplier();
    // The label's own alpha is already in the pixels and is divided out so that it does not count
    // twice: c.a = 0.25 with color.a = 0.5 draws at 0.5. An alpha of 0 skips the division.
    Color draw{tint.r * material.tint.r, tint.g * material.tint.g, tint.b * material.tint.b,
               c.a / (color.a > 0 ? color.a : 1.f)};
    DrawRectQuad(ctx, texture_.get(), {0, 0, static_cast<float>(texture_->width), static_cast<float>(texture_->height)},
                 {left, top - h, w, h}, draw);
}

}  // namespace engine
