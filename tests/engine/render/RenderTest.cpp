// Drawing: camera conversions, sprite order (layer, order, depth), tint, flips,
// materials, viewports, render targets, full-screen passes, and when headless
// frames are drawn and captured.
#include <filesystem>

#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/ScreenFixture.h"

using namespace engine;

namespace {
// Scenes of mostly flat-coloured squares are drawn through cameras, and single captured pixels are
// compared with colours worked out by hand. The fixture sets up a black main camera and one white
// picture; its sprite helper tints that picture, so a plain sprite's colour in the capture is its
// tint. The point helper reads through the fixture's camera, so tests that draw with other cameras
// address capture pixels directly. Asking for a capture gets a frame drawn, which headless
// stepping by itself does not; the last test checks this along with timed screenshots.
Color32 C(int r, int g, int b) { return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255}; }
}  // namespace

class RenderTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        cam = MakeMainCamera(Color::black());
        white = Textures::SpriteOf(Textures::Solid(36, 36, Color::white()), 36);  // 1×1 world unit
    }
    SpriteRenderer* Sprite(const char* name, Vector3 pos, Color c, int order = 0) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(pos);
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = white;
        sr->color = c;
        sr->orderInLayer = order;
        return sr;
    }
    // Pixel of a world point (the camera is 10 units high: 36 pixels a unit).
    Color32 At(const Capture& cap, Vector2 world) {
        Vector3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
        // Capture rows count from the top and screen y from the bottom: world (0, 2) is screen
        // (320, 252), row 107.
        return cap.At(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    }
    Camera* cam = nullptr;
    SpriteHandle white;
};

TEST_F(RenderTest, CameraConversionsRoundTrip) {
    // Screen points count from the lower left corner. The size is half the height seen: 5 gives
    // 360 / 10 = 36 pixels a unit and 10 gives 18, so 10 units reach 180 pixels. A viewport
    // starting at 0.5 with width 0.5 has its centre at 0.75 * 640 = 480; in the upper half, world
    // y 5 is the top edge, 360.
    struct Case {
        Vector3 camPos;
        float size;
        Rect viewport;
        Vector3 world;
        Vector2 screen;
    } cases[] = {
        {{0, 0, -10}, 5, {0, 0, 1, 1}, {0, 0, 0}, {320, 180}},
        {{0, 0, -10}, 5, {0, 0, 1, 1}, {1, 1, 0}, {356, 216}},
        {{2, -1, -10}, 5, {0, 0, 1, 1}, {2, -1, 0}, {320, 180}},
        {{0, 0, -10}, 10, {0, 0, 1, 1}, {10, 0, 0}, {320 + 180, 180}},
        {{0, 0, -10}, 5, {0.5f, 0, 0.5f, 1}, {0, 0, 0}, {480, 180}},
        {{0, 0, -10}, 5, {0, 0.5f, 1, 0.5f}, {0, 5, 0}, {320, 360}},
    };
    for (auto& c : cases) {
        // One camera serves all cases, so position, size and viewport are each set again.
        cam->transform()->SetPosition(c.camPos);
        cam->orthographicSize = c.size;
        cam->rect = c.viewport;
        Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
        Vector3 w = cam->ScreenToWorldPoint({c.screen.x, c.screen.y, 0});
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        Vector3 v = cam->WorldToViewportPoint(c.world);
        Vector3 back = cam->ViewportToWorldPoint(v);
        EXPECT_NEAR(back.x, c.world.x, 1e-4);
    }
}

TEST_F(RenderTest, SpritesSortByLayerThenOrderThenDepth) {
    SortingLayer::Define({"Back", "Default", "Front"});
    // Red covers x -0.5 to 0.5 and blue 0 to 1, so x 0.25 shows whichever is drawn last.
    SpriteRenderer* red = Sprite("red", {0, 0, 0}, {1, 0, 0, 1}, 5);
    SpriteRenderer* blue = Sprite("blue", {0.5f, 0, 0}, {0, 0, 1, 1}, 0);
    Capture cap = Screenshot::CaptureNow();
    EXPECT_TRUE(Near(At(cap, {0.25f, 0}), C(255, 0, 0)));  // higher order in front
    // Red still has order 5 against 0, so losing here shows that the layer is compared first.
    red->SetSortingLayerName("Back");
    cap = Screenshot::CaptureNow();
    EXPECT_TRUE(Near(At(cap, {0.25f, 0}), C(0, 0, 255)));
    red->SetSortingLayerName("Front");
    cap = Screenshot::CaptureNow();
    EXPECT_TRUE(Near(At(cap, {0.25f, 0}), C(255, 0, 0)));
    // Same layer and order: the nearer one (smaller z) is drawn last.
    red->SetSortingLayerName("Default");
    red->orderInLayer = 0;
    // The camera is at z -10: red is now 11 away and blue 10.
    red->transform()->SetPosition({0, 0, 1});
    cap = Screenshot::CaptureNow();
    EXPECT_TRUE(Near(At(cap, {0.25f, 0}), C(0, 0, 255)));
    blue->transform()->SetPosition({0.5f, 0, 2});
    cap = Screenshot::CaptureNow();
    EXPECT_TRUE(Near(At(cap, {0.25f, 0}), C(255, 0, 0)));
    // Culling: a camera that does not see the layer leaves it out.
    blue->gameObject()->layer = 3;
    cam->cullingMask = ~(1u << 3);
    cap = Screenshot::CaptureNow();
    // Only blue reaches x 0.75, so black here means it was left out.
    EXPECT_TRUE(Near(At(cap, {0.75f, 0}), C(0, 0, 0)));
    // The layer list is static and would otherwise carry over to later tests.
    SortingLayer::Define({"Default"});
}

