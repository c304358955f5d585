// Frames drawn again only where they changed: the areas worked out from two frames'
// command lists, and the pixels of frames drawn in part against full redraws of the
// same scene (a scaled picture, a flipped one, a turned one and a fading one under a
// square that moves across them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/DirtyAreas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Random.h"
#include "tests/engine/render/ScreenFixture.h"

using namespace engine;

namespace {
// Two kinds of check on redrawing part of a frame. The plain tests hand DirtyAreas two lists of
// draw records, written out or random, and examine the rectangles it returns; a false result means
// there are no areas to look at and the whole screen is to be drawn. The fixture tests step the
// engine with headless drawing on, read the screen, then force a full redraw of the same scene and
// compare byte for byte. They also count partial frames, since comparing two full redraws would
// prove nothing.
DrawRecord Cmd(uint64_t key, PixelRect b, bool whole = false) { return {key, b, whole}; }

// Tests each pixel against all areas, so several areas may cover the rectangle between them. An
// empty rectangle counts as covered.
bool Covers(const std::vector<PixelRect>& areas, const PixelRect& r) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            bool in = false;
            for (const PixelRect& a : areas) in = in || (x >= a.x && y >= a.y && x < a.x + a.w && y < a.y + a.h);
            if (!in) return false;
        }
    return true;
}
}  // namespace

TEST(DirtyAreas, CoverWhatChangedAndNoMore) {
    const PixelRect bg{0, 0, 640, 360}, a{10, 10, 20, 20}, a2{14, 10, 20, 20}, far{300, 200, 10, 10}, b{20, 20, 20, 20};
    struct Case {
        std::string what;
        std::vector<DrawRecord> before, now;
        std::vector<PixelRect> mustCover;
        // Upper limit on the summed sizes of the areas; a pixel in two areas counts twice.
        long long mostPixels;
    };
    // a and a2 together span x 10 to 34 and y 10 to 30, hence 24 * 20. For the swap only the
    // shared 10 by 10 corner has to be covered, but up to one 20 by 20 picture is accepted. In the
    // last case the picture drawn whole contains both a and a2, so its own 5000 pixels are the
    // limit.
    const std::vector<Case> cases = {
        {"nothing changed", {Cmd(1, bg), Cmd(2, a)}, {Cmd(1, bg), Cmd(2, a)}, {}, 0},
        {"a picture moved", {Cmd(1, bg), Cmd(2, a)}, {Cmd(1, bg), Cmd(3, a2)}, {a, a2}, 24 * 20},
        {"one gone, one new far away", {Cmd(1, bg), Cmd(2, a)}, {Cmd(1, bg), Cmd(4, far)}, {a, far}, 400 + 100},
        {"two overlapping pictures swapped", {Cmd(1, bg), Cmd(2, a), Cmd(5, b)}, {Cmd(1, bg), Cmd(5, b), Cmd(2, a)},
         {a.Intersect(b)}, 400},
        {"a picture drawn twice, now once", {Cmd(1, bg), Cmd(2, a), Cmd(2, a)}, {Cmd(1, bg), Cmd(2, a)}, {a}, 400},
        {"a picture drawn only whole under a change", {Cmd(1, bg), Cmd(6, {0, 0, 100, 50}, true), Cmd(2, a)},
         {Cmd(1, bg), Cmd(6, {0, 0, 100, 50}, true), Cmd(3, a2)}, {{0, 0, 100, 50}}, 100 * 50},
    };
    for (const Case& c : cases) {
        std::vector<PixelRect> areas;
        ASSERT_TRUE(DirtyAreas(c.before, c.now, 640, 360, areas)) << c.what;
        long long pixels = 0;
        for (const PixelRect& r : areas) pixels += static_cast<long long>(r.w) * r.h;
        for (const PixelRect& r : c.mustCover) EXPECT_TRUE(Covers(areas, r)) << c.what;
        EXPECT_LE(pixels, c.mostPixels) << c.what;
    }
    std::vector<PixelRect> areas;
    EXPECT_FALSE(DirtyAreas({Cmd(1, bg)}, {Cmd(7, bg)}, 640, 360, areas)) << "the whole screen changed";
}

