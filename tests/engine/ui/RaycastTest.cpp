// Hit tests of UI graphics: raycast targets, overridable shapes, canvas groups,
// masks, alpha thresholds, and the front-to-back order across canvases.
#include <functional>

#include "tests/engine/render/ScreenFixture.h"

using namespace engine;

namespace {
// An image that takes hits only inside a triangle (lower-left half of its rectangle).
class TriangleImage : public ComponentT<TriangleImage, Image> {
public:
    // The inherited test runs first, so the triangle can only narrow what Image already accepts,
    // and never adds hits outside it.
    bool IsRaycastLocationValid(Vector2 sp, const Camera* cam) const override {
        if (!Image::IsRaycastLocationValid(sp, cam)) return false;
        Vector2 local;
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*rectTransform(), sp, cam, local);
        Rect r = rectTransform()->rect();
        // Taking away r.x and r.y moves the origin from the pivot to the lower-left corner, so
        // both fractions run from 0 to 1 whatever the pivot. In a 100×100 rectangle, local (30,
        // 30) gives 0.8 + 0.8 = 1.6 and misses, while (-30, -30) gives 0.2 + 0.2 = 0.4 and hits.
        float fx = (local.x - r.x) / r.width, fy = (local.y - r.y) / r.height;
        return fx + fy <= 1.f;
    }
};

// Plain pointers into the scene, which stop being usable once the canvas's object is destroyed.
struct World {
    Canvas* canvas;
    Image* back;    // full-screen background behind everything
    Image* target;  // 100×100 at the screen centre
};
}  // namespace

class RaycastTest : public ScreenTest {
protected:
    // The target is made after the background, and a later sibling lies in front. The background
    // fills the 640×360 screen, so a point that misses the target reports "back" instead of
    // nothing.
    World Build() {
        World w;
        w.canvas = MakeCanvas();
        w.back = MakeImage("back", w.canvas->transform(), {0, 0}, {640, 360}, Color::white());
        w.target = MakeImage("target", w.canvas->transform(), {0, 0}, {100, 100}, Color::white());
        return w;
    }
    // Relies on RaycastAll putting the front-most hit first. The empty check keeps front() from
    // being called on an empty vector.
    std::string FrontAt(Vector2 sp) {
        std::vector<RaycastResult> hits;
        EventSystem::RaycastAll(sp, hits);
        return hits.empty() ? "" : hits.front().gameObject->name();
    }
};

