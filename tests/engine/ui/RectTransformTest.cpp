// Layout maths of rectangles and canvas scaling: anchors, pivots, offsets, parent
// resizes, screen points to local points, and the scaler's width-or-height match.
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/EngineFixture.h"

using namespace engine;

namespace {
// The cast holds because CreateWith gives the object a RectTransform as its transform. Without a
// parent the rectangle is a root, so its local and world positions are the same.
RectTransform* Make(const char* name, Transform* parent = nullptr) {
    return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
}
}  // namespace

class RectTransformTest : public EngineTest {
protected:
    // The base set-up runs before any object is made. The tests' numbers rest on this parent: its
    // edges lie at -200 and 200 across, -100 and 100 up, around the origin.
    void SetUp() override {
        EngineTest::SetUp();
        parent = Make("parent");
        parent->SetSizeDelta({400, 200});  // pivot centre: rect (-200, -100, 400, 200)
    }
    RectTransform* parent = nullptr;
};

// Size is the anchors' span times the parent's size, plus sizeDelta: with insets, 400 - 20 = 380
// by 200 - 40 = 160. The local rectangle starts at minus pivot times size. The pivot sits at its
// anchor point plus the anchored position: the top-left anchor is (-200, 100), and adding (10,
// -10) gives (-190, 90).
TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Rect rect;            // local rect
        Vector3 localPos;     // pivot in the parent's space
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}, {0, 0, 0}},
        {"moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {30, -20}, {-50, -25, 100, 50}, {30, -20, 0}},
        {"top-left anchor, top-left pivot", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -10}, {0, -50, 100, 50}, {-190, 90, 0}},
        {"bottom-right", {1, 0}, {1, 0}, {1, 0}, {80, 40}, {0, 0}, {-80, 0, 80, 40}, {200, -100, 0}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {0, 0, 0}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {-190, -80, 380, 160}, {0, 0, 0}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, 0}, {-200, -30, 400, 30}, {0, 100, 0}},
        {"half width", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 200, 200}, {-200, -100, 0}},
    };
    // The rectangles pile up under one parent, which is harmless because each is placed from the
    // parent alone, not from its siblings.
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* r = Make(c.what, parent);
        r->SetAnchors(c.anchorMin, c.anchorMax);
        r->SetPivot(c.pivot);
        r->SetSizeDelta(c.sizeDelta);
        r->SetAnchoredPosition(c.anchored);
        // The rectangle is measured from its own pivot, so "centred" and "moved" expect the same
        // one and differ only in local position.
        Rect got = r->rect();
        EXPECT_FLOAT_EQ(got.x, c.rect.x);
        EXPECT_FLOAT_EQ(got.y, c.rect.y);
        EXPECT_FLOAT_EQ(got.width, c.rect.width);
        EXPECT_FLOAT_EQ(got.height, c.rect.height);
        EXPECT_FLOAT_EQ(r->localPosition().x, c.localPos.x);
        EXPECT_FLOAT_EQ(r->localPosition().y, c.localPos.y);
        EXPECT_FLOAT_EQ(r->position().x, c.localPos.x);  // parent at the origin
    }
}

TEST_F(RectTransformTest, ParentResizeKeepsAnchoredPositionsAndStretchesChildren) {
    RectTransform* corner = Make("corner", parent);
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetAnchoredPosition({-10, -10});
    RectTransform* fill = Make("fill", parent);
    fill->StretchToParent();
    RectTransform* inner = Make("inner", fill);
    inner->SetAnchors({0, 0}, {0, 0});
    inner->SetPivot({0, 0});
    // The children exist before the resize, so the checks below see whether it reaches them. The
    // parent's corner moves to (300, 150), and the anchored (-10, -10) then puts the corner child
    // at (290, 140).
    parent->SetSizeDelta({600, 300});
    EXPECT_FLOAT_EQ(corner->localPosition().x, 290);
    EXPECT_FLOAT_EQ(corner->localPosition().y, 140);
    EXPECT_FLOAT_EQ(fill->rect().width, 600);
    // A grandchild follows the stretched child's new corner.
    EXPECT_FLOAT_EQ(inner->position().x, -300);
    // The inner rectangle is anchored to the lower-left corner of the stretched one, now (-300,
    // -150), so the resize has to pass down two levels.
    EXPECT_FLOAT_EQ(inner->position().y, -150);
}