TEST(DirtyAreas, AreasNeverOverlapAndHoldWholePicturesEntire) {
    Rng rng(11);
    for (int round = 0; round < 200; ++round) {
        std::vector<DrawRecord> before, now;
        for (uint64_t k = 1; k <= 30; ++k) {
            PixelRect r{rng.Range(0, 600), rng.Range(0, 330), rng.Range(1, 60), rng.Range(1, 40)};
            bool whole = rng.Range(0, 4) == 0;
            before.push_back(Cmd(k, r, whole));
            if (rng.Range(0, 6) == 0) r.x += rng.Range(1, 30);  // moved: a new command
            // Keys run to 30, so adding 1000 gives a moved picture a key that no other record has;
            // an unmoved one keeps its key and bounds and so counts as unchanged.
            now.push_back(Cmd(r == before.back().bounds ? k : k + 1000, r, whole));
        }
        std::vector<PixelRect> areas;
        if (!DirtyAreas(before, now, 640, 360, areas)) continue;
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size(); ++j)
                EXPECT_TRUE(areas[i].Intersect(areas[j]).empty()) << "round " << round;
        for (const DrawRecord& c : now) {
            if (!c.whole) continue;
            // An area that holds only part of the picture raises cut but not holding. The picture
            // must lie outside all areas or entirely in exactly one: half of it in a single area
            // gives cut 1, holding 0 and fails.
            int cut = 0, holding = 0;
            for (const PixelRect& a : areas) {
                if (a.Intersect(c.bounds).empty()) continue;
                ++cut;
                holding += a.Intersect(c.bounds) == c.bounds ? 1 : 0;
            }
            EXPECT_TRUE(cut == 0 || (cut == 1 && holding == 1)) << "round " << round;
        }
    }
}

class DrawnInPart : public ScreenTest {};

TEST_F(DrawnInPart, FramesDrawnInPartMatchFullRedraws) {
    MakeMainCamera({0.2f, 0.4f, 0.3f, 1});
    std::vector<uint8_t> px(23 * 17 * 4);
    // Alpha is 0 in the first column and 120 to 249 elsewhere, so the picture is blended wherever
    // it shows; the colour bytes wrap at 256.
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i % 4 == 3 ? (i / 4 % 23 == 0 ? 0 : 120 + i % 130) : i * 13);
    SpriteHandle picture = Textures::SpriteOf(Textures::FromPixels(23, 17, px.data()), 10);
    auto place = [&](Vector3 pos, Vector3 scale, float turn, Color c) {
        GameObject* g = GameObject::Create("picture");
        g->transform()->SetPosition(pos);
        g->transform()->SetLocalScale(scale);
        g->transform()->SetLocalEulerAngles({0, 0, turn});
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = picture;
        sr->color = c;
        return sr;
    };
    place({-3, 1, 0}, {1.4f, 1.4f, 1}, 0, Color::white());              // scaled
    place({0.5f, 1, 0}, {-1.1f, 1.1f, 1}, 0, Color::white());           // flipped and scaled
    place({3, -1.5f, 0}, {1, 1, 1}, 25, Color::white());                // turned
    SpriteRenderer* fading = place({-1, -2, 0}, {2.2f, 0.8f, 1}, 0, {1, 1, 1, 0.2f});
    Canvas* canvas = MakeCanvas();
    Image* square = MakeImage("square", canvas->transform(), {0, 0}, {30, 30}, {0.9f, 0.8f, 0.1f, 0.7f});
    // Headless frames are otherwise drawn only for captures; with this on, each Step draws and
    // leaves its stats and pixels to read.
    Renderer::SetDrawHeadless(true);
    int inPart = 0;
    std::string mismatch;
    for (int frame = 0; frame < 90 && mismatch.empty(); ++frame) {
        auto* rt = static_cast<RectTransform*>(square->transform());
        rt->SetAnchoredPosition({-300.f + frame * 7.f, std::sin(frame * 0.2f) * 90.f});
        // For the first 45 frames only the square changes; then alpha climbs by 0.01 a frame, to
        // 0.64 at frame 89.
        fading->color.a = frame < 45 ? 0.2f : 0.2f + (frame - 45) * 0.01f;
        Engine::Step();
        // Read before the forced redraw below, which leaves stats of its own.
        const bool partial = Renderer::lastStats().partial;
        inPart += partial ? 1 : 0;
        int w = 0, h = 0;
        std::vector<uint8_t> screen, full;
        Renderer::ReadScreen(w, h, screen);
        // Registered before RenderFrame, and after the screen is read, because the full redraw
        // replaces what Step drew. The callback writes to a local of this loop pass, so it has to
        // run within that RenderFrame call.
        Renderer::AfterNextDraw([&](int, int, const std::vector<uint8_t>& p) { full = p; });
        Renderer::RenderFrame(true);
        if (screen != full) mismatch = "frame " + std::to_string(frame) + (partial ? " (in part)" : "");
    }
    Renderer::SetDrawHeadless(false);
    EXPECT_EQ(mismatch, "") << "a frame differs from its full redraw";
    EXPECT_GT(inPart, 30) << "frames were drawn whole";
}