TEST_F(RaycastTest, WhatTakesThePointer) {
    // Screen y grows upward here. The target spans 270 to 370 across and 130 to 230 up, so edge
    // (369) lies one pixel inside it and outside (371) one pixel beyond.
    const Vector2 centre{320, 180}, corner{320 + 40, 180 + 40}, edge{320 + 49, 180}, outside{320 + 51, 180};
    struct Case {
        const char* what;
        std::function<void(World&)> setup;
        Vector2 point;
        const char* front;
    } cases[] = {
        {"plain hit", [](World&) {}, centre, "target"},
        {"on the edge", [](World&) {}, edge, "target"},
        {"beside it", [](World&) {}, outside, "back"},
        {"raycast target off passes to what is behind", [](World& w) { w.target->raycastTarget = false; }, centre, "back"},
        {"inactive object", [](World& w) { w.target->gameObject()->SetActive(false); }, centre, "back"},
        {"disabled image", [](World& w) { w.target->SetEnabled(false); }, centre, "back"},
        {"invisible image still hits",
         [](World& w) { w.target->color = Color::clear(); }, centre, "target"},
        {"group that does not block raycasts",
         [](World& w) { w.target->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, centre, "back"},
        {"parent group blocks the whole canvas",
         [](World& w) { w.canvas->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, centre, ""},
        {"a group ignoring its parents",
         [](World& w) {
             // The canvas's group would drop both images. The target's own group cuts that
             // inheritance, so the target alone can be hit again.
             w.canvas->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             w.target->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         centre, "target"},
        {"transparent group still hits",
         [](World& w) { w.target->gameObject()->AddComponent<CanvasGroup>()->alpha = 0; }, centre, "target"},
        {"clipped by a mask",
         [](World& w) {
             // Widened to 300, the target spans 170 to 470, so the tested x of 420 lies within its
             // rectangle but outside the mask's 270 to 370. At its old width the point would miss
             // with or without a mask.
             w.target->rectTransform()->SetSizeDelta({300, 100});
             auto* holder = static_cast<RectTransform*>(
                 GameObject::CreateWith<RectTransform>("mask", w.canvas->transform())->transform());
             holder->SetSizeDelta({100, 100});
             holder->gameObject()->AddComponent<RectMask2D>();
             w.target->transform()->SetParent(holder, false);
         },
         Vector2{320 + 100, 180}, "back"},
        {"inside the mask",
         [](World& w) {
             auto* holder = static_cast<RectTransform*>(
                 GameObject::CreateWith<RectTransform>("mask", w.canvas->transform())->transform());
             // The holder carries a mask but no image, so it cannot be the hit itself, and a point
             // inside it must still report the target.
             holder->SetSizeDelta({100, 100});
             holder->gameObject()->AddComponent<RectMask2D>();
             w.target->transform()->SetParent(holder, false);
         },
         centre, "target"},
        {"alpha threshold on a transparent pixel",
         [](World& w) {
             std::vector<uint8_t> px(4 * 4 * 4, 255);
             // Alpha is every fourth byte, from index 3. Stopping at 32 covers two rows of four
             // 4-byte pixels, and the first rows are the upper ones. The corner point lies at 0.9
             // of the height, so it reads alpha 0, below the 0.5 threshold.
             for (int i = 3; i < 32; i += 4) px[i] = 0;  // top half transparent
             w.target->sprite = Textures::SpriteOf(Textures::FromPixels(4, 4, px.data()));
             w.target->alphaHitTestMinimumThreshold = 0.5f;
         },
         corner, "back"},
        {"alpha threshold on an opaque pixel",
         [](World& w) {
             std::vector<uint8_t> px(4 * 4 * 4, 255);
             // Same picture as in the case before, but this point lies at 0.1 of the height, in
             // the rows left opaque.
             for (int i = 3; i < 32; i += 4) px[i] = 0;
             w.target->sprite = Textures::SpriteOf(Textures::FromPixels(4, 4, px.data()));
             w.target->alphaHitTestMinimumThreshold = 0.5f;
         },
         Vector2{320 - 40, 180 - 40}, "target"},
        {"a later sibling is in front",
         [](World& w) { w.back->transform()->SetAsLastSibling(); }, centre, "back"},
        {"a nested canvas sorting in front",
         [](World& w) {
             // The background is the earlier sibling, so only the nested canvas's own order can
             // lift it over the target.
             auto* c = w.back->gameObject()->AddComponent<Canvas>();
             c->overrideSorting = true;
             c->order = 5;
             // A nested canvas needs a raycaster of its own for its graphics to take hits; the
             // next case leaves it out.
             w.back->gameObject()->AddComponent<GraphicRaycaster>();
         },
         centre, "back"},
        {"a nested canvas without its own raycaster",
         [](World& w) {
             // Sorting in front does not help here: the root canvas's raycaster does not reach
             // into the nested canvas, so the target drops out and the background is hit.
             auto* c = w.target->gameObject()->AddComponent<Canvas>();
             c->overrideSorting = true;
             c->order = 5;
         },
         centre, "back"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w = Build();
        // The change is made before the step, so the hit test sees a frame that has taken it in.
        c.setup(w);
        Engine::Step();
        EXPECT_EQ(FrontAt(c.point), c.front);
        // Cases that add a nested canvas yield the same root twice. Clearing every root and
        // stepping keeps one case's images from taking the next case's hits.
        for (Canvas* cv : Canvas::All()) GameObject::Destroy(cv->rootCanvas()->gameObject());
        Engine::Step();
    }
}

TEST_F(RaycastTest, PolygonShapedImagePassesCornerClicksThrough) {
    World w = Build();
    GameObject* g = w.target->gameObject();
    // Only the Image component goes; the object keeps its name, size and place for the triangle.
    // The step comes before the new image is added, so the two do not share the object.
    GameObject::Destroy(w.target);
    Engine::Step();
    auto* tri = g->AddComponent<TriangleImage>();
    int clicks = 0;
    g->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Engine::Step();
    EXPECT_EQ(FrontAt({320 - 30, 180 - 30}), "target");
    EXPECT_EQ(FrontAt({320 + 30, 180 + 30}), "back");
    // The rejected corner is clicked first, while the count is still zero, so a click that leaked
    // through to the button would show.
    Click({320 + 30, 180 + 30});
    EXPECT_EQ(clicks, 0);
    Click({320 - 30, 180 - 30});
    EXPECT_EQ(clicks, 1);
    // The image was a raycast target throughout, so the miss in the upper right came from its
    // shape.
    EXPECT_TRUE(tri->raycastTarget);
}

TEST_F(RaycastTest, OverlayCanvasesLieInFrontOfCameraCanvasesAndOrderDecides) {
    GameObject* camObj = GameObject::Create("UICamera");
    camObj->transform()->SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    // Every canvas gets the same camera, the overlay one too, and an equal image at the centre, so
    // only mode and order can decide which is in front.
    auto make = [&](const char* name, RenderMode mode, int order) {
        Canvas* c = MakeCanvas(name, order);
        c->renderMode = mode;
        c->worldCamera = cam;
        auto* img = MakeImage(std::string(name) + " image", c->transform(), {0, 0}, {100, 100}, Color::white());
        return img;
    };
    make("camera low", RenderMode::ScreenSpaceCamera, 0);
    make("camera high", RenderMode::ScreenSpaceCamera, 3);
    Engine::Step();
    EXPECT_EQ(FrontAt({320, 180}), "camera high image");
    // An order of -10 is below both camera canvases, so the overlay can come first only because of
    // its mode.
    make("overlay", RenderMode::ScreenSpaceOverlay, -10);
    Engine::Step();
    EXPECT_EQ(FrontAt({320, 180}), "overlay image");
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll({320, 180}, hits);
    // One hit for each canvas. This is an ASSERT because the lines below index into the list.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[1].gameObject->name(), "camera high image");
    EXPECT_EQ(hits[1].eventCamera, cam);
}