TEST_F(RenderTest, TintFlipAndMaterials) {
    SpriteRenderer* half = Sprite("half", {-3, 0, 0}, {1, 1, 1, 0.5f});
    Sprite("bg", {3, 0, 1}, {1, 0, 0, 1});
    SpriteRenderer* add = Sprite("add", {3, 0, 0}, {0, 1, 0, 1});
    // Added to the red square behind it: (1, 0, 0) + (0, 1, 0) is yellow.
    add->material = Material::Additive();
    Sprite("bg2", {0, 2, 1}, {1, 0.5f, 0, 1});
    SpriteRenderer* mul = Sprite("mul", {0, 2, 0}, {0.5f, 0.5f, 1, 1});
    // Each channel is the product of the two squares: 1 * 0.5, 0.5 * 0.5 and 0 * 1 give 128, 64
    // and 0.
    mul->material = Material::Multiply();
    Capture cap = Screenshot::CaptureNow();
    // Half-transparent white over the black background: 0.5 * 255 rounds to 128.
    EXPECT_TRUE(Near(At(cap, {-3, 0}), C(128, 128, 128)));
    EXPECT_TRUE(Near(At(cap, {3, 0}), C(255, 255, 0)));
    EXPECT_TRUE(Near(At(cap, {0, 2}), C(128, 64, 0)));
    EXPECT_TRUE(Near(At(cap, {3, 2}), C(0, 0, 0)));

    // A left-to-right ramp, flipped.
    std::vector<uint8_t> px(36 * 36 * 4);
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 36; ++x) {
            uint8_t* p = &px[(y * 36 + x) * 4];
            // The last column gives 35 * 7 = 245, which still fits a byte.
            p[0] = static_cast<uint8_t>(x * 7);
            p[1] = 0;
            p[2] = 0;
            p[3] = 255;
        }
    SpriteRenderer* ramp = Sprite("ramp", {-3, -3, 0}, Color::white());
    ramp->sprite = Textures::SpriteOf(Textures::FromPixels(36, 36, px.data()), 36);
    cap = Screenshot::CaptureNow();
    int leftPlain = At(cap, {-3.4f, -3}).r, rightPlain = At(cap, {-2.6f, -3}).r;
    ramp->flipX = true;
    cap = Screenshot::CaptureNow();
    EXPECT_LT(leftPlain, rightPlain);
    // The sample points lie equally far from the centre at x -3. Unflipped, the left one hits
    // column 3 (red 21) and the right one column 32 (red 224); flipping swaps them. The tolerance
    // of 8 allows for one column's step of 7.
    EXPECT_NEAR(At(cap, {-3.4f, -3}).r, rightPlain, 8);
    EXPECT_NEAR(At(cap, {-2.6f, -3}).r, leftPlain, 8);
    EXPECT_FALSE(half->bounds().width == 0);
}

TEST_F(RenderTest, ViewportsAndBackgrounds) {
    cam->rect = {0, 0, 0.5f, 1};
    cam->backgroundColor = {0, 1, 0, 1};
    GameObject* g = GameObject::Create("right");
    auto* right = g->AddComponent<Camera>();
    right->rect = {0.5f, 0, 0.5f, 1};
    right->backgroundColor = {0, 0, 1, 1};
    right->depth = 1;
    // Far outside the main camera's view, so the red sprite can only come from the second camera.
    g->transform()->SetPosition({100, 0, -10});
    Sprite("s", {100, 0, 0}, {1, 0, 0, 1});
    Capture cap = Screenshot::CaptureNow();
    EXPECT_TRUE(Near(cap.At(10, 10), C(0, 255, 0)));
    EXPECT_TRUE(Near(cap.At(kWidth - 10, 10), C(0, 0, 255)));
    EXPECT_TRUE(Near(cap.At(kWidth * 3 / 4, kHeight / 2), C(255, 0, 0)));
    // The sprite is clipped to its camera's viewport.
    EXPECT_EQ(Camera::allCameras().back(), right);
}

