// A simulated engine with a headless display of a given size, for drawing, UI and
// input tests; helpers to build UI objects and to press the pointer.
#pragma once
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/ui/UI.h"
#include "tests/engine/core/EngineFixture.h"

class ScreenTest : public EngineTest {
public:
    static constexpr int kWidth = 640, kHeight = 360;

protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine::Window::Open(true, kWidth, kHeight));
    }
    void TearDown() override {
        engine::Window::Close();
        EngineTest::TearDown();
    }

    // The main camera at the origin, 10 world units high, cleared to `background`.
    engine::Camera* MakeMainCamera(engine::Color background) {
        engine::GameObject* g = engine::GameObject::Create("Main Camera");
        g->SetTag("MainCamera");
        g->transform()->SetPosition({0, 0, -10});
        auto* cam = g->AddComponent<engine::Camera>();
        cam->backgroundColor = background;
        return cam;
    }
    // A root overlay canvas (1 canvas unit = 1 pixel) with a raycaster.
    engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        engine::GameObject* g = engine::GameObject::CreateWith<engine::RectTransform>(name);
        auto* c = g->AddComponent<engine::Canvas>();
        c->order = order;
        g->AddComponent<engine::GraphicRaycaster>();
        engine::Canvas::UpdateAll();
        return c;
    }
    // A child rectangle: centre position (parent pivot space) and size.
    engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                    engine::Vector2 size) {
        engine::GameObject* g = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
        auto* rt = static_cast<engine::RectTransform*>(g->transform());
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    engine::Image* MakeImage(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                             engine::Vector2 size, engine::Color color) {
        auto* img = MakeRect(name, parent, pos, size)->gameObject()->AddComponent<engine::Image>();
        img->color = color;
        return img;
    }
    // Screen points: pixels from the bottom-left. Each call runs one frame.
    void MoveTo(engine::Vector2 p) {
        engine::Input::Inject(engine::InputEvent::MouseMove(p));
        engine::Engine::Step();
    }
    void Press(engine::Vector2 p) {
        engine::Input::Inject(engine::InputEvent::MouseDown(p));
        engine::Engine::Step();
    }
    void Release(engine::Vector2 p) {
        engine::Input::Inject(engine::InputEvent::MouseUp(p));
        engine::Engine::Step();
    }
    void Click(engine::Vector2 p) {
        MoveTo(p);
        Press(p);
        Release(p);
    }
    // Pixel at an image position (rows from the top).
    static engine::Color32 Px(const engine::Capture& c, int x, int y) { return c.At(x, y); }
    static bool Near(engine::Color32 a, engine::Color32 b, int tol = 2) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
    }
};
