// Camera framing for portrait screens, and the paper pass over a drawn picture.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"
#include "screens/desktop/CameraAspect.h"
#include "screens/desktop/PaperTexture.h"
#include "tests/engine/render/ScreenFixture.h"

namespace {

using game::CameraAspectComponents;
using game::PaperTextureRendererFeature;

TEST(CameraAspect, ViewportsOfPortraitAndLandscapeScreens) {
    struct Case {
        float w, h;
        engine::Rect want;
    };
    // Unlike the other expected rectangles, so a case that wrongly passes the authored viewport
    // through shows up.
    const engine::Rect authored{0.25f, 0.25f, 0.5f, 0.5f};
    const Case cases[] = {
        {640, 1136, authored},      // the design itself: the viewport stays
        {1080, 1920, {0, 0, 1, 1}},  // 1.7778: height 1.775 / 1.7778 rounds to 1.0, y to 0
        {1080, 2400, {0, 0.1f, 1, 0.8f}},
        {1280, 720, {0.34f, 0, 0.32f, 1}},  // wider than the design: bars left and right
        {768, 1024, {0.12f, 0, 0.75f, 1}},  // a / r = 0.7512
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const engine::Rect got = CameraAspectComponents::Viewport(c.w, c.h, 640, 1136, authored);
        EXPECT_FLOAT_EQ(got.x, c.want.x);
        EXPECT_FLOAT_EQ(got.y, c.want.y);
        EXPECT_FLOAT_EQ(got.width, c.want.width);
        EXPECT_FLOAT_EQ(got.height, c.want.height);
    }
}

class CameraAspectOnScreen : public ScreenTest {};

// The screen size is set before the component is added, because the camera is framed during
// AddComponent: the rectangle is checked before a frame has run. The component is gone after the
// next step, so a later resize leaves the viewport at 0.8.
TEST_F(CameraAspectOnScreen, FramesItsCameraOnceAndRemovesItself) {
    engine::Window::SetHeadlessSize(1080, 2400);
    engine::Camera* camera = MakeMainCamera({0, 0, 0, 1});
    auto* framing = camera->gameObject()->AddComponent<CameraAspectComponents>();
    ASSERT_NE(framing, nullptr);
    EXPECT_FLOAT_EQ(camera->rect.y, 0.1f);
    EXPECT_FLOAT_EQ(camera->rect.height, 0.8f);
    engine::Engine::Step();
    EXPECT_EQ(camera->gameObject()->GetComponent<CameraAspectComponents>(), nullptr);
    engine::Window::SetHeadlessSize(1080, 1920);  // not followed
    engine::Engine::Step();
    EXPECT_FLOAT_EQ(camera->rect.height, 0.8f);

    // The widening camera: exactly 9:16 keeps the default size, narrower widens.
    camera->gameObject()->AddComponent<game::CameraAspectComponents2>();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.f);
    engine::Window::SetHeadlessSize(1080, 2400);
    engine::Camera* narrow = MakeMainCamera({0, 0, 1, 1});
    narrow->gameObject()->AddComponent<game::CameraAspectComponents2>();
    // 2400 / 1080 * 640 / 2 = 711.11, half the height seen when 640 units fill the screen's width.
    // Widening also drops the background's alpha from 1 to 0.1, while the landscape camera below
    // keeps both its size and its alpha.
    EXPECT_NEAR(narrow->orthographicSize, 2400.f / 1080.f * 640 * 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(narrow->backgroundColor.a, 0.1f);
    engine::Window::SetHeadlessSize(1280, 720);
    engine::Camera* wide = MakeMainCamera({0, 0, 1, 1});
    wide->gameObject()->AddComponent<game::CameraAspectComponents2>();
    EXPECT_FLOAT_EQ(wide->orthographicSize, 5.f);
    EXPECT_FLOAT_EQ(wide->backgroundColor.a, 1.f);
}

// A picture of two known colours, the paper pass over it.
class PaperPass : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        MakeMainCamera({0.8f, 0.6f, 0.4f, 1});
        engine::Canvas* canvas = MakeCanvas();
        MakeImage("block", canvas->transform(), {-160, 0}, {200, 200}, {0.2f, 1.0f, 0.6f, 1});
    }
    // A uniform paper gives the same factor at whatever point it is sampled, so single pixels are
    // enough to check a pass. The material is new on each call, so properties written by one
    // feature don't carry over to the next case.
    static std::shared_ptr<game::PaperMaterial> GreyPaper(float grey) {
        auto m = std::make_shared<game::PaperMaterial>();
        m->paper = engine::Textures::Solid(8, 8, {grey, grey, grey, 1});
        return m;
    }
    static int Channel(const engine::Capture& c, int x, int y, int ch) {
        const engine::Color32 p = c.At(x, y);
        return ch == 0 ? p.r : ch == 1 ? p.g : p.b;
    }
    // Every channel of two pixels (the background and the block) against the expected colours.
    static void ExpectPixels(const engine::Capture& shot, engine::Color background, engine::Color block) {
        const float want[2][3] = {{background.r, background.g, background.b}, {block.r, block.g, block.b}};
        // On the 640 x 360 screen the block covers x 60 to 260 and y 80 to 280: (160, 180) is its
        // centre and (600, 40) lies well outside it.
        const int at[2][2] = {{600, 40}, {160, 180}};
        // The tolerance of 3 steps in 255 absorbs rounding to 8 bits and in the blend.
        for (int p = 0; p < 2; ++p)
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_NEAR(Channel(shot, at[p][0], at[p][1], ch), want[p][ch] * 255, 3) << "pixel " << p << " channel " << ch;
    }
};

