// The motion demo drawn headless: an animated sprite from the catalogue and a
// falling body show at their expected places in the screenshot.
#include "engine/anim/Animator.h"
#include "engine/assets/Catalogue.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"
#include "tests/engine/render/ScreenFixture.h"

using namespace engine;

namespace {
// The test builds a small scene, runs three seconds of engine time and then reads single pixels of
// one captured frame. The fixture holds the camera so that its pixel lookup turns world points
// into capture points with the same camera that drew the frame. That camera therefore has to be
// set before the first lookup.
class DemoDrawTest : public ScreenTest {
protected:
    Camera* cam = nullptr;
    Color32 At(const Capture& cap, Vector2 world) {
        // Screen y counts up from the bottom and capture rows count down from the top: world (100,
        // -90) is screen (420, 90), which is row 360 - 1 - 90 = 269.
        Vector3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
        return cap.At(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    }
    static bool IsBackground(Color32 c) { return c.r == 0 && c.g == 0 && c.b == 0; }
};
}  // namespace

TEST_F(DemoDrawTest, AnimatedSpriteAndFallenBodyAreDrawnWhereTheyAre) {
    Catalogue::SetRoot(std::string(PEBBLECAST_SOURCE_DIR) + "/assets");
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 0, -10});
    cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 180;  // one world unit a pixel
    cam->backgroundColor = Color::black();

    GameObject* blinker = GameObject::Create("Blinker");
    blinker->transform()->SetPosition({-150, 0});
    blinker->transform()->SetLocalScale({200, 200, 1});  // the 16-pixel frames at 100 per unit: 32 units
    auto* sprite = blinker->AddComponent<SpriteRenderer>();
    auto* animator = blinker->AddComponent<Animator>();
    // The renderer gets no sprite here; the controller set in this callback has to arrive and play
    // during the run for the assertion after it to hold.
    Catalogue::LoadAsync<AnimatorController>(
        "Assets/demo/demo.controller.json",
        [animator](std::shared_ptr<const AnimatorController> c, const LoadResult&) { animator->SetController(c); });

    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -120});
    ground->AddComponent<BoxCollider2D>()->SetSize({600, 20});
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({100, 140});
    crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<BoxCollider2D>()->SetSize({40, 40});
    crate->AddComponent<SpriteRenderer>()->sprite = Textures::SpriteOf(Textures::Solid(40, 40, Color::white()), 1);

    Engine::RunFor(3.0);
    ASSERT_TRUE(sprite->sprite) << "the animator put a frame on the sprite renderer";
    // The ground's top is at -120 + 10 = -110, and half the crate's height above that is -90.
    EXPECT_NEAR(crate->transform()->position().y, -90, 3) << "the crate rests on the ground";

    Capture cap = Screenshot::CaptureNow();
    ASSERT_FALSE(cap.empty());
    EXPECT_FALSE(IsBackground(At(cap, {-150, 5}))) << "the animated sprite";
    // The frames reach 16 units above their centre at y 0, so y 60 is well clear of them.
    EXPECT_TRUE(IsBackground(At(cap, {-150, 60})));
    Color32 c = At(cap, {100, -90});
    EXPECT_EQ(c.r, 255) << "the fallen crate";
    EXPECT_TRUE(IsBackground(At(cap, {100, 140}))) << "nothing left where it started";
}
