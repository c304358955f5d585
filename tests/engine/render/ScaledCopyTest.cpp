// Pictures drawn at a size other than their own, opaque untinted ones, and blended ones
// with fully transparent borders: from the second frame at one size the renderer draws
// a kept copy (scaled, or in the window's format) or only the visible part, and the
// frame stays exactly what SDL's own drawing gives, inside the screen, past its edges,
// and across a camera's viewport.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"
#include "tests/engine/render/ScreenFixture.h"

using namespace engine;

namespace {
// A 23x17 picture with colour (and, unless opaque, alpha) changing across it.
TexturePtr Gradient(bool opaque) {
    const int w = 23, h = 17;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 11);
            p[1] = static_cast<uint8_t>(y * 15);
            p[2] = static_cast<uint8_t>((x * y) % 256);
            p[3] = static_cast<uint8_t>(opaque ? 255 : x == 0 ? 0 : 90 + (x + y) * 5);
        }
    return Textures::FromPixels(w, h, px.data());
}
}  // namespace

class ScaledCopyTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        cam = MakeMainCamera({0.2f, 0.5f, 0.3f, 1});
        sprite = Textures::SpriteOf(Gradient(false), 10);  // 36 pixels a unit: drawn 3.6 times its size
        opaque = Textures::SpriteOf(Gradient(true), 36);  // drawn at its own size
        framed = Textures::SpriteOf(Gradient(false), 36);
    }
    void Place(Vector3 pos, Vector3 scale, Color c, SpriteHandle picture = nullptr) {
        GameObject* g = GameObject::Create("picture");
        g->transform()->SetPosition(pos);
        g->transform()->SetLocalScale(scale);
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = picture ? picture : sprite;
        sr->color = c;
    }
    Camera* cam = nullptr;
    SpriteHandle sprite, opaque, framed;
};

TEST_F(ScaledCopyTest, KeptCopiesDrawTheSameFrame) {
    struct Case {
        const char* what;
        Rect viewport;
        Vector3 pos;
        int copies;  // drawn from kept copies once they are made
    };
    const Case cases[] = {
        {"inside the screen", {0, 0, 1, 1}, {0.3f, 0.2f, 0}, 7},
        {"past the left and top edges (three wholly off the screen)", {0, 0, 1, 1}, {-8.2f, 4.4f, 0}, 4},
        {"across the viewport's edge (one scaled and two opaque wholly inside)", {0.1f, 0.1f, 0.5f, 0.8f}, {-5.5f, 0, 0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window::SetHeadlessSize(kWidth, kHeight);  // a new renderer: no kept copies
        cam->rect = c.viewport;
        Place(c.pos, {1, 1, 1}, Color::white());
        Place(c.pos + Vector3{2.1f, -1.3f, 0}, {1.7f, 0.6f, 1}, {1, 0.6f, 0.3f, 0.8f});
        Place(c.pos + Vector3{-1.5f, 1.1f, 0}, {0.45f, 0.45f, 1}, {1, 1, 1, 0.5f});
        Place(c.pos + Vector3{0.9f, 2.2f, 0}, {2.5f, 1.25f, 1}, {0.5f, 0.9f, 1, 1});
        // Opaque and untinted: kept in the window's format, at its own size and scaled.
        Place(c.pos + Vector3{-0.8f, -1.9f, 0}, {1, 1, 1}, Color::white(), opaque);
        Place(c.pos + Vector3{0.7f, -2.0f, 0}, {1.9f, 1.4f, 1}, Color::white(), opaque);
        // Blended at its own size: its fully transparent column is left out.
        Place(c.pos + Vector3{-2.2f, -0.6f, 0}, {1, 1, 1}, {1, 1, 1, 0.7f}, framed);
        // Opaque but tinted: drawn by SDL at its own size.
        Place(c.pos + Vector3{1.9f, 0.8f, 0}, {1, 1, 1}, {0.8f, 0.4f, 1, 1}, opaque);
        Capture first = Screenshot::CaptureNow();
        EXPECT_EQ(Renderer::lastStats().keptCopies, 0);
        Screenshot::CaptureNow();
        Capture kept = Screenshot::CaptureNow();
        EXPECT_EQ(Renderer::lastStats().keptCopies, c.copies);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first.MaxRgbDifference(kept), 0);
        for (GameObject* g = GameObject::Find("picture"); g; g = GameObject::Find("picture"))
            GameObject::DestroyImmediate(g);
    }
}

// Once a picture draws from its scaled copy, the renderer lets go of its full-size copy
// (which only the first frame drew from); the frames stay alike.
TEST_F(ScaledCopyTest, APictureDrawnFromItsScaledCopyHoldsNoFullSizeCopy) {
    Window::SetHeadlessSize(kWidth, kHeight);
    Place({0.3f, 0.2f, 0}, {1.7f, 0.6f, 1}, {1, 0.6f, 0.3f, 0.8f});
    Capture first = Screenshot::CaptureNow();
    const int withFull = Textures::GpuCount();
    const size_t fullBytes = Textures::GpuBytes();
    Screenshot::CaptureNow();
    Capture kept = Screenshot::CaptureNow();
    EXPECT_EQ(Renderer::lastStats().keptCopies, 1);
    EXPECT_EQ(Textures::GpuCount(), withFull - 1);
    EXPECT_EQ(Textures::GpuBytes(), fullBytes - 23 * 17 * 4);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.MaxRgbDifference(kept), 0);
}