TEST_F(RectTransformTest, LocalPositionAndOffsetsStayInStep) {
    RectTransform* r = Make("r", parent);
    r->SetAnchors({0, 0}, {0, 0});
    // The anchor is the parent's corner (-200, -100), so the anchored position is worked back from
    // the local one: -150 + 200 = 50 and -50 + 100 = 50.
    r->SetLocalPosition({-150, -50, 0});  // 50 and 50 from the lower-left corner
    EXPECT_FLOAT_EQ(r->anchoredPosition().x, 50);
    EXPECT_FLOAT_EQ(r->anchoredPosition().y, 50);
    // A world position goes the same way back. The parent is at the origin, so local x is 0, which
    // is 200 from the anchor.
    r->SetPosition({0, 0, 0});
    EXPECT_FLOAT_EQ(r->anchoredPosition().x, 200);
    RectTransform* s = Make("s", parent);
    s->StretchToParent();
    // Each offset moves one corner from the matching parent corner. The left edge becomes -190 and
    // the right 170, a width of 360 centred on -10; the bottom becomes -80 and the top 60, a
    // height of 140, also centred on -10.
    s->SetOffsetMin({10, 20});
    s->SetOffsetMax({-30, -40});
    EXPECT_FLOAT_EQ(s->rect().width, 360);
    EXPECT_FLOAT_EQ(s->rect().height, 140);
    EXPECT_FLOAT_EQ(s->localPosition().x, -10);
    EXPECT_FLOAT_EQ(s->localPosition().y, -10);
    // The top edge goes 5 below the parent's 100, so the rectangle spans 45 to 95 and its centre
    // pivot lies at 70.
    s->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 50);
    EXPECT_FLOAT_EQ(s->rect().height, 50);
    EXPECT_FLOAT_EQ(s->localPosition().y, 100 - 5 - 25);
    // A clone under another parent keeps its anchoring.
    RectTransform* other = Make("other");
    // The new parent's lower-left corner is at -50, so an anchored x of 200 means a local x of
    // 150. The source's local x is 0, so a clone that kept that instead would fail here.
    other->SetSizeDelta({100, 100});
    GameObject* copy = GameObject::Instantiate(*r->gameObject(), other);
    auto* cr = static_cast<RectTransform*>(copy->transform());
    EXPECT_FLOAT_EQ(cr->anchoredPosition().x, 200);
    EXPECT_FLOAT_EQ(cr->localPosition().x, 150);
}

TEST_F(RectTransformTest, ScreenPointToLocalPointThroughACameraAndTheOverlay) {
    RectTransform* r = Make("r", parent);
    r->SetSizeDelta({100, 100});
    // Doubled and centred on (320, 180), the 100-unit child covers pixels 220 to 420, which is why
    // 419 is inside and 421 outside. The point (340, 200) is 20 pixels from the centre, or 10
    // local units after dividing by the scale.
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalPosition({320, 180, 0});
    Vector2 local;
    // Overlay: world units are screen pixels.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*r, {340, 200}, nullptr, local));
    EXPECT_FLOAT_EQ(local.x, 10);
    EXPECT_FLOAT_EQ(local.y, 10);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*r, {419, 180}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*r, {421, 180}, nullptr));
    // Camera: size 5 over a 720-pixel-high default screen (1280×720): 72 pixels a unit.
    GameObject* cg = GameObject::Create("cam");
    // The camera stands off the origin, so a conversion that ignored its position would be one
    // unit out.
    cg->transform()->SetPosition({1, 0, -10});
    auto* cam = cg->AddComponent<Camera>();
    parent->SetLocalScale({0.01f, 0.01f, 1});
    parent->SetLocalPosition({0, 0, 0});
    // 72 pixels above the screen's centre is one unit above the camera's axis, which gives world
    // (1, 1).
    Vector3 w = cam->ScreenToWorldPoint({640, 360 + 72, 0});
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 1, 1e-5);
    // 72 pixels left of the centre is world x 0, the child's middle. The tolerance is wider
    // because dividing by the 0.01 scale makes a world error 100 times larger in local units.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*r, {640 - 72, 360}, cam, local));
    EXPECT_NEAR(local.x, 0, 1e-3);
    // The way back: (2, -1) is one unit right of and one below the camera's axis, so it lands 72
    // pixels from the centre each way.
    EXPECT_NEAR(RectTransformUtility::WorldToScreenPoint(cam, {2, -1, 0}).x, 640 + 72, 1e-3);
    EXPECT_NEAR(RectTransformUtility::WorldToScreenPoint(cam, {2, -1, 0}).y, 360 - 72, 1e-3);
}

// The match mode blends the base-2 logarithms of the width and height ratios and raises 2 to the
// result. For 1280×1440 the ratios are 0.5 and 1, with logarithms -1 and 0; a match of 0.5 gives
// -0.5, a scale of about 0.707. Expand takes the smaller ratio and Shrink the larger.
TEST(CanvasScalerMatch, ScaleForScreenSizes) {
    struct Case {
        CanvasScaler::ScreenMatchMode mode;
        float match;
        Vector2 screen;
        float scale;
    } cases[] = {
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, {2560, 1440}, 1},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, {1280, 720}, 0.5f},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, {1280, 1440}, 1},        // height only
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, {1280, 1440}, 0.5f},     // width only
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, {1280, 1440}, std::sqrt(0.5f)},  // geometric mean
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.4f, {1440, 1080}, std::pow(2.f, std::log2(1440.f / 2560) * 0.6f + std::log2(0.75f) * 0.4f)},
        {CanvasScaler::ScreenMatchMode::Expand, 0, {1280, 1440}, 0.5f},
        {CanvasScaler::ScreenMatchMode::Shrink, 0, {1280, 1440}, 1},
    };
    // The scaler is a plain local with no object or canvas: ComputeScale works from these settings
    // and the screen size passed in.
    CanvasScaler s;
    s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {2560, 1440};
    for (auto& c : cases) {
        s.screenMatchMode = c.mode;
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ComputeScale(c.screen), c.scale, 1e-5) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    // With a constant pixel size the factor comes back as set; the odd screen size and the
    // reference resolution still in place have no effect.
    s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    s.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(s.ComputeScale({123, 456}), 1.5f);
}
