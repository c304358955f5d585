/*
 * Draws a red sprite, a green UI image and colour-tagged text in several scripts through one
 * engine frame, then captures the display and saves it as a PNG. The one check on the picture is
 * that the capture is not empty, so wrong colours or positions still pass.
 */
#include "tests/engine/render/ScreenFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Font.h"

using namespace engine;

TEST_F(ScreenTest, SmokeScene) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    GameObject* s = GameObject::Create("sprite");
    auto* sr = s->AddComponent<SpriteRenderer>();
    sr->sprite = TextureRegion::Whole(Texture::Solid(100, 100, {1, 0, 0, 1}));
    Canvas* c = MakeCanvas();
    MakeImage("img", c->transform(), {-200, 0}, {100, 50}, {0, 1, 0, 1});
    auto* t = MakeRect("txt", c->transform(), {0, 120}, {400, 60})->gameObject()->AddComponent<Text>();
    t->SetText("Hello <color=#FF00FF>world</color> 你好 日本語 한국어");
    t->fontSize = 24;
    // The Latin face: the Chinese, Japanese and Korean characters depend on glyph fallback.
    t->font = Fonts::ForLanguage("en");
    Engine::Step();
    Capture cap = Screenshot::CaptureNow();
    ASSERT_FALSE(cap.empty());
    Screenshot::SavePng(cap, "/tmp/smoke.png");
}