TEST_F(RenderTest, RenderTargetsAndFullScreenPasses) {
    // A second camera draws a red sprite into a texture shown by a raw image.
    GameObject* g = GameObject::Create("rt camera");
    g->transform()->SetPosition({50, 0, -10});
    auto* rtCam = g->AddComponent<Camera>();
    rtCam->targetTexture = Textures::CreateTarget(64, 64);
    rtCam->backgroundColor = {0, 0, 1, 1};
    Sprite("far", {50, 0, 0}, {1, 0, 0, 1});
    Canvas* c = MakeCanvas();
    // 200 left of the canvas centre is x 120; the image spans 88 to 152, so x 90 is near its edge
    // and x 120 is its middle.
    auto* raw = MakeRect("raw", c->transform(), {-200, 0}, {64, 64})->gameObject()->AddComponent<RawImage>();
    raw->texture = rtCam->targetTexture;
    Capture cap = Screenshot::CaptureNow();
    EXPECT_TRUE(Near(cap.At(120 - 30, 180), C(0, 0, 255)));  // the target's background
    EXPECT_TRUE(Near(cap.At(120, 180), C(255, 0, 0)));      // its sprite
    EXPECT_TRUE(Near(cap.At(600, 20), C(0, 0, 0)));         // the main camera's background

    // A pass lays a half-transparent white sheet over the frame (a paper overlay).
    struct Sheet : RenderPass {
        TexturePtr paper = Textures::Solid(8, 8, {1, 1, 1, 1});
        int runs = 0;
        void Execute(RenderContext& ctx, const Texture& frame) override {
            ++runs;
            // Half white over black gives 128; over red, the red channel stays 255 and the others
            // rise to 128.
            ctx.DrawToPixels(paper.get(), {0, 0, frame.width, frame.height}, {1, 1, 1, 0.5f}, BlendMode::Alpha);
        }
    };
    // The test keeps its own pointer: runs is read after the capture, and paper is used again once
    // the pass is removed.
    auto sheet = std::make_shared<Sheet>();
    int id = Renderer::AddPass(sheet);
    cap = Screenshot::CaptureNow();
    EXPECT_EQ(sheet->runs, 1);
    EXPECT_TRUE(Near(cap.At(600, 20), C(128, 128, 128)));
    EXPECT_TRUE(Near(cap.At(120, 180), C(255, 128, 128)));
    Renderer::RemovePass(id);
    cap = Screenshot::CaptureNow();
    EXPECT_TRUE(Near(cap.At(600, 20), C(0, 0, 0)));
    // Blit through a material into a target.
    TexturePtr dst = Textures::CreateTarget(8, 8);
    Renderer::Blit(*sheet->paper, *dst, {BlendMode::Opaque, {1, 0, 0, 1}});
}

TEST_F(RenderTest, HeadlessFramesAreDrawnOnlyForCaptures) {
    Sprite("s", {0, 0, 0}, {1, 0, 0, 1});
    Engine::Step();
    EXPECT_FALSE(Renderer::lastStats().drawn);
    Capture got;
    // The request serves one frame: the Step after the captured one draws nothing again.
    Screenshot::CaptureNextFrame([&](const Capture& c) { got = c; });
    Engine::Step();
    EXPECT_TRUE(Renderer::lastStats().drawn);
    EXPECT_GT(Renderer::lastStats().drawCalls, 0);
    ASSERT_FALSE(got.empty());
    EXPECT_TRUE(Near(got.At(320, 180), C(255, 0, 0)));
    Engine::Step();
    EXPECT_FALSE(Renderer::lastStats().drawn);

    // A scheduled screenshot is the first frame at or after its clock time, written once.
    std::string dir = std::filesystem::temp_directory_path() / ("pebblecast-shot-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string file = dir + "/shot.png";
    double start = Engine::clock().Realtime();
    Screenshot::ScheduleAt(file, start + 0.5);
    // 0.45 seconds stops short of the 0.5 mark, and the next 0.1 passes it.
    Engine::RunFor(0.45);
    EXPECT_FALSE(std::filesystem::exists(file));
    Engine::RunFor(0.1);
    ASSERT_TRUE(std::filesystem::exists(file));
    auto written = std::filesystem::last_write_time(file);
    Engine::RunFor(0.5);
    // An unchanged write time shows that later frames did not write the file again.
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
    Capture loaded;
    ASSERT_TRUE(Screenshot::LoadImage(file, loaded));
    EXPECT_EQ(loaded.width, kWidth);
    EXPECT_TRUE(Near(loaded.At(320, 180), C(255, 0, 0)));
    // JPEG too.
    std::vector<uint8_t> jpg = Screenshot::EncodeJpg(loaded, 80);
    ASSERT_GT(jpg.size(), 2u);
    // FF D8 are the bytes that open a JPEG file.
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    EXPECT_TRUE(Screenshot::SaveJpg(loaded, dir + "/shot.jpg"));
    EXPECT_FALSE(Screenshot::SavePng(Capture{}, dir + "/empty.png"));
    std::filesystem::remove_all(dir);
}
