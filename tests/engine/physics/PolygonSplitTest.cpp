/*
 * Splits outlines into convex pieces and checks them against the outline they came from. Each
 * piece must be convex, counter-clockwise and within the vertex limit. Matching area sums and
 * point samples together show that the pieces leave no gaps and do not overlap.
 */
#include "engine/physics/PolygonSplit.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {
// Even-odd test against the original outline.
bool InPolygon(const Polygon2D& p, Vector2 v) {
    bool in = false;
    // j trails i by one and starts at the last point, so the closing edge is tested too. The
    // division is reached just for edges whose ends differ in y, so it never divides by zero.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > v.y) != (p[j].y > v.y) && v.x < (p[j].x - p[i].x) * (v.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    return in;
}

Polygon2D Circle(int n, float r) {
    Polygon2D p;
    for (int i = 0; i < n; ++i) {
        float a = static_cast<float>(i) * 2 * 3.14159265f / static_cast<float>(n);
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}
}  // namespace

TEST(PolygonSplit, PiecesAreConvexSmallAndCoverTheOutlineExactly) {
    struct Case {
        const char* name;
        Polygon2D outline;
        // A lower bound, as the split is free to use more. The 12-gon is convex already but needs
        // two pieces because of the limit of 8 vertices.
        size_t minPieces;
    };
    const Case cases[] = {
        {"square", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1},
        {"clockwise L", {{0, 0}, {0, 200}, {100, 200}, {100, 100}, {200, 100}, {200, 0}}, 2},
        {"12-gon", Circle(12, 50), 2},
        {"star", {{0, 100}, {20, 20}, {100, 0}, {20, -20}, {0, -100}, {-20, -20}, {-100, 0}, {-20, 20}}, 3},
        {"fish with collinear points",
         {{-100, 0}, {-50, 40}, {0, 40}, {50, 40}, {100, 5}, {120, 30}, {120, -30}, {100, -5}, {50, -40}, {-50, -40}},
         2},
    };
    for (auto& c : cases) {
        auto pieces = SplitConvex(c.outline, 8);
        EXPECT_GE(pieces.size(), c.minPieces) << c.name;
        float area = 0;
        for (auto& p : pieces) {
            EXPECT_TRUE(IsConvex(p)) << c.name;
            EXPECT_LE(p.size(), 8u) << c.name;
            EXPECT_GT(SignedArea2(p), 0) << c.name << ": counter-clockwise";
            area += SignedArea2(p);
        }
        // The clockwise L has a negative signed area, hence the absolute value; its pieces must
        // still come out positive.
        EXPECT_NEAR(area, std::fabs(SignedArea2(c.outline)), 1e-2) << c.name;
        // Points of a grid: inside the outline exactly when inside a piece.
        for (float x = -115; x <= 215; x += 10.3f)
            for (float y = -115; y <= 215; y += 10.7f) {
                // The uneven steps keep the samples off the straight edges at 0, 100 and 200,
                // where the two inside tests could differ.
                bool inPiece = false;
                for (auto& p : pieces) inPiece = inPiece || PointInConvex(p, {x, y});
                EXPECT_EQ(inPiece, InPolygon(c.outline, {x, y})) << c.name << " at " << x << "," << y;
            }
    }
}

TEST(PolygonSplit, DegenerateOutlinesGiveNothing) {
    // Points on one line, too few points and repeated points enclose no area, so the result is an
    // empty list.
    EXPECT_TRUE(SplitConvex({{0, 0}, {10, 0}, {20, 0}}).empty());
    EXPECT_TRUE(SplitConvex({{0, 0}, {10, 10}}).empty());
    EXPECT_TRUE(SplitConvex({{5, 5}, {5, 5}, {5, 5}, {5, 5}}).empty());
}
