/*
 * Blends a paper texture over the rendered frame and keeps a list of the features that do so. A
 * feature's constructor makes its pass, registers a FramePass with the renderer and enters itself
 * in Live(). When the renderer runs it, FramePass lets AddRenderPasses choose the destination,
 * then calls OnCameraSetup, Execute and OnCameraCleanup in that order. Execute draws either back
 * into the frame through a temporary copy or into a separate texture. RenderFeatureUtils finds and
 * switches features through the same list.
 */
#include "screens/desktop/PaperTexture.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/Textures.h"
#include "engine/render/Window.h"
#include "engine/util/Random.h"

namespace game {
namespace {

// The pointers are not owned: a feature adds itself at the end of its constructor and erases
// itself in its destructor. The list therefore stays in construction order, which decides what
// GetRendererFeature finds first.
std::vector<PaperTextureRendererFeature*>& Live() {
    static std::vector<PaperTextureRendererFeature*> features;
    return features;
}

// Hands the frame's picture to the feature and its pass.
class FramePass : public engine::RenderPass {
public:
    explicit FramePass(PaperTextureRendererFeature* feature) : feature_(feature) {}
    void Execute(engine::RenderContext& ctx, const engine::Texture& frame) override {
        // Tested left to right, so a switched-off feature neither allocates a target nor logs the
        // missing material. AddRenderPasses must come before Execute because it sets the
        // destination that Execute branches on.
        if (!feature_ || !feature_->isActive || !feature_->AddRenderPasses(frame.width, frame.height)) return;
        PaperTextureRendererPass& pass = *feature_->m_ScriptablePass;
        pass.OnCameraSetup(frame.width, frame.height);
        // The frame is the renderer's own texture: borrowed, not owned.
        pass.Execute(ctx, engine::TexturePtr(&frame, [](const engine::Texture*) {}));
        pass.OnCameraCleanup();
    }
    PaperTextureRendererFeature* feature_;
};

}  // namespace

std::shared_ptr<PaperMaterial> PaperMaterial::Grain(int size, uint32_t seed) {
    engine::Rng rng(static_cast<int32_t>(seed));
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Fibres along x over a fine grain, light grey to white.
            const int fibre = ((y * 7 + x / 9) % 23 == 0) ? 18 : 0;
            // The integer division x / 9 makes fibres 9 pixels long, and y * 7 shifts them from
            // row to row: row 0 has one at x 0 to 8, row 1 at x 144 to 152. On a fibre a random
            // draw of 10 gives 246 - 18 - 10 = 218, stored as 218, 214, 206, a slightly warm grey.
            const int v = std::clamp(246 - fibre - static_cast<int>(rng.Range(0, 22)), 0, 255);
            uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = static_cast<uint8_t>(v);
            p[1] = static_cast<uint8_t>(std::max(0, v - 4));
            p[2] = static_cast<uint8_t>(std::max(0, v - 12));
            p[3] = 255;
        }
    auto material = std::make_shared<PaperMaterial>();
    material->paper = engine::Textures::FromPixels(size, size, px.data());
    // The zeros only declare the properties so that HasProperty finds them; Execute overwrites
    // both before it draws.
    material->vectors["_BlitTexture_ST"] = {0, 0, 0, 0};
    material->vectors["_DetailTex_ST"] = {0, 0, 0, 0};
    return material;
}

// ---- the pass ----

PaperTextureRendererPass::PaperTextureRendererPass(std::string profilerTag, int event,
                                                   std::shared_ptr<PaperMaterial> material, float alpha, int passIndex)
    : mMat(std::move(material)),
      blitShaderPassIndex(passIndex),
      renderPassEvent(event),
      m_ProfilerTag(std::move(profilerTag)),
      m_Alpha(alpha) {}

PaperTextureRendererPass::~PaperTextureRendererPass() { m_TemporaryColorTexture = nullptr; }

// The temporary texture is kept from frame to frame and made anew only when the size changes.
void PaperTextureRendererPass::OnCameraSetup(int width, int height) {
    if (!m_TemporaryColorTexture || m_TemporaryColorTexture->width != width || m_TemporaryColorTexture->height != height)
        m_TemporaryColorTexture = engine::Textures::CreateTarget(width, height);  // "_TemporaryColorTexture"
}

engine::Material PaperTextureRendererPass::PaperLook() const {
    // The strength is limited to 0..1 here, while "_Alpha" receives the raw value. With a = 0.5
    // and a paper value of 0.8, multiplying leaves 0.8 x 0.5 + 0.5 = 0.9 of the picture.
    const float a = std::clamp(m_Alpha, 0.f, 1.f);
    if (blitShaderPassIndex == PaperMaterial::kAlphaPass) return {engine::BlendMode::Alpha, {1, 1, 1, a}};
    // Multiply blending gives paper x colour x dst + dst x (1 - alpha): the paper at strength a.
    return {engine::BlendMode::Multiply, {a, a, a, a}};
}