// Pictures scaled up and cut by the areas a frame is drawn again in are drawn from
// scaled copies made at once; past the copies' budget such a copy serves its frame
// only, so that many large pictures under a moving square hold no more than the budget
// (and the frames still match full redraws). Pictures then put in their place get the
// room of the copies no longer drawn.
TEST_F(DrawnInPart, CopiesMadeAtOnceStayWithinTheirBudget) {
    MakeMainCamera({0.1f, 0.1f, 0.1f, 1});
    const int kPictures = 64;  // each drawn at 600x340: 816 KB a copy, 52 MB in all
    auto picture = [](int i) {
        std::vector<uint8_t> px(60 * 34 * 4);
        // Alpha stays between 6 and 10, so lower pictures still show through the stack, and i
        // changes the bytes so that the pictures differ.
        for (size_t j = 0; j < px.size(); ++j)
            px[j] = static_cast<uint8_t>(j % 4 == 3 ? 6 + (i + j / 4) % 5 : j * (i + 3));
        return Textures::SpriteOf(Textures::FromPixels(60, 34, px.data()), 3.6f);
    };
    std::vector<SpriteRenderer*> renderers;
    for (int i = 0; i < kPictures; ++i) {
        GameObject* g = GameObject::Create("picture");
        // Offsets reach 0.07 units, about 2.5 pixels: the pictures lie nearly on top of each other
        // and the square cuts all of them.
        g->transform()->SetPosition({(i % 8) * 0.01f, (i / 8) * 0.01f, 0});
        renderers.push_back(g->AddComponent<SpriteRenderer>());
        renderers.back()->sprite = picture(i);
    }
    Canvas* canvas = MakeCanvas();
    Image* square = MakeImage("square", canvas->transform(), {0, 0}, {30, 30}, {0.9f, 0.8f, 0.1f, 0.7f});
    Renderer::SetDrawHeadless(true);
    int inPart = 0;
    size_t most = 0;
    std::string mismatch;
    for (int frame = 0; frame < 24 && mismatch.empty(); ++frame) {
        static_cast<RectTransform*>(square->transform())->SetAnchoredPosition({-200.f + frame * 17.f, 0});
        Engine::Step();
        const bool partial = Renderer::lastStats().partial;
        inPart += partial ? 1 : 0;
        most = std::max(most, Renderer::lastStats().keptBytes);
        int w = 0, h = 0;
        std::vector<uint8_t> screen, full;
        Renderer::ReadScreen(w, h, screen);
        Renderer::AfterNextDraw([&](int, int, const std::vector<uint8_t>& p) { full = p; });
        Renderer::RenderFrame(true);
        // Sampled after the stepped draw and again after the full one, so a peak in either counts.
        most = std::max(most, Renderer::lastStats().keptBytes);
        if (screen != full) mismatch = "frame " + std::to_string(frame) + (partial ? " (in part)" : "");
    }
    Renderer::SetDrawHeadless(false);
    EXPECT_EQ(mismatch, "") << "a frame differs from its full redraw";
    EXPECT_GT(inPart, 15) << "frames were drawn whole";
    // A copy is 816,000 bytes, so a store too full for one more is less than 2 MiB short of its
    // budget.
    EXPECT_GT(most, Renderer::kKeptCopiesBudget - (size_t(2) << 20)) << "the copies did not reach their budget";
    EXPECT_LE(most, Renderer::kKeptCopiesBudget);

    // Numbers from 100 give pictures unlike the first 64, so none of the old copies fits them.
    for (int i = 0; i < kPictures; ++i) renderers[i]->sprite = picture(100 + i);
    for (int frame = 0; frame < 3; ++frame) Renderer::RenderFrame(true);
    EXPECT_GE(Renderer::lastStats().keptCopies, 60) << "the new pictures are drawn from kept copies";
    EXPECT_LE(Renderer::lastStats().keptBytes, Renderer::kKeptCopiesBudget);
}
