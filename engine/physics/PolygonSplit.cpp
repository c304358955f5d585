/*
 * Turns one outline into convex, counter-clockwise pieces with a bounded number of vertices.
 * SplitConvex cleans and orients the outline, returns it whole if it is already convex and small
 * enough, and otherwise has Triangulate cut it into triangles that TryMerge joins again. The sign
 * tests in the helpers rely on counter-clockwise order, so the outline is reversed where needed
 * before anything is cut. Vertices are copied and never recomputed, which lets shared edges be
 * found by exact comparison.
 */
#include "engine/physics/PolygonSplit.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a. For (0,0), (1,0), (0,1) it is 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Drops repeated points and points on a straight line between their neighbours.
Polygon2D Clean(const Polygon2D& in, float eps) {
    Polygon2D p;
    for (Vector2 v : in)
        if (p.empty() || (v - p.back()).SqrMagnitude() > eps * eps) p.push_back(v);
    while (p.size() > 1 && (p.front() - p.back()).SqrMagnitude() <= eps * eps) p.pop_back();
    // Removing a point gives its neighbours new neighbours, which may now be in line, so passes
    // repeat until one removes nothing.
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            Vector2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            float len = (c - a).Magnitude();
            // Cross divided by len is the distance of b from the line a-c, so this drops points
            // within eps of it. Below length 1 the limit stays at eps, which also covers a and c
            // coinciding.
            if (std::fabs(Cross(a, b, c)) <= eps * std::max(len, 1.f)) {
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
    return p;
}

// Needs a, b, c counter-clockwise. A point on an edge counts as inside, so a vertex touching a
// candidate ear blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Each cut removes one vertex, so a simple outline of n vertices gives up to n - 2 triangles.
std::vector<Polygon2D> Triangulate(Polygon2D p) {
    std::vector<Polygon2D> tris;
    while (p.size() > 3) {
        size_t n = p.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            Vector2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            if (Cross(a, b, c) <= 0) continue;  // reflex
            bool ear = true;
            for (size_t j = 0; j < n && ear; ++j) {
                if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
                // An outline that touches itself repeats a vertex; the copy lies on the ear's
                // corner and would otherwise block it.
                if (p[j] == a || p[j] == b || p[j] == c) continue;
                ear = !InTriangle(p[j], a, b, c);
            }
            if (!ear) continue;
            tris.push_back({a, b, c});
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            // Not a simple polygon: clip the first convex corner so the rest still splits.
            size_t i = 0;
            while (i < n && Cross(p[(i + n - 1) % n], p[i], p[(i + 1) % n]) <= 0) ++i;
            // No convex corner is left, so the rest is dropped and the triangles found so far are
            // returned.
            if (i == n) return tris;
            tris.push_back({p[(i + n - 1) % n], p[i], p[(i + 1) % n]});
            p.erase(p.begin() + static_cast<long>(i));
        }
    }
    if (p.size() == 3 && SignedArea2(p) > 0) tris.push_back(p);
    return tris;
}

// Joins p and q across an edge they share, when the result is convex and small enough.
bool TryMerge(const Polygon2D& p, const Polygon2D& q, int maxVertices, Polygon2D& out) {
    // The two ends of the shared edge are in both pieces, so two triangles join into 3 + 3 - 2 = 4
    // vertices.
    if (static_cast<int>(p.size() + q.size()) - 2 > maxVertices) return false;
    for (size_t i = 0; i < p.size(); ++i) {
        Vector2 a = p[i], b = p[(i + 1) % p.size()];
        for (size_t j = 0; j < q.size(); ++j) {
            // Both pieces run counter-clockwise, so they pass the shared edge in opposite
            // directions. With p = A,B,C and q = A,C,D the edge C-A matches and the union is
            // A,B,C,D.
            if (!(q[j] == b && q[(j + 1) % q.size()] == a)) continue;
            Polygon2D u;
            for (size_t k = 0; k < p.size(); ++k) u.push_back(p[(i + 1 + k) % p.size()]);  // b ... a
            for (size_t k = 2; k < q.size(); ++k) u.push_back(q[(j + k) % q.size()]);      // after a, before b
            if (!IsConvex(u)) return false;
            out = std::move(u);
            return true;
        }
    }
    return false;
}
}  // namespace

// Shoelace sum: 2 for a counter-clockwise unit square, -2 for a clockwise one, 0 for fewer than
// three points.
float SignedArea2(const Polygon2D& p) {
    float s = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vector2 a = p[i], b = p[(i + 1) % p.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return s;
}

// Each corner must turn left or go straight, within a small rounding margin, so a clockwise
// polygon fails.
bool IsConvex(const Polygon2D& p) {
    if (p.size() < 3) return false;
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -1e-6f) return false;
    return true;
}

bool PointInConvex(const Polygon2D& p, Vector2 v, float tolerance) {
    if (p.size() < 3) return false;
    for (size_t i = 0; i < p.size(); ++i) {
        Vector2 a = p[i], b = p[(i + 1) % p.size()];
        float len = (b - a).Magnitude();
        // Cross divided by the edge length is the distance from the edge, so tolerance is a
        // distance for edges of length 1 or more.
        if (Cross(a, b, v) < -tolerance * std::max(len, 1.f)) return false;
    }
    return true;
}

std::vector<Polygon2D> SplitConvex(const Polygon2D& polygon, int maxVertices) {
    maxVertices = std::max(3, maxVertices);
    float extent = 0;
    for (Vector2 v : polygon) extent = std::max({extent, std::fabs(v.x), std::fabs(v.y)});
    // Rounding error grows with the coordinates, so the tolerance does too: an outline reaching
    // 500 gets 0.0005, and one within 1 gets 0.000001.
    Polygon2D p = Clean(polygon, std::max(extent, 1.f) * 1e-6f);
    if (p.size() < 3) return {};
    if (SignedArea2(p) < 0) std::reverse(p.begin(), p.end());
    if (IsConvex(p) && static_cast<int>(p.size()) <= maxVertices) return {p};
    std::vector<Polygon2D> pieces = Triangulate(p);
    // A joined piece may fit a neighbour already passed over, so the search restarts after each
    // merge. Every merge removes one piece, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i)
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                Polygon2D u;
                if (TryMerge(pieces[i], pieces[j], maxVertices, u)) {
                    pieces[i] = std::move(u);
                    pieces.erase(pieces.begin() + static_cast<long>(j));
                    merged = true;
                }
            }
    }
    // Merging can leave vertices in the middle of a straight side; pieces that shrink below three
    // points are then removed.
    for (auto& piece : pieces) piece = Clean(piece, std::max(extent, 1.f) * 1e-6f);
    std::erase_if(pieces, [](const Polygon2D& q) { return q.size() < 3; });
    return pieces;
}

}  // namespace engine