void PaperTextureRendererPass::Execute(engine::RenderContext& ctx, const engine::TexturePtr& cameraColor) {
    if (!mMat) return;
    // Held only until OnCameraCleanup: FramePass passes a pointer that does not keep the frame's
    // texture alive.
    source = cameraColor;
    if (!source) return;
    mMat->floats["_Alpha"] = m_Alpha;
    mMat->vectors["_BlitTexture_ST"] = {1, 1, 0, 0};
    if (mMat->HasProperty("_DetailTex_ST")) mMat->vectors["_DetailTex_ST"] = {1, 1, 0, 0};
    const int w = source->width, h = source->height;
    if (!destination || destination.get() == source.get()) {
        // Never read and write one texture in one draw: through the temporary copy.
        if (!m_TemporaryColorTexture) OnCameraSetup(w, h);
        // The opaque copy goes down first and the paper blends over it; without a paper texture
        // the picture comes back unchanged.
        engine::Renderer::Blit(*source, *m_TemporaryColorTexture, {engine::BlendMode::Opaque});
        const engine::PixelRect all{0, 0, w, h};
        ctx.DrawToPixels(m_TemporaryColorTexture.get(), all, engine::Color::white(), engine::BlendMode::Opaque);
        const engine::Material look = PaperLook();
        if (mMat->paper) ctx.DrawToPixels(mMat->paper.get(), all, look.tint, look.blend);
    } else {
        // This branch leaves the frame itself untouched. The destination needs the opaque picture
        // first, since the paper blends with what is already there.
        engine::Renderer::Blit(*source, *destination, {engine::BlendMode::Opaque});
        if (mMat->paper) engine::Renderer::Blit(*mMat->paper, *destination, PaperLook());
    }
}

// ---- the feature ----

PaperTextureRendererFeature::PaperTextureRendererFeature(HLSettings s, bool active) : settings(std::move(s)), isActive(active) {
    const int passes = settings.mMat ? settings.mMat->passCount : 0;
    // Must precede the making of the pass, which copies the index. With two passes, 5 becomes 1
    // and -1 becomes 0.
    settings.blitMaterialPassIndex = passes > 0 ? std::clamp(settings.blitMaterialPassIndex, 0, passes - 1) : 0;
    // The pass takes its own copies of these values, so a later change to them in settings does
    // not reach it; settings.destination is read again for each frame.
    m_ScriptablePass = std::make_unique<PaperTextureRendererPass>("HLPostEffectRender", settings.renderPassEvent,
                                                                  settings.mMat, settings.alpha,
                                                                  settings.blitMaterialPassIndex);
    passId_ = engine::Renderer::AddPass(std::make_shared<FramePass>(this), settings.renderPassEvent);
    Live().push_back(this);
}

PaperTextureRendererFeature::~PaperTextureRendererFeature() {
    // Done first because the registered FramePass holds a raw pointer to this feature and uses
    // m_ScriptablePass.
    engine::Renderer::RemovePass(passId_);
    std::erase(Live(), this);
    m_ScriptablePass.reset();
    m_RenderTargetHandle = nullptr;
}

bool PaperTextureRendererFeature::AddRenderPasses(int width, int height) {
    if (!settings.mMat) {
        // Logged once per feature rather than on every frame.
        if (!warned_) engine::Debug::LogWarning("丢失blit材质");
        warned_ = true;
        return false;
    }
    if (settings.destination == Target::Texture) {
        if (!m_RenderTargetHandle || m_RenderTargetHandle->width != width || m_RenderTargetHandle->height != height)
            m_RenderTargetHandle = engine::Textures::CreateTarget(width, height);  // named settings.textureId
        m_ScriptablePass->destination = m_RenderTargetHandle;
    } else {
        m_ScriptablePass->destination = nullptr;
    }
    return true;
}

// ---- RenderFeatureUtils ----

std::vector<PaperTextureRendererFeature*> RenderFeatureUtils::GetRendererDataList() { return Live(); }

// A part of the name is enough: "PaperTexture" matches, and so does an empty string. Every feature
// is compared with the same fixed name, so a match yields the oldest live one.
PaperTextureRendererFeature* RenderFeatureUtils::GetRendererFeature(const std::string& typeName) {
    static const std::string kName = "PaperTextureRendererFeature";
    for (PaperTextureRendererFeature* f : Live())
        if (f && kName.find(typeName) != std::string::npos) return f;
    return nullptr;
}

bool RenderFeatureUtils::IsRendererFeatureActive(const std::string& typeName, bool defaultValue) {
    PaperTextureRendererFeature* f = GetRendererFeature(typeName);
    // The default answers only for a missing feature; one that is switched off returns false.
    return f ? f->isActive : defaultValue;
}

void RenderFeatureUtils::SetRendererFeatureActive(const std::string& typeName, bool active) {
    if (PaperTextureRendererFeature* f = GetRendererFeature(typeName)) f->isActive = active;
}

}  // namespace game
