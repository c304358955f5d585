/*
 * Checks which object a pointer hits when a CustomImage lies over a full-screen background, with
 * and without a polygon on it. The fixture builds the camera, canvas, background and button; the
 * tests then cast at fixed screen points or click them. A point that the shape refuses has to
 * reach the object behind it.
 */
#include "framework/ui/CustomImage.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "tests/engine/render/ScreenFixture.h"

using namespace engine;
using game::CustomImage;

namespace {
// A camera canvas seen by "UICamera": a full-screen background and, at the screen
// centre, a 100×100 custom image with a button.
class CustomImageTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        GameObject* camObj = GameObject::Create("UICamera");
        camObj->transform()->SetPosition({0, 0, -10});
        auto* cam = camObj->AddComponent<Camera>();
        Canvas* canvas = MakeCanvas();
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = cam;
        // Made before the shape, so it lies behind it and shows up as the hit when the shape
        // refuses a point.
        MakeImage("back", canvas->transform(), {0, 0}, {640, 360}, Color::white());
        RectTransform* rect = MakeRect("shape", canvas->transform(), {0, 0}, {100, 100});
        shape = rect->gameObject()->AddComponent<CustomImage>();
        rect->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        Engine::Step();
    }
    // Gives the name of the frontmost hit, or an empty string when nothing is hit.
    std::string FrontAt(Vector2 sp) {
        std::vector<RaycastResult> hits;
        EventSystem::RaycastAll(sp, hits);
        return hits.empty() ? "" : hits.front().gameObject->name();
    }
    CustomImage* shape = nullptr;
    int clicks = 0;
    // The shape reaches 50 from the centre (320, 180), so offsets of 30 fall inside the rectangle
    // and 60 falls outside it.
    const Vector2 lowerLeft{320 - 30, 180 - 30}, upperRight{320 + 30, 180 + 30}, outside{320 + 60, 180};
};
}  // namespace

TEST_F(CustomImageTest, WithoutAPolygonItHitsLikeAnImage) {
    EXPECT_EQ(FrontAt(lowerLeft), "shape");
    EXPECT_EQ(FrontAt(upperRight), "shape");
    EXPECT_EQ(FrontAt(outside), "back");
}

TEST_F(CustomImageTest, APolygonRefusesPointsInsideTheRectangleButOutsideTheShape) {
    // The lower-left half of the rectangle, in its local coordinates.
    shape->gameObject()->AddComponent<PolygonCollider2D>()->SetPoints({{-50, -50}, {50, -50}, {-50, 50}});
    Engine::Step();
    // The slanted edge runs along x + y = 0 in local coordinates. The point (-30, -30) sums to -60
    // and is inside; (30, 30) sums to 60 and is outside, though still within the rectangle.
    EXPECT_EQ(FrontAt(lowerLeft), "shape");
    EXPECT_EQ(FrontAt(upperRight), "back") << "passed to what lies behind";
    EXPECT_EQ(FrontAt(outside), "back");
    Click(upperRight);
    EXPECT_EQ(clicks, 0);
    Click(lowerLeft);
    EXPECT_EQ(clicks, 1);
}
