// The paper look: a full-screen pass after the cameras that draws the frame again
// through a blit material, the paper texture blended over the picture with an alpha.
// Material pass 0 multiplies the picture by the paper (a white paper changes
// nothing; at alpha a a pixel becomes picture x (1 - a + a x paper)); pass 1 lays the
// paper over it with alpha a. The feature is created with its settings (as a render
// pipeline lists it) and disposed of again; RenderFeatureUtils finds the features that
// live and switches them on and off.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace game {

// The blit material: its paper texture, its passes and the properties set on it.
struct PaperMaterial {
    static constexpr int kMultiplyPass = 0;
    static constexpr int kAlphaPass = 1;

    engine::TexturePtr paper;
    int passCount = 2;
    std::map<std::string, float> floats;
    std::map<std::string, std::array<float, 4>> vectors;  // declared four-float properties
    bool HasProperty(const std::string& name) const { return floats.count(name) || vectors.count(name); }

    // A material over a grey grain paper made from `seed`, declaring "_BlitTexture_ST"
    // and "_DetailTex_ST".
    static std::shared_ptr<PaperMaterial> Grain(int size = 256, uint32_t seed = 7);
};

class PaperTextureRendererPass {
public:
    PaperTextureRendererPass(std::string profilerTag, int event, std::shared_ptr<PaperMaterial> material, float alpha,
                             int passIndex);
    ~PaperTextureRendererPass();

    std::shared_ptr<PaperMaterial> mMat;
    int blitShaderPassIndex = 0;
    int renderPassEvent = 0;
    engine::TexturePtr source, destination;
    engine::TexturePtr m_TemporaryColorTexture;
    std::string m_ProfilerTag;
    float m_Alpha = 0.5f;

    // Stores the destination only (nothing calls it).
    void Setup(engine::TexturePtr dest) { destination = std::move(dest); }
    void OnCameraSetup(int width, int height);
    void Execute(engine::RenderContext& ctx, const engine::TexturePtr& cameraColor);
    void OnCameraCleanup() { source = nullptr; }

    // How the material's pass lays the paper over the picture.
    engine::Material PaperLook() const;
};

class PaperTextureRendererFeature {
public:
    enum class Target { Color = 0, Texture = 1 };
    struct HLSettings {
        int renderPassEvent = 0;  // the pass order among the full-screen passes
        std::shared_ptr<PaperMaterial> mMat;
        Target destination = Target::Color;
        int blitMaterialPassIndex = 0;
        std::string textureId = "PostEffect/PaperTexture";
        float alpha = 0.5f;
    };

    // Clamps the pass index into the material's passes, makes the pass and adds it
    // to the frame; `active` as the feature's switch.
    explicit PaperTextureRendererFeature(HLSettings settings, bool active = true);
    ~PaperTextureRendererFeature();
    PaperTextureRendererFeature(const PaperTextureRendererFeature&) = delete;
    PaperTextureRendererFeature& operator=(const PaperTextureRendererFeature&) = delete;

    HLSettings settings;
    engine::TexturePtr m_RenderTargetHandle;  // the own target texture, allocated on demand
    std::unique_ptr<PaperTextureRendererPass> m_ScriptablePass;
    bool isActive = true;

    // Once per frame: the pass is enqueued unless there is no material.
    bool AddRenderPasses(int width, int height);

private:
    int passId_ = 0;
    bool warned_ = false;
};

// The live renderer features, found by type name.
class RenderFeatureUtils {
public:
    static std::vector<PaperTextureRendererFeature*> GetRendererDataList();
    // The first live feature whose type name contains `typeName`; null when none.
    static PaperTextureRendererFeature* GetRendererFeature(const std::string& typeName);
    static bool IsRendererFeatureActive(const std::string& typeName, bool defaultValue);
    static void SetRendererFeatureActive(const std::string& typeName, bool active);
};

}  // namespace game