// A picture blended over an opaque one drawn just before at the same place: from the
// third frame both are drawn as one kept picture, giving the same frame; another draw
// between them, a tint or a different place keeps them apart.
TEST_F(ScaledCopyTest, OverlayOnAnOpaquePictureDrawnAsOneAlike) {
    auto full = [](bool opaqueOne, int seed) {
        std::vector<uint8_t> px(static_cast<size_t>(kWidth) * kHeight * 4);
        for (size_t i = 0; i < px.size(); ++i)
            px[i] = static_cast<uint8_t>(i % 4 == 3 ? (opaqueOne ? 255 : (i / 4 * 7 + seed) % 256) : (i * seed) % 251);
        return Textures::SpriteOf(Textures::FromPixels(kWidth, kHeight, px.data()), 36);
    };
    struct Case {
        const char* what;
        Color overlayTint;
        Vector3 overlayAt;
        bool between;
        bool asOne;  // from the third frame
    };
    const Case cases[] = {
        {"straight over it", Color::white(), {0, 0, 0}, false, true},
        {"tinted", {1, 1, 1, 0.5f}, {0, 0, 0}, false, false},
        {"elsewhere", Color::white(), {0.5f, 0, 0}, false, false},
        {"with a picture between", Color::white(), {0, 0, 0}, true, false},
    };
    SpriteHandle under = full(true, 3), over = full(false, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window::SetHeadlessSize(kWidth, kHeight);
        auto place = [](SpriteHandle s, Vector3 at, Color color, int order) {
            GameObject* g = GameObject::Create("picture");
            g->transform()->SetPosition(at);
            auto* sr = g->AddComponent<SpriteRenderer>();
            sr->sprite = s;
            sr->color = color;
            sr->orderInLayer = order;
        };
        place(under, {}, Color::white(), 0);
        if (c.between) place(framed, {1, 1, 0}, {1, 1, 1, 0.7f}, 1);
        place(over, c.overlayAt, c.overlayTint, 2);
        Capture first = Screenshot::CaptureNow();
        Screenshot::CaptureNow();
        Capture both = Screenshot::CaptureNow();
        EXPECT_EQ(Renderer::lastStats().keptComposites, c.asOne ? 1 : 0);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first.MaxRgbDifference(both), 0);
        for (GameObject* g = GameObject::Find("picture"); g; g = GameObject::Find("picture"))
            GameObject::DestroyImmediate(g);
    }
}