// The factor is 1 - alpha * (1 - grey): at alpha 0.5 over grey 0.5 it is 0.75, so the background's
// red goes from 0.8 to 0.6.
TEST_F(PaperPass, MultipliesThePictureByThePaperAtItsAlpha) {
    ExpectPixels(engine::Screenshot::CaptureNow(), {0.8f, 0.6f, 0.4f}, {0.2f, 1.0f, 0.6f});
    struct Case {
        float alpha;
        int pass;
        float factor;  // what a pixel is multiplied by over a paper of grey 0.5
    };
    for (const Case& c : {Case{1.f, 0, 0.5f}, Case{0.5f, 0, 0.75f}, Case{0.f, 0, 1.f}}) {
        SCOPED_TRACE(c.alpha);
        PaperTextureRendererFeature::HLSettings s;
        s.mMat = GreyPaper(0.5f);
        s.alpha = c.alpha;
        s.blitMaterialPassIndex = c.pass;
        // Constructing the feature is enough to put its pass into the next capture. It must end
        // with the iteration, or the factors of successive cases would multiply.
        PaperTextureRendererFeature feature(s);
        const engine::Capture shot = engine::Screenshot::CaptureNow();
        ExpectPixels(shot, {0.8f * c.factor, 0.6f * c.factor, 0.4f * c.factor}, {0.2f * c.factor, c.factor, 0.6f * c.factor});
        // The settings share the material by pointer, so what the pass wrote can be read back
        // through `s`.
        EXPECT_FLOAT_EQ(s.mMat->floats["_Alpha"], c.alpha);
        EXPECT_EQ(s.mMat->vectors["_BlitTexture_ST"], (std::array<float, 4>{1, 1, 0, 0}));
        EXPECT_FALSE(s.mMat->HasProperty("_DetailTex_ST")) << "a material without it does not get it";
        EXPECT_NE(feature.m_ScriptablePass->m_TemporaryColorTexture, nullptr) << "the picture went through a copy";
    }
    // Disposed of, the picture is as before.
    ExpectPixels(engine::Screenshot::CaptureNow(), {0.8f, 0.6f, 0.4f}, {0.2f, 1.0f, 0.6f});
}

