// Image geometry: fill methods and amounts, preserved aspect, native size, and how
// filled and sliced images cover the screen.
#include <cmath>

#include "tests/engine/render/ScreenFixture.h"

using namespace engine;

namespace {
float Area(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::fabs(a) / 2;
}
bool Contains(const std::vector<Vector2>& poly, Vector2 q) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > q.y) != (poly[j].y > q.y) &&
            q.x < (poly[j].x - poly[i].x) * (q.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    return in;
}
}  // namespace

TEST(ImageFill, PolygonsCoverTheirShareFromTheirOrigin) {
    using FM = Image::FillMethod;
    const Rect r{-50, -50, 100, 100};
    struct Case {
        const char* what;
        FM method;
        int origin;
        float amount;
        bool clockwise;
        Vector2 inside, outside;  // points that must be filled / empty
    } cases[] = {
        {"horizontal from the left", FM::Horizontal, 0, 0.3f, true, {-40, 0}, {0, 0}},
        {"horizontal from the right", FM::Horizontal, 1, 0.3f, true, {40, 0}, {0, 0}},
        {"vertical from the top", FM::Vertical, 1, 0.5f, true, {0, 25}, {0, -25}},
        {"radial 360 from the bottom, a quarter clockwise", FM::Radial360, 0, 0.25f, true, {-20, -30}, {20, -30}},
        {"radial 360 from the bottom, a quarter anticlockwise", FM::Radial360, 0, 0.25f, false, {20, -30}, {-20, -30}},
        {"radial 360 from the top, three quarters clockwise", FM::Radial360, 2, 0.75f, true, {30, 20}, {-30, 20}},
        {"radial 180 from the bottom, half clockwise", FM::Radial180, 0, 0.5f, true, {-30, 10}, {30, 10}},
        {"radial 90 from the lower left, half clockwise", FM::Radial90, 0, 0.5f, true, {-40, 30}, {30, -40}},
        {"radial 90 from the lower left, half anticlockwise", FM::Radial90, 0, 0.5f, false, {30, -40}, {-40, 30}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto poly = Image::FillPolygon(r, c.method, c.origin, c.amount, c.clockwise);
        EXPECT_NEAR(Area(poly), 10000 * c.amount, 1.f);  // quarter turns of a square: exact shares
        EXPECT_TRUE(Contains(poly, c.inside));
        EXPECT_FALSE(Contains(poly, c.outside));
    }
    // Areas of radial fills: a full turn covers the rectangle, half covers half.
    for (FM m : {FM::Radial90, FM::Radial180, FM::Radial360}) {
        EXPECT_NEAR(Area(Image::FillPolygon(r, m, 0, 1.f, true)), 10000, 1.f);
        EXPECT_NEAR(Area(Image::FillPolygon(r, m, 0, 0.5f, true)), 5000, 1.f);
    }
    EXPECT_TRUE(Image::FillPolygon(r, FM::Radial360, 0, 0.f, true).empty());
}

class ImageTest : public ScreenTest {};

TEST_F(ImageTest, NativeSizePreservedAspectAndFilledPixels) {
    Canvas* c = MakeCanvas();
    Image* img = MakeImage("img", c->transform(), {0, 0}, {10, 10}, Color::white());
    img->sprite = Textures::SpriteOf(Textures::Solid(200, 100, {1, 0, 0, 1}), 50);
    img->SetNativeSize();  // 200 px at 50 px a unit against the canvas's 100: 400×200
    EXPECT_FLOAT_EQ(img->rectTransform()->rect().width, 400);
    EXPECT_FLOAT_EQ(img->rectTransform()->rect().height, 200);
    EXPECT_FLOAT_EQ(img->preferredWidth(), 400);
    img->rectTransform()->SetSizeDelta({200, 200});
    img->preserveAspect = true;
    Rect d = img->DrawingRect();
    EXPECT_FLOAT_EQ(d.width, 200);
    EXPECT_FLOAT_EQ(d.height, 100);
    EXPECT_FLOAT_EQ(d.y, -50);
    Capture cap = Screenshot::CaptureNow();  // no camera: the empty-frame colour behind
    EXPECT_LT(cap.At(320, 180 - 70).r, 100);  // above the drawn band
    EXPECT_EQ(cap.At(320, 180 - 40).r, 255);
    // Filled radially by a quarter from the bottom, clockwise: the lower-left quadrant shows.
    img->preserveAspect = false;
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillAmount = 0.25f;
    cap = Screenshot::CaptureNow();
    EXPECT_EQ(cap.At(320 - 50, 180 + 60).r, 255);
    EXPECT_LT(cap.At(320 + 50, 180 + 60).r, 100);
    EXPECT_LT(cap.At(320 - 50, 180 - 60).r, 100);
    // Sliced: the border keeps its size when the image grows.
    img->borderLeft = img->borderRight = img->borderTop = img->borderBottom = 10;
    img->type = Image::Type::Sliced;
    img->fillCenter = false;
    cap = Screenshot::CaptureNow();
    EXPECT_EQ(cap.At(320 - 95, 180).r, 255);  // inside the left border (20 units wide)
    EXPECT_LT(cap.At(320, 180).r, 100);         // the centre is left out
}

// The nine pieces of a sliced picture meet without a gap wherever its edges fall between
// pixels: every pixel inside the picture is the picture's, none the background's.
TEST_F(ImageTest, SlicedPiecesMeetWithoutSeamsAtFractionalPlaces) {
    Canvas* c = MakeCanvas();
    struct Case {
        Vector2 pos, size;
        float border;  // in sprite pixels (the sprite has 100 a unit, as the canvas)
    };
    for (const Case& k : {Case{{0, 0}, {200, 120}, 10}, Case{{0.4f, 0.6f}, {201.3f, 120.7f}, 10},
                          Case{{-13.7f, 7.25f}, {160.5f, 90.5f}, 13.3f}, Case{{30.5f, -20.5f}, {77.7f, 23.3f}, 9.6f}}) {
        SCOPED_TRACE(testing::Message() << k.pos.x << "," << k.pos.y << " " << k.size.x << "x" << k.size.y);
        Image* img = MakeImage("sliced", c->transform(), k.pos, k.size, Color::white());
        img->sprite = Textures::SpriteOf(Textures::Solid(64, 64, {1, 1, 1, 1}), 100);
        img->type = Image::Type::Sliced;
        img->borderLeft = img->borderRight = img->borderTop = img->borderBottom = k.border;
        Capture cap = Screenshot::CaptureNow();  // the empty-frame colour behind
        // Pixels whose whole square lies inside the picture (y down on the capture).
        const int x0 = static_cast<int>(std::ceil(320 + k.pos.x - k.size.x / 2)),
                  x1 = static_cast<int>(std::floor(320 + k.pos.x + k.size.x / 2)),
                  y0 = static_cast<int>(std::ceil(180 - k.pos.y - k.size.y / 2)),
                  y1 = static_cast<int>(std::floor(180 - k.pos.y + k.size.y / 2));
        int gaps = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (cap.At(x, y).r < 250) ++gaps;
        EXPECT_EQ(gaps, 0);
        GameObject::DestroyImmediate(img->gameObject());
    }
}