// The alpha pass blends towards the paper instead of multiplying: 0.8 * 0.5 + 0.5 * 0.5 = 0.65 for
// the background's red, where the multiplying pass would give 0.6.
TEST_F(PaperPass, TheAlphaPassLaysThePaperOverAndAnOwnTargetLeavesTheScreen) {
    PaperTextureRendererFeature::HLSettings s;
    s.mMat = GreyPaper(0.5f);
    s.alpha = 0.5f;
    s.blitMaterialPassIndex = game::PaperMaterial::kAlphaPass;
    {
        // Scoped so that this feature is gone before the next one draws; otherwise the unchanged
        // screen expected below would still carry its paper.
        PaperTextureRendererFeature feature(s);
        ExpectPixels(engine::Screenshot::CaptureNow(), {0.65f, 0.55f, 0.45f}, {0.35f, 0.75f, 0.55f});
    }
    // With a texture as destination the result goes to the feature's own target, which has the
    // screen's width, and the screen keeps its plain colours.
    s.destination = PaperTextureRendererFeature::Target::Texture;
    s.blitMaterialPassIndex = 0;
    PaperTextureRendererFeature feature(s);
    ExpectPixels(engine::Screenshot::CaptureNow(), {0.8f, 0.6f, 0.4f}, {0.2f, 1.0f, 0.6f});
    ASSERT_NE(feature.m_RenderTargetHandle, nullptr);
    EXPECT_EQ(feature.m_RenderTargetHandle->width, kWidth);
    EXPECT_EQ(feature.m_ScriptablePass->destination, feature.m_RenderTargetHandle);
}

TEST_F(PaperPass, PassIndexClampedAndAMissingMaterialWarnsAndDrawsNothing) {
    struct Case {
        int index, passes, stored;
    };
    // The index is clamped to 0 .. passes - 1: with two passes 7 becomes 1, -3 becomes 0 and 1
    // stays. The pass must receive the clamped value too, not the one asked for.
    for (const Case& c : {Case{7, 2, 1}, Case{-3, 2, 0}, Case{1, 2, 1}}) {
        PaperTextureRendererFeature::HLSettings s;
        s.mMat = GreyPaper(1);
        s.mMat->passCount = c.passes;
        s.blitMaterialPassIndex = c.index;
        PaperTextureRendererFeature feature(s);
        EXPECT_EQ(feature.settings.blitMaterialPassIndex, c.stored) << c.index;
        EXPECT_EQ(feature.m_ScriptablePass->blitShaderPassIndex, c.stored);
    }
    std::string log;
    // Subscribed before the feature exists, so a warning from its constructor would be caught as
    // well. The callback holds a reference to the local `log` and has to be unsubscribed before
    // that goes out of scope.
    const int id = engine::Debug::Subscribe([&](const engine::LogEntry& e) { log += e.text + "\n"; });
    PaperTextureRendererFeature bare(PaperTextureRendererFeature::HLSettings{});
    EXPECT_EQ(bare.settings.blitMaterialPassIndex, 0);
    ExpectPixels(engine::Screenshot::CaptureNow(), {0.8f, 0.6f, 0.4f}, {0.2f, 1.0f, 0.6f});
    engine::Screenshot::CaptureNow();
    engine::Debug::Unsubscribe(id);
    EXPECT_NE(log.find("丢失blit材质"), std::string::npos);

    // Switched off and on again by its type name.
    EXPECT_EQ(game::RenderFeatureUtils::GetRendererFeature("PaperTexture"), &bare);
    EXPECT_EQ(game::RenderFeatureUtils::GetRendererFeature("Bloom"), nullptr);
    // The second argument is the answer for a name with no feature. Passing false here proves that
    // true comes from the feature itself, while "Bloom" below simply gets its true back.
    EXPECT_TRUE(game::RenderFeatureUtils::IsRendererFeatureActive("PaperTexture", false));
    game::RenderFeatureUtils::SetRendererFeatureActive("PaperTexture", false);
    EXPECT_FALSE(bare.isActive);
    EXPECT_TRUE(game::RenderFeatureUtils::IsRendererFeatureActive("Bloom", true));
}

}  // namespace
